// CImageBrowserFrameWindow: the picture browser of the editors. The folders
// of one registered list (its folder tree without its items) on the left,
// beside a split bar; the image browser on the right showing the chosen
// folder's items as pictures. Over the title bar, "Auto Load" and "Load
// Now" steer the loading of pictures not loaded yet; the "<" button folds
// the folder column into one row above the pictures.
//
// Two uses:
// - free-standing (mode 1), with a chooser of every registered list above
//   the folders: opening an item opens the object editor on it;
// - as a chooser over one list, with a status line showing the selected
//   item and an action button ("Select") that runs the caller's command
//   and closes the window.
//
// Its settings go to the toolkit's settings file under its title: the list
// chosen (with the chooser only), the split bar's place, the folded mode
// and the automatic loading.
//
//   auto* window = new CImageBrowserFrameWindow(themeParent, "Image Browser",
//       CImageBrowserFrameWindow::kWithListChooser, nullptr, nullptr, &GetSequenceList());
//   editorWindow->AddChild(window, kPlaceNone);
#pragma once

#include <cstdint>
#include <memory>

#include "editors/browsers/ImageBrowser.h"
#include "ui/windows/FrameWindow.h"

class CCommand;
class CJButton;
class CJCheckBox;
class CJListBox;
class CJPopUpMenu;
class CJStatic;
class CPrunedTree;
class CSplitBarVertical;

class CImageBrowserFrameWindow : public CJFrameWindow, public IImageBrowserHost {
public:
    // Modes.
    static constexpr uint32_t kWithoutListChooser = 0;
    static constexpr uint32_t kWithListChooser = 1;
    static constexpr int32_t kWidth = 600;
    static constexpr int32_t kHeight = 400;
    static constexpr int32_t kLeft = 20;
    static constexpr int32_t kTop = 20;
    // The browser's content height before its first layout.
    static constexpr int32_t kInitialContentHeight = 2001;
    // The split bar keeps this far from either side of the window.
    static constexpr int32_t kSplitBarInset = 20;
    static constexpr int32_t kDefaultSplitBarLeft = 130;
    static constexpr int32_t kTreeToggleWidth = 8;
    // The toggle button's titles: before the first click, then folded or not.
    static constexpr const char* kTreeToggleTitle = "<";
    static constexpr char16_t kFoldedToggleCharacter = u'\u25BC';
    static constexpr char16_t kUnfoldedToggleCharacter = u'\u25C4';

    // initialList, when given, must be registered; without it the first
    // registered list is shown (and one must be). Owns actionCommand;
    // with an action title the window has the status line and the button.
    CImageBrowserFrameWindow(CJWindow* parent, const char* title, uint32_t mode, const char* actionTitle,
        CCommand* actionCommand, CVirtualArray* initialList);
    ~CImageBrowserFrameWindow() override;

    // Shows tree's folders from its root (factory null: items without
    // pictures).
    void SetTree(CVirtualTree* tree, BrowserItemFactory factory);
    // Opens the item's folder and selects the item.
    void ShowItem(CVirtualTree::Handle handle);
    // The selected cell's handle; kNoHandle without a selection.
    CVirtualTree::Handle GetSelectedHandle() const;
    // The folder chosen in the folder list into the browser: added to what
    // is shown while Ctrl is held, with every item below it and no folder
    // cells while Alt is held.
    void ShowSelectedFolder();
    void LayoutChildren();
    // Loads every picture still waiting.
    void LoadAll();

    CJPopUpMenu* GetListChooser() const { return m_pListChooser; }
    CJListBox* GetFolderList() const { return m_pFolderList; }
    CSplitBarVertical* GetSplitBar() const { return m_pSplitBar; }
    CImageBrowser* GetBrowser() const { return m_pBrowser; }
    CJStatic* GetStatusLabel() const { return m_pStatusLabel; }
    CJButton* GetActionButton() const { return m_pActionButton; }
    CJButton* GetTreeToggle() const { return m_pTreeToggle; }
    CJCheckBox* GetAutoLoadBox() const { return m_pAutoLoadBox; }
    CJButton* GetLoadNowButton() const { return m_pLoadNowButton; }
    CVirtualTree* GetTree() const { return m_pTree; }
    BrowserItemFactory GetFactory() const { return m_Factory; }
    bool IsPopupTree() const { return m_bPopupTree; }

    // --- IImageBrowserHost ----------------------------------------------------------------------
    // The browser made an asset: the list's tree is shown anew, then the item.
    void ShowChangedTree(CImageBrowser* browser) override;
    void ShowItem(CImageBrowser* browser, CVirtualTree::Handle handle) override;

    // --- CJWindow -----------------------------------------------------------------------------------
    // "Load Now" is enabled while pictures wait.
    void Update(float seconds) override;
    // A turn over the pictures is not this window's to take.
    bool OnMouseWheel(int32_t delta, const CPoint& point) override;
    // Backspace goes one folder up, Escape closes.
    bool OnKeyDown(uint32_t key) override;
    void OnCommand(CJWindow* sender, uint32_t code) override;
    void SetRect(const CRect& rect) override;

private:
    void LayoutPopupTree(int32_t height, int32_t statusRoom);
    void LayoutColumns(int32_t height, int32_t statusRoom);
    void LayoutTitleBarControls();
    // What the browser's selection shows in the status line and the button.
    void OnSelectionChanged();
    // Opens a folder, runs the action on an item, or edits it.
    void ActivateSelection();
    void OnListChosen();
    void ToggleTree();
    bool IsFolder(CVirtualTree::Handle handle) const;
    const char* GetSection() const { return GetTitleText(); }

    CJPopUpMenu* m_pListChooser = nullptr;
    CJListBox* m_pFolderList = nullptr;
    CSplitBarVertical* m_pSplitBar = nullptr;
    CImageBrowser* m_pBrowser = nullptr;
    CJStatic* m_pStatusLabel = nullptr;
    CJButton* m_pActionButton = nullptr;
    std::unique_ptr<CCommand> m_pActionCommand;
    CJButton* m_pTreeToggle = nullptr;
    CJCheckBox* m_pAutoLoadBox = nullptr;
    CJButton* m_pLoadNowButton = nullptr;
    CVirtualTree* m_pTree = nullptr;
    // The list whose tree is shown: its tree is asked for again after a change.
    CVirtualArray* m_pList = nullptr;
    BrowserItemFactory m_Factory = nullptr;
    std::unique_ptr<CPrunedTree> m_pPrunedTree;
    bool m_bConstructed = false;
    int32_t m_Top = 0;
    int32_t m_Left = 0;
    uint32_t m_Mode = kWithoutListChooser;
    bool m_bPopupTree = false;
};
