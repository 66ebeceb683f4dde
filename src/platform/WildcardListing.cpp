/*
 * Finds the disk entries that a path with a pattern as its last component names. Both listing
 * functions first split the pattern into folder and name. A name with wildcards leads to a read of
 * the folder, while a plain name is resolved and looked up directly. Several patterns share one
 * read when they all have wildcards and the same folder, and are otherwise listed one by one.
 * Matches are appended to the caller's vectors, and just the appended part is sorted.
 */
#include "platform/WildcardListing.h"

#include "platform/AsciiCrt.h"
#include "platform/DiskFiles.h"
#include "platform/DiskNames.h"
#include "platform/FileTimes.h"
#include "platform/NativePath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // Larger files wrap around: one of 4 GiB and 5 bytes gets size 5.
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
        // With "*.", "maps" passes and "readme.txt" does not.
        if (name.find('.') != std::string_view::npos)
            return false;
        // The closing dot has done its work and is cut off, so "ab*." goes on as "ab*".
        return MatchesWildcard(pattern.substr(0, pattern.size() - 1), name);
    }
    return MatchesWildcard(pattern, name);
}

namespace {

struct SplitPattern {
    std::string folder; // "" for the current folder
    std::string name;
};

SplitPattern Split(std::string_view pattern)
{
    const std::string native = ToNativePath(pattern);
    const size_t slash = native.rfind('/');
    SplitPattern split;
    split.folder = slash == std::string::npos ? std::string() : native.substr(0, slash == 0 ? 1 : slash);
    split.name = slash == std::string::npos ? native : native.substr(slash + 1);
    return split;
}

// A pattern that ends in a slash leaves an empty name and so lists nothing.
bool IsListable(const std::string& name)
{
    return !name.empty() && name != "." && name != "..";
}

// Sorts from index first on, so entries the caller already had keep their places.
void SortListed(std::vector<ListedEntry>& entries, size_t first)
{
    std::sort(entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end(),
        [](const ListedEntry& a, const ListedEntry& b) {
            const int folded = AsciiStrICmp(a.name.c_str(), b.name.c_str());
            // Names that differ in case alone are ordered by their bytes, which keeps the result
            // independent of the order the folder is read in.
            return folded != 0 ? folded < 0 : a.name < b.name;
        });
}

// Reads folder once and appends to *outs[i] the entries that names[i] (a
// wildcard pattern) matches; an entry is looked at with one stat however
// many patterns take it. False when the folder does not exist.
bool ListFolderOnce(const std::string& folder, const std::vector<const std::string*>& names,
    const std::vector<std::vector<ListedEntry>*>& outs)
{
    bool folderExists = true;
    std::string diskFolder = folder.empty() ? std::string(".") : ResolveDiskPath(folder, &folderExists);
    if (!folderExists)
        return false;
    // Read straight into a buffer of our own: a directory stream would take
    // a heap block of tens of kilobytes for every listing.
    const int dirFd = open(diskFolder.c_str(), O_RDONLY | O_NONBLOCK | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return false;
    // The sizes before reading mark where the new entries start, for the sort at the end.
    std::vector<size_t> firsts;
    for (const std::vector<ListedEntry>* out : outs)
        firsts.push_back(out->size());
    std::vector<size_t> taking;
    alignas(alignof(struct dirent64)) char block[8192];
    for (;;) {
        const ssize_t got = getdents64(dirFd, block, sizeof block);
        // Zero is the end of the folder. An error ends the reading in the same way and keeps what
        // was gathered.
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* found = reinterpret_cast<const struct dirent64*>(block + at);
            // Records differ in length. The step comes before the checks below, as their continue
            // would otherwise meet the same record forever.
            at += found->d_reclen;
            taking.clear();
            for (size_t i = 0; i < names.size(); ++i) {
                if (MatchesListingPattern(*names[i], found->d_name))
                    taking.push_back(i);
            }
            if (taking.empty())
                continue;
            struct stat info { };
            // Flags of 0 follow links, so a link to a folder is listed as a folder.
            if (fstatat(dirFd, found->d_name, &info, 0) != 0)
                continue; // vanished, or a dangling link
            for (const size_t i : taking)
                outs[i]->push_back(MakeEntry(found->d_name, info));
        }
    }
    close(dirFd);
    for (size_t i = 0; i < outs.size(); ++i)
        SortListed(*outs[i], firsts[i]);
    return true;
}

} // namespace

size_t ListMatchingEntries(std::string_view pattern, std::vector<ListedEntry>& out)
{
    const SplitPattern split = Split(pattern);
    if (!IsListable(split.name))
        return 0;

    if (!HasWildcards(split.name)) {
        bool exists = false;
        const std::string resolved = ResolveDiskPath(ToNativePath(pattern), &exists);
        struct stat info { };
        if (!exists || stat(resolved.c_str(), &info) != 0)
            return 0;
        const size_t cut = resolved.rfind('/');
        // The name comes from the resolved path and not from the pattern, so it has the spelling
        // found on disk.
        out.push_back(MakeEntry(cut == std::string::npos ? resolved : resolved.substr(cut + 1), info));
        return 1;
    }

    const size_t first = out.size();
    // The result can be ignored: a missing folder appends nothing, and the count below is then 0.
    ListFolderOnce(split.folder, { &split.name }, { &out });
    return out.size() - first;
}

void ListMatchingEntriesOfEach(const std::vector<std::string>& patterns, std::vector<std::vector<ListedEntry>>& out)
{
    // Unlike ListMatchingEntries this drops what out held. The size must be final here, because
    // pointers to the elements are taken below.
    out.assign(patterns.size(), {});
    std::vector<SplitPattern> splits;
    splits.reserve(patterns.size());
    bool oneFolder = true;
    for (const std::string& pattern : patterns) {
        splits.push_back(Split(pattern));
        const SplitPattern& split = splits.back();
        oneFolder = oneFolder && IsListable(split.name) && HasWildcards(split.name)
                    && split.folder == splits.front().folder;
    }
    if (!oneFolder) {
        for (size_t i = 0; i < patterns.size(); ++i)
            ListMatchingEntries(patterns[i], out[i]);
        return;
    }
    std::vector<const std::string*> names;
    std::vector<std::vector<ListedEntry>*> outs;
    for (size_t i = 0; i < splits.size(); ++i) {
        // These pointers stay valid because splits does not grow any more.
        names.push_back(&splits[i].name);
        outs.push_back(&out[i]);
    }
    // With no patterns oneFolder is still true, and front() must not be called on an empty vector.
    if (!splits.empty())
        ListFolderOnce(splits.front().folder, names, outs);
}

} // namespace platform
