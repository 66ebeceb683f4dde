// The image converter reads the TGA file named in its arguments, which the
// engine writes but any program in the folder could have left, so its
// reader is fed arbitrary bytes. A picture that reads holds every pixel it
// claims, and encoding it as a JPEG must also succeed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/tools/ImageConverter.h"
#include "platform/tools/TgaPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A run packet of five bytes covers 128 pixels; larger inputs would only
    // test the allocator.
    if (size > (64u << 10))
        return 0;
    platform::RgbPicture picture;
    if (!platform::DecodeTgaPicture(data, size, picture))
        return 0;
    const uint64_t pixels = uint64_t(picture.m_Width) * picture.m_Height;
    if (pixels == 0 || pixels > platform::kMaximumTgaPixels || picture.m_Pixels.size() != pixels * 3)
        __builtin_trap();
    // Small pictures only: the encoder's time grows with the pixels.
    if (pixels <= 256u * 256u) {
        std::vector<uint8_t> stream;
        if (!platform::EncodePictureAsJpeg(picture, 75, stream) || stream.size() < 4)
            __builtin_trap();
    }
    return 0;
}
