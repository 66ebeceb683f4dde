// Opening, closing, rebuilding and going back: the object editor's life and
// the process-wide state around it (the open editor, the rebuild flag).
#include "editors/objecteditor/ObjectEditor.h"

#include <string>

#include "editors/gameeditor/GameEditorWindow.h"
#include "editors/objecteditor/CustomEditor.h"
#include "editors/objecteditor/ObjectEditorCategory.h"
#include "editors/objecteditor/ObjectEditorHistory.h"
#include "editors/objecteditor/PropertyEditor.h"
#include "editors/objecteditor/PropertyPane.h"
#include "objects/reflection/ObjectHooks.h"
#include "platform/DebugOutput.h"
#include "ui/controls/Button.h"
#include "ui/controls/TabControl.h"
#include "ui/windows/ToolkitState.h"

CObjectEditor* CObjectEditor::s_pCurrent = nullptr;

namespace {

bool g_bRebuilding = false;

// While the game editor window is open, editors take its look; they are the
// root window's children all the same, and keep no hold on it.
CJWindow* GetObjectEditorThemeParent()
{
    return GetGameEditorWindow();
}

// Writes the file owner where it belongs. An object without a known file
// (opened editable with Shift) is not written. A refused write keeps the
// edits in memory and says so (in a message box when the windows are not
// going away themselves): the next close of an editor on it writes again.
void SaveFileOwner(CObject* owner, bool showMessage)
{
    CJString fileName;
    if (!GetObjectFileNameFromHooks(owner, &fileName))
        return;
    if (SaveObjectToItsFile(owner))
        return;
    const std::string name = fileName.GetCString();
    platform::OutputDebugText(("Object editor: could not save \"" + name + "\"\n").c_str());
    CJWindow* root = GetObjectEditorRoot();
    if (showMessage && root && !root->IsClosed()) {
        const std::string text = "Could not save \"" + name
            + "\".\nThe changes are kept and written again when an editor on it closes.";
        root->ShowMessageBox("Error", text.c_str());
    }
}

} // namespace

CJWindow* GetObjectEditorRoot()
{
    return GetToolkitState().m_pMainScreenWindow;
}

CObjectEditor* GetCurrentObjectEditor()
{
    return CObjectEditor::s_pCurrent;
}

bool IsRebuildingObjectEditor()
{
    return g_bRebuilding;
}

CObjectEditor* OpenObjectEditor(CObject* object, CObject* fileOwner)
{
    if (!object)
        return nullptr;
    if (CObjectEditor* open = GetCurrentObjectEditor())
        open->Close();
    CJWindow* root = GetObjectEditorRoot();
    if (!root)
        return nullptr;
    auto* editor = new CObjectEditor(GetObjectEditorThemeParent(), object, fileOwner, true);
    root->AddChildOnTop(editor, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    return editor;
}

void CObjectEditor::Close()
{
    if (IsClosed())
        return;
    RunClosingSteps(true);
    CJFrameWindow::Close();
}

void CObjectEditor::RunClosingSteps(bool closedAsWindow)
{
    if (m_bClosingStepsRun)
        return;
    m_bClosingStepsRun = true;
    CObject* object = GetEditedObject();
    CObject* owner = GetFileOwner();
    const bool objectsAlive = !m_bObjectGone && object && owner;
    // Windows the rows opened on values close before the save; a rebuild
    // shows the same object again and keeps them.
    if (!g_bRebuilding)
        for (const std::unique_ptr<CPropertyEditor>& editor : m_PropertyEditors)
            editor->OnObjectEditorClosing();
    if (objectsAlive && !g_bRebuilding)
        object->OnObjectEditorClosed();
    if (objectsAlive)
        SaveFileOwner(owner, closedAsWindow);
    if (objectsAlive && m_pTabControl && m_pTabControl->GetPageCount() > 0) {
        ObjectEditorHistoryEntry* newest = GetObjectEditorHistory().GetNewest();
        const uint32_t page = m_pTabControl->GetCurrentPage();
        if (newest && newest->m_Object.Get() == object && page < m_Categories.size()) {
            newest->m_Page = page;
            newest->m_ScrollY = m_Categories[page]->m_pPane->GetScrollY();
        }
    }
    while (!m_PropertyEditors.empty())
        m_PropertyEditors.pop_back();
    while (!m_Categories.empty())
        m_Categories.pop_back();
    while (!m_CustomEditors.empty())
        m_CustomEditors.pop_back();
    m_pLastFocusedEditor = nullptr;
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
    // A closed window keeps no hold on the objects.
    m_EditedObject = nullptr;
    m_FileOwner = nullptr;
}

void CObjectEditor::OnObjectDestroyed(void* editor)
{
    // Called from inside the object's destructor: only take note, and let
    // nothing reach the object until the window closes at its next update.
    auto* self = static_cast<CObjectEditor*>(editor);
    self->m_bObjectGone = true;
    for (CJButton* button : self->m_EditorButtons)
        button->SetEnabled(false);
    self->RequestClose();
}

void CObjectEditor::Rebuild()
{
    if (m_bObjectGone || m_bClosingStepsRun)
        return;
    // The old window must outlive this call, whoever called it.
    CToolkitDispatchScope scope;
    CObject* object = GetEditedObject();
    CObject* owner = GetFileOwner();
    // The focused row, as the rows of the same object and property are
    // counted, so the new window has it focused too.
    const void* focusedObject = nullptr;
    const CProperty* focusedProperty = nullptr;
    uint32_t focusedIndex = 0;
    if (const CPropertyEditor* focused = GetFocusedPropertyEditor()) {
        focusedObject = focused->GetEditedObject();
        focusedProperty = focused->GetProperty();
        for (const std::unique_ptr<CPropertyEditor>& editor : m_PropertyEditors) {
            if (editor.get() == focused)
                break;
            if (editor->GetEditedObject() == focusedObject && editor->GetProperty() == focusedProperty)
                ++focusedIndex;
        }
    }
    const bool wasRebuilding = g_bRebuilding;
    g_bRebuilding = true;
    CObjectEditor* rebuilt = OpenObjectEditor(object, owner);
    g_bRebuilding = wasRebuilding;
    if (rebuilt && focusedProperty)
        rebuilt->ShowPropertyEditor(rebuilt->FindPropertyEditor(focusedObject, focusedProperty, focusedIndex));
}

void CObjectEditor::GoBack()
{
    CObjectEditorHistory& history = GetObjectEditorHistory();
    if (m_bObjectGone || history.GetCount() <= 1 || !IsVisible())
        return;
    CToolkitDispatchScope scope;
    history.RemoveNewest();
    ObjectEditorHistoryEntry* entry = history.GetNewest();
    OpenObjectEditor(entry->m_Object.Get(), entry->m_FileOwner.Get());
}

CPropertyEditor* CObjectEditor::FindPropertyEditor(const void* editedObject, const CProperty* property, uint32_t n) const
{
    for (const std::unique_ptr<CPropertyEditor>& editor : m_PropertyEditors) {
        if (editor->GetEditedObject() != editedObject || editor->GetProperty() != property)
            continue;
        if (n == 0)
            return editor.get();
        --n;
    }
    return nullptr;
}

CPropertyEditor* FindPropertyEditorInCurrentObjectEditor(
    const void* editedObject, const CProperty* property, uint32_t n)
{
    CObjectEditor* editor = GetCurrentObjectEditor();
    return editor ? editor->FindPropertyEditor(editedObject, property, n) : nullptr;
}

void ForgetObjectInPropertyPanesOfEditors(CObject* object)
{
    if (!object)
        return;
    CObjectEditorHistory& history = GetObjectEditorHistory();
    if (history.Refers(object))
        history.Clear();
}
