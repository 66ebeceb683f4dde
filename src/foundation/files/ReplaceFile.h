// Writing a whole file so that a failed or interrupted write never leaves a
// half-written one: disk files are written beside the old file and renamed
// over it. Object files, frame caches and compiled sequences all go here.
#pragma once

#include <cstdint>

// Writes size bytes as the file's whole content. Entries of mounted archives
// (and named memory buffers) are written where they live; disk files through
// a temporary file of this process beside them ("<path>.tmp<pid>-<n>") and a
// rename, keeping the old file's permissions. A read-only
// file is replaced only with kFileClearReadOnly; kFileCreateFolders creates
// a missing folder path. The opening kind in flags (read, write, create,
// append, compressed, load into memory) is ignored.
bool ReplaceFileContents(const char* name, uint32_t flags, const uint8_t* data, uint32_t size);
