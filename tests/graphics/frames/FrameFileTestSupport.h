// Frames with known pixels and pixel-exact comparison, shared by the tests
// of frame caches, frame records and frame building.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/files/File.h"
#include "foundation/files/MemFileBuf.h"
#include "graphics/frames/Frame.h"

namespace framefiles {

// A plain 32-bit frame whose every pixel differs; seed changes them all.
inline void MakePattern(CFrame& frame, uint32_t width, uint32_t height, uint32_t seed = 0)
{
    frame.Create(width, height, 32);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* p = frame.GetPixels() + (frame.GetRowOffsets()[y] + x) * 4;
            p[0] = uint8_t(x * 9 + seed);
            p[1] = uint8_t(y * 17 + seed * 3);
            p[2] = uint8_t(x * y + 40 + seed);
            p[3] = uint8_t(255 - x - y);
        }
}

// "" when both are plain frames of one size and depth with equal pixels and
// offsets; otherwise what differs first.
inline std::string DescribeDifference(const CFrame& a, const CFrame& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetBitDepth() != b.GetBitDepth())
        return "size or depth";
    if (a.GetOffsetX() != b.GetOffsetX() || a.GetOffsetY() != b.GetOffsetY())
        return "offsets";
    const uint32_t bytes = a.GetBytesPerPixel();
    for (uint32_t y = 0; y < a.GetHeight(); ++y)
        for (uint32_t x = 0; x < a.GetWidth() * bytes; ++x)
            if (a.GetPixels()[a.GetRowOffsets()[y] * bytes + x] != b.GetPixels()[b.GetRowOffsets()[y] * bytes + x])
                return "pixel byte " + std::to_string(x) + " of row " + std::to_string(y);
    return "";
}

// A memory file holding bytes, positioned at 0.
inline void OpenMemory(CFile& file, const std::string& bytes = "")
{
    file.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite | kFileRead);
    if (!bytes.empty())
        file.Write(bytes.data(), uint32_t(bytes.size()));
    file.Seek(0);
}

inline std::string Contents(CFile& file)
{
    const uint32_t position = file.Tell();
    std::string bytes(file.GetSize(), '\0');
    file.Seek(0);
    bytes.resize(file.Read(bytes.data(), uint32_t(bytes.size())));
    file.Seek(position);
    return bytes;
}

}  // namespace framefiles
