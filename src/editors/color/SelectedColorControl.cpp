/*
 * Paints the swatch in order: the fill, the outline over its edge, then the base window's drawing.
 */
#include "editors/color/SelectedColorControl.h"

#include "graphics/frames/FrameInterface.h"

CSelectedColorControl::CSelectedColorControl(CJWindow* themeParent)
    : CJWindow(themeParent, "~CSelectedColorControl")
{
    SetSize(kSize, kSize);
}

void CSelectedColorControl::Draw(CFrameInterface* frame)
{
    frame->FillRectangle(0, 0, GetWidth(), GetHeight(), m_Color);
    // Qualified because this class's own GetColor hides the base's indexed one.
    frame->DrawRectangleOutline(0, 0, GetWidth(), GetHeight(), CJWindow::GetColor(5));
    CJWindow::Draw(frame);
}
