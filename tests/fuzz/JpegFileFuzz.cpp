// JPEG streams come back from frame caches, which installed archives may
// carry, so the decoder is fed arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "foundation/files/File.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/MemFileBuf.h"
#include "graphics/frames/images/JpegFileCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (64u << 10))
        return 0;
    CFile file;
    file.AttachBuffer(new CMemFileBuf(const_cast<uint8_t*>(data), uint32_t(size), false), kFileRead);
    uint32_t width = 0;
    uint32_t height = 0;
    // A cut stream decodes whole, so a few bytes may name a large image; the
    // bound keeps each run short.
    uint8_t* pixels = DecodeJpeg(file, width, height, 1u << 20);
    if (pixels) {
        if (width == 0 || height == 0 || uint64_t(width) * height > (1u << 20))
            __builtin_trap();
        // Every byte of the block is written: reading the last one must be defined.
        volatile uint8_t last = pixels[size_t(width) * height * 3 - 1];
        (void)last;
    }
    std::free(pixels);
    return 0;
}
