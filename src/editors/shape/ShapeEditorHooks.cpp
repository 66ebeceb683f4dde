/*
 * Registers the function that builds a shape property's row, through a static object's constructor
 * and again on request.
 */
#include "editors/shape/ShapeEditorHooks.h"

#include "editors/objecteditor/ObjectEditor.h"
#include "editors/shape/Shape2DPropertyEditor.h"
#include "graphics/shapes/Shape2DProperty.h"
#include "objects/properties/PropertyEditorHooks.h"

namespace {

// The downcast is unchecked: it relies on this maker being registered for the Shape kind alone,
// whose properties are CShape2DProperty.
void MakeShapeRow(
    CProperty& property, CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label)
{
    editor->AddPropertyEditor(new CShape2DPropertyEditor(static_cast<CShape2DProperty*>(&property),
                                  topProperty, editor, editedObject),
        label);
}

struct CShapeEditorHooksAtStartup {
    CShapeEditorHooksAtStartup() { InstallShapeEditorHooks(); }
} g_installShapeHooks;

} // namespace

void InstallShapeEditorHooks()
{
    SetPropertyEditorMaker(PropertyEditorKind::Shape, &MakeShapeRow);
}
