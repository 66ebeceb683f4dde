#include "editors/objecteditor/ObjectEditorHooks.h"

#include "editors/objecteditor/CheckBoxPropertyEditor.h"
#include "editors/objecteditor/NumberSpinPropertyEditor.h"
#include "editors/objecteditor/ObjectEditor.h"
#include "game/audio/Audio.h"
#include "objects/properties/BitProperty.h"
#include "objects/properties/BoolProperty.h"
#include "objects/properties/IntProperty.h"
#include "objects/properties/PropertyEditorHooks.h"
#include "objects/properties/UintProperty.h"
#include "objects/reflection/PropertyPaneHooks.h"

namespace {

template <template <class> class Editor, class P>
void MakeRowEditor(CProperty& property, CObjectEditor* editor, void* editedObject, CProperty* topProperty,
    const char* label)
{
    editor->AddPropertyEditor(new Editor<P>(static_cast<P*>(&property), topProperty, editor, editedObject), label);
}

void AddEditorButton(CObjectEditor* editor, const char* title, CCommand* command)
{
    editor->AddEditorButton(title, command);
}

struct CObjectEditorHooksAtStartup {
    CObjectEditorHooksAtStartup() { InstallObjectEditorHooks(); }
} g_installHooks;

} // namespace

void InstallObjectEditorHooks()
{
    SetPropertyEditorMaker(PropertyEditorKind::Int, &MakeRowEditor<CNumberSpinPropertyEditor, CIntProperty>);
    SetPropertyEditorMaker(PropertyEditorKind::Uint, &MakeRowEditor<CNumberSpinPropertyEditor, CUintProperty>);
    SetPropertyEditorMaker(PropertyEditorKind::Long, &MakeRowEditor<CNumberSpinPropertyEditor, CLongProperty>);
    SetPropertyEditorMaker(PropertyEditorKind::Float, &MakeRowEditor<CNumberSpinPropertyEditor, CFloatProperty>);
    SetPropertyEditorMaker(PropertyEditorKind::Int64, &MakeRowEditor<CNumberSpinPropertyEditor, CInt64Property>);
    SetPropertyEditorMaker(PropertyEditorKind::Bool, &MakeRowEditor<CCheckBoxPropertyEditor, CBoolProperty>);
    SetPropertyEditorMaker(PropertyEditorKind::Bit, &MakeRowEditor<CCheckBoxPropertyEditor, CBitProperty>);
    SetForgetObjectInPropertyPanesHook(&ForgetObjectInPropertyPanesOfEditors);
    SetAudioEditorButtonHook(&AddEditorButton);
}
