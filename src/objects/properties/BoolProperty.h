// CBoolProperty: a one-byte truth value, written "0" or "1". Any other
// number reads as 1. The binary form is the byte, the bit-packed form one
// bit. The setter, when there is one, receives the value set by CopyValue
// and SetValueFromText.
#pragma once

#include <cstdint>

#include "objects/properties/Property.h"

class CBoolProperty : public CProperty {
public:
    using Setter = void (*)(void* object, bool value);

    CBoolProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
        uint8_t defaultValue, Setter setter);

    CProperty* Clone() const override;
    bool IsSimpleValue() const override;
    // A spin row (a check box for bools and bits), through the editors' hook.
    void CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label) override;

    void CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const override;
    bool IsEqual(const void* object, const void* other, const CProperty& otherProperty) const override;
    void SetDefault(void* object) const override;
    bool IsDefault(const void* object) const override;
    bool ShouldSave(const void* object) const override;
    CJString& GetValueText(const void* object, CJString& out) const override;
    void SetValueFromText(void* object, const CJString& text, CObjectStream* stream) const override;

    void WriteBinary(const void* object, CObjectStream& stream) const override;
    // Always true; a byte other than 0 reads as 1.
    bool ReadBinary(void* object, CObjectStream& stream) const override;
    void WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void* reference) const override;
    void ReadFromMessage(void* object, CBitMessageBuffer& buffer) const override;

    bool GetValue(const void* object) const { return FieldOf<uint8_t>(object) != 0; }
    uint8_t GetDefault() const { return m_Default; }
    Setter GetSetter() const { return m_pSetter; }

private:
    // Only 0 or 1 ever reaches the byte: the field is a C++ bool.
    void StoreByte(void* object, bool value) const { FieldOf<uint8_t>(object) = value ? 1 : 0; }

    Setter m_pSetter;
    uint8_t m_Default;
};
