// Compiled sequence files come from the cache and from installed archives,
// and a sequence's binary object record from binary object files, so both
// readers are fed arbitrary bytes. The whole input is read as a compiled
// file; then the first byte gives the frame count the properties would have
// brought and the rest is read as the binary record. A fatal report is
// caught as a clean failure. Whatever reads must draw and write again.
#include <cstddef>
#include <cstdint>

#include "foundation/files/File.h"
#include "foundation/files/MemFileBuf.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "objects/files/ObjectStream.h"
#include "platform/FatalExit.h"

namespace {

// Every frame read must be usable: drawn onto a small target and written
// into a compiled file again.
void UseFrames(CSequence& sequence)
{
    CFrame target;
    target.Create(16, 16, 32);
    for (uint32_t i = 0; i < sequence.GetFrameCount(); ++i)
        sequence.DrawFrame(&target, int32_t(i), 8, 8);
    CFile copy;
    copy.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite);
    sequence.WriteSequenceFile(copy, 80, true, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (256u << 10))
        return 0;
    try {
        platform::RecoverableFatalScope scope;
        CFile file;
        file.AttachBuffer(new CMemFileBuf(const_cast<uint8_t*>(data), uint32_t(size), false), kFileRead);
        CSequence sequence;
        sequence.ResetToDefaults();
        if (sequence.ReadSequenceFile(file))
            UseFrames(sequence);
    } catch (const platform::RecoverableFatal&) {
    }
    try {
        platform::RecoverableFatalScope scope;
        CSequence sequence;
        sequence.ResetToDefaults();
        for (uint32_t i = 0; i < data[0]; ++i)
            sequence.AddFrame(nullptr);
        CObjectStream stream;
        stream.AttachBuffer(new CMemFileBuf(const_cast<uint8_t*>(data + 1), uint32_t(size - 1), false), kFileRead);
        if (sequence.ReadCustomBinary(stream))
            UseFrames(sequence);
    } catch (const platform::RecoverableFatal&) {
    }
    return 0;
}
