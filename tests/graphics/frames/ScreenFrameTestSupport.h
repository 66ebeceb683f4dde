// The screen tests' fixture: a private settings file, the screen's device
// released before and after each case, and the device Api replaced by a
// recording one, optionally over a headless SDL device so that pixels can be
// read back.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "graphics/frames/screen/ScreenDevice.h"
#include "platform/gfx/RecordingDevice.h"
#include "platform/gfx/SdlDevice.h"
#include "support/ScopedScreenSettings.h"

namespace screentest {

struct ApiSetting {
    std::shared_ptr<gfx::RecordingLog> log;
    bool overSdl = false;
    uint32_t sdlDesktopWidth = 1024;
    uint32_t sdlDesktopHeight = 768;
};

inline ApiSetting& CurrentApi()
{
    static ApiSetting s_setting;
    return s_setting;
}

inline std::unique_ptr<gfx::Api> MakeRecordingApi()
{
    ApiSetting& setting = CurrentApi();
    std::unique_ptr<gfx::Api> inner;
    if (setting.overSdl) {
        gfx::SdlApiOptions options;
        options.desktopWidth = setting.sdlDesktopWidth;
        options.desktopHeight = setting.sdlDesktopHeight;
        inner = gfx::CreateSdlApi(options);
        if (!inner)
            return nullptr;
    }
    return gfx::CreateRecordingApi(setting.log, std::move(inner));
}

inline std::unique_ptr<gfx::Api> MakeNoApi()
{
    return nullptr;
}

class ScreenFixture : public testing::Test {
protected:
    void SetUp() override
    {
        m_Log = std::make_shared<gfx::RecordingLog>();
        CurrentApi() = ApiSetting{m_Log, false};
        m_pSettings = std::make_unique<ScopedScreenSettings>(&MakeRecordingApi, 0, 0);
    }
    void TearDown() override
    {
        m_pSettings.reset();
        CurrentApi() = ApiSetting();
    }

    void UseSdlUnderneath(uint32_t desktopWidth = 1024, uint32_t desktopHeight = 768)
    {
        CurrentApi().overSdl = true;
        CurrentApi().sdlDesktopWidth = desktopWidth;
        CurrentApi().sdlDesktopHeight = desktopHeight;
    }

    // The back buffer as a PNG in the folder named by SCREEN_TEST_PNG_DIR
    // (nothing without it), for looking at what a test drew.
    void SavePicture(const char* name)
    {
        const char* folder = std::getenv("SCREEN_TEST_PNG_DIR");
        std::vector<uint32_t> pixels;
        uint32_t width = 0, height = 0;
        if (!folder || !ReadBack(pixels, width, height))
            return;
        cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
            CAIRO_FORMAT_RGB24, int(width), int(height), int(width * 4));
        cairo_surface_write_to_png(surface, (std::string(folder) + "/" + name + ".png").c_str());
        cairo_surface_destroy(surface);
    }

    std::string SettingsText() const { return m_pSettings->SettingsText(); }

    // The back buffer of the SDL device under the recording one.
    bool ReadBack(std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height)
    {
        gfx::SdlDeviceInfo* info = gfx::GetSdlDeviceInfo(gfx::GetInnerDevice(GetScreenDevice()));
        return info && info->ReadBackBuffer(pixels, width, height);
    }

    std::unique_ptr<ScopedScreenSettings> m_pSettings;
    std::shared_ptr<gfx::RecordingLog> m_Log;
};

} // namespace screentest
