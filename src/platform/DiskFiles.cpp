/*
 * Opens, measures, creates, removes and lists files on disk. Paths are first put into native form
 * and then looked up on disk, and the resolved spelling is what the system calls receive.
 * Successful changes made through a path are reported with NoteDiskChange so that cached listings
 * stay current. Wildcard searches read a folder and compare its names without regard to ASCII
 * case. Stream helpers work on the descriptor beneath an already open FILE.
 */
#include "platform/DiskFiles.h"

#include "platform/AsciiCrt.h"
#include "platform/DiskNames.h"
#include "platform/FileTimes.h"
#include "platform/NativePath.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {

namespace {

bool WritesFile(const char* mode)
{
    // The plus sign catches "r+", which can change a file although it starts with 'r'.
    return std::strpbrk(mode, "wa+") != nullptr;
}

void SplitFolder(const std::string& native, std::string& folder, std::string& name)
{
    const size_t slash = native.rfind('/');
    if (slash == std::string::npos) {
        folder.clear();
        name = native;
    } else {
        // A slash at position 0 is kept, so "/a" splits into "/" and "a" and not into an empty
        // folder. A path ending in a slash gives an empty name, which the searches treat as no
        // match.
        folder = native.substr(0, slash == 0 ? 1 : slash);
        name = native.substr(slash + 1);
    }
}

bool HasWildcards(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

bool MatchFrom(std::string_view pattern, std::string_view name)
{
    // Iterative glob with one backtrack point: linear in practice, and never
    // exponential on patterns with many stars.
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        // The star is tested before the literal comparison, or a name containing '*' would use it
        // up as an ordinary character.
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size()
                   && (pattern[p] == '?'
                       || AsciiToLower(static_cast<unsigned char>(pattern[p])) == AsciiToLower(static_cast<unsigned char>(name[n])))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // Lets the last star take one more character and retries. With "*ab" on "aab", 'b'
            // fails against the second 'a'; the star then takes the first 'a' and the rest
            // matches.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Opens a path that names a file on disk, noting a write in the cached
// listings; a path the lookup did not find is ENOENT.
FILE* OpenFoundPath(const std::string& resolved, const char* mode)
{
    if (resolved.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    FILE* stream = std::fopen(resolved.c_str(), mode);
    if (stream && WritesFile(mode))
        NoteDiskChange(resolved);
    return stream;
}

}  // namespace

FILE* OpenDiskStream(std::string_view path, const char* mode)
{
    const bool existingOnly = mode[0] == 'r';
    if (existingOnly) {
        // A name spelled as on disk opens without a lookup; one that is not
        // there as spelled is only opened when the lookup found it.
        const std::string native = ToNativePath(path);
        if (native.empty()) {
            errno = ENOENT;
            return nullptr;
        }
        if (FILE* stream = std::fopen(native.c_str(), mode)) {
            if (WritesFile(mode))
                NoteDiskChange(native);
            return stream;
        }
        // Any other error, such as a refused permission, is not about a missing name, so no lookup
        // follows and errno stays for the caller.
        if (errno != ENOENT && errno != ENOTDIR)
            return nullptr;
        bool exists = false;
        const std::string resolved = ResolveMissingNativePath(native, &exists);
        // An unchanged spelling has just failed to open, so trying it again would gain nothing.
        if (!exists || resolved == native) {
            errno = ENOENT;
            return nullptr;
        }
        return OpenFoundPath(resolved, mode);
    }
    // Modes that create must look up first: opening the path as spelled would make a new file
    // instead of reporting a missing one.
    return OpenFoundPath(ResolveDiskPath(path), mode);
}

FILE* OpenDiskStreamInFoundFolder(std::string_view path, const char* mode)
{
    const std::string native = ToNativePath(path);
    const size_t slash = native.rfind('/');
    // A bare name or an entry directly under the root has no folder to check.
    if (slash != std::string::npos && slash != 0) {
        bool folderExists = false;
        ResolveDiskPath(std::string_view(native).substr(0, slash), &folderExists);
        if (!folderExists) {
            errno = ENOENT;
            return nullptr;
        }
    }
    return OpenDiskStream(native, mode);
}

bool SetStreamLength(FILE* stream, uint64_t length)
{
    // Flushing first keeps buffered bytes from being written after the cut and lengthening the
    // file again.
    if (!stream || std::fflush(stream) != 0)
        return false;
    return ftruncate(fileno(stream), static_cast<off_t>(length)) == 0;
}

size_t ReadStreamAt(FILE* stream, uint64_t offset, void* buffer, size_t size)
{
    if (!stream)
        return 0;
    const int descriptor = fileno(stream);
    size_t done = 0;
    while (done < size) {
        // pread leaves the stream's position alone. Short reads continue from where they stopped,
        // so a result below size means the end of the file or an error.
        const ssize_t got = pread(descriptor, static_cast<uint8_t*>(buffer) + done, size - done, off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += size_t(got);
    }
    return done;
}

bool GetStreamFileSize(FILE* stream, uint64_t* size)
{
    struct stat info {};
    // Only a regular file has a size one can seek to: a folder or a pipe
    // answers as a failed seek to the end would.
    if (!stream || fstat(fileno(stream), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0)
        return false;
    *size = uint64_t(info.st_size);
    return true;
}

bool MakeFolder(std::string_view path)
{
    std::string native = ToNativePath(path);
    // "saves//" becomes "saves", while a lone "/" is kept.
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    if (native.empty())
        return false;
    bool exists = false;
    const std::string resolved = ResolveDiskPath(native, &exists);
    // An existing entry of any kind is a failure, so true means that this call made the folder.
    if (exists)
        return false;
    if (mkdir(resolved.c_str(), 0777) != 0)
        return false;
    NoteDiskChange(resolved);
    return true;
}

bool RemoveDiskFile(std::string_view path)
{
    bool exists = false;
    const std::string resolved = ResolveDiskPath(path, &exists);
    if (!exists || unlink(resolved.c_str()) != 0)
        return false;
    NoteDiskChange(resolved);
    return true;
}

DiskEntryKind GetDiskEntryKind(std::string_view path)
{
    bool exists = false;
    const std::string resolved = ResolveDiskPath(path, &exists);
    struct stat info {};
    // The entry can vanish between the lookup and stat, which then counts as none. Anything that
    // is not a folder is reported as a file.
    if (!exists || stat(resolved.c_str(), &info) != 0)
        return DiskEntryKind::None;
    return S_ISDIR(info.st_mode) ? DiskEntryKind::Folder : DiskEntryKind::File;
}

bool MatchesWildcard(std::string_view pattern, std::string_view name)
{
    if (MatchFrom(pattern, name))
        return true;
    // A trailing ".*" also matches a name without any extension ("*.*"
    // matches "README").
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && name.find('.') == std::string_view::npos)
        return MatchFrom(pattern.substr(0, pattern.size() - 2), name);
    return false;
}

unsigned FindDiskMatches(std::string_view pattern, DiskMatchVisitor visit, void* context)
{
    std::string folder, name;
    SplitFolder(ToNativePath(pattern), folder, name);
    if (name.empty())
        return 0;

    // A plain name needs one lookup and no folder reading. With a single match, the visitor's
    // answer makes no difference.
    if (!HasWildcards(name)) {
        bool exists = false;
        struct stat info {};
        const std::string resolved = ResolveDiskPathWithStatus(pattern, &exists, &info);
        if (!exists)
            return 0;
        DiskMatch match;
        // Reports the last part of the resolved path, which can be spelled differently from the
        // pattern.
        match.name = resolved.substr(resolved.rfind('/') == std::string::npos ? 0 : resolved.rfind('/') + 1);
        match.isFolder = S_ISDIR(info.st_mode);
        match.writeTime = TimespecToFileTime(info.st_mtim);
        if (visit)
            visit(match, context);
        return 1;
    }

    bool folderExists = true;
    std::string diskFolder = folder.empty() ? std::string() : ResolveDiskPath(folder, &folderExists);
    if (!folderExists)
        return 0;
    if (diskFolder.empty())
        // Not = ".": GCC 12 takes that for an overlapping copy (-Wrestrict).
        diskFolder.push_back('.');
    DIR* dir = opendir(diskFolder.c_str());
    if (!dir)
        return 0;
    // Names are gathered and the folder closed before any visit, so a visitor may add or delete
    // files without disturbing the listing.
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        if (MatchesWildcard(name, entry->d_name))
            names.emplace_back(entry->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int folded = AsciiStrICmp(a.c_str(), b.c_str());
        // readdir promises no order. Names equal after folding fall back to byte order, which
        // keeps the result repeatable: "b", "a", "A" become "A", "a", "b".
        return folded != 0 ? folded < 0 : a < b;
    });

    unsigned visited = 0;
    const std::string prefix = diskFolder == "/" ? diskFolder : diskFolder + "/";
    for (const std::string& entryName : names) {
        struct stat info {};
        // An entry deleted since the listing, or a link with no target, is skipped and not
        // counted.
        if (stat((prefix + entryName).c_str(), &info) != 0)
            continue;
        DiskMatch match;
        match.name = entryName;
        match.isFolder = S_ISDIR(info.st_mode);
        match.writeTime = TimespecToFileTime(info.st_mtim);
        // Counted before the visitor is asked, so the match that stops the search is included.
        ++visited;
        if (visit && !visit(match, context))
            break;
    }
    return visited;
}

bool HasDiskMatch(std::string_view pattern)
{
    std::string folder, name;
    SplitFolder(ToNativePath(pattern), folder, name);
    if (name.empty())
        return false;
    // With no visitor, the search only counts, and for a plain name that is one lookup.
    if (!HasWildcards(name))
        return FindDiskMatches(pattern, nullptr, nullptr) != 0;
    bool folderExists = true;
    std::string diskFolder = folder.empty() ? std::string() : ResolveDiskPath(folder, &folderExists);
    if (!folderExists)
        return false;
    // push_back, not = ".": GCC 12 at -O2 reads that assignment as an
    // overlapping memcpy (-Wrestrict, a known false positive).
    if (diskFolder.empty())
        diskFolder.push_back('.');
    DIR* dir = opendir(diskFolder.c_str());
    if (!dir)
        return false;
    const std::string prefix = diskFolder == "/" ? diskFolder : diskFolder + "/";
    // Every folder that opens lists its own "." entry, so a pattern that
    // matches it ("*.*", "*") is answered without reading the folder, which
    // a big folder would make dear.
    struct stat self {};
    bool found = MatchesWildcard(name, ".") && stat((prefix + ".").c_str(), &self) == 0;
    while (!found) {
        const dirent* entry = readdir(dir);
        if (!entry)
            break;
        struct stat info {};
        // Names are compared before the costlier stat, and the stat applies the same test as
        // FindDiskMatches, so a link with no target is no match here either. The first hit ends
        // the reading.
        if (MatchesWildcard(name, entry->d_name) && stat((prefix + entry->d_name).c_str(), &info) == 0)
            found = true;
    }
    closedir(dir);
    return found;
}

}  // namespace platform
