// The heads-up display and the tally over the data the build makes, read
// back from the screen of the whole game in a known state: the spare lives,
// the weapon panel's icons, counts and highlights by pixel at their slots,
// the score at the top right, the goal line's time left, the gauge's length
// at a full shield; the tally's panel, lines and lives earned. A text is found by the
// pixels it changes: every pixel its glyphs cover fully has changed, and
// none they leave untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/math/Color.h"
#include "game/BuiltDataScene.h"
#include "game/core/DrovaGame.h"
#include "game/frontend/HudGauge.h"
#include "game/frontend/HudPictures.h"
#include "game/levels/LevelInfo.h"
#include "game/sprites/ExitGate.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/RadarFrame.h"
#include "graphics/frames/Frame.h"
#include "overlays/pictures/PictureLibraries.h"
#include "ui/fonts/Font.h"

namespace game_test {
namespace {

// A time-out level of the data.
constexpr uint32_t kTimeOutLevel = 6;
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

uint32_t At(const golden::Picture& picture, int32_t x, int32_t y)
{
    return picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)];
}

// The largest difference of a colour channel.
int32_t Difference(uint32_t a, uint32_t b)
{
    int32_t most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF)));
    return most;
}

uint32_t PixelOf(CFrame& frame, int32_t x, int32_t y)
{
    CColor color;
    frame.GetPixelColor(x, y, color);
    return color.GetPixel32() & 0xFFFFFFu;
}

struct Box {
    int32_t left, top, right, bottom;
};

// A picture drawn over another at an offset from its top left.
struct Cover {
    CFrame* frame = nullptr;
    int32_t dx = 0, dy = 0;
    bool Hides(int32_t x, int32_t y) const
    {
        if (!frame || x < dx || y < dy || x - dx >= int32_t(frame->GetWidth())
            || y - dy >= int32_t(frame->GetHeight()))
            return false;
        CColor color;
        frame->GetPixelColor(x - dx, y - dy, color);
        return color.GetAlpha() > 0;
    }
};

class PlayScreens : public BuiltDataScene {
protected:
    // A new game on Normal at the level, played until the ship is out of
    // the entry gate and the title lines stand in place.
    CDrovaGame& PlayLevel(uint32_t level)
    {
        CDrovaGame& game = StartTheGame();
        PlayNewGame(level);
        CPlayerShip& ship = *game.GetPlayerShip();
        for (uint32_t i = 0; i < 300 && (game.GetTitleTimer() > 0.0f || !ship.IsAlive() || ship.IsInGate()); ++i)
            RunGameFrame();
        // The entry gate fades out behind the ship.
        for (uint32_t i = 0; i < 45; ++i)
            RunGameFrame();
        EXPECT_TRUE(ship.IsAlive());
        EXPECT_EQ(game.GetTitleTimer(), 0.0f);
        return game;
    }
    CPlayerShip& Ship() { return *Game()->GetPlayerShip(); }
    CFrame& Picture(HudFrame id) { return *Game()->GetHudPictures().GetFrame(id); }
    CFont& Font(GameFont id) { return *Game()->GetGameFont(id); }

    // The screen as the game draws it now, with or without the display; no
    // update runs in between.
    golden::Picture Drawn(bool display = true)
    {
        Game()->SetAutopilot(!display);
        Game()->Draw();
        Game()->SetAutopilot(false);
        return PresentedPicture();
    }
    // Draws until the gauge has reached the ship's shield.
    void SettleGauge()
    {
        CHudGauge& gauge = Game()->GetShieldGauge();
        for (int i = 0; i < 60; ++i) {
            const int32_t before = gauge.GetLength();
            Drawn();
            if (gauge.GetLength() == before)
                return;
        }
        ADD_FAILURE() << "the gauge does not settle";
    }

    // Whether the text drawn by font at (x, y) is what changed between the
    // two pictures inside the box: of the pixels the glyphs cover fully
    // (drawn alone on black) none is left as it was, of those they do not
    // touch at all none changed.
    testing::AssertionResult ShowsText(const golden::Picture& with, const golden::Picture& without, CFont& font,
        const char* text, int32_t x, int32_t y, uint32_t justification, const Box& box)
    {
        std::unique_ptr<CFrame> glyphs(
            pictures_test::MakeFrame(kWidth, kHeight, [](int32_t, int32_t) { return CColor(0, 0, 0, 255); }));
        font.DrawString(glyphs.get(), x, y, CJString(text), justification);
        uint32_t covered = 0, missed = 0, stray = 0;
        for (int32_t py = box.top; py < box.bottom; ++py) {
            for (int32_t px = box.left; px < box.right; ++px) {
                const int32_t ink = Difference(PixelOf(*glyphs, px, py), 0);
                const bool changed = Difference(At(with, px, py), At(without, px, py)) > 24;
                if (ink >= 160) {
                    ++covered;
                    missed += changed ? 0 : 1;
                } else if (ink == 0 && changed) {
                    ++stray;
                }
            }
        }
        if (covered > 0 && missed <= covered / 50 && stray <= 2)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "\"" << text << "\": " << covered << " covered pixels, " << missed
                                           << " of them unchanged, " << stray << " changed outside the glyphs";
    }
    // The rows from the top of the glyphs of the text to below them.
    Box RowsOf(CFont& font, const char* text, int32_t x, int32_t y, uint32_t justification, int32_t left = 0,
        int32_t right = kWidth)
    {
        std::unique_ptr<CFrame> glyphs(
            pictures_test::MakeFrame(kWidth, kHeight, [](int32_t, int32_t) { return CColor(0, 0, 0, 255); }));
        font.DrawString(glyphs.get(), x, y, CJString(text), justification);
        Box rows { left, kHeight, right, 0 };
        for (int32_t py = 0; py < kHeight; ++py)
            for (int32_t px = left; px < right; ++px)
                if (PixelOf(*glyphs, px, py) != 0) {
                    rows.top = std::min(rows.top, py);
                    rows.bottom = std::max(rows.bottom, py + 1);
                }
        return rows;
    }
    // The frame's opaque pixels that no pixel of the cover hides: all of
    // them, or those that show unchanged on the screen at (x, y).
    static uint32_t OpaquePixels(CFrame& frame, const Cover& cover = {}, const golden::Picture* screen = nullptr,
        int32_t x = 0, int32_t y = 0)
    {
        uint32_t count = 0;
        for (int32_t fy = 0; fy < int32_t(frame.GetHeight()); ++fy)
            for (int32_t fx = 0; fx < int32_t(frame.GetWidth()); ++fx) {
                CColor color;
                frame.GetPixelColor(fx, fy, color);
                if (color.GetAlpha() != 255 || cover.Hides(fx, fy))
                    continue;
                if (!screen || Difference(At(*screen, x + fx, y + fy), color.GetPixel32() & 0xFFFFFFu) <= 2)
                    ++count;
            }
        return count;
    }
    static uint32_t SameOpaquePixels(const golden::Picture& screen, CFrame& frame, int32_t x, int32_t y,
        const Cover& cover = {})
    {
        return OpaquePixels(frame, cover, &screen, x, y);
    }
    // How many pixels of the box differ between the pictures.
    static uint32_t Changed(const golden::Picture& a, const golden::Picture& b, const Box& box)
    {
        uint32_t changed = 0;
        for (int32_t y = box.top; y < box.bottom; ++y)
            for (int32_t x = box.left; x < box.right; ++x)
                changed += Difference(At(a, x, y), At(b, x, y)) > 24 ? 1 : 0;
        return changed;
    }
};

TEST_F(PlayScreens, TheHeadsUpDisplayInPlay)
{
    CDrovaGame& game = PlayLevel(kTimeOutLevel);
    CPlayerShip& ship = Ship();
    // The known state: four lives, 1500 spread-gun shots, 12 red missiles
    // chosen, the first mines chosen, a score, a full shield and 12.6 s left.
    ship.SetLives(4);
    ship.AddAmmunition(2, 1500, true);
    ship.AddAmmunition(5, 12, true);
    ship.SwitchGun(5, true);
    ship.AddMines(CPlayerShip::kElectroMine, 3, true);
    ship.SwitchMine(CPlayerShip::kNormalMine, true);
    ship.AddPoints(12345 - ship.GetPoints());
    ship.m_Health = 350.0f;
    game.GetLevelInfo().m_TimeLeft = 12.6f;
    SettleGauge();
    EXPECT_EQ(game.GetShieldGauge().GetLength(), 553);
    const golden::Picture hud = Drawn();
    const golden::Picture bare = Drawn(false);
    SavePicture("hud");
    EXPECT_TRUE(golden::MatchesGolden(hud, "game/hud"));

    // The radar's screen (rows 9 to 110 of the radar) is laid under with
    // its dark green from its top row down, no bare band at the top: a
    // column clear of the grid lines shows it on every row but a blip's.
    const int32_t radarTop = kHeight - int32_t(game.GetRadar()->GetHeight());
    uint32_t underRows = 0;
    for (int32_t y = 10; y < 111; ++y) {
        const uint32_t pixel = At(hud, 30, radarTop + y);
        underRows += ((pixel >> 8) & 0xFF) > ((pixel >> 16) & 0xFF) + 6 ? 1 : 0;
    }
    EXPECT_GE(underRows, 96u);

    CFont& ocr = Font(GameFont::Ocr);
    CFont& small = Font(GameFont::Small);
    const int32_t points = ocr.GetPointSizeInPixels();
    // The score right-aligned ten pixels from the right edge, 3P/2 down.
    const Box score = RowsOf(ocr, "12345", kWidth - 10, 3 * points / 2, CFont::kRight, 560);
    EXPECT_TRUE(ShowsText(hud, bare, ocr, "12345", kWidth - 10, 3 * points / 2, CFont::kRight, score));
    // The goal line two point sizes down, below the title's glyphs.
    CJString title;
    title.Format("%u  %s", kTimeOutLevel, game.GetLevelInfo().m_LevelName);
    Box goal = RowsOf(ocr, "Time Remaining = 13", kWidth / 2, 2 * points, CFont::kCentered, 150, 650);
    goal.top = std::max(goal.top, RowsOf(ocr, title.GetCString(), kWidth / 2, points, CFont::kCentered).bottom);
    EXPECT_TRUE(ShowsText(hud, bare, ocr, "Time Remaining = 13", kWidth / 2, 2 * points, CFont::kCentered, goal));
    EXPECT_FALSE(ShowsText(hud, bare, ocr, "Time Remaining = 12", kWidth / 2, 2 * points, CFont::kCentered, goal));

    // The gauge: its bar 6 pixels into the centred background and 553 long,
    // against the same display with the shield at 0.
    const int32_t barLeft = (kWidth - game.GetShieldGauge().GetWidth()) / 2 + 6;
    const int32_t barRow = 3 + int32_t(LibraryFrame("Shield Bar Light")->GetHeight()) / 2;
    ship.m_Health = 0.0f;
    SettleGauge();
    EXPECT_EQ(game.GetShieldGauge().GetLength(), 0);
    const golden::Picture empty = Drawn();
    for (int32_t x : { 0, 300, 552 })
        EXPECT_GT(Difference(At(hud, barLeft + x, barRow), At(empty, barLeft + x, barRow)), 24) << x;
    for (int32_t x : { 553, 600, 789 })
        EXPECT_LE(Difference(At(hud, barLeft + x, barRow), At(empty, barLeft + x, barRow)), 2) << x;
    ship.m_Health = 350.0f;
    SettleGauge();

    // Three spare lives 2 pixels below the gauge, 8 in, the icon's width
    // and 2 apart; the fourth place empty.
    CFrame& life = Picture(HudFrame::ExtraLifeIcon);
    const int32_t gaugeHeight = game.GetShieldGauge().GetHeight();
    const int32_t lifeStep = int32_t(life.GetWidth()) + 2;
    auto lifeBox = [&](int32_t i) {
        return Box { 8 + i * lifeStep, gaugeHeight + 2, 8 + i * lifeStep + int32_t(life.GetWidth()),
            gaugeHeight + 2 + int32_t(life.GetHeight()) };
    };
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_GT(Changed(hud, bare, lifeBox(i)), 20u) << "life " << i;
    EXPECT_EQ(Changed(hud, bare, lifeBox(3)), 0u);

    // The weapon panel in the bottom right corner: a loaded gun's icon a
    // pixel into its slot at 5 + 29 i, a mine's at the slot's left at
    // 180 + 29 j, drawn as they are.
    CFrame& panel = Picture(HudFrame::WeaponSelect);
    const int32_t left = kWidth - int32_t(panel.GetWidth());
    const int32_t slotTop = kHeight - int32_t(panel.GetHeight()) + 5;
    // The chosen gun's highlight lies over its slot, the chosen mine's a
    // pixel left of its slot: the icons show where the highlights leave them.
    CFrame& gunLight = Picture(HudFrame::GunHighlight);
    CFrame& mineLight = Picture(HudFrame::MineHighlight);
    for (int32_t i = 0; i < 6; ++i) {
        CFrame& icon = Picture(HudFrame(uint32_t(HudFrame::RedLaserIcon) + uint32_t(i)));
        const Cover highlight { i == 4 ? &gunLight : nullptr, -1, -1 };
        const uint32_t same = SameOpaquePixels(hud, icon, left + 5 + 29 * i + 1, slotTop + 1, highlight);
        if (ship.GetAmmunition(i + 1) > 0)
            EXPECT_EQ(same, OpaquePixels(icon, highlight)) << "gun " << i + 1;
        else
            EXPECT_LT(same, OpaquePixels(icon) / 2) << "gun " << i + 1;
    }
    for (int32_t j = 0; j < 2; ++j) {
        CFrame& icon = Picture(HudFrame(uint32_t(HudFrame::MineIcon) + uint32_t(j)));
        const Cover highlight { j == 0 ? &mineLight : nullptr, -1, -1 };
        EXPECT_EQ(SameOpaquePixels(hud, icon, left + 180 + 29 * j, slotTop + 1, highlight),
            OpaquePixels(icon, highlight))
            << "mine " << j;
    }
    // The highlights' rims.
    EXPECT_GT(SameOpaquePixels(hud, gunLight, left + 5 + 29 * 4, slotTop), OpaquePixels(gunLight) * 9 / 10);
    EXPECT_GT(SameOpaquePixels(hud, mineLight, left + 179, slotTop), OpaquePixels(mineLight) * 9 / 10);

    // The counts, centred 11 pixels into a gun's slot and 10 into a mine's,
    // 27 below the slot's top, found against the same display without them:
    // 1500 shots show as 999.
    Game()->SetGameFont(GameFont::Small, nullptr);
    const golden::Picture uncounted = Drawn();
    Game()->SetGameFont(GameFont::Small, &small);
    const struct {
        int32_t slotLeft, centre;
        const char* count;
    } counts[] = { { left + 5 + 29, 11, "999" }, { left + 5 + 29 * 4, 11, "12" }, { left + 180, 10, "10" },
        { left + 180 + 29, 10, "3" } };
    for (const auto& c : counts) {
        const int32_t x = c.slotLeft + c.centre;
        const Box rows = RowsOf(small, c.count, x, slotTop + 27, CFont::kCentered, c.slotLeft - 2, c.slotLeft + 27);
        EXPECT_TRUE(ShowsText(hud, uncounted, small, c.count, x, slotTop + 27, CFont::kCentered, rows));
    }
    EXPECT_FALSE(ShowsText(hud, uncounted, small, "1500", left + 5 + 29 + 11, slotTop + 27, CFont::kCentered,
        RowsOf(small, "1500", left + 5 + 29 + 11, slotTop + 27, CFont::kCentered, left + 5 + 27, left + 5 + 29 + 27)));

    // Every mine dropped, the first mines stay chosen but their highlight
    // goes with their icon; with one life there is no spare.
    while (ship.GetMines(CPlayerShip::kElectroMine) > 0)
        ship.DropMine(CPlayerShip::kElectroMine);
    while (ship.GetMines(CPlayerShip::kNormalMine) > 0)
        ship.DropMine(CPlayerShip::kNormalMine);
    ship.SetLives(1);
    const golden::Picture later = Drawn();
    const golden::Picture laterBare = Drawn(false);
    EXPECT_EQ(ship.GetMineType(), CPlayerShip::kNormalMine);
    EXPECT_LT(SameOpaquePixels(later, mineLight, left + 179, slotTop), OpaquePixels(mineLight) / 2);
    EXPECT_LT(SameOpaquePixels(later, Picture(HudFrame::MineIcon), left + 180, slotTop + 1),
        OpaquePixels(Picture(HudFrame::MineIcon)) / 2);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(Changed(later, laterBare, lifeBox(i)), 0u) << i;
}

// Level 1's goal met: the goal line reads "Level Complete" from the moment
// the exit gate begins to fade in until the gate has taken the ship, not
// the level's goal again once the gate stops waiting.
TEST_F(PlayScreens, TheGoalLineStaysLevelCompleteWhileTheGateTakesTheShip)
{
    CDrovaGame& game = PlayLevel(1);
    CPlayerShip& ship = Ship();
    CFont& ocr = Font(GameFont::Ocr);
    const int32_t points = ocr.GetPointSizeInPixels();
    const Box goal { 150, RowsOf(ocr, "1", kWidth / 2, points, CFont::kCentered).bottom, 650, 3 * points };
    // Against the same screen without the display: in the goal line's rows
    // only its glyphs differ.
    auto showsGoal = [&](const char* line) {
        const golden::Picture with = Drawn();
        const golden::Picture without = Drawn(false);
        return ShowsText(with, without, ocr, line, kWidth / 2, 2 * points, CFont::kCentered, goal);
    };
    EXPECT_TRUE(showsGoal("Get all the EZT"));

    for (uint32_t i = 0; i < 60 && game.GetSpriteList(SpriteListId::Ezt).GetCount() > 0; ++i) {
        CGameSprite* crystal = game.GetSpriteList(SpriteListId::Ezt).GetHead();
        ship.SetPositionFrom(crystal->GetPositionValue());
        ship.m_Velocity = CFPoint {};
        RunGameFrame();
        RunGameFrame();
    }
    ASSERT_TRUE(game.IsGoalMet());
    auto& gate = *static_cast<CExitGate*>(game.GetExitGate());
    ASSERT_EQ(gate.GetState(), CExitGate::kFadingIn);
    EXPECT_TRUE(showsGoal("Level Complete")) << "fading in";
    for (int i = 0; i < 120 && gate.GetState() != CExitGate::kWaitingForShip; ++i)
        RunGameFrame();
    ASSERT_EQ(gate.GetState(), CExitGate::kWaitingForShip);
    ship.SetPositionFrom(gate.GetPositionValue());
    ship.m_Velocity = CFPoint {};
    for (int i = 0; i < 10 && gate.GetState() == CExitGate::kWaitingForShip; ++i)
        RunGameFrame();
    ASSERT_EQ(gate.GetState(), CExitGate::kShipLeaving);
    EXPECT_TRUE(showsGoal("Level Complete")) << "taking the ship";
    EXPECT_FALSE(showsGoal("Get all the EZT"));
    if (const char* folder = std::getenv("SCREEN_TEST_PNG_DIR"))
        golden::WritePng(Drawn(), std::string(folder) + "/gate_taking_the_ship.png");
}

TEST_F(PlayScreens, TheTallyAfterALevel)
{
    CDrovaGame& game = PlayLevel(kTimeOutLevel);
    CPlayerShip& ship = Ship();
    // 163 EZT brought in, 160 of them delivered in three deliveries that
    // each passed a multiple of 50; 45.4 s flown of 120 bonus seconds.
    ship.AddEztCarried(163);
    ship.DeliverEZT(60);
    ship.DeliverEZT(50);
    ship.DeliverEZT(50);
    ASSERT_EQ(ship.GetLivesEarned(), 3u);
    ship.SetLevelTime(45.4f);
    ship.AddPoints(2500 - ship.GetPoints());
    game.GetLevelInfo().m_BonusSeconds = 120;
    game.BeginTally();
    RunGameFrame();
    ASSERT_GT(game.GetTallyTimer(), 0.0f);
    const golden::Picture tally = PresentedPicture();
    SavePicture("tally");
    EXPECT_TRUE(golden::MatchesGolden(tally, "game/tally"));

    // The panel centred; without the tally's texts and counters the screen
    // would be the panel alone on black.
    CFrame& panel = Picture(HudFrame::TallyWin);
    const int32_t panelLeft = (kWidth - int32_t(panel.GetWidth())) / 2;
    const int32_t panelTop = (kHeight - int32_t(panel.GetHeight())) / 2;
    golden::Picture bare { kWidth, kHeight, std::vector<uint32_t>(size_t(kWidth * kHeight), 0u) };
    for (int32_t y = 0; y < int32_t(panel.GetHeight()); ++y)
        for (int32_t x = 0; x < int32_t(panel.GetWidth()); ++x)
            bare.pixels[size_t(panelTop + y) * size_t(kWidth) + size_t(panelLeft + x)] = PixelOf(panel, x, y);
    EXPECT_GT(OpaquePixels(panel, {}, &tally, panelLeft, panelTop), OpaquePixels(panel) * 9 / 10);

    // The lines step by L = P + 8 from 8 P below the panel's top.
    CFont& ocr = Font(GameFont::Ocr);
    const int32_t points = ocr.GetPointSizeInPixels();
    const int32_t line = points + 8;
    const int32_t levelLine = panelTop + 8 * points;
    const int32_t totalLine = levelLine + 5 * line + line + 2 * line + line + 2 * line + 3 * line / 2;
    const int32_t timeLine = totalLine + 4 * line + line;
    const int32_t livesLeft = kWidth / 2 + ocr.GetTextWidth("999");
    const struct {
        const char* text;
        int32_t y;
        int32_t right;
    } lines[] = { { "Level 6 Complete", levelLine, kWidth }, { "160", totalLine, livesLeft },
        { "1:15", timeLine, kWidth }, { "2500", timeLine + 2 * line, kWidth } };
    for (const auto& l : lines) {
        const Box rows = RowsOf(ocr, l.text, kWidth / 2, l.y, CFont::kCentered, panelLeft, l.right);
        EXPECT_TRUE(ShowsText(tally, bare, ocr, l.text, kWidth / 2, l.y, CFont::kCentered, rows));
    }
    // Three lives earned beside the total, centred on its half point size.
    CFrame& life = Picture(HudFrame::ExtraLifeIcon);
    const int32_t lifeTop = totalLine + points / 2 - int32_t(life.GetHeight()) / 2;
    for (int32_t i = 0; i < 4; ++i) {
        const uint32_t same = SameOpaquePixels(tally, life, livesLeft + i * (int32_t(life.GetWidth()) + 2), lifeTop);
        if (i < 3)
            EXPECT_EQ(same, OpaquePixels(life)) << i;
        else
            EXPECT_LT(same, OpaquePixels(life) / 2);
    }
}

} // namespace
} // namespace game_test
