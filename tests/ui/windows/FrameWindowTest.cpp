// Frame windows without the input path: the minimum size, the border hit
// test, ResizeTo's pointer correction, the close button and transparency
// toggle, and the skin frame looked up in the sequence library.
#include "WindowTestSupport.h"

#include <filesystem>

#include "foundation/files/FileNames.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "platform/TempFolder.h"
#include "ui/controls/Button.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/Resize.h"
#include "ui/windows/FrameWindow.h"
#include "ui/windows/ScreenWindow.h"

namespace windows_test {
namespace {

class LoggedFrame : public CJFrameWindow {
public:
    LoggedFrame(std::vector<std::string>* log, const char* title)
        : CJFrameWindow(nullptr, title)
        , m_pLog(log)
    {
    }
    ~LoggedFrame() override { m_pLog->push_back("frame deleted"); }

private:
    std::vector<std::string>* m_pLog;
};

using platform::GetRecordingCursorBackend;
using Warps = std::vector<std::pair<int32_t, int32_t>>;

class FrameWindowTest : public WindowTest {
protected:
    // Line height 10, advance 6: dialog unit 2, bands 4, corner reach 12.
    std::unique_ptr<CJFrameWindow> MakeFrame(const CRect& rect, const char* title = "")
    {
        auto frame = std::make_unique<CJFrameWindow>(nullptr, title);
        frame->SetRect(rect);
        return frame;
    }
};

TEST_F(FrameWindowTest, MinimumSizeIsTheBuiltSizeAndAtLeastTenByTen)
{
    CJFrameWindow untitled(nullptr);
    EXPECT_EQ(untitled.GetMinimumWidth(), 10);
    EXPECT_EQ(untitled.GetMinimumHeight(), 10);
    EXPECT_TRUE(untitled.IsMovable());
    EXPECT_EQ(untitled.GetSkinFrameIndex(), 0);

    // "Toolbox": 7 x 6 pixels + 3 wide, one line tall.
    CJFrameWindow titled(nullptr, "Toolbox");
    EXPECT_EQ(RectText(titled.GetRect()), "0,0,45,10");
    EXPECT_EQ(titled.GetMinimumWidth(), 45);
    EXPECT_EQ(titled.GetMinimumHeight(), 10);
    EXPECT_EQ(titled.GetTitleLineGap(), 4);
    // The classic title bar: line height + 4 dialog units + 2.
    EXPECT_EQ(titled.GetClientTop(), 20);
    EXPECT_EQ(untitled.GetClientTop(), 0);

    // Without a grip the minimum does not hold; the grip makes it hold.
    auto small = MakeFrame(Rect(20, 30, 25, 35));
    EXPECT_EQ(RectText(small->GetRect()), "20,30,25,35");
    small->AddResizeGrip();
    EXPECT_TRUE(small->IsResizable());
    EXPECT_EQ(RectText(small->GetRect()), "20,30,30,40");
    small->SetRect(Rect(20, 30, 22, 60));
    EXPECT_EQ(RectText(small->GetRect()), "20,30,30,60");
}

TEST_F(FrameWindowTest, HitTestBorderFindsTheBandsAndWidensThemNearCorners)
{
    auto frame = MakeFrame(Rect(0, 0, 100, 80));
    struct Case {
        int32_t x, y;
        uint32_t edges;
    };
    const uint32_t L = kBorderLeft, T = kBorderTop, R = kBorderRight, B = kBorderBottom;
    const Case cases[] = {
        { 50, 40, 0 }, { 4, 40, L }, { 5, 40, 0 }, { 96, 40, R }, { 95, 40, 0 }, { 50, 4, T }, { 50, 5, 0 },
        { 50, 76, B }, { 50, 75, 0 }, { 0, 0, L | T },
        // Within 6 dialog units of a corner a band takes in the edge it meets.
        { 12, 2, T | L }, { 13, 2, T }, { 2, 12, L | T }, { 2, 13, L }, { 88, 78, B | R }, { 87, 78, B },
        { 98, 68, R | B }, { 98, 67, R }, { 2, 70, L | B }, { 90, 3, T | R },
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame->HitTestBorder({ c.x, c.y }), c.edges) << c.x << "," << c.y;

    // Line height 14: the far bands are 14 * 4 / 5 / 2 = 5, rounded down to 4.
    FixedFont tall { 14, 6 };
    frame->SetFont(AsFont(tall));
    EXPECT_EQ(frame->HitTestBorder({ 96, 40 }), R);
    EXPECT_EQ(frame->HitTestBorder({ 95, 40 }), 0u);
}

TEST_F(FrameWindowTest, ResizeCursorsAndTheirPressedForms)
{
    struct Case {
        uint32_t edges, normal, pressed;
    };
    const Case cases[] = {
        { 0, 0, 0 }, { kBorderLeft, 7, 8 }, { kBorderRight, 7, 8 }, { kBorderTop, 9, 10 }, { kBorderBottom, 9, 10 },
        { kBorderLeft | kBorderTop, 11, 12 }, { kBorderRight | kBorderBottom, 11, 12 },
        { kBorderTop | kBorderRight, 13, 14 }, { kBorderLeft | kBorderBottom, 13, 14 },
        // A window too small for separate bands: no resize cursor.
        { kBorderLeft | kBorderRight, 0, 0 }, { 15, 0, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CJFrameWindow::GetResizeCursorIndex(c.edges, false), c.normal) << c.edges;
        EXPECT_EQ(CJFrameWindow::GetResizeCursorIndex(c.edges, true), c.pressed) << c.edges;
    }
}

TEST_F(FrameWindowTest, ResizeToKeepsTheMinimumAndThePointerOnTheDraggedEdge)
{
    struct Case {
        const char* name;
        CRect asked;
        uint32_t edges;
        CPoint pointer;
        const char* result;
        Warps warps;
    };
    // Minimum 40 x 30; the window is (100, 100, 160, 150).
    const Case cases[] = {
        { "left", Rect(130, 100, 160, 150), kBorderLeft, { 130, 120 }, "120,100,160,150", { { 120, 120 } } },
        { "right", Rect(100, 100, 130, 150), kBorderRight, { 129, 120 }, "100,100,140,150", { { 139, 120 } } },
        { "top", Rect(100, 130, 160, 150), kBorderTop, { 120, 130 }, "100,120,160,150", { { 120, 120 } } },
        { "bottom", Rect(100, 100, 160, 110), kBorderBottom, { 120, 109 }, "100,100,160,130", { { 120, 129 } } },
        { "top left", Rect(150, 145, 160, 150), kBorderLeft | kBorderTop, { 150, 145 }, "120,120,160,150",
            { { 120, 120 } } },
        { "within the minimum", Rect(90, 100, 150, 150), kBorderLeft | kBorderRight, { 90, 120 },
            "90,100,150,150", {} },
    };
    for (const Case& c : cases) {
        auto frame = MakeFrame(Rect(100, 100, 160, 150));
        frame->SetMinimumSize(40, 30);
        frame->AddResizeGrip();
        GetRecordingCursorBackend().Clear();
        frame->ResizeTo(c.asked, c.edges, c.pointer);
        EXPECT_EQ(RectText(frame->GetRect()), c.result) << c.name;
        EXPECT_EQ(GetRecordingCursorBackend().GetWarps(), c.warps) << c.name;
    }
}

TEST_F(FrameWindowTest, CloseButtonAndToggleSitTopRightAndFollowTheWindow)
{
    auto frame = MakeFrame(Rect(50, 40, 170, 130), "Tools");
    frame->AddTransparencyButton();
    // Alone, the toggle takes the close button's place.
    ASSERT_NE(frame->GetTransparencyButton(), nullptr);
    EXPECT_EQ(RectText(frame->GetTransparencyButton()->GetRect()), "103,4,116,17");
    frame->AddCloseButton();
    frame->AddCloseButton();
    frame->AddTransparencyButton();
    EXPECT_EQ(frame->CountChildren(), 2u);

    CJButton* close = frame->GetCloseButton();
    CJToggleRadioButton* toggle = frame->GetTransparencyButton();
    EXPECT_STREQ(close->GetTitleText(), "X");
    EXPECT_EQ(close->GetToolTip(), CJString("Close"));
    EXPECT_FALSE(close->IsTabStop());
    EXPECT_STREQ(toggle->GetTitleText(), "T");
    EXPECT_EQ(toggle->GetToolTip(), CJString("Transparent Background Toggle"));
    EXPECT_FALSE(toggle->IsTabStop());
    EXPECT_TRUE(frame->HasCloseButton());
    // 13 x 13, 2 dialog units in from the top right; "T" 5 pixels left of "X".
    EXPECT_EQ(RectText(close->GetRect()), "103,4,116,17");
    EXPECT_EQ(RectText(toggle->GetRect()), "85,4,98,17");

    frame->SetSize(200, 100);
    EXPECT_EQ(RectText(close->GetRect()), "183,4,196,17");
    EXPECT_EQ(RectText(toggle->GetRect()), "165,4,178,17");
    // The window keeps its size: the buttons never grow it.
    EXPECT_EQ(RectText(frame->GetRect()), "50,40,250,140");
}

TEST_F(FrameWindowTest, ToggleSwitchesTransparencyOfTheWholeWindow)
{
    auto frame = MakeFrame(Rect(0, 0, 120, 90), "Tools");
    auto* child = new ProbeWindow(&m_Log, "child");
    frame->AddChild(child, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    frame->SetTransparent(true);
    frame->AddTransparencyButton();
    CJToggleRadioButton* toggle = frame->GetTransparencyButton();
    EXPECT_EQ(toggle->GetChecked(), 1);

    toggle->Click();
    EXPECT_FALSE(frame->IsTransparent());
    EXPECT_FALSE(child->IsTransparent());
    EXPECT_EQ(toggle->GetChecked(), 0);
    toggle->Click();
    EXPECT_TRUE(frame->IsTransparent());
    EXPECT_TRUE(child->IsTransparent());
    EXPECT_EQ(toggle->GetChecked(), 1);
    // Other commands of the toggle's kind go on to the parent.
    frame->OnCommand(child, kCommandActivated);
    EXPECT_TRUE(frame->IsTransparent());
}

TEST_F(FrameWindowTest, CloseButtonClosesThroughTheDeferredDeletion)
{
    auto* frame = new LoggedFrame(&m_Log, "Tools");
    frame->SetRect(Rect(0, 0, 120, 90));
    frame->AddCloseButton();
    CJButton* close = frame->GetCloseButton();
    {
        // As inside the button's handler: the window is closed but its
        // memory stays until the dispatch ends.
        CToolkitDispatchScope dispatch(close);
        close->Click();
        EXPECT_TRUE(frame->IsClosed());
        EXPECT_TRUE(m_Log.empty());
    }
    EXPECT_EQ(m_Log, std::vector<std::string>({ "frame deleted" }));
}

TEST_F(FrameWindowTest, ControlsClosedOnTheirOwnAreForgotten)
{
    auto frame = MakeFrame(Rect(0, 0, 120, 90), "Tools");
    frame->AddCloseButton();
    frame->AddResizeGrip();
    // Reordering the children keeps them.
    frame->SendChildToBack(frame->GetResizeGrip());
    frame->SendChildToBack(frame->GetCloseButton());
    EXPECT_TRUE(frame->IsResizable());
    EXPECT_NE(frame->GetCloseButton(), nullptr);
    frame->GetCloseButton()->Close();
    frame->GetResizeGrip()->Close();
    EXPECT_EQ(frame->GetCloseButton(), nullptr);
    EXPECT_FALSE(frame->IsResizable());
    // Placing the controls again must not reach the deleted ones.
    frame->SetSize(150, 100);
    EXPECT_EQ(frame->CountChildren(), 0u);
}

TEST_F(FrameWindowTest, ActiveLookIsItsOwnFocusAndClosingClearsTheHint)
{
    CFrame target;
    target.Create(200, 100, 32);
    CScreenWindow screen(&target, nullptr);
    screen.SetActive(true);
    auto* first = new CJFrameWindow(&screen, "First");
    auto* second = new CJFrameWindow(&screen, "Second");
    screen.AddChild(first, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    screen.AddChild(second, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    screen.ActivateChild(second);
    EXPECT_TRUE(second->IsActiveWindow());
    EXPECT_FALSE(first->IsActiveWindow());

    // A tool tip of the window's close button goes with the window, also
    // when the window closes inside a dispatch and is deleted after it.
    screen.LayoutHintBox(1, &screen, -1, CJString("Close"), 5, 5, 0);
    {
        CToolkitDispatchScope dispatch(&screen);
        second->Close();
        EXPECT_TRUE(screen.GetHintText().IsEmpty());
    }
    screen.LayoutHintBox(1, &screen, -1, CJString("Close"), 5, 5, 0);
    delete first;
    EXPECT_TRUE(screen.GetHintText().IsEmpty());
}

TEST_F(FrameWindowTest, SkinFrameByNameIsLookedUpInTheSequenceLibrary)
{
    TempFolder data;
    std::filesystem::create_directories(data.File("Resources/-Dialog_Frame"));
    std::filesystem::create_directories(data.File("Resources/-MenuScreen_Button_Sound"));
    SetDataFolder(data.Path().c_str());
    InitialiseSequenceList();
    CSequenceList& sequences = GetSequenceList();
    const int32_t sound = sequences.Find("MenuScreen_Button_Sound", -1);
    ASSERT_GE(sound, 0);

    CJFrameWindow frame(nullptr, "Sound Options");
    frame.SetSkinFrameIndex(7);
    EXPECT_EQ(frame.SetSkinFrameByName("No Such Sequence"), -1);
    EXPECT_EQ(frame.GetSkinFrameIndex(), 7);
    EXPECT_EQ(frame.SetSkinFrameByName(nullptr), -1);
    EXPECT_EQ(frame.SetSkinFrameByName("menuscreen_button_sound"), sound);
    EXPECT_EQ(frame.GetSkinFrameIndex(), sound);
    // The skin draws it as the window's icon sequence.
    EXPECT_EQ(frame.GetIconSequence(), sound);

    sequences.RemoveAll();
    SetDataFolder(".");
}

} // namespace
} // namespace windows_test
