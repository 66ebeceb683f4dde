// CZipArchive: one zip archive of stored entries, mounted at a folder of the
// archive tree. It reads the central directory once, finds entries by name
// (ASCII case folded), opens an entry as a CZipFileBuf that reads straight
// from the archive file, and, when mounted writable, rewrites an entry in
// place: the entry moves to the end of the archive, is written from empty,
// and the directory is written again after it when the entry closes.
//
// Entries opened without kFileOwnArchiveStream share the archive's one
// stream; each transfer seeks first, so such buffers must stay on one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/ZipFormat.h"
#include "foundation/files/ZipNameIndex.h"

class CFile;
class CFileZipByteSource;
class CZipFileBuf;

struct CZipEntry {
    std::string m_FullName;  // the mount point followed by the stored name
    std::string m_Extra;     // central extra field, written back with the directory
    CZipCentralFields m_Fields;
    uint8_t m_Open = 0;    // a CZipFileBuf reads it through the shared stream

    uint32_t GetDataStart() const { return uint32_t(m_Fields.GetDataStart()); }
    uint32_t GetSize() const { return m_Fields.m_UncompressedSize; }
    // The stored name: the full name without the mount point.
    const char* GetStoredName() const { return m_FullName.c_str() + (m_FullName.size() - m_Fields.m_NameLength); }
    // An enumeration reported it and its receiver took it (set through the
    // archive, which counts them).
    bool IsListed() const { return m_Listed != 0; }

private:
    friend class CZipArchive;
    uint8_t m_Listed = 0;
};

class CZipArchive {
public:
    CZipArchive();
    ~CZipArchive();
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;

    // Resets, then keeps the settings. With deferDirectory the directory is
    // read at the first name operation; otherwise now, and the archive file
    // stays open for the whole run.
    bool Open(const char* archivePath, uint32_t writable, const char* mountPoint, bool deferDirectory,
              uint32_t modeFlags);
    // Closes the archive file and forgets every entry. Buffers of its
    // entries must be closed first.
    void Reset();
    // Reads the directory; false (and reset) when the archive is damaged.
    // A compressed entry ends the program with a report.
    bool ReadDirectory();
    // Reads a deferred directory; a damaged archive ends the program.
    void EnsureDirectory();

    // The entry of the name (ASCII case folded); *insertPos (when given)
    // receives its position in name order, or the one at which it would go.
    CZipEntry* FindEntry(const char* fullName, uint32_t* insertPos);
    // Without allowShorter a folder shorter than the mount point does not
    // match; otherwise the common length must agree, ignoring case.
    bool MatchesMountPoint(const char* folder, uint32_t length, bool allowShorter) const;
    bool ContainsFile(const char* name, uint32_t modeFlags);
    // Whether the archive file itself is newer than the reference, for names
    // under the mount point; entry times are not used.
    bool IsNewer(const char* name, const char* referenceName);
    // For an entry of this archive: *out = may it be rewritten; true. False
    // (out untouched) when the archive does not hold the name.
    bool IsWritable(const char* name, bool* out);
    // The entry as a buffer, or null. kFilePreEnumeratedOnly answers only
    // listed entries; kFileCreate rewrites the entry from empty (writable
    // archives with no entry open on the shared stream).
    CZipFileBuf* OpenEntry(const char* name, uint32_t modeFlags);
    // Marks whether an enumeration listed the entry. While no entry is
    // listed, a listed-only open answers at once.
    void SetEntryListed(CZipEntry& entry, bool listed);
    uint32_t GetListedEntryCount() const { return m_ListedCount; }

    bool PrepareForWrite();
    // A buffer on the shared stream closed: rewrites a modified directory,
    // and closes the stream when nothing needs it any more.
    void EntryClosed();
    CZipEntry* MoveEntryToEnd(CZipEntry* entry);
    bool WriteLocalHeader(CZipEntry* entry);
    bool RewriteDirectory();
    bool WriteEndRecord(uint32_t directoryOffset);

    // --- state, for the archive manager, enumeration and the entry buffers ---
    bool IsLoaded() const { return m_Loaded; }
    bool IsModified() const { return m_Modified; }
    bool IsKeptOpen() const { return m_KeepOpen; }
    const std::string& GetArchivePath() const { return m_ArchivePath; }
    const std::string& GetMountPoint() const { return m_MountPoint; }
    uint32_t GetEntryCount() const { return uint32_t(m_Entries.size()); }
    // Entries in file order (by local-header offset).
    CZipEntry* GetEntry(uint32_t index) const { return m_Entries[index].get(); }
    // Entries in name order.
    CZipEntry* GetEntryByName(uint32_t index) const { return m_Entries[m_Names.GetEntryIndex(index)].get(); }
    uint32_t GetOpenEntryCount() const { return m_OpenEntryCount; }
    uint32_t GetModeFlags() const { return m_ModeFlags; }
    uint32_t GetEndSignature() const { return m_EndSignature; }
    bool IsWritableArchive() const { return m_Writable != 0; }
    // True when the entry is the last one in file order: only its data may
    // grow, since growing any other would run into the next entry.
    bool IsLastEntry(const CZipEntry* entry) const;

    // The shared stream on the archive file (null before the first read).
    CFile* GetSharedFile() const { return m_pFile.get(); }
    // Opens the shared stream for reading when it is closed; true when open.
    bool EnsureSharedFileOpen();
    void NoteEntryOpened() { ++m_OpenEntryCount; }

private:
    // The name's folder part (up to its last '/' or '\') lies under the mount point.
    bool IsUnderMountPoint(const char* name) const;
    bool OpenSharedFile(uint32_t extraFlags);
    void CloseSharedFile();
    void SortEntries();
    // True when the entries' data runs in file order without overlapping, so
    // an entry can be moved and the directory rewritten after the last one.
    bool HasOrderedLayout() const;
    uint64_t GetEndOfLastEntry() const;
    // The end record's read, which brings the file's tail in; true when
    // the end record is there.
    static bool ReadTail(CFileZipByteSource& source, uint32_t* fileSize);
    // A kept table for the same tail bytes taken over; true when there was one.
    bool TakeKeptDirectory(CFileZipByteSource& source);
    // After a directory read: remembers the tail when it holds the directory.
    void NoteTailHoldsDirectory(CFileZipByteSource& source);

    bool m_Loaded = false;
    bool m_Modified = false;
    bool m_KeepOpen = false;
    bool m_FileOpenForWrite = false;
    std::unique_ptr<CFile> m_pFile;
    std::string m_ArchivePath;
    std::string m_MountPoint;
    std::vector<std::unique_ptr<CZipEntry>> m_Entries;  // file order
    CZipNameIndex m_Names;
    uint32_t m_OpenEntryCount = 0;
    uint32_t m_ListedCount = 0;
    uint32_t m_ModeFlags = 0;
    uint32_t m_EndSignature = kZipEndSignature;
    uint32_t m_Writable = 0;
    // The archive's last bytes when they hold its whole directory, and the
    // file's size then: what a kept table is known by.
    std::vector<uint8_t> m_DirectoryTail;
    uint32_t m_TailFileSize = 0;
};

// The archive's mode flags plus what every open of an archive file adds.
constexpr uint32_t kZipArchiveOpenFlags = 0x404;
