#include "platform/WildcardListing.h"

#include "platform/AsciiCrt.h"
#include "platform/DiskFiles.h"
#include "platform/DiskNames.h"
#include "platform/FileTimes.h"
#include "platform/NativePath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

namespace platform {

namespace {

bool HasWildcards(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

ListedEntry MakeEntry(std::string name, const struct stat& info)
{
    ListedEntry entry;
    entry.name = std::move(name);
    entry.isFolder = S_ISDIR(info.st_mode);
    entry.size
        = entry.isFolder ? 0 : static_cast<uint32_t>(static_cast<uint64_t>(info.st_size) & 0xFFFFFFFFu);
    entry.writeTime = TimespecToFileTime(info.st_mtim);
    return entry;
}

} // namespace

bool MatchesListingPattern(std::string_view pattern, std::string_view name)
{
    if (name == "." || name == "..")
        return false;
    // A trailing dot asks for names without an extension: "*." lists the
    // folders of a data tree, whose names carry no dot.
    if (pattern.size() >= 2 && pattern.back() == '.' && pattern[pattern.size() - 2] != '.') {
        if (name.find('.') != std::string_view::npos)
            return false;
        return MatchesWildcard(pattern.substr(0, pattern.size() - 1), name);
    }
    return MatchesWildcard(pattern, name);
}

size_t ListMatchingEntries(std::string_view pattern, std::vector<ListedEntry>& out)
{
    const std::string native = ToNativePath(pattern);
    const size_t slash = native.rfind('/');
    const std::string folder
        = slash == std::string::npos ? std::string() : native.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return 0;

    if (!HasWildcards(name)) {
        bool exists = false;
        const std::string resolved = ResolveDiskPath(native, &exists);
        struct stat info { };
        if (!exists || stat(resolved.c_str(), &info) != 0)
            return 0;
        const size_t cut = resolved.rfind('/');
        out.push_back(MakeEntry(cut == std::string::npos ? resolved : resolved.substr(cut + 1), info));
        return 1;
    }

    bool folderExists = true;
    std::string diskFolder = folder.empty() ? std::string(".") : ResolveDiskPath(folder, &folderExists);
    if (!folderExists)
        return 0;
    DIR* dir = opendir(diskFolder.c_str());
    if (!dir)
        return 0;
    const int dirFd = dirfd(dir);
    const size_t first = out.size();
    while (const dirent* found = readdir(dir)) {
        if (!MatchesListingPattern(name, found->d_name))
            continue;
        struct stat info { };
        if (fstatat(dirFd, found->d_name, &info, 0) != 0)
            continue; // vanished, or a dangling link
        out.push_back(MakeEntry(found->d_name, info));
    }
    closedir(dir);
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
        [](const ListedEntry& a, const ListedEntry& b) {
            const int folded = AsciiStrICmp(a.name.c_str(), b.name.c_str());
            return folded != 0 ? folded < 0 : a.name < b.name;
        });
    return out.size() - first;
}

} // namespace platform
