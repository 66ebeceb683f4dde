// CJResize: the grip in a frame window's bottom-right corner. Dragging it
// resizes the parent frame window by moving its right and bottom edges. It
// also holds the edges of a border drag of its frame window.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "ui/windows/JWindow.h"

class CFrameInterface;
class CSequence;

class CJResize : public CJWindow {
public:
    // A square as wide as the advance of the fraction slash (U+2044).
    explicit CJResize(CJWindow* themeSpecifier);

    uint32_t GetEdges() const { return m_Edges; }
    void SetEdges(uint32_t edges) { m_Edges = edges; }

    void Draw(CFrameInterface* frame) override;
    CSequence* GetCursor(const CPoint& point) override;
    bool OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor) override;

private:
    uint32_t m_Edges = 0;
};
