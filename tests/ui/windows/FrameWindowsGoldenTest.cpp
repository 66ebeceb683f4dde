// The golden picture of the frame windows in the classic look, drawn
// headless after scripted events: a frame window with its close button,
// transparency toggle and resize grip, moved and resized by the pointer; a
// tool palette; a scrolled window with both scroll bars and a spin; and a
// message box.
#include "ui/support/UiScene.h"

#include "graphics/frames/Frame.h"
#include "ui/controls/Button.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/Resize.h"
#include "ui/controls/ScrollBar.h"
#include "ui/controls/Spin.h"
#include "ui/dialogs/MessageBox.h"
#include "ui/windows/FrameWindow.h"
#include "ui/windows/ScreenWindow.h"
#include "ui/windows/ToolPalette.h"
#include "ui/windows/ToolkitState.h"

namespace ui_test {
namespace {

class FrameWindowsGolden : public UiSceneTest {
protected:
    FrameWindowsGolden()
    {
        m_SceneOptions.m_Width = 400;
        m_SceneOptions.m_Height = 300;
    }

    // The classic look's shared images, which the game's data set gives: a
    // fine-grained window texture and a shaded title bar tile, each with a
    // dimmer inactive form.
    void SetUp() override
    {
        UiSceneTest::SetUp();
        MakeTexture(m_Texture, 150, 156, 170);
        MakeTexture(m_InactiveTexture, 120, 122, 128);
        MakeTitleTile(m_TitleTile, { 40, 70, 150 });
        MakeTitleTile(m_InactiveTitleTile, { 80, 84, 96 });
        ToolkitState& state = GetToolkitState();
        state.m_pWindowTexture = &m_Texture;
        state.m_pInactiveWindowTexture = &m_InactiveTexture;
        state.m_pWindowTitleTile = &m_TitleTile;
        state.m_pInactiveWindowTitleTile = &m_InactiveTitleTile;
    }
    static void MakeTexture(CFrame& frame, int r, int g, int b)
    {
        frame.Create(8, 8, 32);
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x) {
                const int shade = ((x + y) & 1) ? 0 : 8;
                frame.FillRectangle(x, y, x + 1, y + 1, CColor(r + shade, g + shade, b + shade, 255));
            }
    }
    struct Rgb {
        int r, g, b;
    };
    static void MakeTitleTile(CFrame& frame, Rgb top)
    {
        frame.Create(8, 16, 32);
        for (int32_t y = 0; y < 16; ++y)
            frame.FillRectangle(0, y, 8, y + 1, CColor(top.r + 3 * y, top.g + 3 * y, top.b + 3 * y, 255));
    }

    void Drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
    {
        MoveTo(fromX, fromY);
        PressButton();
        RunFrame();
        MoveTo(toX, toY);
        RunFrame();
        ReleaseButton();
        RunFrame();
    }

    // Built at (20, 20, 160, 110), dragged by its title to (10, 10), then
    // 20 x 10 larger by its grip: (10, 10, 170, 110).
    CJFrameWindow* AddFrameWindow()
    {
        auto* frame = new CJFrameWindow(Screen(), "Frame");
        Place(frame, { 20, 20, 160, 110 });
        frame->AddCloseButton();
        frame->AddTransparencyButton();
        frame->AddResizeGrip();
        auto* button = new CJButton(frame, "Apply", nullptr);
        frame->AddChild(button, kPlaceTopLeft);
        RunFrame();
        Drag(50, 28, 40, 18);
        const CRect grip = frame->GetResizeGrip()->GetScreenRect();
        Drag(grip.left + 3, grip.top + 3, grip.left + 23, grip.top + 13);
        return frame;
    }

    // Grip strip on the left, three tools in a column.
    CJToolPalette* AddPalette()
    {
        auto* palette = new CJToolPalette(Screen(), kToolPaletteGripLeft);
        Place(palette, { 190, 10, 200, 20 });
        CJButton* previous = nullptr;
        for (const char* title : { "A", "B", "C" }) {
            auto* tool = new CJButton(palette, title, nullptr);
            tool->SetSize(20, 16);
            palette->AddChild(tool, previous ? kPlaceBelowPrevious : kPlaceTopLeft);
            previous = tool;
        }
        return palette;
    }

    // A frame window whose client area is a pane showing content 300 x 260
    // with both bars, a spin at (40, 12) of the content and a button further
    // out. One click on each bar's second arrow scrolls a line (10 pixels)
    // down and right.
    CJWindow* AddScrolledPane()
    {
        auto* window = new CJFrameWindow(Screen(), "Scrolled");
        Place(window, { 10, 130, 170, 280 });
        auto* pane = new CJWindow(window);
        pane->SetRect({ 2, 20, 158, 148 });
        window->AddChild(pane, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        pane->EnableScrolling(true);
        pane->SetContentSize(300, 260);
        auto* spin = new CJSpin(pane);
        pane->AddChild(spin, kPlaceTopLeft, nullptr, 20, 6, kPlaceNoGrow);
        spin->SetTitleFromInt(42);
        auto* far = new CJButton(pane, "Far", nullptr);
        pane->AddChild(far, kPlaceAtOffset, nullptr, 50, 40, kPlaceNoGrow);
        RunFrame();
        const JWindowScrollData* scroll = pane->GetScrollData();
        for (CJWindow* bar : { scroll->m_pVerticalBar, scroll->m_pHorizontalBar }) {
            const CRect arrow = static_cast<CJScrollBar*>(bar)->GetSecondArrowRect();
            const CRect& screen = bar->GetScreenRect();
            Click(screen.left + arrow.left + 7, screen.top + arrow.top + 7);
        }
        return pane;
    }

    CFrame m_Texture;
    CFrame m_InactiveTexture;
    CFrame m_TitleTile;
    CFrame m_InactiveTitleTile;
};

TEST_F(FrameWindowsGolden, FrameWindows)
{
    CJToolPalette* palette = AddPalette();
    CJWindow* scrolled = AddScrolledPane();
    CJFrameWindow* frame = AddFrameWindow();
    // Modal: built last, once the scripted input is done.
    auto* box = new CJMessageBox(Screen(), "Note", "Frames, palettes and boxes.", Screen());
    box->MoveTo(190, 140);
    RunFrame();
    EXPECT_EQ(scrolled->GetScrollX(), 10);
    EXPECT_EQ(scrolled->GetScrollY(), 10);
    EXPECT_EQ(windows_test::RectText(frame->GetRect()), "10,10,170,110");

    // The close button: 13 pixels square, 2 dialog units (4 pixels) in from
    // the top right; its bevel's light top-left corner is lighter than the
    // title bar beside it.
    const CRect close = frame->GetCloseButton()->GetScreenRect();
    EXPECT_EQ(windows_test::RectText(close), "153,14,166,27");
    EXPECT_EQ(frame->GetTransparencyButton()->GetScreenRect().right, close.left - 5);
    // The palette's grip: raised bars at x 3..9 and 10..16, from y 1; a
    // bar's first column is lit, its last darkened.
    const CRect grip = palette->GetScreenRect();
    const auto level = [this](int32_t x, int32_t y) {
        const uint32_t p = Pixel(x, y);
        return int((p >> 16) & 255) + int((p >> 8) & 255) + int(p & 255);
    };
    EXPECT_GT(level(grip.left + 3, grip.top + 20), level(grip.left + 8, grip.top + 20));
    EXPECT_GT(level(grip.left + 10, grip.top + 20), level(grip.left + 15, grip.top + 20));

    SavePicture("frame_windows");
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "ui/frame_windows"));
}

} // namespace
} // namespace ui_test
