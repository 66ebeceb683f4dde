/*
 * Converts zip directory structures between bytes and fields, and turns an archive into a list of
 * its entries. ReadZipDirectory tries the end record in the last 22 bytes first and falls back to
 * WalkToDirectory when that gives no offset. Both routes yield a directory offset and an entry
 * count, and one loop then decodes the central headers from there. CZipReader carries the read
 * position and checks each range against the archive size. The Decode and Encode pairs cover the
 * bytes after the 4-byte signature, which is handled apart from them.
 */
#include "foundation/files/ZipFormat.h"

#include <algorithm>
#include <cstring>

// Offsets count from the byte after the signature, so b + 12 is byte 16 of the header. The fields
// are taken one by one because the layout is packed: m_ExternalAttributes sits at 34, where a
// struct with aligned 32-bit members would place it at 36. b must hold kEncodedSize bytes.
void CZipCentralFields::Decode(const uint8_t* b)
{
    m_VersionMadeBy = LoadLittleU16(b + 0);
    m_VersionNeeded = LoadLittleU16(b + 2);
    m_Flags = LoadLittleU16(b + 4);
    m_Method = LoadLittleU16(b + 6);
    m_Time = LoadLittleU16(b + 8);
    m_Date = LoadLittleU16(b + 10);
    m_Crc32 = LoadLittleU32(b + 12);
    m_CompressedSize = LoadLittleU32(b + 16);
    m_UncompressedSize = LoadLittleU32(b + 20);
    m_NameLength = LoadLittleU16(b + 24);
    m_ExtraLength = LoadLittleU16(b + 26);
    m_CommentLength = LoadLittleU16(b + 28);
    m_DiskStart = LoadLittleU16(b + 30);
    m_InternalAttributes = LoadLittleU16(b + 32);
    m_ExternalAttributes = LoadLittleU32(b + 34);
    m_LocalHeaderOffset = LoadLittleU32(b + 38);
}

// Mirror of Decode: the two sets of offsets must change together, or a header written here would
// read back with shifted fields.
void CZipCentralFields::Encode(uint8_t* b) const
{
    StoreLittleU16(b + 0, m_VersionMadeBy);
    StoreLittleU16(b + 2, m_VersionNeeded);
    StoreLittleU16(b + 4, m_Flags);
    StoreLittleU16(b + 6, m_Method);
    StoreLittleU16(b + 8, m_Time);
    StoreLittleU16(b + 10, m_Date);
    StoreLittleU32(b + 12, m_Crc32);
    StoreLittleU32(b + 16, m_CompressedSize);
    StoreLittleU32(b + 20, m_UncompressedSize);
    StoreLittleU16(b + 24, m_NameLength);
    StoreLittleU16(b + 26, m_ExtraLength);
    StoreLittleU16(b + 28, m_CommentLength);
    StoreLittleU16(b + 30, m_DiskStart);
    StoreLittleU16(b + 32, m_InternalAttributes);
    StoreLittleU32(b + 34, m_ExternalAttributes);
    StoreLittleU32(b + 38, m_LocalHeaderOffset);
}

// Unlike the Encode methods this one writes the signature too, so b needs all 30 bytes. The name
// and extra lengths are the central ones, from which GetDataStart also computes: with a 5-byte
// name and no extra field, data starts 35 bytes after the header's start.
void EncodeZipLocalHeader(const CZipCentralFields& f, uint8_t* b)
{
    StoreLittleU32(b + 0, kZipLocalHeaderSignature);
    StoreLittleU16(b + 4, f.m_VersionNeeded);
    StoreLittleU16(b + 6, f.m_Flags);
    StoreLittleU16(b + 8, f.m_Method);
    StoreLittleU16(b + 10, f.m_Time);
    StoreLittleU16(b + 12, f.m_Date);
    StoreLittleU32(b + 14, f.m_Crc32);
    StoreLittleU32(b + 18, f.m_CompressedSize);
    StoreLittleU32(b + 22, f.m_UncompressedSize);
    StoreLittleU16(b + 26, f.m_NameLength);
    StoreLittleU16(b + 28, f.m_ExtraLength);
}

void CZipEndRecord::Decode(const uint8_t* b)
{
    m_DiskNumber = LoadLittleU16(b + 0);
    m_DirectoryDisk = LoadLittleU16(b + 2);
    m_EntriesOnDisk = LoadLittleU16(b + 4);
    m_TotalEntries = LoadLittleU16(b + 6);
    m_DirectorySize = LoadLittleU32(b + 8);
    m_DirectoryOffset = LoadLittleU32(b + 12);
    m_CommentLength = LoadLittleU16(b + 16);
}

void CZipEndRecord::Encode(uint8_t* b) const
{
    StoreLittleU16(b + 0, m_DiskNumber);
    StoreLittleU16(b + 2, m_DirectoryDisk);
    StoreLittleU16(b + 4, m_EntriesOnDisk);
    StoreLittleU16(b + 6, m_TotalEntries);
    StoreLittleU32(b + 8, m_DirectorySize);
    StoreLittleU32(b + 12, m_DirectoryOffset);
    StoreLittleU16(b + 16, m_CommentLength);
}

// Gives a short count at the end instead of failing: with 100 bytes, a request for 22 at offset 90
// copies 10. The first test also keeps m_Size - offset from wrapping.
uint32_t CMemoryZipByteSource::ReadAt(uint32_t offset, void* buffer, uint32_t size)
{
    if (offset >= m_Size)
        return 0;
    uint32_t count = std::min(size, m_Size - offset);
    std::memcpy(buffer, m_pData + offset, count);
    return count;
}

namespace {

// Sequential reads over a byte source; every read must lie inside it. The
// position is 64-bit so that lengths added from a damaged record cannot wrap.
class CZipReader {
public:
    explicit CZipReader(IZipByteSource& source) : m_Source(source), m_Size(source.GetSize()) { }

    uint64_t GetPosition() const { return m_Position; }
    uint32_t GetSize() const { return m_Size; }
    // Nothing is checked here: a position past the end is accepted and makes the next Read or Skip
    // fail.
    void SetPosition(uint64_t position) { m_Position = position; }

    // A short count from the source is a failure, and the position then stays where it was. A size
    // of 0 succeeds without asking the source, so an empty name or extra field passes even at the
    // very end.
    bool Read(void* buffer, uint32_t size)
    {
        if (m_Position > m_Size || size > m_Size - m_Position)
            return false;
        if (size && m_Source.ReadAt(uint32_t(m_Position), buffer, size) != size)
            return false;
        m_Position += size;
        return true;
    }

    bool ReadU32(uint32_t* value)
    {
        uint8_t bytes[4];
        if (!Read(bytes, 4))
            return false;
        *value = LoadLittleU32(bytes);
        return true;
    }

    // Skipping never moves past the end: a record that claims more bytes
    // than the archive holds is damaged.
    bool Skip(uint64_t count)
    {
        if (m_Position > m_Size || count > m_Size - m_Position)
            return false;
        m_Position += count;
        return true;
    }

private:
    IZipByteSource& m_Source;
    uint32_t m_Size;
    uint64_t m_Position = 0;
};

// Finds the directory by walking from the start: local headers (each skipped
// with its data), then central headers up to an end record. Every step moves
// forward by at least a header's size and stays inside the archive, so the
// walk ends.
bool WalkToDirectory(CZipReader& reader, uint32_t* directoryOffset, uint32_t* count)
{
    reader.SetPosition(0);
    uint32_t signature = 0;
    if (!reader.ReadU32(&signature))
        return false;
    uint8_t header[CZipCentralFields::kEncodedSize];
    // Each pass begins with the signature already read. For a header at 0 with a 5-byte name, no
    // extra field and 10 data bytes, the fields end at 30, the skip goes to 45 and the next
    // signature is read there.
    while (signature == kZipLocalHeaderSignature) {
        if (!reader.Read(header, kZipLocalHeaderSize - 4))
            return false;
        uint32_t dataSize = LoadLittleU32(header + 14);
        uint32_t nameLength = LoadLittleU16(header + 22);
        uint32_t extraLength = LoadLittleU16(header + 24);
        // Widening the first term makes the whole sum 64-bit; in 32 bits a data size of 0xFFFFFFFF
        // plus a 5-byte name would come out as 4.
        if (!reader.Skip(uint64_t(nameLength) + extraLength + dataSize) || !reader.ReadU32(&signature))
            return false;
    }
    if (signature != kZipCentralHeaderSignature)
        return false;
    *directoryOffset = uint32_t(reader.GetPosition() - 4);

    uint32_t headers = 0;
    while (signature == kZipCentralHeaderSignature) {
        if (!reader.Read(header, CZipCentralFields::kEncodedSize))
            return false;
        CZipCentralFields fields;
        fields.Decode(header);
        if (!reader.Skip(uint64_t(fields.m_NameLength) + fields.m_ExtraLength + fields.m_CommentLength) ||
            !reader.ReadU32(&signature))
            return false;
        ++headers;
    }
    if (!IsZipEndSignature(signature))
        return false;
    *count = headers;
    return true;
}

}  // namespace

// out is filled as the loop goes, so after a result other than Read it may hold the entries that
// came before the bad one.
ZipDirectoryResult ReadZipDirectory(IZipByteSource& source, CZipDirectory& out)
{
    out.m_Entries.clear();
    out.m_EndSignature = kZipEndSignature;
    CZipReader reader(source);
    const uint32_t fileSize = reader.GetSize();

    // The end record is looked for only in the last 22 bytes, that is in an
    // archive without a comment.
    uint32_t count = 0;
    uint32_t directoryOffset = kZipUnknownOffset;
    if (fileSize >= kZipEndRecordSize) {
        uint8_t record[kZipEndRecordSize];
        reader.SetPosition(fileSize - kZipEndRecordSize);
        if (reader.Read(record, kZipEndRecordSize) && IsZipEndSignature(LoadLittleU32(record))) {
            out.m_EndSignature = LoadLittleU32(record);
            CZipEndRecord end;
            end.Decode(record + 4);
            count = end.m_TotalEntries;
            directoryOffset = end.m_DirectoryOffset;
        }
    }
    // An end record that gives kZipUnknownOffset also comes here; the walk then replaces its count
    // with the number of central headers it passed.
    if (directoryOffset == kZipUnknownOffset && !WalkToDirectory(reader, &directoryOffset, &count))
        return ZipDirectoryResult::Damaged;

    if (count == 0)
        return ZipDirectoryResult::Read;
    // Each entry needs at least a central header's bytes, so the bytes after
    // the directory offset bound what a count may reserve.
    if (directoryOffset > fileSize)
        return ZipDirectoryResult::Damaged;
    // With the directory at 1000 in a file of 1460 bytes, a claimed count of 65535 reserves room
    // for 10 entries.
    out.m_Entries.reserve(std::min<uint64_t>(count, (fileSize - directoryOffset) / kZipCentralHeaderSize));

    reader.SetPosition(directoryOffset);
    uint8_t header[CZipCentralFields::kEncodedSize];
    for (uint32_t index = 0; index < count; ++index) {
        uint32_t signature = 0;
        if (!reader.ReadU32(&signature))
            return ZipDirectoryResult::Damaged;
        // The count is an upper limit: an end signature met earlier ends the list with success, so
        // a count of 5 over 3 headers gives 3 entries.
        if (IsZipEndSignature(signature))
            break;
        if (signature != kZipCentralHeaderSignature || !reader.Read(header, CZipCentralFields::kEncodedSize))
            return ZipDirectoryResult::Damaged;

        CZipDirectoryEntry entry;
        entry.m_Fields.Decode(header);
        entry.m_Name.resize(entry.m_Fields.m_NameLength);
        if (!reader.Read(entry.m_Name.data(), entry.m_Fields.m_NameLength))
            return ZipDirectoryResult::Damaged;
        if (entry.m_Fields.m_Method != 0)
            return ZipDirectoryResult::CompressedEntry;
        entry.m_Extra.resize(entry.m_Fields.m_ExtraLength);
        if (!reader.Read(entry.m_Extra.data(), entry.m_Fields.m_ExtraLength) ||
            !reader.Skip(entry.m_Fields.m_CommentLength))
            return ZipDirectoryResult::Damaged;

        // Reads are bounded by the uncompressed size and moves by the
        // compressed one: both must stay inside the archive.
        const CZipCentralFields& f = entry.m_Fields;
        uint64_t dataEnd = f.GetDataStart() + std::max(f.m_CompressedSize, f.m_UncompressedSize);
        if (dataEnd > fileSize)
            return ZipDirectoryResult::Damaged;
        out.m_Entries.push_back(std::move(entry));
    }
    return ZipDirectoryResult::Read;
}
