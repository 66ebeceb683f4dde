// An object's stored forms in memory: its text form, and its binary record
// written and read back, for round trips without files.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/files/FileBuf.h"
#include "foundation/files/MemFileBuf.h"
#include "objects/files/ObjectFiles.h"
#include "objects/files/ObjectStream.h"
#include "objects/reflection/Object.h"

namespace overlaytest {

inline std::string TextFormOf(CObject& object)
{
    uint32_t size = 0;
    uint8_t* block = object.WriteToMemory(size);
    if (!block)
        return {};
    std::string text(reinterpret_cast<const char*>(block), size);
    std::free(block);
    return text;
}

// The object a text form names and describes; null when it does not read.
inline CObject* ReadTextForm(const std::string& text)
{
    auto* copy = static_cast<uint8_t*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.data(), text.size());
    return LoadObjectFromBuffer(new CMemFileBuf(copy, static_cast<uint32_t>(text.size()), true), kFileRead);
}

inline std::string BinaryRecordOf(CObject& object)
{
    CObjectStream stream;
    stream.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite, true);
    object.WriteBinary(stream);
    auto* buffer = static_cast<CMemFileBuf*>(stream.GetBuffer());
    return std::string(reinterpret_cast<const char*>(buffer->GetData()), buffer->GetSize());
}

inline bool ReadBinaryRecord(const std::string& bytes, CObject& object)
{
    auto* copy = static_cast<uint8_t*>(std::malloc(bytes.size() + 1));
    std::memcpy(copy, bytes.data(), bytes.size());
    CObjectStream stream;
    stream.AttachBuffer(new CMemFileBuf(copy, static_cast<uint32_t>(bytes.size()), true), kFileRead, true);
    return object.ReadBinary(stream);
}

} // namespace overlaytest
