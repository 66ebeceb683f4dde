// TGA files as the image converter reads them: colour-mapped, true-colour
// and grey images, stored plainly or in run-length packets, in either row
// order, turned into rows of red, green and blue. Alpha is dropped, as a
// JPEG has none. Anything the sizes do not account for is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct RgbPicture {
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    // Red, green, blue per pixel, rows back to back, top row first.
    std::vector<uint8_t> m_Pixels;
};

// Pictures of more pixels than this are refused before allocation.
constexpr uint64_t kMaximumTgaPixels = 64ull * 1024 * 1024;

// False, with out unchanged, for data that is no TGA image this reader
// knows or that ends before its last pixel.
[[nodiscard]] bool DecodeTgaPicture(const uint8_t* data, size_t size, RgbPicture& out);

} // namespace platform
