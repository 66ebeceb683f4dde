// The title badge: the company's mark and name on a dark rounded plate,
// which the splash's overlay puts in a corner of the title picture.
#include <memory>

#include "DataWriter.h"
#include "art/Lettering.h"
#include "art/TitleFrames.h"
#include "art/TitleLettering.h"
#include "art/TitleMark.h"
#include "art/TitlePaint.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"
#include "graphics/shapes/Shape2D.h"

namespace title {

std::unique_ptr<CFrame> DrawTitleBadge()
{
    const std::unique_ptr<CLetteringFace> bold = OpenTitleFace();

    const float width = float(kTitleBadgeWidth);
    const float height = float(kTitleBadgeHeight);
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kTitleBadgeWidth, kTitleBadgeHeight);
    Marolvent::CShape2D plate;
    // The one pixel inset leaves room for the rim stroke at the canvas edge.
    AppendRoundedRectangle(plate, 1.0f, 1.0f, width - 1.0f, height - 1.0f, 10.0f);
    FillShape(*frame, plate, CColor(12, 10, 24, 190));
    OutlineShape(*frame, plate, CColor(226, 170, 92, 200), 1.5f);

    // At scale 0.3 the ring reaches about 20 pixels either side of x = 28, which keeps it clear of
    // the name at x = 56.
    DrawCompanyMark(*frame, 28.0f, height / 2.0f, 0.3f);

    const float size = 20.0f;
    // Placement goes by the measured ink, not the text origin: subtracting ink.left puts the
    // leftmost ink at x = 56, and subtracting the ink's middle centres it on the plate. Ink from
    // -15 to 1 would put the baseline at 24 + 7 = 31.
    const SLetteringBounds ink = bold->MeasureInk(kCompanyName, size);
    Marolvent::CShape2D name;
    bold->AppendText(
        name, kCompanyName, size, 56.0f - ink.left, height / 2.0f - (ink.top + ink.bottom) / 2.0f);
    SLetteringStyle style;
    // The style's default shadow is visible, so it has to be switched off by alpha 0.
    style.m_Shadow = CColor(0, 0, 0, 0);
    style.m_Edge = CColor(20, 12, 6, 255);
    style.m_EdgeWidth = 1.5f;
    style.m_FillTop = CColor(255, 246, 222, 255);
    style.m_FillBottom = CColor(228, 168, 86, 255);
    DrawStyledLettering(*frame, name, style);
    return frame;
}

} // namespace title
