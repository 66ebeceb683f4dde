/*
 * Answers questions about file names by probing the disk and the mounted archives, and finds free
 * numbered names. Functions that take mode flags first turn the name into a disk path through one
 * shared helper, then hand it to the disk-only functions or the platform layer. Archives are asked
 * before the disk for writability and location, but after it for newness. No answer is cached, so
 * each one holds only for the moment of the call.
 */
#include "foundation/files/FileQueries.h"

#include <cstring>
#include <vector>

#include "foundation/files/ArchiveManager.h"
#include "foundation/files/File.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/files/PathQueries.h"
#include "foundation/system/PerformanceMonitor.h"
#include "foundation/text/String.h"
#include "platform/AsciiCrt.h"
#include "platform/DiskFiles.h"
#include "platform/WildcardListing.h"

namespace {

bool HasWildcards(const char* name)
{
    return std::strpbrk(name, "*?") != nullptr;
}

CJString ResolvedPath(const char* name, uint32_t modeFlags)
{
    CJString path;
    MakeFullPath(path, CJString(name), modeFlags);
    return path;
}

void DropTrailingSlash(CJString& path)
{
    const uint32_t length = path.GetLength();
    // A lone "/" is kept, since cutting it would turn the root into an empty path. Only one slash
    // goes: "save//" becomes "save/".
    if (length > 1 && (path.GetAt(length - 1) == '/' || path.GetAt(length - 1) == '\\'))
        path.SetLength(int32_t(length - 1));
}

// A numbering pattern holds exactly one integer conversion (flags, width and
// precision allowed, no length modifier) and otherwise only "%%", so that a
// pattern coming from data can never make the formatter read an argument
// that is not there.
bool IsNumberingPattern(const char* pattern)
{
    int conversions = 0;
    for (const char* p = pattern; *p; ++p) {
        if (*p != '%')
            continue;
        // In "shot%04d.txt" this steps to '0', taken as a flag, then '4' as width, and 'd' counts
        // as the conversion. "%ld" and "%*d" fail, because neither 'l' nor '*' is accepted.
        ++p;
        if (*p == '%')
            continue;
        while (*p && std::strchr("-+ #0", *p))
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        // strchr also finds the terminator, so a pattern ending in a bare '%' needs the separate
        // test for zero.
        if (!*p || !std::strchr("diuxXo", *p))
            return false;
        ++conversions;
    }
    return conversions == 1;
}

// prefix + the first free formatting of pattern into out (the prefix kept
// literal, so a folder name with '%' in it is harmless).
bool MakeNumberedName(CJString& out, const char* prefix, const char* pattern)
{
    // Emptied before any test, so every failure leaves out empty.
    out.Empty();
    if (!pattern || !IsNumberingPattern(pattern))
        return false;
    CJString candidate;
    for (int number = 0; number < int(kMaxNumberedNames); ++number) {
        candidate = prefix;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        candidate.AppendFormat(pattern, number);
#pragma GCC diagnostic pop
        if (!FileExistsOnDisk(candidate.GetCString())) {
            // The prefix serves only the disk probe and is cut off again. With prefix "data/",
            // pattern "shot%03d.txt" and number 0 taken, the candidate "data/shot001.txt" gives
            // "shot001.txt". Nothing is created, so the name stays free only until someone uses
            // it.
            out = candidate.GetCString() + std::strlen(prefix);
            return true;
        }
    }
    return false;
}

} // namespace

// --- disk paths --------------------------------------------------------------------

bool IsPathWritable(const char* path)
{
    if (!path)
        return false;
    if (platform::GetDiskEntryKind(path) != platform::DiskEntryKind::None)
        return !IsFileReadOnly(path);
    CJString folder(path);
    CutToFolder(folder);
    // A bare "a.txt" leaves no folder part, so the current folder is asked as ".".
    return FolderHasEntries(folder.IsEmpty() ? "." : folder.GetCString());
}

bool IsNewerOnDisk(const char* name, const char* reference)
{
    if (!name)
        return false;
    uint64_t referenceTime = 0;
    // Set back to 0 so that nothing a failed query may have stored is compared.
    if (!reference || !GetFileWriteTime(reference, &referenceTime))
        referenceTime = 0;
    if (!HasWildcards(name)) {
        uint64_t time = 0;
        // The comparison is strict: equal times do not count as newer.
        return GetFileWriteTime(name, &time) && time > referenceTime;
    }
    std::vector<platform::ListedEntry> matches;
    platform::ListMatchingEntries(name, matches);
    for (const platform::ListedEntry& match : matches) {
        if (!match.isFolder && match.name[0] != '.' && match.writeTime > referenceTime)
            return true;
    }
    return false;
}

bool MakeNumberedFileName(CJString& out, const char* pattern)
{
    return MakeNumberedName(out, "", pattern);
}

// --- names with mode flags -------------------------------------------------------------

bool FileExists(const char* name, uint32_t modeFlags)
{
    if (!name)
        return false;
    // Of the caller's flags only the base-folder bits survive, so the probe is a plain read
    // whatever mode was passed.
    const uint32_t flags = kFileRead | kFileNoAccessHook | (modeFlags & kFileBaseFolderMask);
    if (ParseFileBufName(name)) {
        CFile file;
        if (!file.Open(name, flags))
            return false;
        file.Close();
        return true;
    }
    // Opened as CFile::Open opens it, without the first bytes it reads to
    // tell a UTF-16 text: only whether it opens matters here.
    if (name[0] == 0)
        return false;
    CFileBuf* buffer = OpenFileBuf(name, flags | GetDefaultModeFlags(name, flags));
    if (!buffer)
        return false;
    // The buffer belongs to this function, which must both close and delete it.
    buffer->Close();
    delete buffer;
    return true;
}

bool ArchivesContainFile(const char* name, uint32_t modeFlags)
{
    // The disk is not consulted, so false does not mean that the name is missing there.
    return CArchiveManager::Get().ContainsFile(name, modeFlags);
}

bool DeleteFileByName(const char* name, uint32_t modeFlags)
{
    if (!name)
        return false;
    return platform::RemoveDiskFile(ResolvedPath(name, modeFlags).GetCString());
}

bool FolderExists(const char* name, uint32_t modeFlags)
{
    if (!name)
        return false;
    CJString path = ResolvedPath(name, modeFlags);
    DropTrailingSlash(path);
    return FileExistsOnDisk(path.GetCString());
}

bool EnsureFolderExists(const char* name, uint32_t modeFlags)
{
    if (!name)
        return false;
    // Widened once, before both uses, so the path tested is the same one that gets created.
    modeFlags |= GetDefaultModeFlags(name, modeFlags);
    if (FolderExists(name, modeFlags))
        return true;
    CJString path = ResolvedPath(name, modeFlags);
    DropTrailingSlash(path);
    return CreateFolderPath(path.GetCString());
}

bool IsFileWritable(const char* name, uint32_t modeFlags)
{
    if (!name)
        return false;
    modeFlags |= GetDefaultModeFlags(name, modeFlags);
    bool writable = false;
    // The archives' answer counts only when the call itself returns true; otherwise writable is
    // ignored and the disk path decides.
    if (AreArchivesMounted() && CArchiveManager::Get().IsWritable(name, &writable))
        return writable;
    return IsPathWritable(ResolvedPath(name, modeFlags).GetCString());
}

CJString& GetFileDiskPath(CJString& out, const char* name, uint32_t modeFlags)
{
    if (!name) {
        out.Empty();
        return out;
    }
    if (AreArchivesMounted()) {
        if (const char* archive = CArchiveManager::Get().FindArchiveFile(name)) {
            // The archive's own name is resolved with flags 0, thus against the data folder; the
            // caller's base-folder bits apply only to the disk route below.
            out = ResolvedPath(archive, 0);
            return out;
        }
    }
    out = ResolvedPath(name, modeFlags);
    return out;
}

bool IsNewer(const char* name, uint32_t flags, const char* reference, uint32_t referenceFlags)
{
    static CPerformanceMonitor monitor("IsNewer");
    CPerformanceMonitorScope timed(monitor);
    if (!name)
        return false;
    const CJString namePath = ResolvedPath(name, flags);
    const CJString referencePath = ResolvedPath(reference ? reference : "", referenceFlags);
    // A null reference is passed on as null, not as the path built from "", which would bring in
    // the base folder's own time instead of 0.
    if (IsNewerOnDisk(namePath.GetCString(), reference ? referencePath.GetCString() : nullptr))
        return true;
    // The archives get the names as given, without the resolved paths or the flags.
    return AreArchivesMounted() && CArchiveManager::Get().IsNewer(name, reference);
}

bool IsNewerNoFlags(const char* name, const char* reference)
{
    return IsNewer(name, 0, reference, 0);
}

bool MakeUniqueNumberedFileName(CJString& out, const char* pattern, uint32_t modeFlags)
{
    if (!pattern) {
        out.Empty();
        return false;
    }
    const CJString full = ResolvedPath(pattern, modeFlags);
    CJString base;
    GetBaseFolder(base, modeFlags);
    // Only the part that came from the pattern is formatted; the base folder
    // is taken literally and removed again.
    if (base.IsNotEmpty() && full.GetLength() >= base.GetLength()
        && platform::AsciiStrNICmp(full.GetCString(), base.GetCString(), base.GetLength()) == 0) {
        CJString numbered;
        if (!MakeNumberedName(numbered, base.GetCString(), full.GetCString() + base.GetLength())) {
            out.Empty();
            return false;
        }
        out = numbered;
        return true;
    }
    // Reached when the base is empty or the pattern resolved outside it, as an absolute one can.
    // The whole path is then the pattern, so a '%' in a folder name counts as a conversion too,
    // and out receives the full path.
    return MakeNumberedName(out, "", full.GetCString());
}
