#include "platform/DiskNames.h"

#include "platform/AsciiCrt.h"
#include "platform/NativePath.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// Past this many folders the whole cache is dropped rather than aged: a game
// touches a few hundred folders, so this only bounds pathological runs.
constexpr size_t kMaxCachedFolders = 4096;

// Looked up by a folded name in a buffer of the caller's, without a string
// made for it.
struct FoldedNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

struct FolderListing {
    using Names = std::unordered_map<std::string, std::vector<std::string>, FoldedNameHash, std::equal_to<>>;
    using Ordered = std::set<std::string, std::less<>>;

    struct timespec modified {};
    // Folded name -> the names on disk with that folding, sorted, so that a
    // folder holding "a" and "A" resolves the same way every run.
    Names names;
    // The same names in byte order, for the ones that start alike.
    Ordered ordered;
    // The entries of the last name noted gone, kept for the next name noted
    // new: a file removed and made again (a cache rebuilt, a settings file
    // saved through a rename) then costs the heap nothing. One of each, so
    // a listing holds no more than its names and two.
    Names::node_type spareName;
    Ordered::node_type spareOrdered;
};

// A folder is known by its device and inode: the key needs no absolute
// path (so no getcwd), and a change of the current folder cannot serve a
// stale listing.
struct FolderId {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderId& other) const { return device == other.device && inode == other.inode; }
};

struct FolderIdHash {
    size_t operator()(const FolderId& id) const { return std::hash<uint64_t>()(uint64_t(id.inode) * 31u + uint64_t(id.device)); }
};

std::mutex g_lock;
std::unordered_map<FolderId, FolderListing, FolderIdHash> g_folders;
unsigned long g_scanCount = 0;

bool SameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The listing of folder (as on disk; "" is the current folder), whose stat
// the caller has just taken, read again when the folder changed since it
// was cached. Null when it cannot be read.
const FolderListing* GetListing(const std::string& folder, const struct stat& info)
{
    if (!S_ISDIR(info.st_mode))
        return nullptr;
    const FolderId key { info.st_dev, info.st_ino };
    auto found = g_folders.find(key);
    if (found != g_folders.end() && SameTime(found->second.modified, info.st_mtim))
        return &found->second;

    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return nullptr;
    if (g_folders.size() >= kMaxCachedFolders)
        g_folders.clear();
    FolderListing& listing = g_folders[key];
    listing.names.clear();
    listing.ordered.clear();
    listing.modified = info.st_mtim;
    while (const dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        listing.names[AsciiLowerCopy(name)].emplace_back(name);
        listing.ordered.emplace(name);
    }
    closedir(dir);
    for (auto& [folded, names] : listing.names)
        std::sort(names.begin(), names.end());
    ++g_scanCount;
    return &listing;
}

// The name of component in the listing as it is on disk (valid while the
// listing is); null when none matches.
const std::string* MatchComponent(const FolderListing& listing, std::string_view component)
{
    // Folder entries are at most 255 bytes; anything longer matches nothing.
    char buffer[256];
    if (component.size() > sizeof buffer)
        return nullptr;
    for (size_t i = 0; i < component.size(); ++i)
        buffer[i] = static_cast<char>(AsciiToLower(static_cast<unsigned char>(component[i])));
    auto found = listing.names.find(std::string_view(buffer, component.size()));
    if (found == listing.names.end() || found->second.empty())
        return nullptr;
    for (const std::string& name : found->second) {
        if (name == component)
            return &name;
    }
    return &found->second.front();
}

std::string ResolveMissing(const std::string& native, bool* exists, struct stat* info);

// The path as on disk, asking the path as spelled first. On return *info
// holds the stat of the result when *exists.
std::string Resolve(std::string native, bool* exists, struct stat* info)
{
    if (stat(native.c_str(), info) == 0) {
        *exists = true;
        return native;
    }
    return ResolveMissing(native, exists, info);
}

// Resolves a path that is missing as spelled from its end: its folder is
// resolved, and only then listed. A name missing from a folder that exists
// costs two stats and a hash probe, and folders above the data (such as a
// busy /tmp) are never listed.
std::string ResolveMissing(const std::string& native, bool* exists, struct stat* info)
{
    *exists = false;
    const size_t slash = native.rfind('/');
    const std::string_view component =
        slash == std::string::npos ? std::string_view(native) : std::string_view(native).substr(slash + 1);
    // The folder as on disk: "" is the current folder, "/" the root.
    std::string folder;
    bool folderExists = false;
    struct stat folderInfo {};
    if (slash == std::string::npos) {
        folderExists = stat(".", &folderInfo) == 0;
    } else if (slash == 0) {
        folder = "/";
        folderExists = stat("/", &folderInfo) == 0;
    } else {
        folder = Resolve(native.substr(0, slash), &folderExists, &folderInfo);
    }
    const bool listed = folderExists && !component.empty() && component != "." && component != "..";
    const FolderListing* listing = listed ? GetListing(folder, folderInfo) : nullptr;
    // Points into the listing, which nothing changes before it is used.
    const std::string* onDisk = listing ? MatchComponent(*listing, component) : nullptr;
    std::string resolved = std::move(folder);
    if (!resolved.empty() && resolved.back() != '/')
        resolved += '/';
    if (!folderExists) {
        // Not there: the rest is kept as given.
        resolved.append(component);
        return resolved;
    }
    if (!listed) {
        resolved.append(component);
        *exists = stat(resolved.c_str(), info) == 0;
        return resolved;
    }
    if (!onDisk) {
        resolved.append(component);
        return resolved;
    }
    resolved += *onDisk;
    *exists = stat(resolved.c_str(), info) == 0;
    return resolved;
}

}  // namespace

std::string ResolveDiskPath(std::string_view path, bool* exists)
{
    struct stat info {};
    return ResolveDiskPathWithStatus(path, exists, &info);
}

std::string ResolveDiskPathWithStatus(std::string_view path, bool* exists, struct stat* status)
{
    const std::string native = ToNativePath(path);
    bool found = false;
    struct stat info {};
    std::string resolved;
    if (native.empty()) {
        // nothing to resolve
    } else if (stat(native.c_str(), &info) == 0) {
        found = true;
        resolved = native;
    } else {
        std::lock_guard<std::mutex> guard(g_lock);
        resolved = ResolveMissing(native, &found, &info);
    }
    if (exists)
        *exists = found;
    if (found)
        *status = info;
    return resolved;
}

std::string ResolveMissingDiskPath(std::string_view path, bool* exists)
{
    return ResolveMissingNativePath(ToNativePath(path), exists);
}

std::string ResolveMissingNativePath(const std::string& native, bool* exists)
{
    bool found = false;
    struct stat info {};
    std::string resolved;
    if (!native.empty()) {
        std::lock_guard<std::mutex> guard(g_lock);
        resolved = ResolveMissing(native, &found, &info);
    }
    *exists = found;
    return resolved;
}

void NoteDiskChange(std::string_view path)
{
    std::string native = ToNativePath(path);
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    const size_t slash = native.rfind('/');
    struct stat folderInfo {}, entryInfo {};
    // The folder is asked through the path itself, cut short for the call,
    // so a note costs no copies of its parts.
    int folderStat = 0;
    if (slash == std::string::npos) {
        folderStat = stat(".", &folderInfo);
    } else if (slash == 0) {
        folderStat = stat("/", &folderInfo);
    } else {
        native[slash] = '\0';
        folderStat = stat(native.c_str(), &folderInfo);
        native[slash] = '/';
    }
    if (folderStat != 0)
        return;  // a folder that is gone is listed afresh if it comes back: its time moved
    const std::string_view name = slash == std::string::npos ? std::string_view(native)
                                                             : std::string_view(native).substr(slash + 1);
    std::lock_guard<std::mutex> guard(g_lock);
    auto found = g_folders.find(FolderId { folderInfo.st_dev, folderInfo.st_ino });
    if (found == g_folders.end())
        return;
    // The listing is mended rather than read again: a folder being filled
    // (a cache folder at a first start) would otherwise be listed once per
    // file. The folder's new time is taken as seen, so an outside change in
    // the same moment is missed; exact names never depend on the listing.
    if (name.empty() || name == "." || name == "..") {
        g_folders.erase(found);
        return;
    }
    FolderListing& listing = found->second;
    // Folder entries are at most 255 bytes; a longer name is folded into a
    // string of its own.
    char buffer[256];
    std::string longFolded;
    std::string_view folded;
    if (name.size() <= sizeof buffer) {
        for (size_t i = 0; i < name.size(); ++i)
            buffer[i] = static_cast<char>(AsciiToLower(static_cast<unsigned char>(name[i])));
        folded = std::string_view(buffer, name.size());
    } else {
        longFolded = AsciiLowerCopy(name);
        folded = longFolded;
    }
    auto variants = listing.names.find(folded);
    const bool present = lstat(native.c_str(), &entryInfo) == 0;
    if (present) {
        if (variants == listing.names.end()) {
            if (listing.spareName) {
                listing.spareName.key().assign(folded);
                variants = listing.names.insert(std::move(listing.spareName)).position;
            } else {
                variants = listing.names.emplace(std::string(folded), std::vector<std::string>()).first;
            }
        }
        std::vector<std::string>& names = variants->second;
        auto at = std::lower_bound(names.begin(), names.end(), name);
        if (at == names.end() || *at != name)
            names.emplace(at, name);
        if (listing.ordered.find(name) == listing.ordered.end()) {
            if (listing.spareOrdered) {
                listing.spareOrdered.value().assign(name);
                listing.ordered.insert(std::move(listing.spareOrdered));
            } else {
                listing.ordered.emplace(name);
            }
        }
    } else {
        if (variants != listing.names.end()) {
            std::vector<std::string>& names = variants->second;
            auto at = std::lower_bound(names.begin(), names.end(), name);
            if (at != names.end() && *at == name)
                names.erase(at);
            if (names.empty())
                listing.spareName = listing.names.extract(variants);
        }
        auto listed = listing.ordered.find(name);
        if (listed != listing.ordered.end())
            listing.spareOrdered = listing.ordered.extract(listed);
    }
    listing.modified = folderInfo.st_mtim;
}

std::vector<std::string> ListDiskNamesStartingWith(std::string_view folder, std::string_view prefix)
{
    std::string native = folder.empty() ? std::string() : ToNativePath(folder);
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    struct stat info {};
    if (stat(native.empty() ? "." : native.c_str(), &info) != 0)
        return {};
    std::lock_guard<std::mutex> guard(g_lock);
    const FolderListing* listing = GetListing(native, info);
    std::vector<std::string> names;
    if (!listing)
        return names;
    for (auto it = listing->ordered.lower_bound(std::string(prefix));
         it != listing->ordered.end() && std::string_view(*it).substr(0, prefix.size()) == prefix; ++it)
        names.push_back(*it);
    return names;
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
