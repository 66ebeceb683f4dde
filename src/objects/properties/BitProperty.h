// CBitProperty: the bit or bits of a 32-bit flag word that one property owns
// (its mask); several bit properties share one word. Its value is true when
// any of the mask bits is set; it is written "0" or "1", as one byte in the
// binary form and one bit in the bit-packed form.
//
// The setter, when there is one, receives the word masked to the mask bits
// (the mask for true, 0 for false) from CopyValue and SetValueFromText, and
// must merge it into the object's word itself.
//
// A bit cannot be an element of an array: the array-storage operations
// report a programming error and do nothing. (A dynamic value block holds a
// whole word, so a bit can still be a dynamic property.)
#pragma once

#include <cstdint>

#include "objects/properties/Property.h"

class CBitProperty : public CProperty {
public:
    using Setter = void (*)(void* object, uint32_t word);

    CBitProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, uint32_t mask, int32_t level,
        uint8_t defaultValue, Setter setter);

    CProperty* Clone() const override;
    bool IsSimpleValue() const override;
    // A spin row (a check box for bools and bits), through the editors' hook.
    void CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label) override;

    void CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const override;
    // The masked words are compared.
    bool IsEqual(const void* object, const void* other, const CProperty& otherProperty) const override;
    void SetDefault(void* object) const override;
    bool IsDefault(const void* object) const override;
    CJString& GetValueText(const void* object, CJString& out) const override;
    void SetValueFromText(void* object, const CJString& text, CObjectStream* stream) const override;

    void WriteBinary(const void* object, CObjectStream& stream) const override;
    bool ReadBinary(void* object, CObjectStream& stream) const override;
    void WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void* reference) const override;
    void ReadFromMessage(void* object, CBitMessageBuffer& buffer) const override;

    uint32_t GetBitMask() const override;

    void* AllocateValueArray(uint32_t count, uint32_t first, uint32_t last) const override;
    void MoveValue(void* destination, const void* source) const override;

    bool GetValue(const void* object) const { return (FieldOf<uint32_t>(object) & m_Mask) != 0; }
    uint8_t GetDefault() const { return m_Default; }
    Setter GetSetter() const { return m_pSetter; }

private:
    // Sets or clears the mask bits directly.
    void StoreBits(void* object, bool value) const;
    // Through the setter when there is one.
    void SetValue(void* object, bool value) const;
    void ReportElementUse(const char* operation) const;

    uint8_t m_Default;
    uint32_t m_Mask;
    Setter m_pSetter;
};
