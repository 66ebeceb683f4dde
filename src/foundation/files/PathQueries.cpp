#include "foundation/files/PathQueries.h"

#include "foundation/files/PathFunctions.h"
#include "platform/DiskFiles.h"
#include "platform/DiskNames.h"
#include "platform/FileAttributes.h"

#include <string>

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
    const std::string whole(path);
    for (;;) {
        std::string copy = whole;
        if (!copy.empty() && IsPathSeparator(copy.back()))
            copy.pop_back();
        if (platform::MakeFolder(copy))
            return true;
        // Walk up until one level can be made, then start again from the
        // whole path: each pass adds one missing level.
        bool madeOne = false;
        while (!madeOne) {
            size_t cut = copy.rfind('\\');
            if (cut == std::string::npos)
                cut = copy.rfind('/');
            if (cut == std::string::npos)
                return false;
            copy.resize(cut);
            madeOne = platform::MakeFolder(copy);
        }
    }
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
