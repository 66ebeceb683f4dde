// The image browser window's construction, what it shows and what its
// controls and keys do. The layout is in ImageBrowserFrameWindowLayout.cpp.
#include "editors/browsers/ImageBrowserFrameWindow.h"

#include "editors/browsers/BrowserWindowSettings.h"
#include "editors/browsers/ImageBrowserCell.h"
#include "editors/browsers/ImageBrowserItemBridges.h"
#include "editors/browsers/PrunedTree.h"
#include "editors/browsers/SplitBarVertical.h"
#include "editors/objecteditor/ObjectEditor.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/lists/FileListList.h"
#include "foundation/lists/VirtualArray.h"
#include "objects/messages/Command.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Static.h"
#include "ui/controls/list/ListBox.h"
#include "ui/controls/list/PopUpMenu.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/ToolkitState.h"

namespace {

constexpr uint32_t kKeyBackspace = 8;
// The list chooser's width in fifths of a line height; the layout gives it
// the folder column's width.
constexpr uint32_t kListChooserWidth = 30;

constexpr const char* kSplitBarKey = "Split Bar Pos";
constexpr const char* kPopupTreeKey = "Popup Tree";
constexpr const char* kAutoLoadKey = "Auto Load";

// The tag of a registered list holds its factory function, so whatever registers a list must store
// a BrowserItemFactory there or zero. Zero becomes null, which SetTree replaces.
BrowserItemFactory FactoryOf(const CFileListListItem& entry)
{
    return reinterpret_cast<BrowserItemFactory>(entry.m_Tag);
}

// Without a keyboard state neither key counts as held.
bool IsEitherKeyDown(uint32_t left, uint32_t right)
{
    CKeyboardState* keyboard = GetKeyboardState();
    return keyboard && (keyboard->IsKeyDown(left) || keyboard->IsKeyDown(right));
}

} // namespace

// Creates the children first, then restores the saved settings, then lays out, and only then shows
// a tree. SetTree needs the folder list and the browser in place, and LayoutChildren needs the
// split bar where the settings put it.
CImageBrowserFrameWindow::CImageBrowserFrameWindow(CJWindow* parent, const char* title, uint32_t mode,
    const char* actionTitle, CCommand* actionCommand, CVirtualArray* initialList)
    : CJFrameWindow(parent, title)
    , m_pActionCommand(actionCommand)
    , m_Mode(mode)
{
    AddCloseButton();
    AddTransparencyButton();
    AddResizeGrip();
    SetSize(kWidth, kHeight);
    MoveTo(kLeft, kTop);

    CFileListList& lists = CFileListList::GetGlobal();
    m_pFolderList
        = new CJListBox(this, static_cast<CVirtualTree*>(nullptr), nullptr, CJListBox::kWidthOfWidestItem, 0);
    // Every row is a folder, also those without sub-folders.
    m_pFolderList->m_bFilesAsOpenFolders = true;
    // The topmost control of the left column, which the split bar is placed beside: the chooser
    // when there is one, else the folder list.
    CJWindow* column = m_pFolderList;
    if (mode == kWithListChooser) {
        m_pListChooser = new CJPopUpMenu(this, &lists, kListChooserWidth, nullptr);
        AddChild(m_pListChooser, kPlaceTopLeft);
        m_Top = m_pListChooser->GetRect().top;
        m_Left = m_pListChooser->GetRect().left;
        AddChild(m_pFolderList, kPlaceBelowPrevious);
        // A list remembered from an earlier use takes precedence over the caller's initialList.
        // The number found is an index into the global lists and also the chooser's row id; a
        // negative one means nothing usable was saved, and initialList stands.
        const int32_t saved = browser_settings::FindSelectedList(GetSection());
        if (saved >= 0) {
            m_pListChooser->SelectItemById(CJListBox::Handle(saved), true);
            initialList = lists.GetItem(uint32_t(saved)).m_pList;
        }
        column = m_pListChooser;
    } else {
        AddChild(m_pFolderList, kPlaceTopLeft);
        m_Top = m_pFolderList->GetRect().top;
        m_Left = m_pFolderList->GetRect().left;
    }

    m_pAutoLoadBox = new CJCheckBox(this, "Auto Load", nullptr);
    AddChild(m_pAutoLoadBox, kPlaceTopLeft);
    m_pLoadNowButton = new CJButton(this, "Load Now", nullptr);
    AddChild(m_pLoadNowButton, kPlaceRightOfPrevious);

    m_pSplitBar = new CSplitBarVertical(this);
    AddChild(m_pSplitBar, kPlaceRightOf, column);
    m_pTreeToggle = new CJButton(this, kTreeToggleTitle, nullptr);
    m_pTreeToggle->SetWidth(kTreeToggleWidth);
    AddChild(m_pTreeToggle, kPlaceRightOf, m_pFolderList);

    m_pBrowser = new CImageBrowser(this);
    AddChild(m_pBrowser, kPlaceRightOfPrevious);
    m_pBrowser->EnableScrolling(true);
    m_pBrowser->SetContentSize(m_pBrowser->GetWidth(), kInitialContentHeight);

    // The status label and the action button are made together or not at all; without an action
    // title both stay null, so other methods test them before use. The button starts disabled
    // because nothing is selected yet.
    if (actionTitle) {
        m_pStatusLabel = new CJStatic(this, "");
        AddChild(m_pStatusLabel, kPlaceBelow, m_pBrowser);
        m_pActionButton = new CJButton(this, actionTitle, nullptr);
        m_pActionButton->SetEnabled(false);
        AddChild(m_pActionButton, kPlaceRightOfPrevious);
    }

    // Comes before the limits, since they are taken from the window's width as it is after this
    // call. At a width of 600 they are 20 and 580.
    LoadLayout(nullptr, true);
    // The settings file is outside data: the bar starts inside its limits.
    m_pSplitBar->SetLimits(kSplitBarInset, GetWidth() - kSplitBarInset);
    m_pSplitBar->SetLeft(
        m_pSplitBar->ClampLeft(browser_settings::ReadInt(GetSection(), kSplitBarKey, kDefaultSplitBarLeft)));
    m_bPopupTree = browser_settings::ReadBool(GetSection(), kPopupTreeKey, false);
    // From here on SetRect lays out the children. Earlier size changes must not, because some of
    // the children did not exist yet.
    m_bConstructed = true;
    const bool autoLoad = browser_settings::ReadBool(GetSection(), kAutoLoadKey, true);
    m_pAutoLoadBox->SetChecked(autoLoad ? 1 : 0);
    m_pBrowser->SetAutoLoad(autoLoad);
    LayoutChildren();

    // The first registered list stands in when neither the caller nor the settings named one. A
    // list without an entry of its own gets a null factory and so shows items without pictures.
    if (!initialList && lists.GetCount() > 0)
        initialList = lists.GetItem(0).m_pList;
    const CFileListListItem* entry = lists.FindItemByList(initialList);
    m_pList = initialList;
    SetTree(initialList ? initialList->GetTree() : nullptr, entry ? FactoryOf(*entry) : nullptr);
    ActivateChild(m_pBrowser);
}

// Defined here because the header only declares CPrunedTree and CCommand, and the unique_ptr
// members need the full types to delete them.
CImageBrowserFrameWindow::~CImageBrowserFrameWindow() = default;

// --- what is shown -----------------------------------------------------------------------------------

void CImageBrowserFrameWindow::SetTree(CVirtualTree* tree, BrowserItemFactory factory)
{
    // m_Factory is not null after this, so ShowSelectedFolder can pass it on unchecked.
    m_Factory = factory ? factory : &CreateNoImageBrowserItemBridge;
    m_pTree = tree;
    // The folder list lets go of the old view before it goes.
    m_pFolderList->SetContents(nullptr, nullptr, false);
    m_pPrunedTree.reset(tree ? new CPrunedTree(tree) : nullptr);
    m_pFolderList->SetContents(m_pPrunedTree.get(), nullptr, true);
    m_pBrowser->SetSource(tree ? tree->GetSourceArray() : nullptr);
    // The folder list shows the pruned tree but is given a handle of the full one: both trees use
    // the same handles, and ShowSelectedFolder relies on this too when it takes the list's
    // selected id to m_pTree.
    if (tree)
        m_pFolderList->SelectItemById(tree->GetRoot(), false);
}

void CImageBrowserFrameWindow::ShowItem(CVirtualTree::Handle handle)
{
    if (!m_pTree)
        return;
    // The folder goes first, because FindCellByHandle looks among the cells the browser holds, and
    // ShowSelectedFolder fills those when the folder list reports its change.
    m_pFolderList->SelectItemById(m_pTree->GetParent(handle), false);
    m_pBrowser->SetSelection(m_pBrowser->FindCellByHandle(handle));
}

CVirtualTree::Handle CImageBrowserFrameWindow::GetSelectedHandle() const
{
    const int32_t selected = m_pBrowser->GetSelection();
    return selected < 0 ? CVirtualTree::kNoHandle : m_pBrowser->GetCell(uint32_t(selected)).GetHandle();
}

// Runs when the folder list reports a new selection. The old cells go before the checks, so with
// no folder selected or no tree the browser is left empty, unless Ctrl is held.
void CImageBrowserFrameWindow::ShowSelectedFolder()
{
    if (!IsEitherKeyDown(kKeyLeftCtrl, kKeyRightCtrl))
        m_pBrowser->ClearItems();
    const CVirtualTree::Handle node = m_pFolderList->GetSelectedId();
    if (node == CJListBox::kNoId || !m_pTree)
        return;
    const bool everythingBelow = IsEitherKeyDown(kKeyLeftAlt, kKeyRightAlt);
    // Sub-folder cells are added ahead of the items. With Alt they are left out, since the items
    // inside them are listed directly.
    if (!everythingBelow)
        m_pBrowser->AddFolderItems(m_pTree, node);
    m_pBrowser->AddLeafItems(m_Factory, m_pTree, node, everythingBelow);
    m_pBrowser->LayoutCells();
}

// Loads in one go and returns only when nothing is pending, so the window does not respond
// meanwhile. The loop ends only if LoadNextPendingItem takes an item off the pending ones each
// time.
void CImageBrowserFrameWindow::LoadAll()
{
    while (m_pBrowser->HasPendingItems())
        m_pBrowser->LoadNextPendingItem();
}

// Whatever has children in the tree is a folder. A node without children is treated as an item,
// and without a tree nothing is a folder.
bool CImageBrowserFrameWindow::IsFolder(CVirtualTree::Handle handle) const
{
    return m_pTree && m_pTree->GetChildCount(handle) > 0;
}

// The tree is asked of the list again instead of reusing m_pTree, which the change may have
// replaced. SetTree selects the root folder, so the item's own folder is opened by the ShowItem
// call that follows.
void CImageBrowserFrameWindow::ShowChangedTree(CImageBrowser*)
{
    SetTree(m_pList ? m_pList->GetTree() : nullptr, m_Factory);
}

void CImageBrowserFrameWindow::ShowItem(CImageBrowser*, CVirtualTree::Handle handle)
{
    ShowItem(handle);
}

// --- commands ----------------------------------------------------------------------------------------

void CImageBrowserFrameWindow::OnSelectionChanged()
{
    const CVirtualTree::Handle handle = GetSelectedHandle();
    if (m_pStatusLabel) {
        CJString name;
        m_pBrowser->GetSelectedItemName(name);
        // Converted in place, because GetFileNamePart works on the narrow characters; its result
        // may point into name, which therefore has to live until the title is made.
        name.ConvertToNarrow();
        m_pStatusLabel->SetTitle(CJString(GetFileNamePart(name.GetCString())));
    }
    // The button works on items only. A folder is still opened by activating its cell, which
    // reaches ActivateSelection without the button.
    if (m_pActionButton)
        m_pActionButton->SetEnabled(handle != CVirtualTree::kNoHandle && !IsFolder(handle));
}

// Three cases in order: a folder is entered, an item goes to the caller's command if there is one,
// and otherwise it opens in the object editor. The folder test comes first so that the command
// never runs on a folder.
void CImageBrowserFrameWindow::ActivateSelection()
{
    const CVirtualTree::Handle handle = GetSelectedHandle();
    if (handle == CVirtualTree::kNoHandle)
        return;
    if (IsFolder(handle)) {
        m_pFolderList->SelectItemById(handle, false);
        return;
    }
    if (m_pActionCommand) {
        // The command may destroy this window. The scope notices that, and no member is touched
        // afterwards unless the window still exists.
        CToolkitDispatchScope scope(this);
        m_pActionCommand->Execute();
        if (!scope.IsWindowGone())
            ProcessClose();
        return;
    }
    CVirtualArray* items = m_pTree ? m_pTree->GetSourceArray() : nullptr;
    if (CObject* object = items ? items->GetItemObject(handle) : nullptr)
        OpenObjectEditor(object, object);
}

void CImageBrowserFrameWindow::OnListChosen()
{
    CFileListList& lists = CFileListList::GetGlobal();
    const CJListBox::Handle entry = m_pListChooser->GetSelectedId();
    // Row ids of the chooser are indexes into the global lists, so an id past the end is no list
    // and changes nothing.
    if (entry >= lists.GetCount())
        return;
    const CFileListListItem& item = lists.GetItem(entry);
    m_pList = item.m_pList;
    SetTree(m_pList ? m_pList->GetTree() : nullptr, FactoryOf(item));
    CJString name;
    // The choice is saved by its shown text, while FindSelectedList gives back an index.
    browser_settings::WriteSelectedList(GetSection(), m_pListChooser->GetSelectedText(name));
}

void CImageBrowserFrameWindow::ToggleTree()
{
    m_bPopupTree = !m_bPopupTree;
    browser_settings::WriteBool(GetSection(), kPopupTreeKey, m_bPopupTree);
    // A string of one character and its closing zero.
    const char16_t title[] = { m_bPopupTree ? kFoldedToggleCharacter : kUnfoldedToggleCharacter, 0 };
    m_pTreeToggle->SetTitle(CJString(title));
    LayoutChildren();
}

// Chosen by sender and code; whatever matches no pair goes to the base class. The sender must be
// tested for null, since the chooser and the action button can be null themselves and would
// otherwise match a command without a sender.
void CImageBrowserFrameWindow::OnCommand(CJWindow* sender, uint32_t code)
{
    if (sender && code == kCommandChanged) {
        if (sender == m_pFolderList) {
            ShowSelectedFolder();
            return;
        }
        if (sender == m_pSplitBar) {
            // The bar has already moved, so its present place is saved and the columns are laid
            // out around it.
            browser_settings::WriteInt(GetSection(), kSplitBarKey, m_pSplitBar->GetRect().left);
            LayoutChildren();
            return;
        }
        if (sender == m_pBrowser) {
            OnSelectionChanged();
            return;
        }
        if (sender == m_pListChooser) {
            OnListChosen();
            return;
        }
    }
    if (sender && code == kCommandActivated) {
        if (sender == m_pTreeToggle) {
            ToggleTree();
            return;
        }
        if (sender == m_pAutoLoadBox) {
            const bool on = m_pAutoLoadBox->GetChecked() != 0;
            browser_settings::WriteBool(GetSection(), kAutoLoadKey, on);
            m_pBrowser->SetAutoLoad(on);
            return;
        }
        if (sender == m_pLoadNowButton) {
            LoadAll();
            return;
        }
        if (sender == m_pActionButton || sender == m_pBrowser) {
            ActivateSelection();
            return;
        }
    }
    CJFrameWindow::OnCommand(sender, code);
}

// --- input -------------------------------------------------------------------------------------------

bool CImageBrowserFrameWindow::OnKeyDown(uint32_t key)
{
    // The base class handles the key first and may close the window while doing so; the scope
    // tells whether the members below may still be used.
    CToolkitDispatchScope scope(this);
    if (CJFrameWindow::OnKeyDown(key))
        return true;
    if (scope.IsWindowGone())
        return false;
    if (key == kKeyBackspace) {
        const CJListBox::Handle folder = m_pFolderList->GetSelectedId();
        // Stops at the root, which has no folder above it. Backspace counts as handled even when
        // it goes nowhere.
        if (m_pPrunedTree && folder != CJListBox::kNoId && folder != m_pPrunedTree->GetRoot())
            m_pFolderList->SelectItemById(m_pPrunedTree->GetParent(folder), false);
        return true;
    }
    if (key == kTypedEscape) {
        ProcessClose();
        return true;
    }
    return false;
}

bool CImageBrowserFrameWindow::OnMouseWheel(int32_t delta, const CPoint& point)
{
    if (Contains(m_pBrowser->GetVisibleRect(), point))
        return false;
    return CJFrameWindow::OnMouseWheel(delta, point);
}

void CImageBrowserFrameWindow::Update(float seconds)
{
    // Asked on every update, because pictures also get loaded without a command reaching this
    // window.
    m_pLoadNowButton->SetEnabled(m_pBrowser->HasPendingItems());
    CJFrameWindow::Update(seconds);
}
