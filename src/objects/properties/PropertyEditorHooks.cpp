/*
 * Keeps one editor-making function per property kind in a table, which SetPropertyEditorMaker
 * fills and MakePropertyEditor calls through, doing nothing for an empty slot.
 */
#include "objects/properties/PropertyEditorHooks.h"

namespace {

PropertyEditorMaker g_makers[uint32_t(PropertyEditorKind::Count)] = {};

} // namespace

PropertyEditorMaker SetPropertyEditorMaker(PropertyEditorKind kind, PropertyEditorMaker maker)
{
    // Count is the table's size, so it and larger values must not index it.
    if (kind >= PropertyEditorKind::Count)
        return nullptr;
    PropertyEditorMaker& slot = g_makers[uint32_t(kind)];
    const PropertyEditorMaker previous = slot;
    slot = maker;
    return previous;
}

void MakePropertyEditor(PropertyEditorKind kind, CProperty& property, CObjectEditor* editor, void* editedObject,
    CProperty* topProperty, const char* label)
{
    if (kind >= PropertyEditorKind::Count || !editor)
        return;
    if (PropertyEditorMaker maker = g_makers[uint32_t(kind)])
        maker(property, editor, editedObject, topProperty, label);
}
