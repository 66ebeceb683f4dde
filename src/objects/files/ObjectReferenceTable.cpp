/*
 * Gives the objects of one stream small numeric ids and carries references between them through a
 * save and a load. A writer reserves room for an offset, gathers the ids referred to while objects
 * are written, and at Finish appends the list and goes back to fill in the offset. A reader
 * follows that offset first, returns to where it was, notes which object was read under which old
 * id, and at Finish fills the pointer fields that asked for one. Start must come first, since it
 * supplies the stream and the mode on which Finish decides.
 */
#include "objects/files/ObjectReferenceTable.h"

#include <cstdlib>

#include "foundation/files/FileBuf.h"
#include "foundation/system/FrameworkServices.h"
#include "foundation/text/String.h"
#include "objects/files/ObjectStream.h"

namespace {

constexpr const char kListLocationName[] = "Referenced Object List Location";
constexpr const char kListHeader[] = "Referenced Objects";
// Longer lines cannot be the list header.
constexpr uint32_t kMaxHeaderLineLength = 200;

// A C integer with its base prefix; 0 for text that holds none. Values
// outside 32 bits wrap as the file's u32 fields do.
uint32_t ParseId(const CJString& text)
{
    CJString narrow;
    const CJString& source = text.IsWide() ? text.ToEightBitText(narrow) : text;
    // Base 0 lets the prefix decide: "0x0000001F" and "31" both give 31, "010" gives 8. Going
    // through 64 bits keeps ids above 0x7FFFFFFF intact up to the cast.
    return static_cast<uint32_t>(std::strtoll(source.GetCString(), nullptr, 0));
}

// "Referenced Object List Location=0x%08X", without a line end: the
// placeholder and its final value have the same width.
void WriteListLocation(CObjectStream& stream, uint32_t offset)
{
    CJString line;
    line.Format("%s=0x%08X", kListLocationName, offset);
    stream.WriteString(line);
}

} // namespace

void CObjectReferenceTable::Start(CObjectStream* stream, uint32_t modeFlags, bool noIds)
{
    m_bActive = true;
    m_ModeFlags = modeFlags;
    m_pStream = stream;
    m_bNoIds = noIds;
    // Clearing the position allows one placeholder or one list read per start; the functions below
    // return early once it is set.
    m_ListPosition = kNoPosition;
    m_bListLoaded = false;
}

// --- writing -------------------------------------------------------------------------------

void CObjectReferenceTable::WriteTextPlaceholder()
{
    if (m_ListPosition != kNoPosition || !m_pStream)
        return;
    m_Form = kFormText;
    // Taken before the line is written, so that WriteTextList can come back and overwrite the line
    // from its first character.
    m_ListPosition = m_pStream->Tell();
    WriteListLocation(*m_pStream, kTextPlaceholder);
    // The line end is written apart from the text because the later overwrite covers only the text
    // and must leave the line end standing.
    m_pStream->WriteLine("");
}

void CObjectReferenceTable::WriteBinaryPlaceholder()
{
    if (m_ListPosition != kNoPosition || !m_pStream)
        return;
    m_Form = kFormBinary;
    m_ListPosition = m_pStream->Tell();
    m_pStream->WriteDword(kBinaryPlaceholder);
}

uint32_t CObjectReferenceTable::GetObjectId(const CObject* object)
{
    if (!object)
        return 0;
    // Inserts only when the object is new, so an id is used up only then: the first object gets 1,
    // the second 2, and asking for the first again gives 1.
    auto [entry, added] = m_Ids.try_emplace(object, m_NextId);
    if (added)
        ++m_NextId;
    return entry->second;
}

void CObjectReferenceTable::AddSavedObject(const CObject* object)
{
    const uint32_t id = GetObjectId(object);
    // The vector holds one entry per call, which GetSavedCount reports; the set answers IsSaved
    // without a search.
    m_Saved.push_back(id);
    m_SavedSet.insert(id);
}

uint32_t CObjectReferenceTable::AddReferencedObject(const CObject* object)
{
    const uint32_t id = GetObjectId(object);
    // Null (id 0) and repeats stay out, so the list holds each id once, in the order of first
    // reference.
    if (id != 0 && !IsReferenced(id))
        m_Referenced.push_back(id);
    return id;
}

bool CObjectReferenceTable::IsReferenced(uint32_t id) const
{
    for (uint32_t referenced : m_Referenced) {
        if (referenced == id)
            return true;
    }
    return false;
}

bool CObjectReferenceTable::IsSaved(uint32_t id) const
{
    return m_SavedSet.count(id) != 0;
}

// --- reading -------------------------------------------------------------------------------

bool CObjectReferenceTable::ReadTextList(const CJString& value)
{
    if (m_ListPosition != kNoPosition || !m_pStream)
        return false;
    CObjectStream& stream = *m_pStream;
    m_Form = kFormText;
    const uint32_t offset = ParseId(value);
    // The reader returns here whether or not a list is found. Setting it also makes a second
    // location line have no effect.
    m_ListPosition = stream.Tell();
    // A placeholder that was never filled in is 0x00420042, or 4325442, and so is refused here for
    // any smaller file.
    if (offset >= stream.GetSize() || !stream.Seek(offset)) {
        stream.Seek(m_ListPosition);
        return false;
    }

    CJString line;
    bool isList = stream.ReadLine(line) && line.GetLength() <= kMaxHeaderLineLength;
    if (isList) {
        line.TrimLeft();
        line.TrimRight();
        isList = line.CompareNoCaseChars(kListHeader) == 0;
    }
    if (!isList) {
        stream.Seek(m_ListPosition);
        return false;
    }

    m_bListLoaded = true;
    stream.ReadLine(line);  // "{"
    stream.ReadLine(line);  // the count: the lines that follow decide
    m_Referenced.clear();
    while (stream.ReadLine(line)) {
        line.TrimLeft();
        if (line.CharAt(0) == '}')
            break;
        m_Referenced.push_back(ParseId(line));
    }
    stream.Seek(m_ListPosition);
    return true;
}

bool CObjectReferenceTable::ReadBinaryList()
{
    if (m_ListPosition != kNoPosition || !m_pStream)
        return false;
    CObjectStream& stream = *m_pStream;
    m_Form = kFormBinary;
    uint32_t offset = 0;
    if (stream.GetBytesLeft() < 4)
        return false;
    stream.ReadDword(&offset);
    m_ListPosition = stream.Tell();
    const uint32_t size = stream.GetSize();
    // Testing offset against size first keeps the subtraction from wrapping. The 8 bytes are the
    // tag and the count: in a stream of 100 bytes offset 92 passes and 93 does not.
    if (offset > size || size - offset < 8 || !stream.Seek(offset))
        return false;
    uint32_t tag = 0;
    uint32_t count = 0;
    stream.ReadDword(&tag).ReadDword(&count);
    // Checked before reserve, so a damaged count cannot ask for a huge allocation: with 40 bytes
    // left, 10 ids pass and 11 are refused.
    if (count > stream.GetBytesLeft() / 4)
        return false;
    m_Referenced.clear();
    m_Referenced.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t id = 0;
        stream.ReadDword(&id);
        m_Referenced.push_back(id);
    }
    m_bListLoaded = true;
    stream.Seek(m_ListPosition);
    return true;
}

void CObjectReferenceTable::RecordObjectId(uint32_t oldId, CObject* newObject)
{
    if (m_bNoIds)
        return;
    // With a list loaded, an id it lacks has no reference waiting for it. Without a list every id
    // is kept.
    if (m_bListLoaded && !IsReferenced(oldId))
        return;
    m_OldNew.push_back({ oldId, newObject });
}

CObject* CObjectReferenceTable::FindNewObject(uint32_t oldId) const
{
    // The first object recorded under an id wins if the id occurs twice.
    for (const OldNew& pair : m_OldNew) {
        if (pair.m_OldId == oldId)
            return pair.m_pNewObject;
    }
    return nullptr;
}

void CObjectReferenceTable::AddPatchRequest(uint32_t oldId, CObject** field)
{
    // Only the address is kept, so the field must stay where it is until Finish writes through it.
    if (field)
        m_Patches.push_back({ oldId, field, false });
}

// --- finishing -----------------------------------------------------------------------------

void CObjectReferenceTable::Finish()
{
    if (!m_bActive)
        return;
    // A stream without ids skips both steps but still becomes inactive, and a second call does
    // nothing.
    if (!m_bNoIds && m_pStream) {
        if (m_ModeFlags & kFileRead)
            Patch();
        else
            WriteList();
    }
    m_bActive = false;
}

void CObjectReferenceTable::Patch()
{
    // Done at the end because a reference may name an object that is read after the field holding
    // it.
    for (PatchItem& item : m_Patches) {
        if (!item.m_bDone)
            *item.m_ppField = FindNewObject(item.m_OldId);
    }
    m_Patches.clear();
    m_Patches.shrink_to_fit();
}

void CObjectReferenceTable::WriteList()
{
    // A form still kFormUnknown means no placeholder was reserved, so nothing is written.
    if (m_Form == kFormBinary)
        WriteBinaryList();
    else if (m_Form == kFormText)
        WriteTextList();
}

void CObjectReferenceTable::WriteBinaryList()
{
    CObjectStream& stream = *m_pStream;
    const uint32_t listStart = stream.Tell();
    stream.WriteDword(kBinaryListTag);
    stream.WriteDword(static_cast<uint32_t>(m_Referenced.size()));
    for (uint32_t id : m_Referenced)
        stream.WriteDword(id);
    const uint32_t end = stream.Tell();
    // Back to the reserved u32 to store where the list begins, then to the end again so that later
    // writes append rather than overwrite.
    stream.Seek(m_ListPosition);
    stream.WriteDword(listStart);
    stream.Seek(end);
}

void CObjectReferenceTable::WriteTextList()
{
    CObjectStream& stream = *m_pStream;
    const uint32_t listStart = stream.Tell();
    stream.WriteLine(kListHeader);
    stream.WriteLine("{");
    stream.IncreaseIndent();
    CJString line;
    line.Format("%d", static_cast<int32_t>(m_Referenced.size()));
    stream.WriteStringLine(line);
    for (uint32_t id : m_Referenced) {
        line.Format("0x%08X", id);
        stream.WriteStringLine(line);
        // An id that was referenced but never saved stays in the list; the report and the extra
        // line below it mark the spot.
        if (IsSaved(id))
            continue;
        CJString report("***Programming Error*** #294 Saving a reference to something that is not saved in this "
                        "file.  This will not work properly when this file is loaded.  ");
        if (stream.GetNameRef().IsNotEmpty())
            report.AppendFormat("Have a programmer find the reference in the file \"%s\"",
                                stream.GetNameRef().GetCString());
        ReportProgrammingErrorToGame(report.GetCString());
        stream.WriteLine("Error=/\\is referenced but not saved in this file/\\");
    }
    stream.DecreaseIndent();
    stream.WriteLine("}");
    const uint32_t end = stream.Tell();
    stream.Seek(m_ListPosition);
    WriteListLocation(stream, listStart);
    stream.Seek(end);
}
