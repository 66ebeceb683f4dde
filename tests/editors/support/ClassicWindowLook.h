// The classic look's window texture and title tile as the game's data gives
// them, installed for the lifetime of the object (the frame windows' golden
// pictures draw with them).
#pragma once

#include <array>

#include "graphics/frames/Frame.h"
#include "ui/windows/ToolkitState.h"

namespace editors_test {

// The toolkit state holds plain pointers to this object's own frames while it lives, so it must
// outlast the windows that draw with them. Scopes that nest must end in reverse order, since each
// puts back what it found.
class ScopedClassicWindowLook {
public:
    ScopedClassicWindowLook()
    {
        m_Texture.Create(8, 8, 32);
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x) {
                // A checkerboard of single pixels: at (0, 0) the sum is even and the colour is
                // (158, 164, 178), at (1, 0) it is odd and the colour stays (150, 156, 170).
                const int shade = ((x + y) & 1) ? 0 : 8;
                m_Texture.FillRectangle(x, y, x + 1, y + 1, CColor(150 + shade, 156 + shade, 170 + shade, 255));
            }
        m_TitleTile.Create(8, 16, 32);
        // Rows brighten downwards by 3 a channel, from (40, 70, 150) in row 0 to (85, 115, 195) in
        // row 15.
        for (int32_t y = 0; y < 16; ++y)
            m_TitleTile.FillRectangle(0, y, 8, y + 1, CColor(40 + 3 * y, 70 + 3 * y, 150 + 3 * y, 255));
        ToolkitState& state = GetToolkitState();
        // The destructor reads these back by index, so the order here and there must stay the
        // same.
        m_Saved = { state.m_pWindowTexture, state.m_pInactiveWindowTexture, state.m_pWindowTitleTile,
            state.m_pInactiveWindowTitleTile };
        state.m_pWindowTexture = &m_Texture;
        state.m_pInactiveWindowTexture = &m_Texture;
        state.m_pWindowTitleTile = &m_TitleTile;
        state.m_pInactiveWindowTitleTile = &m_TitleTile;
    }
    ~ScopedClassicWindowLook()
    {
        ToolkitState& state = GetToolkitState();
        state.m_pWindowTexture = m_Saved[0];
        state.m_pInactiveWindowTexture = m_Saved[1];
        state.m_pWindowTitleTile = m_Saved[2];
        state.m_pInactiveWindowTitleTile = m_Saved[3];
    }
    ScopedClassicWindowLook(const ScopedClassicWindowLook&) = delete;
    ScopedClassicWindowLook& operator=(const ScopedClassicWindowLook&) = delete;

private:
    std::array<CFrame*, 4> m_Saved {};
    CFrame m_Texture;
    CFrame m_TitleTile;
};

} // namespace editors_test
