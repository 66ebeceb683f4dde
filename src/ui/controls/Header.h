// CJHeader: the strip of column titles above a list box. It lays named
// columns out left to right, lets the player drag a column's right edge to
// size it and click a column to sort by it (a second click reverses the
// order), and keeps the widths in the layout section of its parent window.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/math/Color.h"
#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "ui/windows/JWindow.h"

class CCommand;
class CFont;
class CFrameInterface;
class CSequence;

struct CJHeaderColumn {
    // Left edge, set by the layout.
    uint32_t m_X = 0;
    int32_t m_Width = 0;
    // Width / header width when the column was added (0 for a header of no width).
    float m_WidthFraction = 0.0f;
    // Also the stem of the column's settings key.
    CJString m_Name;
    CFont* m_pFont = nullptr;
    bool m_bResizable = true;
    // 0 left, 1 centred, 2 right.
    uint32_t m_Alignment = 0;
    // The list box sorts numerically when this is 0.
    uint32_t m_CompareKind = 0;
    // 0 or 1, toggled by clicks.
    uint32_t m_Descending = 0;
    // Kept for the list box.
    int32_t m_Extra = 0;
};

class CJHeader : public CJWindow {
public:
    // Columns narrower than this cannot be dragged; and the gap kept free at
    // the fill width.
    static constexpr int32_t kMinimumColumnWidth = 4;
    // Half the width of the band around an edge that grabs it.
    static constexpr int32_t kEdgeGrabDistance = 4;
    // Cursor table entries: over an edge, and while sizing.
    static constexpr uint32_t kEdgeCursor = 7;
    static constexpr uint32_t kSizingCursor = 8;

    explicit CJHeader(CJWindow* themeSpecifier);
    ~CJHeader() override;

    // Appends a column after the last one. A null font means the header's.
    void AddColumn(const CJString& name, int32_t width, CFont* font = nullptr, uint32_t alignment = 0,
        uint32_t compareKind = 0, uint32_t descending = 0, int32_t extra = 0);
    uint32_t GetColumnCount() const { return uint32_t(m_Columns.size()); }
    // Null past the end.
    const CJHeaderColumn* GetColumn(uint32_t index) const;
    // 0 past the end.
    int32_t GetColumnWidth(uint32_t index) const;
    // Whether the column's compare kind is 0 (numeric); false past the end.
    bool GetColumnCompareKind(uint32_t index) const;
    // 0 or 1; 0 past the end.
    uint32_t IsColumnDescending(uint32_t index) const;
    // Nothing past the end.
    void SetColumnDescending(uint32_t index, uint32_t descending);
    // Nothing past the end.
    void SetColumnResizable(uint32_t index, bool resizable);

    // Each x is the sum of the widths before it; with a fill width the last
    // column reaches it.
    void LayoutColumns();
    // With keepInside the width is at least 4 and, with a fill width, leaves
    // the last column 4 pixels. The parent hears of the change twice (code 1)
    // and the width command runs. Nothing past the end.
    void SetColumnWidth(uint32_t index, int32_t width, bool keepInside);
    void ResizeColumnBy(uint32_t index, int32_t delta, bool keepInside);

    // Every width as "<name> Column Width" in the parent's layout section of
    // the toolkit's settings file; without such a section nothing is kept.
    void SaveColumnWidths();
    // A missing key keeps the width; a stored width is at least 0, and at
    // least 4 for a resizable column.
    void LoadColumnWidths();

    // The header owns its commands; the previous one is deleted.
    void SetClickCommand(CCommand* command);
    void SetWidthCommand(CCommand* command);
    CCommand* GetClickCommand() const { return m_pClickCommand.get(); }
    CCommand* GetWidthCommand() const { return m_pWidthCommand.get(); }

    uint32_t GetSortColumn() const { return m_SortColumn; }
    void SetSortColumn(uint32_t index) { m_SortColumn = index; }
    // 0: no fill width.
    uint32_t GetFillWidth() const { return m_FillWidth; }
    void SetFillWidth(uint32_t width) { m_FillWidth = width; }
    uint32_t GetTextMargin() const { return m_TextMargin; }
    void SetTextMargin(uint32_t pixels) { m_TextMargin = pixels; }
    const CColor& GetHighlightColor() const { return m_HighlightColor; }
    void SetHighlightColor(const CColor& color) { m_HighlightColor = color; }
    int32_t GetResizedColumn() const { return m_ResizedColumn; }
    int32_t GetPressedColumn() const { return m_PressedColumn; }

    // Content coordinates. The first resizable column whose right edge is
    // within reach, else -1.
    int32_t HitTestEdge(const CPoint& point) const;
    // The first column whose right edge is not left of the point, else -1.
    int32_t ColumnAt(const CPoint& point) const;

    void Draw(CFrameInterface* frame) override;
    bool OnMouseUp(uint32_t button, const CPoint& point) override;
    bool OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor) override;
    void OnMouseCaptureCancelled(uint32_t buttons) override;
    CSequence* GetCursor(const CPoint& point) override;

private:
    void DrawColumn(CFrameInterface* frame, const CJHeaderColumn& column);
    // The parent's recorded layout section; null without one.
    const char* GetSettingsSection() const;
    void FreeColumns();

    std::vector<std::unique_ptr<CJHeaderColumn>> m_Columns;
    CColor m_HighlightColor { 175, 146, 54, 255 };
    int32_t m_ResizedColumn = -1;
    uint32_t m_FillWidth = 0;
    uint32_t m_TextMargin = 3;
    uint32_t m_SortColumn = 0;
    bool m_bOverPressedColumn = false;
    bool m_bColumnPressed = false;
    int32_t m_PressedColumn = -1;
    std::unique_ptr<CCommand> m_pClickCommand;
    std::unique_ptr<CCommand> m_pWidthCommand;
};
