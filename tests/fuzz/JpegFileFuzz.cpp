// JPEG streams come back from frame caches, which installed archives may
// carry, so the decoder is fed arbitrary bytes through the frame reader the
// caches use, at the program's own size limit.
#include <cstddef>
#include <cstdint>

#include "foundation/files/File.h"
#include "foundation/math/Color.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/MemFileBuf.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/images/JpegFileCodec.h"
#include "graphics/frames/images/JpegFileIO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The decoder takes at most 1024 pixels per byte: 16 KB may name 16M
    // pixels (48 MB), and larger inputs would only test the allocator.
    if (size > (16u << 10))
        return 0;
    CFile file;
    file.AttachBuffer(new CMemFileBuf(const_cast<uint8_t*>(data), uint32_t(size), false), kFileRead);
    CFrame frame;
    if (ReadJpegIntoFrame(frame, file)) {
        const uint64_t pixels = uint64_t(frame.GetWidth()) * frame.GetHeight();
        if (pixels == 0 || pixels > kMaxJpegPixels || pixels > uint64_t(size) * 1024 || !frame.GetPixels())
            __builtin_trap();
        // Every row was written: reading the last pixel must be defined.
        CColor last;
        frame.GetPixelColor(int32_t(frame.GetWidth()) - 1, int32_t(frame.GetHeight()) - 1, last);
    }
    return 0;
}
