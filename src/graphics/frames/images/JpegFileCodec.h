// The JPEG codec behind frame caches: decoding a stream from a CFile into
// blue, green, red pixels and encoding red, green, blue rows into a CFile,
// both through libjpeg with its errors turned into a failed result.
#pragma once

#include <cstdint>

class CFile;

// Decoded images larger than this are refused before allocation (frames are
// at most 65535 pixels a side; no source image comes near this area).
constexpr uint64_t kMaxJpegPixels = 64ull * 1024 * 1024;

// Decodes the file from its position to its end. Returns a malloc'd block of
// width x height x 3 bytes (blue, green, red, rows back to back, top first)
// or null; grey images give equal bytes. A stream that ends early decodes
// with its missing part read as the end of the image. Images of more than
// maxPixels pixels, or of more than 1024 pixels per byte from the position
// to the end (more than any encoder makes of its bytes), are refused.
uint8_t* DecodeJpeg(CFile& file, uint32_t& width, uint32_t& height, uint64_t maxPixels = kMaxJpegPixels);

// Writes a baseline JPEG of rows of red, green, blue bytes (top row first)
// at quality 0 to 100. False for no pixels, a zero size or a failed write.
bool EncodeJpeg(CFile& file, const uint8_t* pixels, uint32_t width, uint32_t height, int32_t quality);
