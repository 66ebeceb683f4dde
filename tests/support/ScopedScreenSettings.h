// The screen's process-wide set-up for one test: the settings file in a
// temporary folder, the screen's device released, default display
// settings, a logical size, and the device Api made by the given factory;
// everything is put back when it goes.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/system/IniSettings.h"
#include "foundation/text/String.h"
#include "graphics/frames/screen/DisplaySettings.h"
#include "graphics/frames/screen/ScreenDevice.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "platform/IniFile.h"
#include "platform/TempFolder.h"
#include "platform/gfx/Device.h"

namespace screentest {

class ScopedScreenSettings {
public:
    ScopedScreenSettings(gfx::ApiFactory factory, uint32_t width, uint32_t height)
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        m_SavedPath = GetOptionsIniSection().m_Path;
        m_File = m_Folder.File("Game.CFG");
        GetOptionsIniSection().SetFileName(m_File.c_str());
        ReleaseScreenDevice();
        GetLastDeviceError().Empty();
        GetDisplaySettings() = CDisplaySettings();
        GetScreenFrame().SetLogicalSize(uint16_t(width), uint16_t(height));
        GetScreenFrame().m_bFullScreen = true;
        gfx::SetApiFactory(factory);
    }
    ~ScopedScreenSettings()
    {
        ReleaseScreenDevice();
        gfx::SetApiFactory(nullptr);
        GetScreenFrame().SetLogicalSize(0, 0);
        GetDisplaySettings() = CDisplaySettings();
        GetOptionsIniSection().SetFileName(m_SavedPath.c_str());
        platform::ClearProfileCache();
    }
    ScopedScreenSettings(const ScopedScreenSettings&) = delete;
    ScopedScreenSettings& operator=(const ScopedScreenSettings&) = delete;

    const std::string& SettingsFile() const { return m_File; }
    std::string SettingsText() const { return TempFolder::Read(m_File); }

private:
    TempFolder m_Folder;
    std::string m_File;
    std::string m_SavedPath;
};

} // namespace screentest
