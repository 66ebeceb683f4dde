/*
 * Turns left-button drags into sideways moves within the limits and notifies the parent only when
 * the left edge really changes.
 */
#include "editors/browsers/SplitBarVertical.h"

#include "ui/input/MouseState.h"

namespace {

constexpr int32_t kSize = 8;

} // namespace

CSplitBarVertical::CSplitBarVertical(CJWindow* parent)
    : CJWindow(parent, "Split Bar")
{
    SetSize(kSize, kSize);
}

int32_t CSplitBarVertical::ClampLeft(int32_t x) const
{
    if (x < m_MinimumLeft)
        return m_MinimumLeft;
    return x > m_MaximumLeft ? m_MaximumLeft : x;
}

bool CSplitBarVertical::OnMouseDrag(const CPoint&, const CPoint& delta, uint32_t buttons, CSequence** cursor)
{
    if (!(buttons & kMouseButtonLeft))
        return false;
    if (cursor)
        *cursor = GetCursorByIndex(kDragCursor);
    // With the edge at 290, a delta of 20 and a maximum of 300, the bar stops at 300. Both limits
    // start at 0, so a drag before SetLimits takes the bar to 0.
    const int32_t left = ClampLeft(GetRect().left + delta.x);
    if (left != GetRect().left) {
        SetLeft(left);
        NotifyParent(kCommandChanged);
    }
    return true;
}

CSequence* CSplitBarVertical::GetCursor(const CPoint&)
{
    return GetCursorByIndex(kCursor);
}
