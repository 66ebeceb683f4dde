// CSplitBarVertical: the bar between two columns of a window that the mouse
// drags sideways. It keeps its left edge between the limits its parent
// gives and tells the parent (code 1) each time it moved.
#pragma once

#include <cstdint>

#include "ui/windows/JWindow.h"

class CSplitBarVertical : public CJWindow {
public:
    // The toolkit's cursors of a horizontal resize, still and dragging.
    static constexpr uint32_t kCursor = 7;
    static constexpr uint32_t kDragCursor = 8;

    explicit CSplitBarVertical(CJWindow* parent);

    void SetLimits(int32_t minimumLeft, int32_t maximumLeft)
    {
        m_MinimumLeft = minimumLeft;
        m_MaximumLeft = maximumLeft;
    }
    int32_t GetMinimumLeft() const { return m_MinimumLeft; }
    int32_t GetMaximumLeft() const { return m_MaximumLeft; }
    // The left edge moved by x, held to the limits (the minimum wins).
    int32_t ClampLeft(int32_t x) const;

    // The left button drags; a drag that does not move the bar tells
    // nobody.
    bool OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor) override;
    CSequence* GetCursor(const CPoint& point) override;

private:
    int32_t m_MinimumLeft = 0;
    int32_t m_MaximumLeft = 0;
};
