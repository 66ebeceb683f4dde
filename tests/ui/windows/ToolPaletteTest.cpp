// Tool palettes: the grip strip's client offsets, spacing and drawing.
#include "WindowTestSupport.h"

#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/Frame.h"
#include "ui/windows/ToolPalette.h"
#include "ui/windows/WindowSceneSupport.h"

namespace windows_test {
namespace {

using ToolPaletteTest = WindowTest;

TEST_F(ToolPaletteTest, GripStripOffsetsTheClientAreaAndChildren)
{
    // Dialog unit 2: the strip is 16 pixels deep, margin 4, spacings 2.
    CJToolPalette left(nullptr, kToolPaletteGripLeft);
    CJToolPalette top(nullptr, kToolPaletteGripTop);
    EXPECT_EQ(left.GetClientLeft(), 16);
    EXPECT_EQ(left.GetClientTop(), 0);
    EXPECT_EQ(top.GetClientLeft(), 0);
    EXPECT_EQ(top.GetClientTop(), 16);
    EXPECT_EQ(left.GetMargin(), 4);
    EXPECT_EQ(left.GetHorizontalSpacing(), 2);
    EXPECT_EQ(left.GetVerticalSpacing(), 2);

    auto* tool = new PaintedWindow("", 1, 2, 3, Rect(0, 0, 20, 20));
    left.AddChild(tool, kPlaceTopLeft);
    EXPECT_EQ(RectText(tool->GetRect()), "20,4,40,24");
    // The palette grew around it by its margin.
    EXPECT_EQ(RectText(left.GetRect()), "0,0,44,28");
}

TEST_F(ToolPaletteTest, GripIsTwoRaisedBarsAcrossTheStrip)
{
    CFrame target;
    target.Create(60, 40, 32);
    target.FillWithColor(CColor(0, 0, 0, 255));
    COffsetClippedProxyFrame proxy;
    proxy.SetTarget(&target);
    CJToolPalette palette(nullptr, kToolPaletteGripTop);
    palette.SetRect(Rect(0, 0, 60, 40));
    palette.SetTransparent(true);
    palette.SetDrawOffsetAndClip(&proxy);
    palette.Draw(&proxy);

    // Rows 3 and 10 start the bars: their top bevel lines are light, the
    // rows 8 and 15 end them dark; row 9 lies between the bars.
    auto brightness = [&](int32_t x, int32_t y) {
        CColor c;
        EXPECT_TRUE(target.GetPixelColor(x, y, c));
        return int(c.GetRed()) + c.GetGreen() + c.GetBlue();
    };
    EXPECT_GT(brightness(30, 3), brightness(30, 9));
    EXPECT_GT(brightness(30, 10), brightness(30, 9));
    EXPECT_GT(brightness(30, 3), brightness(30, 8));
    EXPECT_EQ(brightness(30, 9), brightness(30, 20));
}

} // namespace
} // namespace windows_test
