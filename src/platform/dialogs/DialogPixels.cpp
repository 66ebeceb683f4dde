/*
 * Fills, outlines and blends pixels in one block indexed by row times width plus column. FillRect
 * clips to the picture and FrameRect is built from it, while Blend checks its single position
 * itself and mixes with what is already there.
 */
#include "platform/dialogs/DialogPixels.h"

#include <algorithm>

namespace platform {

DialogPixels::DialogPixels(int width, int height, uint32_t colour)
    : m_Width(std::max(width, 0))
    , m_Height(std::max(height, 0))
    , m_Pixels(size_t(m_Width) * size_t(m_Height), colour)
{
}

void DialogPixels::FillRect(int x, int y, int width, int height, uint32_t colour)
{
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, m_Width);
    const int bottom = std::min(y + height, m_Height);
    // With x -3 and width 5 the columns run from 0 up to 2, so two pixels a row are filled.
    for (int row = top; row < bottom; ++row)
        std::fill_n(m_Pixels.begin() + std::ptrdiff_t(size_t(row) * size_t(m_Width) + size_t(left)),
            std::max(right - left, 0), colour);
}

void DialogPixels::FrameRect(int x, int y, int width, int height, uint32_t colour)
{
    FillRect(x, y, width, 1, colour);
    FillRect(x, y + height - 1, width, 1, colour);
    FillRect(x, y, 1, height, colour);
    FillRect(x + width - 1, y, 1, height, colour);
}

void DialogPixels::Blend(int x, int y, uint32_t colour, uint8_t coverage)
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height || coverage == 0)
        return;
    uint32_t& pixel = m_Pixels[size_t(y) * size_t(m_Width) + size_t(x)];
    // The result is opaque whatever alpha the colour carries; the loop mixes just the three lower
    // bytes.
    uint32_t mixed = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t under = (pixel >> shift) & 0xFF;
        const uint32_t over = (colour >> shift) & 0xFF;
        // Adding 127 rounds to nearest: 255 over 0 at coverage 128 gives 32767 / 255 = 128.
        mixed |= ((over * coverage + under * (255u - coverage) + 127u) / 255u) << shift;
    }
    pixel = mixed;
}

} // namespace platform
