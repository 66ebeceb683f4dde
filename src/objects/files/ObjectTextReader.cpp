/*
 * Reads objects from their text form: a class line, then "{", lines of name=value, and "}".
 * CreateObjectFromTextStream makes the object its first line names and hands over to ReadTextBody,
 * which resets it to defaults and runs ParseClassBlock between the BeforeRead and AfterRead hooks.
 * ParseClassBlock offers each line to the class's properties, and those that hold objects can
 * parse nested blocks from the same stream. Errors are stored in the stream, so callers check both
 * the result and HasError. The memory functions at the end wrap the same path in a temporary
 * stream.
 */
#include "objects/files/ObjectTextReader.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "foundation/files/MemFileBuf.h"
#include "foundation/lists/VirtualArray.h"
#include "foundation/system/FatalDataError.h"
#include "foundation/system/PerformanceMonitor.h"
#include "foundation/text/String.h"
#include "objects/files/ObjectReferenceTable.h"
#include "objects/files/ObjectStream.h"
#include "objects/properties/Property.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/ObjectPointer.h"
#include "platform/AsciiCrt.h"

namespace {

constexpr const char kCommentPrefix[] = "----------";
// sizeof counts the terminating null, hence the subtraction: 10 dashes.
constexpr uint32_t kCommentPrefixLength = sizeof(kCommentPrefix) - 1;
constexpr const char kObjectIdName[] = "Object ID";
constexpr const char kListLocationName[] = "Referenced Object List Location";

// Shared by all streams, so a load started in the middle of another adds to the same depth.
uint32_t g_nesting = 0;

// Counts one level of object nesting for the life of one block parse.
class CNestingLevel {
public:
    CNestingLevel() { ++g_nesting; }
    ~CNestingLevel() { --g_nesting; }
    CNestingLevel(const CNestingLevel&) = delete;
    CNestingLevel& operator=(const CNestingLevel&) = delete;
    bool IsTooDeep() const { return g_nesting > kMaxObjectTextNesting; }
};

// Names are looked up as 8-bit text; a 16-bit line keeps its value wide.
const char* NarrowText(const CJString& text, CJString& scratch)
{
    // The result points into text or scratch, so neither may change or go away while it is in use.
    return text.IsWide() ? text.ToEightBitText(scratch).GetCString() : text.GetCString();
}

[[noreturn]] void ReportUnexpectedOpenBrace(const CClassInfo& classInfo)
{
    CJString text;
    text.Format("Found unexpected '{' while parsing class \"%s\" in file \"%s\".  ReadCustomProperties was likely "
                "overridden without calling through to the base class for unhandled properties.",
                classInfo.GetName(), CurrentSourceFileName().GetCString());
    ReportFatalDataError("Fatal Error", text.GetCString());
    EndProcessAfterFatalError();
}

void SetBlockError(CObjectStream& stream, const char* text, const CClassInfo& classInfo)
{
    CJString message(text);
    message += classInfo.GetName();
    stream.SetErrorInCurrentFile(message);
}

// The stream's line buffers of one nesting level, for one block parse.
class CLineBufferLoan {
public:
    // Borrowed on construction and returned on destruction, so every way out of a parse gives the
    // buffers back, and nested parses do so innermost first.
    explicit CLineBufferLoan(CObjectStream& stream)
        : m_Stream(stream)
        , m_Buffers(stream.LendTextLineBuffers())
    {
    }
    ~CLineBufferLoan() { m_Stream.ReturnTextLineBuffers(); }
    CLineBufferLoan(const CLineBufferLoan&) = delete;
    CLineBufferLoan& operator=(const CLineBufferLoan&) = delete;
    CObjectStream::CTextLineBuffers* operator->() const { return &m_Buffers; }

private:
    CObjectStream& m_Stream;
    CObjectStream::CTextLineBuffers& m_Buffers;
};

// One kept line of a block (ReadObjectTextLine's text): 8-bit text in
// place in the stream's memory or in the line buffer, or 16-bit text in the
// line buffer (m_pText null).
struct CBlockLine {
    const char* m_pText = nullptr;
    uint32_t m_Length = 0;
    const CJString* m_pStorage = nullptr;

    // The cast keeps bytes above 0x7F from being sign-extended: 0xEF becomes 0x00EF, not 0xFFEF.
    char16_t First() const { return m_pText ? static_cast<unsigned char>(m_pText[0]) : m_pStorage->CharAt(0); }
    bool Is(const char* exact, uint32_t length) const
    {
        return m_pText ? m_Length == length && std::memcmp(m_pText, exact, length) == 0
                       : *m_pStorage == exact;
    }
    bool StartsWith(const char* prefix, uint32_t length) const
    {
        return m_pText ? m_Length >= length && std::memcmp(m_pText, prefix, length) == 0
                       : m_pStorage->CompareNChars(prefix, length) == 0;
    }
    bool Contains(char c) const
    {
        return m_pText ? std::memchr(m_pText, c, m_Length) != nullptr : m_pStorage->FindChar(char16_t(c)) >= 0;
    }
    // SplitObjectTextLine on this line.
    bool Split(CJString& name, CJString& value) const
    {
        if (!m_pText)
            return SplitObjectTextLine(*m_pStorage, name, value);
        // Bounded by m_Length, because text in the stream's memory runs on into the next line. The
        // first '=' splits, so "A=B=C" gives "A" and "B=C".
        const char* equals = static_cast<const char*>(std::memchr(m_pText, '=', m_Length));
        if (!equals)
            return false;
        const uint32_t nameLength = static_cast<uint32_t>(equals - m_pText);
        name.AssignCharsN(m_pText, nameLength);
        value.AssignCharsN(equals + 1, m_Length - nameLength - 1);
        return true;
    }
    // The line as a string, in storage.
    const CJString& AsString(CJString& storage) const
    {
        // Storage must be the buffer the line was read into. It already holds the text when the
        // line is 16-bit or m_pText points at it; only text in the stream's memory needs copying.
        if (m_pText && m_pText != storage.GetCString())
            storage.AssignCharsN(m_pText, m_Length);
        return storage;
    }
};

// ReadObjectTextLine without copying what the stream holds in memory.
bool ReadBlockLine(CObjectStream& stream, CJString& storage, CBlockLine& line, uint32_t* lineStart = nullptr)
{
    line.m_pStorage = &storage;
    return stream.ReadNonBlankLineText(storage, line.m_pText, line.m_Length, lineStart);
}

// A "{" line, or a class line naming this class or an ancestor followed
// by one. storage is the line buffer to use.
bool ReadBlockHeader(CObjectStream& stream, const CClassInfo& classInfo, CJString& storage)
{
    CBlockLine line;
    if (!ReadBlockLine(stream, storage, line))
        return false;
    if (line.Is("{", 1))
        return true;
    CJString scratch;
    CClassInfo* named = CClassInfoList::GetInstance().FindByName(ClassNameOfLine(line.AsString(storage), scratch));
    // An ancestor's name is accepted, but an unknown class or a derived one is not.
    if (!named || !classInfo.IsDerivedFrom(named))
        return false;
    return ReadBlockLine(stream, storage, line) && line.Is("{", 1);
}

uint32_t ParseObjectId(const CJString& text)
{
    CJString scratch;
    // The same conversion the reference table applies to its list entries, so equal ids compare
    // equal whichever way they were written.
    return static_cast<uint32_t>(std::strtoll(NarrowText(text, scratch), nullptr, 0));
}

} // namespace

bool ReadObjectTextLine(CObjectStream& stream, CJString& line, uint32_t* lineStart)
{
    return stream.ReadNonBlankLine(line, lineStart);
}

const char* ClassNameOfLine(const CJString& line, CJString& scratch)
{
    constexpr char16_t kWideMark = 0xFEFF;
    constexpr const char* kUtf8Mark = "\xEF\xBB\xBF";
    if (line.IsWide()) {
        // A class line can be the first line of a file, where a byte order mark would otherwise
        // become part of the name and make the lookup fail.
        if (line.GetLength() && line.CharAt(0) == kWideMark) {
            CJString rest;
            line.Mid(rest, 1);
            return rest.ToEightBitText(scratch).GetCString();
        }
        return line.ToEightBitText(scratch).GetCString();
    }
    const char* text = line.GetCString();
    return std::strncmp(text, kUtf8Mark, 3) == 0 ? text + 3 : text;
}

bool SplitObjectTextLine(const CJString& line, CJString& name, CJString& value)
{
    if (line.IsWide()) {
        const int32_t equals = line.FindChar('=');
        if (equals < 0)
            return false;
        line.Left(name, static_cast<uint32_t>(equals));
        line.Mid(value, static_cast<uint32_t>(equals) + 1);
        return true;
    }
    // Reuses the buffers of the previous line where nothing kept them.
    const char* text = line.GetCString();
    const char* equals = std::strchr(text, '=');
    if (!equals)
        return false;
    // Line must be a different string from name and value: its text is still read after name has
    // been assigned.
    name.AssignCharsN(text, static_cast<uint32_t>(equals - text));
    value.AssignChars(equals + 1);
    return true;
}

void SkipObjectTextBlock(CObjectStream& stream)
{
    // Only the first character of each line counts: the lines are looked
    // at where the stream holds them.
    const uint32_t position = stream.Tell();
    CJString storage;
    CBlockLine line;
    if (!ReadBlockLine(stream, storage, line))
        return;
    // A line starting with 'C' and holding no '=' is taken for a class line, and the next line
    // must then open the block.
    if (line.First() == 'C' && !line.Contains('=') && !ReadBlockLine(stream, storage, line)) {
        stream.Seek(position);
        return;
    }
    // No block follows, so the stream goes back and the caller can read the line as something
    // else.
    if (line.First() != '{') {
        stream.Seek(position);
        return;
    }
    uint32_t depth = 1;
    // Counts braces by the first character of a line: after the opening one, "{", "}", "}" take
    // depth through 2, 1 and 0. The end of the stream also stops the loop.
    while (depth > 0 && ReadBlockLine(stream, storage, line)) {
        const char16_t first = line.First();
        if (first == '{')
            ++depth;
        else if (first == '}')
            --depth;
    }
}

// Returns true once the object's lines are used up, false for a missing header, too deep nesting,
// a stream error or a missing "}". In inline mode the object has no header or braces of its own;
// its lines stand directly in the enclosing block. It then ends at the enclosing '}', at a repeat
// of its first property or at a name it does not know, and that line is handed back by seeking to
// its start.
bool CObject::ParseClassBlock(CObjectStream& stream, bool inlineMode)
{
    static CPerformanceMonitor monitor("Object_ReadAsciiNoReset");
    CPerformanceMonitorScope timed(monitor);
    if (ObjectLoadProgressCallback progress = GetObjectLoadProgressCallback())
        progress();

    const CClassInfo& classInfo = *GetClassInfo();
    CNestingLevel level;
    // Nested objects are parsed by recursion, so the limit keeps a damaged file from using up the
    // call stack.
    if (level.IsTooDeep()) {
        SetBlockError(stream, "Corrupt file: objects nested too deeply in ", classInfo);
        return false;
    }
    CLineBufferLoan buffers(stream);
    CJString& storage = buffers->m_Line;
    CJString& name = buffers->m_Name;
    CJString& value = buffers->m_Value;
    if (!inlineMode && !ReadBlockHeader(stream, classInfo, storage))
        return false;

    const CProperty* firstProperty = nullptr;
    bool idAllowed = true;
    CJString scratch;
    for (;;) {
        uint32_t lineStart = 0;
        CBlockLine line;
        if (!ReadBlockLine(stream, storage, line, &lineStart))
            break;
        const char16_t first = line.First();
        if (first == '-' && line.StartsWith(kCommentPrefix, kCommentPrefixLength))
            continue;
        if (first == '}') {
            // This brace belongs to the enclosing block, whose own parse still has to see it.
            if (inlineMode) {
                stream.Seek(lineStart);
                return true;
            }
            // Only a bare "}" closes the block; one with text after it falls through to the error
            // at the end.
            if (line.Is("}", 1))
                return true;
            break;
        }
        // A property that owns a block must read it whole, so a brace seen here means some reader
        // left its block behind. The call does not return.
        if (first == '{')
            ReportUnexpectedOpenBrace(classInfo);
        if (!line.Split(name, value))
            continue;
        // Noted before any reader runs, to step past this line later if the reader moves the
        // stream back.
        const uint32_t lineEnd = stream.Tell();
        const char* nameText = NarrowText(name, scratch);

        // An id counts only ahead of the first property; after that the name is treated like any
        // other. The table ignores the id if the stream keeps none.
        if (idAllowed && name.CompareNoCaseChars(kObjectIdName) == 0) {
            stream.GetReferenceTable().RecordObjectId(ParseObjectId(value), this);
            idAllowed = false;
            continue;
        }

        const CProperty* property = classInfo.FindProperty(nameText);
        // An exact name goes first; only then may a property claim a name that is not its own.
        if (!property)
            property = classInfo.FindPropertyClaimingName(nameText);
        if (property) {
            if (inlineMode) {
                // In a run of inline objects the first property marks where the next one begins:
                // with A=1, B=2, A=3 the second A is handed back and starts another object.
                if (!firstProperty)
                    firstProperty = property;
                else if (property == firstProperty) {
                    stream.Seek(lineStart);
                    return true;
                }
            }
            property->ReadValue(this, name, value, &stream, lineStart);
        } else {
            // A name qualified by its owner is tried again without the qualifier: "CBase::Size" is
            // looked up as "Size".
            const char* ownerSeparator = std::strstr(nameText, "::");
            const char* shortName = ownerSeparator ? ownerSeparator + 2 : nameText;
            const CProperty* owned = ownerSeparator ? classInfo.FindProperty(shortName) : nullptr;
            if (owned) {
                SetPropertyFromText(*owned, value, &stream);
            } else if (platform::AsciiStrICmp(shortName, kListLocationName) == 0) {
                // The list names the ids this file refers to; an id line may still follow.
                stream.GetReferenceTable().ReadTextList(value);
                continue;
            } else if (inlineMode) {
                // An unknown name is taken to belong to the enclosing object, so the inline object
                // ends before it.
                stream.Seek(lineStart);
                return true;
            } else {
                ReadCustomProperties(name, value, stream);
            }
        }
        idAllowed = false;
        // Checked after each line because the readers report failure through the stream; parsing
        // on could bury the first error under later ones.
        if (stream.HasError())
            return false;
        // A reader that handed its own line back would have it read again
        // for ever: the line counts as read.
        if (stream.Tell() <= lineStart)
            stream.Seek(lineEnd);
    }
    // Reached when the lines run out before a closing brace, or when a '}' line carries other
    // text.
    SetBlockError(stream, "Corrupt file missing closing '}' in ", classInfo);
    return false;
}

bool CObject::ReadTextBody(CObjectStream& stream)
{
    BeforeRead();
    // Must precede the parse: a property the text leaves out then holds its default rather than an
    // earlier value. A failed parse keeps whatever it had set by then, and AfterRead is not
    // called.
    ResetToDefaults();
    if (!ParseClassBlock(stream, false))
        return false;
    if (stream.KeepsIds()) {
        AfterRead(nullptr);
    } else {
        // Without ids AfterRead gets a holder around a null pointer instead of no holder at all.
        // Both are locals, so the holder can be used only during the call.
        CClassThatCanNotBeConstructedOrDerivedFrom* nowhere = nullptr;
        CTypedCObjectPointer<CClassThatCanNotBeConstructedOrDerivedFrom> holder(&nowhere);
        AfterRead(&holder);
    }
    return true;
}

CObject* CreateObjectFromTextStream(CObjectStream& stream)
{
    CJString name;
    if (!ReadObjectTextLine(stream, name))
        return nullptr;
    CJString scratch;
    const char* nameText = NarrowText(name, scratch);
    // Owned here until the read has succeeded, so every early return below deletes the object. The
    // caller owns what is released at the end.
    std::unique_ptr<CObject> object(CClassInfoList::GetInstance().CreateObjectByClassName(nameText,
                                                                                          !stream.IsQuiet()));
    if (!object) {
        CJString message("Tried to use an unknown class ");
        message += nameText;
        stream.SetError(CJString(), message);
        return nullptr;
    }
    // The stream is asked as well, since AfterRead or a custom reader may have set an error
    // although the body returned true.
    if (!object->ReadTextBody(stream) || stream.HasError())
        return nullptr;
    return object.release();
}

namespace {

// Reads the image through a quiet stream that keeps ids, as a paste does.
std::unique_ptr<CObject> ReadObjectFromMemory(const void* data, uint32_t size)
{
    if (!data)
        return nullptr;
    CObjectStream stream;
    // This argument is noIds, so false keeps the ids and lets references inside the image be
    // resolved.
    stream.AttachBuffer(new CMemFileBuf(static_cast<uint8_t*>(const_cast<void*>(data)), size, false), kFileRead,
                        false);
    stream.DetectUtf16();
    stream.SetQuiet(true);
    std::unique_ptr<CObject> object(CreateObjectFromTextStream(stream));
    // Closing finishes the table, which fills the object's pointer fields; the object is complete
    // only after this.
    stream.Close();
    return object;
}

} // namespace

CObject* CreateObjectFromMemory(const void* data, uint32_t size)
{
    return ReadObjectFromMemory(data, size).release();
}

CClassInfo* GetClassOfObjectInMemory(const void* data, uint32_t size)
{
    // The whole object is built and read just to learn its class, so its read hooks run too. It is
    // deleted on return, and a failed read gives null.
    std::unique_ptr<CObject> object = ReadObjectFromMemory(data, size);
    return object ? object->GetClassInfo() : nullptr;
}
