/*
 * Checks what Present sends to the device, how fades run over time and how a lost device is
 * brought back. UpdateFade moves m_FadeLevel between 0, black, and 1, with m_FadeState at 1 while
 * fading out, 0 while fading in and 2 when idle. Present turns level times brightness into an
 * overlay, draws four bars round the picture, ends the scene, presents and opens the next scene.
 * Cases that read the log call SetUpScreen first, and the fade fields are reset around each case
 * because the screen object outlives it.
 */
#include "ScreenFrameTestSupport.h"

#include <vector>

#include "foundation/system/TinkerOptions.h"
#include "platform/Clock.h"

namespace {

using screentest::ScreenFixture;

class ScreenPresentTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        // The base comes first because it makes the log and the settings that the screen works
        // with.
        ScreenFixture::SetUp();
        ResetFade();
    }
    void TearDown() override
    {
        ResetFade();
        // A case may have installed its own clock, which would otherwise go on answering for later
        // cases.
        platform::SetTickSource(nullptr);
        ScreenFixture::TearDown();
    }
    // Puts the shared screen back to idle at full level, with the hold time and brightness a newly
    // built screen has.
    static void ResetFade()
    {
        CScreenFrame& screen = GetScreenFrame();
        screen.m_FadeState = 2;
        screen.m_FadeLevel = 1.0f;
        screen.m_FadeDuration = 0.0f;
        screen.m_HoldTime = 5.0f;
        screen.m_Brightness = 1.0f;
    }
    void SetUpScreen()
    {
        ASSERT_TRUE(GetScreenFrame().SetFullScreen(false));
        // Drops the set-up calls, so that counts and indices in a case start with its own first
        // call.
        m_Log->Clear();
    }
};

TEST_F(ScreenPresentTest, FadeOverlayFollowsLevelTimesBrightness)
{
    SetUpScreen();
    // Let p be level x brightness. Below 1 the overlay is black with alpha 1 - p, above 1 it is
    // white with alpha p - 1, capped at 1. So 0.5 x 1.0 gives black at 0x80, 1.0 x 1.5 white at
    // 0x80, and 1.0 x 3.0 would need an alpha of 2 and gets 0xFF.
    const struct {
        float level, brightness;
        // 0: no overlay.
        uint32_t overlay;
    } cases[] = {
        {1.0f, 1.0f, 0},
        {0.5f, 1.0f, 0x80000000u},
        {0.0f, 1.0f, 0xFF000000u},
        {1.0f, 1.5f, 0x80FFFFFFu},
        {1.0f, 3.0f, 0xFFFFFFFFu},
        {0.5f, 0.0f, 0xFF000000u},
    };
    CScreenFrame& screen = GetScreenFrame();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " x " << c.brightness);
        screen.m_FadeLevel = c.level;
        screen.m_Brightness = c.brightness;
        m_Log->Clear();
        EXPECT_TRUE(screen.Present());
        const auto draws = m_Log->Find(gfx::CallKind::DrawPrimitiveUP);
        // The four bars are drawn in any case; the overlay adds a fifth draw and comes before
        // them.
        ASSERT_EQ(draws.size(), c.overlay ? 5u : 4u);
        if (c.overlay) {
            const gfx::RecordedCall* overlay = draws.front();
            ASSERT_EQ(overlay->vertices.size(), 4u);
            EXPECT_EQ(overlay->vertices[0].diffuse, c.overlay);
            EXPECT_EQ(overlay->vertices[0].x, 0.0f);
            EXPECT_EQ(overlay->vertices[3].x, 800.0f);
            EXPECT_EQ(overlay->vertices[3].y, 600.0f);
        }
    }
}

TEST_F(ScreenPresentTest, BarsCoverEverythingOutsideTheScreenThenTheSceneTurns)
{
    SetUpScreen();
    EXPECT_TRUE(GetScreenFrame().Present());
    const auto draws = m_Log->Find(gfx::CallKind::DrawPrimitiveUP);
    ASSERT_EQ(draws.size(), 4u);
    // Each bar's strip: (l, t), (r, t), (l, b), (r, b).
    const float bars[4][4] = {{800, 0, 10800, 600}, {-10000, 0, 0, 600}, {0, -10000, 800, 0}, {0, 600, 800, 10600}};
    // The bars come in the order right, left, top, bottom, each reaching 10000 units out from the
    // 800 x 600 picture.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(draws[i]->vertices.size(), 4u);
        EXPECT_EQ(draws[i]->vertices[0].x, bars[i][0]);
        EXPECT_EQ(draws[i]->vertices[0].y, bars[i][1]);
        EXPECT_EQ(draws[i]->vertices[3].x, bars[i][2]);
        EXPECT_EQ(draws[i]->vertices[3].y, bars[i][3]);
        EXPECT_EQ(draws[i]->vertices[0].diffuse, 0xFF000000u);
    }
    const int end = m_Log->IndexOf(gfx::CallKind::EndScene);
    const int present = m_Log->IndexOf(gfx::CallKind::Present);
    const int clear = m_Log->IndexOf(gfx::CallKind::Clear);
    const int begin = m_Log->IndexOf(gfx::CallKind::BeginScene);
    // With the end known to exist, the rising chain below proves that the other three calls were
    // made too.
    ASSERT_GE(end, 0);
    EXPECT_LT(end, present);
    EXPECT_LT(present, clear);
    EXPECT_LT(clear, begin);
    const gfx::RecordedCall* clearCall = m_Log->Last(gfx::CallKind::Clear);
    EXPECT_EQ(clearCall->args[0], gfx::kClearTarget);
    EXPECT_EQ(clearCall->args[1], 0xFF000000u);
    EXPECT_EQ(m_Log->Count(gfx::CallKind::TestCooperativeLevel), 0u);
    EXPECT_EQ(m_Log->Count(gfx::CallKind::Reset), 0u);
}

TEST_F(ScreenPresentTest, SafeAreaIsOutlinedWhileItsOptionIsOn)
{
    SetUpScreen();
    // The option is process-wide and the fixture does not reset it, so it is switched off right
    // after the one Present that needs it.
    GetDrawSafeZoneRectOption().SetValue(true);
    GetScreenFrame().Present();
    GetDrawSafeZoneRectOption().SetValue(false);
    const gfx::RecordedCall* outline = m_Log->Find(gfx::CallKind::DrawPrimitiveUP).back();
    EXPECT_EQ(outline->primitive, gfx::PrimitiveType::LineStrip);
    // The outline is drawn last and inset by a twentieth of the screen: 40 of 800 across and 30 of
    // 600 down.
    EXPECT_EQ(outline->vertices[0].x, 40.0f);
    EXPECT_EQ(outline->vertices[0].y, 30.0f);
}

TEST_F(ScreenPresentTest, LostDeviceIsResetOnlyOnceItCanBe)
{
    SetUpScreen();
    CScreenFrame& screen = GetScreenFrame();
    // Still lost: nothing happens but the next scene.
    m_Log->presentResults = {gfx::Result::DeviceLost};
    // Present reports the loss, the cooperative test says the device cannot be reset yet, and so
    // Reset must wait for a later Present.
    m_Log->cooperativeResults = {gfx::Result::DeviceLost};
    EXPECT_TRUE(screen.Present());
    EXPECT_EQ(m_Log->Count(gfx::CallKind::TestCooperativeLevel), 1u);
    EXPECT_EQ(m_Log->Count(gfx::CallKind::Reset), 0u);
    EXPECT_EQ(m_Log->Count(gfx::CallKind::BeginScene), 1u);

    m_Log->Clear();
    m_Log->presentResults = {gfx::Result::DeviceLost};
    // Now the device is ready to be reset, and the reset has to keep the windowed mode.
    m_Log->cooperativeResults = {gfx::Result::DeviceNotReset};
    EXPECT_TRUE(screen.Present());
    ASSERT_EQ(m_Log->Count(gfx::CallKind::Reset), 1u);
    EXPECT_TRUE(m_Log->Last(gfx::CallKind::Reset)->params.windowed);
    // The reset opens a scene that is closed again before the clear.
    const int reset = m_Log->IndexOf(gfx::CallKind::Reset);
    // The search starts at the reset, because Present's own EndScene was recorded before it and
    // would be found first.
    const int end = m_Log->IndexOf(gfx::CallKind::EndScene, size_t(reset));
    const int clear = m_Log->IndexOf(gfx::CallKind::Clear, size_t(end));
    EXPECT_GT(end, reset);
    EXPECT_GT(clear, end);
    EXPECT_EQ(m_Log->calls.back().kind, gfx::CallKind::BeginScene);

    // A present that succeeds asks nothing.
    m_Log->Clear();
    EXPECT_TRUE(screen.Present());
    EXPECT_EQ(m_Log->Count(gfx::CallKind::TestCooperativeLevel), 0u);
}

TEST_F(ScreenPresentTest, CooperativeTestRunsOnlyForTheReadyDevice)
{
    // Called before any device exists; the call must simply return.
    TestDirect3DDeviceCooperativeLevel();
    SetUpScreen();
    ClearDirect3DDeviceReady();
    TestDirect3DDeviceCooperativeLevel();
    EXPECT_EQ(m_Log->Count(gfx::CallKind::TestCooperativeLevel), 0u);
    MarkDirect3DDeviceReady();
    TestDirect3DDeviceCooperativeLevel();
    ClearDirect3DDeviceReady();
    EXPECT_EQ(m_Log->Count(gfx::CallKind::TestCooperativeLevel), 1u);
}

TEST_F(ScreenPresentTest, FadeOutHoldsAtBlackAndFadesBackInByItself)
{
    CScreenFrame& screen = GetScreenFrame();
    // Each update of 0.125 s moves the level by 0.125 / 0.5 = 0.25, so black is reached on the
    // fourth. The hold of 2.0 s then takes 16 more updates, up to the 20th. These values are exact
    // in binary, so the levels can be compared for equality.
    screen.FadeOut(0.5f, 2.0f, 0);
    EXPECT_EQ(screen.m_FadeState, 1);
    EXPECT_EQ(screen.m_HoldTime, 2.0f);
    std::vector<float> levels;
    std::vector<int32_t> states;
    for (int i = 0; i < 30; ++i) {
        screen.UpdateFade(0.125f);
        levels.push_back(screen.m_FadeLevel);
        states.push_back(screen.m_FadeState);
    }
    EXPECT_EQ(levels[0], 0.75f);
    EXPECT_EQ(levels[1], 0.5f);
    EXPECT_EQ(levels[2], 0.25f);
    EXPECT_EQ(levels[3], 0.0f);
    EXPECT_EQ(states[2], 1);
    EXPECT_EQ(states[3], 2);
    // Held at black through the 20th update; the 21st starts the fade-in.
    for (int i = 4; i < 20; ++i) {
        EXPECT_EQ(levels[size_t(i)], 0.0f) << i + 1;
        EXPECT_EQ(states[size_t(i)], 2) << i + 1;
    }
    // The 21st update switches to fading in and already takes its first step, 0.125 / 1.0. Eight
    // such steps end at full level on the 28th.
    EXPECT_EQ(levels[20], 0.125f);
    EXPECT_EQ(states[20], 0);
    EXPECT_EQ(screen.m_FadeDuration, 1.0f);
    EXPECT_EQ(levels[26], 0.875f);
    EXPECT_EQ(states[26], 0);
    EXPECT_EQ(levels[27], 1.0f);
    EXPECT_EQ(states[27], 2);
    EXPECT_EQ(screen.m_HoldTime, 5.0f);
}

TEST_F(ScreenPresentTest, LevelsAreComparedExactly)
{
    CScreenFrame& screen = GetScreenFrame();
    screen.FadeOut(0.5f, 2.0f, 0);
    int updates = 0;
    // The limit of 100 ends the loop if the fade should not come to rest.
    while (screen.m_FadeState != 2 && updates < 100) {
        screen.UpdateFade(0.1f);
        ++updates;
    }
    // Five steps of 0.2 leave a tiny level in single precision; the sixth
    // clamps it to 0.
    EXPECT_EQ(updates, 6);
    EXPECT_EQ(screen.m_FadeLevel, 0.0f);

    // A zero duration still waits for the next update: the state changes at once, the level with
    // the first step, however short.
    screen.FadeIn(0.0f, 0);
    EXPECT_EQ(screen.m_FadeState, 0);
    screen.UpdateFade(0.001f);
    EXPECT_EQ(screen.m_FadeLevel, 1.0f);
    EXPECT_EQ(screen.m_FadeState, 2);

    screen.FadeOut(0.0f, 1.0f, 0);
    // No time and no duration together would make the step 0 / 0, yet the fade must finish on this
    // update.
    screen.UpdateFade(0.0f);
    EXPECT_EQ(screen.m_FadeLevel, 0.0f);
    EXPECT_EQ(screen.m_FadeState, 2);
}

TEST_F(ScreenPresentTest, BrightnessIsNeverNegative)
{
    CScreenFrame& screen = GetScreenFrame();
    // Pairs of the value set and the value kept. Values above 1 stay, since Present shows them as
    // a white overlay; -0.25 becomes 0.
    const float cases[][2] = {{1.5f, 1.5f}, {0.0f, 0.0f}, {-0.25f, 0.0f}, {0.75f, 0.75f}};
    for (const auto& c : cases) {
        screen.SetBrightness(c[0]);
        EXPECT_EQ(screen.m_Brightness, c[1]);
    }
}

uint32_t g_tick = 0;

TEST_F(ScreenPresentTest, WaitingForAFadePresentsUntilItIsIdle)
{
    SetUpScreen();
    g_tick = 1000;
    // Each reading moves the clock on by 100 ms, so the waiting loops finish without real time
    // passing.
    platform::SetTickSource([] { return g_tick += 100; });
    CScreenFrame& screen = GetScreenFrame();
    // With 1 as the last argument the call runs updates and presents itself and returns when the
    // fade is idle.
    screen.FadeOut(0.5f, 2.0f, 1);
    EXPECT_EQ(screen.m_FadeState, 2);
    EXPECT_EQ(screen.m_FadeLevel, 0.0f);
    // Steps of 0.1 s: six updates, each followed by a present.
    EXPECT_EQ(m_Log->Count(gfx::CallKind::Present), 6u);

    m_Log->Clear();
    // Steps of 0.1 / 0.25 = 0.4 give 0.4, 0.8 and then 1.0 by clamping, hence three presents. The
    // hold is back at 5.0 before the first update, not at the 2.0 of the fade-out.
    screen.FadeIn(0.25f, 1);
    EXPECT_EQ(screen.m_FadeState, 2);
    EXPECT_EQ(screen.m_FadeLevel, 1.0f);
    // The first update still found the level at black and counted the hold.
    EXPECT_EQ(screen.m_HoldTime, 5.0f - 0.1f);
    EXPECT_EQ(m_Log->Count(gfx::CallKind::Present), 3u);
}

} // namespace
