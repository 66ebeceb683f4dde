// How a property's CreateEditor reaches the editors. The row editors live
// above the object model, so each property kind that has one asks this
// table for its maker; the editors fill the table at start-up. A kind
// without a maker gets no row.
#pragma once

#include <cstdint>

class CObjectEditor;
class CProperty;

enum class PropertyEditorKind : uint32_t {
    Int,
    Uint,
    Long,
    Float,
    Int64,
    Bool,
    Bit,
    String,
    Array,
    ObjectPointer,
    Color,
    Point,
    FPoint,
    Shape,
    List,
    Count,
};

// Makes the row editor of property (of the kind the maker was installed
// for) and hands it to editor with the label.
using PropertyEditorMaker = void (*)(
    CProperty& property, CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label);

// Returns the maker it replaces; null removes it.
PropertyEditorMaker SetPropertyEditorMaker(PropertyEditorKind kind, PropertyEditorMaker maker);
// The kind's maker, when there is one and editor is not null.
void MakePropertyEditor(PropertyEditorKind kind, CProperty& property, CObjectEditor* editor, void* editedObject,
    CProperty* topProperty, const char* label);
