/*
 * Gives an unsigned field a range at construction and packs it into fewer message bits where
 * UsesRangedCode allows, a test that sender and receiver must answer alike, with the same limits
 * and names, or later reads start at the wrong bit.
 */
#include "objects/properties/UintProperty.h"

#include "objects/messages/BitMessageBuffer.h"

CUintProperty::CUintProperty(const char* name, const char* units, uint32_t fieldOffset, uint32_t fieldSize,
    int32_t level, uint32_t defaultValue, Setter setter, uint32_t minimum, uint32_t maximum)
    : CTemplateValueProperty(
        name, units, fieldOffset, fieldSize, level, defaultValue, setter, minimum, maximum, 1.0f)
{
    if (minimum == maximum)
        SetLimits(0, 0xFFFFFFFEu);
}

CUintProperty::CUintProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
    uint32_t defaultValue, Setter setter, uint32_t minimum, uint32_t maximum)
    : CTemplateValueProperty(
        name, nullptr, fieldOffset, fieldSize, level, defaultValue, setter, minimum, maximum, 1.0f)
{
    // Text that parses as -1 wraps to 4294967295, which is kept here but clamped to 4294967294
    // under the default range of the constructor with units.
    if (minimum == maximum)
        SetLimits(0, 0xFFFFFFFFu);
}

CProperty* CUintProperty::Clone() const
{
    return new CUintProperty(*this);
}

// Limits 0 to 100 qualify; the default ranges are too wide. Names rule it out because a named
// value may lie outside the limits, such as 0 with 1 to 100, and clamping would lose it.
bool CUintProperty::UsesRangedCode() const
{
    return HasRange() && GetMaximum() < 0x7FFFFFFFu && !GetNamedValues();
}

// Below 0x7FFFFFFF both limits are also valid signed numbers.
void CUintProperty::WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void* reference) const
{
    if (UsesRangedCode())
        buffer.WriteRangedInt(static_cast<int32_t>(GetValue(object)), static_cast<int32_t>(GetMinimum()),
            static_cast<int32_t>(GetMaximum()));
    else
        CTemplateValueProperty::WriteToMessage(object, buffer, reference);
}

void CUintProperty::ReadFromMessage(void* object, CBitMessageBuffer& buffer) const
{
    if (UsesRangedCode())
        FieldOf<uint32_t>(object) = static_cast<uint32_t>(
            buffer.ReadRangedInt(static_cast<int32_t>(GetMinimum()), static_cast<int32_t>(GetMaximum())));
    else
        CTemplateValueProperty::ReadFromMessage(object, buffer);
}
