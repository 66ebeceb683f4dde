// JPEG streams come back from frame caches, which installed archives may
// carry, so the decoder is fed arbitrary bytes through the frame reader the
// caches use, at the program's own size limit. The same bytes are then read
// as a ".JPG" file through the JPEG member of the image readers: the common
// loading path (the whole file read, the header check, Decode, the default
// filters) over a file in the work folder.
#include <cstddef>
#include <cstdint>

#include "FuzzWorkFolder.h"
#include "foundation/files/File.h"
#include "foundation/math/Color.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/MemFileBuf.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/images/JpegFileCodec.h"
#include "graphics/frames/images/JpegFileIO.h"

namespace {

// A decoded frame holds every pixel it claims, within the decoder's limits.
void CheckDecoded(CFrame& frame, size_t size)
{
    const uint64_t pixels = uint64_t(frame.GetWidth()) * frame.GetHeight();
    if (pixels == 0 || pixels > kMaxJpegPixels || pixels > uint64_t(size) * 1024 || !frame.GetPixels())
        __builtin_trap();
    // Every row was written: reading the last pixel must be defined.
    CColor last;
    frame.GetPixelColor(int32_t(frame.GetWidth()) - 1, int32_t(frame.GetHeight()) - 1, last);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The decoder takes at most 1024 pixels per byte: 16 KB may name 16M
    // pixels (48 MB), and larger inputs would only test the allocator.
    if (size > (16u << 10))
        return 0;
    CFile file;
    file.AttachBuffer(new CMemFileBuf(const_cast<uint8_t*>(data), uint32_t(size), false), kFileRead);
    CFrame frame;
    const bool cached = ReadJpegIntoFrame(frame, file);
    if (cached)
        CheckDecoded(frame, size);

    const fuzz::WorkFolder& work = fuzz::WorkFolder::Get();
    work.WriteOver("Data/Fuzz.JPG", data, size);
    CJPEGFileIO reader;
    reader.SetFileName(CJString("Fuzz.JPG"));
    CFrame loaded;
    const bool read = reader.Load(loaded, nullptr, 0);
    // One decoder behind both paths: what the reader loads, the cache's
    // reader decodes (the filters may still leave nothing of an image).
    if (read && (!cached || !loaded.GetPixels()))
        __builtin_trap();
    return 0;
}
