/*
 * Reads, writes, copies and compares a string field of an object, in text, binary and message
 * form. A localised field is two adjacent strings, the source text and its translation; code that
 * assigns the source calls RemakeTranslation afterwards to bring the second up to date. In text
 * form a value goes out on one line where it can, and otherwise as a "multi-line" block closed by
 * "}". The helpers at the top serve that block: the writer uses HasClosingLine to refuse a text
 * that would close it early, and the reader uses EndsMultiLineBlock to find its end.
 */
#include "objects/properties/StringProperty.h"

#include <new>
#include <type_traits>

#include "foundation/system/FrameworkServices.h"
#include "foundation/text/CStringHelpers.h"
#include "objects/files/ObjectStream.h"
#include "objects/libraries/Localization.h"
#include "objects/messages/BitMessageBuffer.h"
#include "objects/properties/PropertyEditorHooks.h"
#include "objects/reflection/Object.h"

namespace {

// A position at or past the end gives 0; a plain subtraction would wrap to a huge count.
uint32_t BytesLeft(CObjectStream& stream)
{
    uint32_t size = stream.GetSize();
    uint32_t position = stream.Tell();
    return position < size ? size - position : 0;
}

bool IsSpaceUnit(char16_t c)
{
    // Wide units above 255 are ruled out before the cast, which would otherwise cut them to a byte
    // that might look like a space.
    return c != 0 && c <= 255 && IsWhitespaceChar(static_cast<char>(c));
}

// Whether units [start, end) read as "}" once the whitespace around is
// trimmed; looked at in place, since a long text has many lines.
template <typename Unit>
bool IsClosingLine(const Unit* units, uint32_t start, uint32_t end)
{
    // Goes through the unsigned type because a negative char would widen to a unit above 255: 0xE9
    // would become 0xFFE9.
    while (start < end && IsSpaceUnit(static_cast<std::make_unsigned_t<Unit>>(units[start])))
        ++start;
    while (end > start && IsSpaceUnit(static_cast<std::make_unsigned_t<Unit>>(units[end - 1])))
        --end;
    return end - start == 1 && units[start] == '}';
}

// Whether a line read inside a multi-line block ends it: trimmed of the
// whitespace at both ends and taken as text (up to a 0 unit), it is "}".
// Looked at in place, from both ends: a long text has many lines.
template <typename Unit>
bool EndsMultiLineBlock(const Unit* units, uint32_t length)
{
    using Unsigned = std::make_unsigned_t<Unit>;
    uint32_t start = 0;
    while (start < length && IsSpaceUnit(static_cast<Unsigned>(units[start])))
        ++start;
    if (start == length || units[start] != '}')
        return false;
    // A 0 unit right after the brace ends the text there, whatever follows it.
    if (start + 1 == length || units[start + 1] == 0)
        return true;
    uint32_t end = length;
    while (end > start + 1 && IsSpaceUnit(static_cast<Unsigned>(units[end - 1])))
        --end;
    // Only whitespace may follow the brace: "  } " ends the block, "} x" does not.
    return end == start + 1;
}

bool EndsMultiLineBlock(const CJString& line)
{
    const uint32_t length = line.GetLength();
    return line.IsWide() ? EndsMultiLineBlock(line.GetWideCString(), length)
                         : EndsMultiLineBlock(line.GetCString(), length);
}

template <typename Unit>
bool HasClosingLine(const Unit* units, uint32_t length)
{
    // The reader ends a line at CR as well as at LF.
    uint32_t start = 0;
    // Runs one past the last unit so that a final line without a line end is checked too. CR LF
    // yields an extra empty line, which can not match.
    for (uint32_t i = 0; i <= length; ++i) {
        if (i == length || units[i] == '\n' || units[i] == '\r') {
            if (IsClosingLine(units, start, i))
                return true;
            start = i + 1;
        }
    }
    return false;
}

} // namespace

CJStringProperty::CJStringProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
    const char* defaultText, Setter setter, int32_t lineCount)
    : CProperty(name, nullptr, fieldOffset, fieldSize, level)
    , m_bLocalized(false)
    , m_DefaultText(defaultText)
    , m_LineCount(lineCount)
    , m_bMultiLine(lineCount > 1)
    , m_pSetter(setter)
{
}

CJStringProperty::CJStringProperty(LocalizedTag, const char* name, uint32_t fieldOffset, uint32_t fieldSize,
    int32_t level, const char* defaultText, Setter setter, int32_t lineCount)
    : CJStringProperty(name, fieldOffset, fieldSize, level, defaultText, setter, lineCount)
{
    // Set in the body because a delegating constructor can not also initialise members.
    m_bLocalized = true;
}

CProperty* CJStringProperty::Clone() const
{
    return new CJStringProperty(*this);
}

bool CJStringProperty::IsSimpleValue() const
{
    return true;
}

void CJStringProperty::CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label)
{
    MakePropertyEditor(PropertyEditorKind::String, *this, editor, editedObject, topProperty, label);
}

// The translation is the string right after the field, so a localised property needs room for two
// strings at its offset.
const CJString& CJStringProperty::GetTranslatedText(const void* object) const
{
    return m_bLocalized ? (&FieldOf<CJString>(object))[1] : FieldOf<CJString>(object);
}

void CJStringProperty::RemakeTranslation(void* object) const
{
    if (m_bLocalized)
        TranslatePropertyText(&FieldOf<CJString>(object));
}

void CJStringProperty::CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const
{
    // The source is read at the other property's offset, and that property must describe a string
    // as well.
    const CJString& text = *reinterpret_cast<const CJString*>(
        static_cast<const char*>(source) + sourceProperty.GetFieldOffset());
    if (m_pSetter)
        m_pSetter(destination, CJString(text));
    else
        FieldOf<CJString>(destination) = text;
    // Needed after either path, as the assignment above changes only the source text.
    RemakeTranslation(destination);
}

// Compares the source texts; translations are derived from them and are left out.
bool CJStringProperty::IsEqual(const void* object, const void* other, const CProperty& otherProperty) const
{
    const CJString& text = *reinterpret_cast<const CJString*>(
        static_cast<const char*>(other) + otherProperty.GetFieldOffset());
    return FieldOf<CJString>(object) == text;
}

// Expects raw storage: the strings are built in place, and assigning to them before this would act
// on objects that do not exist yet.
void CJStringProperty::ConstructValue(void* object) const
{
    CJString* field = &FieldOf<CJString>(object);
    new (field) CJString();
    if (m_bLocalized)
        new (field + 1) CJString();
}

void CJStringProperty::DestroyValue(void* object) const
{
    CJString* field = &FieldOf<CJString>(object);
    field->~CJString();
    if (m_bLocalized)
        field[1].~CJString();
}

void CJStringProperty::SetDefault(void* object) const
{
    FieldOf<CJString>(object) = m_DefaultText;
    RemakeTranslation(object);
}

const CJString& CJStringProperty::GetDynamicString(const CObject& object) const
{
    const void* value = object.FindDynamicPropertyValue(*this);
    // An object without a stored value for this property yields the default text, by reference to
    // this property's own member.
    return value ? FieldOf<CJString>(value) : m_DefaultText;
}

CJString& CJStringProperty::GetValueText(const void* object, CJString& out) const
{
    out = FieldOf<CJString>(object);
    return out;
}

void CJStringProperty::SetValueFromText(void* object, const CJString& text, CObjectStream* stream) const
{
    CJString& field = FieldOf<CJString>(object);
    // The word opens a block only when there is a stream to read on from; without one it is stored
    // as ordinary text.
    if (text.CompareNoCaseChars("multi-line") == 0 && stream) {
        field.Empty();
        CJString line;
        stream->ReadLine(line); // "{"
        // Every line after the first starts with a line feed, blank first
        // lines included: a text that begins with line feeds reads back as
        // it was written.
        bool first = true;
        while (stream->ReadLine(line)) {
            if (EndsMultiLineBlock(line))
                break;
            // Line feeds go between lines, not after them: the lines "", "a" and "b" give
            // "\na\nb", with no line feed at the end.
            if (!first)
                field.AppendChar('\n');
            first = false;
            field += line;
        }
    } else {
        field = text;
    }
    field.DecodeUnicodeHexEscapes();
    RemakeTranslation(object);
}

// Tests for an empty text, not for the default, so a text equal to a non-empty default is still
// written.
bool CJStringProperty::ShouldSave(const void* object) const
{
    return IsAlwaysSaved() || FieldOf<CJString>(object).IsNotEmpty();
}

bool CJStringProperty::IsDefault(const void* object) const
{
    return FieldOf<CJString>(object) == m_DefaultText;
}

// False for a text such as "a\n}\nb", whose middle line the reader would take for the end of the
// block.
bool CJStringProperty::CanWriteMultiLine(const CJString& text)
{
    const uint32_t length = text.GetLength();
    if (text.IsWide())
        return !HasClosingLine(text.GetWideCString(), length);
    return !HasClosingLine(text.GetCString(), length);
}

void CJStringProperty::WriteTextValue(const void* object, CObjectStream& stream) const
{
    const CJString& text = FieldOf<CJString>(object);
    // On one line the reader would split a text at a CR, and would take the
    // word "multi-line" for the start of a block: those go as a block too.
    if (text.FindChar('\n') < 0 && text.FindChar('\r') < 0 && text.CompareNoCaseChars("multi-line") != 0) {
        stream.WriteStringLine(text);
        return;
    }
    if (!CanWriteMultiLine(text)) {
        CJString message;
        message.Format(
            "The text of the \"%s\" property has a line that reads as \"}\" and ends its multi-line "
            "block early, so it can not be saved as text.",
            GetName());
        ReportProgrammingErrorToGame(message.GetCString());
        // The stream is put in error so the save is seen to fail, and the empty line still ends
        // the line in progress.
        stream.SetError(stream.GetNameRef(), message);
        stream.WriteLine("");
        return;
    }
    // Line ends indent the next line, so indentation stays off from the end
    // of "multi-line" to the end of the content: "{" and the content sit at
    // column 0 and the content reads back unchanged.
    bool indenting = stream.IsIndentEnabled();
    stream.SetIndentEnabled(false);
    stream.WriteLine("multi-line");
    stream.WriteLine("{");
    stream.WriteString(text);
    // Restored before the last line end, so the closing "}" may be indented; the reader trims
    // whitespace around it.
    stream.SetIndentEnabled(indenting);
    stream.WriteLine("");
    stream.WriteLine("}");
}

// The binary form is 8-bit text behind a length, so a wide string is converted first. ReadBinary
// runs its escape decoding over the bytes it gets back.
void CJStringProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    CJString narrow;
    FieldOf<CJString>(object).ToEightBitText(narrow);
    stream.WriteLengthPrefixedString(narrow.GetCString());
}

bool CJStringProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    if (BytesLeft(stream) < 4)
        return false;
    uint32_t length = 0;
    stream.ReadDword(&length);
    // Checked before the buffer is requested, so a damaged length can not cause a huge allocation.
    if (length > BytesLeft(stream))
        return false;
    CJString& field = FieldOf<CJString>(object);
    char* buffer = field.GetBufferDiscard(length);
    uint32_t read = stream.Read(buffer, length);
    // The length is set to what was actually read; after a short read the field holds that part
    // and the result is false.
    field.SetLength(static_cast<int32_t>(read));
    field.DecodeUnicodeHexEscapes();
    RemakeTranslation(object);
    return read == length;
}

// The reference is ignored: the text is sent whole, and leaving out unchanged values is up to the
// caller.
void CJStringProperty::WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void*) const
{
    buffer.WriteString(FieldOf<CJString>(object));
}

void CJStringProperty::ReadFromMessage(void* object, CBitMessageBuffer& buffer) const
{
    buffer.ReadString(FieldOf<CJString>(object));
}

// Returns a block of living empty strings, two per element when localised, rather than raw memory.
// Elements are stepped by the storage size, which must therefore cover both strings.
void* CJStringProperty::AllocateValueArray(uint32_t count, uint32_t first, uint32_t last) const
{
    char* block = static_cast<char*>(CProperty::AllocateValueArray(count, first, last));
    for (uint32_t i = 0; i < count; ++i) {
        CJString* element = reinterpret_cast<CJString*>(block + static_cast<size_t>(i) * GetStorageSize());
        new (element) CJString();
        if (m_bLocalized)
            new (element + 1) CJString();
    }
    return block;
}
