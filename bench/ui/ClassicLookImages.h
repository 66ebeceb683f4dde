// The classic look's shared images, which the game's data set gives and the
// benchmark makes in code: a fine-grained window texture and a shaded title
// bar tile, each with a dimmer inactive form. Installed into the toolkit's
// state once the root window exists (the first window built loads the
// shared images and would overwrite them).
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"
#include "ui/windows/ToolkitState.h"

namespace ui_bench {

class ClassicLookImages {
public:
    ClassicLookImages()
    {
        MakeTexture(m_Texture, 150, 156, 170);
        MakeTexture(m_InactiveTexture, 120, 122, 128);
        MakeTitleTile(m_TitleTile, 40, 70, 150);
        MakeTitleTile(m_InactiveTitleTile, 80, 84, 96);
    }
    // The state must not keep pointers to the images once they are gone.
    ~ClassicLookImages()
    {
        ToolkitState& state = GetToolkitState();
        if (state.m_pWindowTexture == &m_Texture) {
            state.m_pWindowTexture = nullptr;
            state.m_pInactiveWindowTexture = nullptr;
            state.m_pWindowTitleTile = nullptr;
            state.m_pInactiveWindowTitleTile = nullptr;
        }
    }
    ClassicLookImages(const ClassicLookImages&) = delete;
    ClassicLookImages& operator=(const ClassicLookImages&) = delete;

    void Install()
    {
        ToolkitState& state = GetToolkitState();
        state.m_bSharedImagesLoaded = true;
        state.m_pWindowTexture = &m_Texture;
        state.m_pInactiveWindowTexture = &m_InactiveTexture;
        state.m_pWindowTitleTile = &m_TitleTile;
        state.m_pInactiveWindowTitleTile = &m_InactiveTitleTile;
    }

private:
    static void MakeTexture(CFrame& frame, uint32_t r, uint32_t g, uint32_t b)
    {
        frame.Create(8, 8, 32);
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x) {
                const uint32_t shade = ((x + y) & 1) ? 0 : 8;
                frame.FillRectangle(x, y, x + 1, y + 1, CColor(r + shade, g + shade, b + shade, 255));
            }
    }
    static void MakeTitleTile(CFrame& frame, uint32_t r, uint32_t g, uint32_t b)
    {
        frame.Create(8, 16, 32);
        for (int32_t y = 0; y < 16; ++y)
            frame.FillRectangle(0, y, 8, y + 1, CColor(r + 3 * y, g + 3 * y, b + 3 * y, 255));
    }

    CFrame m_Texture;
    CFrame m_InactiveTexture;
    CFrame m_TitleTile;
    CFrame m_InactiveTitleTile;
};

} // namespace ui_bench
