/*
 * Builds round menu icons in layers and writes each as a sequence of a single frame. DrawMenuIcon
 * paints the common badge, then the chosen symbol on top, and last a soft dark shadow beneath
 * both. The symbols use fixed coordinates for a 32-pixel canvas, so changing kMenuIconSize alone
 * would leave them off centre.
 */
#include "art/IconMenuWindows.h"

#include <initializer_list>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "art/SkinPaint.h"
#include "art/TitlePaint.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"

namespace skin_art {
namespace {

constexpr float kCentre = 16.0f;
const CColor kInk(8, 14, 26, 255);
const CColor kFace(226, 238, 255, 255);
const CColor kGlow(110, 214, 255, 255);

// The badge every icon sits on: a navy disc in a steel ring.
void DrawBadge(CFrame& frame)
{
    title::FillShapeVertically(frame, Ellipse(kCentre, kCentre, 15.0f, 15.0f), CColor(52, 86, 140, 255),
        CColor(14, 24, 44, 255), 1.0f, 31.0f);
    // The steel ring spans radii 13.4 to 15.0 and the ink ring 14.8 to 15.6, so they overlap
    // slightly without a gap and stay within the 16 pixels from centre to edge.
    title::OutlineShape(frame, Ellipse(kCentre, kCentre, 14.2f, 14.2f), CColor(150, 176, 210, 255), 1.6f);
    title::OutlineShape(frame, Ellipse(kCentre, kCentre, 15.2f, 15.2f), kInk, 0.8f);
}

void DrawSpeaker(CFrame& frame)
{
    const CShape2D speaker = Polygon({ { 7.0f, 12.5f }, { 11.0f, 12.5f }, { 16.0f, 8.0f }, { 16.0f, 24.0f },
        { 11.0f, 19.5f }, { 7.0f, 19.5f } });
    // The outline goes first: the fill then hides its inner half, leaving about 1.2 pixels of ink
    // round the full shape.
    title::OutlineShape(frame, speaker, kInk, 2.4f);
    title::FillShape(frame, speaker, kFace);
    for (float radius : { 4.0f, 7.5f }) {
        const CShape2D wave = Arc(16.5f, 16.0f, radius, -0.85f, 0.85f);
        // The wider ink stroke lies under the glow stroke and shows 0.8 pixels on either side of
        // it.
        title::OutlineShape(frame, wave, kInk, 3.4f);
        title::OutlineShape(frame, wave, kGlow, 1.8f);
    }
}

void DrawMonitor(CFrame& frame)
{
    const CShape2D stand = Polygon({ { 14.0f, 20.0f }, { 18.0f, 20.0f }, { 19.0f, 23.5f }, { 22.5f, 23.5f },
        { 22.5f, 25.5f }, { 9.5f, 25.5f }, { 9.5f, 23.5f }, { 13.0f, 23.5f } });
    // The stand is painted before the bezel, whose lower edge at y 21 covers the stand's top at y
    // 20.
    title::OutlineShape(frame, stand, kInk, 1.6f);
    title::FillShape(frame, stand, kFace);
    const CShape2D bezel = RoundedRect(6.5f, 7.5f, 25.5f, 21.0f, 2.0f);
    title::OutlineShape(frame, bezel, kInk, 1.6f);
    title::FillShape(frame, bezel, kFace);
    title::FillShapeVertically(frame, RoundedRect(8.5f, 9.5f, 23.5f, 19.0f, 1.0f), CColor(120, 220, 255, 255),
        CColor(30, 90, 170, 255), 9.5f, 19.0f);
    title::OutlineShape(frame, Line(10.0f, 11.5f, 15.0f, 11.5f), CColor(255, 255, 255, 170), 1.0f);
}

void DrawPerson(CFrame& frame)
{
    CShape2D shoulders;
    shoulders.MoveTo(7.5f, 25.0f);
    // The curve peaks at y 19, halfway along, which leaves a gap below the head's lowest point at
    // 16.3.
    shoulders.CubicTo(7.5f, 17.0f, 24.5f, 17.0f, 24.5f, 25.0f);
    shoulders.Close();
    const CShape2D head = Ellipse(16.0f, 11.5f, 4.6f, 4.8f);
    // The list holds pointers, so the shapes are not copied.
    for (const CShape2D* shape : std::initializer_list<const CShape2D*> { &shoulders, &head }) {
        title::OutlineShape(frame, *shape, kInk, 2.2f);
        title::FillShape(frame, *shape, kFace);
    }
}

} // namespace

std::unique_ptr<CFrame> DrawMenuIcon(EMenuIcon icon)
{
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kMenuIconSize, kMenuIconSize);
    DrawBadge(*frame);
    switch (icon) {
    case EMenuIcon::Speaker:
        DrawSpeaker(*frame);
        break;
    case EMenuIcon::Monitor:
        DrawMonitor(*frame);
        break;
    case EMenuIcon::Person:
        DrawPerson(*frame);
        break;
    }
    // The shadow's ellipse sits one pixel lower than the badge, so it shows mainly along the
    // bottom edge.
    PaintGlowUnder(*frame, Ellipse(kCentre, kCentre + 1.0f, 15.0f, 15.0f), CColor(0, 0, 0, 150), 1.5f);
    return frame;
}

namespace {

void WriteMenuIcons(CDataWriter& writer)
{
    const struct {
        const char* m_Name;
        EMenuIcon m_Icon;
    } icons[] = { { kSoundIconName, EMenuIcon::Speaker }, { kDisplayIconName, EMenuIcon::Monitor },
        { kPlayerIconName, EMenuIcon::Person } };
    for (const auto& icon : icons) {
        const std::unique_ptr<CFrame> frame = DrawMenuIcon(icon.m_Icon);
        // The sequence gets a borrowed pointer; the frame lives until this loop pass ends.
        writer.WriteSequence("Interface/Menu", icon.m_Name, { frame.get() });
    }
}

const bool g_Registered = RegisterBuildStep(EBuildPhase::Files, 34, "menu window icons", &WriteMenuIcons);

} // namespace
} // namespace skin_art
