/*
 * Shows, for one item of a chosen library, which assets refer to it and which assets it refers to.
 * Choosing a library runs ShowSelectedList, which sets m_pList, refills the item list and empties
 * the results. Choosing an item runs RunSearch, which fills the two finders whose rows the result
 * lists show. Activating a result row leads through ShowAsset to SetAsset, so the found asset
 * becomes the next one searched for. Item ids are indexes into m_pList, so the library has to be
 * settled before an item is chosen.
 */
#include "editors/browsers/AssetDependencyBrowserWindow.h"

#include <cstdio>

#include "editors/browsers/EnterEscapeKeys.h"
#include "editors/objecteditor/ObjectEditor.h"
#include "foundation/lists/FileListList.h"
#include "foundation/lists/VirtualArray.h"
#include "foundation/system/IniSettings.h"
#include "foundation/text/LocalizableString.h"
#include "ui/controls/Button.h"
#include "ui/controls/Header.h"
#include "ui/controls/list/ComboBox.h"
#include "ui/controls/list/ListBox.h"
#include "ui/windows/ToolkitState.h"

namespace {

CLocalizableString g_TypeTitle("Type");
CLocalizableString g_NameTitle("Name");
CLocalizableString g_PropertyTitle("Property");
CLocalizableString g_PathTitle("Path");

constexpr const char* kEditTitle = "Edit";
// Starting widths of the four columns; the last one fills the header.
constexpr int32_t kColumnWidths[] = { 120, 120, 90, 190 };
// The library chooser's width in fifths of a line height, until the window
// sizes it.
constexpr uint32_t kChooserWidthUnits = 150;
// Counts the terminator: snprintf keeps at most 99 bytes of a library's name.
constexpr uint32_t kSelectedListLength = 100;
// ArrangeRow's "the window's own spacing".
constexpr int32_t kDefaultRowSpacing = -999;
// Limits for SetRect: a width has to exceed its limit, while a height may equal its own; otherwise
// the control keeps its last size.
constexpr int32_t kLeastListWidth = 10;
constexpr int32_t kLeastChooserWidth = 30;
constexpr int32_t kLeastResultHeight = 30;

// Null when no settings file is named; the constructor and OnCommand then skip the stored library
// name.
const char* SettingsFile()
{
    const std::string& file = GetToolkitSettingsFile();
    return file.empty() ? nullptr : file.c_str();
}

} // namespace

CAssetDependencyBrowserWindow::CAssetDependencyBrowserWindow(CJWindow* themeParent)
    : CJFrameWindow(themeParent, CJString(kTitle))
{
    AddCloseButton();
    AddTransparencyButton();
    AddResizeGrip();

    m_pReferencedByHeader = MakeHeader();
    AddChild(m_pReferencedByHeader, kPlaceTopLeft);
    m_pReferencedBy = new CJListBox(this, &m_ReverseFinder.GetRows(), nullptr, CJListBox::kWidthOfWidestItem, 0);
    m_pReferencedBy->AttachHeader(m_pReferencedByHeader);
    m_pReferencedBy->SetSize(kResultWidth, kResultHeight);
    m_pReferencedBy->SetVisibleRows(kResultRows);
    AddChild(m_pReferencedBy, kPlaceBelowPrevious);

    CFileListList& registry = CFileListList::GetGlobal();
    m_pListChooser = new CJComboBox(this, &registry, kChooserWidthUnits, nullptr);
    AddChild(m_pListChooser, kPlaceBelowPrevious);
    // The first library's name is in the buffer before the settings are read, so it is the choice
    // when there is no settings file.
    char selected[kSelectedListLength] = "";
    if (registry.GetCount() > 0)
        std::snprintf(selected, sizeof(selected), "%s", registry.GetItemName(0));
    if (const char* file = SettingsFile())
        ReadIniString(file, kTitle, kSelectedListKey, selected, sizeof(selected));
    // A name the registry does not know gives -1 and falls back to row 0. With an empty registry
    // ShowSelectedList still ends up with no library, as no id is below a count of 0.
    const int32_t found = registry.Find(selected, -1);
    // Chosen quietly: a command here would make OnCommand run ShowSelectedList before the item
    // list exists.
    m_pListChooser->SelectItemById(CVirtualTree::Handle(found < 0 ? 0 : found), true);

    m_pItemList = new CJListBox(this, static_cast<CVirtualTree*>(nullptr), nullptr, CJListBox::kWidthOfWidestItem, 0);
    m_pItemList->SetWidth(m_pListChooser->GetWidth());
    m_pItemList->SetVisibleRows(kItemRows);
    AddChild(m_pItemList, kPlaceBelowPrevious);

    m_pRefersToHeader = MakeHeader();
    AddChild(m_pRefersToHeader, kPlaceBelowPrevious);
    m_pRefersTo = new CJListBox(this, &m_ForwardFinder.GetRows(), nullptr, CJListBox::kWidthOfWidestItem, 0);
    m_pRefersTo->AttachHeader(m_pRefersToHeader);
    m_pRefersTo->SetSize(kResultWidth, kResultHeight);
    m_pRefersTo->SetVisibleRows(kResultRows);
    AddChild(m_pRefersTo, kPlaceBelowPrevious);

    m_pEditButton = new CJButton(this, kEditTitle, nullptr);
    AddChild(m_pEditButton, kPlaceBelowCentredPrevious);
    // Measured while the controls stand where they were first placed; SetRect keeps this gap below
    // the lower result list at every later size.
    m_ResultsBottomDistance = GetHeight() - m_pRefersTo->GetRect().bottom;
    m_ButtonDistance = GetHeight() - m_pEditButton->GetRect().top;
    LayOutButtonRow();

    // The quiet choice above sent no command, so the item list is filled here.
    ShowSelectedList();
    ActivateChild(m_pItemList);
    LoadLayout(kTitle, true);
    m_pReferencedByHeader->LoadColumnWidths();
    m_pRefersToHeader->LoadColumnWidths();
    // Until now SetRect stopped after placing the frame. Applying the present rectangle once more
    // fits the controls to whatever size LoadLayout left.
    m_bConstructed = true;
    SetRect(GetRect());
}

CAssetDependencyBrowserWindow::~CAssetDependencyBrowserWindow()
{
    // A window deleted without closing keeps its widths all the same.
    if (!IsClosed())
        m_pReferencedByHeader->SaveColumnWidths();
}

CJHeader* CAssetDependencyBrowserWindow::MakeHeader()
{
    auto* header = new CJHeader(this);
    header->SetWidth(kResultWidth);
    header->AddColumn(g_TypeTitle.GetText(), kColumnWidths[0]);
    header->AddColumn(g_NameTitle.GetText(), kColumnWidths[1]);
    header->AddColumn(g_PropertyTitle.GetText(), kColumnWidths[2]);
    header->AddColumn(g_PathTitle.GetText(), kColumnWidths[3]);
    header->SetFillWidth(kResultWidth);
    header->LayoutColumns();
    // Columns count from 0, so this is the path column. Its width is what the others leave, not
    // one to drag: in a header 600 wide, 120, 120 and 90 leave it 270.
    header->SetColumnResizable(3, false);
    return header;
}

// --- the chosen asset -------------------------------------------------------------------------------

void CAssetDependencyBrowserWindow::SetAsset(uint32_t listIndex, uint32_t item)
{
    if (listIndex >= CFileListList::GetGlobal().GetCount())
        return;
    // A changed library is announced and shown; the item is then chosen
    // quietly and searched for even when its row was already the chosen one.
    m_pListChooser->SelectItemById(listIndex, false);
    // If the chooser's command has already run ShowSelectedList, m_pList matches and the list is
    // not filled twice.
    if (m_pList != CFileListList::GetGlobal().GetItem(listIndex).m_pList)
        ShowSelectedList();
    m_pItemList->SelectItemById(item, true);
    RunSearch();
}

void CAssetDependencyBrowserWindow::ShowAsset(CVirtualArray* list, uint32_t item)
{
    // A negative index means the list is not in the registry; the window then stays on its present
    // asset.
    const int32_t index = CFileListList::GetGlobal().IndexOfList(list);
    if (index >= 0)
        SetAsset(uint32_t(index), item);
}

void CAssetDependencyBrowserWindow::ShowSelectedList()
{
    CFileListList& registry = CFileListList::GetGlobal();
    const CVirtualTree::Handle chosen = m_pListChooser->GetSelectedId();
    m_pList = chosen < registry.GetCount() ? registry.GetItem(chosen).m_pList : nullptr;
    if (!m_pList) {
        m_pItemList->SetContents(nullptr, nullptr, false);
    } else if (CVirtualTree* tree = m_pList->GetTree()) {
        m_pItemList->SetContents(tree, nullptr, false);
        m_pItemList->ExpandAll();
    } else {
        m_pItemList->SetArrayContents(m_pList, nullptr);
    }
    // The results belong to an item of the library shown before.
    m_pItemList->SelectIndex(-1, true);
    ClearResults();
    // Editing needs an object to open. EditSelected tests this again, because activating an item
    // or pressing Enter reaches it without the button.
    m_pEditButton->SetEnabled(m_pList && m_pList->HasItemObjects());
}

void CAssetDependencyBrowserWindow::ClearResults()
{
    m_ReverseFinder.Clear();
    m_ForwardFinder.Clear();
    // Both lists are handed their array again after its rows change, as RunSearch does too.
    m_pReferencedBy->SetArrayContents(&m_ReverseFinder.GetRows(), nullptr);
    m_pRefersTo->SetArrayContents(&m_ForwardFinder.GetRows(), nullptr);
}

void CAssetDependencyBrowserWindow::RunSearch()
{
    const CVirtualTree::Handle chosen = m_pItemList->GetSelectedId();
    // The selected id is used as an item index, so no selection and an id at or past the count
    // both just empty the results.
    if (!m_pList || chosen == CJListBox::kNoId || chosen >= m_pList->GetCount()) {
        ClearResults();
        return;
    }
    // The window can be gone by the time Find returns. The scope lives on the stack and can still
    // tell, so the return below comes before any member is touched.
    CToolkitDispatchScope scope(this);
    m_ReverseFinder.Find(m_pList, chosen);
    if (scope.IsWindowGone())
        return;
    m_pReferencedBy->SetArrayContents(&m_ReverseFinder.GetRows(), nullptr);
    // Emptied even if nothing is visited below: a library without item objects, or an item whose
    // object is null, would otherwise keep the previous item's rows.
    m_ForwardFinder.Clear();
    if (m_pList->HasItemObjects()) {
        // The finder is the visitor here: the object walks its own property tree and the finder
        // gathers the references it meets.
        if (CObject* object = m_pList->GetItemObject(chosen))
            object->VisitPropertyTree(m_ForwardFinder);
    }
    m_pRefersTo->SetArrayContents(&m_ForwardFinder.GetRows(), nullptr);
}

void CAssetDependencyBrowserWindow::EditSelected()
{
    const CVirtualTree::Handle chosen = m_pItemList->GetSelectedId();
    if (!m_pList || !m_pList->HasItemObjects() || chosen == CJListBox::kNoId || chosen >= m_pList->GetCount())
        return;
    if (CObject* object = m_pList->GetItemObject(chosen))
        OpenObjectEditor(object, nullptr);
}

void CAssetDependencyBrowserWindow::ShowFoundAsset(const CAssetDependencyResults& results, const CJListBox& list)
{
    // The row's item in the results, whatever order the header sorted the
    // rows into.
    const CVirtualTree::Handle row = list.GetSelectedId();
    if (row == CJListBox::kNoId || row >= results.GetPairCount())
        return;
    // Taken by value, because ShowAsset ends in a new search that replaces the results this pair
    // came from.
    const CAssetDependencyPair pair = results.GetPair(row);
    ShowAsset(pair.m_pList, pair.m_Item);
}

// --- CJWindow ---------------------------------------------------------------------------------------

bool CAssetDependencyBrowserWindow::OnKeyDown(uint32_t key)
{
    return ActOnEnterCloseOnEscape(*this, key, [this] { EditSelected(); });
}

void CAssetDependencyBrowserWindow::OnCommand(CJWindow* sender, uint32_t code)
{
    // The test for a null sender keeps it from matching a child pointer that is null itself.
    if (sender && sender == m_pListChooser && code == kCommandChanged) {
        // The library is stored by name, not by row, so the choice still holds when libraries are
        // registered in another order. A change announced by SetAsset is stored here as well.
        CJString name;
        m_pListChooser->GetSelectedText(name);
        if (const char* file = SettingsFile())
            WriteIniString(file, kTitle, kSelectedListKey, name.GetCString());
        ShowSelectedList();
        return;
    }
    if (sender && sender == m_pItemList && code == kCommandChanged) {
        RunSearch();
        return;
    }
    if (sender && (sender == m_pEditButton || sender == m_pItemList) && code == kCommandActivated) {
        EditSelected();
        return;
    }
    if (sender && sender == m_pReferencedBy && code == kCommandActivated) {
        ShowFoundAsset(m_ReverseFinder, *m_pReferencedBy);
        return;
    }
    if (sender && sender == m_pRefersTo && code == kCommandActivated) {
        ShowFoundAsset(m_ForwardFinder, *m_pRefersTo);
        return;
    }
    CJFrameWindow::OnCommand(sender, code);
}

void CAssetDependencyBrowserWindow::SetRect(const CRect& rect)
{
    CJFrameWindow::SetRect(rect);
    if (!m_bConstructed)
        return;
    // The room from the item list's left edge to the right margin. With a window from 100 to 700,
    // a margin of 10 and the list at 10, it is 700 - 10 - 100 - 10 = 580.
    const int32_t width = rect.right - GetMargin() - rect.left - m_pItemList->GetRect().left;
    // The item list's width stands for both headers and result lists too: they are resized only
    // when it changes.
    if (width > kLeastListWidth && width != m_pItemList->GetWidth()) {
        m_pItemList->SetWidth(width);
        for (CJHeader* header : { m_pReferencedByHeader, m_pRefersToHeader }) {
            header->SetFillWidth(uint32_t(width));
            header->SetWidth(width);
            header->LayoutColumns();
        }
        m_pReferencedBy->SetWidth(width);
        m_pRefersTo->SetWidth(width);
    }
    // Only the lower result list takes up a change in height. In a window 600 high, with the
    // list's top at 300 and a gap of 40 below it, the list becomes 260 high.
    const int32_t height = rect.bottom - m_pRefersTo->GetRect().top - m_ResultsBottomDistance - rect.top;
    if (height >= kLeastResultHeight && height != m_pRefersTo->GetHeight())
        m_pRefersTo->SetHeight(height);
    if (width > kLeastChooserWidth && width != m_pListChooser->GetWidth())
        m_pListChooser->SetWidth(width);
    LayOutButtonRow();
}

void CAssetDependencyBrowserWindow::SaveLayout(const char* section, bool withSize)
{
    CJFrameWindow::SaveLayout(section, withSize);
    // Both headers name the same keys: the upper one speaks for both.
    m_pReferencedByHeader->SaveColumnWidths();
}

void CAssetDependencyBrowserWindow::LayOutButtonRow()
{
    // The button is given as both ends of the row, as it stands there alone.
    ArrangeRow(m_pEditButton, m_pEditButton, 0, true, false, kDefaultRowSpacing, false);
}

CAssetDependencyBrowserWindow* OpenAssetDependencyBrowser(CJWindow* from, uint32_t listIndex, uint32_t item)
{
    // Both conditions are tested before the window is made, so a refused call leaves no window
    // without a parent.
    CJWindow* root = GetObjectEditorRoot();
    if (!root || listIndex >= CFileListList::GetGlobal().GetCount())
        return nullptr;
    // The caller's window serves only as theme parent; the new window becomes a child of the
    // editor's root.
    auto* window = new CAssetDependencyBrowserWindow(from);
    root->AddChildOnTop(window, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    window->SetAsset(listIndex, item);
    return window;
}
