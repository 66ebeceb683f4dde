/*
 * Reads and writes a disk file through a C stream, with a few fields remembering what the stream
 * did last. Opening records the file's size and a buffer size, but the buffer is allocated only by
 * the first call that moves or transfers. The last transfer's direction decides when a seek must
 * separate reading from writing and when pending writes must be flushed before the file is looked
 * at from outside the stream. Transfers and seeks clear m_Unmoved, which alone permits the
 * shortcut for reading the first bytes.
 */
#include "foundation/files/DiskFileBuf.h"

#include "foundation/files/DataFileFault.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/PathQueries.h"
#include "foundation/system/PerformanceMonitor.h"
#include "platform/DiskFiles.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

void CFileBuf::PrepareTransfer(uint8_t kind)
{
    // C requires a positioning call between reading and writing on one stream. A seek by zero
    // satisfies that and keeps the position. After Seek or SeekRelative the direction is
    // kNoTransfer, so no second seek is made.
    if (m_LastTransfer != kNoTransfer && m_LastTransfer != kind)
        std::fseek(m_pStream, 0, SEEK_CUR);
    m_LastTransfer = kind;
}

uint32_t CFileBuf::Write(const void* data, uint32_t size)
{
    if (!m_pStream || size == 0)
        return 0;
    UseStreamBuffer();
    PrepareTransfer(kLastWrite);
    m_Unmoved = 0;
    // A write may lengthen the file, so from here on GetSizeSeenAtOpen asks GetSize instead.
    m_SizeSeenValid = 0;
    return static_cast<uint32_t>(std::fwrite(data, 1, size, m_pStream));
}

uint32_t CFileBuf::Read(void* buffer, uint32_t size)
{
    if (!m_pStream || size == 0)
        return 0;
    UseStreamBuffer();
    PrepareTransfer(kLastRead);
    m_Unmoved = 0;
    return static_cast<uint32_t>(std::fread(buffer, 1, size, m_pStream));
}

uint32_t CFileBuf::ReadFirstBytes(void* buffer, uint32_t size)
{
    // The shortcut needs a stream still at its start, since it reads from wherever the stream
    // stands. In other states ReadAt fetches offset 0.
    if (!m_pStream || !m_Unmoved || size == 0)
        return ReadAt(0, buffer, size);
    UseStreamBuffer();
    // Cleared although the position ends at 0 again, so a second call goes through ReadAt.
    m_Unmoved = 0;
    m_LastTransfer = kLastRead;
    auto* bytes = static_cast<unsigned char*>(buffer);
    const size_t got = std::fread(bytes, 1, size, m_pStream);
    // The bytes go back into the stream's buffer they were just taken from.
    bool returned = true;
    // Bytes go back last first: after reading A B C the order is C, B, A, and the next Read starts
    // with A. The standard guarantees only one byte of pushback, so a refusal falls back to
    // seeking to the start.
    for (size_t i = got; returned && i-- > 0;)
        returned = std::ungetc(bytes[i], m_pStream) != EOF;
    if (!returned)
        std::fseek(m_pStream, 0, SEEK_SET);
    // A short file met its end: the reads that follow must still try.
    std::clearerr(m_pStream);
    return uint32_t(got);
}

uint32_t CFileBuf::GetSizeSeenAtOpen()
{
    return m_pStream && m_SizeSeenValid ? m_SizeSeenAtOpen : GetSize();
}

uint32_t CFileBuf::ReadAt(uint32_t offset, void* buffer, uint32_t size)
{
    if (size == 0)
        return 0;
    if (!m_pStream) {
        // Kinds without a disk stream move their own position and put it back.
        const uint32_t position = Tell();
        if (!Seek(offset))
            return 0;
        const uint32_t count = Read(buffer, size);
        Seek(position);
        return count;
    }
    // Bytes still in the stream's write buffer must reach the file first.
    if (m_LastTransfer == kLastWrite)
        std::fflush(m_pStream);
    return uint32_t(platform::ReadStreamAt(m_pStream, offset, buffer, size));
}

bool CFileBuf::SeekRelative(int32_t offset)
{
    if (!m_pStream)
        return false;
    UseStreamBuffer();
    // The seek writes out pending data and is itself the positioning call C asks for, so the next
    // transfer may go either way without further preparation.
    m_LastTransfer = kNoTransfer;
    m_Unmoved = 0;
    return std::fseek(m_pStream, offset, SEEK_CUR) == 0;
}

bool CFileBuf::Seek(uint32_t position)
{
    if (!m_pStream)
        return false;
    UseStreamBuffer();
    m_LastTransfer = kNoTransfer;
    m_Unmoved = 0;
    return std::fseek(m_pStream, static_cast<long>(position), SEEK_SET) == 0;
}

uint32_t CFileBuf::Tell()
{
    if (!m_pStream)
        return 0xFFFFFFFFu;
    UseStreamBuffer();
    const long position = std::ftell(m_pStream);
    // 0xFFFFFFFF stands for failure, and a position too large for 32 bits gets the same answer
    // instead of being cut.
    if (position < 0 || static_cast<unsigned long>(position) > 0xFFFFFFFFul)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(position);
}

uint32_t CFileBuf::GetSize()
{
    if (!m_pStream)
        return 0;
    // The file's size as the descriptor sees it, once buffered writes are in:
    // no seeks, so a reader's buffer is kept.
    if (m_LastTransfer == kLastWrite)
        std::fflush(m_pStream);
    uint64_t size = 0;
    // A size beyond 32 bits is not truncated: a file of 4 GB plus 10 bytes must not pass for one
    // of 10 bytes.
    if (!platform::GetStreamFileSize(m_pStream, &size) || size > 0xFFFFFFFFull)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(size);
}

int32_t CFileBuf::SetSize(uint32_t size)
{
    if (!m_pStream)
        return 0;
    UseStreamBuffer();
    m_SizeSeenValid = 0;
    return platform::SetStreamLength(m_pStream, size) ? 0 : -1;
}

void CFileBuf::Close()
{
    if (m_pStream && m_CloseOnClose) {
        // fclose writes what is pending; a flush of a stream only read from
        // would just seek back over its unread buffer.
        if (m_LastTransfer == kLastWrite)
            std::fflush(m_pStream);
        std::fclose(m_pStream);
        // Only after fclose, which still writes from this buffer.
        std::free(m_pStreamBuffer);
    }
    // A stream left open for someone else keeps its buffer.
    m_pStreamBuffer = nullptr;
    m_pStream = nullptr;
    m_CloseOnClose = 0;
    m_LastTransfer = kNoTransfer;
    m_Unmoved = 0;
    m_SizeSeenValid = 0;
    m_StreamBufferSize = 0;
}

// Gives the stream its own buffer, once. setvbuf is valid only before any other operation on the
// stream, so the methods that transfer, seek or tell call this first. Zeroing m_StreamBufferSize
// turns later calls into no-ops, also when the allocation failed; the stream then keeps the
// library's default buffer. A file that is opened and closed unread never allocates one.
void CFileBuf::UseStreamBuffer()
{
    if (m_StreamBufferSize == 0)
        return;
    const size_t size = m_StreamBufferSize;
    m_StreamBufferSize = 0;
    auto* buffer = static_cast<char*>(std::malloc(size));
    if (buffer && std::setvbuf(m_pStream, buffer, _IOFBF, size) == 0)
        m_pStreamBuffer = buffer;
    else
        std::free(buffer);
}

bool CFileBuf::OpenDiskFile(const char* name, uint32_t modeFlags)
{
    static CPerformanceMonitor monitor("fopen");
    monitor.Start();
    // The qualified name runs this class's Close even if a derived class overrides it. A file
    // still open in this object is released first.
    CFileBuf::Close();

    char path[1024];
    FILE* stream = nullptr;
    struct stat status {};
    bool statusKnown = false;
    if (name && MakeFullPathChars(path, name, modeFlags)) {
        const bool writing = (modeFlags & kFileWrite) != 0;
        if ((modeFlags & kFileClearReadOnly) && writing && IsFileReadOnly(path))
            SetFileReadOnly(path, false);

        // Append wins over create when both are set. Writing with neither flag takes the other
        // branch, where "r+b" needs an existing file and keeps its contents.
        if (writing && (modeFlags & (kFileCreate | kFileAppend))) {
            const char* mode = (modeFlags & kFileAppend) ? "ab" : "wb";
            stream = platform::OpenDiskStream(path, mode);
            // Folders are made only after a failed open and only if the file is absent; an
            // existing file that refuses to open has its folder already.
            if (!stream && (modeFlags & kFileCreateFolders) && !FileExistsOnDisk(path)) {
                char folder[1024];
                // The path is cut at its last separator of either kind: "Save/a/b.dat" makes the
                // folder "Save/a", and then the open is tried once more.
                std::strcpy(folder, path);
                char* slash = std::strrchr(folder, '/');
                char* backslash = std::strrchr(folder, '\\');
                if (backslash > slash)
                    slash = backslash;
                if (slash) {
                    *slash = 0;
                    CreateFolderPath(folder);
                    stream = platform::OpenDiskStream(path, mode);
                }
            }
        } else {
            const char* mode = writing ? "r+b" : "rb";
            stream = platform::OpenDiskStream(path, mode);
            // The name as given, from the current folder: seldom there.
            if (!stream)
                stream = platform::OpenDiskStreamInFoundFolder(name, mode);
            // A folder opens like a file and reads as empty: say what it is.
            if (stream && fstat(fileno(stream), &status) == 0) {
                if (S_ISDIR(status.st_mode)) {
                    std::fclose(stream);
                    stream = nullptr;
                    NoteDataFileFault(name, modeFlags, "it is a folder, not a file");
                } else {
                    // Set only in this branch, so streams opened to create or append keep the
                    // library's buffer and have no size seen at open.
                    statusKnown = true;
                }
            }
        }
    }
    m_pStream = stream;
    m_CloseOnClose = stream ? 1 : 0;
    if (stream && statusKnown && S_ISREG(status.st_mode)) {
        // Past 64 KB a larger buffer only delays the first bytes.
        constexpr size_t kLargestStreamBuffer = 0x10000;
        const size_t blockSize = status.st_blksize > 0 ? size_t(status.st_blksize) : size_t(BUFSIZ);
        // A block size of 4096 is used as it is, one of 1 MB becomes 65536.
        m_StreamBufferSize = uint32_t(std::min(blockSize, kLargestStreamBuffer));
        m_Unmoved = 1;
        m_SizeSeenAtOpen = uint64_t(status.st_size) > 0xFFFFFFFFull ? 0xFFFFFFFFu : uint32_t(status.st_size);
        m_SizeSeenValid = 1;
    }
    monitor.Stop();
    return stream != nullptr;
}

CFileBuf* OpenDiskFileBuf(const char* name, uint32_t modeFlags)
{
    CFileBuf* buffer = new CFileBuf;
    if (buffer->OpenDiskFile(name, modeFlags))
        return buffer;
    delete buffer;
    return nullptr;
}
