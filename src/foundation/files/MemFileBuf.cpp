#include "foundation/files/MemFileBuf.h"

#include "foundation/files/DataFileFault.h"
#include "foundation/files/File.h"
#include "foundation/text/String.h"

#include <cstdlib>
#include <cstring>
#include <string>

CMemFileBuf::~CMemFileBuf()
{
    CMemFileBuf::Close();
}

void CMemFileBuf::ConstructOnBlock(uint8_t* data, uint32_t size, bool owns)
{
    m_pData = data;
    m_Size = size;
    m_Capacity = size;
    m_Position = 0;
    m_Owns = owns ? 1 : 0;
}

void CMemFileBuf::Attach(uint8_t* data, uint32_t size)
{
    CMemFileBuf::Close();
    ConstructOnBlock(data, size, false);
}

bool CMemFileBuf::GrowCapacity(uint32_t need)
{
    if (m_Capacity >= need)
        return true;
    if (!m_Owns && m_Capacity != 0)
        return false;  // a lent block is never replaced
    uint64_t capacity = need;
    const uint64_t half = static_cast<uint64_t>(m_Capacity) + m_Capacity / 2;
    const uint64_t four = static_cast<uint64_t>(m_Capacity) + 4;
    if (half > capacity)
        capacity = half;
    if (four > capacity)
        capacity = four;
    if (capacity > 0xFFFFFFFFull)
        capacity = 0xFFFFFFFFull;
    uint8_t* block = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(capacity)));
    if (!block)
        return false;
    if (m_pData && m_Size != 0)
        std::memcpy(block, m_pData, m_Size);
    if (m_Owns)
        std::free(m_pData);
    m_pData = block;
    m_Capacity = static_cast<uint32_t>(capacity);
    m_Owns = 1;
    return true;
}

uint32_t CMemFileBuf::Write(const void* data, uint32_t size)
{
    if (size == 0)
        return 0;
    // Text is written a few bytes at a time, nearly always inside the block
    // at its end: that case is settled with the fewest tests, each member
    // reached once (a checked build checks every access to one).
    uint32_t& position = m_Position;
    uint32_t& stored = m_Size;
    if (position <= stored && size <= m_Capacity - position) {
        std::memcpy(m_pData + position, data, size);
        position += size;
        if (position > stored)
            stored = position;
        return size;
    }
    const uint64_t end = static_cast<uint64_t>(m_Position) + size;
    if (end > 0xFFFFFFFFull)
        return 0;
    if (end > m_Size && !GrowCapacity(static_cast<uint32_t>(end))) {
        // A lent block keeps its size: write what fits inside it.
        if (m_Position >= m_Capacity)
            return 0;
        size = m_Capacity - m_Position;
    }
    const uint32_t newEnd = m_Position + size;
    if (m_Position > m_Size)
        std::memset(m_pData + m_Size, 0, m_Position - m_Size);  // no stale bytes in the gap
    std::memcpy(m_pData + m_Position, data, size);
    m_Position = newEnd;
    if (newEnd > m_Size)
        m_Size = newEnd;
    return size;
}

uint32_t CMemFileBuf::Read(void* buffer, uint32_t size)
{
    if (m_Position >= m_Size || !m_pData)
        return 0;
    if (size > m_Size - m_Position)
        size = m_Size - m_Position;
    if (size != 0)
        std::memcpy(buffer, m_pData + m_Position, size);
    m_Position += size;
    return size;
}

bool CMemFileBuf::SeekRelative(int32_t offset)
{
    m_Position += static_cast<uint32_t>(offset);
    return true;
}

bool CMemFileBuf::Seek(uint32_t position)
{
    m_Position = position;
    return true;
}

int32_t CMemFileBuf::SetSize(uint32_t size)
{
    if (size > m_Size) {
        if (!GrowCapacity(size))
            return -1;
        std::memset(m_pData + m_Size, 0, size - m_Size);
    }
    m_Size = size;
    return 0;
}

void CMemFileBuf::Close()
{
    if (m_Owns)
        std::free(m_pData);
    m_pData = nullptr;
    m_Owns = 0;
    m_Position = 0;
    m_Size = 0;
    m_Capacity = 0;
}

uint8_t* CMemFileBuf::ReserveAndAdvance(uint32_t count)
{
    if (!m_pData || m_Position > m_Size || count > m_Size - m_Position)
        return nullptr;
    uint8_t* bytes = m_pData + m_Position;
    m_Position += count;
    return bytes;
}

uint8_t* CMemFileBuf::DetachBlock()
{
    uint8_t* block = m_pData;
    m_pData = nullptr;
    m_Owns = 0;
    CMemFileBuf::Close();
    return block;
}

namespace {

// The first CR or LF in bytes [from, size), or size. Looked for with
// memchr a stretch at a time, so that a text with CR alone between its
// lines is not searched to its end for an LF at every line.
uint32_t FindLineBreak(const uint8_t* bytes, uint32_t from, uint32_t size)
{
    constexpr uint32_t kStretch = 256;
    while (from < size) {
        const uint32_t stretch = size - from < kStretch ? size - from : kStretch;
        const uint8_t* start = bytes + from;
        const void* cr = std::memchr(start, '\r', stretch);
        const uint32_t bound = cr ? uint32_t(static_cast<const uint8_t*>(cr) - start) : stretch;
        const void* lf = bound ? std::memchr(start, '\n', bound) : nullptr;
        if (lf)
            return from + uint32_t(static_cast<const uint8_t*>(lf) - start);
        if (cr)
            return from + bound;
        from += stretch;
    }
    return size;
}

} // namespace

bool CMemFileBuf::ReadLine8(CJString& out)
{
    // The members are read once: a checked build checks every access.
    const uint8_t* text = m_pData;
    const uint32_t size = m_Size;
    uint32_t position = m_Position;
    if (position >= size || !text)
        return false;
    const uint32_t end = FindLineBreak(text, position, size);
    out.AssignCharsN(reinterpret_cast<const char*>(text + position), end - position);
    position = end;
    if (position < size && text[position] == '\r')
        ++position;
    if (position < size && text[position] == '\n')
        ++position;
    m_Position = position;
    return true;
}

bool CMemFileBuf::ReadNonBlankLine8InPlace(const char*& text, uint32_t& length, uint32_t& lineStart,
                                           uint32_t& linesRead)
{
    // Object files are read line by line: nothing is copied here, and the
    // members are read once (a checked build checks every access).
    linesRead = 0;
    const uint8_t* bytes = m_pData;
    if (!bytes)
        return false;
    const uint32_t size = m_Size;
    uint32_t position = m_Position;
    while (position < size) {
        const uint32_t start = position;
        // CR and LF end the line, so only tabs and blanks can lead it.
        uint32_t first = start;
        while (first < size && (bytes[first] == ' ' || bytes[first] == '\t'))
            ++first;
        const uint32_t end = FindLineBreak(bytes, first, size);
        const void* zero = end > first ? std::memchr(bytes + first, 0, end - first) : nullptr;
        const uint32_t textEnd = zero ? uint32_t(static_cast<const uint8_t*>(zero) - bytes) : end;
        position = end;
        if (position < size && bytes[position] == '\r')
            ++position;
        if (position < size && bytes[position] == '\n')
            ++position;
        ++linesRead;
        if (textEnd == first)
            continue;
        m_Position = position;
        text = reinterpret_cast<const char*>(bytes + first);
        length = textEnd - first;
        lineStart = start;
        return true;
    }
    m_Position = position;
    return false;
}

bool CMemFileBuf::ReadNonBlankLine8(CJString& out, uint32_t& lineStart, uint32_t& linesRead)
{
    const char* text = nullptr;
    uint32_t length = 0;
    if (!ReadNonBlankLine8InPlace(text, length, lineStart, linesRead))
        return false;
    out.AssignCharsN(text, length);
    return true;
}

bool CMemFileBuf::ReadLineUtf16(CJString& out)
{
    // The members are read once: a checked build checks every access.
    const uint8_t* data = m_pData;
    const uint32_t size = m_Size;
    uint32_t position = m_Position;
    auto unitAt = [data](uint32_t at) { return static_cast<char16_t>(data[at] | (data[at + 1] << 8)); };
    // Units are whole pairs of bytes; a last odd byte is not text.
    auto hasUnit = [size](uint32_t at) { return at <= size && size - at >= 2; };
    if (!data || !hasUnit(position))
        return false;
    if (unitAt(position) == 0xFEFF)
        position += 2;

    // The line's end first, then its units in one go (on the stack when
    // short, as most lines are).
    const uint32_t start = position;
    while (hasUnit(position)) {
        const char16_t unit = unitAt(position);
        if (unit == u'\r' || unit == u'\n')
            break;
        position += 2;
    }
    m_Position = position;
    const uint32_t count = (position - start) / 2;
    if (count == 0) {
        out.Empty();
    } else {
        char16_t local[256];
        std::u16string block;
        char16_t* units = local;
        if (count > sizeof(local) / sizeof(local[0])) {
            block.resize(count);
            units = block.data();
        }
        for (uint32_t i = 0; i < count; ++i)
            units[i] = unitAt(start + 2 * i);
        out.AssignWideCharsN(units, count);
    }
    if (hasUnit(position) && unitAt(position) == u'\r')
        position += 2;
    if (hasUnit(position) && unitAt(position) == u'\n')
        position += 2;
    m_Position = position;
    return true;
}

void CMemFileBuf::CopyFrom(CMemFileBuf& other)
{
    m_Size = 0;
    m_Position = 0;
    Seek(0);
    const uint32_t size = other.GetSize();
    if (other.m_pData && size != 0)
        Write(other.m_pData, size);
}

bool CMemFileBuf::ContentsEqual(const CMemFileBuf& other) const
{
    if (m_Size != other.m_Size || !m_pData || !other.m_pData)
        return false;
    return m_Size == 0 || std::memcmp(m_pData, other.m_pData, m_Size) == 0;
}

namespace {

// The file's size as the open found it, when nothing changed it since: the
// descriptor is not asked again for what its open just told.
uint32_t SizeOf(CFile& file)
{
    CFileBuf* buffer = file.GetBuffer();
    return buffer ? buffer->GetSizeSeenAtOpen() : file.GetSize();
}

} // namespace

CMemFileBuf* LoadFileIntoMemFileBuf(CFile& file, uint32_t cap)
{
    // Sizes saturate at 4 GB, so a larger file is refused, never wrapped.
    const uint32_t size = SizeOf(file);
    // A buffer that cannot tell its size (a folder opened in a file's place)
    // answers 4 GB, above every cap: nothing to load, and no 4 GB to allocate.
    if (size > cap || size == 0xFFFFFFFFu)
        return nullptr;
    uint8_t* block = static_cast<uint8_t*>(std::malloc(size != 0 ? size : 1));
    if (!block)
        return nullptr;
    // Only what was really read counts: a short read leaves no stale bytes.
    const uint32_t got = size != 0 ? file.Read(block, size) : 0;
    CMemFileBuf* buffer = new CMemFileBuf;
    buffer->ConstructOnBlock(block, got, true);
    return buffer;
}

CMemFileBuf* OpenFileIntoMemFileBuf(const char* name, uint32_t modeFlags)
{
    CFile file;
    if (!file.Open(name, modeFlags))
        return nullptr;
    if (SizeOf(file) > kMaxWholeFileBytes) {
        NoteDataFileFault(name, modeFlags, "it is larger than any file of its kind can be, and was not read");
        return nullptr;
    }
    return LoadFileIntoMemFileBuf(file);
}
