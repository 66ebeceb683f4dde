// CTextPropertyEditor<P>: the row of a string property: one edit field,
// one line high, or as many lines as the property asks for (Enter then
// breaks a line), with the zoom editor on F2. Every change of the field is
// applied at once in a checkpoint named "TextPropertyCheckpoint" and the
// property's name. The row sends no change notice and never rebuilds the
// editor: a text changes no other row.
#pragma once

#include <cstdint>

#include "editors/objecteditor/PropertyEditor.h"
#include "objects/properties/StringProperty.h"

class CJEdit;

template <class P> class CTextPropertyEditor : public CPropertyEditor {
public:
    // The edit field is at least as wide as this text.
    static constexpr const char* kSampleText = "Max Edit Field Width Example Text WWWWWWWWWWW";

    CTextPropertyEditor(P* property, CProperty* categoryProperty, CObjectEditor* objectEditor, void* editedObject);
    ~CTextPropertyEditor() override;

    // A multi-line property's label is as high as its field, so the next
    // row starts below the field.
    int32_t GetLabelHeight() override;
    void CreateControls(bool enabled) override;
    bool OnCommand(CJWindow* sender, uint32_t code) override;
    void SetEnabled(bool enabled) override;
    void UpdateFromValue() override;

    // A copy of the string held by the edited object.
    CJString GetEditedText() const;
    CJEdit* GetEdit() const { return m_pEdit; }

private:
    bool IsMultiLine() const;
    void ApplyText();

    P* m_pTypedProperty;
    CJEdit* m_pEdit = nullptr;
};

extern template class CTextPropertyEditor<CJStringProperty>;
