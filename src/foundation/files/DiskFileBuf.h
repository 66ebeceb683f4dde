// The disk kind of file buffer is CFileBuf itself (a C stream); this is the
// one-call way to get one for a data name.
#pragma once

#include <cstdint>

class CFileBuf;

// A new buffer with its disk file open (CFileBuf::OpenDiskFile), or null.
CFileBuf* OpenDiskFileBuf(const char* name, uint32_t modeFlags);
