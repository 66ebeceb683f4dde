// CUintProperty: an unsigned 32-bit field ("%u", or the name of a named
// value such as "Unlimited"). It always has a range: a declaration without
// one (minimum == maximum) gets 0..4294967294 when it names units and
// 0..4294967295 when it does not.
//
// Bit-packed form: the fewest bits the range needs when the maximum is below
// 0x7FFFFFFF and there are no named values (the value is clamped as a signed
// number); otherwise a 4-byte word.
#pragma once

#include "objects/properties/TemplateValueProperty.h"

class CUintProperty : public CTemplateValueProperty<uint32_t, CStringUintConverter> {
public:
    CUintProperty(const char* name, const char* units, uint32_t fieldOffset, uint32_t fieldSize,
        int32_t level, uint32_t defaultValue, Setter setter, uint32_t minimum, uint32_t maximum);
    CUintProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
        uint32_t defaultValue, Setter setter, uint32_t minimum, uint32_t maximum);

    CProperty* Clone() const override;
    void WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void* reference) const override;
    void ReadFromMessage(void* object, CBitMessageBuffer& buffer) const override;

    // Whether the bit-packed form is the ranged code.
    bool UsesRangedCode() const;
};
