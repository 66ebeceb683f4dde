/*
 * Draws the panel and button images of a window skin and writes them, with a background texture,
 * under Interface/. The registered step, WriteDrovaSkinImages, draws and writes one image after
 * another. Panel and button take positions from the metrics by which segmented borders cut them,
 * so the metrics and the drawing have to change together. Shapes are painted from back to front,
 * except the panel's shadow, which is laid beneath the finished picture.
 */
#include "art/SkinDrovaImages.h"

#include <string>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "art/SkinPaint.h"
#include "art/SkinTextures.h"
#include "art/TitlePaint.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"

namespace skin_art {
namespace {

// Rounded at the top only: the title band sits on the body's straight part.
CShape2D TopRoundedRect(float left, float top, float right, float bottom, float radius)
{
    // 4/3 * (sqrt(2) - 1), the usual factor for a quarter circle drawn as one cubic curve. With
    // radius 6, each control point lies 3.31 from its end of the arc, towards the corner.
    constexpr float k = 0.5522848f;
    CShape2D shape;
    shape.MoveTo(left, bottom);
    shape.LineTo(left, top + radius);
    shape.CubicTo(left, top + radius - radius * k, left + radius - radius * k, top, left + radius, top);
    shape.LineTo(right - radius, top);
    shape.CubicTo(right - radius + radius * k, top, right, top + radius - radius * k, right, top + radius);
    shape.LineTo(right, bottom);
    shape.Close();
    return shape;
}

CShape2D Band(float left, float top, float right, float bottom)
{
    return Polygon({ { left, top }, { right, top }, { right, bottom }, { left, bottom } });
}

// ButtonColors fills these fields by position, so their order matters.
struct SButtonColors {
    CColor m_Edge;
    CColor m_GlossTop;
    CColor m_Base;
    CColor m_TopLine;
    CColor m_BottomLine;
};

// Pressed reverses the relief: the gloss starts darker than the base, the top line is black and
// the bottom one white, so the button looks sunk. Normal shares the last return with any value
// outside the enum.
SButtonColors ButtonColors(EButtonLook look)
{
    switch (look) {
    case EButtonLook::Hover:
        return { CColor(96, 200, 255, 255), CColor(124, 166, 222, 255), CColor(58, 90, 140, 255),
            CColor(255, 255, 255, 120), CColor(0, 0, 0, 70) };
    case EButtonLook::Pressed:
        return { CColor(12, 20, 36, 255), CColor(20, 32, 54, 255), CColor(34, 54, 88, 255),
            CColor(0, 0, 0, 120), CColor(255, 255, 255, 40) };
    case EButtonLook::Normal:
        break;
    }
    return { CColor(12, 20, 36, 255), CColor(98, 130, 180, 255), CColor(44, 68, 108, 255),
        CColor(255, 255, 255, 100), CColor(0, 0, 0, 70) };
}

} // namespace

std::unique_ptr<CFrame> DrawSkinPanel()
{
    const float size = float(kSkinPanelSize);
    const float p = float(kSkinPanelMetrics.m_Overhang);
    const float far = size - p;
    // With an overhang of 4 the window covers pixels 4 to 60 of the 64, and the separator falls on
    // row 4 + 24 = 28.
    const float separator = p + float(kSkinPanelSeparatorRow);
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kSkinPanelSize, kSkinPanelSize);

    // Body, title band and the separator under it.
    title::FillShape(*frame, RoundedRect(p + 3, p + 3, far - 3, far - 3, 6), CColor(14, 22, 38, 240));
    // The inset of 3 meets the inner edge of the 3-pixel rim, and radius 6 is the rim's 9 less
    // that width, so the corners stay parallel.
    title::FillShapeVertically(*frame, TopRoundedRect(p + 3, p + 3, far - 3, separator, 6),
        CColor(62, 98, 152, 248), CColor(24, 40, 70, 248), p + 3, separator);
    title::FillShape(*frame, Band(p + 3, separator, far - 3, separator + 1), CColor(84, 196, 255, 230));
    title::FillShape(*frame, Band(p + 3, separator + 1, far - 3, separator + 2), CColor(0, 0, 0, 110));

    // The steel rim, lit along its top and shaded along its bottom, with a
    // thin cyan line inside it and rivets in the corners.
    title::FillShape(*frame, RoundedRing(p, p, far, far, 9, 3), CColor(86, 106, 138, 255));
    title::OutlineShape(*frame, Line(p + 7, p + 0.5f, far - 7, p + 0.5f), CColor(255, 255, 255, 140), 1.0f);
    title::OutlineShape(*frame, Line(p + 7, far - 0.5f, far - 7, far - 0.5f), CColor(0, 0, 0, 120), 1.0f);
    title::FillShape(*frame, RoundedRing(p + 3, p + 3, far - 3, far - 3, 6, 1), CColor(70, 172, 232, 190));
    // The half-pixel inset centres the line on the window's outermost pixels, so it fills one row
    // or column instead of smearing over two.
    title::OutlineShape(
        *frame, RoundedRect(p + 0.5f, p + 0.5f, far - 0.5f, far - 0.5f, 8.5f), CColor(8, 12, 20, 255), 1.0f);
    // Centres at 11 and 53 keep the rivets inside the 16-pixel corners of the cut, clear of the
    // parts between them.
    for (const CFPoint& rivet : { CFPoint { p + 7, p + 7 }, CFPoint { far - 7, p + 7 },
             CFPoint { p + 7, far - 7 }, CFPoint { far - 7, far - 7 } }) {
        title::FillShape(*frame, Ellipse(rivet.x, rivet.y, 1.8f, 1.8f), CColor(20, 28, 44, 255));
        title::FillShape(
            *frame, Ellipse(rivet.x - 0.4f, rivet.y - 0.4f, 1.0f, 1.0f), CColor(170, 190, 215, 255));
    }

    // A soft shadow that reaches past the window's edges by the overhang.
    PaintGlowUnder(*frame, RoundedRect(p, p + 1.5f, far, far + 1.5f, 9), CColor(0, 0, 0, 210), 2.0f);
    return frame;
}

// The edge colour fills the whole shape first; the next fill, inset by 1 with radius 4 instead of
// 5, leaves a one-pixel border of it.
std::unique_ptr<CFrame> DrawSkinButton(EButtonLook look)
{
    const float size = float(kSkinButtonSize);
    const float glossEnd = float(kSkinButtonMetrics.m_Top);
    const SButtonColors colors = ButtonColors(look);
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kSkinButtonSize, kSkinButtonSize);
    title::FillShape(*frame, RoundedRect(0, 0, size, size, 5), colors.m_Edge);
    // The gloss ends inside the top border, so the middle, which tiles, is flat.
    title::FillShapeVertically(
        *frame, RoundedRect(1, 1, size - 1, size - 1, 4), colors.m_GlossTop, colors.m_Base, 1, glossEnd);
    // At y = 1.5 the line fills row 1, just inside the edge, and x from 4 to 28 keeps it off the
    // rounded corners.
    title::OutlineShape(*frame, Line(4, 1.5f, size - 4, 1.5f), colors.m_TopLine, 1.0f);
    title::OutlineShape(*frame, Line(4, size - 1.5f, size - 4, size - 1.5f), colors.m_BottomLine, 1.0f);
    return frame;
}

namespace {

// Segmented borders cut these images at fixed places: they keep their full
// size instead of being cropped to their visible pixels.
SFrameOptions Uncropped()
{
    SFrameOptions options = SFrameOptions::Sprite();
    options.m_Properties.push_back({ "Crop Color 0", "0" });
    return options;
}

std::string InterfaceName(const char* name)
{
    return std::string("Interface/") + name;
}

// Each drawn frame is a temporary that lives until its WriteFrame statement ends, so the images
// are not all held at once.
void WriteDrovaSkinImages(CDataWriter& writer)
{
    writer.WriteFrame(InterfaceName(kSkinPanelName), *DrawSkinPanel(), Uncropped());
    writer.WriteFrame(InterfaceName(kSkinButtonName), *DrawSkinButton(EButtonLook::Normal), Uncropped());
    writer.WriteFrame(InterfaceName(kSkinButtonHoverName), *DrawSkinButton(EButtonLook::Hover), Uncropped());
    writer.WriteFrame(
        InterfaceName(kSkinButtonPressedName), *DrawSkinButton(EButtonLook::Pressed), Uncropped());
    writer.WriteFrame(InterfaceName(kSkinTextureName), *DrawSkinTexture(), SFrameOptions::Texture());
}

const bool g_Registered
    = RegisterBuildStep(EBuildPhase::Files, 31, "drova skin images", &WriteDrovaSkinImages);

} // namespace
} // namespace skin_art
