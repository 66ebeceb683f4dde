// Data names on a case-sensitive disk. The data was made on a system that
// ignores letter case and writes '\' between folders, so a name is found
// here by: '\' read as '/', the exact path first, then component by
// component against a cached listing of each folder, ignoring ASCII case.
//
// A folder's listing is mended whenever our own layer creates, writes or
// deletes something in it (NoteDiskChange), and re-read when the folder's
// modification time moved otherwise, so outside changes are seen too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct stat;

namespace platform {

// The path as it exists on disk. When some component does not exist, the
// part that does is resolved and the rest is kept as given, so that a file
// about to be created lands in the folder that already exists. exists (may
// be null) says whether the whole path was found.
std::string ResolveDiskPath(std::string_view path, bool* exists = nullptr);
// The same, with the status of what was found, from the very stat that
// found it (status is left alone when the path is missing).
std::string ResolveDiskPathWithStatus(std::string_view path, bool* exists, struct stat* status);
// The same for a path the caller has just found missing as spelled (an
// open failed), so it is not asked again.
std::string ResolveMissingDiskPath(std::string_view path, bool* exists);
// The same for a path already in native form ('/' only), as the disk calls
// hold it.
std::string ResolveMissingNativePath(const std::string& native, bool* exists);

// Tells the resolver that the entry at path was created, changed or
// removed: the listing of its folder is mended to match.
void NoteDiskChange(std::string_view path);

// The names in the folder (as on disk; "" is the current folder) that
// start with prefix, letter case and all, from its listing: read once and
// then kept as the cache keeps it, so asking again of a big folder costs no
// folder read.
std::vector<std::string> ListDiskNamesStartingWith(std::string_view folder, std::string_view prefix);

// Drops every cached listing.
void ClearDiskNameCache();

// Number of folders listed from disk since start (tests check the cache).
unsigned long GetDiskNameScanCount();

}  // namespace platform
