/*
 * Paints the still pictures for the in-game display, the menu controls and the image browser's
 * folders, and writes them out as named frames during the data build. WriteHudFrames drives the
 * work: the registration at the bottom hands it to the build, and it calls the drawing functions
 * in turn and passes their results to the writer with the options for that frame. A drawing makes
 * its own frame, paints it from back to front and gives up ownership, so the drawings do not
 * depend on each other's order. What they share is the palette and the size constants, which keep
 * separate pictures in register, such as the shield bar and its groove or the layers of the radar.
 */
#include "art/HudArt.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "art/Lettering.h"
#include "art/ShipArt.h"
#include "art/SkinPaint.h"
#include "art/SpritePaint.h"
#include "art/TitleLettering.h"
#include "art/TitlePaint.h"
#include "art/TitleSky.h"
#include "art/WeaponArt.h"
#include "graphics/frames/Frame.h"

namespace sprite_art {

namespace {

// The three prefixes are joined to a picture's name with a slash, as in "HUD/RadarBorder", so
// changing one renames all the frames written under it.
constexpr const char* kHud = "HUD";
constexpr const char* kMenus = "Menus";
constexpr const char* kEditor = "Editor";

// The HUD's palette: dark steel panels with cyan edges.
const CColor kPanelTop { 40, 52, 70, 235 };
// Both panel colours carry alpha 235, about 92 percent, so a little of the scene shows through a
// panel.
const CColor kPanelBottom { 16, 22, 34, 235 };
// Stored at full strength; most users thin it with WithAlpha, while the unchecked select box takes
// it as it is.
const CColor kEdge { 90, 200, 240, 255 };
// Must stay opaque, and is shared on purpose: the weapon icons are opaque tiles filled with this
// colour, so they merge with the wells that DrawWeaponPanel paints.
const CColor kSlot { 8, 12, 20, 255 };

std::unique_ptr<CFrame> Make(uint32_t width, uint32_t height)
{
    return CDataWriter::MakeFrame(width, height);
}

// The gradient runs between the panel's own top and bottom, so panels of different heights go
// through the same full range of colour.
void Panel(CFrame& frame, float left, float top, float right, float bottom, float radius)
{
    const CShape2D body = skin_art::RoundedRect(left, top, right, bottom, radius);
    title::FillShapeVertically(frame, body, kPanelTop, kPanelBottom, top, bottom);
    // The half-pixel inset centres the one-pixel line on the border pixels. Drawn on the bare edge
    // of a panel that fills its frame, half of the line would fall outside the picture.
    title::OutlineShape(frame, skin_art::RoundedRect(left + 0.5f, top + 0.5f, right - 0.5f, bottom - 0.5f, radius),
        WithAlpha(kEdge, 0.85f), 1.0f);
}

// The groove leaves one dark pixel around the light on each side: with the light at (6, 3), it
// starts at (5, 2) and ends one pixel past the light's right and bottom edges. Moving the light
// means changing these offsets too.
std::unique_ptr<CFrame> DrawShieldBarFrame()
{
    std::unique_ptr<CFrame> frame = Make(kShieldBarWidth, kShieldBarHeight);
    Panel(*frame, 0, 0, float(kShieldBarWidth), float(kShieldBarHeight), 5);
    // The groove the bar runs in: offset (6, 3), as tall as the bar.
    title::FillShape(*frame, skin_art::RoundedRect(5, 2, float(6 + kShieldLightWidth + 1), float(3 + kShieldLightHeight + 1), 4),
        CColor(4, 8, 14, 255));
    return frame;
}

// Painted at the size the groove was cut for, since both use the same two light constants.
std::unique_ptr<CFrame> DrawShieldBarLight()
{
    std::unique_ptr<CFrame> frame = Make(kShieldLightWidth, kShieldLightHeight);
    // Square on the left; the rightmost 4 pixels are the rounded cap.
    CShape2D bar;
    const float w = float(kShieldLightWidth);
    const float h = float(kShieldLightHeight);
    bar.MoveTo(0, 0);
    bar.LineTo(w - 4, 0);
    // The two curves meet at the tip (w, h / 2) and mirror each other. They leave the straight
    // edges horizontally and reach the tip vertically, so no corner shows. The 1.8 is about 0.45
    // of the 4-pixel cap, the usual control distance for rounding a quarter circle.
    bar.CubicTo(w - 1.8f, 0, w, 1.8f, w, h / 2.0f);
    bar.CubicTo(w, h - 1.8f, w - 1.8f, h, w - 4, h);
    bar.LineTo(0, h);
    bar.Close();
    title::FillShapeVertically(*frame, bar, CColor(190, 250, 255, 255), CColor(20, 110, 200, 255), 0, h);
    // The shine stops at w - 5, one pixel before the cap starts to curve, so it cannot stick out
    // past the rounded end.
    title::FillShape(*frame, skin_art::Polygon({ { 0, 1 }, { w - 5, 1 }, { w - 5, 2.5f }, { 0, 2.5f } }),
        CColor(255, 255, 255, 120));
    return frame;
}

// The well has radius 8 around (11, 10), so it covers x 3 to 19 and y 2 to 18 and leaves the panel
// to its right plain.
std::unique_ptr<CFrame> DrawEztCounterFrame()
{
    std::unique_ptr<CFrame> frame = Make(48, 26);
    Panel(*frame, 0, 0, 48, 26, 6);
    // The crystal's well at (+11, +10).
    title::FillShape(*frame, skin_art::Ellipse(11, 10, 8, 8), kSlot);
    return frame;
}

std::unique_ptr<CFrame> DrawBadguyCounter()
{
    std::unique_ptr<CFrame> frame = Make(16, 16);
    // A clawed enemy silhouette facing up.
    const SPose pose { 8, 8.5f, -kPi / 2.0f, 1.0f };
    // In the pose's own axes +x is forward, which the quarter turn makes up on screen: the nose at
    // 6.5 lands at y = 8.5 - 6.5 = 2. The points after the tail mirror those before it in y. The
    // shape keeps at least 1.5 pixels from the frame's edges, which leaves room for the rim.
    const CShape2D body = PosedPolygon(pose, { { 6.5f, 0 }, { 2, -3 }, { 5, -6.5f }, { -1, -5 }, { -6, -6 },
        { -4, 0 }, { -6, 6 }, { -1, 5 }, { 5, 6.5f }, { 2, 3 } });
    FillWithRim(*frame, body, CColor(230, 60, 50, 255));
    title::FillShape(*frame, PosedEllipse(pose, 1, 0, 1.6f, 1.6f), CColor(255, 230, 120, 255));
    return frame;
}

std::unique_ptr<CFrame> DrawWeaponPanel()
{
    std::unique_ptr<CFrame> frame = Make(kWeaponPanelWidth, kWeaponPanelHeight);
    Panel(*frame, 0, 0, float(kWeaponPanelWidth), float(kWeaponPanelHeight), 6);
    // Six gun slots at x = 5 + 29 i and two mine slots at x = 180 + 29 j,
    // each an icon well with room for its count below.
    auto slot = [&frame](float x) {
        // A well is 25 pixels wide, from x - 1 to x + 24, and the slots are 29 apart, so 4 pixels
        // of panel show between neighbours.
        title::FillShape(*frame, skin_art::RoundedRect(x - 1, 2, x + 24, 27, 3), kSlot);
        title::OutlineShape(*frame, skin_art::RoundedRect(x - 0.5f, 2.5f, x + 23.5f, 26.5f, 3),
            CColor(70, 90, 110, 255), 1.0f);
    };
    for (uint32_t i = 0; i < 6; ++i)
        slot(5.0f + 29.0f * float(i));
    for (uint32_t j = 0; j < 2; ++j)
        slot(180.0f + 29.0f * float(j));
    // The divider stands in the gap between the groups: the last gun slot is at 5 + 29 * 5 = 150
    // and its well ends at 174, while the first mine well starts at 179. A seventh gun slot would
    // run into it.
    title::FillShape(*frame, skin_art::Polygon({ { 176, 6 }, { 177, 6 }, { 177, 42 }, { 176, 42 } }),
        WithAlpha(kEdge, 0.6f));
    return frame;
}

// One shape serves guns and mines, and only the colour differs. The frame is 29 wide, the same as
// the step between slots on the weapon panel, so a change to that step should be matched here.
std::unique_ptr<CFrame> DrawHighlight(const CColor& color)
{
    std::unique_ptr<CFrame> frame = Make(29, 44);
    const CShape2D ring = skin_art::RoundedRing(1, 1, 28, 43, 4, 2);
    // The glow goes down first so the solid ring painted over it keeps a crisp edge.
    AddGlow(*frame, ring, WithAlpha(color, 0.8f), 1.5f);
    title::FillShape(*frame, ring, color);
    return frame;
}

// The weapon icons are drawn with the "Normal" blit: opaque tiles in the
// slot's own colour.
std::unique_ptr<CFrame> IconTile()
{
    std::unique_ptr<CFrame> frame = Make(kWeaponIconSide, kWeaponIconSide);
    frame->FillWithColor(kSlot);
    return frame;
}

// Centred on (x, y) and pointing up. At scale 0.8 the half-length of 8 becomes 6.4 pixels, so a
// bolt is nearly 13 tall; its widest part and the white spot sit near the front end.
void Bolt(CFrame& frame, float x, float y, const CColor& color)
{
    const SPose pose { x, y, -kPi / 2.0f, 0.8f };
    const CShape2D body = PosedPolygon(pose, { { 8, 0 }, { 6, -2.2f }, { -8, 0 }, { 6, 2.2f } });
    AddGlow(frame, body, WithAlpha(color, 0.8f), 1.5f);
    title::FillShape(frame, body, color);
    title::FillShape(frame, PosedEllipse(pose, 5, 0, 2.2f, 1.1f), CColor(255, 255, 255, 255));
}

void Ball(CFrame& frame, float x, float y, float r, const CColor& color)
{
    AddGlow(frame, skin_art::Ellipse(x, y, r + 1.5f, r + 1.5f), WithAlpha(color, 0.7f), 1.2f);
    title::FillShape(frame, skin_art::Ellipse(x, y, r, r), color);
    // The highlight sits up and to the left and stays inside the ball at whatever size: its far
    // edge is about 0.42r + 0.4r = 0.82r from the centre.
    title::FillShape(frame, skin_art::Ellipse(x - r * 0.3f, y - r * 0.3f, r * 0.4f, r * 0.4f), CColor(255, 255, 240, 255));
}

// The number is the position in the icon name list in WriteHudFrames, so the two orders must
// change together. Values from 7 up all fall to the default and give the electro mine.
std::unique_ptr<CFrame> DrawWeaponIcon(uint32_t which)
{
    std::unique_ptr<CFrame> frame = IconTile();
    const float c = float(kWeaponIconSide) / 2.0f;
    switch (which) {
    case 0: // red laser
        Bolt(*frame, c - 4, c, CColor(255, 40, 60, 255));
        Bolt(*frame, c + 4, c, CColor(255, 40, 60, 255));
        break;
    case 1: // spread gun
        Ball(*frame, c, c - 5, 2.6f, CColor(110, 255, 90, 255));
        Ball(*frame, c - 5.5f, c + 3, 2.6f, CColor(110, 255, 90, 255));
        Ball(*frame, c + 5.5f, c + 3, 2.6f, CColor(110, 255, 90, 255));
        break;
    case 2: // quad laser
        // The outer bolts hang lower than the inner ones, making a shallow arrowhead: an offset of
        // 2.5 drops a bolt by 0.75 pixels and one of 7.5 drops it by 2.25.
        for (const float dx : { -7.5f, -2.5f, 2.5f, 7.5f })
            Bolt(*frame, c + dx, c + std::abs(dx) * 0.3f, CColor(70, 230, 255, 255));
        break;
    case 3:
    case 4:
    case 5: {
        // The three missile icons share one drawing and differ only in kind: 3 is Blue, 4 is Red
        // and 5 is Drovaer.
        const EMissileKind kind = which == 3 ? EMissileKind::Blue : which == 4 ? EMissileKind::Red : EMissileKind::Drovaer;
        DrawMissile(*frame, { c + 1, c + 1, -kPi / 4.0f, 0.95f }, kind);
        break;
    }
    case 6: // mine
        DrawMineBody(*frame, c, c, 0.8f, true);
        break;
    default: { // electro mine
        const SPose pose { c, c, 0.0f, 1.0f };
        for (uint32_t k = 0; k < 4; ++k) {
            // Turns the pose on the spot to 45, 135, 225 and 315 degrees. The arms begin 5 pixels
            // out, and the body of radius 5.5 painted after the loop covers their inner ends.
            const SPose arm = pose.Moved(0, 0, kPi / 4.0f + kPi / 2.0f * float(k));
            title::OutlineShape(*frame, PosedPolygon(arm, { { 5, 0 }, { 7, -1.5f }, { 9, 1 } }), CColor(150, 220, 255, 255), 1.0f);
        }
        FillWithRim(*frame, skin_art::Ellipse(c, c, 5.5f, 5.5f), CColor(60, 64, 76, 255));
        AddGlow(*frame, skin_art::Ellipse(c, c, 3.5f, 3.5f), CColor(80, 170, 255, 230), 1.5f);
        title::FillShape(*frame, skin_art::Ellipse(c, c, 2.2f, 2.2f), CColor(220, 245, 255, 255));
        break;
    }
    }
    // Whatever the glows left translucent, the tile stays opaque.
    title::OutlineShape(*frame, skin_art::RoundedRect(0.5f, 0.5f, float(kWeaponIconSide) - 0.5f, float(kWeaponIconSide) - 0.5f, 2),
        CColor(60, 80, 100, 255), 1.0f);
    // Has to come after all the painting. It also fills in the alpha at the corners outside the
    // rounded outline, so the whole square is solid.
    for (uint32_t y = 0; y < kWeaponIconSide; ++y)
        for (uint32_t x = 0; x < kWeaponIconSide; ++x)
            title::PixelAt(*frame, x, y)[3] = 255;
    return frame;
}

// Uses the same ship drawing as the large pictures, at quarter scale and pointing up, so a change
// to the ship's art shows here as well.
std::unique_ptr<CFrame> DrawExtraLifeIcon()
{
    std::unique_ptr<CFrame> frame = Make(16, 16);
    DrawShip(*frame, { 8, 8.5f, -kPi / 2.0f, 0.25f });
    return frame;
}

std::unique_ptr<CFrame> DrawBonusDigit(const CLetteringFace& face, char digit)
{
    std::unique_ptr<CFrame> frame = Make(64, 96);
    const std::string text(1, digit);
    const float size = 96.0f;
    const SLetteringBounds ink = face.MeasureInk(text, size);
    CShape2D shape;
    // Centres the visible ink, not the text origin, on (32, 48). With ink starting 4 right of the
    // origin and 40 wide, the origin goes to 32 - 4 - 20 = 8 and the ink spans 12 to 52. Measuring
    // and appending must use the same size, or the digit drifts off centre.
    face.AppendText(shape, text, size, 32.0f - ink.left - ink.Width() / 2.0f, 48.0f - ink.top - ink.Height() / 2.0f);
    title::SLetteringStyle style;
    style.m_ShadowBlur = 3.0f;
    style.m_ShadowDx = 2;
    style.m_ShadowDy = 3;
    style.m_Glow = CColor(255, 170, 40, 110);
    style.m_GlowBlur = 5.0f;
    style.m_EdgeWidth = 3.0f;
    style.m_FillTop = CColor(255, 250, 200, 255);
    style.m_FillBottom = CColor(240, 140, 20, 255);
    style.m_Rim = CColor(255, 255, 255, 90);
    title::DrawStyledLettering(*frame, shape, style);
    return frame;
}

std::unique_ptr<CFrame> DrawGameOver(const CLetteringFace& face)
{
    std::unique_ptr<CFrame> frame = Make(400, 100);
    const char* text = "GAME OVER";
    const float size = 58.0f;
    const SLetteringBounds ink = face.MeasureInk(text, size);
    CShape2D shape;
    // The same ink centring as for the countdown digits, here around (200, 50), the middle of the
    // 400 by 100 frame.
    face.AppendText(shape, text, size, 200.0f - ink.left - ink.Width() / 2.0f, 50.0f - ink.top - ink.Height() / 2.0f);
    title::SLetteringStyle style;
    // Only the blur of the shadow is set; its offsets keep the defaults of the style, unlike those
    // of the countdown digits.
    style.m_ShadowBlur = 4.0f;
    style.m_Glow = CColor(255, 60, 30, 140);
    style.m_GlowBlur = 8.0f;
    style.m_EdgeWidth = 3.0f;
    style.m_FillTop = CColor(255, 230, 160, 255);
    style.m_FillBottom = CColor(220, 40, 30, 255);
    style.m_Rim = CColor(255, 255, 255, 80);
    title::DrawStyledLettering(*frame, shape, style);
    return frame;
}

// The radar: the border's size is the radar's buffer; the screen inside it
// runs from (26, 9) to (148, 111).
constexpr float kScreenLeft = 26;
// The four edges give a screen of 122 by 102 pixels. The hole in the border and the under layer
// both follow them, but DrawRadarOverlay has its own fixed size of 121 by 101 and must be changed
// by hand.
constexpr float kScreenTop = 9;
constexpr float kScreenRight = 148;
constexpr float kScreenBottom = 111;

std::unique_ptr<CFrame> DrawRadarBorder()
{
    std::unique_ptr<CFrame> frame = Make(kRadarWidth, kRadarHeight);
    CShape2D border = skin_art::RoundedRect(0, 0, float(kRadarWidth), float(kRadarHeight), 8);
    // The screen is a hole: its outline runs the other way round, and ends
    // where it began (a close would run back to the shape's first point).
    border.MoveTo(kScreenLeft, kScreenTop);
    border.LineTo(kScreenLeft, kScreenBottom);
    border.LineTo(kScreenRight, kScreenBottom);
    border.LineTo(kScreenRight, kScreenTop);
    border.LineTo(kScreenLeft, kScreenTop);
    title::FillShapeVertically(*frame, border, CColor(70, 84, 104, 255), CColor(24, 30, 42, 255), 0, float(kRadarHeight));
    title::OutlineShape(*frame, skin_art::RoundedRect(0.5f, 0.5f, float(kRadarWidth) - 0.5f, float(kRadarHeight) - 0.5f, 8),
        CColor(10, 14, 22, 255), 1.0f);
    // Moved half a pixel outward from the hole, so the one-pixel line lies on the metal of the
    // border and not over the screen.
    title::OutlineShape(*frame, skin_art::Polygon({ { kScreenLeft - 0.5f, kScreenTop - 0.5f }, { kScreenRight + 0.5f, kScreenTop - 0.5f },
        { kScreenRight + 0.5f, kScreenBottom + 0.5f }, { kScreenLeft - 0.5f, kScreenBottom + 0.5f } }), WithAlpha(kEdge, 0.9f), 1.0f);
    // Status lamps down the left side.
    const CColor lamps[] = { { 90, 255, 120, 255 }, { 255, 200, 60, 255 }, { 255, 70, 60, 255 } };
    // The lamps stand at y = 30, 56 and 82, with x = 13 as the middle of the 26-pixel strip left
    // of the screen.
    for (uint32_t i = 0; i < 3; ++i) {
        const float y = 30.0f + 26.0f * float(i);
        title::FillShape(*frame, skin_art::Ellipse(13, y, 5, 5), CColor(8, 10, 16, 255));
        title::FillShape(*frame, skin_art::Ellipse(13, y, 3.2f, 3.2f), lamps[i]);
        title::FillShape(*frame, skin_art::Ellipse(12, y - 1, 1.2f, 1.0f), CColor(255, 255, 255, 200));
    }
    return frame;
}

// The frame is as large as the border's although only the screen area is painted, so both layers
// can be laid at the same position. This holds only while the empty margin is kept, which
// WriteHudFrames sees to.
std::unique_ptr<CFrame> DrawRadarUnder()
{
    std::unique_ptr<CFrame> frame = Make(kRadarWidth, kRadarHeight);
    const CShape2D screen = skin_art::Polygon({ { kScreenLeft, kScreenTop }, { kScreenRight, kScreenTop },
        { kScreenRight, kScreenBottom }, { kScreenLeft, kScreenBottom } });
    title::FillShapeVertically(*frame, screen, CColor(6, 40, 30, 230), CColor(2, 16, 12, 230), kScreenTop, kScreenBottom);
    return frame;
}

std::unique_ptr<CFrame> DrawRadarOverlay()
{
    std::unique_ptr<CFrame> frame = Make(121, 101);
    const CColor line(90, 255, 170, 70);
    // Both grid loops skip the outer edges. Six columns of 121 / 6 and five rows of 101 / 5 give
    // cells about 20.2 pixels each way, so they look square.
    for (uint32_t i = 1; i < 6; ++i) {
        const float x = 121.0f * float(i) / 6.0f;
        title::OutlineShape(*frame, skin_art::Line(x, 0, x, 101), line, 1.0f);
    }
    for (uint32_t i = 1; i < 5; ++i) {
        const float y = 101.0f * float(i) / 5.0f;
        title::OutlineShape(*frame, skin_art::Line(0, y, 121, y), line, 1.0f);
    }
    // The centre (60.5, 50.5) is half of the odd frame size, which is the middle of a pixel. The
    // larger ring's radius of 48 still fits within the 50.5 available above and below.
    title::OutlineShape(*frame, skin_art::Ellipse(60.5f, 50.5f, 30, 30), CColor(90, 255, 170, 110), 1.2f);
    title::OutlineShape(*frame, skin_art::Ellipse(60.5f, 50.5f, 48, 48), CColor(90, 255, 170, 80), 1.0f);
    title::FillShape(*frame, skin_art::Ellipse(60.5f, 50.5f, 1.8f, 1.8f), CColor(200, 255, 220, 200));
    return frame;
}

std::unique_ptr<CFrame> DrawTally()
{
    std::unique_ptr<CFrame> frame = Make(kTallyWidth, kTallyHeight);
    // Deep space: a dark gradient, a few soft clouds of gas and stars.
    const CShape2D whole = skin_art::Polygon({ { 0, 0 }, { float(kTallyWidth), 0 },
        { float(kTallyWidth), float(kTallyHeight) }, { 0, float(kTallyHeight) } });
    title::FillShapeVertically(*frame, whole, CColor(10, 14, 34, 255), CColor(4, 4, 12, 255), 0, float(kTallyHeight));
    // The gas gets a layer of its own so that the blur softens only the clouds and leaves the
    // gradient below alone.
    std::unique_ptr<CFrame> clouds = Make(kTallyWidth, kTallyHeight);
    CArtRandom random(5401);
    const CColor gases[] = { { 90, 40, 140, 255 }, { 30, 80, 150, 255 }, { 140, 50, 90, 255 } };
    for (uint32_t cloud = 0; cloud < 7; ++cloud) {
        title::FillShape(*clouds,
            skin_art::Ellipse(random.Range(40, 480), random.Range(60, 560), random.Range(60, 150), random.Range(40, 110)),
            WithAlpha(gases[cloud % 3], random.Range(0.25f, 0.5f)));
    }
    title::BlurFrame(*clouds, 40.0f);
    title::LayOver(*frame, *clouds, title::ELayerBlend::Add);
    // Stars come after the blurred layer has been added, so they stay sharp and lie in front of
    // the gas.
    title::PaintStarField(*frame, 5402, 140);
    // Darken the middle so the tally's text reads, then frame the panel.
    const CShape2D inner = skin_art::RoundedRect(18, 70, float(kTallyWidth) - 18, float(kTallyHeight) - 18, 10);
    // Alpha 170 covers about two thirds, so the sky still shows faintly behind the text area.
    title::FillShape(*frame, inner, CColor(4, 8, 16, 170));
    title::OutlineShape(*frame, inner, WithAlpha(kEdge, 0.7f), 1.5f);
    // The header ends at y = 58 and the text area starts at 70, which leaves a 12-pixel band of
    // open sky between them.
    const CShape2D header = skin_art::RoundedRect(18, 16, float(kTallyWidth) - 18, 58, 10);
    title::FillShapeVertically(*frame, header, CColor(60, 90, 130, 230), CColor(20, 34, 56, 230), 16, 58);
    title::OutlineShape(*frame, header, WithAlpha(kEdge, 0.8f), 1.5f);
    title::OutlineShape(*frame, skin_art::RoundedRect(3, 3, float(kTallyWidth) - 3, float(kTallyHeight) - 3, 12),
        CColor(120, 140, 170, 255), 3.0f);
    // This picture is written with the Opaque options, so any alpha that the translucent layers
    // changed is set back to full as the last step.
    for (uint32_t y = 0; y < kTallyHeight; ++y)
        for (uint32_t x = 0; x < kTallyWidth; ++x)
            title::PixelAt(*frame, x, y)[3] = 255;
    return frame;
}

std::unique_ptr<CFrame> DrawSliderTrack()
{
    std::unique_ptr<CFrame> frame = Make(160, 8);
    const CShape2D track = skin_art::RoundedRect(0, 0, 160, 8, 4);
    // Dark above and lighter below makes the track look sunken; the thumb runs the other way,
    // light to dark, and looks raised. The radius of 4 is half the height, which gives fully round
    // ends.
    title::FillShapeVertically(*frame, track, CColor(6, 10, 18, 255), CColor(40, 52, 70, 255), 0, 8);
    title::OutlineShape(*frame, skin_art::RoundedRect(0.5f, 0.5f, 159.5f, 7.5f, 3.5f), WithAlpha(kEdge, 0.6f), 1.0f);
    return frame;
}

std::unique_ptr<CFrame> DrawSliderThumb()
{
    std::unique_ptr<CFrame> frame = Make(10, 18);
    const CShape2D thumb = skin_art::RoundedRect(0.5f, 0.5f, 9.5f, 17.5f, 3);
    title::FillShapeVertically(*frame, thumb, CColor(230, 240, 250, 255), CColor(90, 150, 200, 255), 0, 18);
    title::OutlineShape(*frame, thumb, CColor(14, 18, 28, 255), 1.0f);
    // The three grip lines are spaced evenly about y = 9, the middle of the 18-pixel thumb.
    for (const float y : { 6.5f, 9.0f, 11.5f })
        title::OutlineShape(*frame, skin_art::Line(3, y, 7, y), CColor(40, 60, 80, 200), 1.0f);
    return frame;
}

std::unique_ptr<CFrame> DrawSelectBox(bool checked)
{
    std::unique_ptr<CFrame> frame = Make(20, 20);
    const CShape2D box = skin_art::RoundedRect(1, 1, 19, 19, 3);
    title::FillShapeVertically(*frame, box, CColor(20, 28, 40, 255), CColor(44, 56, 74, 255), 1, 19);
    // The checked state changes the edge colour as well as adding the tick, so the two pictures
    // differ even where the tick is hard to see.
    title::OutlineShape(*frame, skin_art::RoundedRect(1.5f, 1.5f, 18.5f, 18.5f, 3), checked ? CColor(255, 90, 70, 255) : kEdge, 1.5f);
    if (checked) {
        const CShape2D tick = skin_art::Polygon({ { 4.5f, 10 }, { 8.5f, 14.5f }, { 15.5f, 5 }, { 13.5f, 4 }, { 8.5f, 11 }, { 6, 8.5f } });
        AddGlow(*frame, tick, CColor(255, 60, 40, 200), 1.5f);
        title::FillShape(*frame, tick, CColor(255, 110, 80, 255));
    }
    return frame;
}

// The image browser's folders: a large closed folder, and the same with an
// arrow up for the parent.
std::unique_ptr<CFrame> DrawFolder(bool parent)
{
    std::unique_ptr<CFrame> frame = Make(64, 64);
    // The back sheet carries the tab: its top is at y = 14 as far as x = 24, then slopes down to
    // 19. The front sheet starts at 26, so the tab and a strip of the back stay visible above it.
    const CShape2D back = skin_art::Polygon({ { 6, 14 }, { 24, 14 }, { 29, 19 }, { 58, 19 }, { 58, 54 }, { 6, 54 } });
    FillWithRim(*frame, back, CColor(190, 140, 50, 255));
    const CShape2D front = skin_art::Polygon({ { 6, 26 }, { 58, 26 }, { 58, 54 }, { 6, 54 } });
    title::FillShapeVertically(*frame, front, CColor(255, 214, 110, 255), CColor(220, 160, 60, 255), 26, 54);
    title::OutlineShape(*frame, front, CColor(14, 18, 28, 230), 1.0f);
    title::OutlineShape(*frame, skin_art::Line(8, 28, 56, 28), CColor(255, 245, 200, 200), 1.0f);
    if (parent) {
        // The arrow is symmetrical about x = 32, the middle of the folder, and runs from y = 29 to
        // 50, inside the front sheet's 26 to 54.
        const CShape2D arrow = skin_art::Polygon({ { 32, 29 }, { 43, 40 }, { 36, 40 }, { 36, 50 }, { 28, 50 }, { 28, 40 }, { 21, 40 } });
        FillWithRim(*frame, arrow, CColor(60, 130, 220, 255));
    }
    return frame;
}

// The names given here are the ones the frames are written under, so renaming one affects whatever
// loads it. Each drawing's temporary owner lives until the end of its statement, so the frame
// stays valid for the whole write call and is freed straight after.
void WriteHudFrames(CDataWriter& writer)
{
    const SFrameOptions sprite = SFrameOptions::Sprite();
    const SFrameOptions centred = SFrameOptions::Centred();
    writer.WriteFrame(std::string(kHud) + "/Shield Bar Frame", *DrawShieldBarFrame(), sprite);
    writer.WriteFrame(std::string(kHud) + "/Shield Bar Light", *DrawShieldBarLight(), sprite);
    writer.WriteFrame(std::string(kHud) + "/EZT Counter Frame", *DrawEztCounterFrame(), sprite);
    writer.WriteFrame(std::string(kHud) + "/BadguyCounter", *DrawBadguyCounter(), sprite);
    writer.WriteFrame(std::string(kHud) + "/Weapon Select", *DrawWeaponPanel(), sprite);
    writer.WriteFrame(std::string(kHud) + "/Weapon Select Gun Highlight", *DrawHighlight(CColor(90, 220, 255, 255)), sprite);
    writer.WriteFrame(std::string(kHud) + "/Weapon Select Mine Highlight", *DrawHighlight(CColor(255, 170, 60, 255)), sprite);
    // Listed in the order of the cases in DrawWeaponIcon. A new icon needs a name here, a case
    // there and a higher loop limit; without its own case it would be drawn as an electro mine.
    const char* icons[] = { "Red Laser Select Icon", "Spread Gun Select Icon", "Quad Laser Select Icon",
        "Blue Missile Select Icon", "Red Missile Select Icon", "Drovaer Missile Select Icon", "Mine Select Icon",
        "Electro Mine Select Icon" };
    for (uint32_t i = 0; i < 8; ++i)
        writer.WriteFrame(std::string(kHud) + "/" + icons[i], *DrawWeaponIcon(i), SFrameOptions::Opaque());
    writer.WriteFrame(std::string(kHud) + "/Extra Life Icon", *DrawExtraLifeIcon(), sprite);
    writer.WriteFrame(std::string(kHud) + "/RadarBorder", *DrawRadarBorder(), sprite);
    // The radar lays its under layer from its own bottom, by the layer's
    // height, at every draw: cropped to its screen the layer would stand
    // lower by the rows cropped off its top, leaving a bare band there.
    SFrameOptions wholeSprite = sprite;
    // Works on a copy so the other sprites keep their cropping. The assignment replaces the whole
    // property list, so any properties already in the sprite options are dropped. What it
    // preserves includes the 9 empty rows above the screen.
    wholeSprite.m_Properties = { { "Crop Color 0", "0" } };
    writer.WriteFrame(std::string(kHud) + "/RadarUnder", *DrawRadarUnder(), wholeSprite);
    writer.WriteFrame(std::string(kHud) + "/RadarOverlay", *DrawRadarOverlay(), centred);
    // Opened once and kept for the whole function, since the three digits and the game-over
    // lettering all use it.
    const std::unique_ptr<CLetteringFace> face = title::OpenTitleFace();
    // The name is built from left to right starting with a std::string, so adding the char appends
    // the character itself and gives names ending in 1, 2 and 3.
    for (const char digit : { '1', '2', '3' })
        writer.WriteFrame(std::string(kHud) + "/BonusCountDown" + digit, *DrawBonusDigit(*face, digit), centred);
    writer.WriteFrame(std::string(kHud) + "/Game Over", *DrawGameOver(*face), sprite);
    writer.WriteFrame(std::string(kHud) + "/Tally Win", *DrawTally(), SFrameOptions::Opaque());

    writer.WriteFrame(std::string(kMenus) + "/MenuScreen_Slider", *DrawSliderTrack(), sprite);
    writer.WriteFrame(std::string(kMenus) + "/MenuScreen_SliderBar", *DrawSliderThumb(), sprite);
    writer.WriteFrame(std::string(kMenus) + "/MenuScreen_SelectBox", *DrawSelectBox(false), sprite);
    writer.WriteFrame(std::string(kMenus) + "/MenuScreen_SelectBoxRed", *DrawSelectBox(true), sprite);

    writer.WriteFrame(std::string(kEditor) + "/Parent Folder", *DrawFolder(true), sprite);
    writer.WriteFrame(std::string(kEditor) + "/Large Folder", *DrawFolder(false), sprite);
}

// Setting this constant at program start is what registers the step, so no other code has to call
// WriteHudFrames by name.
const bool g_Registered = RegisterBuildStep(EBuildPhase::Files, 130, "game frames", &WriteHudFrames);

} // namespace
} // namespace sprite_art
