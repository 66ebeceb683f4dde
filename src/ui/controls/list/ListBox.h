// CJListBox: the toolkit's list and tree list. It shows the items of a
// CVirtualTree one per row (an array through the tree bridge, as one level),
// with folder and file icons, tree lines, expandable folders, columns under a
// CJHeader, sorting, a smooth-scrolling vertical scroll bar, hints for
// clipped texts and a type-ahead search.
//
// The list does not own its items: it keeps a flat array of row records that
// name items of the source tree by id and asks the tree for texts, children
// and states. The rows reflect the tree when they were added; a changed
// source shows only after SetContents runs again. A selection change that is
// not quiet is announced with NotifyParent(kCommandChanged); a double click
// with NotifyParent(kCommandActivated).
//
// Metrics, with h the font's line height and u = h / 5: row height h + 2u,
// indent 4u, text inset u + 1 (left of every row, above the first and below
// the last).
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/lists/VirtualTree.h"
#include "foundation/lists/VirtualTreeToVirtualArrayBridge.h"
#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "foundation/text/String.h"
#include "ui/windows/JWindow.h"
#include "ui/windows/WindowWeakPointer.h"

class CCommand;
class CFont;
class CFrameInterface;
class CJHeader;
class CJScrollBar;
class CListFilter;
class CSequence;
class CVirtualArray;

// One listed row, in display order.
struct JListRow {
    CVirtualTree::Handle m_Id = CVirtualTree::kNoHandle;
    bool m_bExpanded = false;
    // The tree reports children for the item.
    bool m_bExpandable = false;
    // 0 for the first level.
    uint32_t m_Depth = 0;
    // The id under which the item was listed.
    CVirtualTree::Handle m_ParentId = CVirtualTree::kNoHandle;
    // Bit d: the item, or its ancestor at depth d, is the last listed child
    // of its parent (the tree lines stop there).
    uint32_t m_LastChildMask = 0;
};

class CJListBox : public CJWindow {
public:
    using Handle = CVirtualTree::Handle;
    static constexpr Handle kNoId = CVirtualTree::kNoHandle;

    // A width argument that lets the box be as wide as its widest item.
    static constexpr uint32_t kWidthOfWidestItem = 999999;
    // The typed text lives this long after its last character.
    static constexpr uint32_t kTypedTextLifetimeMs = 2000;
    // Smooth scrolling moves this many pixels per draw once within a row.
    static constexpr int32_t kSmoothScrollStep = 4;
    // A source array with fewer items than this is listed fully expanded.
    static constexpr uint32_t kExpandAllBelowItems = 15;
    // The caret of the single-line look shows while this tick bit is set.
    static constexpr uint32_t kCaretBlinkBit = 256;
    // Placement code of the scroll bar: at the box's right, its full height.
    static constexpr int32_t kScrollBarPlacement = kPlaceRightOfParent;

    // width is in fifths of the line height (kWidthOfWidestItem: unlimited);
    // sort 1 sorts each run of children, any other value keeps the source
    // order. The source and the filter are not owned.
    CJListBox(
        CJWindow* themeSpecifier, CVirtualTree* source, CListFilter* filter, uint32_t width, int32_t sort);
    // The array is shown as one level through the embedded bridge.
    CJListBox(
        CJWindow* themeSpecifier, CVirtualArray* array, CListFilter* filter, uint32_t width, int32_t sort);
    ~CJListBox() override;

    // --- contents (ListBoxContents.cpp) ------------------------------------------------------
    // Rebuilds the rows. With rootEntry the tree's root is listed as one
    // expanded row. The selected id is kept only when it is below the new
    // row count.
    void SetContents(CVirtualTree* source, CListFilter* filter, bool rootEntry);
    void SetArrayContents(CVirtualArray* array, CListFilter* filter);
    // The header is not owned; its clicks sort the list again.
    void AttachHeader(CJHeader* header);

    // --- tree operations ----------------------------------------------------------------------
    // Nothing for a row that is expanded or has no children.
    virtual void ExpandRow(int32_t row);
    void CollapseRow(int32_t row);
    void ExpandAll();
    void CollapseAll();
    // Expands the folders above the item so that it is listed.
    void EnsureItemShown(Handle id);
    // -1 when the id is not listed.
    int32_t FindRowById(Handle id) const;

    // --- sorting (ListBoxSort.cpp) ---------------------------------------------------------------
    // The header's sort. A tree's rows are sorted run of siblings by run,
    // each row keeping its listed children; the selection follows its item.
    void SortAll();
    // Sorts count rows from first (only with sort 1); rows that compare
    // equal keep no defined order.
    void SortRows(uint32_t first, uint32_t count);
    // The comparison of the sort: the header's sort column's field, numeric
    // for a column of compare kind 0, descending when the column says so.
    int CompareRows(const JListRow& a, const JListRow& b) const;

    // --- selection (ListBoxSelection.cpp) --------------------------------------------------------
    // -1 selects nothing. A row whose item is not enabled is refused.
    void SelectIndex(int32_t row, bool quiet);
    // Lists the item first when needed (its folders are expanded).
    virtual void SelectItemById(Handle id, bool quiet);
    // kNoId when nothing is selected.
    virtual Handle GetSelectedId() const;
    virtual CJString& GetSelectedText(CJString& out) const;
    virtual Handle GetSelection() const { return GetSelectedId(); }
    // The source's display name of the row's item; empty for row -1.
    virtual CJString& GetItemText(CJString& out, int32_t row) const;
    // A hook for subclasses: empty.
    virtual CJString& GetItemToolTip(CJString& out, int32_t row, int32_t column) const;

    // --- scrolling and size (ListBoxScroll.cpp) ---------------------------------------------------
    // Jumps: target and position become pixels (the target clamped).
    void ScrollTo(int32_t pixels);
    void CenterSelection();
    void SetVisibleRows(uint32_t rows);
    void FitWidth();
    int32_t GetVisibleHeight() const;
    void UpdateScrollBar();
    // Moves the drawn position towards the target: to within one row at
    // once, then kSmoothScrollStep pixels per call. Run after every draw.
    void StepSmoothScroll();
    // A requested scroll position within 0 .. row height x hidden rows.
    int32_t ClampScrollTarget(int32_t pixels) const;

    // --- metrics ---------------------------------------------------------------------------------
    virtual int32_t GetRowHeight() const;
    virtual int32_t GetRowSpacing() const;
    virtual int32_t GetIndentWidth() const;
    // The widest icon image; 0 unless the list has folders.
    virtual int32_t GetIconWidth() const;
    // u + 1: left of every row, above the first and below the last.
    int32_t GetTextInset() const;

    // --- points ----------------------------------------------------------------------------------
    // The row under a screen point (may be past the last row); -1 when no
    // row is shown.
    int32_t RowAtPoint(const CPoint& screenPoint) const;
    // The column under a screen point and its left edge: 0 (x 0) without a
    // header of two columns or more, -1 (x 0) past the last column.
    int32_t ColumnAtPoint(const CPoint& screenPoint, int32_t& columnX) const;

    // --- type-ahead (ListBoxTypeAhead.cpp) ---------------------------------------------------------
    // Appends a printable key (or removes one on Backspace) and selects the
    // first row that starts with, then contains, the typed text, then the
    // first source item whose file name contains it. A character that makes
    // the text match nothing is taken back with the error sound.
    bool TypeAhead(uint32_t key);
    // The next source item after the selected one whose file name contains
    // the typed text, wrapping once.
    void FindNextMatch();
    void ClearTypedText();

    // --- drawing (ListBoxDraw.cpp) ------------------------------------------------------------------
    virtual void DrawListContents(CFrameInterface* frame, bool raised);
    virtual void DrawItem(
        CFrameInterface* frame, int32_t x, int32_t y, int32_t textDx, int32_t textDy, int32_t row);
    virtual void DrawItemText(
        CFrameInterface* frame, int32_t x, int32_t y, int32_t row, const CJString& text);
    virtual void DrawColumnText(CFrameInterface* frame, int32_t x, int32_t y, int32_t row, uint32_t column,
        const CJString& text, CFont* font);
    // Tree lines of one level's cell at (x, y); leaf for rows without children.
    virtual void DrawLastChildJoint(CFrameInterface* frame, int32_t x, int32_t y, uint32_t level, bool leaf);
    virtual void DrawMiddleChildJoint(
        CFrameInterface* frame, int32_t x, int32_t y, uint32_t level, bool leaf);
    virtual void DrawPassLine(CFrameInterface* frame, int32_t x, int32_t y, uint32_t level, bool leaf);
    virtual void DrawSelectionBar(CFrameInterface* frame, int32_t y);
    // Icons are drawn centred on (x, y).
    virtual void DrawOpenFolderIcon(CFrameInterface* frame, int32_t x, int32_t y);
    virtual void DrawClosedFolderIcon(CFrameInterface* frame, int32_t x, int32_t y);
    virtual void DrawFileIcon(CFrameInterface* frame, int32_t x, int32_t y);
    virtual CJScrollBar* CreateScrollBar();

    // --- CJWindow ------------------------------------------------------------------------------------
    void Draw(CFrameInterface* frame) override;
    bool OnMouseDoubleClick(uint32_t button, const CPoint& point, bool handled) override;
    bool OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor) override;
    bool OnMouseWheel(int32_t delta, const CPoint& point) override;
    bool OnKeyDown(uint32_t key) override;
    bool UpdateHint(const CPoint& point) override;
    void OnCommand(CJWindow* sender, uint32_t code) override;
    void SetRect(const CRect& rect) override;

    // --- state -----------------------------------------------------------------------------------------
    uint32_t GetRowCount() const { return uint32_t(m_Rows.size()); }
    // Null past the end.
    const JListRow* GetRow(int32_t row) const;
    int32_t GetSelectedIndex() const { return m_SelectedRow; }
    int32_t GetScrollPosition() const { return m_ScrollPosition; }
    int32_t GetScrollTarget() const { return m_ScrollTarget; }
    uint32_t GetShownRows() const { return m_ShownRows; }
    uint32_t GetRequestedRows() const { return m_RequestedRows; }
    uint32_t GetWidest() const { return m_Widest; }
    uint32_t GetWidthLimit() const { return m_WidthLimit; }
    bool HasFolders() const { return m_bHasFolders; }
    CVirtualTree* GetSource() const { return m_pSource; }
    CListFilter* GetFilter() const { return m_pFilter; }
    CJHeader* GetHeader() const;
    CJScrollBar* GetScrollBar() const { return m_pScrollBar; }
    const CJString& GetTypedText() const { return m_TypedText; }
    uint32_t GetMatchOffset() const { return m_MatchOffset; }
    uint32_t GetTypedTime() const { return m_TypedTime; }
    int32_t GetSort() const { return m_Sort; }
    void SetSort(int32_t sort) { m_Sort = sort; }

    // --- options (set by the users of the class after construction) ------------------------------------
    // No indentation, icons or tree lines; a blinking caret (combo boxes).
    bool m_bSingleLineLook = false;
    // Hints use the selected row; no indentation or icons.
    bool m_bSelectionOnly = false;
    // A new rectangle sets the requested rows from its height.
    bool m_bRowsFromHeight = false;
    // Leaves are drawn with the open-folder icon (the image browser).
    bool m_bFilesAsOpenFolders = false;

protected:
    // The rows' storage; derived lists read it.
    std::vector<JListRow> m_Rows;
    // Widest (and has folders) from the listed rows' texts; a pop-up list
    // runs it again after an expansion grew it.
    void MeasureWidest();

private:
    void Construct(CVirtualTree* source, CListFilter* filter, uint32_t width, int32_t sort, bool fromArray,
        CVirtualArray* array);
    // Lists the accepted children of parent at firstRow; answers how many.
    uint32_t AddChildren(Handle parent, uint32_t depth, uint32_t firstRow, uint32_t mask);
    bool AcceptsChild(Handle id) const;
    bool HasAcceptedDescendant(Handle folder) const;
    void SetShownRowsFromCount();

    // Keys (ListBoxKeys.cpp).
    bool HandleTreeKey(uint32_t key);
    bool HandleNavigationKey(uint32_t key);
    bool IsRowSelectable(int32_t row) const;
    int32_t FirstSelectableFrom(int32_t row) const;
    int32_t LastSelectableAtOrBefore(int32_t row) const;
    void SelectFromNavigation(int32_t row);
    // Type-ahead's search stages; true when a row was selected.
    bool SearchRows();
    bool SearchSourceArray(uint32_t start, bool wrap);

    // Drawing helpers.
    void DrawTypedHighlight(CFrameInterface* frame, int32_t x1, int32_t y, bool dimmed);
    void DrawRowIconAndLines(CFrameInterface* frame, int32_t row, int32_t y, int32_t iconWidth);
    void DrawIcon(CFrameInterface* frame, int32_t which, int32_t x, int32_t y);
    // The right edge rows are drawn to: the scroll bar's left, else the width.
    int32_t GetRowsRight() const;
    // How far right of its row's text origin the first field is drawn: the
    // header's text margin when a left-aligned first column holds it.
    int32_t GetFirstFieldOffset() const;

    int32_t m_SelectedRow = -1;
    int32_t m_ScrollPosition = 0;
    int32_t m_ScrollTarget = 0;
    uint32_t m_ShownRows = 1;
    uint32_t m_RequestedRows = 1;
    int32_t m_Sort = 0;
    CVirtualTree* m_pSource = nullptr;
    uint32_t m_Widest = 0;
    CListFilter* m_pFilter = nullptr;
    CJString m_TypedText;
    uint32_t m_MatchOffset = 0;
    uint32_t m_TypedTime = 0;
    uint32_t m_WidthLimit = 0;
    bool m_bHasFolders = false;
    int32_t m_RowSpacing = 0;
    // Not owned: forgotten when the header is deleted first.
    CJWindowWeakPointer m_Header;
    // The header's click command made by AttachHeader; taken back from the
    // header when the list goes first.
    CCommand* m_pSortCommand = nullptr;
    CJScrollBar* m_pScrollBar = nullptr;
    // Set while UpdateScrollBar makes and places the bar.
    bool m_bUpdatingScrollBar = false;
    CVirtualTreeToVirtualArrayBridge m_Bridge { nullptr };
    // Library indexes of the three icons, looked up on first use (-1: not
    // looked up yet, -2: missing).
    mutable int32_t m_IconIndex[3] = { -1, -1, -1 };
};

// The field of text between tab characters: field 0 is the text up to the
// first tab. A missing field is the empty text.
CJString& GetTabField(CJString& out, const CJString& text, uint32_t field);
