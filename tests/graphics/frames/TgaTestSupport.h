// Small helpers shared by the TGA and image registry tests: a scratch folder,
// whole-file reads and writes, and TGA images built byte by byte.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/frames/Frame.h"

namespace tga_test {

// Returns an empty string when the folder cannot be made, so callers must check for that. The
// caller also removes the folder.
inline std::string MakeScratchFolder()
{
    // mkdtemp overwrites the X's in place, so this has to be a writable array and not a pointer to
    // a literal.
    char pattern[] = "/tmp/drova-tga-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? std::string(made) : std::string();
}

// A file that cannot be opened gives an empty result, just like an empty file.
inline std::vector<uint8_t> ReadWholeFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        // An int, because EOF must stay distinct from the byte 0xFF.
        int c;
        while ((c = std::fgetc(file)) != EOF)
            bytes.push_back(uint8_t(c));
        std::fclose(file);
    }
    return bytes;
}

inline bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed even after a short write, and because buffered
    // bytes may fail to reach the disk only then.
    return std::fclose(file) == 0 && ok;
}

// Sizes are stored low byte first: a width of 300 becomes 0x2C, 0x01. Fields not set here stay
// zero, so there is no colour map unless a test sets byte 1.
inline std::vector<uint8_t> Header(uint8_t type, uint16_t width, uint16_t height, uint8_t bits, uint8_t descriptor,
                                   uint8_t idLength = 0)
{
    std::vector<uint8_t> h(18, 0);
    h[0] = idLength;
    h[2] = type;
    h[12] = uint8_t(width);
    h[13] = uint8_t(width >> 8);
    h[14] = uint8_t(height);
    h[15] = uint8_t(height >> 8);
    h[16] = bits;
    h[17] = descriptor;
    // The id field follows the 18 bytes and is filled with a non-zero value.
    h.resize(18 + idLength, 0x5A);
    return h;
}

// A distinct b, g, r, a for every pixel, never all black.
inline void PixelOf(uint32_t x, uint32_t y, uint8_t out[4])
{
    out[0] = uint8_t(10 + x * 7);
    out[1] = uint8_t(20 + y * 13);
    out[2] = uint8_t(30 + x * y);
    // Pixel (0, 0) has alpha 0 but a colour that is not black.
    out[3] = uint8_t(x * 40 + y * 3);
}

// An uncompressed (type 2) image of PixelOf, stored in the given row order.
inline std::vector<uint8_t> RawImage(uint16_t width, uint16_t height, uint8_t bits, bool topRowFirst)
{
    std::vector<uint8_t> file = Header(2, width, height, bits, topRowFirst ? 0x20 : 0);
    for (uint32_t r = 0; r < height; ++r) {
        // With three rows stored bottom first, r = 0 writes frame row 2.
        const uint32_t y = topRowFirst ? r : height - 1 - r;
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t p[4];
            PixelOf(x, y, p);
            // At 24 bits only the first three bytes are taken, which drops alpha.
            file.insert(file.end(), p, p + bits / 8);
        }
    }
    return file;
}

inline const uint8_t* PixelPointer(const CFrame& frame, uint32_t x, uint32_t y)
{
    // Row offsets count pixels, not bytes, so x is added before scaling by the pixel size.
    return frame.GetPixels() + (uintptr_t(frame.GetRowOffsets()[y]) + x) * frame.GetBytesPerPixel();
}

// Copies the first one to four bytes of each PixelOf value, so pixels wider than four bytes do not
// fit.
inline void FillWithPattern(CFrame& frame)
{
    const uint32_t bytes = frame.GetBytesPerPixel();
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
        for (uint32_t x = 0; x < frame.GetWidth(); ++x) {
            uint8_t p[4];
            PixelOf(x, y, p);
            std::copy(p, p + bytes, const_cast<uint8_t*>(PixelPointer(frame, x, y)));
        }
}

}  // namespace tga_test
