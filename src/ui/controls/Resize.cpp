/*
 * The grip draws one glyph and turns left-button drags into a new rectangle for its parent frame
 * window.
 */
#include "ui/controls/Resize.h"

#include "foundation/math/Rect.h"
#include "foundation/text/String.h"
#include "ui/windows/FrameWindow.h"
#include "ui/windows/ToolkitFont.h"

namespace {

const char16_t kFractionSlash[] = { 0x2044, 0 };
constexpr uint32_t kLeftButtonBit = 1;
constexpr uint32_t kGripCursor = 11;
constexpr uint32_t kGripDraggingCursor = 12;

const CJString& GripGlyph()
{
    static const CJString glyph(kFractionSlash);
    return glyph;
}

} // namespace

CJResize::CJResize(CJWindow* themeSpecifier)
    : CJWindow(themeSpecifier, "Resize Control")
{
    const int32_t side = GetFontStringWidth(GetFont(), GripGlyph());
    SetSize(side, side);
}

void CJResize::Draw(CFrameInterface* frame)
{
    DrawFontString(GetFont(), frame, 0, 0, GripGlyph());
    CJWindow::Draw(frame);
}

CSequence* CJResize::GetCursor(const CPoint&)
{
    return GetCursorByIndex(kGripCursor);
}

bool CJResize::OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor)
{
    // Under any other kind of parent the cast gives null, and the drag stays unhandled with the
    // cursor untouched.
    auto* frame = dynamic_cast<CJFrameWindow*>(GetParent());
    if (!(buttons & kLeftButtonBit) || !frame)
        return false;
    if (cursor)
        *cursor = GetCursorByIndex(kGripDraggingCursor);
    // A drag without movement still counts as handled, but spares the frame a resize.
    if (delta.x == 0 && delta.y == 0)
        return true;
    // Works on a copy in which left and top stay put: a delta of (5, -3) asks for a frame 5 wider
    // and 3 lower in height.
    CRect rect = frame->GetRect();
    rect.right += delta.x;
    rect.bottom += delta.y;
    frame->ResizeTo(rect, kBorderRight | kBorderBottom, point);
    return true;
}
