#include "foundation/files/ZipArchive.h"
#include "foundation/files/PathFunctions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "foundation/files/DataFileFault.h"
#include "foundation/files/DosTime.h"
#include "foundation/files/File.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/FileQueries.h"
#include "foundation/files/ZipDirectoryCache.h"
#include "foundation/files/ZipFileBuf.h"
#include "foundation/system/FatalDataError.h"
#include "platform/AsciiCrt.h"

// Directory reads go through the archive's CFile a window at a time: the
// directory is a run of small reads near the end of the file. The end
// record's read takes in the archive's tail, which holds a small directory
// whole; a larger one is read in windows that double as the reads go on.
// (Not in the anonymous namespace: the archive's private helpers take it.)
class CFileZipByteSource final : public IZipByteSource {
public:
    explicit CFileZipByteSource(CFile& file) : m_File(file) { }
    uint32_t GetSize() override
    {
        if (!m_SizeKnown) {
            // The directory is read right after the archive file opened.
            m_Size = m_File.GetBuffer() ? m_File.GetBuffer()->GetSizeSeenAtOpen() : 0;
            m_SizeKnown = true;
        }
        return m_Size;
    }
    uint32_t ReadAt(uint32_t offset, void* buffer, uint32_t size) override
    {
        if (size > kLargestWindow)
            return m_File.ReadAt(offset, buffer, size);
        const uint64_t windowEnd = uint64_t(m_WindowStart) + m_WindowLength;
        if (offset < m_WindowStart || uint64_t(offset) + size > windowEnd)
            FillWindow(offset, size);
        // A window cut short by the end of the file gives a short read.
        const uint32_t skip = offset - m_WindowStart;
        if (offset < m_WindowStart || skip > m_WindowLength)
            return 0;
        const uint32_t count = std::min<uint32_t>(size, m_WindowLength - skip);
        std::memcpy(buffer, m_pWindow.get() + skip, count);
        return count;
    }

    // The bytes last read from the file, how many, and where they start.
    const uint8_t* GetWindow() const { return m_pWindow.get(); }
    uint32_t GetWindowLength() const { return m_WindowLength; }
    uint32_t GetWindowStart() const { return m_WindowStart; }

private:
    static constexpr uint32_t kFirstWindow = 0x1000;
    static constexpr uint32_t kLargestWindow = 0x40000;

    // A window that holds [offset, offset + size), reaching back from the end
    // of the file when it is near.
    void FillWindow(uint32_t offset, uint32_t size)
    {
        const bool goingOn = m_WindowLength != 0 && offset >= m_WindowStart;
        m_WindowSize = goingOn ? std::min(m_WindowSize * 2, kLargestWindow) : kFirstWindow;
        const uint32_t windowSize = std::max(m_WindowSize, size);
        const uint32_t fileSize = GetSize();
        uint32_t start = offset;
        if (uint64_t(offset) + windowSize > fileSize)
            start = uint32_t(std::max<int64_t>(0, std::min<int64_t>(offset, int64_t(fileSize) - windowSize)));
        // Not cleared first: only the bytes read are ever looked at.
        if (windowSize > m_WindowCapacity) {
            m_pWindow.reset(new uint8_t[windowSize]);
            m_WindowCapacity = windowSize;
        }
        m_WindowLength = m_File.ReadAt(start, m_pWindow.get(), windowSize);
        m_WindowStart = start;
    }

    CFile& m_File;
    std::unique_ptr<uint8_t[]> m_pWindow;
    uint32_t m_WindowCapacity = 0;
    uint32_t m_WindowLength = 0;
    uint32_t m_WindowStart = 0;
    uint32_t m_WindowSize = 0;
    uint32_t m_Size = 0;
    bool m_SizeKnown = false;
};

namespace {

// "title" and the text with the archive's path, then the end of the run.
[[noreturn]] void ReportZipFatal(const char* title, const char* format, const std::string& path)
{
    int length = std::snprintf(nullptr, 0, format, path.c_str());
    std::string text(length > 0 ? size_t(length) : 0, '\0');
    std::snprintf(text.data(), text.size() + 1, format, path.c_str());
    ReportFatalDataError(title, text.c_str());
    EndProcessAfterFatalError();
}

// The archive file's disk path, resolved as its opens resolve it.
std::string ArchiveDiskPath(const std::string& archivePath, uint32_t modeFlags)
{
    char path[1024];
    modeFlags |= GetDefaultModeFlags(archivePath.c_str(), modeFlags);
    return MakeFullPathChars(path, archivePath.c_str(), modeFlags) ? std::string(path) : std::string();
}

// Reports name the archive as the player finds it from the program folder
// ("Data/Levels.zip"), not by its name inside the data folder.
std::string ReportedArchivePath(const std::string& archivePath, uint32_t modeFlags)
{
    CJString reported;
    GetReportedDataPath(reported, archivePath.c_str(), modeFlags);
    return reported.GetCString();
}

}  // namespace

CZipArchive::CZipArchive() = default;

CZipArchive::~CZipArchive()
{
    Reset();
}

bool CZipArchive::Open(const char* archivePath, uint32_t writable, const char* mountPoint, bool deferDirectory,
                       uint32_t modeFlags)
{
    Reset();
    m_Writable = writable;
    m_ModeFlags = modeFlags;
    m_ArchivePath = archivePath ? archivePath : "";
    // A mount point starting with '/' is the root; any other ends with '/'.
    m_MountPoint = mountPoint ? mountPoint : "";
    if (!m_MountPoint.empty() && m_MountPoint[0] == '/')
        m_MountPoint.clear();
    else if (!m_MountPoint.empty() && m_MountPoint.back() != '/' && m_MountPoint.back() != '\\')
        m_MountPoint += '/';
    if (deferDirectory)
        return true;
    m_KeepOpen = true;
    return ReadDirectory();
}

void CZipArchive::Reset()
{
    // A read-only table made from the tail alone is kept for the next open
    // of the same bytes.
    if (m_Loaded && !m_Writable && !m_Modified && m_OpenEntryCount == 0 && !m_DirectoryTail.empty()) {
        CZipCachedDirectory kept;
        kept.m_MountPoint = m_MountPoint;
        kept.m_FileSize = m_TailFileSize;
        kept.m_Tail = std::move(m_DirectoryTail);
        kept.m_Entries = std::move(m_Entries);
        kept.m_Names = std::move(m_Names);
        kept.m_EndSignature = m_EndSignature;
        KeepZipDirectory(std::move(kept));
    }
    m_DirectoryTail.clear();
    m_TailFileSize = 0;
    CloseSharedFile();
    m_pFile.reset();
    m_Entries.clear();
    m_Names.Clear();
    m_ArchivePath.clear();
    m_MountPoint.clear();
    m_Loaded = false;
    m_Modified = false;
    m_KeepOpen = false;
    m_OpenEntryCount = 0;
    m_ListedCount = 0;
    m_EndSignature = kZipEndSignature;
}

bool CZipArchive::OpenSharedFile(uint32_t extraFlags)
{
    if (!m_pFile)
        m_pFile = std::make_unique<CFile>();
    m_FileOpenForWrite = false;
    if (!m_pFile->Open(m_ArchivePath.c_str(), m_ModeFlags | extraFlags))
        return false;
    m_FileOpenForWrite = (extraFlags & kFileWrite) != 0;
    return true;
}

void CZipArchive::CloseSharedFile()
{
    if (m_pFile)
        m_pFile->Close();
    m_FileOpenForWrite = false;
}

bool CZipArchive::EnsureSharedFileOpen()
{
    if (m_pFile && m_pFile->IsOpen())
        return true;
    return OpenSharedFile(kZipArchiveOpenFlags);
}

bool CZipArchive::ReadDirectory()
{
    if (!OpenSharedFile(kZipArchiveOpenFlags)) {
        Reset();
        return false;
    }
    CFileZipByteSource source(*m_pFile);
    if (TakeKeptDirectory(source))
        return true;
    CZipDirectory directory;
    ZipDirectoryResult result = ReadZipDirectory(source, directory);
    if (result == ZipDirectoryResult::CompressedEntry) {
        const std::string path = ReportedArchivePath(m_ArchivePath, m_ModeFlags);
        Reset();
        ReportZipFatal("Compressed Zip File Found",
                       "%s has been created using an unsupported type of compression.  All zip archives must be "
                       "created with compression set to none or a type of compression supported by the game engine.",
                       path);
    }
    if (result != ZipDirectoryResult::Read) {
        Reset();
        return false;
    }

    m_Entries.clear();
    m_Entries.reserve(directory.m_Entries.size());
    for (CZipDirectoryEntry& stored : directory.m_Entries) {
        auto entry = std::make_unique<CZipEntry>();
        entry->m_FullName.reserve(m_MountPoint.size() + stored.m_Name.size());
        entry->m_FullName.append(m_MountPoint).append(stored.m_Name);
        entry->m_Extra = std::move(stored.m_Extra);
        entry->m_Fields = stored.m_Fields;
        m_Entries.push_back(std::move(entry));
    }
    m_EndSignature = directory.m_EndSignature;
    m_Loaded = true;
    SortEntries();
    NoteTailHoldsDirectory(source);
    if (!m_KeepOpen)
        CloseSharedFile();
    return true;
}

bool CZipArchive::ReadTail(CFileZipByteSource& source, uint32_t* fileSize)
{
    *fileSize = source.GetSize();
    uint8_t record[kZipEndRecordSize];
    // The end record's read brings in the tail window.
    return *fileSize >= kZipEndRecordSize
           && source.ReadAt(*fileSize - kZipEndRecordSize, record, kZipEndRecordSize) == kZipEndRecordSize
           && IsZipEndSignature(LoadLittleU32(record));
}

bool CZipArchive::TakeKeptDirectory(CFileZipByteSource& source)
{
    uint32_t fileSize = 0;
    if (m_Writable || !ReadTail(source, &fileSize))
        return false;
    CZipCachedDirectory kept;
    if (!TakeZipDirectory(m_MountPoint, fileSize, source.GetWindow(), source.GetWindowLength(), &kept))
        return false;
    m_Entries = std::move(kept.m_Entries);
    m_Names = std::move(kept.m_Names);
    m_EndSignature = kept.m_EndSignature;
    m_DirectoryTail = std::move(kept.m_Tail);
    m_TailFileSize = fileSize;
    for (const auto& entry : m_Entries) {
        entry->m_Open = 0;
        entry->m_Listed = 0;
    }
    m_ListedCount = 0;
    m_Loaded = true;
    if (!m_KeepOpen)
        CloseSharedFile();
    return true;
}

void CZipArchive::NoteTailHoldsDirectory(CFileZipByteSource& source)
{
    uint32_t fileSize = 0;
    if (m_Writable || m_Entries.empty() || !ReadTail(source, &fileSize))
        return;
    const uint8_t* tail = source.GetWindow();
    const uint32_t tailLength = source.GetWindowLength();
    if (source.GetWindowStart() + uint64_t(tailLength) != fileSize)
        return;
    // Only a directory found through the end record, and lying wholly in
    // the tail, is made from the tail's bytes alone.
    CZipEndRecord end;
    end.Decode(tail + tailLength - kZipEndRecordSize + 4);
    if (end.m_DirectoryOffset == kZipUnknownOffset || end.m_DirectoryOffset < source.GetWindowStart())
        return;
    m_DirectoryTail.assign(tail, tail + tailLength);
    m_TailFileSize = fileSize;
}

void CZipArchive::EnsureDirectory()
{
    if (m_Loaded)
        return;
    const std::string path = ReportedArchivePath(m_ArchivePath, m_ModeFlags);
    if (!ReadDirectory())
        ReportZipFatal("FATAL ERROR IN ZIP", "There is something wrong with %s.  It may be an empty or damaged archive.",
                       path);
}

void CZipArchive::SortEntries()
{
    // Archives are nearly always written in file order already.
    const auto byOffset = [](const auto& a, const auto& b) {
        return a->m_Fields.m_LocalHeaderOffset < b->m_Fields.m_LocalHeaderOffset;
    };
    if (!std::is_sorted(m_Entries.begin(), m_Entries.end(), byOffset))
        std::stable_sort(m_Entries.begin(), m_Entries.end(), byOffset);
    m_Names.Build(m_Entries);
}

CZipEntry* CZipArchive::FindEntry(const char* fullName, uint32_t* insertPos)
{
    if (!fullName)
        return nullptr;
    EnsureDirectory();
    const CFoldedZipName folded(fullName);
    if (!insertPos) {
        const uint32_t index = m_Names.Find(folded.GetView());
        return index == CZipNameIndex::kNotFound ? nullptr : m_Entries[index].get();
    }
    return m_Names.Search(folded.GetView(), insertPos) ? GetEntryByName(*insertPos) : nullptr;
}

bool CZipArchive::MatchesMountPoint(const char* folder, uint32_t length, bool allowShorter) const
{
    uint32_t mountLength = uint32_t(m_MountPoint.size());
    if (!allowShorter && length < mountLength)
        return false;
    return platform::AsciiStrNICmp(folder, m_MountPoint.c_str(), std::min(length, mountLength)) == 0;
}

bool CZipArchive::IsUnderMountPoint(const char* name) const
{
    return MatchesMountPoint(name, GetFolderPartLength(name), false);
}

bool CZipArchive::ContainsFile(const char* name, uint32_t modeFlags)
{
    if (!name)
        return false;
    EnsureDirectory();
    return IsUnderMountPoint(name) && FindEntry(name, nullptr) != nullptr;
}

bool CZipArchive::IsNewer(const char* name, const char* referenceName)
{
    if (!name || !referenceName)
        return false;
    EnsureDirectory();
    if (!IsUnderMountPoint(name))
        return false;
    // The entries carry no time the engine trusts: the archive file's own
    // write time stands for all of them. Only the disk is asked: asking the
    // mounted archives about the archive file would come back here.
    char reference[1024];
    if (!MakeFullPathChars(reference, referenceName, 0))
        return false;
    return IsNewerOnDisk(ArchiveDiskPath(m_ArchivePath, m_ModeFlags).c_str(), reference);
}

bool CZipArchive::IsWritable(const char* name, bool* out)
{
    if (!name)
        return false;
    EnsureDirectory();
    if (!IsUnderMountPoint(name) || !FindEntry(name, nullptr))
        return false;
    // The disk decides, for the same reason as in IsNewer.
    *out = m_Writable != 0 && IsPathWritable(ArchiveDiskPath(m_ArchivePath, m_ModeFlags).c_str());
    return true;
}

bool CZipArchive::IsLastEntry(const CZipEntry* entry) const
{
    return !m_Entries.empty() && m_Entries.back().get() == entry;
}

uint64_t CZipArchive::GetEndOfLastEntry() const
{
    return m_Entries.empty() ? 0 : m_Entries.back()->m_Fields.GetDataEnd();
}

bool CZipArchive::HasOrderedLayout() const
{
    // The directory's counts are 16-bit; more entries than that could only
    // come from a walk and cannot be written back.
    if (m_Entries.size() > 0xFFFF)
        return false;
    for (size_t i = 0; i + 1 < m_Entries.size(); ++i) {
        if (m_Entries[i]->m_Fields.GetDataEnd() > m_Entries[i + 1]->m_Fields.m_LocalHeaderOffset)
            return false;
    }
    return GetEndOfLastEntry() <= 0xFFFFFFFFu;
}

bool CZipArchive::PrepareForWrite()
{
    if (!m_Writable || m_OpenEntryCount != 0)
        return false;
    EnsureDirectory();
    if (m_FileOpenForWrite && m_pFile && m_pFile->IsOpen())
        return true;
    CloseSharedFile();
    return OpenSharedFile(kFileRead | kFileWrite);
}

void CZipArchive::EntryClosed()
{
    if (m_OpenEntryCount > 0)
        --m_OpenEntryCount;
    // The directory is written once the last buffer on the shared stream is
    // done: a reader closing earlier must not close the stream under a
    // rewrite still in progress.
    if (m_Modified && m_OpenEntryCount == 0 && m_FileOpenForWrite && m_pFile && m_pFile->IsOpen()) {
        RewriteDirectory();
        CloseSharedFile();
    }
    if (m_OpenEntryCount == 0 && !m_KeepOpen && m_pFile && m_pFile->IsOpen())
        CloseSharedFile();
}

CZipEntry* CZipArchive::MoveEntryToEnd(CZipEntry* entry)
{
    auto found = std::find_if(m_Entries.begin(), m_Entries.end(), [entry](const auto& e) { return e.get() == entry; });
    if (found == m_Entries.end())
        return nullptr;
    if (found + 1 == m_Entries.end())
        return entry;
    uint32_t gap = entry->m_Fields.m_LocalHeaderOffset;
    uint32_t next = (*(found + 1))->m_Fields.m_LocalHeaderOffset;
    uint64_t end = GetEndOfLastEntry();
    if (next < gap || end < next || end > 0xFFFFFFFFu)
        return nullptr;
    if (!m_pFile || !m_pFile->MoveBytesDown(gap, next, uint32_t(end - next)))
        return nullptr;
    uint32_t shift = next - gap;
    for (auto later = found + 1; later != m_Entries.end(); ++later)
        (*later)->m_Fields.m_LocalHeaderOffset -= shift;
    // Its old data is not kept: the entry is about to be written from empty.
    entry->m_Fields.m_LocalHeaderOffset = uint32_t(end - shift);
    SortEntries();
    return entry;
}

bool CZipArchive::WriteLocalHeader(CZipEntry* entry)
{
    if (!m_pFile || !m_pFile->Seek(entry->m_Fields.m_LocalHeaderOffset))
        return false;
    uint8_t header[kZipLocalHeaderSize];
    EncodeZipLocalHeader(entry->m_Fields, header);
    // Rewritten entries have no extra field. Should one still claim a length
    // there, zero bytes of that length keep its data start where the
    // directory puts it.
    std::string extra(entry->m_Fields.m_ExtraLength, '\0');
    uint32_t nameLength = entry->m_Fields.m_NameLength;
    return m_pFile->Write(header, sizeof header) == sizeof header &&
           m_pFile->Write(entry->GetStoredName(), nameLength) == nameLength &&
           m_pFile->Write(extra.data(), uint32_t(extra.size())) == extra.size();
}

CZipFileBuf* CZipArchive::OpenEntry(const char* name, uint32_t modeFlags)
{
    if (!name || !*name)
        return nullptr;
    EnsureDirectory();
    // Every open of a name asks the listed entries first: most archives
    // have none, and need no lookup for it.
    if ((modeFlags & kFilePreEnumeratedOnly) && m_ListedCount == 0)
        return nullptr;
    if (!IsUnderMountPoint(name) || m_Entries.empty())
        return nullptr;
    CZipEntry* entry = FindEntry(name, nullptr);
    if (!entry)
        return nullptr;
    if ((modeFlags & kFilePreEnumeratedOnly) && !entry->m_Listed)
        return nullptr;

    if (modeFlags & kFileCreate) {
        if (!PrepareForWrite() || !HasOrderedLayout())
            return nullptr;
        // Only the shared stream is open for writing, and only its close
        // rewrites the directory.
        modeFlags &= ~uint32_t(kFileOwnArchiveStream);
        if (!IsLastEntry(entry)) {
            entry = MoveEntryToEnd(entry);
            if (!entry)
                return nullptr;
        }
        m_Modified = true;
        CZipCentralFields& fields = entry->m_Fields;
        fields.m_CompressedSize = 0;
        fields.m_UncompressedSize = 0;
        fields.m_Crc32 = 0;
        fields.m_Method = 0;
        fields.m_ExtraLength = 0;
        fields.m_CommentLength = 0;
        entry->m_Extra.clear();
        GetCurrentDosDateTime(&fields.m_Date, &fields.m_Time);
        if (!WriteLocalHeader(entry))
            return nullptr;
    }

    auto* buffer = new CZipFileBuf;
    if (!buffer->Init(entry->GetDataStart(), entry, m_pFile.get(), m_ArchivePath.c_str(), this, modeFlags)) {
        delete buffer;
        return nullptr;
    }
    return buffer;
}

void CZipArchive::SetEntryListed(CZipEntry& entry, bool listed)
{
    if (entry.IsListed() == listed)
        return;
    entry.m_Listed = listed ? 1 : 0;
    if (listed)
        ++m_ListedCount;
    else
        --m_ListedCount;
}

bool CZipArchive::RewriteDirectory()
{
    if (!m_pFile || !m_pFile->IsOpen())
        return false;
    uint64_t directoryOffset = GetEndOfLastEntry();
    if (directoryOffset > 0xFFFFFFFFu || !m_pFile->Seek(uint32_t(directoryOffset)))
        return false;
    bool written = true;
    for (const auto& entry : m_Entries) {
        // Comments are not written back; extra fields are, since each
        // entry's data start is computed with their length.
        entry->m_Fields.m_CommentLength = 0;
        uint8_t header[4 + CZipCentralFields::kEncodedSize];
        StoreLittleU32(header, kZipCentralHeaderSignature);
        entry->m_Fields.Encode(header + 4);
        uint32_t nameLength = entry->m_Fields.m_NameLength;
        uint32_t extraLength = uint32_t(entry->m_Extra.size());
        written = written && m_pFile->Write(header, sizeof header) == sizeof header &&
                  m_pFile->Write(entry->GetStoredName(), nameLength) == nameLength &&
                  m_pFile->Write(entry->m_Extra.data(), extraLength) == extraLength;
    }
    written = WriteEndRecord(uint32_t(directoryOffset)) && written;
    m_Modified = false;
    return written;
}

bool CZipArchive::WriteEndRecord(uint32_t directoryOffset)
{
    uint32_t position = m_pFile->Tell();
    uint8_t record[kZipEndRecordSize];
    StoreLittleU32(record, m_EndSignature);
    CZipEndRecord end;
    end.m_EntriesOnDisk = uint16_t(m_Entries.size());
    end.m_TotalEntries = uint16_t(m_Entries.size());
    end.m_DirectorySize = position - directoryOffset;
    end.m_DirectoryOffset = directoryOffset;
    end.Encode(record + 4);
    bool written = m_pFile->Write(record, sizeof record) == sizeof record;
    m_pFile->SetSize(m_pFile->Tell());
    return written;
}
