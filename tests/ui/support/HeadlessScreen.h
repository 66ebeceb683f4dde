// The screen frame opened headless for one test: the SDL device over the
// dummy video driver at a logical size, with the settings file in a
// temporary folder; everything process-wide is put back afterwards. Scenes
// draw onto GetScreenFrame() and are read back from the back buffer.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/system/IniSettings.h"
#include "graphics/frames/DisplaySettings.h"
#include "graphics/frames/ScreenDevice.h"
#include "graphics/frames/ScreenFrame.h"
#include "platform/IniFile.h"
#include "platform/TempFolder.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/SdlDevice.h"

namespace ui_test {

class ScopedHeadlessScreen {
public:
    ScopedHeadlessScreen(uint32_t width, uint32_t height)
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        m_SavedPath = GetOptionsIniSection().m_Path;
        const std::string file = m_Folder.File("Game.CFG");
        GetOptionsIniSection().SetFileName(file.c_str());
        ReleaseScreenDevice();
        GetDisplaySettings() = CDisplaySettings();
        GetScreenFrame().SetLogicalSize(width, height);
        GetScreenFrame().m_bFullScreen = true;
        gfx::SetApiFactory(&MakeSdlApi);
    }
    ~ScopedHeadlessScreen()
    {
        ReleaseScreenDevice();
        gfx::SetApiFactory(nullptr);
        GetScreenFrame().SetLogicalSize(0, 0);
        GetDisplaySettings() = CDisplaySettings();
        GetOptionsIniSection().SetFileName(m_SavedPath.c_str());
        platform::ClearProfileCache();
    }
    ScopedHeadlessScreen(const ScopedHeadlessScreen&) = delete;
    ScopedHeadlessScreen& operator=(const ScopedHeadlessScreen&) = delete;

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

    TempFolder m_Folder;
    std::string m_SavedPath;
};

} // namespace ui_test
