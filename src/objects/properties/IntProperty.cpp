/*
 * Supplies the message form of ranged integers and leaves unranged ones to the template base,
 * which also receives the constructor's fixed spin step. Writing and reading branch on the same
 * HasRange test and pass the same bounds, so both ends of a message must declare the property with
 * an identical range.
 */
#include "objects/properties/IntProperty.h"

#include "objects/messages/BitMessageBuffer.h"
#include "objects/properties/PropertyEditorHooks.h"

CIntProperty::CIntProperty(const char* name, const char* units, uint32_t fieldOffset, uint32_t fieldSize,
    int32_t level, int32_t defaultValue, Setter setter, int32_t minimum, int32_t maximum)
    : CTemplateValueProperty(
        name, units, fieldOffset, fieldSize, level, defaultValue, setter, minimum, maximum, 1.0f)
{
}

CIntProperty::CIntProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
    int32_t defaultValue, Setter setter, int32_t minimum, int32_t maximum)
    : CIntProperty(name, nullptr, fieldOffset, fieldSize, level, defaultValue, setter, minimum, maximum)
{
}

CProperty* CIntProperty::Clone() const
{
    return new CIntProperty(*this);
}

void CIntProperty::WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void* reference) const
{
    // The reference object plays no part in the ranged form; only the base class is given it.
    if (HasRange())
        buffer.WriteRangedInt(GetValue(object), GetMinimum(), GetMaximum());
    else
        CTemplateValueProperty::WriteToMessage(object, buffer, reference);
}

void CIntProperty::ReadFromMessage(void* object, CBitMessageBuffer& buffer) const
{
    // Stores straight into the field, so a declared setter does not run for a ranged value.
    if (HasRange())
        FieldOf<int32_t>(object) = buffer.ReadRangedInt(GetMinimum(), GetMaximum());
    else
        CTemplateValueProperty::ReadFromMessage(object, buffer);
}

CProperty* CLongProperty::Clone() const
{
    return new CLongProperty(*this);
}

void CLongProperty::CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label)
{
    MakePropertyEditor(PropertyEditorKind::Long, *this, editor, editedObject, topProperty, label);
}
