// Path text in caller buffers: joining, the file-name part, the folder part
// and the extension. '/' and '\' both separate; the system itself writes '/'.
// Buffers must hold the result. A null path is left alone (a null name adds
// nothing).
#pragma once

#include <cstdint>

class CJString;

// An empty path becomes the name; otherwise '/' is added unless the path
// already ends with '\' or '/', then the name.
void AppendPathComponent(char* path, const char* name);
void AppendPathComponent(CJString& path, const char* name);
// dest = folder, then AppendPathComponent(dest, name).
void JoinPath(char* dest, const char* folder, const char* name);

// The text after the last '\' or '/', the whole path without either; the
// fixed text "In Path Name Null!" for null.
const char* GetFileNamePart(const char* path);
// Length of the folder part: up to and including the last '\' or '/'; 0
// when there is none.
uint32_t GetFolderPartLength(const char* path);
uint32_t GetFolderPartLength(const CJString& path);
// '/' or '\': both end a folder in data names.
inline bool IsPathSeparator(int c)
{
    return c == '/' || c == '\\';
}
// Keeps everything up to and including the last separator; no separator
// gives "".
void CutToFolder(char* path);
void CutToFolder(CJString& path);
// The last '.' of the file-name part, or the terminator when that part has
// none. Null for a null path.
char* FindFileExtension(char* path);
const char* FindFileExtension(const char* path);
// Writes the new extension (with its '.', or "" to remove it) over the old
// one or at the end.
void ReplaceFileExtension(char* path, const char* newExtension);
void ReplaceFileExtension(CJString& path, const char* newExtension);

// The folder under the data folder that holds caches of converted data.
const char* GetCacheFolderName();

// Whether a name taken from data may be used as a path to write to: it must
// be relative (no leading separator, no drive letter) and have no ".."
// component, so it cannot leave the folder it is joined to.
bool IsSafeWriteName(const char* name);
