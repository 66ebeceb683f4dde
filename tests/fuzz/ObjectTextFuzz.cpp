// Text object files are the front door for every asset, downloaded ones
// included. Reading any text must never crash, hang, leak or allocate
// without bound; damaged data gets a false result, a stream error, or the
// fatal report the format prescribes (a stray "{", a pointer naming an
// unknown class). An object that was read must write a text that reads back
// to the same text.
//
// The fatal sink throws, so a prescribed report returns control here; the
// readers hold what they create so that nothing leaks on the way out.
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
#include "objects/files/ObjectFiles.h"
#include "objects/files/ObjectStream.h"
#include "objects/files/ObjectTextReader.h"
#include "platform/FatalExit.h"
#include "platform/MessageBox.h"

namespace {

struct FatalReport {
};

void ThrowOnFatal(int)
{
    throw FatalReport {};
}

// What the writer made of a read object reads back and writes the same.
void CheckRoundTrip(CObject& object)
{
    const std::string written = fuzz::TextImageOf(object);
    std::unique_ptr<CObject> again(CreateObjectFromMemory(written.data(), static_cast<uint32_t>(written.size())));
    if (!again || fuzz::TextImageOf(*again) != written)
        __builtin_trap();
}

void AttachCopy(CObjectStream& stream, const uint8_t* data, size_t size, bool keepIds)
{
    auto* copy = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (size)
        std::memcpy(copy, data, size);
    stream.AttachBuffer(new CMemFileBuf(copy, static_cast<uint32_t>(size), true), kFileRead, !keepIds);
    stream.DetectUtf16();
}

} // namespace

namespace {

void ReadEveryWay(const uint8_t* data, size_t size)
{
    // By the class its first line names, on a quiet stream (as a paste).
    try {
        std::unique_ptr<CObject> object(CreateObjectFromMemory(data, static_cast<uint32_t>(size)));
        if (object)
            CheckRoundTrip(*object);
    } catch (const FatalReport&) {
    }

    // Into an existing object, the class line optional, errors reported.
    try {
        CObjectStream stream;
        AttachCopy(stream, data, size, false);
        CFuzzNode node;
        if (node.ReadTextBody(stream) && !stream.HasError())
            CheckRoundTrip(node);
    } catch (const FatalReport&) {
    }

    // As repeated inline elements: each parse must move on or stop.
    try {
        CObjectStream stream;
        AttachCopy(stream, data, size, true);
        for (int element = 0; element < 64; ++element) {
            const uint32_t before = stream.Tell();
            CFuzzLeaf leaf;
            if (!leaf.ParseClassBlock(stream, true) || stream.Tell() == before)
                break;
        }
    } catch (const FatalReport&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::SetFatalSink(&ThrowOnFatal);
    platform::SetMessageBoxPresenter(&fuzz::ShowNothing, nullptr);
    if (size > 0x100000)
        return 0;
    // The second pass starts from the state the first left: whatever it
    // keeps must be given back.
    ReadEveryWay(data, size);
    const int64_t inUse = fuzz::PoolBlocksInUse();
    ReadEveryWay(data, size);
    if (fuzz::PoolBlocksInUse() != inUse)
        __builtin_trap();
    return 0;
}
