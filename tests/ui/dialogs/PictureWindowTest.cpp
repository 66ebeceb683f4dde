// The picture window: sized to its picture, drawn as the picture (through
// the transparent-mask blit, so clear pixels show what lies behind) with
// its children over it and no skin, and never moved by a drag.
#include "ui/dialogs/PictureWindow.h"

#include <memory>

#include "graphics/frames/StandAloneFrame.h"
#include "ui/support/UiScene.h"
#include "ui/windows/ScreenWindow.h"
#include "ui/windows/WindowSceneSupport.h"

namespace ui_test {
namespace {

class PictureWindowTest : public UiSceneTest {};

TEST_F(PictureWindowTest, ShowsItsPictureUnderItsChildrenAndStaysPut)
{
    // 40 x 30: opaque red on the left half, clear on the right.
    std::unique_ptr<CStandAloneFrame> picture(skins_test::MakeFrame(40, 30, [](int32_t x, int32_t) {
        return x < 20 ? CColor(220, 30, 30, 255) : CColor(0, 0, 0, 0);
    }));
    auto* window = new CJPictureWindow(Screen(), picture.get(), 5, 0);
    EXPECT_STREQ(window->GetTitleText(), "CJPictureWindow");
    EXPECT_TRUE(window->IsMenuWindow());
    EXPECT_FALSE(window->IsMovable());
    EXPECT_EQ(window->GetWidth(), 40);
    EXPECT_EQ(window->GetHeight(), 30);
    auto* child = new windows_test::PaintedWindow("", 30, 200, 30, { 0, 20, 10, 30 });
    window->AddChild(child, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    Place(window, { 100, 100, 140, 130 });
    RunFrame();

    EXPECT_EQ(Pixel(104, 105), kScenePaperRgb) << "left of the picture: no skin background";
    EXPECT_EQ(Pixel(106, 105), 0xDC1E1Eu) << "the picture at x 5";
    EXPECT_EQ(Pixel(130, 105), kScenePaperRgb) << "its clear half";
    EXPECT_EQ(Pixel(106, 125), 0x1EC81Eu) << "the child over the picture";

    // A drag on the picture neither moves nor resizes the window.
    MoveTo(110, 105);
    PressButton();
    RunFrame();
    MoveTo(150, 140);
    RunFrame();
    ReleaseButton();
    RunFrame();
    EXPECT_EQ(windows_test::RectText(window->GetRect()), "100,100,140,130");
}

} // namespace
} // namespace ui_test
