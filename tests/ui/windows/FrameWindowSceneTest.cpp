// Frame windows driven as the player drives them, through pushed SDL events:
// moving, resizing at the border and at the grip down to the minimum size
// (the pointer warped back onto the dragged edge), the resize cursors, a
// press that never falls through a dialog, and the close button.
#include "ui/support/UiScene.h"

#include <utility>

#include "platform/input/SystemCursor.h"
#include "ui/controls/Button.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/Resize.h"
#include "ui/input/MouseState.h"
#include "ui/windows/FrameWindow.h"
#include "ui/windows/ScreenWindow.h"

namespace ui_test {
namespace {

using Warps = std::vector<std::pair<int32_t, int32_t>>;

// Records the warps and passes the rest on to the scene's own backend. The
// warps stop here: SDL would answer one with a motion event carrying its own
// button state, which pushed events never set, so the held button would
// seem released.
class WarpRecorder : public platform::CursorBackend {
public:
    explicit WarpRecorder(platform::CursorBackend& inner)
        : m_Inner(inner)
    {
    }
    void ApplyVisibility(bool visible) override { m_Inner.ApplyVisibility(visible); }
    void Warp(int32_t x, int32_t y) override
    {
        m_Warps.emplace_back(x, y);
    }
    bool ReleaseGrab() override { return m_Inner.ReleaseGrab(); }
    platform::PointerPlace QueryPosition(int32_t& x, int32_t& y) override { return m_Inner.QueryPosition(x, y); }

    platform::CursorBackend& m_Inner;
    Warps m_Warps;
};

class LoggedFrame : public CJFrameWindow {
public:
    LoggedFrame(CJWindow* themeParent, std::vector<std::string>* log)
        : CJFrameWindow(themeParent, "Tools")
        , m_pLog(log)
    {
    }
    ~LoggedFrame() override { m_pLog->push_back("frame deleted"); }

private:
    std::vector<std::string>* m_pLog;
};

class FrameWindowScene : public UiSceneTest {
protected:
    void SetUp() override
    {
        UiSceneTest::SetUp();
        m_pRecorder = std::make_unique<WarpRecorder>(platform::GetCursorBackend());
        platform::SetCursorBackend(m_pRecorder.get());
    }
    void TearDown() override
    {
        platform::SetCursorBackend(&m_pRecorder->m_Inner);
        UiSceneTest::TearDown();
    }
    // "Tools" at (50, 40, 170, 130); its bands are 4 pixels, corners 12.
    CJFrameWindow* AddFrame(bool resizable)
    {
        auto* frame = new CJFrameWindow(Screen(), "Tools");
        Place(frame, { 50, 40, 170, 130 });
        if (resizable)
            frame->AddResizeGrip();
        RunFrame();
        return frame;
    }
    void Drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
    {
        MoveTo(fromX, fromY);
        PressButton();
        RunFrame();
        MoveTo(toX, toY);
        RunFrame();
    }
    void Release()
    {
        ReleaseButton();
        RunFrame();
    }
    static std::pair<int32_t, int32_t> Pointer()
    {
        const CPoint p = GetMouseState()->GetPositionPoint();
        return { p.x, p.y };
    }
    const Warps& TakenWarps() const { return m_pRecorder->m_Warps; }

    std::unique_ptr<WarpRecorder> m_pRecorder;
};

std::string RectText(const CRect& r)
{
    return windows_test::RectText(r);
}

TEST_F(FrameWindowScene, DragOnTheTitleMovesTheWindow)
{
    CJFrameWindow* frame = AddFrame(false);
    Drag(100, 46, 130, 76);
    EXPECT_EQ(RectText(frame->GetRect()), "80,70,200,160");
    MoveTo(140, 80);
    RunFrame();
    EXPECT_EQ(RectText(frame->GetRect()), "90,74,210,164");
    Release();
    MoveTo(300, 300);
    RunFrame();
    EXPECT_EQ(RectText(frame->GetRect()), "90,74,210,164");
    EXPECT_TRUE(TakenWarps().empty());
}

TEST_F(FrameWindowScene, FiveByFiveWindowStopsAtTenByTenWithThePointerOnTheGrip)
{
    auto* frame = new CJFrameWindow(Screen());
    Place(frame, { 100, 100, 105, 105 });
    frame->AddResizeGrip();
    EXPECT_EQ(RectText(frame->GetRect()), "100,100,110,110");
    RunFrame();
    // The grip is 6 x 6 at (2, 4); dragged 10 pixels up and left.
    Drag(105, 107, 95, 97);
    EXPECT_EQ(RectText(frame->GetRect()), "100,100,110,110");
    EXPECT_EQ(TakenWarps(), Warps({ { 105, 107 } }));
    EXPECT_EQ(Pointer(), std::make_pair(105, 107));
    // The warp is no move: nothing changes on the next frames.
    RunFrames(2);
    EXPECT_EQ(RectText(frame->GetRect()), "100,100,110,110");
    MoveTo(125, 117);
    RunFrame();
    EXPECT_EQ(RectText(frame->GetRect()), "100,100,130,120");
    Release();
    EXPECT_EQ(TakenWarps().size(), 1u);
}

TEST_F(FrameWindowScene, LeftEdgeAtMinimumWidthLeavesTheRightEdge)
{
    CJFrameWindow* frame = AddFrame(true);
    frame->SetMinimumSize(120, 90);
    Drag(52, 80, 72, 80);
    EXPECT_EQ(RectText(frame->GetRect()), "50,40,170,130");
    EXPECT_EQ(TakenWarps(), Warps({ { 52, 80 } }));
    RunFrames(2);
    EXPECT_EQ(RectText(frame->GetRect()), "50,40,170,130");
    // Wider again from where the pointer was put back.
    MoveTo(40, 80);
    RunFrame();
    EXPECT_EQ(RectText(frame->GetRect()), "38,40,170,130");
    Release();
}

TEST_F(FrameWindowScene, BorderBandsAskForResizeCursorsAndTheirPressedForms)
{
    CJFrameWindow* frame = AddFrame(true);
    struct Case {
        int32_t x, y;
        uint32_t hover;
    };
    const Case cases[] = {
        { 100, 80, 0 }, { 52, 80, 7 }, { 168, 80, 7 }, { 100, 42, 9 }, { 100, 128, 9 }, { 52, 42, 11 },
        { 169, 129, 11 }, { 168, 42, 13 }, { 52, 128, 13 },
    };
    for (const Case& c : cases) {
        MoveTo(c.x, c.y);
        RunFrame();
        EXPECT_EQ(frame->GetRequestedCursorIndex(), c.hover) << c.x << "," << c.y;
        if (c.hover == 0)
            continue;
        PressButton();
        RunFrame();
        EXPECT_EQ(frame->GetRequestedCursorIndex(), c.hover + 1) << c.x << "," << c.y;
        MoveTo(c.x + 1, c.y + 1);
        RunFrame();
        EXPECT_EQ(frame->GetRequestedCursorIndex(), c.hover + 1) << c.x << "," << c.y;
        Release();
        frame->SetRect({ 50, 40, 170, 130 });
    }
    // The cursor table is empty: the pointer keeps the game's cursor.
    EXPECT_EQ(GetMouseState()->GetCursorSequence(), nullptr);
}

TEST_F(FrameWindowScene, PressOnAnEmptyAreaIsTakenAndMovesTheDialog)
{
    auto* behind = new windows_test::ProbeWindow(&m_Log, "behind");
    behind->m_bTakesPresses = true;
    Place(behind, { 0, 0, 640, 480 });
    CJFrameWindow* dialog = AddFrame(false);
    m_Log.clear();
    Drag(110, 100, 120, 110);
    EXPECT_EQ(RectText(dialog->GetRect()), "60,50,180,140");
    Release();

    // A dialog that does not move still takes the press.
    dialog->SetMovable(false);
    Drag(110, 100, 130, 120);
    EXPECT_EQ(RectText(dialog->GetRect()), "60,50,180,140");
    Release();
    for (const std::string& line : m_Log)
        EXPECT_EQ(line.find("behind down"), std::string::npos) << line;

    // A double click on it starts a drag as well.
    dialog->SetMovable(true);
    Click(110, 100);
    PressButton(SDL_BUTTON_LEFT, 2);
    RunFrame();
    MoveTo(100, 90);
    RunFrame();
    EXPECT_EQ(RectText(dialog->GetRect()), "50,40,170,130");
    Release();
}

TEST_F(FrameWindowScene, CloseButtonClosesTheWindow)
{
    auto* frame = new LoggedFrame(Screen(), &m_Log);
    Place(frame, { 50, 40, 170, 130 });
    frame->AddCloseButton();
    frame->AddTransparencyButton();
    RunFrame();
    // "X" at (103, 4) in the window.
    Click(159, 50);
    EXPECT_EQ(m_Log, std::vector<std::string>({ "frame deleted" }));
    EXPECT_EQ(Screen()->GetFirstChild(), nullptr);
}

TEST_F(FrameWindowScene, ToggleFollowsTheCloseButtonWhenTheGripResizes)
{
    CJFrameWindow* frame = AddFrame(true);
    frame->AddCloseButton();
    frame->AddTransparencyButton();
    CJButton* close = frame->GetCloseButton();
    CJToggleRadioButton* toggle = frame->GetTransparencyButton();
    EXPECT_EQ(toggle->GetRect().right + 5, close->GetRect().left);
    // The grip is at (112, 84) in the window.
    Drag(165, 127, 195, 147);
    Release();
    EXPECT_EQ(RectText(frame->GetRect()), "50,40,200,150");
    EXPECT_EQ(RectText(close->GetRect()), "133,4,146,17");
    EXPECT_EQ(RectText(toggle->GetRect()), "115,4,128,17");

    // "T" toggles the window's transparency.
    Click(171, 50);
    EXPECT_TRUE(frame->IsTransparent());
    EXPECT_EQ(toggle->GetChecked(), 1);
}

} // namespace
} // namespace ui_test
