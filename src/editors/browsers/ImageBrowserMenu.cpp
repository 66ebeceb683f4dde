// The image browser's context menu and what it runs: opening the selected
// item, its asset dependencies, and a new asset of the list's kind through
// the new-file dialog.
#include "editors/browsers/ImageBrowser.h"

#include "editors/browsers/AssetDependencyBrowserWindow.h"
#include "editors/browsers/ImageBrowserCell.h"
#include "editors/browsers/NewFileDialogTexts.h"
#include "editors/browsers/NewFileOptionsFromSelection.h"
#include "foundation/lists/FileListList.h"
#include "foundation/lists/VirtualArray.h"
#include "foundation/system/FrameworkServices.h"
#include "foundation/text/LocalizableString.h"
#include "objects/libraries/NewFileOptions.h"
#include "objects/messages/Command.h"
#include "ui/controls/menus/PullDownMenu.h"
#include "ui/controls/menus/TextMenuItem.h"
#include "ui/dialogs/MessageBox.h"
#include "ui/windows/ToolkitState.h"

namespace {

// The texts are the editors' own, as the data and the players know them.
constexpr const char* kOpenTitle = "Open";
constexpr const char* kDependenciesTitle = "Brows Asset Dependencies";
constexpr const char* kCreateNewTitle = "Create new ";
// The game's feature switches of the last two entries.
constexpr const char* kDependenciesFeature = "Brows Asset Dependencies";
constexpr const char* kCreateNewFeature = "Create New Asset";

// A menu command aimed at the browser, which may be gone by the time the
// entry is chosen. With a selection needed, the entry is enabled only while
// there is one.
class CBrowserCommand : public CCommand {
public:
    using Operation = void (*)(CImageBrowser& browser);
    CBrowserCommand(CImageBrowser* browser, Operation operation, bool needsSelection)
        : m_pBrowser(browser)
        , m_Operation(operation)
        , m_bNeedsSelection(needsSelection)
    {
    }
    void Execute() override
    {
        if (CImageBrowser* browser = m_pBrowser.Get())
            m_Operation(*browser);
    }
    bool CanExecute() override
    {
        CImageBrowser* browser = m_pBrowser.Get();
        return browser && (!m_bNeedsSelection || browser->GetSelection() >= 0);
    }
    bool HasCanExecuteQuery() override { return true; }

private:
    CWeakWindowPointer<CImageBrowser> m_pBrowser;
    Operation m_Operation;
    bool m_bNeedsSelection;
};

void AddEntry(CJPullDownMenu* menu, const CJString& title, CCommand* command)
{
    auto* item = new CJTextMenuItem(menu, title, command);
    item->SetEnabled(command->CanExecute());
    menu->AddItem(item);
}

} // namespace

void CImageBrowser::ShowContextMenu()
{
    if (CJWindow* open = m_pContextMenu.Get())
        open->Close();
    auto* menu = new CJPullDownMenu(this);
    // "Open": the parent hears code 0 from the browser, as on a double click.
    AddEntry(menu, CJString(kOpenTitle), new CBrowserCommand(this, [](CImageBrowser& browser) {
        if (CJWindow* parent = browser.GetParent())
            parent->OnCommand(&browser, kCommandActivated);
    }, true));
    if (IsGameFeatureEnabled(kDependenciesFeature))
        AddEntry(menu, CJString(kDependenciesTitle),
            new CBrowserCommand(this, [](CImageBrowser& browser) { browser.OpenDependencyBrowser(); }, true));
    if (m_pNewFileOptions && IsGameFeatureEnabled(kCreateNewFeature)) {
        CJString title(kCreateNewTitle);
        title.AppendString(m_pNewFileOptions->m_ClassDisplayName);
        AddEntry(menu, title, new CBrowserCommand(this, [](CImageBrowser& browser) { browser.CreateNewAsset(); }, false));
    }
    m_pContextMenu = menu;
    GetRootWindow()->OpenOnTop(menu, kPlaceAtPointer);
}

void CImageBrowser::OpenDependencyBrowser()
{
    const int32_t listIndex = m_pSource ? CFileListList::GetGlobal().IndexOfList(m_pSource) : -1;
    if (listIndex < 0 || m_Selected < 0 || uint32_t(m_Selected) >= m_Cells.size())
        return;
    // Folder cells name no asset of the library.
    const ImageBrowserCell& cell = *m_Cells[size_t(m_Selected)];
    if (cell.m_bFolder || cell.GetHandle() >= m_pSource->GetCount())
        return;
    OpenAssetDependencyBrowser(this, uint32_t(listIndex), cell.GetHandle());
}

void CImageBrowser::CreateNewAsset()
{
    if (!m_pNewFileOptions)
        return;
    CNewFileOptions& options = *m_pNewFileOptions;
    options.m_Location = m_FolderPath;
    SetCreateNewTitle(options);
    options.SetDoneCommand(new CObjectFunctionCommand<CImageBrowser>(this, &CImageBrowser::OnNewAssetCreated));
    CloseNewFileDialog();
    CJWindow* dialog = options.CreateDialog(this);
    if (!dialog)
        return;
    m_pNewFileDialog = dialog;
    GetRootWindow()->OpenModal(dialog, kPlaceCentred);
}

void CImageBrowser::OnNewAssetCreated()
{
    if (!m_pNewFileOptions || !m_pSource)
        return;
    // The host may give the browser a new list, and with it new options,
    // while the dialog on the old ones is still running this.
    m_bInDoneCommand = true;
    CNewFileOptions& options = *m_pNewFileOptions;
    const int32_t index = m_pSource->AddNewFile(&options);
    if (index < 0) {
        CJString file;
        file.JoinPath(options.m_Folder, options.m_FileName);
        CJString text(new_file_dialog_texts::CouldNotSave().GetText());
        text.AppendChars(" \"");
        text.AppendString(file);
        text.AppendChar('"');
        ShowError(text);
    } else if (auto* host = dynamic_cast<IImageBrowserHost*>(GetParent())) {
        CToolkitDispatchScope scope(this);
        host->ShowChangedTree(this);
        if (!scope.IsWindowGone())
            host->ShowItem(this, CVirtualTree::Handle(index));
        if (scope.IsWindowGone())
            return;
    }
    m_bInDoneCommand = false;
}

void CImageBrowser::CloseNewFileDialog()
{
    if (CJWindow* dialog = m_pNewFileDialog.Get()) {
        m_pNewFileDialog = nullptr;
        dialog->Close();
    }
}

void CImageBrowser::ShowError(const CJString& text)
{
    auto* box = new CJMessageBox(
        this, new_file_dialog_texts::Error().GetText().GetCString(), text.GetCString());
    GetRootWindow()->OpenModal(box, kPlaceCentred);
}
