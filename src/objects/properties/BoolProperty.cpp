/*
 * Handles a truth value kept in one byte. The paths that store a value first reduce it to true or
 * false, while comparing, text and binary output use the byte as it stands. Copying and reading
 * text call the setter if there is one; SetDefault and the two readers store the byte directly.
 */
#include "objects/properties/BoolProperty.h"

#include "objects/files/ObjectStream.h"
#include "objects/messages/BitMessageBuffer.h"
#include "objects/properties/PropertyEditorHooks.h"
#include "objects/properties/ValueConverters.h"

CBoolProperty::CBoolProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
    uint8_t defaultValue, Setter setter)
    : CProperty(name, nullptr, fieldOffset, fieldSize, level)
    , m_pSetter(setter)
    , m_Default(defaultValue)
{
}

CProperty* CBoolProperty::Clone() const
{
    return new CBoolProperty(*this);
}

void CBoolProperty::CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label)
{
    MakePropertyEditor(PropertyEditorKind::Bool, *this, editor, editedObject, topProperty, label);
}

bool CBoolProperty::IsSimpleValue() const
{
    return true;
}

void CBoolProperty::CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const
{
    // The byte is read at the source property's offset, which may differ from this property's, and
    // a source byte of 5 arrives as true.
    bool value = static_cast<const uint8_t*>(source)[sourceProperty.GetFieldOffset()] != 0;
    if (m_pSetter)
        m_pSetter(destination, value);
    else
        StoreByte(destination, value);
}

bool CBoolProperty::IsEqual(const void* object, const void* other, const CProperty& otherProperty) const
{
    return FieldOf<uint8_t>(object) == static_cast<const uint8_t*>(other)[otherProperty.GetFieldOffset()];
}

void CBoolProperty::SetDefault(void* object) const
{
    StoreByte(object, m_Default != 0);
}

bool CBoolProperty::IsDefault(const void* object) const
{
    // Compares the raw byte with the default, so the default has to be given as 0 or 1 to match
    // what SetDefault stores.
    return FieldOf<uint8_t>(object) == m_Default;
}

bool CBoolProperty::ShouldSave(const void* object) const
{
    return !IsDefault(object) || IsAlwaysSaved();
}

CJString& CBoolProperty::GetValueText(const void* object, CJString& out) const
{
    return out.Format("%u", static_cast<unsigned>(FieldOf<uint8_t>(object)));
}

void CBoolProperty::SetValueFromText(void* object, const CJString& text, CObjectStream*) const
{
    // Any nonzero number counts as true, so "2" is stored as 1 and written back as "1".
    bool value = CStringIntConverter::Parse(text) != 0;
    if (m_pSetter)
        m_pSetter(object, value);
    else
        StoreByte(object, value);
}

void CBoolProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    stream.WriteByte(FieldOf<uint8_t>(object));
}

bool CBoolProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    // The present byte is the fallback if the stream does not fill it in.
    uint8_t byte = FieldOf<uint8_t>(object);
    stream.ReadByte(&byte);
    StoreByte(object, byte != 0);
    return true;
}

void CBoolProperty::WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void*) const
{
    buffer.WriteBool(GetValue(object));
}

void CBoolProperty::ReadFromMessage(void* object, CBitMessageBuffer& buffer) const
{
    // A message that delivers no bit leaves this false, and the field is then set to 0.
    bool value = false;
    buffer.ReadBool(value);
    StoreByte(object, value);
}
