/*
 * Opens the title face and paints a finished text outline onto a frame in layers. Shadow and glow
 * are each drawn on a scratch frame of the target's size, blurred and merged; edge, gradient and
 * rim then go straight onto the target. The order matters, as each layer covers or brightens those
 * before it.
 */
#include "art/TitleLettering.h"

#include <memory>

#include "DataWriter.h"
#include "art/Lettering.h"
#include "art/TitlePaint.h"
#include "graphics/frames/Frame.h"
#include "graphics/shapes/Shape2D.h"

namespace title {

std::string DejaVuFile(const char* fileName)
{
    return std::string("/usr/share/fonts/truetype/dejavu/") + fileName;
}

std::unique_ptr<CLetteringFace> OpenTitleFace()
{
    const std::string file = DejaVuFile("DejaVuSans-Bold.ttf");
    auto face = std::make_unique<CLetteringFace>(file);
    if (!face->IsOpen())
        FailBuild("cannot open the font %s", file.c_str());
    return face;
}

void DrawStyledLettering(CFrame& target, const Marolvent::CShape2D& text, const SLetteringStyle& style)
{
    // An empty outline has no bounds to span the gradient.
    if (text.GetPointCount() == 0)
        return;
    const uint32_t width = target.GetWidth();
    const uint32_t height = target.GetHeight();
    if (style.m_Shadow.GetAlpha() != 0) {
        std::unique_ptr<CFrame> shadow = CDataWriter::MakeFrame(width, height);
        FillShape(*shadow, text, style.m_Shadow);
        BlurFrame(*shadow, style.m_ShadowBlur);
        LayOver(target, *shadow, ELayerBlend::Over, style.m_ShadowDx, style.m_ShadowDy);
    }
    if (style.m_Glow.GetAlpha() != 0) {
        // A stroke widens the glow beyond the letters before the blur
        // spreads it.
        std::unique_ptr<CFrame> glow = CDataWriter::MakeFrame(width, height);
        FillShape(*glow, text, style.m_Glow);
        OutlineShape(*glow, text, style.m_Glow, style.m_GlowBlur * 0.5f);
        BlurFrame(*glow, style.m_GlowBlur);
        LayOver(target, *glow, ELayerBlend::Add);
    }
    // Stroked before the fill, which then covers the part of the stroke lying inside the letters.
    if (style.m_Edge.GetAlpha() != 0 && style.m_EdgeWidth > 0.0f)
        OutlineShape(target, text, style.m_Edge, style.m_EdgeWidth);
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    // The gradient spans the text's own height, so its end colours meet the top and bottom of the
    // letters wherever they stand.
    text.GetBoundsF(left, top, right, bottom);
    FillShapeVertically(target, text, style.m_FillTop, style.m_FillBottom, top, bottom);
    if (style.m_Rim.GetAlpha() != 0 && style.m_RimWidth > 0.0f)
        OutlineShape(target, text, style.m_Rim, style.m_RimWidth);
}

} // namespace title
