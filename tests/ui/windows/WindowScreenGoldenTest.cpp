// The golden window tree drawn headless onto the screen frame (the SDL
// device over the dummy video driver) and read back from its back buffer.
#include "WindowSceneSupport.h"

#include <memory>
#include <vector>

#include "graphics/blit/BlitBlackBias.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "support/GoldenImage.h"
#include "ui/support/HeadlessScreen.h"

namespace windows_test {
namespace {

class ScreenGoldenTest : public WindowTest {
protected:
    ui_test::ScopedHeadlessScreen m_Screen { 200, 150 };
};

TEST_F(ScreenGoldenTest, WindowTreeOnTheScreen)
{
    CScreenFrame& screen = GetScreenFrame();
    ASSERT_TRUE(m_Screen.Open());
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
    ASSERT_TRUE(ui_test::ScopedHeadlessScreen::ReadBack(pixels, width, height));
    ASSERT_EQ(width, 200u);
    ASSERT_EQ(height, 150u);
    EXPECT_TRUE(golden::MatchesGolden(golden::PictureOfOpaquePixels(pixels, width, height), "ui/window_tree"));
}

} // namespace
} // namespace windows_test
