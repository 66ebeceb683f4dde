// PNG source images come from the data folder and from installed archives,
// so the header check and the decoder are fed arbitrary bytes. Only a data
// set the header check accepts may decode.
#include <cstddef>
#include <cstdint>

#include "graphics/frames/Frame.h"
#include "graphics/frames/images/PngFileIO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Inflation multiplies the input up to a thousandfold; larger inputs
    // would only test the allocator.
    if (size > (64u << 10))
        return 0;
    CPNGFileIO io;
    const uint32_t info = io.CheckHeader(data, uint32_t(size));
    CFrame frame;
    const int32_t width = io.Decode(frame, data, uint32_t(size), "fuzz.png", info);
    if (width != 0 && (info == 0 || !frame.GetPixels() || frame.GetWidth() != uint32_t(width)))
        __builtin_trap();
    return 0;
}
