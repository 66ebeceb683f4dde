// The golden window tree drawn headless onto the screen frame (the SDL
// device over the dummy video driver) and read back from its back buffer.
#include "WindowSceneSupport.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/system/IniSettings.h"
#include "graphics/blit/BlitBlackBias.h"
#include "graphics/frames/ClippedProxyFrame.h"
#include "graphics/frames/DisplaySettings.h"
#include "graphics/frames/ScreenDevice.h"
#include "graphics/frames/ScreenFrame.h"
#include "platform/IniFile.h"
#include "platform/TempFolder.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/SdlDevice.h"
#include "support/GoldenImage.h"

namespace windows_test {
namespace {

std::unique_ptr<gfx::Api> MakeSdlApi()
{
    gfx::SdlApiOptions options;
    options.desktopWidth = 1024;
    options.desktopHeight = 768;
    return gfx::CreateSdlApi(options);
}

class ScreenGoldenTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        m_SavedPath = GetOptionsIniSection().m_Path;
        m_File = m_Folder.File("Game.CFG");
        GetOptionsIniSection().SetFileName(m_File.c_str());
        ReleaseScreenDevice();
        GetDisplaySettings() = CDisplaySettings();
        GetScreenFrame().SetLogicalSize(200, 150);
        GetScreenFrame().m_bFullScreen = true;
        gfx::SetApiFactory(&MakeSdlApi);
    }
    void TearDown() override
    {
        ReleaseScreenDevice();
        gfx::SetApiFactory(nullptr);
        GetScreenFrame().SetLogicalSize(0, 0);
        GetDisplaySettings() = CDisplaySettings();
        GetOptionsIniSection().SetFileName(m_SavedPath.c_str());
        platform::ClearProfileCache();
        WindowTest::TearDown();
    }

    TempFolder m_Folder;
    std::string m_File;
    std::string m_SavedPath;
};

TEST_F(ScreenGoldenTest, WindowTreeOnTheScreen)
{
    CScreenFrame& screen = GetScreenFrame();
    ASSERT_TRUE(screen.SetFullScreen(false));
    PaintedWindow* root = new PaintedWindow("", 20, 20, 20, Rect(0, 0, 200, 150));
    FixedFont small { 9, 5 };
    BuildGoldenScene(root, small);
    {
        COffsetClippedProxyFrame proxy(&screen);
        root->SetDrawOffsetAndClip(&proxy);
        root->Draw(&proxy);
    }
    delete root;
    EXPECT_EQ(CBlitTrans::GetInstance().GetOpacity(), 1.0f);
    EXPECT_EQ(CBlitBlackBias::GetInstance().GetOpacity(), 1.0f);

    std::vector<uint32_t> pixels;
    uint32_t width = 0;
    uint32_t height = 0;
    gfx::SdlDeviceInfo* info = gfx::GetSdlDeviceInfo(GetScreenDevice());
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->ReadBackBuffer(pixels, width, height));
    ASSERT_EQ(width, 200u);
    ASSERT_EQ(height, 150u);
    EXPECT_TRUE(golden::MatchesGolden(golden::PictureOfOpaquePixels(pixels, width, height), "ui/window_tree"));
}

} // namespace
} // namespace windows_test
