// A CObjectStream over a growable memory block, and its text.
#pragma once

#include <string>

#include "foundation/files/FileBuf.h"
#include "foundation/files/MemFileBuf.h"
#include "objects/files/ObjectStream.h"

// Lets tests feed text to object-reading code and collect what object-writing code produced,
// without a disk file.
class CMemoryObjectStream : public CObjectStream {
public:
    CMemoryObjectStream() { AttachBuffer(new CMemFileBuf, kFileRead | kFileWrite); }
    explicit CMemoryObjectStream(const std::string& text)
        : CMemoryObjectStream()
    {
        // Writing leaves the position at the end, so the rewind is needed before reading.
        Write(text.data(), static_cast<uint32_t>(text.size()));
        Seek(0);
    }

    std::string GetText()
    {
        // The cast relies on the buffer attached by the constructor.
        auto* buffer = static_cast<CMemFileBuf*>(GetBuffer());
        return std::string(reinterpret_cast<const char*>(buffer->GetData()), buffer->GetSize());
    }
};
