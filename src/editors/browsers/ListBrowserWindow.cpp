/*
 * Lets the user pick a registered list, browse its items, and edit, create or duplicate them. A
 * change in the chooser reaches OnCommand, which saves the choice and has ShowSelectedList refill
 * the item list, fetch new-file options and set the buttons. New and Duplicate go through
 * CreateNew, which prepares those options and opens a modal dialog; its done command comes back to
 * OnNewItemCreated, which adds the file and refreshes the view. Options and templates replaced on
 * the way are parked until the next Update, since the command using them may still be running.
 */
#include "editors/browsers/ListBrowserWindow.h"

#include "editors/browsers/BrowserWindowSettings.h"
#include "editors/browsers/EnterEscapeKeys.h"
#include "editors/browsers/NewFileDialogTexts.h"
#include "editors/browsers/NewFileOptionsFromSelection.h"
#include "editors/objecteditor/ObjectEditor.h"
#include "foundation/lists/FileListList.h"
#include "foundation/lists/VirtualArray.h"
#include "foundation/text/LocalizableString.h"
#include "objects/libraries/NewFileOptions.h"
#include "objects/reflection/Object.h"
#include "ui/controls/Button.h"
#include "ui/controls/list/ComboBox.h"
#include "ui/controls/list/ListBox.h"
#include "ui/dialogs/MessageBox.h"
#include "ui/windows/ToolkitState.h"

namespace {

// ArrangeRow's "the window's own spacing".
constexpr int32_t kWindowSpacing = -999;

} // namespace

// Order matters here: children are placed relative to the previous one, the distances are measured
// once the list and the Edit button are in place, and the saved layout is loaded last, when
// SetRect has all the children it moves.
CListBrowserWindow::CListBrowserWindow(CJWindow* themeParent)
    : CJFrameWindow(themeParent, kTitle)
{
    AddCloseButton();
    AddTransparencyButton();
    AddResizeGrip();

    CFileListList& lists = CFileListList::GetGlobal();
    m_pChooser = new CJComboBox(this, &lists, kChooserWidth, nullptr);
    AddChild(m_pChooser, kPlaceTopLeft);
    const int32_t saved = browser_settings::FindSelectedList(kTitle);
    // A negative result means no saved list was found, and the first entry is chosen.
    m_pChooser->SelectItemById(CJComboBox::Handle(saved < 0 ? 0 : saved), true);

    m_pItemList = new CJListBox(this, static_cast<CVirtualTree*>(nullptr), nullptr, kChooserWidth, 0);
    m_pItemList->SetVisibleRows(kVisibleRows);
    m_pItemList->SetWidth(m_pChooser->GetWidth());
    AddChild(m_pItemList, kPlaceBelowPrevious);

    m_pEditButton = new CJButton(this, "Edit", nullptr);
    AddChild(m_pEditButton, kPlaceBelowCentredPrevious);
    // Kept so that a resize preserves the space below the list: a window 300 high with the list
    // ending at 260 gives 40.
    m_ListBottomDistance = GetHeight() - m_pItemList->GetRect().bottom;
    m_ButtonDistance = GetHeight() - m_pEditButton->GetRect().top;
    m_pNewButton = new CJButton(this, "New", nullptr);
    AddChild(m_pNewButton, kPlaceRightOfPrevious);
    m_pDuplicateButton = new CJButton(this, "Duplicate", nullptr);
    AddChild(m_pDuplicateButton, kPlaceRightOfPrevious);
    ArrangeRow(m_pEditButton, m_pDuplicateButton, 0, true, false, kWindowSpacing, false);

    ShowSelectedList();
    ActivateChild(m_pItemList);
    LoadLayout(nullptr, true);
}

CListBrowserWindow::~CListBrowserWindow()
{
    CloseNewFileDialog();
}

void CListBrowserWindow::ShowSelectedList()
{
    CFileListList& lists = CFileListList::GetGlobal();
    const CJComboBox::Handle entry = m_pChooser->GetSelectedId();
    // An id outside the registered lists leaves no list; the item list is then emptied through the
    // null tree, and the three buttons are disabled.
    m_pList = entry < lists.GetCount() ? lists.GetItem(entry).m_pList : nullptr;
    CVirtualTree* tree = m_pList ? m_pList->GetTree() : nullptr;
    if (tree || !m_pList)
        m_pItemList->SetContents(tree, nullptr, false);
    else
        m_pItemList->SetArrayContents(m_pList, nullptr);

    // A dialog on the old options would add to the old list; the one whose
    // done command runs right now closes by itself.
    if (!m_bInDoneCommand)
        CloseNewFileDialog();
    // Moved, not deleted: OnNewItemCreated may be further up the stack with a reference to these
    // options.
    if (m_pNewFileOptions)
        m_RetiredOptions.push_back(std::move(m_pNewFileOptions));
    if (m_pTemplate)
        m_RetiredTemplates.push_back(std::move(m_pTemplate));
    // The window takes ownership of the returned options and deletes them later, so a list must
    // hand out an object it does not keep for itself.
    m_pNewFileOptions.reset(m_pList ? m_pList->GetNewFileOptions() : nullptr);

    // Editing needs item objects, while creating only needs options. Duplicate may therefore be
    // enabled with no object selected, and OnCommand then does nothing.
    m_pEditButton->SetEnabled(m_pList && m_pList->HasItemObjects());
    m_pNewButton->SetEnabled(m_pNewFileOptions != nullptr);
    m_pDuplicateButton->SetEnabled(m_pNewFileOptions != nullptr);
}

CObject* CListBrowserWindow::GetSelectedObject() const
{
    const CJListBox::Handle id = m_pItemList->GetSelectedId();
    // An id at or past the count names no item: with 10 items, ids 0 to 9 pass.
    if (!m_pList || !m_pList->HasItemObjects() || id >= m_pList->GetCount())
        return nullptr;
    return m_pList->GetItemObject(id);
}

void CListBrowserWindow::EditSelected()
{
    if (CObject* object = GetSelectedObject())
        OpenObjectEditor(object, object);
}

void CListBrowserWindow::CreateNew(CObject* duplicate)
{
    if (!m_pNewFileOptions)
        return;
    CNewFileOptions& options = *m_pNewFileOptions;
    // The options get a pointer to this clone, not to the selected object, so the clone has to
    // stay alive as long as the options may use it.
    m_pTemplate.reset(duplicate ? duplicate->Clone() : nullptr);
    PrepareNewFileOptions(
        options, *m_pList, m_pItemList->GetSource(), m_pItemList->GetSelectedId(), m_pTemplate.get());
    options.SetDoneCommand(
        new CObjectFunctionCommand<CListBrowserWindow>(this, &CListBrowserWindow::OnNewItemCreated));
    CloseNewFileDialog();
    CJWindow* dialog = options.CreateDialog(this);
    if (!dialog)
        return;
    m_pNewFileDialog = dialog;
    GetRootWindow()->OpenModal(dialog, kPlaceCentred);
}

void CListBrowserWindow::OnNewItemCreated()
{
    if (!m_pNewFileOptions || !m_pList)
        return;
    CNewFileOptions& options = *m_pNewFileOptions;
    const int32_t index = m_pList->AddNewFile(&options);
    // A negative index means the file was not added; the error names folder and file, and the list
    // and its selection stay as they were.
    if (index < 0) {
        // The list made no item: there is nothing to select.
        CJString file;
        file.JoinPath(options.m_Folder, options.m_FileName);
        CJString text(new_file_dialog_texts::CouldNotSave().GetText());
        text.AppendChars(" \"");
        text.AppendString(file);
        text.AppendChar('"');
        ShowError(text);
        return;
    }
    // The flag keeps ShowSelectedList from closing the dialog whose done command is running. The
    // refresh comes before the selection so that the new index is looked up in the refilled list.
    m_bInDoneCommand = true;
    ShowSelectedList();
    m_bInDoneCommand = false;
    m_pItemList->SelectItemById(CJListBox::Handle(index), false);
}

void CListBrowserWindow::Update(float seconds)
{
    // Options go before templates because they may point at them.
    m_RetiredOptions.clear();
    m_RetiredTemplates.clear();
    CJFrameWindow::Update(seconds);
}

bool CListBrowserWindow::OnKeyDown(uint32_t key)
{
    return ActOnEnterCloseOnEscape(*this, key, [this] { EditSelected(); });
}

void CListBrowserWindow::OnCommand(CJWindow* sender, uint32_t code)
{
    if (sender && sender == m_pChooser && code == kCommandChanged) {
        CJString name;
        // The choice is saved by the entry's text, while the constructor gets an id back from the
        // settings.
        browser_settings::WriteSelectedList(kTitle, m_pChooser->GetSelectedText(name));
        ShowSelectedList();
        return;
    }
    if (sender && code == kCommandActivated) {
        if (sender == m_pEditButton || sender == m_pItemList) {
            EditSelected();
            return;
        }
        if (sender == m_pNewButton) {
            CreateNew(nullptr);
            return;
        }
        if (sender == m_pDuplicateButton) {
            if (CObject* object = GetSelectedObject())
                CreateNew(object);
            return;
        }
    }
    CJFrameWindow::OnCommand(sender, code);
}

void CListBrowserWindow::SetRect(const CRect& rect)
{
    CJFrameWindow::SetRect(rect);
    // A resize before the distances are measured stops here, as some children may not exist yet.
    if (m_ButtonDistance == 0)
        return;
    const CRect& list = m_pItemList->GetRect();
    // A window from 100 to 400 with margin 5 and the list at 5 gives 400 - 5 - 100 - 5 = 290.
    const int32_t width = rect.right - GetMargin() - rect.left - list.left;
    if (width > kLeastListWidth && width != m_pItemList->GetWidth())
        m_pItemList->SetWidth(width);
    // A window from 50 to 450, the list at 60 and a distance of 40 give 450 - 60 - 40 - 50 = 300.
    // Below the least height the list keeps its old one.
    const int32_t height = rect.bottom - list.top - m_ListBottomDistance - rect.top;
    if (height >= kLeastListHeight && height != m_pItemList->GetHeight())
        m_pItemList->SetHeight(height);
    // The chooser stops shrinking earlier than the list: a width of 20 is applied to the list but
    // not here.
    if (width > kLeastChooserWidth && width != m_pChooser->GetWidth())
        m_pChooser->SetWidth(width);
    ArrangeRow(m_pEditButton, m_pDuplicateButton, 0, true, false, kWindowSpacing, false);
}

void CListBrowserWindow::CloseNewFileDialog()
{
    if (CJWindow* dialog = m_pNewFileDialog.Get()) {
        // Cleared before closing, so code that Close runs and that comes back here finds no dialog
        // to close twice.
        m_pNewFileDialog = nullptr;
        dialog->Close();
    }
}

void CListBrowserWindow::ShowError(const CJString& text)
{
    auto* box
        = new CJMessageBox(this, new_file_dialog_texts::Error().GetText().GetCString(), text.GetCString());
    GetRootWindow()->OpenModal(box, kPlaceCentred);
}
