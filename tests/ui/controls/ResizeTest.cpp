// The resize grip: its size and a drag that resizes its frame window.
#include "ui/windows/WindowTestSupport.h"

#include "ui/controls/Resize.h"
#include "ui/windows/FrameWindow.h"

namespace windows_test {
namespace {

using ResizeTest = WindowTest;

TEST_F(ResizeTest, GripIsASquareOfTheFractionSlashAtTheBottomRight)
{
    CJFrameWindow frame(nullptr, "Tools");
    frame.SetRect(Rect(0, 0, 120, 90));
    frame.AddResizeGrip();
    CJResize* grip = frame.GetResizeGrip();
    ASSERT_NE(grip, nullptr);
    EXPECT_STREQ(grip->GetTitleText(), "Resize Control");
    // One glyph advance (6) square, 1 dialog unit in from the right edge.
    EXPECT_EQ(RectText(grip->GetRect()), "112,84,118,90");
    frame.SetSize(150, 100);
    EXPECT_EQ(RectText(grip->GetRect()), "142,94,148,100");
}

TEST_F(ResizeTest, DragMovesTheRightAndBottomEdgesDownToTheMinimum)
{
    CJFrameWindow frame(nullptr, "Tools");
    frame.SetRect(Rect(50, 40, 170, 130));
    frame.SetMinimumSize(100, 80);
    frame.AddResizeGrip();
    CJResize* grip = frame.GetResizeGrip();
    // The screen point of the grip's centre.
    const CPoint start { grip->GetScreenRect().left + 3, grip->GetScreenRect().top + 3 };
    ASSERT_TRUE(frame.OnMouseDown(0, start));
    EXPECT_EQ(grip->GetCapturedButtons(), 1u);

    grip->OnMouseMove({ start.x + 10, start.y + 5 }, { 10, 5 }, nullptr);
    EXPECT_EQ(RectText(frame.GetRect()), "50,40,180,135");
    EXPECT_TRUE(platform::GetRecordingCursorBackend().GetWarps().empty());

    // 40 x 30 smaller stops at 100 x 80; the pointer goes back onto the corner.
    const CPoint now { start.x + 10, start.y + 5 };
    grip->OnMouseMove({ now.x - 40, now.y - 30 }, { -40, -30 }, nullptr);
    EXPECT_EQ(RectText(frame.GetRect()), "50,40,150,120");
    using Warps = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(platform::GetRecordingCursorBackend().GetWarps(), Warps({ { now.x - 30, now.y - 15 } }));
    EXPECT_TRUE(grip->OnMouseUp(0, now));
    EXPECT_EQ(grip->GetCapturedButtons(), 0u);
}

TEST_F(ResizeTest, GripOutsideAFrameWindowTakesNoDrag)
{
    CJWindow plain(nullptr, "plain");
    plain.SetRect(Rect(0, 0, 100, 100));
    auto* grip = new CJResize(&plain);
    plain.AddChild(grip, kPlaceBottomRight, nullptr, 0, 0, kPlaceNoGrow);
    EXPECT_FALSE(grip->OnMouseDown(0, { 97, 97 }));
    EXPECT_FALSE(grip->OnMouseDrag({ 97, 97 }, { 1, 1 }, 1, nullptr));
    EXPECT_EQ(RectText(plain.GetRect()), "0,0,100,100");
}

} // namespace
} // namespace windows_test
