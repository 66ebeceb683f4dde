// TGA files come from the data folder and from installed archives, so the
// reader is fed arbitrary bytes at every frame depth. A packet running past a
// row end is the designed fatal report; it is caught here as a clean failure.
// Only a valid header may read.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "graphics/frames/Frame.h"
#include "graphics/frames/images/TgaFileIO.h"
#include "platform/FatalExit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Run packets expand 128 to 1 at most; larger inputs would only test the
    // allocator.
    if (size > (64u << 10))
        return 0;
    CTGAFileIO io;
    const uint32_t info = io.CheckHeader(data, uint32_t(size));
    for (uint32_t depth : {8u, 16u, 24u, 32u}) {
        CFrame frame;
        bool read = false;
        try {
            platform::RecoverableFatalScope scope;
            read = CTGAFileIO::Read(frame, data, uint32_t(size), "fuzz.tga", nullptr, depth);
        } catch (const platform::RecoverableFatal&) {
            continue;
        }
        if (read && info == 0)
            __builtin_trap();
    }
    return 0;
}
