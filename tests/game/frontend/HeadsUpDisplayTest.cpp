// The heads-up display over made-to-measure pictures: the spare lives, the
// weapon panel's slots, counts and highlights, the score at the top right,
// the gauge's length at a full shield, the counter of the level's goal,
// "Game Over" with its fade, and nothing while the autopilot flies.
#include <gtest/gtest.h>

#include "game/frontend/HudScene.h"
#include "game/levels/LevelInfo.h"
#include "game/sprites/EnemySprite.h"
#include "graphics/blit/BlitNormal.h"

using namespace game_test;

namespace {

class HeadsUpDisplayTest : public HudScene {
protected:
    void SetUp() override
    {
        HudScene::SetUp();
        MakeFlyingShip(1000, 1000);
    }
    // One frame of the display on a fresh target.
    void Draw()
    {
        m_Screen.Forget();
        Game().DrawHUD();
    }
    // The gauge's picture is 14 high: lives 2 below it, the counter 25.
    static constexpr int32_t kGaugeHeight = 14;
    // The panel (244 x 48) sits in the bottom right corner.
    static constexpr int32_t kPanelLeft = 800 - 244;
    static constexpr int32_t kSlotTop = 600 - 48 + 5;
};

TEST_F(HeadsUpDisplayTest, ShowsASpareLifeIconForEachLifeButTheOneFlying)
{
    const struct {
        uint32_t lives;
        std::vector<int32_t> lefts;
    } cases[] = { { 4, { 8, 26, 44 } }, { 1, {} }, { 2, { 8 } } };
    for (const auto& c : cases) {
        Ship().SetLives(c.lives);
        Draw();
        const auto icons = BlitsOf(m_Screen, Picture(HudFrame::ExtraLifeIcon));
        ASSERT_EQ(icons.size(), c.lefts.size()) << c.lives << " lives";
        for (size_t i = 0; i < icons.size(); ++i) {
            EXPECT_EQ(icons[i].destRect.left, c.lefts[i]);
            EXPECT_EQ(icons[i].destRect.top, kGaugeHeight + 2);
            EXPECT_EQ(icons[i].type, &CBlitTrans::GetInstance());
        }
    }
}

TEST_F(HeadsUpDisplayTest, TheWeaponPanelShowsLoadedSlotsWithCountsUpTo999AndTheChosenHighlights)
{
    Ship().AddAmmunition(2, 1500, true);
    Ship().AddAmmunition(5, 12, true);
    Ship().SwitchGun(5, true);
    Draw();
    ASSERT_EQ(BlitsOf(m_Screen, Picture(HudFrame::WeaponSelect)).size(), 1u);
    EXPECT_EQ(BlitsOf(m_Screen, Picture(HudFrame::WeaponSelect))[0].destRect.left, kPanelLeft);
    // Slot i of gun i + 1 at 5 + 29 i: the icon a pixel in, the count
    // centred 11 pixels in and 27 below the slot's top.
    const struct {
        HudFrame icon;
        int32_t slot;
        const char* count;
    } loaded[] = { { HudFrame::SpreadGunIcon, 1, "999" }, { HudFrame::RedMissileIcon, 4, "12" } };
    for (const auto& l : loaded) {
        const int32_t slotLeft = kPanelLeft + 5 + 29 * l.slot;
        const auto icon = BlitsOf(m_Screen, Picture(l.icon));
        ASSERT_EQ(icon.size(), 1u);
        EXPECT_EQ(icon[0].destRect.left, slotLeft + 1);
        EXPECT_EQ(icon[0].destRect.top, kSlotTop + 1);
        EXPECT_EQ(icon[0].type, &CBlitNormal::GetInstance());
        EXPECT_TRUE(DrewText(m_Screen, m_Small, l.count, slotLeft + 11, kSlotTop + 27, CFont::kCentered));
    }
    for (HudFrame empty : { HudFrame::RedLaserIcon, HudFrame::QuadLaserIcon, HudFrame::BlueMissileIcon,
             HudFrame::DrovaerMissileIcon, HudFrame::ElectroMineIcon })
        EXPECT_TRUE(BlitsOf(m_Screen, Picture(empty)).empty());
    const auto gun = BlitsOf(m_Screen, Picture(HudFrame::GunHighlight));
    ASSERT_EQ(gun.size(), 1u);
    EXPECT_EQ(gun[0].destRect.left, kPanelLeft + 5 + 29 * 4);
    EXPECT_EQ(gun[0].destRect.top, kSlotTop);

    // The ten mines of a new life in the first mine slot at 180, highlighted
    // at 179 while there are any.
    const auto mines = BlitsOf(m_Screen, Picture(HudFrame::MineIcon));
    ASSERT_EQ(mines.size(), 1u);
    EXPECT_EQ(mines[0].destRect.left, kPanelLeft + 180);
    EXPECT_TRUE(DrewText(m_Screen, m_Small, "10", kPanelLeft + 190, kSlotTop + 27, CFont::kCentered));
    auto highlight = BlitsOf(m_Screen, Picture(HudFrame::MineHighlight));
    ASSERT_EQ(highlight.size(), 1u);
    EXPECT_EQ(highlight[0].destRect.left, kPanelLeft + 179);
    // The mines dropped, the type stays chosen but its highlight goes.
    while (Ship().GetMines(CPlayerShip::kNormalMine) > 0)
        Ship().DropMine(CPlayerShip::kNormalMine);
    EXPECT_EQ(Ship().GetMineType(), CPlayerShip::kNormalMine);
    Draw();
    EXPECT_TRUE(BlitsOf(m_Screen, Picture(HudFrame::MineHighlight)).empty());
    EXPECT_TRUE(BlitsOf(m_Screen, Picture(HudFrame::MineIcon)).empty());
    // Electro mines in the second slot, highlighted once chosen.
    Ship().AddMines(CPlayerShip::kElectroMine, 4, true);
    Ship().SwitchMine(CPlayerShip::kElectroMine, true);
    Draw();
    highlight = BlitsOf(m_Screen, Picture(HudFrame::MineHighlight));
    ASSERT_EQ(highlight.size(), 1u);
    EXPECT_EQ(highlight[0].destRect.left, kPanelLeft + 179 + 29);
    EXPECT_TRUE(DrewText(m_Screen, m_Small, "4", kPanelLeft + 180 + 29 + 10, kSlotTop + 27, CFont::kCentered));
}

TEST_F(HeadsUpDisplayTest, TheScoreIsRightAlignedTenPixelsFromTheRightEdge)
{
    Ship().AddPoints(12345);
    Draw();
    // 3 P / 2 down, P = 14.
    EXPECT_TRUE(DrewText(m_Screen, m_Ocr, "12345", 790, 21, CFont::kRight));
}

TEST_F(HeadsUpDisplayTest, TheGaugeGrowsFifteenPixelsAFrameTo553AtAFullShield)
{
    CHudGauge& gauge = Game().GetShieldGauge();
    EXPECT_EQ(Ship().m_Health, 350.0f);
    uint32_t frames = 0;
    while (gauge.GetLength() < 553 && frames < 100) {
        Draw();
        ++frames;
    }
    EXPECT_EQ(frames, 37u);
    Draw();
    EXPECT_EQ(gauge.GetLength(), 553);
    // The bar starts 6 pixels into the centred background and ends at 559.
    CColor bar, past;
    m_Screen.m_Pixels.GetPixelColor(558, 5, bar);
    m_Screen.m_Pixels.GetPixelColor(559, 5, past);
    EXPECT_EQ(bar.GetBlue(), 255u);
    EXPECT_EQ(past.GetBlue(), 60u);
}

TEST_F(HeadsUpDisplayTest, TheCounterBlockCountsTheLevelsGoal)
{
    // Three crystals in play and one not yet active.
    CSequence* crystal = MakeDiscSequence(6, CColor(80, 255, 160, 255));
    for (int i = 0; i < 4; ++i)
        AddSprite(SpriteListId::Ezt, crystal, 200.0f + 50.0f * float(i), 300.0f)->SetActive(i != 3);
    Draw();
    const auto frame = BlitsOf(m_Screen, Picture(HudFrame::EztCounterFrame));
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].destRect.left, 8);
    EXPECT_EQ(frame[0].destRect.top, kGaugeHeight + 25);
    EXPECT_TRUE(DrewText(m_Screen, m_Small, "3", 8 + 25, kGaugeHeight + 25 + 8, CFont::kCentered));
    EXPECT_TRUE(BlitsOf(m_Screen, Picture(HudFrame::BadguyCounter)).empty());

    // A kill-them-all level counts the bad guys.
    Game().GetLevelInfo().m_KillThemAll = 1;
    for (int i = 0; i < 2; ++i) {
        auto* enemy = new CEnemySprite();
        enemy->m_bBadGuy = 1;
        enemy->SetPosition(500, 500);
        List(SpriteListId::Enemies).Add(enemy);
    }
    List(SpriteListId::Enemies).Add(new CEnemySprite());
    Draw();
    const auto badGuy = BlitsOf(m_Screen, Picture(HudFrame::BadguyCounter));
    ASSERT_EQ(badGuy.size(), 1u);
    EXPECT_EQ(badGuy[0].destRect.left, 8 + 4);
    EXPECT_EQ(badGuy[0].destRect.top, kGaugeHeight + 25 + 2);
    EXPECT_TRUE(DrewText(m_Screen, m_Small, "2", 8 + 25, kGaugeHeight + 25 + 8, CFont::kCentered));
}

TEST_F(HeadsUpDisplayTest, GameOverIsCentredAndFadesOutInItsLastSecond)
{
    struct Seen : RecordingFrame {
        bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override
        {
            if (source == m_pWatched)
                m_Opacities.push_back(type->GetOpacity());
            return RecordingFrame::Blit(source, sourceRect, destRect, type);
        }
        CFrameInterface* m_pWatched = nullptr;
        std::vector<float> m_Opacities;
    } screen;
    UsePlayfieldTarget(&screen);
    screen.m_pWatched = Picture(HudFrame::GameOver);
    const struct {
        float timer;
        std::vector<float> opacities;
    } cases[] = { { 2.0f, { 1.0f } }, { 0.75f, { 0.5f } }, { 0.3f, { 0.0f } }, { 0.0f, {} } };
    for (const auto& c : cases) {
        Game().SetGameOverTimer(c.timer);
        screen.Forget();
        screen.m_Opacities.clear();
        Game().DrawHUD();
        EXPECT_EQ(screen.m_Opacities, c.opacities) << c.timer;
        const auto blits = BlitsOf(screen, Picture(HudFrame::GameOver));
        if (!blits.empty()) {
            EXPECT_EQ(blits[0].destRect.left, 200);
            EXPECT_EQ(blits[0].destRect.top, 250);
        }
    }
    EXPECT_EQ(CBlitTrans::GetInstance().GetOpacity(), 1.0f);
}

TEST_F(HeadsUpDisplayTest, TheTitleAndGoalLinesFadeInAtTheirAnimatedPlaces)
{
    // Each blit with the transparent mode's opacity at that moment.
    struct Faded : RecordingFrame {
        bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override
        {
            m_Opacities.push_back(type->GetOpacity());
            return RecordingFrame::Blit(source, sourceRect, destRect, type);
        }
        std::vector<float> m_Opacities;
    } screen;
    UsePlayfieldTarget(&screen);
    auto draw = [&] {
        screen.Forget();
        screen.m_Opacities.clear();
        Game().DrawHUD();
    };
    // The opacity the text centred on the screen's middle at y was drawn
    // with; -1 when it was not drawn there.
    auto opacityOf = [&](const char* text, int32_t y) {
        const size_t at = FindText(screen, m_Ocr, text, 400, y, CFont::kCentered);
        return at == kNotDrawn ? -1.0f : screen.m_Opacities[at];
    };
    WriteLevel(2, LevelText("LEVEL NAME = Deep Field\nLEVEL TIME OUT TIME = 1800\n"));
    Game().StartLevel(2);
    // Six updates in, the title has run five thirtieths of a second: at half
    // strength in the middle of the screen; the goal line is not yet there.
    RunGame(6);
    draw();
    EXPECT_NEAR(opacityOf("2  Deep Field", 300), 0.5f, 1e-5f);
    EXPECT_EQ(opacityOf("Time Remaining = 60", 300), 0.0f);
    // After its three seconds both stand at full strength, the title a
    // point size down, the goal line two; the time left shows rounded.
    RunGame(90);
    Game().GetLevelInfo().m_TimeLeft = 12.6f;
    draw();
    EXPECT_EQ(opacityOf("2  Deep Field", 14), 1.0f);
    EXPECT_EQ(opacityOf("Time Remaining = 13", 28), 1.0f);
    EXPECT_EQ(CBlitTrans::GetInstance().GetOpacity(), 1.0f);
    UsePlayfieldTarget(&m_Screen);
}

TEST_F(HeadsUpDisplayTest, NothingIsDrawnWhileTheAutopilotFlies)
{
    Game().SetAutopilot(true);
    Draw();
    EXPECT_TRUE(m_Screen.m_Blits.empty());
    EXPECT_TRUE(m_Screen.m_Renders.empty());
    Game().SetAutopilot(false);
}

} // namespace
