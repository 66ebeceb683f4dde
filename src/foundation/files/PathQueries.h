// Queries and changes on disk paths, without the archives: existence,
// folder creation, the read-only mark and write times. Paths may use '\'
// and any letter case; the platform resolver finds the file on disk.
#pragma once

#include <cstdint>

// A match exists (wildcards '*' and '?' in the last component allowed;
// folders count).
bool FileExistsOnDisk(const char* pattern);
// The folder holds at least one entry.
bool FolderHasEntries(const char* folder);
bool IsFileReadOnly(const char* path);
// Nothing when the file does not exist.
void SetFileReadOnly(const char* path, bool readOnly);
// Creates each missing level of the folder path; false when the whole path
// already existed or a level could not be made.
bool CreateFolderPath(const char* path);
// Last-write time (a file time: 100 ns units since 1601, UTC) of the first
// match that is not a folder and not a dot file; false when there is none.
bool GetFileWriteTime(const char* pattern, uint64_t* out);
