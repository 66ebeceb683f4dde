/*
 * Moves a CJString field between objects, text lines, binary records and bit messages. Text
 * holding line feeds is written as a brace-delimited block that SetValueFromText reads back line
 * by line, while the binary form is length-prefixed eight-bit text; both of these readers decode
 * Unicode hex escapes as their last step. Only CopyValue goes through the setter, and the other
 * methods that change the value write the field directly.
 */
#include "objects/StringProperty.h"

#include <new>

#include "objects/BitMessageBuffer.h"
#include "objects/ObjectStream.h"

CJStringProperty::CJStringProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
                                   const char* defaultText, Setter setter, int32_t lineCount)
    : CProperty(name, nullptr, fieldOffset, fieldSize, level)
    , m_DefaultText(defaultText)
    , m_LineCount(lineCount)
    , m_bMultiLine(lineCount > 1)
    , m_pSetter(setter)
{
}

CProperty* CJStringProperty::Clone() const
{
    return new CJStringProperty(*this);
}

bool CJStringProperty::IsSimpleValue() const
{
    return true;
}

// The source is read at the other property's offset and the destination is written through this
// one, so the field may sit at different places in the two objects. The setter receives a
// temporary that dies when it returns, so it must copy what it wants to keep.
void CJStringProperty::CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const
{
    const CJString& text = *reinterpret_cast<const CJString*>(static_cast<const char*>(source)
                                                              + sourceProperty.GetFieldOffset());
    if (m_pSetter)
        m_pSetter(destination, CJString(text));
    else
        FieldOf<CJString>(destination) = text;
}

bool CJStringProperty::IsEqual(const void* object, const void* other, const CProperty& otherProperty) const
{
    const CJString& text = *reinterpret_cast<const CJString*>(static_cast<const char*>(other)
                                                              + otherProperty.GetFieldOffset());
    return FieldOf<CJString>(object) == text;
}

// Expects raw memory: running it over a live string would lose that string without destroying it.
// DestroyValue is its counterpart.
void CJStringProperty::ConstructValue(void* object) const
{
    new (&FieldOf<CJString>(object)) CJString();
}

void CJStringProperty::DestroyValue(void* object) const
{
    FieldOf<CJString>(object).~CJString();
}

void CJStringProperty::SetDefault(void* object) const
{
    FieldOf<CJString>(object) = m_DefaultText;
}

CJString& CJStringProperty::GetValueText(const void* object, CJString& out) const
{
    out = FieldOf<CJString>(object);
    return out;
}

void CJStringProperty::SetValueFromText(void* object, const CJString& text, CObjectStream* stream) const
{
    CJString& field = FieldOf<CJString>(object);
    // Without a stream there are no further lines to fetch, so the word is then stored as ordinary
    // text.
    if (text.CompareNoCaseChars("multi-line") == 0 && stream) {
        field.Empty();
        CJString line;
        stream->ReadLine(line);  // "{"
        while (stream->ReadLine(line)) {
            // Trimming serves only the test for the closing brace, which may be indented; the line
            // itself is appended with its spaces. The end of the stream also ends the block.
            CJString trimmed(line);
            trimmed.TrimLeft();
            trimmed.TrimRight();
            if (trimmed == "}")
                break;
            if (field.IsNotEmpty())
                field.AppendChar('\n');
            field += line;
        }
    } else {
        field = text;
    }
    field.DecodeUnicodeHexEscapes();
}

bool CJStringProperty::ShouldSave(const void* object) const
{
    // Tests for an empty field, not for the default text; IsDefault makes that comparison.
    return IsAlwaysSaved() || FieldOf<CJString>(object).IsNotEmpty();
}

bool CJStringProperty::IsDefault(const void* object) const
{
    return FieldOf<CJString>(object) == m_DefaultText;
}

void CJStringProperty::WriteTextValue(const void* object, CObjectStream& stream) const
{
    const CJString& text = FieldOf<CJString>(object);
    if (text.FindChar('\n') < 0) {
        stream.WriteStringLine(text);
        return;
    }
    stream.WriteLine("multi-line");
    // Only the opening brace is written without indentation. The former setting is put back rather
    // than simply switched on, so a stream with indentation disabled stays that way.
    bool indenting = stream.IsIndentEnabled();
    stream.SetIndentEnabled(false);
    stream.WriteLine("{");
    stream.SetIndentEnabled(indenting);
    stream.WriteStringLine(text);
    stream.WriteLine("}");
}

void CJStringProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    CJString narrow;
    FieldOf<CJString>(object).ToEightBitText(narrow);
    stream.WriteLengthPrefixedString(narrow.GetCString());
}

bool CJStringProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    uint32_t length = 0;
    stream.ReadDword(&length);
    uint32_t left = stream.GetSize() - stream.Tell();
    // Checked before the buffer is requested: a damaged length of 4000000000 with 20 bytes left is
    // refused and the field keeps its value.
    if (length > left)
        return false;
    CJString& field = FieldOf<CJString>(object);
    char* buffer = field.GetBufferDiscard(length);
    uint32_t read = stream.Read(buffer, length);
    // The length follows the bytes that really arrived, so a short read leaves a shorter string
    // and the method returns false.
    field.SetLength(static_cast<int32_t>(read));
    field.DecodeUnicodeHexEscapes();
    return read == length;
}

void CJStringProperty::WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void*) const
{
    buffer.WriteString(FieldOf<CJString>(object));
}

void CJStringProperty::ReadFromMessage(void* object, CBitMessageBuffer& buffer) const
{
    buffer.ReadString(FieldOf<CJString>(object));
}

void* CJStringProperty::AllocateValueArray(uint32_t count, uint32_t first, uint32_t last) const
{
    char* block = static_cast<char*>(CProperty::AllocateValueArray(count, first, last));
    // The elements must be live strings before anything assigns to them, so each is constructed in
    // place, one storage size apart.
    for (uint32_t i = 0; i < count; ++i)
        new (block + i * GetStorageSize()) CJString();
    return block;
}
