// CCheckBoxPropertyEditor<P>: the row of a bool or bit property, one check
// box beside the label. A click stores the box's state (through the
// property's setter when it has one) and tells the object; when the value
// read back differs from the box (the setter refused or changed it), the
// whole editor is rebuilt so that every row shows what the object holds.
// No checkpoint is taken.
#pragma once

#include <cstdint>

#include "editors/objecteditor/PropertyEditor.h"

class CBitProperty;
class CBoolProperty;
class CJCheckBox;

template <class P> class CCheckBoxPropertyEditor : public CPropertyEditor {
public:
    CCheckBoxPropertyEditor(P* property, CProperty* categoryProperty, CObjectEditor* objectEditor,
        void* editedObject);

    void CreateControls(bool enabled) override;
    bool OnCommand(CJWindow* sender, uint32_t code) override;
    // The box and the row's label.
    void SetEnabled(bool enabled) override;
    void UpdateFromValue() override;

    CJCheckBox* GetCheckBox() const { return m_pCheckBox; }

private:
    void Store(bool checked);

    P* m_pTypedProperty;
    CJCheckBox* m_pCheckBox = nullptr;
};

extern template class CCheckBoxPropertyEditor<CBoolProperty>;
extern template class CCheckBoxPropertyEditor<CBitProperty>;
