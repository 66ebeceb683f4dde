// Uncompressed 24-bit bitmap files (".BMP"): the frame images a film is made
// from. Only that one kind is read; anything else, or a file whose sizes do
// not add up, is refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Bitmap24 {
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    // Rows of AviFilmWriter::GetRowBytes(width) bytes (blue, green, red per
    // pixel, padded to 4), bottom row first.
    std::vector<uint8_t> m_Rows;
};

// The largest width or height read.
constexpr uint32_t kMaximumBitmapSide = 0x7FFF;

// False, with out unchanged, for a missing, damaged or other kind of file.
[[nodiscard]] bool ReadBitmap24(const std::string& path, Bitmap24& out);

} // namespace platform
