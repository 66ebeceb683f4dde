// The windows the drawing tests paint: a window that fills itself with
// colour 0, bevels and titles itself, and the scene of the golden picture.
#pragma once

#include "WindowTestSupport.h"

namespace windows_test {

// A window that fills itself with colour 0, draws its title and its bevel,
// then its children.
class PaintedWindow : public CJWindow {
public:
    PaintedWindow(const char* title, uint32_t r, uint32_t g, uint32_t b, const CRect& rect)
        : CJWindow(nullptr, title)
    {
        SetColor0RGB(r, g, b);
        SetRect(rect);
    }
    void Draw(CFrameInterface* frame) override
    {
        ++m_Draws;
        const CPoint scroll = GetScrollOffsetOrZero();
        frame->FillRectangle(scroll.x, scroll.y, scroll.x + GetWidth(), scroll.y + GetHeight(), GetColor0());
        if (m_bBevel)
            DrawBevelBox(GetFont(), frame, CRect { 0, 0, GetWidth(), GetHeight() }, true, 15, false);
        DrawTitle(frame, 4, 3, 0);
        CJWindow::Draw(frame);
    }
    int m_Draws = 0;
    bool m_bBevel = false;
};

struct GoldenScene {
    CJWindow* m_pDialog;
    CJWindow* m_pThin;
};

// Nested windows with titles and underlined shortcuts, bevels at line
// heights 9 (small) and 10, a layer-1 child over its front sibling, a
// translucent subtree; the focus is moved by Tab to the thin button.
inline GoldenScene BuildGoldenScene(CJWindow* root, FixedFont& small)
{
    root->SetActive(true);
    PaintedWindow* dialog = new PaintedWindow("Show &Help", 60, 70, 90, Rect(8, 8, 132, 110));
    dialog->m_bBevel = true;
    PaintedWindow* button = new PaintedWindow("&Del&ete", 90, 100, 120, Rect(8, 20, 64, 38));
    button->m_bBevel = true;
    button->SetTabStop(true);
    PaintedWindow* thin = new PaintedWindow("&Ok", 90, 100, 120, Rect(8, 46, 64, 64));
    thin->SetFont(AsFont(small));
    thin->m_bBevel = true;
    thin->SetTabStop(true);
    PaintedWindow* overlay = new PaintedWindow("", 200, 140, 40, Rect(52, 30, 100, 56));
    overlay->SetDrawLayer(1);
    dialog->AddChild(button, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    dialog->AddChild(thin, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    dialog->AddChild(overlay, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    root->AddChild(dialog, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);

    PaintedWindow* faded = new PaintedWindow("Zoom (&F2&)", 220, 220, 230, Rect(100, 70, 190, 140));
    faded->SetOpacity(0.5f);
    faded->m_bBevel = true;
    PaintedWindow* fadedChild = new PaintedWindow("", 230, 40, 40, Rect(10, 20, 40, 50));
    faded->AddChild(fadedChild, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    root->AddChild(faded, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);

    root->ActivateChild(dialog);
    dialog->FocusNextTabStop();
    return { dialog, thin };
}

} // namespace windows_test
