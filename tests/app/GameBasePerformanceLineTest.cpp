// The rate meters as the tails feed them, and the performance line drawn on
// the headless screen and read back.
#include "app/GameBaseFixture.h"

#include <vector>

#include "app/PerformanceLine.h"
#include "foundation/files/ZipFixture.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "support/GoldenImage.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontListTestSupport.h"
#include "ui/support/HeadlessScreen.h"
#include "objects/libraries/SkinThemeList.h"
#include "ui/windows/ScreenWindow.h"
#include "ui/windows/ToolkitState.h"

namespace {

using gamebase_test::GameBaseFixture;
using gamebase_test::RecordingGame;

constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 480;

class GameBasePerformanceLine : public GameBaseFixture {
protected:
    void SetUp() override
    {
        GameBaseFixture::SetUp();
        m_SavedDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
        fontlist_test::CopyDefaultFontHere();
        m_Font.ResetToDefaults();
        m_Font.SetPointSize(16.0f);
        ASSERT_TRUE(m_Screen.Open());
        GetScreenFrame().FillWithColor(CColor(0, 0, 0, 255));
    }
    void TearDown() override
    {
        GameBaseFixture::TearDown();
        SetFrameBitDepth(m_SavedDepth);
    }

    uint32_t Pixel(int32_t x, int32_t y)
    {
        std::vector<uint32_t> pixels;
        uint32_t w = 0, h = 0;
        if (!ui_test::ScopedHeadlessScreen::ReadBack(pixels, w, h) || uint32_t(x) >= w || uint32_t(y) >= h)
            return 0xDEADBEEF;
        return pixels[size_t(y) * w + size_t(x)] & 0xFFFFFF;
    }

    // The box's top-left corner for a line of `characters` characters.
    int32_t BoxLeft(uint32_t characters)
    {
        return int32_t(kWidth) / 2 - m_Font.GetGlyphAdvance('X') * int32_t(characters) / 2;
    }

    // Runs update and draw tails with the clock: 10 ms to the update, 15 ms
    // of update work before the draw.
    void RunFrames(RecordingGame& game, uint32_t frames)
    {
        for (uint32_t i = 0; i < frames; ++i) {
            m_Services.clock += 10;
            game.Update(1.0f / 30.0f);
            m_Services.clock += 15;
            game.Draw();
        }
    }

    zipfixture::ScopedWorkFolder m_Work;
    ui_test::ScopedHeadlessScreen m_Screen { kWidth, kHeight };
    CFont m_Font;
    uint32_t m_SavedDepth = 32;
};

TEST_F(GameBasePerformanceLine, BoxColourFollowsTheUpdateAndDrawRate)
{
    struct Case {
        float p;
        uint32_t rgb;
    };
    const Case cases[] = { { 35.0f, 0x7F0000 }, { 20.0f, 0xFF0000 }, { 45.0f, 0x000001 }, { 40.0f, 0x000001 },
        { 30.0f, 0xFF0000 }, { 39.9f, 0x020000 } };
    const char* const kText = "U:30.0 D:50.0 P:35.0 A:30.0 FPS";
    const uint32_t n = uint32_t(std::char_traits<char>::length(kText));
    for (const Case& c : cases) {
        GetScreenFrame().FillWithColor(CColor(0, 0, 0, 255));
        DrawPerformanceLine(&GetScreenFrame(), &m_Font, 0, 30.0f, 50.0f, c.p, 30.0f);
        // The box's left column; the first cell's glyph starts right of it.
        EXPECT_EQ(Pixel(BoxLeft(n), 1), c.rgb) << c.p;
        EXPECT_EQ(Pixel(BoxLeft(n) - 1, 1), 0u) << c.p;
        EXPECT_EQ(Pixel(BoxLeft(n), m_Font.GetPointSizeInPixels()), 0u) << "below the box at " << c.p;
    }
    // Centred, text over its box, as the screen shows it.
    GetScreenFrame().FillWithColor(CColor(0, 0, 0, 255));
    DrawPerformanceLine(&GetScreenFrame(), &m_Font, 0, 30.0f, 50.0f, 35.0f, 30.0f);
    std::vector<uint32_t> pixels;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(ui_test::ScopedHeadlessScreen::ReadBack(pixels, w, h));
    EXPECT_TRUE(golden::MatchesGolden(golden::PictureOfOpaquePixels(pixels, w, h), "app/performance_line"));
}

TEST_F(GameBasePerformanceLine, LineShowsOnlyWithDisplayFpsOnceDrawsAreCounted)
{
    RecordingGame& game = MakeGame();
    game.runTails = true;
    game.SetDebugFont(&m_Font);
    game.SetDisplayFps(true);

    // Until 30 draws are measured A is 0 and nothing is drawn.
    RunFrames(game, 30);
    EXPECT_EQ(GetRateMeter(ERateMeter::Actual).GetLastRate(), 0.0f);
    EXPECT_EQ(Pixel(kWidth / 2, 1), 0u);

    RunFrames(game, 1);
    EXPECT_FLOAT_EQ(GetRateMeter(ERateMeter::Actual).GetLastRate(), 40.0f);
    // P: 15 ms from the update's mark to the draw; U: the update took no time.
    EXPECT_NEAR(GetRateMeter(ERateMeter::UpdateAndDraw).GetLastRate(), 1000.0f / 15.0f, 0.01f);
    const uint32_t n = uint32_t(std::char_traits<char>::length("U:0.0 D:0.0 P:66.7 A:40.0 FPS"));
    EXPECT_EQ(Pixel(BoxLeft(n), 1), 0x000001u);
    EXPECT_EQ(game.GetDebugLine(), 0u);

    // A reserved line moves the next line one point size down.
    GetScreenFrame().FillWithColor(CColor(0, 0, 0, 255));
    game.ReserveDebugTextLine();
    RunFrames(game, 1);
    const int32_t lineHeight = m_Font.GetPointSizeInPixels();
    EXPECT_EQ(Pixel(BoxLeft(n), 1), 0u);
    EXPECT_EQ(Pixel(BoxLeft(n), lineHeight + 1), 0x000001u);

    // Display FPS off: nothing drawn, the meters still run.
    GetScreenFrame().FillWithColor(CColor(0, 0, 0, 255));
    game.SetDisplayFps(false);
    RunFrames(game, 1);
    EXPECT_EQ(Pixel(BoxLeft(n), 1), 0u);
    EXPECT_FLOAT_EQ(GetRateMeter(ERateMeter::Actual).GetLastRate(), 40.0f);
}

TEST_F(GameBasePerformanceLine, MetersAreMarkedOncePerFrameNumber)
{
    // The game counts its update and draw at their start; the tails' own
    // marks of the same frame number must not move the stamps.
    class CountingGame : public RecordingGame {
    public:
        uint64_t* clock = nullptr;
        void Update(float seconds) override
        {
            CountUpdateForRateMeters();
            *clock += 20;
            CGameBase::Update(seconds);
        }
        bool Draw() override
        {
            CountDrawForRateMeter();
            *clock += 10;
            return CGameBase::Draw();
        }
    };
    CountingGame game;
    game.clock = &m_Services.clock;
    game.SetDebugFont(&m_Font);
    for (int i = 0; i < 30; ++i) {
        m_Services.clock += 5;
        game.Update(1.0f / 30.0f);
        game.Draw();
    }
    EXPECT_FLOAT_EQ(GetRateMeter(ERateMeter::Update).GetLastRate(), 50.0f);
    EXPECT_FLOAT_EQ(GetRateMeter(ERateMeter::Draw).GetLastRate(), 100.0f);
    EXPECT_NEAR(GetRateMeter(ERateMeter::UpdateAndDraw).GetLastRate(), 1000.0f / 30.0f, 0.01f);
    // Presenting happens only while active.
    m_Services.calls.clear();
    EXPECT_TRUE(game.Draw());
    game.SetActive(false);
    EXPECT_FALSE(game.Draw());
    EXPECT_EQ(m_Services.calls, std::vector<std::string>({ "PresentScreen" }));
}

TEST_F(GameBasePerformanceLine, RootWindowIsBuiltOverTheScreenUpdatedAndDeletedWithTheGame)
{
    RecordingGame& game = MakeGame();
    game.runTails = true;
    game.SetUpWindows(&GetScreenFrame(), nullptr, nullptr, &m_Font, nullptr);
    ASSERT_NE(game.GetRootWindow(), nullptr);
    EXPECT_EQ(GetMainScreenWindow(), game.GetRootWindow());
    EXPECT_EQ(game.GetDebugFont(), &m_Font);
    EXPECT_EQ(GetToolkitState().m_pSkinThemes, &CSkinThemeList::GetInstance());
    auto* window = new CJWindow(nullptr, "Added");
    game.AddWindow(window, false);
    EXPECT_EQ(window->GetParent(), game.GetRootWindow());
    game.Update(1.0f / 30.0f);
    game.DrawRootWindow();
    // The root window deletes its children with it.
    m_pGame.reset();
    EXPECT_EQ(GetMainScreenWindow(), nullptr);
}

} // namespace
