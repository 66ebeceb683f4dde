/*
 * Serves one stored zip entry as a file buffer by translating entry offsets into absolute
 * positions in the archive file. Init binds the entry to a stream, either one of its own or the
 * archive's shared one, and must come before any transfer. Reads and writes then advance one
 * common position, and small reads go through a short read-ahead window that writes and size
 * changes discard. Close finishes a written entry with its checksum and local header before
 * letting go of the stream.
 */
#include "foundation/files/ZipFileBuf.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/files/Crc32.h"
#include "foundation/files/File.h"
#include "foundation/files/ZipArchive.h"

namespace {

constexpr uint32_t kCrcChunk = 0x10000;

}  // namespace

CZipFileBuf::~CZipFileBuf()
{
    CZipFileBuf::Close();
}

bool CZipFileBuf::Init(uint32_t position, CZipEntry* entry, CFile* sharedFile, const char* archivePath,
                       CZipArchive* archive, uint32_t modeFlags)
{
    m_ModeFlags = modeFlags;
    m_OwnFile = (modeFlags & kFileOwnArchiveStream) ? 1 : 0;
    m_pArchive = archive;
    m_Position = position;
    m_pEntry = entry;
    m_AheadCount = 0;
    if (m_OwnFile) {
        // Attached before the open so that a failed open is still released.
        m_pFile = new CFile;
        return m_pFile->Open(archivePath, archive->GetModeFlags() | kZipArchiveOpenFlags);
    }
    entry->m_Open = 1;
    if (archive->EnsureSharedFileOpen())
        archive->NoteEntryOpened();
    m_pFile = archive->GetSharedFile() ? archive->GetSharedFile() : sharedFile;
    return true;
}

uint32_t CZipFileBuf::GetDataStart() const
{
    return m_pEntry->GetDataStart();
}

uint32_t CZipFileBuf::Write(const void* data, uint32_t size)
{
    if (!m_pFile || !m_pEntry)
        return 0;
    // With data at 500, size 100 and the position at 580, the offset is 80, so a 50-byte write to
    // an entry that is not last is cut to 20.
    uint32_t offset = m_Position - GetDataStart();
    if (!m_pArchive->IsLastEntry(m_pEntry)) {
        // Any other entry has the next one right after its data: writing
        // stops at its end instead of overwriting its neighbour.
        uint32_t entrySize = m_pEntry->GetSize();
        size = offset < entrySize ? std::min(size, entrySize - offset) : 0;
    } else {
        // Keeps the 32-bit position from wrapping past the end of its range.
        size = std::min(size, 0xFFFFFFFFu - m_Position);
    }
    m_AheadCount = 0;
    if (size == 0 || !m_pFile->Seek(m_Position))
        return 0;
    uint32_t written = m_pFile->Write(data, size);
    m_Position += written;
    uint32_t end = m_Position - GetDataStart();
    // Overwriting bytes inside the entry leaves its size alone; only passing the old end grows it.
    // Both sizes change together because the data is stored uncompressed.
    if (end > m_pEntry->GetSize()) {
        m_pEntry->m_Fields.m_CompressedSize = end;
        m_pEntry->m_Fields.m_UncompressedSize = end;
    }
    return written;
}

uint32_t CZipFileBuf::Read(void* buffer, uint32_t size)
{
    if (!m_pFile || !m_pEntry)
        return 0;
    uint64_t end = uint64_t(GetDataStart()) + m_pEntry->GetSize();
    if (m_Position >= end)
        return 0;
    size = uint32_t(std::min<uint64_t>(size, end - m_Position));
    // Large reads go straight to the caller's buffer and leave the read-ahead window as it was.
    if (size >= kReadAheadSize) {
        const uint32_t count = m_pFile->ReadAt(m_Position, buffer, size);
        m_Position += count;
        return count;
    }
    // The window must hold the whole request, or it is refilled from the current position. With 64
    // bytes held from 1000, reading 16 at 1050 would need bytes up to 1066, past 1064, so it
    // refills at 1050.
    if (m_Position < m_AheadStart || uint64_t(m_Position) + size > uint64_t(m_AheadStart) + m_AheadCount) {
        m_AheadStart = m_Position;
        m_AheadCount = m_pFile->ReadAt(m_Position, m_Ahead, uint32_t(std::min<uint64_t>(kReadAheadSize, end - m_Position)));
    }
    const uint32_t skip = m_Position - m_AheadStart;
    const uint32_t count = skip < m_AheadCount ? std::min(size, m_AheadCount - skip) : 0;
    std::memcpy(buffer, m_Ahead + skip, count);
    m_Position += count;
    return count;
}

bool CZipFileBuf::SeekRelative(int32_t offset)
{
    if (!m_pEntry)
        return false;
    int64_t target = int64_t(m_Position) + offset;
    int64_t start = GetDataStart();
    // The target may not be the end itself, whereas Seek accepts a position equal to the size.
    if (target < start || target >= start + int64_t(m_pEntry->GetSize()))
        return false;
    m_Position = uint32_t(target);
    return true;
}

bool CZipFileBuf::Seek(uint32_t position)
{
    if (!m_pEntry || position > m_pEntry->GetSize())
        return false;
    m_Position = GetDataStart() + position;
    return true;
}

uint32_t CZipFileBuf::Tell()
{
    return m_pEntry ? m_Position - GetDataStart() : 0xFFFFFFFFu;
}

uint32_t CZipFileBuf::GetSize()
{
    return m_pEntry ? m_pEntry->GetSize() : 0xFFFFFFFFu;
}

int32_t CZipFileBuf::SetSize(uint32_t size)
{
    if (!m_pEntry)
        return -1;
    if (size > m_pEntry->GetSize() && !m_pArchive->IsLastEntry(m_pEntry))
        return -1;
    m_pEntry->m_Fields.m_CompressedSize = size;
    m_pEntry->m_Fields.m_UncompressedSize = size;
    m_AheadCount = 0;
    // Shrinking pulls a position beyond the new end back to it.
    if (Tell() > size)
        Seek(size);
    return 0;
}

uint32_t CZipFileBuf::ComputeCrc()
{
    uint32_t crc = kCrc32Start;
    if (!Seek(0))
        return ~crc;
    // At least one byte, so that an empty entry still gives Read a real buffer.
    std::vector<uint8_t> chunk(std::min(kCrcChunk, std::max(GetSize(), 1u)));
    for (;;) {
        uint32_t count = Read(chunk.data(), uint32_t(chunk.size()));
        if (count == 0)
            break;
        crc = UpdateCrc32(crc, chunk.data(), count);
    }
    return ~crc;
}

void CZipFileBuf::Close()
{
    if (!m_pFile)
        return;
    // The checksum is read back through this same stream, so it must come before the release
    // below. A stream that failed to open skips this step but is still deleted.
    if ((m_ModeFlags & kFileWrite) && m_pEntry && m_pFile->IsOpen()) {
        m_pEntry->m_Fields.m_Crc32 = ComputeCrc();
        m_pArchive->WriteLocalHeader(m_pEntry);
    }
    if (!m_OwnFile) {
        // This may close the shared stream, so m_pFile is not used afterwards.
        m_pArchive->EntryClosed();
        m_pEntry->m_Open = 0;
    } else {
        delete m_pFile;
    }
    m_pFile = nullptr;
    m_pEntry = nullptr;
}
