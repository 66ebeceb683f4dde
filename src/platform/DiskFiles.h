// The disk calls of the file layer, each taking a data path ('\' or '/', any
// letter case) and resolving it on disk first. Everything that creates,
// writes or removes tells the name resolver, so its folder cache stays true.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// fopen of the resolved path with a C run-time mode ("rb", "r+b", "wb",
// "ab"). Null on failure (errno from fopen).
FILE* OpenDiskStream(std::string_view path, const char* mode);
// The same for a path that is seldom there, such as the second place a
// lookup tries: its folder is looked for first, so a path whose folder does
// not exist (in any letter case) costs no open.
FILE* OpenDiskStreamInFoundFolder(std::string_view path, const char* mode);

// Changes the length of the file behind the stream (pending writes flushed
// first); the position is kept. True on success.
bool SetStreamLength(FILE* stream, uint64_t length);

// Up to size bytes at offset of the file behind the stream, read with
// pread: the stream's position and buffer are untouched, so the caller
// flushes pending writes first. The count read.
size_t ReadStreamAt(FILE* stream, uint64_t offset, void* buffer, size_t size);

// The size of the regular file behind the stream (pending writes not
// counted); false for anything else.
bool GetStreamFileSize(FILE* stream, uint64_t* size);

// mkdir of one folder (its parent resolved); false when it exists already or
// cannot be made.
bool MakeFolder(std::string_view path);

// unlink of the resolved file; true on success.
bool RemoveDiskFile(std::string_view path);

// What is at the path: nothing, a file or a folder.
enum class DiskEntryKind { None, File, Folder };
DiskEntryKind GetDiskEntryKind(std::string_view path);

// One entry of a folder listing.
struct DiskMatch {
    std::string name;  // as on disk
    bool isFolder = false;
    uint64_t writeTime = 0;  // file time (100 ns units since 1601, UTC)
};

// Visits the entries of the path's folder whose names match its last
// component, ignoring ASCII case; '*' and '?' are wildcards, and "*.*"
// matches names without a dot too. A wildcard pattern also matches the "."
// and ".." entries of an existing folder, as the directory search the data
// was written against does. visit returns false to stop. Returns the number
// of entries visited.
using DiskMatchVisitor = bool (*)(const DiskMatch& match, void* context);
unsigned FindDiskMatches(std::string_view pattern, DiskMatchVisitor visit, void* context);

// Whether FindDiskMatches would visit anything, found without listing the
// folder in order or looking past the first match.
bool HasDiskMatch(std::string_view pattern);

// True when name matches the wildcard pattern, ignoring ASCII case.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace platform
