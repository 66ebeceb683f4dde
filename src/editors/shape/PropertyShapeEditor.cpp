/*
 * Draws the shape one unit to the pixel and maps pointer positions back to shape units.
 */
#include "editors/shape/PropertyShapeEditor.h"

CPropertyShapeEditor::CPropertyShapeEditor() = default;

CPropertyShapeEditor::~CPropertyShapeEditor() = default;

void CPropertyShapeEditor::Draw(CFrameInterface* frame)
{
    UpdateUnitsPerPixel();
    DrawShape(frame, {}, 1.0f);
}

void CPropertyShapeEditor::ScreenToShape(CFPoint& out, const CPoint& screenPoint)
{
    const CRect& screen = GetScreenRect();
    // With the window's left edge at 100 and a scroll of 30, a pointer at 150 gives 80.
    out.x = float(screenPoint.x - screen.left + GetScrollX());
    out.y = float(screenPoint.y - screen.top + GetScrollY());
}
