// The video options window under the scene's alpha look, driven through
// pushed SDL events, with the scene's temporary settings file and a game
// that notes the gamma messages it is handed: the brightness slider applies,
// stores and announces its value, reopens where it was left, the Info page
// reports what the screen reports, and the window closes three ways. Then
// its picture with both pages.
#include "app/VideoOptions.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameBaseTestSupport.h"
#include "foundation/system/IniSettings.h"
#include "graphics/frames/screen/ScreenDevice.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "objects/messages/Message.h"
#include "platform/gfx/RecordingDevice.h"
#include "support/GoldenImage.h"
#include "ui/controls/Slider.h"
#include "ui/controls/Static.h"
#include "ui/controls/TabControl.h"
#include "ui/support/UiScene.h"

namespace ui_test {
namespace {

// Notes the brightness of every gamma message handed to it.
class GammaGame : public gamebase_test::RecordingGame {
public:
    // Type ids are compared before the downcast, since static_cast does no checking of its own.
    // Every message, gamma or not, still goes on to RecordingGame, so its own notes stay complete
    // and its return value stands.
    bool HandleMessage(const CMessage& message) override
    {
        if (message.GetType() == CChangedGammaMessage::GetClassTypeId())
            m_Gammas.push_back(static_cast<const CChangedGammaMessage&>(message).GetBrightness());
        return RecordingGame::HandleMessage(message);
    }
    std::vector<float> m_Gammas;
};

// The screen's reported state, put back after each test.
struct ScreenReport {
    // SetUp fills this struct by position, so the fields must keep the order of its initialiser
    // list. Swapping the two bools would still compile and would put the wrong values back.
    uint32_t m_BackBufferCount;
    bool m_bInVideoMemory;
    bool m_b565;
    float m_Brightness;
};

// Global because the API factory is a plain function pointer and can carry no state. It must hold
// a log before a device is made through MakeLoggingApi.
std::shared_ptr<gfx::RecordingLog> g_DeviceLog;

std::unique_ptr<gfx::Api> MakeLoggingApi()
{
    return gfx::CreateRecordingApi(g_DeviceLog, nullptr);
}

class VideoOptionsTest : public UiSceneTest {
protected:
    // Chosen in the constructor so that the theme is already in place when the base SetUp runs.
    VideoOptionsTest() { m_SceneOptions.m_Theme = UiTheme::Alpha; }

    void SetUp() override
    {
        UiSceneTest::SetUp();
        CScreenFrame& screen = GetScreenFrame();
        // Taken before the lines below overwrite the state. Each test then starts from one back
        // buffer in video memory, 565 pixels and brightness 1.0, which puts the slider at position
        // 0.
        m_Saved = { screen.m_BackBufferCount, screen.m_bBackBuffersInVideoMemory, screen.m_b565, screen.m_Brightness };
        screen.m_BackBufferCount = 1;
        screen.m_bBackBuffersInVideoMemory = true;
        screen.m_b565 = true;
        screen.SetBrightness(1.0f);
    }
    void TearDown() override
    {
        // The depth goes back to 32 and the saved values are restored before the base TearDown, so
        // a test that stops early on a failed ASSERT leaves no altered screen to the next one.
        SetScreenDepth(32);
        CScreenFrame& screen = GetScreenFrame();
        screen.m_BackBufferCount = m_Saved.m_BackBufferCount;
        screen.m_bBackBuffersInVideoMemory = m_Saved.m_bInVideoMemory;
        screen.m_b565 = m_Saved.m_b565;
        screen.SetBrightness(m_Saved.m_Brightness);
        UiSceneTest::TearDown();
    }

    // The screen keeps its size; only the pixel format the windows see changes.
    static void SetScreenDepth(uint32_t depth)
    {
        // Width and height are read back from the screen itself, so the layout doesn't move. Any
        // depth other than 16 selects the 32-bit format.
        CScreenFrame& screen = GetScreenFrame();
        screen.AdoptPixels(screen.GetWidth(), screen.GetHeight(),
            depth == 16 ? CFrameInterface::kFormat16 : CFrameInterface::kFormat32, nullptr, nullptr);
    }

    // Places the window at its own natural size and runs a frame before handing it over, so
    // callers can aim clicks at its controls at once. Tests close it through its Done button or a
    // key, or leave it on the screen; none deletes the returned pointer.
    CVideoOptions* Open(int32_t left = 20, int32_t top = 20)
    {
        auto* window = new CVideoOptions(Screen());
        Place(window, { left, top, left + window->GetWidth(), top + window->GetHeight() });
        RunFrame();
        return window;
    }
    // Compares addresses and never dereferences the argument, so it may be asked about a window
    // that has already closed. Ask before opening another window, as a new one could be given the
    // same address.
    bool IsOnScreen(const CJWindow* window) const
    {
        for (CJWindow* child = Screen()->GetFirstChild(); child; child = child->GetNextSibling())
            if (child == window)
                return true;
        return false;
    }
    // A rectangle in window's own coordinates, on the screen.
    static CRect OnScreen(const CJWindow* window, const CRect& r)
    {
        // Shifts r by the window's top-left corner: in a window at 20, 20 the rectangle 5, 5, 15,
        // 15 becomes 25, 25, 35, 35.
        const CRect& screen = window->GetScreenRect();
        return { screen.left + r.left, screen.top + r.top, screen.left + r.right, screen.top + r.bottom };
    }
    static CPoint Centre(const CRect& r) { return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 }; }
    void ClickOn(const CRect& screenRect)
    {
        // Expects screen coordinates. Rectangles relative to a window must go through OnScreen
        // first, while a control's GetScreenRect can be passed as it is.
        const CPoint centre = Centre(screenRect);
        Click(centre.x, centre.y);
    }
    // Info is tab 1, after General at 0. The ASSERT returns from this helper alone; the calling
    // test is marked failed but carries on.
    void ShowInfoPage(CVideoOptions* window)
    {
        CJTabControl* tabs = window->GetTabControl();
        ClickOn(OnScreen(tabs, tabs->GetTabRect(1)));
        ASSERT_EQ(tabs->GetCurrentPage(), 1u);
    }
    // Press on the thumb, move by dx, release; a frame after each.
    void DragThumb(CJSlider* slider, int32_t dx)
    {
        // The thumb's place is read once, before the press, because it moves with the drag. Both
        // moves are measured from this point, so dx is the whole distance travelled.
        const CPoint from = Centre(OnScreen(slider, slider->GetThumbRect()));
        MoveTo(from.x, from.y);
        PressButton();
        RunFrame();
        MoveTo(from.x + dx, from.y);
        RunFrame();
        ReleaseButton();
        RunFrame();
    }
    // Whether the settings file holds the line, whatever its line ends.
    static bool SettingsHoldLine(const std::string& line)
    {
        // Whole lines are compared, so "Screen Brightness=1.5" isn't satisfied by a stored "1.50"
        // or by a longer value that merely starts the same way. The carriage return is stripped
        // because getline removes just the newline.
        std::istringstream text(SettingsText());
        for (std::string l; std::getline(text, l);) {
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
            if (l == line)
                return true;
        }
        return false;
    }
    static std::string SettingsText()
    {
        // Read afresh on every call, so it shows what has reached the disk. A file that can't be
        // opened yields an empty string, and SettingsHoldLine then answers false.
        std::ifstream file(GetOptionsIniSection().m_Path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static void StoreBrightnessText(const char* text)
    {
        // Writes the text as given, bypassing the window's own conversion, so tests can store
        // values the slider could never produce, such as "-3" or "2.0".
        WriteIniString(GetOptionsIniSection().m_Path, GetOptionsIniSection().m_Section, "Screen Brightness", text);
    }
    // As the start-up applies the setting.
    static void ApplyStoredBrightness()
    {
        GetScreenFrame().SetBrightness(
            ReadIniFloat(GetOptionsIniSection().m_Path, GetOptionsIniSection().m_Section, "Screen Brightness", 1.0f));
    }
    // Opens and deletes a window; its slider's position.
    uint32_t SliderPositionOnOpening()
    {
        // The position is read straight after construction, with no placing and no frame, so it
        // must be set by then. The unique_ptr deletes the window after the return value is
        // computed, which keeps windows from piling up while the caller loops over all positions.
        std::unique_ptr<CVideoOptions> window(new CVideoOptions(Screen()));
        return window->GetBrightnessSlider()->GetValue();
    }

    ScreenReport m_Saved {};
};

TEST_F(VideoOptionsTest, DraggingTheSliderToItsEndAppliesStoresAndAnnouncesBrightness)
{
    // Declaration order matters: the game is destroyed first, then the scoped installation ends,
    // and the services go last, so nothing outlives what it relies on.
    gamebase_test::RecordingServices services;
    services.settingsFile = GetOptionsIniSection().m_Path;
    gamebase_test::ScopedServices installed(&services);
    GammaGame game;

    CVideoOptions* window = Open();
    CJSlider* slider = window->GetBrightnessSlider();
    ASSERT_EQ(slider->GetValue(), 0u);
    // Far more than the thumb can travel, so the slider has to stop at its maximum of 100 instead
    // of running past it.
    DragThumb(slider, 400);
    EXPECT_EQ(slider->GetValue(), 100u);
    EXPECT_TRUE(SettingsHoldLine("Screen Brightness=1.5")) << SettingsText();
    // An exact comparison is sound here, because 1.5 has an exact binary representation.
    EXPECT_EQ(GetScreenFrame().m_Brightness, 1.5f);
    ASSERT_FALSE(game.m_Gammas.empty());
    // A drag may announce several values on its way, so the test looks at the last one, which has
    // to be the final brightness.
    EXPECT_EQ(game.m_Gammas.back(), 1.5f);

    ClickOn(window->GetDoneButton()->GetScreenRect());
    ASSERT_FALSE(IsOnScreen(window));
    window = Open();
    EXPECT_EQ(window->GetBrightnessSlider()->GetValue(), 100u);

    // The fade overlay the next present draws: white at half strength.
    g_DeviceLog = std::make_shared<gfx::RecordingLog>();
    // The steps depend on their order: the log exists before the factory that hands it out, and
    // the old device is released before SetFullScreen so that the next one is made by the logging
    // factory. Clearing the log afterwards drops the set-up calls and leaves those of Present.
    gfx::SetApiFactory(&MakeLoggingApi);
    ReleaseScreenDevice();
    ASSERT_TRUE(GetScreenFrame().SetFullScreen(false));
    g_DeviceLog->Clear();
    GetScreenFrame().Present();
    const gfx::RecordedCall* overlay = nullptr;
    // Keeps the first DrawPrimitiveUP and ignores later ones. The pointer refers into the log's
    // own list, so nothing may be drawn while it is in use.
    for (const gfx::RecordedCall& call : g_DeviceLog->calls)
        if (!overlay && call.kind == gfx::CallKind::DrawPrimitiveUP)
            overlay = &call;
    ASSERT_NE(overlay, nullptr);
    ASSERT_FALSE(overlay->vertices.empty());
    for (const gfx::Vertex& vertex : overlay->vertices)
        EXPECT_EQ(vertex.diffuse & 0xFFFFFFu, 0xFFFFFFu);
    // The top byte of the diffuse colour is its alpha. Half strength can't be hit exactly in 255
    // steps: alpha 127 reads as 1.498 and 128 as 1.502, and both lie within the tolerance of one
    // step.
    const float shownBrightness = 1.0f + float(overlay->vertices.front().diffuse >> 24) / 255.0f;
    EXPECT_NEAR(shownBrightness, 1.5f, 1.0f / 255.0f);
}

TEST_F(VideoOptionsTest, WithoutAGameTheBrightnessIsStillAppliedAndStored)
{
    // Guards the premise: with a game left over from elsewhere, the test would pass without trying
    // the case it is named for.
    ASSERT_EQ(GetCurrentGame(), nullptr);
    CVideoOptions* window = Open();
    DragThumb(window->GetBrightnessSlider(), 400);
    EXPECT_EQ(GetScreenFrame().m_Brightness, 1.5f);
    EXPECT_TRUE(SettingsHoldLine("Screen Brightness=1.5")) << SettingsText();
}

TEST_F(VideoOptionsTest, EveryPositionReopensAsItself)
{
    // Through the settings file, as a restart reads it back.
    for (uint32_t position = 0; position <= CVideoOptions::kSliderMaximum; ++position) {
        CVideoOptions::ApplyBrightness(CVideoOptions::BrightnessOf(position));
        ApplyStoredBrightness();
        EXPECT_EQ(SliderPositionOnOpening(), position);
    }

    struct Stored {
        const char* m_Text;
        uint32_t m_Position;
    };
    // One position is 0.005 of brightness, and the nearest one wins: 1.0024 is 0.48 of a step and
    // gives 0, 1.0026 is 0.52 and gives 1. Rounding down would turn 1.165 into 32, as its float
    // lies just under 33 steps. Values outside 1.0 to 1.5 stop at the ends.
    const Stored stored[] = {
        { "1.165", 33 }, // 1.16499996 in single precision
        { "1.5", 100 },
        { "2.0", 100 },
        { "1.0", 0 },
        { "0.5", 0 },
        { "-3", 0 },
        { "1.0024", 0 },
        { "1.0026", 1 },
    };
    for (const Stored& s : stored) {
        StoreBrightnessText(s.m_Text);
        ApplyStoredBrightness();
        EXPECT_EQ(SliderPositionOnOpening(), s.m_Position) << s.m_Text;
    }
    // NaN fails every ordered comparison, so it can slip through a plain range clamp, and
    // converting it to an integer is undefined. It has to come out as 0, while infinity counts as
    // too bright and gives the maximum.
    EXPECT_EQ(CVideoOptions::SliderPositionOf(std::numeric_limits<float>::quiet_NaN()), 0u);
    EXPECT_EQ(CVideoOptions::SliderPositionOf(std::numeric_limits<float>::infinity()), 100u);
}

TEST_F(VideoOptionsTest, TheInfoPageReportsWhatTheScreenReports)
{
    struct Case {
        const char* m_Name;
        uint32_t m_Depth;
        bool m_b565;
        const char* m_Legacy;
        uint32_t m_BackBuffers;
        bool m_bInVideoMemory;
        const char* m_PixelFormat; // null: no pixel-format line
        const char* m_BackBufferText;
    };
    // The legacy setting shows in the text at 16 bits with 555 pixels; the second row stores "1"
    // at 32 bits and expects no pixel-format line at all. The back-buffer text is the count
    // followed by where the buffers lie, including a count of 0.
    const Case cases[] = {
        { "32-bit", 32, true, "0", 1, true, nullptr, "1 In Video memory" },
        { "32-bit, legacy setting ignored", 32, false, "1", 2, false, nullptr, "2 In System memory" },
        { "16-bit 565", 16, true, "0", 1, true, "565", "1 In Video memory" },
        { "16-bit 555", 16, false, "0", 0, false, "555", "0 In System memory" },
        { "16-bit 555 legacy", 16, false, "1", 2, true, "555 Legacy Mode", "2 In Video memory" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        // Screen state and setting are all in place before the window opens, because the Info page
        // takes its texts from them when the window is built.
        SetScreenDepth(c.m_Depth);
        CScreenFrame& screen = GetScreenFrame();
        screen.m_b565 = c.m_b565;
        screen.m_BackBufferCount = c.m_BackBuffers;
        screen.m_bBackBuffersInVideoMemory = c.m_bInVideoMemory;
        WriteIniString(GetOptionsIniSection().m_Path, GetOptionsIniSection().m_Section, "Use Legacy Color Mode",
            c.m_Legacy);

        CVideoOptions* window = Open();
        ShowInfoPage(window);
        CJWindow* info = window->GetInfoPage();
        // Two controls make up a line, a label and its text: the back-buffer line by itself gives
        // 2, and the pixel-format line brings it to 4.
        EXPECT_EQ(info->CountChildren(), c.m_PixelFormat ? 4u : 2u);
        EXPECT_STREQ(window->GetBackBufferLabel()->GetTitle().GetCString(), "Back Buffers:");
        EXPECT_STREQ(window->GetBackBufferText()->GetTitle().GetCString(), c.m_BackBufferText);
        EXPECT_EQ(window->GetBackBufferLabel()->GetAlignment(), 2);
        const CRect& label = window->GetBackBufferLabel()->GetRect();
        EXPECT_EQ(window->GetBackBufferText()->GetRect().top, label.top);
        // On whole numbers, greater than right - 1 means at or beyond right. A text that begins
        // exactly at the label's edge passes, and one pixel of overlap fails.
        EXPECT_GT(window->GetBackBufferText()->GetRect().left, label.right - 1);
        if (c.m_PixelFormat) {
            ASSERT_NE(window->GetPixelFormatText(), nullptr);
            EXPECT_STREQ(window->GetPixelFormatLabel()->GetTitle().GetCString(), "Pixel Format:");
            EXPECT_STREQ(window->GetPixelFormatText()->GetTitle().GetCString(), c.m_PixelFormat);
            // The back-buffer line sits below, the labels' right edges aligned.
            const CRect& above = window->GetPixelFormatLabel()->GetRect();
            EXPECT_EQ(label.right, above.right);
            EXPECT_GT(label.top, above.bottom - 1);
        } else {
            EXPECT_EQ(window->GetPixelFormatLabel(), nullptr);
            EXPECT_EQ(window->GetPixelFormatText(), nullptr);
        }
        // Closed before the next case, which opens its window at the same spot.
        ClickOn(window->GetDoneButton()->GetScreenRect());
        EXPECT_FALSE(IsOnScreen(window));
    }
}

TEST_F(VideoOptionsTest, DoneEnterAndEscapeCloseIt)
{
    enum class Way { Done, Enter, Escape };
    struct Case {
        const char* m_Name;
        Way m_Way;
    };
    const Case ways[] = { { "Done", Way::Done }, { "Enter", Way::Enter }, { "Escape", Way::Escape } };
    for (const Case& way : ways) {
        SCOPED_TRACE(way.m_Name);
        CVideoOptions* window = Open();
        EXPECT_STREQ(window->GetDoneButton()->GetTitle().GetCString(), " Done ");
        // One button fills both roles, which is how Enter and Escape come to close the window just
        // as a click on it does.
        EXPECT_EQ(window->GetDefaultButton(), window->GetDoneButton());
        EXPECT_EQ(window->GetCancelButton(), window->GetDoneButton());
        if (way.m_Way == Way::Done)
            ClickOn(window->GetDoneButton()->GetScreenRect());
        else
            PressKey(way.m_Way == Way::Enter ? SDL_SCANCODE_RETURN : SDL_SCANCODE_ESCAPE);
        RunFrame();
        EXPECT_FALSE(IsOnScreen(window));
    }
}

TEST_F(VideoOptionsTest, BuildsTheGeneralPageAndPlacesTheDoneButtonBelowTheTabs)
{
    CVideoOptions* window = Open();
    EXPECT_STREQ(window->GetTitle().GetCString(), "Display Options");
    CJTabControl* tabs = window->GetTabControl();
    ASSERT_EQ(tabs->GetPageCount(), 2u);
    EXPECT_EQ(tabs->GetCurrentPage(), 0u);
    EXPECT_STREQ(window->GetGeneralPage()->GetTitle().GetCString(), "General");
    EXPECT_STREQ(window->GetInfoPage()->GetTitle().GetCString(), "Info");
    EXPECT_TRUE(TakeSounds().empty()) << "the first page shows without the page sound";

    CJStatic* label = window->GetBrightnessLabel();
    CJSlider* slider = window->GetBrightnessSlider();
    EXPECT_STREQ(label->GetTitle().GetCString(), "   Brightness:");
    EXPECT_EQ(label->GetAlignment(), 2);
    // Positions run from 0 to 100 with both ends included, hence 101.
    EXPECT_EQ(slider->GetCount(), 101u);
    EXPECT_EQ(slider->GetWidth(), label->GetWidth());
    EXPECT_EQ(slider->GetRect().top, label->GetRect().top);
    EXPECT_GT(slider->GetRect().left, label->GetRect().right - 1);
    // The slider lies wholly inside its page.
    EXPECT_LE(slider->GetRect().right, window->GetGeneralPage()->GetWidth());

    // A derived window makes the pages taller and the window wider.
    CJButton* done = window->GetDoneButton();
    // A copy and not a reference, since the button is moved further down and its old place is
    // still needed for comparison.
    const CRect before = done->GetRect();
    const int32_t gap = before.top - tabs->GetRect().bottom;
    EXPECT_GT(gap, 0);
    tabs->SetSize(tabs->GetWidth(), tabs->GetHeight() + 40);
    window->SetWidth(window->GetWidth() + 60);
    // Lays the button out again from the new sizes. It keeps the same gap below the taller tabs,
    // and it moves right by 30, half of the 60 added to the width, because it stays centred.
    window->PlaceExtraControl();
    EXPECT_EQ(done->GetRect().top, tabs->GetRect().bottom + gap);
    EXPECT_EQ(done->GetRect().left, before.left + 30);
    EXPECT_GE(window->GetHeight(), done->GetRect().bottom) << "the window grew to hold it";
}

TEST_F(VideoOptionsTest, Golden)
{
    // Left the General page with the slider a third along, right the Info
    // page of a 16-bit 555 screen in legacy mode with two back buffers in
    // system memory.
    GetScreenFrame().SetBrightness(CVideoOptions::BrightnessOf(33));
    // Opened while the screen is still 32 bits deep, and before the changes meant for the Info
    // window.
    CVideoOptions* general = Open(16, 16);
    SetScreenDepth(16);
    GetScreenFrame().m_b565 = false;
    GetScreenFrame().m_BackBufferCount = 2;
    GetScreenFrame().m_bBackBuffersInVideoMemory = false;
    WriteIniString(GetOptionsIniSection().m_Path, GetOptionsIniSection().m_Section, "Use Legacy Color Mode", "1");
    CVideoOptions* info = Open(general->GetRect().right + 16, 16);
    // The info window has already taken in the 16-bit state, so the depth can return to 32 for
    // drawing the picture without changing what its page says.
    SetScreenDepth(32);
    ShowInfoPage(info);
    ASSERT_TRUE(IsOnScreen(general));
    // Parks the pointer at the left edge, outside both windows, which start at 16, so that no
    // control is drawn as if pointed at.
    MoveTo(0, 470);
    RunFrame();
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "app/video_options"));
}

} // namespace
} // namespace ui_test
