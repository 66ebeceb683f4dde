// CImageBrowser: the scrolling picture pane of the asset browser. It shows
// the items of one folder of a library as a flow of cells, each a picture
// drawn by the item's bridge (made by the library's browser-item factory)
// over the item's name. Items that are not loaded yet show "Not Loaded" and
// are loaded one at a time as the game runs: the first 1.5 s after the last
// placeholder came, each next one after twice as long as the last load took
// (at most 10 s), the selected or hovered cell first.
//
// The window around it (the folder tree and the list chooser) tells it what
// to show; it tells its parent about the selection (code 1) and about an
// item to open (code 0: double click, Enter, "Open"). Its context menu
// creates a new asset of the list's kind through the new-file dialog; the
// parent, when it is an IImageBrowserHost, then shows the changed tree and
// the new item.
//
//   browser->SetSource(list);
//   CVirtualTree* tree = list->GetTree();
//   browser->AddFolderItems(tree, folder);
//   browser->AddLeafItems(factory, tree, folder, false);
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/lists/VirtualTree.h"
#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "objects/libraries/BrowserItemFactory.h"
#include "ui/windows/JWindow.h"
#include "ui/windows/WindowWeakPointer.h"

class CFont;
class CFrame;
class CFrameInterface;
class CImageBrowser;
class CImageBrowserItemBridge;
class CNewFileOptions;
class CVirtualArray;
class ImageBrowserCell;

// What the browser asks of the window that holds it once it created an
// asset: the library's tree changed, so it is shown again (with the same
// factory), and then the new item.
class IImageBrowserHost {
public:
    virtual void ShowChangedTree(CImageBrowser* browser) = 0;
    virtual void ShowItem(CImageBrowser* browser, CVirtualTree::Handle handle) = 0;

protected:
    ~IImageBrowserHost() = default;
};

class CImageBrowser : public CJWindow {
public:
    // Before the first automatic load after a placeholder was added.
    static constexpr uint64_t kFirstLoadDelayMs = 1500;
    // The longest pause between automatic loads.
    static constexpr uint64_t kLongestLoadPauseMs = 10000;
    // Squared distance the pointer must move before a press becomes a drag.
    static constexpr int32_t kDragThresholdSquared = 16;
    static constexpr float kDragImageOpacity = 0.65f;
    // Window colour 4 fills the selected cell.
    static constexpr uint32_t kSelectionColor = 4;

    explicit CImageBrowser(CJWindow* parent);
    // Closes the new-file dialog and the context menu it opened: both point
    // at it.
    ~CImageBrowser() override;

    // --- what is shown ----------------------------------------------------------------------
    // Empties the browser and shows list's items from now on, with the
    // list's new-file options (null when it makes no files).
    void SetSource(CVirtualArray* list);
    // No cells, no selection, no hover, no pending load, scrolled home.
    void ClearItems();
    // The parent folder (unless node is the root) and the sub-folders of
    // node as folder cells. A missing "Parent Folder" or "Large Folder"
    // frame is a fatal data error.
    void AddFolderItems(CVirtualTree* tree, CVirtualTree::Handle node);
    // A cell for every item (child without children) of node; with
    // recursive, also those of its sub-folders.
    void AddLeafItems(BrowserItemFactory factory, CVirtualTree* tree, CVirtualTree::Handle node, bool recursive);
    // A cell for item handle of the source's tree: a placeholder when the
    // item is not loaded (and the factory draws something), else the
    // factory's picture.
    void AddItem(BrowserItemFactory factory, CVirtualTree::Handle handle);

    // --- selection --------------------------------------------------------------------------
    // Scrolls the cell into view, loads it when pending and notifies the
    // parent (code 1), even when the selection did not change.
    void SetSelection(int32_t index);
    // The cell under a screen point becomes the selection (none when there
    // is none); true when a cell was hit.
    bool SelectAt(const CPoint& screenPoint);
    void EnsureSelectionVisible();
    int32_t GetSelection() const { return m_Selected; }
    // The selected cell's item name in its tree; "" without a selection.
    CJString& GetSelectedItemName(CJString& out) const;
    // The cell showing handle, or -1.
    int32_t FindCellByHandle(CVirtualTree::Handle handle) const;

    // --- loading ----------------------------------------------------------------------------
    // Off stops the automatic loads; on, with cells pending and no load
    // due, makes one due at once.
    void SetAutoLoad(bool on);
    bool IsAutoLoadOn() const { return m_bAutoLoad; }
    bool HasPendingItems() const;
    // The selected cell when pending, else the hovered one, else the first.
    void LoadNextPendingItem();
    // Loads the cell's item and replaces the cell with its picture; the
    // next automatic load waits twice as long as this one took.
    void LoadItem(int32_t index);
    // When the next automatic load is due (the engine's millisecond clock);
    // none while nothing is due.
    std::optional<uint64_t> GetLoadDeadline() const { return m_LoadDeadline; }

    // --- layout -----------------------------------------------------------------------------
    // Rows of cells from the margin on, each row's cells ending on one line;
    // runs only after the cells changed (or MarkLayoutNeeded).
    void LayoutCells();
    void MarkLayoutNeeded() { m_bLayoutNeeded = true; }
    bool IsLayoutNeeded() const { return m_bLayoutNeeded; }

    // --- dragging ---------------------------------------------------------------------------
    // Off by default: no window of the system takes a dropped item yet.
    void SetDragEnabled(bool enabled) { m_bDragEnabled = enabled; }
    bool IsDragEnabled() const { return m_bDragEnabled; }
    // The selected picture under the pointer while a drag is under way.
    virtual void DrawDragImage(CFrameInterface* target);

    // --- commands ---------------------------------------------------------------------------
    void ShowContextMenu();
    // The new-file dialog on the shown folder.
    void CreateNewAsset();
    // The asset dependency browser on the selected item (not on a folder
    // cell), when the shown library is registered.
    void OpenDependencyBrowser();
    // The done command of the new-file dialog: the library makes the file.
    void OnNewAssetCreated();

    // --- state ------------------------------------------------------------------------------
    uint32_t GetCellCount() const { return uint32_t(m_Cells.size()); }
    // index must be below the count.
    const ImageBrowserCell& GetCell(uint32_t index) const { return *m_Cells[index]; }
    int32_t GetHovered() const { return m_Hovered; }
    CVirtualArray* GetSource() const { return m_pSource; }
    CNewFileOptions* GetNewFileOptions() const { return m_pNewFileOptions.get(); }
    const CJString& GetFolderPath() const { return m_FolderPath; }
    CFont* GetLabelFont() const { return m_pLabelFont; }
    CJWindow* GetContextMenu() const { return m_pContextMenu.Get(); }
    CJWindow* GetNewFileDialog() const { return m_pNewFileDialog.Get(); }

    // --- CJWindow ---------------------------------------------------------------------------
    // Runs a due load and animates the pictures (no standard window tick).
    void Update(float seconds) override;
    void Draw(CFrameInterface* frame) override;
    bool OnMouseDoubleClick(uint32_t button, const CPoint& point, bool handled) override;
    bool OnMouseDown(uint32_t button, const CPoint& point) override;
    bool OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor) override;
    void OnMouseCaptureReleased(const CPoint& point, uint32_t buttons) override;
    bool HandleShortcutKey(uint32_t character) override;

private:
    void AddCell(CImageBrowserItemBridge* bridge, bool isFolder, bool pending);
    void AddItemOfTree(BrowserItemFactory factory, CVirtualTree* tree, CVirtualTree::Handle handle);
    void AlignRow(uint32_t first, uint32_t last, uint32_t rowHeight);
    void DrawCell(CFrameInterface* frame, uint32_t index, const CRect& clip, const CPoint& pointer, int32_t inset);
    void DrawLabel(CFrameInterface* frame, const ImageBrowserCell& cell);
    bool IsDragUnderWay() const;
    // Where the dragged picture's origin is on the screen.
    CPoint GetDragImagePosition() const;
    void SetLoadDeadlineAfter(uint64_t milliseconds);
    void CloseNewFileDialog();
    void ShowError(const CJString& text);

    std::unique_ptr<CNewFileOptions> m_pNewFileOptions;
    // Options replaced while their done command may still be running; freed
    // at the next update.
    std::vector<std::unique_ptr<CNewFileOptions>> m_RetiredOptions;
    std::vector<std::unique_ptr<ImageBrowserCell>> m_Cells;
    bool m_bLayoutNeeded = true;
    int32_t m_Selected = -1;
    CVirtualArray* m_pSource = nullptr;
    std::optional<uint64_t> m_LoadDeadline;
    BrowserItemFactory m_Factory = nullptr;
    int32_t m_Hovered = -1;
    bool m_bAutoLoad = true;
    CFont* m_pLabelFont = nullptr;
    CJString m_FolderPath;
    bool m_bDragEnabled = false;
    // The pointer's movement since the drag began.
    CPoint m_DragOffset;
    // From the pointer to the dragged picture's origin, screen pixels.
    CPoint m_GrabOffset;
    bool m_bInDoneCommand = false;
    CWeakWindowPointer<CJWindow> m_pNewFileDialog;
    CWeakWindowPointer<CJWindow> m_pContextMenu;
};
