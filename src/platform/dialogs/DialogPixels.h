// The picture a message dialog is painted into before it goes to its window:
// 32-bit 0xAARRGGBB pixels, rows top to bottom, no padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct DialogPixels {
    int m_Width = 0;
    int m_Height = 0;
    std::vector<uint32_t> m_Pixels;

    DialogPixels(int width, int height, uint32_t colour);

    uint32_t At(int x, int y) const { return m_Pixels[size_t(y) * size_t(m_Width) + size_t(x)]; }
    // Clipped to the picture.
    void FillRect(int x, int y, int width, int height, uint32_t colour);
    // A one-pixel outline inside the rectangle.
    void FrameRect(int x, int y, int width, int height, uint32_t colour);
    // Mixes the colour into the pixel by coverage 0..255; positions off the
    // picture are ignored.
    void Blend(int x, int y, uint32_t colour, uint8_t coverage);
};

} // namespace platform
