/*
 * Gives the byte store its default answers for slots that only some kinds support, a line reader
 * that needs nothing but Tell, Read, Seek and GetSize, and a way to pass a live buffer around as a
 * file name. Naming a buffer puts it under an id in a locked registry; parsing the name looks that
 * id up again. The destructor takes the id out, so a name never leads to a destroyed buffer.
 */
#include "foundation/files/FileBuf.h"
#include "foundation/memory/LittleEndian.h"

#include "foundation/text/CStringHelpers.h"
#include "foundation/text/String.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

constexpr char kFileBufNamePrefix[] = "~CFileBuf 0x";
constexpr size_t kFileBufNamePrefixLength = sizeof kFileBufNamePrefix - 1;

// Live buffers that have been given a name. Ids start at 1 and are never
// reused while their buffer lives, so a stale name finds nothing.
struct FileBufRegistry {
    std::mutex lock;
    std::unordered_map<uint32_t, CFileBuf*> buffers;
    uint32_t nextId = 1;
};

FileBufRegistry& Registry()
{
    static FileBufRegistry* registry = new FileBufRegistry;  // outlives static destructors
    return *registry;
}

void UnregisterFileBufName(uint32_t id)
{
    // Id 0 marks a buffer that was never named, so destroying one takes no lock.
    if (id == 0)
        return;
    FileBufRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.buffers.erase(id);
}

CFileBuf* FindRegisteredFileBuf(uint32_t id)
{
    FileBufRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    auto found = registry.buffers.find(id);
    return found == registry.buffers.end() ? nullptr : found->second;
}

}  // namespace

CFileBuf::~CFileBuf()
{
    // The derived part is already gone here, so only this class's own Close can run.
    CFileBuf::Close();
    UnregisterFileBufName(m_NameId);
}

bool CFileBuf::IsMemoryBased() const
{
    return false;
}

bool CFileBuf::HasContiguousBlock() const
{
    return false;
}

uint8_t* CFileBuf::ReserveAndAdvance(uint32_t)
{
    return nullptr;
}

uint8_t* CFileBuf::DetachBlock()
{
    return nullptr;
}

uint32_t CFileBuf::ReservedOperation(uint32_t, uint32_t)
{
    return 0;
}

bool CFileBuf::ReadLine8(CJString& out)
{
    return ReadLine8Generic(out);
}

bool CFileBuf::ReadLineUtf16(CJString&)
{
    return false;
}

bool CFileBuf::ReadsLinesInPlace() const
{
    return false;
}

bool CFileBuf::ReadNonBlankLine8InPlace(const char*&, uint32_t&, uint32_t&, uint32_t& linesRead)
{
    linesRead = 0;
    return false;
}

bool CFileBuf::ReadNonBlankLine8(CJString& out, uint32_t& lineStart, uint32_t& linesRead)
{
    linesRead = 0;
    for (;;) {
        // Taken before the read, so lineStart counts from the line's leading whitespace, not from
        // the kept text. For two blanks, LF, tab, "abc", LF the result is "abc" with lineStart 3
        // and linesRead 2.
        const uint32_t position = Tell();
        if (!ReadLine8(out))
            return false;
        ++linesRead;
        const uint32_t lead = out.CountLeadingWhitespace();
        if (out.CharAt(lead) == 0)
            continue;
        if (lead != 0)
            out.Delete(0, lead);
        lineStart = position;
        return true;
    }
}

bool CFileBuf::ReadLine8Generic(CJString& out)
{
    if (out.IsWide())
        out.Empty();
    else
        out.Clear();
    uint32_t chunk = out.GetFreeCapacity();
    if (chunk < 80)
        chunk = 80;

    // Each pass reads a chunk from the line's start and looks for a line end. If the line does not
    // fit, the position goes back and the chunk doubles, 80 to 160 to 320, so the text always
    // lands in one piece.
    for (;;) {
        const uint32_t start = Tell();
        char* text = out.GetBuffer(chunk);
        // One byte is held back for the terminator stored just below.
        const uint32_t got = Read(text, chunk - 1);
        text[got] = 0;

        uint32_t end = 0;
        while (end < got && text[end] != '\r' && text[end] != '\n')
            ++end;
        if (end < got) {
            // Judge the line end on the file's bytes: the chunk may stop
            // right after the first line-end byte.
            uint8_t after[2] = { 0, 0 };
            uint32_t known = 0;
            for (uint32_t i = end + 1; i < got && known < 2; ++i)
                after[known++] = static_cast<uint8_t>(text[i]);
            if (known < 2 && Seek(start + got)) {
                uint8_t more[2] = { 0, 0 };
                const uint32_t extra = Read(more, 2 - known);
                for (uint32_t i = 0; i < extra; ++i)
                    after[known++] = more[i];
            }
            const uint8_t first = static_cast<uint8_t>(text[end]);
            auto isLineEnd = [](uint8_t c) { return c == '\r' || c == '\n'; };
            // CR LF and LF CR count as one line end of 2 bytes, and CR CR LF as one of 3. Two
            // equal bytes such as LF LF end only the first line with 1 byte, so the blank line
            // between them is still returned by the next call.
            uint32_t endLength = 1;
            if (known == 0 || !isLineEnd(after[0]))
                endLength = 1;
            else if (first == '\r' && known == 2 && after[1] == '\n')
                endLength = 3;
            else if (after[0] != first)
                endLength = 2;
            text[end] = 0;
            out.SetLength(static_cast<int32_t>(end));
            // The chunk usually reached into later lines; this seek gives those bytes back.
            Seek(start + end + endLength);
            return true;
        }

        // The last line may lack a line end. Only a read shorter than asked proves that it is
        // complete; one that exactly filled the chunk is repeated with a larger one.
        if (got > 0 && got < chunk - 1 && Tell() >= GetSize()) {
            out.SetLength(static_cast<int32_t>(got));
            return true;
        }
        Seek(start);
        text[0] = 0;
        out.SetLength(0);
        // At the end of the file there is no line left. The limit on chunk keeps the doubling from
        // wrapping around 32 bits.
        if (Tell() >= GetSize() || chunk > 0x40000000u)
            return false;
        chunk *= 2;
    }
}

// --- "~CFileBuf 0x" names ----------------------------------------------------------

uint32_t RegisterFileBufName(CFileBuf* buffer)
{
    if (!buffer)
        return 0;
    if (buffer->m_NameId != 0)
        return buffer->m_NameId;
    FileBufRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    // The counter may wrap after 0xFFFFFFFF, so the search skips 0, which means unnamed, and ids
    // that living buffers still hold.
    uint32_t id = registry.nextId;
    while (id == 0 || registry.buffers.count(id) != 0)
        ++id;
    registry.nextId = id + 1;
    registry.buffers[id] = buffer;
    buffer->m_NameId = id;
    return id;
}

void MakeFileBufName(CJString& out, CFileBuf* buffer, const char* name)
{
    const uint32_t id = RegisterFileBufName(buffer);
    const uint8_t bytes[4] = { static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id >> 16),
                               static_cast<uint8_t>(id >> 24) };
    char digits[9];
    HexEncode(digits, bytes, 4);
    // Id 1 with the name "a.txt" gives "~CFileBuf 0x01000000/a.txt", the low byte being written
    // first.
    out.Format("%s%s/%s", kFileBufNamePrefix, digits, name ? name : "");
}

CFileBuf* ParseFileBufName(const char* name)
{
    if (!name || std::strncmp(name, kFileBufNamePrefix, kFileBufNamePrefixLength) != 0)
        return nullptr;
    const char* digits = name + kFileBufNamePrefixLength;
    // All eight digits are checked before decoding. The terminator is no hex digit, so a name that
    // is too short stops the loop at its end.
    for (int i = 0; i < 8; ++i) {
        const char c = digits[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return nullptr;
    }
    uint8_t bytes[4];
    HexDecode(bytes, digits, 4);
    const uint32_t id = LoadLittleU32(bytes);
    return id == 0 ? nullptr : FindRegisteredFileBuf(id);
}

void DeleteFileBufByName(const char* name)
{
    // The lookup has released the registry lock by now, which matters because the destructor takes
    // it again to drop the id. Deleting null does nothing.
    delete ParseFileBufName(name);
}
