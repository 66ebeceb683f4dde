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
constexpr uint32_t kCommentPrefixLength = sizeof(kCommentPrefix) - 1;
constexpr const char kObjectIdName[] = "Object ID";
constexpr const char kListLocationName[] = "Referenced Object List Location";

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

// A "{" line, or a class line naming this class or an ancestor followed
// by one.
bool ReadBlockHeader(CObjectStream& stream, const CClassInfo& classInfo)
{
    CJString line;
    if (!ReadObjectTextLine(stream, line))
        return false;
    if (line == "{")
        return true;
    CJString scratch;
    CClassInfo* named = CClassInfoList::GetInstance().FindByName(NarrowText(line, scratch));
    if (!named || !classInfo.IsDerivedFrom(named))
        return false;
    return ReadObjectTextLine(stream, line) && line == "{";
}

uint32_t ParseObjectId(const CJString& text)
{
    CJString scratch;
    return static_cast<uint32_t>(std::strtoll(NarrowText(text, scratch), nullptr, 0));
}

} // namespace

bool ReadObjectTextLine(CObjectStream& stream, CJString& line, uint32_t* lineStart)
{
    for (;;) {
        const uint32_t position = stream.Tell();
        if (!stream.ReadLine(line))
            return false;
        const uint32_t lead = line.CountLeadingWhitespace();
        if (line.CharAt(lead) == 0)
            continue;
        if (lead != 0)
            line.Delete(0, lead);
        if (lineStart)
            *lineStart = position;
        return true;
    }
}

bool SplitObjectTextLine(const CJString& line, CJString& name, CJString& value)
{
    const int32_t equals = line.FindChar('=');
    if (equals < 0)
        return false;
    if (line.IsWide()) {
        line.Left(name, static_cast<uint32_t>(equals));
        line.Mid(value, static_cast<uint32_t>(equals) + 1);
    } else {
        // Reuses the buffers of the previous line where nothing kept them.
        const char* text = line.GetCString();
        name.AssignCharsN(text, static_cast<uint32_t>(equals));
        value.AssignChars(text + equals + 1);
    }
    return true;
}

void SkipObjectTextBlock(CObjectStream& stream)
{
    const uint32_t position = stream.Tell();
    CJString line;
    if (!ReadObjectTextLine(stream, line))
        return;
    if (line.CharAt(0) == 'C' && line.FindChar('=') < 0 && !ReadObjectTextLine(stream, line)) {
        stream.Seek(position);
        return;
    }
    if (line.CharAt(0) != '{') {
        stream.Seek(position);
        return;
    }
    uint32_t depth = 1;
    while (depth > 0 && ReadObjectTextLine(stream, line)) {
        if (line.CharAt(0) == '{')
            ++depth;
        else if (line.CharAt(0) == '}')
            --depth;
    }
}

bool CObject::ParseClassBlock(CObjectStream& stream, bool inlineMode)
{
    static CPerformanceMonitor monitor("Object_ReadAsciiNoReset");
    CPerformanceMonitorScope timed(monitor);
    if (ObjectLoadProgressCallback progress = GetObjectLoadProgressCallback())
        progress();

    const CClassInfo& classInfo = *GetClassInfo();
    CNestingLevel level;
    if (level.IsTooDeep()) {
        SetBlockError(stream, "Corrupt file: objects nested too deeply in ", classInfo);
        return false;
    }
    if (!inlineMode && !ReadBlockHeader(stream, classInfo))
        return false;

    const CProperty* firstProperty = nullptr;
    bool idAllowed = true;
    CJString line;
    CJString name;
    CJString value;
    CJString scratch;
    for (;;) {
        uint32_t lineStart = 0;
        if (!ReadObjectTextLine(stream, line, &lineStart))
            break;
        const char16_t first = line.CharAt(0);
        if (first == '-' && line.CompareNChars(kCommentPrefix, kCommentPrefixLength) == 0)
            continue;
        if (first == '}') {
            if (inlineMode) {
                stream.Seek(lineStart);
                return true;
            }
            if (line.GetLength() == 1)
                return true;
            break;
        }
        if (first == '{')
            ReportUnexpectedOpenBrace(classInfo);
        if (!SplitObjectTextLine(line, name, value))
            continue;
        const uint32_t lineEnd = stream.Tell();
        const char* nameText = NarrowText(name, scratch);

        if (idAllowed && name.CompareNoCaseChars(kObjectIdName) == 0) {
            stream.GetReferenceTable().RecordObjectId(ParseObjectId(value), this);
            idAllowed = false;
            continue;
        }

        const CProperty* property = classInfo.FindProperty(nameText);
        if (!property)
            property = classInfo.FindPropertyClaimingName(nameText);
        if (property) {
            if (inlineMode) {
                if (!firstProperty)
                    firstProperty = property;
                else if (property == firstProperty) {
                    stream.Seek(lineStart);
                    return true;
                }
            }
            property->ReadValue(this, name, value, &stream, lineStart);
        } else {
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
                stream.Seek(lineStart);
                return true;
            } else {
                ReadCustomProperties(name, value, stream);
            }
        }
        idAllowed = false;
        if (stream.HasError())
            return false;
        // A reader that handed its own line back would have it read again
        // for ever: the line counts as read.
        if (stream.Tell() <= lineStart)
            stream.Seek(lineEnd);
    }
    SetBlockError(stream, "Corrupt file missing closing '}' in ", classInfo);
    return false;
}

bool CObject::ReadTextBody(CObjectStream& stream)
{
    BeforeRead();
    ResetToDefaults();
    if (!ParseClassBlock(stream, false))
        return false;
    if (stream.KeepsIds()) {
        AfterRead(nullptr);
    } else {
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
    std::unique_ptr<CObject> object(CClassInfoList::GetInstance().CreateObjectByClassName(nameText,
                                                                                          !stream.IsQuiet()));
    if (!object) {
        CJString message("Tried to use an unknown class ");
        message += nameText;
        stream.SetError(CJString(), message);
        return nullptr;
    }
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
    stream.AttachBuffer(new CMemFileBuf(static_cast<uint8_t*>(const_cast<void*>(data)), size, false), kFileRead,
                        false);
    stream.DetectUtf16();
    stream.SetQuiet(true);
    std::unique_ptr<CObject> object(CreateObjectFromTextStream(stream));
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
    std::unique_ptr<CObject> object = ReadObjectFromMemory(data, size);
    return object ? object->GetClassInfo() : nullptr;
}
