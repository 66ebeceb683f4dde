// CIntProperty and CLongProperty: signed 32-bit fields ("%d"), clamped to
// their range when one is declared. CLongProperty differs only in the editor
// it will get. Both keep a spin step of 1 and have no named values.
//
// Bit-packed form: with a range, the fewest bits the range needs (see
// CBitMessageBuffer::WriteRangedInt); without, a 4-byte word.
#pragma once

#include "objects/properties/TemplateValueProperty.h"

class CIntProperty : public CTemplateValueProperty<int32_t, CStringIntConverter> {
public:
    // minimum == maximum declares no range.
    CIntProperty(const char* name, const char* units, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
        int32_t defaultValue, Setter setter, int32_t minimum, int32_t maximum);
    CIntProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
        int32_t defaultValue, Setter setter, int32_t minimum, int32_t maximum);

    CProperty* Clone() const override;
    void WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void* reference) const override;
    void ReadFromMessage(void* object, CBitMessageBuffer& buffer) const override;
};

class CLongProperty : public CIntProperty {
public:
    using CIntProperty::CIntProperty;
    CProperty* Clone() const override;
    void CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label) override;
};
