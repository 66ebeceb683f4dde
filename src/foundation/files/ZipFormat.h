// The byte layout of zip archives and the reading of their directory. Only
// what the engine uses is here: stored entries, one disk, the end record in
// the last 22 bytes (standard "PK\5\6" or the engine's own "MV\5\6"), and a
// walk over the local headers when the directory cannot be located that way.
//
// Archives come from the data and program folders and may be damaged or
// hostile: every count, length and offset is checked against the archive's
// size before it is used, and nothing is allocated from a count the bytes
// cannot back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/memory/LittleEndian.h"

constexpr uint32_t kZipLocalHeaderSignature = 0x04034B50;    // "PK\3\4"
constexpr uint32_t kZipCentralHeaderSignature = 0x02014B50;  // "PK\1\2"
constexpr uint32_t kZipEndSignature = 0x06054B50;            // "PK\5\6"
constexpr uint32_t kZipEngineEndSignature = 0x0605564D;      // "MV\5\6"

constexpr uint32_t kZipLocalHeaderSize = 30;
constexpr uint32_t kZipCentralHeaderSize = 46;
constexpr uint32_t kZipEndRecordSize = 22;
// The directory offset an end record gives when it does not know it.
constexpr uint32_t kZipUnknownOffset = 0xFFFFFFFFu;

inline bool IsZipEndSignature(uint32_t signature)
{
    return signature == kZipEndSignature || signature == kZipEngineEndSignature;
}

// The 42 bytes of a central directory header after its signature.
struct CZipCentralFields {
    static constexpr uint32_t kEncodedSize = 42;

    uint16_t m_VersionMadeBy = 0;
    uint16_t m_VersionNeeded = 0;
    uint16_t m_Flags = 0;
    uint16_t m_Method = 0;
    uint16_t m_Time = 0;
    uint16_t m_Date = 0;
    uint32_t m_Crc32 = 0;
    uint32_t m_CompressedSize = 0;
    uint32_t m_UncompressedSize = 0;
    uint16_t m_NameLength = 0;
    uint16_t m_ExtraLength = 0;
    uint16_t m_CommentLength = 0;
    uint16_t m_DiskStart = 0;
    uint16_t m_InternalAttributes = 0;
    uint32_t m_ExternalAttributes = 0;
    uint32_t m_LocalHeaderOffset = 0;

    void Decode(const uint8_t* bytes);
    void Encode(uint8_t* bytes) const;

    // Where the entry's data starts: its local header, with the name and
    // extra lengths as the central directory states them.
    uint64_t GetDataStart() const
    {
        return uint64_t(m_LocalHeaderOffset) + kZipLocalHeaderSize + m_NameLength + m_ExtraLength;
    }
    uint64_t GetDataEnd() const { return GetDataStart() + m_CompressedSize; }
};

// The 30-byte local header written from an entry's central fields; the name
// and the extra field follow it.
void EncodeZipLocalHeader(const CZipCentralFields& fields, uint8_t* bytes);

// The 18 bytes of an end record after its signature.
struct CZipEndRecord {
    static constexpr uint32_t kEncodedSize = 18;

    uint16_t m_DiskNumber = 0;
    uint16_t m_DirectoryDisk = 0;
    uint16_t m_EntriesOnDisk = 0;
    uint16_t m_TotalEntries = 0;
    uint32_t m_DirectorySize = 0;
    uint32_t m_DirectoryOffset = 0;
    uint16_t m_CommentLength = 0;

    void Decode(const uint8_t* bytes);
    void Encode(uint8_t* bytes) const;
};

// Random access to the archive's bytes: an open file, or memory.
class IZipByteSource {
public:
    virtual ~IZipByteSource() = default;
    virtual uint32_t GetSize() = 0;
    // Reads up to size bytes at the offset; the count read.
    virtual uint32_t ReadAt(uint32_t offset, void* buffer, uint32_t size) = 0;
};

class CMemoryZipByteSource final : public IZipByteSource {
public:
    CMemoryZipByteSource(const uint8_t* data, uint32_t size) : m_pData(data), m_Size(size) { }
    uint32_t GetSize() override { return m_Size; }
    uint32_t ReadAt(uint32_t offset, void* buffer, uint32_t size) override;

private:
    const uint8_t* m_pData;
    uint32_t m_Size;
};

struct CZipDirectoryEntry {
    std::string m_Name;   // as stored, '/'-separated
    std::string m_Extra;  // the central extra field, kept because the data start depends on its length
    CZipCentralFields m_Fields;
};

struct CZipDirectory {
    std::vector<CZipDirectoryEntry> m_Entries;  // in directory order
    // The end signature found in the last 22 bytes; the standard one when
    // the directory was found by walking.
    uint32_t m_EndSignature = kZipEndSignature;
};

enum class ZipDirectoryResult {
    Read,
    Damaged,          // not an archive, or its records do not fit the file
    CompressedEntry,  // an entry is not stored; the engine refuses such archives
};

// Reads the directory: from the end record in the last 22 bytes when there is
// one that gives the directory offset, else by walking the local headers from
// the start. Every entry's data lies inside the archive.
ZipDirectoryResult ReadZipDirectory(IZipByteSource& source, CZipDirectory& out);
