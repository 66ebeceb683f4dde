/*
 * Streams frames into a temporary AVI file and gives it its real name at the end. Open writes
 * headers with zeros for the unknown sizes, AddFrame appends one chunk per frame and notes its
 * offset, and Finish appends the index, goes back to patch the zeros and renames the file. The
 * calls must come in that order. They share a running byte count and a failure flag that stays set
 * until the next Open, so one failed write spoils the whole film.
 */
#include "platform/film/AviFilmWriter.h"

#include <cstring>
#include <unistd.h>

#include "platform/TemporaryFile.h"

namespace platform {

namespace {

// Byte positions of the fields completed by Finish.
constexpr long kRiffSizeAt = 4;
// 12 bytes of RIFF header, 12 of the "hdrl" list header and 8 of chunk header come before it. The
// positions below follow in the same way and must change with WriteHeaders.
constexpr long kMainHeaderAt = 32;            // the "avih" body
constexpr long kTotalFramesAt = kMainHeaderAt + 16;
constexpr long kStreamHeaderAt = 108;         // the "strh" body
constexpr long kStreamLengthAt = kStreamHeaderAt + 32;
constexpr long kMoviSizeAt = 216;
constexpr long kMoviCodeAt = 220;
// 4 for the code, 8 + 56 for "avih" and 8 + 116 for the "strl" list.
constexpr uint32_t kHeaderListSize = 192;     // "hdrl" and its contents
// 4 for the code, 8 + 56 for "strh" and 8 + 40 for "strf".
constexpr uint32_t kStreamListSize = 116;     // "strl" and its contents
constexpr uint32_t kHasIndex = 0x10;
constexpr uint32_t kKeyFrame = 0x10;
// Keeps a side within the 16-bit fields of the stream header and a frame's bytes within 32 bits:
// 98304 x 32767 is 3221127168.
constexpr uint32_t kMaximumSide = 0x7FFF;

// Lowest byte first, whatever the byte order of the machine: 0x10 becomes 10 00 00 00.
void StoreU32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (8 * i));
}

void StoreU16(uint8_t* at, uint32_t value)
{
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

} // namespace

AviFilmWriter::~AviFilmWriter()
{
    Discard();
}

// Does nothing once Finish has succeeded, since both the file and the temporary path are cleared
// by then; that is why the destructor can call it every time.
void AviFilmWriter::Discard()
{
    if (m_File) {
        std::fclose(m_File);
        m_File = nullptr;
    }
    if (!m_TemporaryPath.empty())
        ::unlink(m_TemporaryPath.c_str());
    m_TemporaryPath.clear();
}

bool AviFilmWriter::Put(const void* bytes, size_t size)
{
    if (m_Failed || !m_File || std::fwrite(bytes, 1, size, m_File) != size) {
        m_Failed = true;
        return false;
    }
    // Counts appended bytes only. Offsets and sizes are derived from it, so PatchU32 leaves it
    // alone.
    m_Written += size;
    return true;
}

bool AviFilmWriter::PutU32(uint32_t value)
{
    uint8_t bytes[4];
    StoreU32(bytes, value);
    return Put(bytes, 4);
}

// Leaves the file position inside the headers, so nothing may be appended after the first patch.
bool AviFilmWriter::PatchU32(long position, uint32_t value)
{
    uint8_t bytes[4];
    StoreU32(bytes, value);
    if (m_Failed || std::fseek(m_File, position, SEEK_SET) != 0 || std::fwrite(bytes, 1, 4, m_File) != 4) {
        m_Failed = true;
        return false;
    }
    return true;
}

bool AviFilmWriter::Open(const std::string& path, uint32_t width, uint32_t height, uint32_t framesPerSecond)
{
    Discard();
    m_Failed = false;
    m_Written = 0;
    m_FrameOffsets.clear();
    if (width == 0 || height == 0 || width > kMaximumSide || height > kMaximumSide || path.empty())
        return false;
    m_Width = width;
    m_Height = height;
    m_FramesPerSecond = framesPerSecond ? framesPerSecond : 1;
    m_FrameBytes = GetRowBytes(width) * height;
    if (m_FrameBytes + uint64_t(1024) > kMaximumFileSize)
        return false;

    TemporaryFile temporary = CreateTemporaryFileBeside(path, 0644);
    if (temporary.m_Descriptor < 0)
        return false;
    // On success the stream owns the descriptor. On failure nothing is recorded for Discard yet,
    // so both descriptor and file are cleaned up here.
    m_File = ::fdopen(temporary.m_Descriptor, "wb");
    if (!m_File) {
        ::close(temporary.m_Descriptor);
        ::unlink(temporary.m_Path.c_str());
        return false;
    }
    m_TemporaryPath = temporary.m_Path;
    m_Path = path;
    return WriteHeaders();
}

// The headers with zero where Finish fills in the sizes and the frame count.
bool AviFilmWriter::WriteHeaders()
{
    uint8_t main[56] = {};
    // Microseconds per frame, rounded down: 25 a second gives 40000. Open has already turned a
    // rate of 0 into 1.
    StoreU32(main + 0, 1000000u / m_FramesPerSecond);
    // Bytes per second, held at the 32-bit maximum; the test multiplies in 64 bits because the
    // plain product could wrap.
    StoreU32(main + 4, uint32_t(uint64_t(m_FrameBytes) * m_FramesPerSecond > 0xFFFFFFFFu
                                    ? 0xFFFFFFFFu
                                    : m_FrameBytes * m_FramesPerSecond));
    StoreU32(main + 12, kHasIndex);
    StoreU32(main + 24, 1);  // streams
    StoreU32(main + 28, m_FrameBytes);
    StoreU32(main + 32, m_Width);
    StoreU32(main + 36, m_Height);

    uint8_t stream[56] = {};
    std::memcpy(stream + 0, "vids", 4);
    std::memcpy(stream + 4, "DIB ", 4);
    StoreU32(stream + 20, 1);  // scale: the rate is in whole frames per second
    StoreU32(stream + 24, m_FramesPerSecond);
    StoreU32(stream + 36, m_FrameBytes);
    StoreU32(stream + 40, 0xFFFFFFFFu);  // default quality
    StoreU16(stream + 52, m_Width);
    StoreU16(stream + 54, m_Height);

    uint8_t format[40] = {};
    StoreU32(format + 0, 40);
    StoreU32(format + 4, m_Width);
    StoreU32(format + 8, m_Height);  // positive: rows bottom-up
    StoreU16(format + 12, 1);
    StoreU16(format + 14, 24);
    StoreU32(format + 20, m_FrameBytes);

    // The last condition checks that the headers came out at 224 bytes, so that the patch
    // positions above still fit them.
    return PutFourCc("RIFF") && PutU32(0) && PutFourCc("AVI ")
        && PutFourCc("LIST") && PutU32(kHeaderListSize) && PutFourCc("hdrl")
        && PutFourCc("avih") && PutU32(sizeof main) && Put(main, sizeof main)
        && PutFourCc("LIST") && PutU32(kStreamListSize) && PutFourCc("strl")
        && PutFourCc("strh") && PutU32(sizeof stream) && Put(stream, sizeof stream)
        && PutFourCc("strf") && PutU32(sizeof format) && Put(format, sizeof format)
        && PutFourCc("LIST") && PutU32(0) && PutFourCc("movi")
        && m_Written == uint64_t(kMoviCodeAt) + 4;
}

bool AviFilmWriter::AddFrame(const uint8_t* rows)
{
    if (m_Failed || !m_File || !rows)
        return false;
    // Room for this frame, its index entry and the index's own header.
    const uint64_t after = m_Written + 8 + m_FrameBytes + 16 * (uint64_t(m_FrameOffsets.size()) + 1) + 8;
    if (after > kMaximumFileSize) {
        m_Failed = true;
        return false;
    }
    // The first frame starts at byte 224, which gives offset 4. Frame sizes are multiples of 4, so
    // chunks need no padding byte between them.
    m_FrameOffsets.push_back(uint32_t(m_Written - kMoviCodeAt));
    return PutFourCc("00db") && PutU32(m_FrameBytes) && Put(rows, m_FrameBytes);
}

bool AviFilmWriter::Finish()
{
    if (m_Failed || !m_File)
        return false;
    // Taken before the index is appended, because the "movi" size must not include it.
    const uint64_t moviEnd = m_Written;
    bool written = PutFourCc("idx1") && PutU32(uint32_t(16 * m_FrameOffsets.size()));
    for (uint32_t offset : m_FrameOffsets)
        written = written && PutFourCc("00db") && PutU32(kKeyFrame) && PutU32(offset) && PutU32(m_FrameBytes);
    const uint32_t frames = uint32_t(m_FrameOffsets.size());
    // The RIFF size leaves out the 8 bytes of its own code and size field.
    written = written && PatchU32(kRiffSizeAt, uint32_t(m_Written - 8))
        && PatchU32(kTotalFramesAt, frames) && PatchU32(kStreamLengthAt, frames)
        && PatchU32(kMoviSizeAt, uint32_t(moviEnd - kMoviCodeAt));
    // Closing flushes buffered bytes and can fail like a write, so its result decides too. The
    // pointer is cleared next to keep Discard from closing again.
    const bool closed = std::fclose(m_File) == 0;
    m_File = nullptr;
    if (!written || !closed || std::rename(m_TemporaryPath.c_str(), m_Path.c_str()) != 0) {
        m_Failed = true;
        Discard();
        return false;
    }
    m_TemporaryPath.clear();
    return true;
}

} // namespace platform
