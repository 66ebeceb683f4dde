// The screen frame opened headless for one test: the SDL device over the
// dummy video driver at a logical size, with the settings file in a
// temporary folder; everything process-wide is put back afterwards. Scenes
// draw onto GetScreenFrame() and are read back from the back buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/frames/screen/ScreenDevice.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/SdlDevice.h"
#include "support/ScopedScreenSettings.h"

namespace ui_test {

class ScopedHeadlessScreen {
public:
    ScopedHeadlessScreen(uint32_t width, uint32_t height)
        : m_Settings(&MakeSdlApi, width, height)
    {
    }

    // Opens the device in a window of the logical size.
    bool Open() { return GetScreenFrame().SetFullScreen(false); }

    // The back buffer as 0xAARRGGBB words, rows top first.
    static bool ReadBack(std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height)
    {
        gfx::SdlDeviceInfo* info = gfx::GetSdlDeviceInfo(GetScreenDevice());
        return info && info->ReadBackBuffer(pixels, width, height);
    }

private:
    static std::unique_ptr<gfx::Api> MakeSdlApi()
    {
        gfx::SdlApiOptions options;
        options.desktopWidth = 1024;
        options.desktopHeight = 768;
        return gfx::CreateSdlApi(options);
    }

    screentest::ScopedScreenSettings m_Settings;
};

} // namespace ui_test
