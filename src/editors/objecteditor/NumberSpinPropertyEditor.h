// CNumberSpinPropertyEditor<P>: the row of a numeric property (int, uint,
// long, float, 64-bit): a spin showing the value in its display form (the
// property's formula: a one-based index, a percentage), the units after it,
// and, for a property with named values ("Unlimited"), a radio button per
// named value beside a plain-number radio:
//
//   no units:    (o) [spin]  ( ) Unlimited  ( ) Auto
//   with units:  ( ) Unlimited  ( ) Auto  (o) Pixels [spin]
//
// Integer kinds show and read their values as integer text, so values past
// the range a float holds exactly (a uint of 4,000,000,001, a 64-bit count)
// survive an edit. Every change is taken in a checkpoint named
// "NumberSpinControlCheckpoint" and the property's name, and the object
// hears of it.
#pragma once

#include <cstdint>
#include <vector>

#include "editors/objecteditor/PropertyEditor.h"
#include "foundation/text/String.h"
#include "objects/properties/IntProperty.h"
#include "objects/properties/UintProperty.h"

class CJCheckBox;
class CJSpin;

template <class P> class CNumberSpinPropertyEditor : public CPropertyEditor {
public:
    using ValueType = typename P::ValueType;
    // A property whose step is 0 spins by this.
    static constexpr float kDefaultStep = 0.5f;
    // SetRange's step.
    static constexpr float kRangeStep = 0.1f;

    CNumberSpinPropertyEditor(P* property, CProperty* categoryProperty, CObjectEditor* objectEditor,
        void* editedObject);
    ~CNumberSpinPropertyEditor() override;

    void CreateControls(bool enabled) override;
    bool OnCommand(CJWindow* sender, uint32_t code) override;
    // The spin only.
    void SetEnabled(bool enabled) override;
    // The named value's radio and an empty spin when the value is named,
    // else the plain radio and the number.
    void UpdateFromValue() override;
    // Limits of the spin and its field, and a step of 0.1.
    virtual void SetRange(float minimum, float maximum);
    // Run after the spin set the value; nothing here.
    virtual void AfterValueSet();

    CJSpin* GetSpin() const { return m_pSpin; }
    // Null without named values.
    CJCheckBox* GetPlainRadio() const { return m_pPlainRadio; }
    const std::vector<CJCheckBox*>& GetNamedRadios() const { return m_NamedRadios; }
    const CJString& GetUnits() const { return m_Units; }

private:
    uint32_t GetNamedValueCount() const;
    // The spin shows the stored value in its display form.
    void ShowValue(ValueType stored);
    void StoreValue(ValueType value);
    void ApplySpinText();
    void ChoosePlainNumber();
    void ChooseNamedValue(uint32_t index);

    P* m_pTypedProperty;
    CJSpin* m_pSpin = nullptr;
    CJCheckBox* m_pPlainRadio = nullptr;
    std::vector<CJCheckBox*> m_NamedRadios;
    CJString m_Units;
};

extern template class CNumberSpinPropertyEditor<CIntProperty>;
extern template class CNumberSpinPropertyEditor<CUintProperty>;
extern template class CNumberSpinPropertyEditor<CLongProperty>;
extern template class CNumberSpinPropertyEditor<CFloatProperty>;
extern template class CNumberSpinPropertyEditor<CInt64Property>;
