// CJTabControl: pages stacked in one place under a row of tabs titled with
// the pages' titles. One page shows; a tab click or Ctrl+Tab switches.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/math/Rect.h"
#include "ui/windows/JWindow.h"

class CJTabControl : public CJWindow {
public:
    explicit CJTabControl(CJWindow* themeSpecifier);

    // The page becomes a child and the current page; returns its index.
    uint32_t AddPage(CJWindow* page);
    // Out-of-range indexes are ignored.
    void SelectPage(uint32_t index, bool silent);
    void SelectPageSilently(uint32_t index) { SelectPage(index, true); }
    void SelectPageByWindow(CJWindow* page);
    void SelectNextPage(bool silent);

    uint32_t GetPageCount() const { return uint32_t(m_Pages.size()); }
    uint32_t GetCurrentPage() const { return m_CurrentPage; }
    uint32_t GetTabHeight() const { return m_TabHeight; }
    uint32_t GetOverlap() const { return m_Overlap; }
    const CRect& GetTabRect(uint32_t index) const { return m_TabRects[index]; }

    void Draw(CFrameInterface* frame) override;
    bool OnMouseDown(uint32_t button, const CPoint& point) override;
    bool OnKeyDown(uint32_t key) override;
    void SetRect(const CRect& rect) override;

private:
    void LayoutTabs();

    std::vector<CJWindow*> m_Pages;
    std::vector<CRect> m_TabRects;
    uint32_t m_TabHeight = 0;
    uint32_t m_CurrentPage = 0;
    uint32_t m_Overlap = 0;
};
