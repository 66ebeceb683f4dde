// Binary object records are caches read back from disk, so they may be
// stale or damaged. Reading any bytes must never crash, hang, leak, end the
// process or allocate without bound: a record that does not fit gives false
// and the cache is rebuilt. A record that reads must write bytes that read
// back and write the same again.
//
// The first byte picks the stream kind (with or without object ids) and
// the class read into; the rest is the stream.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "ObjectFuzzClasses.h"
#include "ObjectFuzzSupport.h"
#include "foundation/files/MemFileBuf.h"
#include "foundation/memory/SmallBlockPool.h"
#include "objects/files/ObjectStream.h"
#include "platform/FatalExit.h"

namespace {

// Binary reads refuse bad data by returning false; a fatal report means a
// reader missed a case.
void TrapOnFatal(int)
{
    __builtin_trap();
}

void AttachCopy(CObjectStream& stream, const uint8_t* data, size_t size, bool keepIds)
{
    auto* copy = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (size)
        std::memcpy(copy, data, size);
    stream.AttachBuffer(new CMemFileBuf(copy, static_cast<uint32_t>(size), true), kFileRead, !keepIds);
}

std::string BinaryOf(CObject& object)
{
    CObjectStream stream;
    stream.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite, true);
    object.WriteBinary(stream);
    auto* buffer = static_cast<CMemFileBuf*>(stream.GetBuffer());
    return std::string(reinterpret_cast<const char*>(buffer->GetData()), buffer->GetSize());
}

std::unique_ptr<CObject> NewObject(uint8_t selector)
{
    switch (selector % 3) {
    case 0:
        return std::make_unique<CFuzzNode>();
    case 1:
        return std::make_unique<CFuzzLeaf>();
    default:
        return std::make_unique<CFuzzSpecialLeaf>();
    }
}

} // namespace

namespace {

void ReadAndRewrite(const uint8_t* data, size_t size)
{
    const uint8_t selector = data[0];
    const bool keepIds = (selector & 0x80) != 0;
    std::unique_ptr<CObject> object = NewObject(selector);
    bool read = false;
    {
        CObjectStream stream;
        AttachCopy(stream, data + 1, size - 1, keepIds);
        read = object->ReadBinary(stream);
        if (read && keepIds) {
            // A second record of the same stream carries only its id.
            std::unique_ptr<CObject> next = NewObject(selector);
            next->ReadBinary(stream);
        }
    }
    if (!read || keepIds)
        return;

    const std::string written = BinaryOf(*object);
    std::unique_ptr<CObject> again = NewObject(selector);
    CObjectStream stream;
    AttachCopy(stream, reinterpret_cast<const uint8_t*>(written.data()), written.size(), false);
    if (!again->ReadBinary(stream) || stream.Tell() != written.size() || BinaryOf(*again) != written)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::SetFatalSink(&TrapOnFatal);
    if (size < 1 || size > 0x100000)
        return 0;
    // The second pass starts from the state the first left: whatever it
    // keeps must be given back.
    ReadAndRewrite(data, size);
    const int64_t inUse = fuzz::PoolBlocksInUse();
    ReadAndRewrite(data, size);
    if (fuzz::PoolBlocksInUse() != inUse)
        __builtin_trap();
    return 0;
}
