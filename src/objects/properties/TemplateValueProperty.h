// CTemplateValueProperty<T, Converter>: a numeric field of type T (int32_t,
// uint32_t, float or int64_t) with a default, an optional range, an optional
// setter, a formula for the editor and, for the kinds whose converter allows
// it, named special values ("Unlimited" = 0).
//
// The float and 64-bit properties are this template itself (CFloatProperty,
// CInt64Property); CIntProperty, CLongProperty and CUintProperty add their
// ranged bit-packed form.
//
//   - A range exists when the minimum differs from the maximum. Text read from
//     files is clamped into it; typed shown values are not.
//   - With a range and named values, a number equal to a named value is kept
//     as it is, and a text naming a value reads as that value.
//   - The setter, when there is one, receives every value set by CopyValue,
//     SetValueFromText and SetValueFromShownText; SetDefault and the binary
//     and message reads store into the field directly.
//   - Binary form: the value's bits as one 4- or 8-byte little-endian word;
//     the bit-packed form is the same word, byte-aligned.
#pragma once

#include <cstdint>

#include "objects/properties/Formula.h"
#include "objects/properties/Property.h"
#include "objects/properties/ValueConverters.h"

class CDynamicList;
template <class T> class CTypedDynamicList;

namespace detail {
// The list type of a kind's named values: unsigned kinds use CDynamicList.
template <class T> struct NamedValueListOf {
    using Type = CTypedDynamicList<T>;
};
template <> struct NamedValueListOf<uint32_t> {
    using Type = CDynamicList;
};
} // namespace detail

template <class T, class Converter> class CTemplateValueProperty : public CProperty {
public:
    using ValueType = T;
    using StepType = typename Converter::StepType;
    using Setter = void (*)(void* object, T value);
    using NamedValueList = typename detail::NamedValueListOf<T>::Type;

    // units may be null.
    CTemplateValueProperty(const char* name, const char* units, uint32_t fieldOffset, uint32_t fieldSize,
        int32_t level, T defaultValue, Setter setter, T minimum, T maximum, StepType spinStep);
    CTemplateValueProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
        T defaultValue, Setter setter, T minimum, T maximum, StepType spinStep);
    // The copy has its own named values and shares the formula.
    CTemplateValueProperty(const CTemplateValueProperty& other);
    ~CTemplateValueProperty() override;

    CProperty* Clone() const override;
    bool IsSimpleValue() const override;
    // A spin row (a check box for bools and bits), through the editors' hook.
    void CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label) override;

    void CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const override;
    bool IsEqual(const void* object, const void* other, const CProperty& otherProperty) const override;
    void SetDefault(void* object) const override;
    bool IsDefault(const void* object) const override;
    // The name of a named value equal to the field, else the number.
    CJString& GetValueText(const void* object, CJString& out) const override;
    void SetValueFromText(void* object, const CJString& text, CObjectStream* stream) const override;

    void WriteBinary(const void* object, CObjectStream& stream) const override;
    // Always true, as the value's reader always was: a short read leaves the
    // missing bytes of the field as they were.
    bool ReadBinary(void* object, CObjectStream& stream) const override;
    void WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void* reference) const override;
    // A word past the end of the message leaves the field unchanged.
    void ReadFromMessage(void* object, CBitMessageBuffer& buffer) const override;
    // Null when count values would not fit 32 bits of bytes.
    void* AllocateValueArray(uint32_t count, uint32_t first, uint32_t last) const override;

    // --- the editor's values -------------------------------------------------------
    // A number typed in shown units, through the formula's inverse; no range
    // check.
    virtual void SetValueFromShownText(void* object, const CJString& text) const;
    T GetShownValue(const void* object) const { return m_pFormula->Forward(GetValue(object)); }

    // --- attributes --------------------------------------------------------------------
    T GetValue(const void* object) const { return FieldOf<T>(object); }
    T GetMinimum() const { return m_Minimum; }
    T GetMaximum() const { return m_Maximum; }
    bool HasRange() const { return m_Minimum != m_Maximum; }
    void SetLimits(T minimum, T maximum)
    {
        m_Minimum = minimum;
        m_Maximum = maximum;
    }
    StepType GetSpinStep() const { return m_SpinStep; }
    T GetDefault() const { return m_Default; }
    Setter GetSetter() const { return m_pSetter; }
    const CFormula<T>* GetFormula() const { return m_pFormula; }
    // Formulas are shared and never owned; null restores the identity.
    void SetFormula(const CFormula<T>* formula) { m_pFormula = formula ? formula : GetIdentityFormula<T>(); }

    // Appends a named value (creating the list); returns its index.
    int32_t AddNamedValue(T value, const char* name) requires Converter::kHasNamedValues;
    // Null until the first named value.
    const NamedValueList* GetNamedValues() const { return m_pNamedValues; }

protected:
    // Through the setter when there is one, else into the field.
    void StoreValue(void* object, T value) const;
    T Clamp(T value) const;

private:
    T m_Minimum;
    T m_Maximum;
    StepType m_SpinStep;
    T m_Default;
    Setter m_pSetter;
    const CFormula<T>* m_pFormula;
    NamedValueList* m_pNamedValues = nullptr;
};

using CFloatProperty = CTemplateValueProperty<float, CStringFloatConverter>;
using CInt64Property = CTemplateValueProperty<int64_t, CStringSLongLongConverter>;

extern template class CTemplateValueProperty<int32_t, CStringIntConverter>;
extern template class CTemplateValueProperty<uint32_t, CStringUintConverter>;
extern template class CTemplateValueProperty<float, CStringFloatConverter>;
extern template class CTemplateValueProperty<int64_t, CStringSLongLongConverter>;
