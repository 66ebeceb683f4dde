#include "platform/DiskNames.h"

#include "platform/AsciiCrt.h"
#include "platform/NativePath.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// Past this many folders the whole cache is dropped rather than aged: a game
// touches a few hundred folders, so this only bounds pathological runs.
constexpr size_t kMaxCachedFolders = 4096;

struct FolderListing {
    struct timespec modified {};
    // Folded name -> the names on disk with that folding, sorted, so that a
    // folder holding "a" and "A" resolves the same way every run.
    std::unordered_map<std::string, std::vector<std::string>> names;
};

std::mutex g_lock;
std::unordered_map<std::string, FolderListing> g_folders;
unsigned long g_scanCount = 0;

std::string Folded(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        c = static_cast<char>(AsciiToLower(static_cast<unsigned char>(c)));
    return folded;
}

// Cache key: the folder as an absolute path, so a change of the current
// folder cannot serve a stale listing.
std::string FolderKey(const std::string& folder)
{
    if (!folder.empty() && folder[0] == '/')
        return folder;
    char cwd[4096];
    std::string key = getcwd(cwd, sizeof cwd) ? cwd : ".";
    key += '/';
    key += folder.empty() ? "." : folder;
    return key;
}

bool SameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The listing of folder (as on disk; "" is the current folder), read again
// when the folder changed since it was cached. Null when it cannot be read.
const FolderListing* GetListing(const std::string& folder)
{
    const std::string diskFolder = folder.empty() ? "." : folder;
    struct stat info {};
    if (stat(diskFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return nullptr;
    const std::string key = FolderKey(folder);
    auto found = g_folders.find(key);
    if (found != g_folders.end() && SameTime(found->second.modified, info.st_mtim))
        return &found->second;

    DIR* dir = opendir(diskFolder.c_str());
    if (!dir)
        return nullptr;
    if (g_folders.size() >= kMaxCachedFolders)
        g_folders.clear();
    FolderListing& listing = g_folders[key];
    listing.names.clear();
    listing.modified = info.st_mtim;
    while (const dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        listing.names[Folded(name)].emplace_back(name);
    }
    closedir(dir);
    for (auto& [folded, names] : listing.names)
        std::sort(names.begin(), names.end());
    ++g_scanCount;
    return &listing;
}

// The name of component in folder as it is on disk; empty when none matches.
std::string MatchComponent(const std::string& folder, std::string_view component)
{
    const FolderListing* listing = GetListing(folder);
    if (!listing)
        return {};
    auto found = listing->names.find(Folded(component));
    if (found == listing->names.end())
        return {};
    for (const std::string& name : found->second) {
        if (name == component)
            return name;
    }
    return found->second.front();
}

}  // namespace

std::string ResolveDiskPath(std::string_view path, bool* exists)
{
    std::string native = ToNativePath(path);
    struct stat info {};
    if (native.empty() || stat(native.c_str(), &info) == 0) {
        if (exists)
            *exists = !native.empty();
        return native;
    }

    std::lock_guard<std::mutex> guard(g_lock);
    std::string resolved;  // the folder so far, as on disk, ending in '/' unless empty
    size_t start = 0;
    if (native[0] == '/') {
        resolved = "/";
        start = 1;
    }
    while (start <= native.size()) {
        size_t end = native.find('/', start);
        const bool last = end == std::string::npos;
        if (last)
            end = native.size();
        std::string_view component(native.data() + start, end - start);
        const std::string folder = resolved;
        if (component.empty() || component == "." || component == "..") {
            resolved.append(component);
        } else if (std::string exact = resolved + std::string(component); stat(exact.c_str(), &info) == 0) {
            // Spelled as on disk: no listing needed, so folders above the
            // data (such as a busy /tmp) are never scanned.
            resolved = std::move(exact);
        } else {
            std::string onDisk = MatchComponent(folder.size() > 1 && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder,
                                                component);
            if (onDisk.empty()) {
                // Not there: keep the rest as given.
                resolved.append(native, start, std::string::npos);
                if (exists)
                    *exists = false;
                return resolved;
            }
            resolved += onDisk;
        }
        if (last)
            break;
        resolved += '/';
        start = end + 1;
    }
    if (exists)
        *exists = stat(resolved.c_str(), &info) == 0;
    return resolved;
}

void NoteDiskChange(std::string_view path)
{
    std::string native = ToNativePath(path);
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    const size_t slash = native.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : native.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
    std::lock_guard<std::mutex> guard(g_lock);
    auto found = g_folders.find(FolderKey(folder));
    if (found == g_folders.end())
        return;
    // The listing is mended rather than read again: a folder being filled
    // (a cache folder at a first start) would otherwise be listed once per
    // file. The folder's new time is taken as seen, so an outside change in
    // the same moment is missed; exact names never depend on the listing.
    struct stat folderInfo {}, entryInfo {};
    if (name.empty() || name == "." || name == ".." || stat(folder.empty() ? "." : folder.c_str(), &folderInfo) != 0) {
        g_folders.erase(found);
        return;
    }
    std::vector<std::string>& variants = found->second.names[Folded(name)];
    auto at = std::lower_bound(variants.begin(), variants.end(), name);
    const bool listed = at != variants.end() && *at == name;
    if (lstat(native.c_str(), &entryInfo) == 0) {
        if (!listed)
            variants.insert(at, name);
    } else if (listed) {
        variants.erase(at);
    }
    if (variants.empty())
        found->second.names.erase(Folded(name));
    found->second.modified = folderInfo.st_mtim;
}

void ClearDiskNameCache()
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_folders.clear();
}

unsigned long GetDiskNameScanCount()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_scanCount;
}

}  // namespace platform
