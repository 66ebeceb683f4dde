/*
 * Reads and changes one masked part of a 32-bit word and converts it to and from text, bytes and
 * message bits. Copying and reading text go through the setter when one was given; restoring the
 * default and the binary and message readers write the word directly through StoreBits.
 */
#include "objects/properties/BitProperty.h"

#include "foundation/system/FrameworkServices.h"
#include "objects/files/ObjectStream.h"
#include "objects/messages/BitMessageBuffer.h"
#include "objects/properties/PropertyEditorHooks.h"
#include "objects/properties/ValueConverters.h"

CBitProperty::CBitProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, uint32_t mask,
    int32_t level, uint8_t defaultValue, Setter setter)
    : CProperty(name, nullptr, fieldOffset, fieldSize, level)
    , m_Default(defaultValue)
    , m_Mask(mask)
    , m_pSetter(setter)
{
}

CProperty* CBitProperty::Clone() const
{
    return new CBitProperty(*this);
}

void CBitProperty::CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label)
{
    MakePropertyEditor(PropertyEditorKind::Bit, *this, editor, editedObject, topProperty, label);
}

bool CBitProperty::IsSimpleValue() const
{
    return true;
}

void CBitProperty::StoreBits(void* object, bool value) const
{
    uint32_t& word = FieldOf<uint32_t>(object);
    // Only the mask bits change, because other properties keep theirs in the same word. With mask
    // 0x4, the word 0x3 becomes 0x7 for true and stays 0x3 for false.
    word = value ? (word | m_Mask) : (word & ~m_Mask);
}

void CBitProperty::SetValue(void* object, bool value) const
{
    if (m_pSetter)
        m_pSetter(object, value ? m_Mask : 0);
    else
        StoreBits(object, value);
}

void CBitProperty::CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const
{
    uint32_t word = *reinterpret_cast<const uint32_t*>(
        static_cast<const char*>(source) + sourceProperty.GetFieldOffset());
    // The source property's own offset and mask pick the bits, as it may sit elsewhere in its
    // word. StoreBits needs only to know whether a bit is left, so a source bit 0x10 can set a
    // destination bit 0x2. A setter gets the cut word as it is.
    word &= sourceProperty.GetBitMask();
    if (m_pSetter)
        m_pSetter(destination, word);
    else
        StoreBits(destination, word != 0);
}

bool CBitProperty::IsEqual(const void* object, const void* other, const CProperty& otherProperty) const
{
    uint32_t otherWord = *reinterpret_cast<const uint32_t*>(
        static_cast<const char*>(other) + otherProperty.GetFieldOffset());
    // Compares bits, not truth values: under mask 0x3 the words 1 and 2 are both true but not
    // equal.
    return (FieldOf<uint32_t>(object) & m_Mask) == (otherWord & otherProperty.GetBitMask());
}

void CBitProperty::SetDefault(void* object) const
{
    StoreBits(object, m_Default != 0);
}

bool CBitProperty::IsDefault(const void* object) const
{
    // Compares truth values, so a default of 1 matches a wider mask with just one of its bits set.
    return GetValue(object) == (m_Default != 0);
}

CJString& CBitProperty::GetValueText(const void* object, CJString& out) const
{
    out = GetValue(object) ? "1" : "0";
    return out;
}

void CBitProperty::SetValueFromText(void* object, const CJString& text, CObjectStream*) const
{
    SetValue(object, CStringIntConverter::Parse(text) != 0);
}

void CBitProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    stream.WriteByte(GetValue(object) ? 1 : 0);
}

bool CBitProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    // Starts from the present value, so a read that leaves the byte untouched stores the same
    // truth value again.
    uint8_t byte = GetValue(object) ? 1 : 0;
    stream.ReadByte(&byte);
    StoreBits(object, byte != 0);
    return true;
}

void CBitProperty::WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void*) const
{
    buffer.WriteBool(GetValue(object));
}

void CBitProperty::ReadFromMessage(void* object, CBitMessageBuffer& buffer) const
{
    // Unlike the binary reader this starts from false, so a read that delivers nothing clears the
    // bits.
    bool value = false;
    buffer.ReadBool(value);
    StoreBits(object, value);
}

uint32_t CBitProperty::GetBitMask() const
{
    return m_Mask;
}

// --- array storage: not supported ----------------------------------------------------

void CBitProperty::ReportElementUse(const char* operation) const
{
    CJString text;
    text.Format("The bit property \"%s\" cannot be an array element (%s).", GetName(), operation);
    ReportProgrammingErrorToGame(text.GetCString());
}

void* CBitProperty::AllocateValueArray(uint32_t, uint32_t, uint32_t) const
{
    ReportElementUse("AllocateValueArray");
    return nullptr;
}

void CBitProperty::MoveValue(void*, const void*) const
{
    ReportElementUse("MoveValue");
}
