#include "foundation/files/PathQueries.h"

#include "foundation/files/PathFunctions.h"
#include "platform/DiskFiles.h"
#include "platform/DiskNames.h"
#include "platform/FileAttributes.h"
#include "platform/NativePath.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

struct FirstFileSearch {
    bool found = false;
    uint64_t time = 0;
};

// Folders and dot files are skipped, as the time queries want.
bool TakeFirstFile(const platform::DiskMatch& match, void* context)
{
    if (match.isFolder || match.name.empty() || match.name[0] == '.')
        return true;
    FirstFileSearch* search = static_cast<FirstFileSearch*>(context);
    search->found = true;
    search->time = match.writeTime;
    return false;
}

}  // namespace

bool FileExistsOnDisk(const char* pattern)
{
    if (!pattern || pattern[0] == 0)
        return false;
    return platform::HasDiskMatch(pattern);
}

bool FolderHasEntries(const char* folder)
{
    std::string pattern = folder ? folder : "";
    if (!pattern.empty() && !IsPathSeparator(pattern.back()))
        pattern += '/';
    pattern += "*.*";
    return FileExistsOnDisk(pattern.c_str());
}

bool IsFileReadOnly(const char* path)
{
    if (!path)
        return false;
    return platform::IsReadOnly(platform::ResolveDiskPath(path));
}

void SetFileReadOnly(const char* path, bool readOnly)
{
    if (path)
        platform::SetReadOnly(platform::ResolveDiskPath(path), readOnly);
}

bool CreateFolderPath(const char* path)
{
    if (!path)
        return false;
    // The whole path, however long: a cut path would make another folder.
    std::string native = platform::ToNativePath(path);
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    if (native.empty())
        return false;
    // The levels there are as on disk, the missing ones as given: one lookup
    // for the whole path, then one mkdir per level, rather than a lookup of
    // every level each time one more is made (a cache folder is made at a
    // first start for every frame folder).
    bool exists = false;
    const std::string resolved = platform::ResolveDiskPath(native, &exists);
    if (exists)
        return false;
    // Up from the whole path to the first level that can be made...
    std::vector<size_t> deeper;
    size_t end = resolved.size();
    for (;;) {
        const std::string level = resolved.substr(0, end);
        if (mkdir(level.c_str(), 0777) == 0) {
            platform::NoteDiskChange(level);
            break;
        }
        // A level made meanwhile by someone else serves as well.
        if (errno == EEXIST && !deeper.empty())
            break;
        const size_t cut = errno == ENOENT ? resolved.rfind('/', end - 1) : std::string::npos;
        if (cut == std::string::npos || cut == 0)
            return false;
        deeper.push_back(end);
        end = cut;
    }
    // ...then down again.
    for (auto level = deeper.rbegin(); level != deeper.rend(); ++level) {
        const std::string folder = resolved.substr(0, *level);
        if (mkdir(folder.c_str(), 0777) != 0)
            return false;
        platform::NoteDiskChange(folder);
    }
    return true;
}

bool GetFileWriteTime(const char* pattern, uint64_t* out)
{
    if (!pattern || pattern[0] == 0)
        return false;
    FirstFileSearch search;
    platform::FindDiskMatches(pattern, TakeFirstFile, &search);
    if (search.found && out)
        *out = search.time;
    return search.found;
}
