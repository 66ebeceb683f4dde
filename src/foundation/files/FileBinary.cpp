// CFile binary values (little-endian, byte by byte) and whole-file copy,
// compare and move.
#include "foundation/files/File.h"
#include "foundation/memory/LittleEndian.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

constexpr uint32_t kCopyChunk = 0x80000;
constexpr uint32_t kCompareChunk = 0x10000;

// A short read replaces only the low bytes that arrived.
template <typename T>
T MergeLittleEndian(T value, const uint8_t* bytes, uint32_t count)
{
    // Each byte that arrived clears its own eight bits and then fills them, so the higher bytes
    // keep the caller's value. With value 0x11223344, bytes AA BB and count 2 the result is
    // 0x1122BBAA.
    for (uint32_t i = 0; i < count; ++i) {
        value &= ~(static_cast<T>(0xFF) << (8 * i));
        value |= static_cast<T>(bytes[i]) << (8 * i);
    }
    return value;
}

}  // namespace

CFile& CFile::WriteByte(uint8_t value)
{
    Write(&value, 1);
    return *this;
}

CFile& CFile::ReadByte(uint8_t* value)
{
    uint8_t byte = 0;
    // The byte is consumed even when value is null; a failed read leaves *value as it was.
    if (Read(&byte, 1) == 1 && value)
        *value = byte;
    return *this;
}

CFile& CFile::WriteDword(uint32_t value)
{
    uint8_t bytes[4];
    StoreLittle(bytes, value);
    Write(bytes, 4);
    return *this;
}

CFile& CFile::ReadDword(uint32_t* value)
{
    uint8_t bytes[4];
    const uint32_t got = Read(bytes, 4);
    // A read of 0 bytes leaves *value unchanged, so a default set by the caller beforehand
    // survives the end of the file.
    if (value)
        *value = MergeLittleEndian(*value, bytes, got);
    return *this;
}

CFile& CFile::WriteQword(uint64_t value)
{
    uint8_t bytes[8];
    StoreLittle(bytes, value);
    Write(bytes, 8);
    return *this;
}

CFile& CFile::ReadQword(uint64_t* value)
{
    uint8_t bytes[8];
    const uint32_t got = Read(bytes, 8);
    if (value)
        *value = MergeLittleEndian(*value, bytes, got);
    return *this;
}

CFile& CFile::WriteLengthPrefixedString(const char* text)
{
    // Null is stored like an empty string, as a zero length with nothing after it. The terminator
    // is not written: "abc" becomes 03 00 00 00 and then the three characters.
    const uint32_t length = text ? static_cast<uint32_t>(std::strlen(text)) : 0;
    WriteDword(length);
    if (length != 0)
        Write(text, length);
    return *this;
}

CFile& CFile::ReadLengthPrefixedString(char* buffer, uint32_t capacity)
{
    errno = 0;
    // Starts at 0 because ReadDword merges into it: a prefix cut short after the single byte 05
    // then gives 5.
    uint32_t count = 0;
    ReadDword(&count);
    const uint32_t size = GetSize();
    const uint32_t position = Tell();
    // Compared before subtracting, since the unsigned difference would wrap to a huge value once
    // the position is past the end.
    const uint32_t left = position < size ? size - position : 0;
    // A count equal to capacity is already too large because the terminator needs a byte: a
    // capacity of 8 takes at most 7 characters. On rejection the buffer is untouched and the
    // prefix stays consumed.
    if (count > left || !buffer || count >= capacity) {
        errno = ERANGE;
        return *this;
    }
    const uint32_t got = Read(buffer, count);
    buffer[got] = 0;
    return *this;
}

bool CFile::CopyTo(CFile& dest, void (*progress)(float fraction))
{
    const uint32_t size = GetSize();
    Seek(0);
    dest.Seek(0);
    if (progress)
        progress(0.0f);
    bool complete = true;
    if (size != 0) {
        std::unique_ptr<uint8_t[]> chunk(new (std::nothrow) uint8_t[size < kCopyChunk ? size : kCopyChunk]);
        if (!chunk)
            return false;
        // With a size of 0x90000 the passes copy 0x80000 and then 0x10000 bytes, and progress
        // receives 0 twice, then about 0.89, then 1.
        for (uint32_t copied = 0; copied < size;) {
            if (progress)
                progress(static_cast<float>(copied) / static_cast<float>(size));
            const uint32_t want = size - copied < kCopyChunk ? size - copied : kCopyChunk;
            const uint32_t got = Read(chunk.get(), want);
            const uint32_t written = got != 0 ? dest.Write(chunk.get(), got) : 0;
            // A short read or write ends the copy, yet progress still gets its final 1, so only
            // the return value tells whether everything was copied.
            if (got != want || written != got) {
                complete = false;
                break;
            }
            copied += got;
        }
    }
    if (progress)
        progress(1.0f);
    return complete;
}

bool CFile::ContentsEqual(CFile& other)
{
    const uint32_t size = GetSize();
    if (size != other.GetSize())
        return false;
    if (size == 0)
        return true;
    if (!Seek(0) || !other.Seek(0))
        return false;
    const uint32_t chunkSize = size < kCompareChunk ? size : kCompareChunk;
    std::unique_ptr<uint8_t[]> mine(new (std::nothrow) uint8_t[chunkSize]);
    std::unique_ptr<uint8_t[]> theirs(new (std::nothrow) uint8_t[chunkSize]);
    if (!mine || !theirs)
        return false;
    for (uint32_t done = 0; done < size;) {
        const uint32_t want = size - done < chunkSize ? size - done : chunkSize;
        if (Read(mine.get(), want) != want || other.Read(theirs.get(), want) != want)
            return false;
        if (std::memcmp(mine.get(), theirs.get(), want) != 0)
            return false;
        done += want;
    }
    return true;
}

bool CFile::MoveBytesDown(uint32_t dest, uint32_t src, uint32_t count)
{
    if (dest == src || count == 0)
        return true;
    if (!m_pBuffer || dest > src)
        return false;
    const uint32_t chunkSize = count < kCompareChunk ? count : kCompareChunk;
    std::unique_ptr<uint8_t[]> chunk(new (std::nothrow) uint8_t[chunkSize]);
    if (!chunk)
        return false;
    // Chunks go from low to high. As dest lies below src, each write ends before the first byte
    // not yet read, so overlapping ranges keep their content. Moving up in this order would
    // overwrite unread bytes, hence the refusal above.
    for (uint32_t moved = 0; moved < count;) {
        const uint32_t want = count - moved < chunkSize ? count - moved : chunkSize;
        // Reading and writing move the same position, so each needs its own seek.
        if (!Seek(src + moved) || Read(chunk.get(), want) != want)
            return false;
        if (!Seek(dest + moved) || Write(chunk.get(), want) != want)
            return false;
        moved += want;
    }
    return true;
}
