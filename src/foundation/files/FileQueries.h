// Questions about files by name. The disk-only ones take disk paths; those
// with mode flags resolve the name as CFile::Open does (the data folder or a
// base folder) and ask the mounted archives where a name may live in one.
#pragma once

#include <cstdint>

class CJString;

// --- disk paths ----------------------------------------------------------------
// An existing file: not read-only. A missing one: its folder (the current
// folder when the path has none) exists.
bool IsPathWritable(const char* path);
// Whether name was written after reference (a missing reference counts as
// time 0). A name with '*' or '?': whether any match that is not a folder or
// a dot file was.
bool IsNewerOnDisk(const char* name, const char* reference);
// Formats the printf pattern (one integer conversion, "%%" for a percent
// sign) with 0, 1, 2, ... until no file of that name exists. False, with out
// empty, for a pattern of any other form or when the first kMaxNumberedNames
// numbers are all taken.
bool MakeNumberedFileName(CJString& out, const char* pattern);
constexpr uint32_t kMaxNumberedNames = 10000;

// --- names with mode flags ----------------------------------------------------
// Opens the name for reading (archives and disk, no access observer) and
// closes it again.
bool FileExists(const char* name, uint32_t modeFlags);
bool ArchivesContainFile(const char* name, uint32_t modeFlags);
// Removes the disk file at the resolved path; archive entries stay.
bool DeleteFileByName(const char* name, uint32_t modeFlags);
// The resolved path, without a trailing '/', exists on disk.
bool FolderExists(const char* name, uint32_t modeFlags);
// True when the folder exists or was created.
bool EnsureFolderExists(const char* name, uint32_t modeFlags);
// An archive that holds the name decides; otherwise the disk path.
bool IsFileWritable(const char* name, uint32_t modeFlags);
// The disk file that holds the name: the archive of the newest mount root
// when it holds the name, else the resolved path.
CJString& GetFileDiskPath(CJString& out, const char* name, uint32_t modeFlags);
// The disk files first; when they say no, the mounted archives.
bool IsNewer(const char* name, uint32_t flags, const char* reference, uint32_t referenceFlags);
bool IsNewerNoFlags(const char* name, const char* reference);
// MakeNumberedFileName under the base folder; out is relative to it again.
bool MakeUniqueNumberedFileName(CJString& out, const char* pattern, uint32_t modeFlags);
