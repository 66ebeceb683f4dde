/*
 * Builds and runs the object editor's row for a value that is an index into a list. CreateControls
 * asks the list, the property and the game's features which controls to make, and OnCommand tells
 * them apart by comparing the sender with the stored pointers. Choices from the combo box pass
 * through StoreChoice, which writes and announces a value only if it is a new, valid index. The
 * browser and the new-file dialog outlast the call that opens them, so they report back through
 * command objects, and the destructor closes whichever is still open.
 */
#include "editors/objecteditor/ListPropertyEditor.h"

#include "editors/browsers/ImageBrowserFrameWindow.h"
#include "editors/browsers/NewFileDialogTexts.h"
#include "editors/browsers/NewFileOptionsFromSelection.h"
#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/RowLinkCommand.h"
#include "editors/objecteditor/UndoCheckpoints.h"
#include "foundation/lists/FileListList.h"
#include "foundation/lists/VirtualArray.h"
#include "foundation/system/FrameworkServices.h"
#include "foundation/text/LocalizableString.h"
#include "objects/libraries/NewFileOptions.h"
#include "objects/messages/Command.h"
#include "objects/properties/ListProperty.h"
#include "objects/reflection/Object.h"
#include "ui/controls/Button.h"
#include "ui/controls/list/ComboBox.h"
#include "ui/controls/menus/CloseNotification.h"
#include "ui/dialogs/MessageBox.h"

namespace {

constexpr const char* kCheckpointName = "ListPropertyCheckpoint";
constexpr const char* kEditFeature = "Edit Asset";
constexpr const char* kCreateNewFeature = "Create New Asset";
constexpr const char* kBrowserTitleFormat = "%s Browser";
constexpr const char* kSelectTitle = "Select";

// Each button goes to the right of the control added before it, so the order of the calls in
// CreateControls is the order on screen.
CJButton* AddButton(CJWindow* pane, const char* title, bool enabled)
{
    auto* button = new CJButton(pane, title, nullptr);
    button->SetEnabled(enabled);
    pane->AddChild(button, kPlaceRightOfPrevious);
    return button;
}

// Where the row's modal windows open: the editors' root, else the pane's.
CJWindow* ModalHost(CJWindow* pane)
{
    CJWindow* root = GetObjectEditorRoot();
    return root ? root : pane->GetRootWindow();
}

} // namespace

CListPropertyEditor::CListPropertyEditor(
    CListPropertyABC* property, CProperty* categoryProperty, CObjectEditor* objectEditor, void* editedObject)
    : CPropertyEditor(property, categoryProperty, objectEditor, editedObject)
    , m_pListProperty(property)
{
}

CListPropertyEditor::~CListPropertyEditor()
{
    // The links are cut before Close, so that the close notification can't call ForgetBrowser on a
    // row that is being destroyed.
    if (CImageBrowserFrameWindow* browser = m_BrowserWindow.Get()) {
        DisarmBrowserLinks();
        browser->Close();
    }
    // The dialog reads the options, which go with the row.
    if (CJWindow* dialog = m_NewFileDialog.Get()) {
        m_NewFileDialog = nullptr;
        dialog->Close();
    }
}

// Asked of the property afresh each time, for the object being edited. The result may be null, and
// the methods that use the list return early or skip their work then.
CVirtualArray* CListPropertyEditor::GetList() const
{
    return m_pListProperty->GetList(GetEditedObject());
}

// The index is passed on as stored and may lie past the end of the list, so the code that fetches
// an item by it compares it with GetCount() first.
uint32_t CListPropertyEditor::GetValue() const
{
    return m_pListProperty->GetIndex(GetEditedObject());
}

// --- the row -------------------------------------------------------------------------------------------

void CListPropertyEditor::CreateControls(bool enabled)
{
    // Without a list the row gets no controls and their pointers stay null, which is why
    // SetEnabled and UpdateFromValue test them.
    CVirtualArray* list = GetList();
    if (!list)
        return;
    CJWindow* pane = GetPaneWindow();
    CVirtualTree* tree = list->GetTree();
    CListFilter* filter = m_pListProperty->GetListFilter();
    // A width of -1 means that the property declares none; any other number goes to the combo box
    // as it is.
    const int32_t declaredWidth = m_pListProperty->GetDisplayWidth();
    const uint32_t width = declaredWidth != -1 ? uint32_t(declaredWidth) : kComboWidth;
    m_pComboBox
        = tree ? new CJComboBox(pane, tree, width, filter) : new CJComboBox(pane, list, width, filter);
    pane->AddChild(m_pComboBox, kPlaceRightOfPrevious);
    m_pComboBox->SelectItemById(GetValue(), false);
    m_pComboBox->SetEnabled(enabled);
    if (m_RebuildOnChange)
        m_pComboBox->m_bEnterNotifies = true;

    // This button and the action button are made enabled even in a disabled row; their handlers
    // here don't set the property.
    if (list->HasItemObjects() && m_OfferEdit && IsGameFeatureEnabled(kEditFeature))
        m_pEditButton = AddButton(pane, "Edit", true);
    if (list->HasItemAction())
        m_pActionButton = AddButton(pane, list->GetItemActionName(), true);
    // OpenBrowser tests the entry, its tag and the tree again, because it fetches the list anew,
    // but the filter is tested only here.
    const CFileListListItem* entry = CFileListList::GetGlobal().FindItemByList(list);
    if (entry && entry->m_Tag && tree && !filter)
        m_pBrowseButton = AddButton(pane, "Browse", enabled);

    const bool mayCreate = IsGameFeatureEnabled(kCreateNewFeature);
    // The row takes ownership of the options, which may be null. They are kept even when no button
    // is made for them, and the same object serves each dialog the row opens.
    m_pNewFileOptions.reset(list->GetNewFileOptions());
    if (m_pNewFileOptions && m_OfferNew && mayCreate) {
        m_pNewButton = AddButton(pane, "New", enabled);
        m_pDuplicateButton = AddButton(pane, "Duplicate", enabled);
    }
    // Independent of the options above and of m_OfferNew, so a row can show both kinds of "New".
    if (mayCreate && list->CanCreateItem())
        m_pListNewButton = AddButton(pane, "New", enabled);
}

void CListPropertyEditor::SetEnabled(bool enabled)
{
    if (m_pComboBox)
        m_pComboBox->SetEnabled(enabled);
    if (m_pBrowseButton)
        m_pBrowseButton->SetEnabled(enabled);
}

void CListPropertyEditor::UpdateFromValue()
{
    if (m_pComboBox)
        m_pComboBox->SelectItemById(GetValue(), false);
}

bool CListPropertyEditor::StoreChoice(uint32_t index)
{
    CVirtualArray* list = GetList();
    // In a list of 40 items with the value at 7, an index of 40 or more and 7 itself are refused,
    // while 12 is stored. Selecting the current value again therefore makes no checkpoint and
    // sends no notice.
    if (!list || index >= list->GetCount() || index == GetValue())
        return false;
    // Opened before the value is written and closed on return, so the notice and the list's answer
    // fall inside it, while a rebuild by the caller comes after it has closed.
    CCheckpointScope checkpoint(kCheckpointName, GetProperty()->GetName());
    m_pListProperty->SetValue(GetEditedObject(), index);
    NotifyValueChanged();
    list->OnItemChosen(index);
    return true;
}

bool CListPropertyEditor::OnCommand(CJWindow* sender, uint32_t code)
{
    // Controls that were not made are null, so a null sender would compare equal to one of them.
    if (!sender)
        return false;
    // StoreChoice has to stay to the left of m_RebuildOnChange in the condition below: the other
    // way round, rows without that option would never store a choice. After a rebuild the row is
    // gone, so only the constant is returned.
    if (sender == m_pComboBox) {
        // A folder, or the value itself, is no change; the answer is yes.
        if (code == kCommandChanged && StoreChoice(m_pComboBox->GetSelectedId()) && m_RebuildOnChange)
            RebuildObjectEditor();
        else if (code == kCommandActivated && m_RebuildOnChange)
            RebuildObjectEditor();
        return true;
    }
    if (code != kCommandActivated)
        return false;
    CVirtualArray* list = GetList();
    const uint32_t value = GetValue();
    // Guards "Edit" and the item action against a value past the end. The command still counts as
    // handled then, though nothing happens.
    const bool valueIsItem = list && value < list->GetCount();
    if (sender == m_pEditButton) {
        CObject* object = valueIsItem ? list->GetItemObject(value) : nullptr;
        if (object)
            OpenObjectEditor(object, object);
        return true;
    }
    if (sender == m_pBrowseButton) {
        OpenBrowser();
        return true;
    }
    if (sender == m_pActionButton) {
        if (valueIsItem)
            list->DoItemAction(value);
        return true;
    }
    if (sender == m_pNewButton || sender == m_pDuplicateButton) {
        OpenNewFileDialog(sender == m_pDuplicateButton);
        return true;
    }
    if (sender == m_pListNewButton) {
        CreateItemOfTheList();
        return true;
    }
    return false;
}

// --- the browser ---------------------------------------------------------------------------------------

void CListPropertyEditor::OpenBrowser()
{
    CVirtualArray* list = GetList();
    const CFileListListItem* entry = list ? CFileListList::GetGlobal().FindItemByList(list) : nullptr;
    // The last test keeps a row to one browser at a time.
    if (!entry || !entry->m_Tag || !list->GetTree() || m_BrowserWindow.Get())
        return;
    CJWindow* pane = GetPaneWindow();
    CJString title;
    title.Format(kBrowserTitleFormat, entry->m_Name.GetCString());
    m_pBrowserSelect = new CRowLinkCommand<CListPropertyEditor>(this, &CListPropertyEditor::SelectFromBrowser);
    auto* browser = new CImageBrowserFrameWindow(pane, title.GetCString(),
        CImageBrowserFrameWindow::kWithoutListChooser, kSelectTitle, m_pBrowserSelect, list);
    // A value past the end is not shown, and the browser opens without a preset item.
    if (GetValue() < list->GetCount())
        browser->ShowItem(GetValue());
    m_pBrowserClosed = new CRowLinkCommand<CListPropertyEditor>(this, &CListPropertyEditor::ForgetBrowser);
    browser->AddChild(new CCloseNotification(m_pBrowserClosed), kPlaceNone);
    // Set before the window opens, so that SelectFromBrowser finds the browser whenever its
    // command arrives.
    m_BrowserWindow = browser;
    ModalHost(pane)->OpenModal(browser, kPlaceNone);
}

void CListPropertyEditor::SelectFromBrowser()
{
    // The handle is read first, because the pointer to the browser is dropped below.
    CImageBrowserFrameWindow* browser = m_BrowserWindow.Get();
    const CVirtualTree::Handle handle = browser ? browser->GetSelectedHandle() : CVirtualTree::kNoHandle;
    // The browser closes itself after this; the row is done with it first,
    // since the selection may rebuild the editor and delete the row.
    DisarmBrowserLinks();
    m_BrowserWindow = nullptr;
    // Nothing is stored here directly: the value changes when the combo box reports the selection
    // and OnCommand hands it to StoreChoice, which turns a folder down. Without a selected item
    // the value stays.
    if (handle != CVirtualTree::kNoHandle && m_pComboBox)
        m_pComboBox->SelectItemById(handle, false);
}

// The commands are only forgotten, not deleted or disarmed, since they belong to the closing
// browser.
void CListPropertyEditor::ForgetBrowser()
{
    m_BrowserWindow = nullptr;
    m_pBrowserSelect = nullptr;
    m_pBrowserClosed = nullptr;
}

// Clears the pointers as well, so a second call does nothing and no later call touches commands
// that went with the browser.
void CListPropertyEditor::DisarmBrowserLinks()
{
    if (m_pBrowserSelect)
        m_pBrowserSelect->Disarm();
    if (m_pBrowserClosed)
        m_pBrowserClosed->Disarm();
    m_pBrowserSelect = nullptr;
    m_pBrowserClosed = nullptr;
}

// --- new items -----------------------------------------------------------------------------------------

void CListPropertyEditor::OpenNewFileDialog(bool duplicate)
{
    CVirtualArray* list = GetList();
    if (!list || !m_pNewFileOptions || !m_pComboBox)
        return;
    CNewFileOptions& options = *m_pNewFileOptions;
    const uint32_t value = GetValue();
    // Null for "New", and also for "Duplicate" when the value has no object, which then goes on
    // just like "New".
    CObject* source = duplicate && value < list->GetCount() ? list->GetItemObject(value) : nullptr;
    // The row holds the clone because the options receive a plain pointer to it.
    m_pTemplate.reset(source ? source->Clone() : nullptr);
    PrepareNewFileOptions(options, *list, m_pComboBox->GetSource(), m_pComboBox->GetSelectedId(), m_pTemplate.get());
    options.SetDoneCommand(
        new CObjectFunctionCommand<CListPropertyEditor>(this, &CListPropertyEditor::OnNewAssetCreated));
    // A dialog still open from an earlier click is closed first, since the row tracks only one.
    if (CJWindow* open = m_NewFileDialog.Get())
        open->Close();
    CJWindow* pane = GetPaneWindow();
    CJWindow* dialog = options.CreateDialog(pane);
    if (!dialog)
        return;
    m_NewFileDialog = dialog;
    ModalHost(pane)->OpenModal(dialog, kPlaceCentred);
}

void CListPropertyEditor::OnNewAssetCreated()
{
    CVirtualArray* list = GetList();
    if (!list || !m_pNewFileOptions)
        return;
    const int32_t made = list->AddNewFile(m_pNewFileOptions.get());
    // A negative index means that no file was made: the user sees the path that failed and the
    // value stays as it was.
    if (made < 0) {
        CJString file;
        file.JoinPath(m_pNewFileOptions->m_Folder, m_pNewFileOptions->m_FileName);
        CJString text(new_file_dialog_texts::CouldNotSave().GetText());
        text.AppendChars(" \"");
        text.AppendString(file);
        text.AppendChar('"');
        ShowError(text);
        return;
    }
    // From here the combo box is used untested; OpenNewFileDialog, which installs the command
    // leading here, refuses to run without one.
    const uint32_t index = uint32_t(made);
    // The list's tree changed with the new item.
    m_pComboBox->ReloadContents();
    // Must follow the reload, as the old contents lack the new item.
    m_pComboBox->SelectItemById(index, true);
    // Object and owner are fetched into locals, so the closing calls need nothing more from the
    // list. An item without an owner is opened as its own owner.
    CObject* object = list->HasItemObjects() ? list->GetItemObject(index) : nullptr;
    CObject* owner = list->GetFileOwner(index);
    StoreChoice(index);
    // Either deletes the row: the last thing done.
    if (object)
        OpenObjectEditor(object, owner ? owner : object);
    else if (m_RebuildOnChange)
        RebuildObjectEditor();
}

void CListPropertyEditor::CreateItemOfTheList()
{
    CVirtualArray* list = GetList();
    if (!list)
        return;
    // The cast gives the null the type const char*, so overload resolution takes that form of
    // AddItem.
    const int32_t made = list->AddItem(static_cast<const char*>(nullptr));
    if (made < 0)
        return;
    const uint32_t index = uint32_t(made);
    m_pListProperty->SetValue(GetEditedObject(), index);
    NotifyValueChanged();
    CObject* object = list->GetItemObject(index);
    CObject* owner = list->GetFileOwner(index);
    // Deletes the row: the last thing done.
    OpenObjectEditor(object, owner ? owner : object);
}

// The row keeps no pointer to the box, so the destructor doesn't close it.
void CListPropertyEditor::ShowError(const CJString& text)
{
    CJWindow* pane = GetPaneWindow();
    auto* box
        = new CJMessageBox(pane, new_file_dialog_texts::Error().GetText().GetCString(), text.GetCString());
    ModalHost(pane)->OpenModal(box, kPlaceCentred);
}
