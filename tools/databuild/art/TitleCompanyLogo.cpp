// The company's logo: its mark over the name in gold lettering,
// a rule beneath, on a dark violet ground that glows behind the name.
#include <algorithm>
#include <cmath>
#include <memory>

#include "DataWriter.h"
#include "art/Lettering.h"
#include "art/TitleFrames.h"
#include "art/TitleLettering.h"
#include "art/TitleMark.h"
#include "art/TitleNoise.h"
#include "art/TitlePaint.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"
#include "graphics/shapes/Shape2D.h"

namespace title {

namespace {

constexpr uint32_t kGroundSeed = 5151;
const float kCentreX = float(kCompanyLogoWidth) / 2.0f;
constexpr float kNameSize = 92.0f;
constexpr float kNameBaseline = 246.0f;

// A radial glow from behind the name into near black, with a faint grain.
void PaintGround(CFrame& frame)
{
    const CValueNoise grain(kGroundSeed);
    const uint32_t width = frame.GetWidth();
    const uint32_t height = frame.GetHeight();
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // Distance is measured in an ellipse of radii 360 and 210 about (kCentreX, 175), so t
            // reaches 1 on its edge. The corner (0, 0) comes to about 1.22, is capped at 1 and
            // gets no glow.
            const float dx = (float(x) - kCentreX) / 360.0f;
            const float dy = (float(y) - 175.0f) / 210.0f;
            const float t = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            const float glow = 1.0f - SmoothStep(0.0f, 1.0f, t);
            // Fractal lies in 0 to 1, so the grain shifts a channel by at most 5 either way.
            const float texture = (grain.Fractal(float(x) / 40.0f, float(y) / 40.0f, 4) - 0.5f) * 10.0f;
            uint8_t* pixel = PixelAt(frame, x, y);
            // The clamp keeps the cast to a byte in range if the constants are changed; as they
            // stand this channel runs from 3 to 59.
            pixel[0] = uint8_t(std::clamp(8.0f + 46.0f * glow + texture, 0.0f, 255.0f));
            pixel[1] = uint8_t(std::clamp(6.0f + 20.0f * glow + texture * 0.6f, 0.0f, 255.0f));
            pixel[2] = uint8_t(std::clamp(9.0f + 34.0f * glow + texture * 0.8f, 0.0f, 255.0f));
            // Each pixel is overwritten and made opaque, so the ground must be painted before
            // anything else.
            pixel[3] = 255;
        }
    }
}

// A thin rule under the name with a small diamond at its middle.
void DrawRule(CFrame& frame, float y)
{
    const CColor gold(226, 170, 92, 210);
    Marolvent::CShape2D rule;
    // The two strokes leave a gap of 28 pixels; the diamond fills 12 of them, with 8 clear on each
    // side.
    rule.MoveTo(kCentreX - 190.0f, y);
    rule.LineTo(kCentreX - 14.0f, y);
    rule.MoveTo(kCentreX + 14.0f, y);
    rule.LineTo(kCentreX + 190.0f, y);
    OutlineShape(frame, rule, gold, 1.5f);
    Marolvent::CShape2D diamond;
    diamond.MoveTo(kCentreX, y - 6.0f);
    diamond.LineTo(kCentreX + 6.0f, y);
    diamond.LineTo(kCentreX, y + 6.0f);
    diamond.LineTo(kCentreX - 6.0f, y);
    diamond.Close();
    FillShape(frame, diamond, CColor(255, 214, 140, 255));
}

} // namespace

void AppendCompanyLogoName(Marolvent::CShape2D& shape)
{
    const std::unique_ptr<CLetteringFace> bold = OpenTitleFace();
    const SLetteringBounds ink = bold->MeasureInk(kCompanyName, kNameSize);
    // Centres the ink rather than the advance width: ink from 4 to 500 puts the origin at 320 -
    // 252 = 68. The outline is appended, so whatever the shape already holds stays.
    bold->AppendText(shape, kCompanyName, kNameSize, kCentreX - (ink.left + ink.right) / 2.0f, kNameBaseline);
}

std::unique_ptr<CFrame> DrawCompanyLogo()
{
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kCompanyLogoWidth, kCompanyLogoHeight);
    PaintGround(*frame);
    DrawCompanyMark(*frame, kCentreX, 104.0f, 1.0f);

    Marolvent::CShape2D name;
    // The lettering uses the same outline that other callers get, so both stay in register when
    // the size or baseline changes.
    AppendCompanyLogoName(name);
    SLetteringStyle style;
    style.m_Shadow = CColor(0, 0, 0, 220);
    style.m_Glow = CColor(230, 140, 50, 110);
    style.m_GlowBlur = 14.0f;
    style.m_Edge = CColor(28, 14, 6, 255);
    style.m_EdgeWidth = 3.0f;
    style.m_FillTop = CColor(255, 248, 226, 255);
    style.m_FillBottom = CColor(228, 164, 80, 255);
    style.m_Rim = CColor(255, 240, 206, 90);
    DrawStyledLettering(*frame, name, style);

    // The rule lies at y = 276 and its diamond ends at 282, above the overlay's text line, whose
    // box starts at 300. Moving the baseline moves the rule but not that line.
    DrawRule(*frame, kNameBaseline + 30.0f);
    return frame;
}

} // namespace title
