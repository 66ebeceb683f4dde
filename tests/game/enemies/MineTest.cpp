// Mines: the fuse that is one pass of the animation, the explosion when a
// mine is destroyed early (and only once), the ring of seven set off by a
// mine pickup within 45 pixels, no explosions while a level clears its
// lists, and the electro mine's zaps, idle arcs, crackle and explosion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foundation/math/FastMath.h"
#include "game/enemies/MineAI.h"
#include "game/enemies/SoundedScene.h"
#include "game/enemies/TargetSelector.h"
#include "game/sprites/GoodySprite.h"

using namespace game_test;

namespace {

class MineTest : public SoundedScene {
protected:
    void SetUp() override
    {
        SoundedScene::SetUp();
        m_pMineSequence = MakeShapeSequence(45, 8, CColor(90, 90, 255, 255),
            [](Marolvent::CShape2D& shape, uint32_t) { AddCircle(shape, 0, 0, 3); });
    }
    CWorldSprite* DropMine(float x, float y)
    {
        auto* mine = new CWorldSprite();
        mine->SetSequence(m_pMineSequence);
        mine->ClearFrameFollowsAngle();
        mine->SetPosition(x, y);
        List(SpriteListId::Mines).Add(mine);
        mine->AddBehaviour(new CMineAI(m_pMineSequence));
        return mine;
    }
    uint32_t Explosions() { return List(SpriteListId::MineExplosions).GetCount(); }

    CSequence* m_pMineSequence = nullptr;
};

TEST_F(MineTest, AMineExplodesOnePassOfItsAnimationAfterItWasDropped)
{
    struct Case {
        float step;
        uint32_t update;
    };
    // 48 steps of 1/32 s make 1.5 s exactly; 45 steps of 1/30 s add up to
    // 1.49999988 in single precision, so the 46th update reaches the fuse.
    for (const Case& c : { Case { 1.0f / 32.0f, 48 }, Case { 1.0f / 30.0f, 46 } }) {
        List(SpriteListId::MineExplosions).DeleteAll();
        List(SpriteListId::Effects).DeleteAll();
        CWorldSprite* mine = DropMine(1010, 1000);
        EXPECT_EQ(CountPlaying(kDropMineRate), 1u);
        const int32_t drop = GetSoundList().FindIndexByName("DropMine.wav", -1);
        ASSERT_GE(drop, 0);
        EXPECT_EQ(GetSoundList().GetInstanceCount(uint32_t(drop)), 1u);
        uint32_t update = 0;
        while (Explosions() == 0 && update < 100) {
            ++update;
            RunUpdate(c.step);
            if (Explosions() == 0) {
                EXPECT_EQ(mine->GetFrameIndex(), FloorToInt(float(update) * c.step * 30.0f) % 45);
            }
        }
        EXPECT_EQ(update, c.update);
        // The mine went with its explosion, and its deletion made no second one.
        EXPECT_EQ(List(SpriteListId::Mines).GetCount(), 0u);
        ASSERT_EQ(Explosions(), 1u);
        CGameSprite* explosion = List(SpriteListId::MineExplosions).GetHead();
        EXPECT_FLOAT_EQ(explosion->GetPositionValue().x, 1010.0f);
        EXPECT_FLOAT_EQ(explosion->m_Damage, 175.0f);
        EXPECT_FLOAT_EQ(explosion->m_Health, 1.0f);
        EXPECT_EQ(explosion->GetSequence(), Game().GetGameSequence(GameSequence::HugeMine));
        EXPECT_FALSE(explosion->FrameFollowsAngle());
        ASSERT_EQ(List(SpriteListId::Effects).GetCount(), 1u);
        EXPECT_EQ(List(SpriteListId::Effects).GetHead()->GetSequence(),
            Game().GetGameSequence(GameSequence::LargeFire));
        EXPECT_EQ(CountPlaying(kExplodeRate), 1u);
        EXPECT_EQ(CountPlaying(kDropMineRate), 0u);
        EXPECT_EQ(GetSoundList().GetInstanceCount(uint32_t(drop)), 0u);
        GetSoundDevice().StopAllSounds();
        GetSoundDevice().NextFrame();
    }
}

TEST_F(MineTest, AMineDestroyedEarlyExplodesAtOnceAndOnlyOnce)
{
    CWorldSprite* mine = DropMine(1020, 1030);
    for (int i = 0; i < 30; ++i)
        RunUpdate();
    EXPECT_EQ(Explosions(), 0u);
    mine->Finish(); // as a shot's hit does
    RunUpdate();
    ASSERT_EQ(Explosions(), 1u);
    EXPECT_FLOAT_EQ(List(SpriteListId::MineExplosions).GetHead()->GetPositionValue().y, 1030.0f);

    // One destroyed before its first update still explodes where it lies.
    List(SpriteListId::MineExplosions).DeleteAll();
    DropMine(1200, 1100)->Finish();
    RunUpdate();
    ASSERT_EQ(Explosions(), 1u);
    EXPECT_FLOAT_EQ(List(SpriteListId::MineExplosions).GetHead()->GetPositionValue().x, 1200.0f);
}

TEST_F(MineTest, AMinePickupWithin45PixelsBurstsIntoARingOfSeven)
{
    // 45 pixels read as 44.75 through the table root, 46 are pruned by axis.
    struct Case {
        float distance;
        uint32_t kind;
        bool burst;
    };
    for (const Case& c : { Case { 45.0f, 1, true }, Case { 46.0f, 1, false }, Case { 10.0f, 2, false } }) {
        List(SpriteListId::MineExplosions).DeleteAll();
        List(SpriteListId::Goodies).DeleteAll();
        auto* goody = new CGoodySprite();
        goody->m_GoodyKind = c.kind;
        goody->SetPosition(1500.0f, 1500.0f + c.distance);
        List(SpriteListId::Goodies).Add(goody);
        DropMine(1500, 1500)->Finish();
        RunUpdate();
        ASSERT_EQ(Explosions(), c.burst ? 8u : 1u) << c.distance;
        EXPECT_EQ(goody->IsFinished(), c.burst);
        if (!c.burst)
            continue;
        // The first is the mine's; then (140, 0) turned by 2pi/7 each time
        // through the table sine and cosine, whose floored 1/4000 turns add
        // up to most of a pixel by the seventh.
        CSpriteList& explosions = List(SpriteListId::MineExplosions);
        for (uint32_t k = 0; k < 7; ++k) {
            const float angle = float(k) * kTwoPi / 7.0f;
            const CFPoint& at = explosions.GetAt(k + 1)->GetPositionValue();
            EXPECT_NEAR(at.x, 1500.0f + 140.0f * std::cos(angle), 1.0f) << k;
            EXPECT_NEAR(at.y, 1500.0f + 140.0f * std::sin(angle), 1.0f) << k;
            EXPECT_NEAR(std::hypot(at.x - 1500.0f, at.y - 1500.0f), 140.0f, 0.01f) << k;
        }
    }
}

TEST_F(MineTest, NothingExplodesWhileTheLevelClockIsAtItsFirstStep)
{
    Game().SetLevelClock(CDrovaGame::kMinimumStep);
    CWorldSprite* early = DropMine(1000, 1000);
    for (int i = 0; i < 50; ++i)
        RunUpdate();
    EXPECT_EQ(List(SpriteListId::Mines).GetCount(), 0u); // its fuse ran out
    DropMine(1100, 1000)->Finish();
    auto* electro = Place(SpriteListId::Mines, 1200, 1000);
    electro->AddBehaviour(new CElectroMineAI(electro, TargetSelector::kEnemies, 245.0f, 20.0f));
    electro->Finish();
    RunUpdate();
    EXPECT_EQ(Explosions(), 0u);
    (void)early;

    // A moment later they do.
    Game().SetLevelClock(0.0112f);
    DropMine(1100, 1000)->Finish();
    RunUpdate();
    EXPECT_EQ(Explosions(), 1u);
}

TEST_F(MineTest, AnElectroMineZapsInOrangeCracklesWithIdleArcsAndExplodes)
{
    CWorldSprite* mine = Place(SpriteListId::Mines, 1100, 1000);
    auto* electro = new CElectroMineAI(mine, TargetSelector::kEnemies, 245.0f, 20.0f);
    mine->AddBehaviour(electro);
    EXPECT_EQ(CountPlaying(kShockRate), 1u);
    Playfield().CenterOn(1100, 1000);

    // Idle: three one-strand arcs an update, 0.4 x range plus 0..19 long.
    float shortest = 1000.0f, longest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        RunUpdate();
        const CZapList& zaps = GetZapList();
        ASSERT_EQ(zaps.m_Count, 3u);
        for (uint32_t z = 0; z < zaps.m_Count; ++z) {
            const ZapRecord& arc = zaps.m_Records[z];
            const float length = std::hypot(arc.m_EndX - arc.m_StartX, arc.m_EndY - arc.m_StartY);
            shortest = std::min(shortest, length);
            longest = std::max(longest, length);
            EXPECT_EQ(arc.m_StrandCount, 1u);
            EXPECT_EQ(arc.m_Color.GetRed(), 255);
            EXPECT_EQ(arc.m_Color.GetGreen(), 159);
            EXPECT_EQ(arc.m_Color.GetBlue(), 6);
        }
    }
    EXPECT_NEAR(shortest, 98.0f, 0.01f);
    EXPECT_NEAR(longest, 117.0f, 0.01f);
    EXPECT_EQ(CountPlaying(kShockRate), 1u);

    // An enemy in range: struck each update, one two-strand zap, no arcs.
    CWorldSprite* enemy = Place(SpriteListId::Enemies, 1300, 1000);
    enemy->m_Health = 100.0f;
    RunUpdate();
    RunUpdate();
    EXPECT_FLOAT_EQ(enemy->m_Health, 60.0f);
    ASSERT_EQ(GetZapList().m_Count, 1u);
    EXPECT_EQ(GetZapList().m_Records[0].m_StrandCount, 2u);
    EXPECT_TRUE(electro->IsZapping());

    // Destroyed, it stops crackling and explodes where it was.
    mine->Finish();
    RunUpdate();
    EXPECT_EQ(CountPlaying(kShockRate), 0u);
    ASSERT_EQ(Explosions(), 1u);
    EXPECT_FLOAT_EQ(List(SpriteListId::MineExplosions).GetHead()->GetPositionValue().x, 1100.0f);
    EXPECT_EQ(CountPlaying(kExplodeRate), 1u);
}

} // namespace
