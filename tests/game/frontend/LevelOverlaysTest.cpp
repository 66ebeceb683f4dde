// One frame of a level over made-to-measure pictures: nothing of the world
// or the display before the level clock has moved, the pointer of play, the
// Escape line on the bottom edge, the first level's thrust hint fading in
// and out, the mines hint after ten idle minutes, and the countdown digits'
// stretch and fade measured from what they leave on the screen; and after
// a change of screen mode the playfield views the whole screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "game/frontend/HudScene.h"
#include "game/levels/LevelInfo.h"
#include "game/sprites/PlayerControls.h"
#include "game/world/VirtualFrame.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "ui/input/MouseState.h"

using namespace game_test;

namespace {

class LevelOverlaysTest : public HudScene {
protected:
    void SetUp() override
    {
        HudScene::SetUp();
        MakeFlyingShip(1000, 1000);
        Game().SetLevelClock(5.0f);
        Game().SetLevelNumber(2);
    }
    void Draw()
    {
        m_Screen.Forget();
        Game().DrawLevelOverlays();
    }
    // The rows the text covers drawn alone with its line's top at y.
    struct Rows {
        int32_t first = INT32_MAX, last = INT32_MIN;
    };
    Rows InkRowsOf(CFont& font, const char* text, int32_t x, int32_t y)
    {
        std::unique_ptr<CFrame> alone(
            pictures_test::MakeFrame(800, 700, [](int32_t, int32_t) { return CColor(0, 0, 0, 255); }));
        font.DrawString(alone.get(), x, y, CJString(text), CFont::kCentered);
        Rows rows;
        for (int32_t py = 0; py < 700; ++py)
            for (int32_t px = 0; px < 800; ++px) {
                CColor color;
                alone->GetPixelColor(px, py, color);
                if (color.GetPixel32() & 0xFFFFFFu) {
                    rows.first = std::min(rows.first, py);
                    rows.last = std::max(rows.last, py);
                }
            }
        return rows;
    }
    // The text centred on x with the middle of the rows its glyphs cover
    // within half a pixel of y2 / 2 (y2 is twice the point's y, as the
    // point may lie between two rows).
    testing::AssertionResult DrewCentred(CFont& font, const char* text, int32_t x, int32_t y2, Rows* drawn = nullptr)
    {
        for (int32_t top = y2 / 2 - 40; top <= y2 / 2 + 40; ++top) {
            if (FindText(m_Screen, font, text, x, top, CFont::kCentered) == kNotDrawn)
                continue;
            const Rows rows = InkRowsOf(font, text, x, top);
            if (drawn)
                *drawn = rows;
            if (std::abs(rows.first + rows.last + 1 - y2) <= 1)
                return testing::AssertionSuccess();
            return testing::AssertionFailure() << "\"" << text << "\" covers rows " << rows.first << " to "
                                               << rows.last << ", not around " << y2 / 2.0;
        }
        return testing::AssertionFailure() << "\"" << text << "\" is not drawn";
    }
    int32_t HintY2() { return 2 * (300 + 10 * m_Win.GetPointSizeInPixels()); }
};

TEST_F(LevelOverlaysTest, TheFirstFrameAfterALevelStartsShowsNeitherTheWorldNorTheDisplay)
{
    WriteLevel(2, LevelText("NUM EZT = 3\n"));
    Game().StartLevel(2);
    Draw();
    EXPECT_TRUE(m_Screen.m_Renders.empty());
    EXPECT_TRUE(BlitsOf(m_Screen, Picture(HudFrame::WeaponSelect)).empty());
    // The Escape line is there from the first frame, its middle half a
    // point size above the bottom edge, and none of it below that edge.
    Rows escape;
    EXPECT_TRUE(DrewCentred(m_Win, "Press Esc Key for Menu", 400, 1200 - m_Win.GetPointSizeInPixels(), &escape));
    EXPECT_LE(escape.last, 599);
    // One update on: the backdrop and the display.
    RunGame(1);
    Draw();
    EXPECT_FALSE(m_Screen.m_Renders.empty());
    EXPECT_EQ(BlitsOf(m_Screen, Picture(HudFrame::WeaponSelect)).size(), 1u);
}

TEST_F(LevelOverlaysTest, ThePointerOfPlayIsTheDirectionCursorOutsideTheMenus)
{
    GetMouseState()->SetCursorSequence(nullptr, false, false, false);
    Draw();
    EXPECT_EQ(GetMouseState()->GetCursorSequence(), Picture(HudSequence::DirCursor));
}

TEST_F(LevelOverlaysTest, TheThrustHintShowsOnTheFirstLevelOnlyAndNotWithAlwaysThrust)
{
    const struct {
        uint32_t level;
        bool alwaysThrust;
        bool shown;
    } cases[] = { { 1, false, true }, { 2, false, false }, { 1, true, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Game().SetLevelNumber(c.level);
        Game().SetAlwaysThrust(c.alwaysThrust);
        Game().ShowThrustHint();
        Game().SetThrustHintDismissed(false);
        bool drawn = false;
        for (int frame = 0; frame < 20; ++frame) {
            Draw();
            drawn = drawn || DrewCentred(m_Win, "Press Space Bar To Thrust", 400, HintY2());
        }
        EXPECT_EQ(drawn, c.shown);
    }
    Game().SetAlwaysThrust(false);
}

TEST_F(LevelOverlaysTest, TheThrustHintFadesInAFifteenthAFrameAndOutOnceThrustIsPressed)
{
    Game().SetLevelNumber(1);
    Game().ShowThrustHint();
    // The text takes the hint's opacity through the transparent mode.
    struct Faded : RecordingFrame {
        bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override
        {
            m_Opacities.push_back(type->GetOpacity());
            return RecordingFrame::Blit(source, sourceRect, destRect, type);
        }
        std::vector<float> m_Opacities;
    } screen;
    UsePlayfieldTarget(&screen);
    Game().SetLevelClock(0.0f);
    for (int frame = 1; frame <= 16; ++frame) {
        Game().DrawLevelOverlays();
        EXPECT_NEAR(Game().GetHintOpacity(), std::min(float(frame) / 15.0f, 1.0f), 1e-5f);
    }
    EXPECT_NEAR(*std::min_element(screen.m_Opacities.begin(), screen.m_Opacities.end()), 1.0f / 15.0f, 1e-5f);
    EXPECT_EQ(CBlitTrans::GetInstance().GetOpacity(), 1.0f);

    // Thrust pressed: dismissed, and it fades out over 15 frames.
    KeyDown(SDL_SCANCODE_SPACE);
    RunFrame();
    Ship().GetControls()->Poll(false, false);
    Game().DrawLevelOverlays();
    EXPECT_TRUE(Game().WasThrustHintDismissed());
    for (int frame = 1; frame <= 15; ++frame)
        Game().DrawLevelOverlays();
    EXPECT_NEAR(Game().GetHintOpacity(), 0.0f, 1e-6f);
    Game().DrawLevelOverlays();
    EXPECT_EQ(Game().GetHintOpacity(), 0.0f);
    KeyUp(SDL_SCANCODE_SPACE);
    UsePlayfieldTarget(&m_Screen);
    Draw();
    EXPECT_FALSE(DrewCentred(m_Win, "Press Space Bar To Thrust", 400, HintY2()));
}

TEST_F(LevelOverlaysTest, TheMinesHintShowsAfterTenMinutesOfUnusedMinesUntilOneIsDropped)
{
    Game().SetMinesUnusedTime(599.0f);
    Draw();
    EXPECT_FALSE(DrewCentred(m_Win, "Press Right Mouse Button To Use Mines", 400, HintY2()));
    Ship().Update(2.0f);
    EXPECT_FLOAT_EQ(Game().GetMinesUnusedTime(), 601.0f);
    for (int frame = 0; frame < 3; ++frame) {
        Draw();
        EXPECT_TRUE(DrewCentred(m_Win, "Press Right Mouse Button To Use Mines", 400, HintY2()));
    }
    Ship().DropMine(CPlayerShip::kNormalMine);
    Draw();
    EXPECT_FALSE(DrewCentred(m_Win, "Press Right Mouse Button To Use Mines", 400, HintY2()));
}

TEST_F(LevelOverlaysTest, TheCountdownDigitBurstsInStretchedAndFadesAtTheScreensCentre)
{
    // Nothing else on the screen: the level clock has not moved.
    Game().SetLevelClock(0.0f);
    // The white digit over the game's black: its brightness is its opacity.
    const struct {
        float timeLeft;
        HudFrame digit;
        float widthRatio;
        uint32_t alpha;
    } cases[] = { { 3.10f, HudFrame::BonusCountDown3, 8.69f, 20 }, { 2.6f, HudFrame::BonusCountDown3, 1.0f, 17 },
        { 1.95f, HudFrame::BonusCountDown2, 1.0f, 80 }, { 2.3f, HudFrame::BonusCountDown1, 0.0f, 0 },
        { 0.0f, HudFrame::BonusCountDown1, 0.0f, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeLeft);
        RecordingFrame screen;
        screen.m_Pixels.FillWithColor(CColor(0, 0, 0, 255));
        UsePlayfieldTarget(&screen);
        Game().GetLevelInfo().m_TimeLeft = c.timeLeft;
        Game().DrawLevelOverlays();
        // The drawn digit's bounding box and brightness, in the rows of the
        // 96-pixel digit around the centre.
        int32_t left = 800, right = -1;
        uint32_t brightness = 0;
        for (int32_t y = 255; y < 345; ++y) {
            for (int32_t x = 0; x < 800; ++x) {
                CColor pixel;
                screen.m_Pixels.GetPixelColor(x, y, pixel);
                if (pixel.GetRed() == 0)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                brightness = std::max(brightness, uint32_t(pixel.GetRed()));
            }
        }
        size_t digits = 0;
        for (const auto& render : screen.m_Renders) {
            const bool isDigit = render.source == Picture(HudFrame::BonusCountDown1)
                || render.source == Picture(HudFrame::BonusCountDown2) || render.source == Picture(HudFrame::BonusCountDown3);
            digits += isDigit ? 1 : 0;
            if (isDigit) {
                EXPECT_EQ(render.source, Picture(c.digit));
                EXPECT_FLOAT_EQ(render.x, 400.0f);
                EXPECT_FLOAT_EQ(render.y, 300.0f);
                EXPECT_EQ(render.color.GetAlpha(), c.alpha);
            }
        }
        if (c.widthRatio == 0.0f) {
            EXPECT_EQ(digits, 0u);
            EXPECT_EQ(right, -1);
            continue;
        }
        EXPECT_EQ(digits, 1u);
        EXPECT_NEAR(float(right - left + 1) / 64.0f, c.widthRatio, 0.05f);
        EXPECT_NEAR((left + right + 1) / 2, 400, 1);
        EXPECT_NEAR(float(brightness), float(c.alpha), 3.0f);
    }
    UsePlayfieldTarget(&m_Screen);
}

TEST_F(LevelOverlaysTest, AfterAScreenModeChangeThePlayfieldViewsTheWholeScreen)
{
    CVirtualFrame* playfield = Game().GetPlayfield();
    ASSERT_NE(playfield, nullptr);
    playfield->SetViewport(16, 8, 320, 200);
    Game().OnScreenModeChanged();
    const CRect& view = playfield->GetViewport();
    EXPECT_EQ(view.left, 0);
    EXPECT_EQ(view.top, 0);
    EXPECT_EQ(view.right, int32_t(GetScreenFrame().GetWidth()));
    EXPECT_EQ(view.bottom, int32_t(GetScreenFrame().GetHeight()));
    EXPECT_GT(view.right, 320);
}

} // namespace
