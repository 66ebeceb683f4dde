// The image browser's construction, its cells and its selection.
#include "editors/browsers/ImageBrowser.h"

#include "editors/browsers/ImageBrowserCell.h"
#include "editors/browsers/ImageBrowserItemBridges.h"
#include "foundation/lists/VirtualArray.h"
#include "graphics/frames/FrameList.h"
#include "objects/libraries/NewFileOptions.h"
#include "ui/fonts/FontList.h"

namespace {

constexpr const char* kTitle = "Image Browser Window";
constexpr const char* kPlaceholderText = "Not Loaded";
constexpr const char* kLabelFontName = "Small Gold";
constexpr const char* kPlaceholderFontNames[] = { "Character Dialog", "Med Gold" };
// Without either, the placeholder takes the library's second font.
constexpr uint32_t kPlaceholderFallbackFont = 1;
constexpr const char* kParentFolderFrame = "Parent Folder";
constexpr const char* kFolderFrame = "Large Folder";

// Null when the font is not registered, so callers can try another; contrast FolderFrame, which
// does not tolerate a missing name.
CFont* FindFont(const char* name)
{
    CFontList& fonts = GetFontList();
    const int32_t index = fonts.Find(name, -1);
    return index < 0 ? nullptr : fonts.GetAt(uint32_t(index));
}

// A library without fonts leaves the window's own.
CFont* PlaceholderFont(CFont* windowFont)
{
    // The order is the preference: "Med Gold" is used only when "Character Dialog" is missing.
    for (const char* name : kPlaceholderFontNames)
        if (CFont* font = FindFont(name))
            return font;
    CFontList& fonts = GetFontList();
    CFont* fallback = fonts.GetCount() > 0 ? fonts.GetAt(kPlaceholderFallbackFont) : nullptr;
    return fallback ? fallback : windowFont;
}

// The folder pictures must be in the data: a missing one is fatal.
CFrame* FolderFrame(const char* name)
{
    // The index is used unchecked, which relies on FindOrFail not returning for a missing frame.
    CFrameList& frames = GetFrameList();
    const int32_t index = frames.FindOrFail(name, -1);
    return frames.GetAt(uint32_t(index));
}

} // namespace

CImageBrowser::CImageBrowser(CJWindow* parent)
    : CJWindow(parent, kTitle)
{
    CFont* label = FindFont(kLabelFontName);
    m_pLabelFont = label ? label : GetFont();
    SetTabStop(true);
    SetColor4(101, 91, 85);
}

CImageBrowser::~CImageBrowser()
{
    CloseNewFileDialog();
    if (CJWindow* menu = m_pContextMenu.Get())
        menu->Close();
}

// --- what is shown -------------------------------------------------------------------------------

void CImageBrowser::SetSource(CVirtualArray* list)
{
    // The old cells go first, so none of them outlives the switch to another source.
    ClearItems();
    m_pSource = list;
    // A dialog on the old options would create a file in the old list; one
    // whose done command runs right now closes by itself.
    if (!m_bInDoneCommand)
        CloseNewFileDialog();
    // Moved aside rather than dropped: the reset below would otherwise delete the old options at
    // once, even while their done command is on the stack.
    if (m_pNewFileOptions)
        m_RetiredOptions.push_back(std::move(m_pNewFileOptions));
    m_pNewFileOptions.reset(list ? list->GetNewFileOptions() : nullptr);
}

// The selection is reset directly and not through SetSelection, so no selection command is sent.
// The source, the factory and the folder path stay as they were.
void CImageBrowser::ClearItems()
{
    m_Hovered = -1;
    m_LoadDeadline.reset();
    while (!m_Cells.empty())
        m_Cells.pop_back();
    SetScrollPosition(0, 0);
    m_Selected = -1;
    m_bLayoutNeeded = true;
}

// Only appends and marks the layout stale; the cell's rectangle means nothing until LayoutCells
// has run.
void CImageBrowser::AddCell(CImageBrowserItemBridge* bridge, bool isFolder, bool pending)
{
    auto cell = std::make_unique<ImageBrowserCell>(m_pLabelFont, bridge, isFolder);
    cell->m_bPending = pending;
    m_Cells.push_back(std::move(cell));
    m_bLayoutNeeded = true;
}

void CImageBrowser::AddFolderItems(CVirtualTree* tree, CVirtualTree::Handle node)
{
    if (!tree)
        return;
    tree->GetPath(m_FolderPath, node);
    if (node != tree->GetRoot())
        AddCell(new CFrameImageBrowserItemBridge(tree, tree->GetParent(node), FolderFrame(kParentFolderFrame)),
            true, false);
    const uint32_t count = tree->GetChildCount(node);
    for (uint32_t i = 0; i < count; ++i) {
        const CVirtualTree::Handle child = tree->GetChild(node, i);
        // Having children is what makes a node a folder. A child with none, even an empty folder,
        // is left to AddLeafItems, so the two calls together show each child once.
        if (tree->GetChildCount(child) > 0)
            AddCell(new CFrameImageBrowserItemBridge(tree, child, FolderFrame(kFolderFrame)), true, false);
    }
}

// Walks depth first in tree order, so a sub-folder's items appear at the place the sub-folder has
// among its siblings.
void CImageBrowser::AddLeafItems(
    BrowserItemFactory factory, CVirtualTree* tree, CVirtualTree::Handle node, bool recursive)
{
    if (!tree)
        return;
    const uint32_t count = tree->GetChildCount(node);
    for (uint32_t i = 0; i < count; ++i) {
        const CVirtualTree::Handle child = tree->GetChild(node, i);
        if (tree->GetChildCount(child) == 0)
            AddItemOfTree(factory, tree, child);
        else if (recursive)
            AddLeafItems(factory, tree, child, true);
    }
}

void CImageBrowser::AddItem(BrowserItemFactory factory, CVirtualTree::Handle handle)
{
    AddItemOfTree(factory, m_pSource ? m_pSource->GetTree() : nullptr, handle);
}

void CImageBrowser::AddItemOfTree(BrowserItemFactory factory, CVirtualTree* tree, CVirtualTree::Handle handle)
{
    // One factory is kept for the whole browser, not one per cell, so after mixed calls only the
    // last is remembered.
    m_Factory = factory;
    CVirtualArray* library = tree ? tree->GetSourceArray() : nullptr;
    // Items without pictures gain nothing from loading, so they never become placeholders.
    const bool drawsPictures = factory && factory != &CreateNoImageBrowserItemBridge;
    if (library && drawsPictures && !library->IsItemLoaded(handle)) {
        AddCell(new CTextImageBrowserItemBridge(tree, handle, CJString(kPlaceholderText), PlaceholderFont(GetFont())),
            false, true);
        // Each placeholder sets the deadline anew: three added at 0, 10 and 20 ms make the first
        // load due at 1520 ms.
        SetLoadDeadlineAfter(kFirstLoadDelayMs);
        return;
    }
    AddCell(factory ? factory(tree, handle) : CreateNoImageBrowserItemBridge(tree, handle), false, false);
}

// --- selection -----------------------------------------------------------------------------------

void CImageBrowser::SetSelection(int32_t index)
{
    // With 4 cells, 0 to 3 are kept; 4 or -5 clears the selection.
    m_Selected = index >= 0 && uint32_t(index) < m_Cells.size() ? index : -1;
    EnsureSelectionVisible();
    // Loading comes before the notification, so the parent hears of the selection once the load
    // has been tried.
    if (m_Selected >= 0 && m_Cells[size_t(m_Selected)]->m_bPending)
        LoadItem(m_Selected);
    NotifyParent(kCommandChanged);
}

// A miss goes through SetSelection as well, so the parent is told that the selection was cleared.
bool CImageBrowser::SelectAt(const CPoint& screenPoint)
{
    // Cells added since the last layout have no valid rectangles to test yet.
    LayoutCells();
    CPoint point;
    ScreenToContentPoint(screenPoint, point);
    int32_t hit = -1;
    for (size_t i = 0; i < m_Cells.size() && hit < 0; ++i)
        if (Contains(m_Cells[i]->m_CellRect, point))
            hit = int32_t(i);
    SetSelection(hit);
    return hit >= 0;
}

void CImageBrowser::EnsureSelectionVisible()
{
    if (m_Selected < 0)
        return;
    LayoutCells();
    const CRect& cell = m_Cells[size_t(m_Selected)]->m_CellRect;
    // With a height of 200 and a scroll position of 100, a cell from 40 to 90 scrolls to 40, and
    // one from 250 to 340 scrolls to 140. A cell already in view moves nothing. The second test
    // reads the position again, because the first may have changed it.
    if (cell.top < GetScrollY())
        SetScrollY(cell.top);
    // A cell taller than the window ends up with its bottom in view.
    if (cell.bottom > GetScrollY() + GetHeight())
        SetScrollY(cell.bottom - GetHeight());
}

CJString& CImageBrowser::GetSelectedItemName(CJString& out) const
{
    out.Empty();
    if (m_Selected < 0)
        return out;
    // The index needs no range check: SetSelection admits only existing cells, AddCell only
    // appends, and ClearItems resets the selection. Each cell must have a bridge, as it is
    // dereferenced untested.
    const CImageBrowserItemBridge* bridge = m_Cells[size_t(m_Selected)]->GetBridge();
    if (CVirtualTree* tree = bridge->GetTree())
        tree->GetName(out, bridge->GetHandle());
    return out;
}

// Compares handles only, not trees, and does not skip folder cells: the parent folder's handle
// finds the cell that leads up. The first match wins.
int32_t CImageBrowser::FindCellByHandle(CVirtualTree::Handle handle) const
{
    for (size_t i = 0; i < m_Cells.size(); ++i)
        if (m_Cells[i]->GetHandle() == handle)
            return int32_t(i);
    return -1;
}
