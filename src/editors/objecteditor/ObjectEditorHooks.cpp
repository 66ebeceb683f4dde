/*
 * Connects the property classes to the object editor's row editors, so that a property can create
 * its row without knowing the editor classes. For each kind of property a maker function is
 * registered; when called, it casts the property to its concrete class and builds the matching row
 * editor, or passes the work on to the array or object pointer functions. A static object
 * registers everything at program start, together with the hooks for forgetting an object and for
 * adding a button.
 */
#include "editors/objecteditor/ObjectEditorHooks.h"

#include "editors/objecteditor/ArrayPropertyEditors.h"
#include "editors/objecteditor/CheckBoxPropertyEditor.h"
#include "editors/objecteditor/ColorPropertyEditor.h"
#include "editors/objecteditor/ListPropertyEditor.h"
#include "editors/objecteditor/NumberSpinPropertyEditor.h"
#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/PObjectPropertyEditor.h"
#include "editors/objecteditor/PointPropertyEditor.h"
#include "editors/objecteditor/TextPropertyEditor.h"
#include "game/audio/Audio.h"
#include "objects/properties/BitProperty.h"
#include "objects/properties/BoolProperty.h"
#include "objects/properties/ColorProperty.h"
#include "objects/properties/IntProperty.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/properties/PropertyEditorHooks.h"
#include "objects/properties/UintProperty.h"
#include "objects/reflection/PropertyPaneHooks.h"

namespace {

// Each instantiation is a plain function with the signature the registry takes. AddPropertyEditor
// becomes the owner of the new editor, so nothing is deleted here.
template <template <class> class Editor, class P>
void MakeRowEditor(CProperty& property, CObjectEditor* editor, void* editedObject, CProperty* topProperty,
    const char* label)
{
    editor->AddPropertyEditor(new Editor<P>(static_cast<P*>(&property), topProperty, editor, editedObject), label);
}

// CColorPropertyEditor is not a template over the property class, so it cannot go through
// MakeRowEditor.
void MakeColorRow(CProperty& property, CObjectEditor* editor, void* editedObject, CProperty* topProperty,
    const char* label)
{
    editor->AddPropertyEditor(
        new CColorPropertyEditor(static_cast<CColorProperty*>(&property), topProperty, editor, editedObject), label);
}

// The row takes the property's three options: the first through its
// setter, the others directly.
void MakeListRow(CProperty& property, CObjectEditor* editor, void* editedObject, CProperty* topProperty,
    const char* label)
{
    auto& list = static_cast<CListPropertyABC&>(property);
    auto* row = new CListPropertyEditor(&list, topProperty, editor, editedObject);
    // Options are numbered from 1. They are set before the row is handed over, so the editor is
    // fully configured when the window files it.
    row->SetFirstOption(list.GetEditorOption(1));
    row->SetOfferEdit(list.GetEditorOption(2));
    row->SetOfferNew(list.GetEditorOption(3));
    editor->AddPropertyEditor(row, label);
}

void MakeArrayRows(CProperty& property, CObjectEditor* editor, void* editedObject, CProperty* topProperty,
    const char* label)
{
    CreateArrayPropertyEditors(static_cast<CPropertyArrayProperty&>(property), editor, editedObject, topProperty, label);
}

void MakeObjectPointerRows(CProperty& property, CObjectEditor* editor, void* editedObject, CProperty* topProperty,
    const char* label)
{
    CreateObjectPointerPropertyEditors(
        static_cast<CPObjectProperty&>(property), editor, editedObject, topProperty, label);
}

void AddEditorButton(CObjectEditor* editor, const char* title, CCommand* command)
{
    editor->AddEditorButton(title, command);
}

// The constructor runs during static initialisation, whose order between source files the language
// does not fix. The setters called from it must therefore not depend on another file's global
// having been constructed.
struct CObjectEditorHooksAtStartup {
    CObjectEditorHooksAtStartup() { InstallObjectEditorHooks(); }
} g_installHooks;

} // namespace

void InstallObjectEditorHooks()
{
    // Kind and property class must agree in every line, because the makers use an unchecked
    // static_cast. Pairing Uint with CIntProperty would still compile and then treat the property
    // as the wrong class.
    SetPropertyEditorMaker(PropertyEditorKind::Int, &MakeRowEditor<CNumberSpinPropertyEditor, CIntProperty>);
    SetPropertyEditorMaker(PropertyEditorKind::Uint, &MakeRowEditor<CNumberSpinPropertyEditor, CUintProperty>);
    SetPropertyEditorMaker(PropertyEditorKind::Long, &MakeRowEditor<CNumberSpinPropertyEditor, CLongProperty>);
    SetPropertyEditorMaker(PropertyEditorKind::Float, &MakeRowEditor<CNumberSpinPropertyEditor, CFloatProperty>);
    SetPropertyEditorMaker(PropertyEditorKind::Int64, &MakeRowEditor<CNumberSpinPropertyEditor, CInt64Property>);
    SetPropertyEditorMaker(PropertyEditorKind::Bool, &MakeRowEditor<CCheckBoxPropertyEditor, CBoolProperty>);
    SetPropertyEditorMaker(PropertyEditorKind::Bit, &MakeRowEditor<CCheckBoxPropertyEditor, CBitProperty>);
    SetPropertyEditorMaker(PropertyEditorKind::String, &MakeRowEditor<CTextPropertyEditor, CJStringProperty>);
    SetPropertyEditorMaker(PropertyEditorKind::Array, &MakeArrayRows);
    SetPropertyEditorMaker(PropertyEditorKind::ObjectPointer, &MakeObjectPointerRows);
    SetPropertyEditorMaker(PropertyEditorKind::Color, &MakeColorRow);
    SetPropertyEditorMaker(PropertyEditorKind::Point, &MakeRowEditor<CPointRowEditor, CPointProperty>);
    SetPropertyEditorMaker(PropertyEditorKind::FPoint, &MakeRowEditor<CPointRowEditor, CFPointProperty>);
    SetPropertyEditorMaker(PropertyEditorKind::List, &MakeListRow);
    SetForgetObjectInPropertyPanesHook(&ForgetObjectInPropertyPanesOfEditors);
    SetAudioEditorButtonHook(&AddEditorButton);
}
