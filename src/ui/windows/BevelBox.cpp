// The three-dimensional bevel of buttons and frames: blended lines on 16- to
// 32-bit frames, lightness remaps of the palette on 8-bit frames.
#include "graphics/frames/FrameInterface.h"
#include "ui/windows/JWindow.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

namespace {

// Bits of the edges mask; a side whose bit is clear is left unpainted.
constexpr uint32_t kEdgeLeft = 1;
constexpr uint32_t kEdgeTop = 2;
constexpr uint32_t kEdgeRight = 4;
constexpr uint32_t kEdgeBottom = 8;

// One pass: the top line, the left and right columns between it and the
// bottom line, and the bottom line from one right of the left edge.
template <class Light, class Dark>
void PaintBevelRing(const CRect& r, uint32_t edges, const Light& paintLight, const Dark& paintDark)
{
    // The four strips do not overlap, so no pixel is blended or remapped twice. For a 10 by 10
    // ring at 0, 0 the top takes x 0 to 9 in row 0, the sides rows 1 to 8, and the bottom x 1 to 9
    // in row 9.
    if (edges & kEdgeTop)
        paintLight(CRect { r.left, r.top, r.right, r.top + 1 });
    if (edges & kEdgeLeft)
        paintLight(CRect { r.left, r.top + 1, r.left + 1, r.bottom - 1 });
    if (edges & kEdgeRight)
        paintDark(CRect { r.right - 1, r.top + 1, r.right, r.bottom - 1 });
    if (edges & kEdgeBottom)
        paintDark(CRect { r.left + 1, r.bottom - 1, r.right, r.bottom });
}

} // namespace

void DrawBevelBoxLines(int32_t lineHeight, CFrameInterface* frame, const CRect& rect, bool raised, uint32_t edges,
    bool strong)
{
    // The bevel grows with the font, one ring for each 5 pixels of line height: 14 gives 2 rings,
    // and below 5 nothing is drawn.
    const int32_t lines = lineHeight / 5;
    if (lines <= 0 || rect.IsEmpty())
        return;
    ToolkitState& state = GetToolkitState();
    const bool paletted = frame->GetBitDepth() == 8;
    const int32_t smallest = paletted ? 3 : 4;
    CRect ring = rect;
    for (int32_t line = 0; line < lines; ++line) {
        // Each ring takes 2 pixels off both sizes, so small boxes get fewer rings than asked for.
        // On a blended frame a box 6 high draws rings of 6 and 4 and stops at 2.
        if (ring.GetWidth() < smallest || ring.GetHeight() < smallest)
            break;
        if (paletted) {
            const CColorTable& bright = strong ? state.m_BevelRemap245 : state.m_BevelRemap200;
            const CColorTable& dark = strong ? state.m_BevelRemap40 : state.m_BevelRemap80;
            // Sunken is the same ring with the two tables swapped, which darkens the top and left.
            const CColorTable& light = raised ? bright : dark;
            const CColorTable& shade = raised ? dark : bright;
            // Both tables must be present; otherwise an 8-bit frame gets no bevel rather than half
            // of one.
            if (light.HasBlock() && shade.HasBlock()) {
                auto remapLight = [&](const CRect& r) { frame->RemapRect(r, light); };
                auto remapShade = [&](const CRect& r) { frame->RemapRect(r, shade); };
                PaintBevelRing(ring, edges, remapLight, remapShade);
            }
        } else {
            const CColor& white = strong ? state.m_BevelLightStrong : state.m_BevelLight;
            const CColor& black = strong ? state.m_BevelDarkStrong : state.m_BevelDark;
            const CColor& light = raised ? white : black;
            const CColor& shade = raised ? black : white;
            auto fillLight = [&](const CRect& r) { frame->FillRect(r, light); };
            auto fillShade = [&](const CRect& r) { frame->FillRect(r, shade); };
            PaintBevelRing(ring, edges, fillLight, fillShade);
        }
        // Step one pixel inwards for the next ring.
        ring = { ring.left + 1, ring.top + 1, ring.right - 1, ring.bottom - 1 };
    }
}

void DrawBevelBox(CFont* font, CFrameInterface* frame, const CRect& rect, bool raised, uint32_t edges, bool strong)
{
    DrawBevelBoxLines(GetFontLineHeight(font), frame, rect, raised, edges, strong);
}
