// The object editor's "Edit" menu: the asset dependencies of the edited
// object, and the dynamic properties it may still take.
#include "editors/objecteditor/ObjectEditor.h"

#include "editors/browsers/AssetDependencyBrowserWindow.h"
#include "foundation/lists/FileListList.h"
#include "objects/messages/Command.h"
#include "objects/properties/Property.h"
#include "objects/reflection/DynamicProperties.h"
#include "ui/controls/menus/MenuBar.h"
#include "ui/controls/menus/PullDownMenu.h"
#include "ui/controls/menus/TextMenuItem.h"

namespace {

// The texts are the editors' own, as the data and the players know them.
constexpr const char* kEditMenuTitle = "Edit";
constexpr const char* kBrowseDependenciesTitle = "Brows Asset Dependencies";
constexpr const char* kInsertPropertyTitle = "Insert Property   ";
// The level of values the program attaches for itself (never saved, never
// shown): they are no properties a person could add.
constexpr int32_t kProgramOnlyLevel = 5;

// Keeps a plain pointer to the editor whose menu it sits in, so it must not run once that editor
// is freed. CanExecute asks the file lists again at each query, so its answer can differ from the
// enabled state BuildMenuBar set.
class CBrowseDependenciesCommand : public CCommand {
public:
    explicit CBrowseDependenciesCommand(CObjectEditor* editor)
        : m_pEditor(editor)
    {
    }
    void Execute() override { m_pEditor->BrowseAssetDependencies(); }
    bool CanExecute() override { return m_pEditor->CanBrowseAssetDependencies(); }
    bool HasCanExecuteQuery() override { return true; }

private:
    CObjectEditor* m_pEditor;
};

// The index is a position in the object's property registry, not in the menu, because skipped
// entries leave gaps: with registry entry 0 skipped, the first menu row carries 1.
class CInsertPropertyCommand : public CCommand {
public:
    CInsertPropertyCommand(CObjectEditor* editor, uint32_t index)
        : m_pEditor(editor)
        , m_Index(index)
    {
    }
    void Execute() override { m_pEditor->InsertDynamicProperty(m_Index); }

private:
    CObjectEditor* m_pEditor;
    uint32_t m_Index;
};

} // namespace

// Needs a live edited object, since its registry is read without a null check. The choice of
// entries is made once, here, and does not follow later changes to the object.
void CObjectEditor::BuildMenuBar()
{
    CObject* object = GetEditedObject();
    m_pMenuBar = new CJMenuBar(this);
    auto* editItem = new CJTextMenuItem(m_pMenuBar, kEditMenuTitle, nullptr);
    auto* editMenu = new CJPullDownMenu(m_pMenuBar);

    auto* browse = new CJTextMenuItem(editMenu, kBrowseDependenciesTitle, new CBrowseDependenciesCommand(this));
    browse->SetEnabled(CanBrowseAssetDependencies());
    editMenu->AddItem(browse);

    auto* insertItem = new CJTextMenuItem(editMenu, kInsertPropertyTitle, nullptr);
    auto* insertMenu = new CJPullDownMenu(editMenu);
    const CDynamicPropertyRegistry& registry = object->GetDynamicPropertyRegistry();
    for (uint32_t i = 0; i < registry.GetCount(); ++i) {
        const uint32_t mode = registry.GetModeAt(i);
        const CProperty* property = registry.GetPropertyAt(i);
        // Left out are modes above kDynamicProgramOnly, program-only levels and properties the
        // object already has a value for. What remains is listed, but greyed out unless its mode
        // is kDynamicOffered.
        if (mode > kDynamicProgramOnly || property->GetDeclaredLevel() == kProgramOnlyLevel
            || object->HasDynamicPropertyValue(*property))
            continue;
        auto* entry = new CJTextMenuItem(insertMenu, registry.GetItemName(i), new CInsertPropertyCommand(this, i));
        entry->SetEnabled(mode == kDynamicOffered);
        insertMenu->AddItem(entry);
    }
    insertItem->SetPopUpMenu(insertMenu, true);
    editMenu->AddItem(insertItem);

    editItem->SetPopUpMenu(editMenu, false);
    m_pMenuBar->AddItem(editItem);
    AddChild(m_pMenuBar, kPlaceTopLeft);
}

// Only whether the object is found counts here; the two positions are dropped. After the closing
// steps the edited object is null and the answer is false.
bool CObjectEditor::CanBrowseAssetDependencies()
{
    uint32_t list = 0;
    uint32_t item = 0;
    CObject* object = GetEditedObject();
    return object && CFileListList::GetGlobal().FindObject(object, &list, &item);
}

void CObjectEditor::BrowseAssetDependencies()
{
    uint32_t list = 0;
    uint32_t item = 0;
    CObject* object = GetEditedObject();
    if (object && CFileListList::GetGlobal().FindObject(object, &list, &item))
        OpenAssetDependencyBrowser(this, list, item);
}

// The index is checked again because it was taken when the menu was built.
void CObjectEditor::InsertDynamicProperty(uint32_t index)
{
    CObject* object = GetEditedObject();
    if (!object || m_bObjectGone)
        return;
    const CDynamicPropertyRegistry& registry = object->GetDynamicPropertyRegistry();
    if (index >= registry.GetCount())
        return;
    registry.GetPropertyAt(index)->CreateDynamicValue(*object);
    // The value must exist before this, as the new window makes its rows from the object.
    // Rebuilding closes this editor, which also saves the file owner, so it stays the last step.
    Rebuild();
}
