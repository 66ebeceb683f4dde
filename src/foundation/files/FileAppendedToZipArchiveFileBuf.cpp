/*
 * Appends one uncompressed member to a ZIP archive by writing over the archive's directory and
 * putting a longer one after the new data. Open keeps the old directory and end record in memory,
 * writes a provisional local header and cuts the file off behind it. From then on the stream calls
 * work on the archive file itself, with positions counted from m_DataStart. Close computes the
 * checksum, rewrites the local header and writes the directory and end record back, so the archive
 * has no directory on disk between Open and Close. Start-up code registers the opener with the
 * file lookup.
 */
#include "foundation/files/FileAppendedToZipArchiveFileBuf.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/files/Crc32.h"
#include "foundation/system/CallAtStartup.h"
#include "platform/DebugOutput.h"

namespace {

constexpr uint32_t kMaxMemberName = 255;
// Read and write, relative to the current folder.
constexpr uint32_t kAppendOpenFlags = kFileRead | kFileWrite | kFileBaseFolder;
constexpr uint16_t kVersionNeeded = 10;
constexpr uint16_t kVersionMadeBy = 0x2A;
constexpr uint32_t kCrcChunk = 0x10000;

CFileBuf* OpenAppendedMemberForLookup(const char* archiveName, const char* memberName, uint32_t)
{
    return OpenAppendedMember(archiveName, memberName);
}

const CCallAtStartup g_installAppendedMemberOpener(&InstallAppendedMemberOpener);

}  // namespace

CFileAppendedToZipArchiveFileBuf::~CFileAppendedToZipArchiveFileBuf()
{
    // A member that is still open is finished here, so deleting the buffer without calling Close
    // also writes the directory.
    CFileAppendedToZipArchiveFileBuf::Close();
}

bool CFileAppendedToZipArchiveFileBuf::Open(const char* archivePath, const char* memberName)
{
    Close();
    // A name longer than 255 characters is cut, so a 300 character name keeps its first 255.
    std::strncpy(m_MemberName, memberName ? memberName : "", kMaxMemberName);
    m_MemberName[kMaxMemberName] = 0;

    if (!m_File.Open(archivePath, kAppendOpenFlags))
        return false;
    uint32_t fileSize = m_File.GetSize();
    uint8_t record[kZipEndRecordSize];
    // The end record is looked for only in the last bytes of the file, so an archive with a
    // comment after it is refused.
    if (fileSize < kZipEndRecordSize || !m_File.Seek(fileSize - kZipEndRecordSize) ||
        m_File.Read(record, sizeof record) != sizeof record || !IsZipEndSignature(LoadLittleU32(record))) {
        m_File.Close();
        return false;
    }
    m_EndRecord.Decode(record + 4);

    // The old directory must lie before the end record, and the new one must
    // still be countable and addressable.
    const uint32_t recordStart = fileSize - kZipEndRecordSize;
    const uint32_t nameLength = uint32_t(std::strlen(m_MemberName));
    // The offset is tested first so that the subtraction cannot go below zero: with recordStart
    // 1000 and offset 900, a size of 100 passes and 101 fails. A count of 0xFFFF is refused
    // because adding one would wrap it to 0.
    if (m_EndRecord.m_DirectoryOffset > recordStart ||
        m_EndRecord.m_DirectorySize > recordStart - m_EndRecord.m_DirectoryOffset ||
        m_EndRecord.m_TotalEntries == 0xFFFF || m_EndRecord.m_EntriesOnDisk == 0xFFFF) {
        m_File.Close();
        return false;
    }

    m_pOldDirectory = static_cast<uint8_t*>(std::malloc(std::max(m_EndRecord.m_DirectorySize, 1u)));
    if (!m_pOldDirectory || !m_File.Seek(m_EndRecord.m_DirectoryOffset) ||
        m_File.Read(m_pOldDirectory, m_EndRecord.m_DirectorySize) != m_EndRecord.m_DirectorySize) {
        std::free(m_pOldDirectory);
        m_pOldDirectory = nullptr;
        m_File.Close();
        return false;
    }

    // The member starts where the old directory was.
    m_LocalHeaderOffset = m_EndRecord.m_DirectoryOffset;
    CZipCentralFields fields;
    fields.m_VersionNeeded = kVersionNeeded;
    fields.m_NameLength = uint16_t(nameLength);
    uint8_t header[kZipLocalHeaderSize];
    // Size and checksum are not known yet; this header reserves the space and FinishMember writes
    // it again.
    EncodeZipLocalHeader(fields, header);
    if (!m_File.Seek(m_LocalHeaderOffset) || m_File.Write(header, sizeof header) != sizeof header ||
        m_File.Write(m_MemberName, nameLength) != nameLength) {
        std::free(m_pOldDirectory);
        m_pOldDirectory = nullptr;
        m_File.Close();
        return false;
    }
    m_DataStart = m_LocalHeaderOffset + kZipLocalHeaderSize + nameLength;
    // The member's data ends where the file ends: cut away what is left of
    // the old directory so that none of it counts as the member's bytes.
    m_File.SetSize(m_DataStart);
    m_File.Seek(m_DataStart);
    // Until this is set Close does nothing, which is why each failure above cleans up by itself.
    m_MemberOpen = true;
    return true;
}

uint32_t CFileAppendedToZipArchiveFileBuf::Write(const void* data, uint32_t size)
{
    return m_MemberOpen ? m_File.Write(data, size) : 0;
}

uint32_t CFileAppendedToZipArchiveFileBuf::Read(void* buffer, uint32_t size)
{
    return m_MemberOpen ? m_File.Read(buffer, size) : 0;
}

bool CFileAppendedToZipArchiveFileBuf::SeekRelative(int32_t offset)
{
    if (!m_MemberOpen)
        return false;
    // Never back into the member's header or the entries before it.
    int64_t target = int64_t(m_File.Tell()) + offset;
    // Worked out in 64 bits so that a negative offset cannot wrap: with data from 1038 and the
    // file at 1040, -2 is allowed and -5 refused.
    if (target < int64_t(m_DataStart) || target > int64_t(0xFFFFFFFFu))
        return false;
    return m_File.Seek(uint32_t(target));
}

bool CFileAppendedToZipArchiveFileBuf::Seek(uint32_t position)
{
    if (!m_MemberOpen || position > 0xFFFFFFFFu - m_DataStart)
        return false;
    return m_File.Seek(m_DataStart + position);
}

uint32_t CFileAppendedToZipArchiveFileBuf::Tell()
{
    if (!m_MemberOpen)
        return 0xFFFFFFFFu;
    uint32_t position = m_File.Tell();
    // 0xFFFFFFFF from the file means failure and would pass the first test, so it is checked
    // separately.
    return position >= m_DataStart && position != 0xFFFFFFFFu ? position - m_DataStart : 0xFFFFFFFFu;
}

uint32_t CFileAppendedToZipArchiveFileBuf::GetSize()
{
    if (!m_MemberOpen)
        return 0;
    uint32_t length = m_File.GetSize();
    return length > m_DataStart ? length - m_DataStart : 0;
}

int32_t CFileAppendedToZipArchiveFileBuf::SetSize(uint32_t size)
{
    if (!m_MemberOpen || size > 0xFFFFFFFFu - m_DataStart)
        return -1;
    m_File.SetSize(m_DataStart + size);
    return 0;
}

bool CFileAppendedToZipArchiveFileBuf::FinishMember()
{
    // m_MemberOpen must still be set here, or GetSize would return 0.
    const uint32_t size = GetSize();
    const uint32_t nameLength = uint32_t(std::strlen(m_MemberName));
    const uint32_t dataEnd = m_DataStart + size;
    if (uint64_t(dataEnd) + m_EndRecord.m_DirectorySize + kZipCentralHeaderSize + nameLength + kZipEndRecordSize >
        0xFFFFFFFFu)
        return false;

    // Standard tools check the checksum even though the engine does not.
    // Every later step is tried even when one fails: the old directory is
    // only in memory now, and the archive needs it back.
    bool complete = true;
    uint32_t crc = kCrc32Start;
    // At least one byte and at most 64 KB: with full reads, 150000 bytes arrive as 65536, 65536
    // and 18928.
    std::vector<uint8_t> chunk(std::min(kCrcChunk, std::max(size, 1u)));
    complete = m_File.Seek(m_DataStart);
    for (uint32_t left = size; complete && left > 0;) {
        uint32_t count = m_File.Read(chunk.data(), std::min(left, uint32_t(chunk.size())));
        // A read of nothing before the end would otherwise loop forever.
        complete = count > 0;
        crc = UpdateCrc32(crc, chunk.data(), count);
        left -= count;
    }

    CZipCentralFields fields;
    fields.m_VersionMadeBy = kVersionMadeBy;
    fields.m_VersionNeeded = kVersionNeeded;
    fields.m_Crc32 = complete ? ~crc : 0;
    fields.m_CompressedSize = size;
    fields.m_UncompressedSize = size;
    fields.m_NameLength = uint16_t(nameLength);
    fields.m_LocalHeaderOffset = m_LocalHeaderOffset;

    uint8_t local[kZipLocalHeaderSize];
    EncodeZipLocalHeader(fields, local);
    // complete stands last so that the header is written even after the checksum pass failed.
    complete = m_File.Seek(m_LocalHeaderOffset) && m_File.Write(local, sizeof local) == sizeof local && complete;

    uint8_t central[4 + CZipCentralFields::kEncodedSize];
    StoreLittleU32(central, kZipCentralHeaderSignature);
    fields.Encode(central + 4);

    CZipEndRecord end = m_EndRecord;
    end.m_EntriesOnDisk = uint16_t(end.m_EntriesOnDisk + 1);
    end.m_TotalEntries = uint16_t(end.m_TotalEntries + 1);
    // With 46 byte central headers, a 500 byte directory and an 8 character name give 554.
    end.m_DirectorySize += kZipCentralHeaderSize + nameLength;
    end.m_DirectoryOffset = dataEnd;
    uint8_t record[kZipEndRecordSize];
    StoreLittleU32(record, kZipEngineEndSignature);
    end.Encode(record + 4);

    const uint32_t oldSize = m_EndRecord.m_DirectorySize;
    // The order matters: the directory has to be contiguous, with the new header and its name
    // behind the old entries and the end record last.
    return m_File.Seek(dataEnd) && m_File.Write(m_pOldDirectory, oldSize) == oldSize &&
           m_File.Write(central, sizeof central) == sizeof central &&
           m_File.Write(m_MemberName, nameLength) == nameLength &&
           m_File.Write(record, sizeof record) == sizeof record && complete;
}

void CFileAppendedToZipArchiveFileBuf::Close()
{
    if (!m_MemberOpen)
        return;
    m_LastCloseSucceeded = FinishMember();
    if (!m_LastCloseSucceeded)
        platform::OutputDebugText("Appending an archive member could not write the archive's directory.\n");
    m_File.Close();
    std::free(m_pOldDirectory);
    m_pOldDirectory = nullptr;
    m_MemberOpen = false;
}

CFileBuf* OpenAppendedMember(const char* archiveName, const char* memberName)
{
    auto* buffer = new CFileAppendedToZipArchiveFileBuf;
    if (!buffer->Open(archiveName, memberName)) {
        delete buffer;
        return nullptr;
    }
    return buffer;
}

void InstallAppendedMemberOpener()
{
    SetAppendedMemberOpener(&OpenAppendedMemberForLookup);
}
