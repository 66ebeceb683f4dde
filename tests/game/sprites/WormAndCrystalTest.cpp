// The Death Worm's body (nine links that touch what they lie on, drawn
// under the head, bursting when the worm goes) and the EZT crystal's ring,
// which stays on the crystal across the world's seams.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/math/Random.h"
#include "game/RecordingFrame.h"
#include "game/sprites/AnimationAI.h"
#include "game/sprites/ChainLink.h"
#include "game/sprites/DeathWormSprite.h"
#include "game/sprites/EZTSprite.h"
#include "game/sprites/MaceChain.h"
#include "game/sprites/ShipScene.h"
#include "game/sprites/SpriteAI.h"
#include "graphics/frames/sequences/Sequence.h"

using namespace game_test;

namespace {

class WormAndCrystalTest : public ShipScene {
protected:
    void SetUp() override
    {
        ShipScene::SetUp();
        m_pSegment = MakeDiscSequence(8, CColor(90, 160, 60, 255));
        m_pTail = MakeDiscSequence(5, CColor(60, 120, 40, 255));
        m_pHead = MakeDiscSequence(12, CColor(150, 200, 90, 255));
        Game().SetGameSequence(GameSequence::DeathWormSegment, m_pSegment);
        Game().SetGameSequence(GameSequence::DeathWormTail, m_pTail);
    }
    CDeathWormSprite* MakeWorm(float x, float y)
    {
        auto* worm = new CDeathWormSprite();
        worm->SetSequence(m_pHead);
        worm->SetPosition(x, y);
        worm->LayOut();
        List(SpriteListId::Enemies).Add(worm);
        return worm;
    }

    CSequence* m_pSegment = nullptr;
    CSequence* m_pTail = nullptr;
    CSequence* m_pHead = nullptr;
};

TEST_F(WormAndCrystalTest, AWormsBodyIsNineLinksWithoutDragOrClank)
{
    CDeathWormSprite* worm = MakeWorm(1000, 1000);
    CMaceChain& body = worm->GetBody();
    ASSERT_EQ(body.GetCount(), 9u);
    EXPECT_EQ(body.GetFirstLink()->GetPredecessor(), worm);
    for (uint32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(body.GetLink(i)->GetSequence(), i < 8 ? m_pSegment : m_pTail) << i;
        EXPECT_EQ(body.GetLink(i)->GetDrag(), 0.0f) << i;
        EXPECT_EQ(body.GetLink(i)->GetPositionValue().x, 1000.0f) << "laid out on the head";
    }
    // The head crawls on; the body follows it and comes to rest with it.
    worm->m_Velocity = { 6.0f, 0.0f };
    worm->SetDrag(1.0f);
    for (int i = 0; i < 30; ++i)
        RunUpdate();
    // Ropes: 0.85 x 9 to the head, 0.85 x 18 between segments, 0.85 x 15 to the tail.
    const float length = 0.85f * (9.0f + 7.0f * 18.0f + 15.0f);
    EXPECT_NEAR(body.GetLink(8)->GetPositionValue().x, worm->GetPositionValue().x - length, 2.0f);
    EXPECT_EQ(body.GetLink(8)->GetPositionValue().y, 1000.0f);

    // Drawn body first, then the head; while materialising only the head
    // (under its sparkle).
    RecordingFrame frame;
    UsePlayfieldTarget(&frame);
    Playfield().CenterOn(worm->GetPositionValue().x, worm->GetPositionValue().y);
    worm->Draw(&frame);
    ASSERT_EQ(frame.m_Renders.size(), 10u);
    EXPECT_EQ(frame.m_Renders[0].source, m_pSegment->GetFrame(0));
    EXPECT_EQ(frame.m_Renders[8].source, m_pTail->GetFrame(0));
    EXPECT_EQ(frame.m_Renders[9].source, m_pHead->GetFrame(0));
    frame.Forget();
    worm->StartMaterialising();
    worm->Draw(&frame);
    EXPECT_TRUE(frame.m_Renders.empty()) << "the first second is sparkles only";
    EXPECT_FALSE(frame.m_Points.empty());
}

TEST_F(WormAndCrystalTest, AWormTouchesTheShipWithItsTailAsWithItsHead)
{
    CDeathWormSprite* worm = MakeWorm(3860, 500);
    // The body stretched out across the seam, 18 pixels a link.
    for (uint32_t i = 0; i < 9; ++i) {
        float x = 3860.0f + 18.0f * float(i + 1);
        if (x >= 3872.0f)
            x -= 3872.0f;
        worm->GetBody().GetLink(i)->SetPosition(x, 500);
    }
    CWorldSprite* ship = Place(SpriteListId::Goodies, 156, 500);
    ship->SetSequence(MakeDiscSequence(6, CColor(255, 255, 255, 255)));
    EXPECT_FALSE(worm->CollidesWith(nullptr, ship, nullptr)) << "the head is out of reach";
    EXPECT_TRUE(worm->CollidesWithBody(ship)) << "the tail lies on the ship";
    ship->SetPosition(3862, 508);
    EXPECT_TRUE(worm->CollidesWithBody(ship)) << "the head";
    ship->SetPosition(1000, 1000);
    EXPECT_FALSE(worm->CollidesWithBody(ship));
    ship->SetPosition(156, 500);
    worm->StartMaterialising();
    EXPECT_FALSE(worm->CollidesWithBody(ship)) << "not while the worm cannot be touched";
}

TEST_F(WormAndCrystalTest, ADestroyedWormBurstsAtEveryLink)
{
    CDeathWormSprite* worm = MakeWorm(1000, 1000);
    for (uint32_t i = 0; i < 9; ++i)
        worm->GetBody().GetLink(i)->SetPosition(1000.0f + 10.0f * float(i), 1000);
    constexpr uint32_t kSeed = 7717;
    CRandom expected;
    expected.Seed(kSeed);
    EffectRandom.Seed(kSeed);
    const GameSequence bursts[] = { GameSequence::SmallGore, GameSequence::LargeGore, GameSequence::SmallFire,
        GameSequence::LargeFire };
    worm->Finish();
    List(SpriteListId::Enemies).UpdateAll(kTick);
    CSpriteList& effects = List(SpriteListId::Effects);
    ASSERT_EQ(effects.GetCount(), 9u);
    uint32_t i = 0;
    for (CGameSprite* s = effects.GetHead(); s; s = s->GetNextInList(), ++i) {
        EXPECT_EQ(s->GetSequence(), Game().GetGameSequence(bursts[expected.GetInt(4)])) << i;
        EXPECT_EQ(s->GetPositionValue().x, 1000.0f + 10.0f * float(i));
    }
}

TEST_F(WormAndCrystalTest, AnEztCrystalsRingSitsOnTheCrystalAcrossTheSeam)
{
    CSequence* ring = MakeShapeSequence(6, 40, CColor(80, 255, 200, 255),
        [](Marolvent::CShape2D& shape, uint32_t i) { AddCircle(shape, 0, 0, 12.0f + float(i)); });
    auto* crystal = new CEZTSprite();
    crystal->SetSequence(MakeDiscSequence(8, CColor(80, 255, 120, 255)));
    crystal->SetRingSequence(ring);
    crystal->SetPosition(3866, 3228);
    crystal->m_Velocity = { 2.5f, 1.5f };
    crystal->SetDrag(1.0f);
    List(SpriteListId::Ezt).Add(crystal);
    RecordingFrame frame;
    UsePlayfieldTarget(&frame);
    for (int i = 0; i < 8; ++i) {
        RunUpdate();
        const CGameSprite& r = crystal->GetRing();
        EXPECT_EQ(r.GetPositionValue().x, crystal->GetPositionValue().x) << i;
        EXPECT_EQ(r.GetPositionValue().y, crystal->GetPositionValue().y) << i;
        EXPECT_EQ(r.GetRoundedPosition().x, crystal->GetRoundedPosition().x) << i;
        EXPECT_EQ(r.GetFrameIndex(), (i + 1) % 6) << "a frame a tick";
        // Drawn on the crystal wherever the view has it.
        Playfield().CenterOn(3800, 3200);
        frame.Forget();
        crystal->Draw(&frame);
        ASSERT_EQ(frame.m_Renders.size(), 2u);
        EXPECT_EQ(frame.m_Renders[1].source, ring->GetFrame(uint32_t((i + 1) % 6)));
        EXPECT_EQ(frame.m_Renders[1].x, frame.m_Renders[0].x);
        EXPECT_EQ(frame.m_Renders[1].y, frame.m_Renders[0].y);
    }
    EXPECT_LT(crystal->GetPositionValue().x, 100.0f) << "the crystal crossed the corner";
    EXPECT_LT(crystal->GetPositionValue().y, 100.0f);
}

// The ring's steps are taken when it is next asked for: however late, it
// must show what a ring stepped at once shows, step lengths mixed and the
// ring's sequence changed on the way.
TEST_F(WormAndCrystalTest, AnEztCrystalsRingAskedForLateMatchesOneSteppedAtOnce)
{
    struct Case {
        const char* name;
        std::vector<float> steps;
        // Before this step the ring takes another sequence; none past the end.
        size_t swapAt;
    };
    const Case cases[] = {
        { "ticks round the loop", std::vector<float>(13, kTick), 99 },
        { "lengths mixed", { kTick, 0.05f, kTick, kTick, 0.01f, 0.0f, -0.0f, kTick, 0.3f, kTick }, 99 },
        { "the sequence changed", { kTick, kTick, kTick, 0.02f, kTick, kTick, kTick }, 3 },
    };
    const auto ringOf = [this](uint32_t frames) {
        return MakeShapeSequence(frames, 40, CColor(80, 255, 200, 255),
            [](Marolvent::CShape2D& shape, uint32_t i) { AddCircle(shape, 0, 0, 12.0f + float(i)); });
    };
    CSequence* first = ringOf(6);
    CSequence* second = ringOf(4);
    for (const Case& c : cases) {
        // One crystal asked after every step, one only at the end.
        std::unique_ptr<CEZTSprite> crystals[2] = { std::make_unique<CEZTSprite>(), std::make_unique<CEZTSprite>() };
        CGameSprite reference;
        reference.ClearFrameFollowsAngle();
        reference.AddFlags(CGameSprite::kFrozen);
        reference.AddBehaviour(new CLoopAnimationAI(1.0f));
        reference.SetSequence(first);
        for (auto& crystal : crystals) {
            crystal->SetRingSequence(first);
            crystal->SetPosition(3860, 100);
            crystal->m_Velocity = { 2.5f, -1.5f };
            crystal->SetDrag(1.0f);
        }
        for (size_t i = 0; i < c.steps.size(); ++i) {
            if (i == c.swapAt) {
                reference.SetSequence(second);
                for (auto& crystal : crystals)
                    crystal->SetRingSequence(second);
            }
            for (auto& crystal : crystals)
                crystal->Update(c.steps[i]);
            reference.Update(c.steps[i]);
            reference.SetPositionFrom(crystals[0]->GetPositionValue());
            (void)crystals[0]->GetRing();
        }
        for (const auto& crystal : crystals) {
            const CGameSprite& ring = crystal->GetRing();
            EXPECT_EQ(ring.GetFramePosition(), reference.GetFramePosition()) << c.name;
            EXPECT_EQ(ring.GetFrameIndex(), reference.GetFrameIndex()) << c.name;
            EXPECT_EQ(ring.GetTickTimer(), reference.GetTickTimer()) << c.name;
            EXPECT_EQ(ring.GetPositionValue().x, crystal->GetPositionValue().x) << c.name;
            EXPECT_EQ(ring.GetPositionValue().y, crystal->GetPositionValue().y) << c.name;
            EXPECT_EQ(ring.GetRoundedPosition().x, reference.GetRoundedPosition().x) << c.name;
        }
        EXPECT_NE(reference.GetFramePosition(), 0.0f) << c.name << ": the ring went round";
    }
}

// Passes the update on and does nothing else: behind a loop animation it
// keeps a sprite on the behaviours' own path of the update.
class PassAlongAI : public CSpriteAI {
public:
    PassAlongAI()
        : CSpriteAI(1, 1)
    {
    }
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override { PassOn(seconds, sprite, extra); }
};

// A crystal lying still takes its steps when its frame is next asked for:
// however late, it must stand where a sprite stepped at once through its
// behaviours stands, step lengths mixed, and when it lets go, materialises
// or is given a lifetime on the way.
TEST_F(WormAndCrystalTest, AnEztCrystalAskedForLateMatchesOneSteppedAtOnce)
{
    enum class Change { None, LetGo, Hold, Materialise, Lifetime };
    struct Case {
        const char* name;
        std::vector<float> steps;
        // Before the step of the same index.
        std::vector<Change> changes;
    };
    const Case cases[] = {
        { "ticks round the loop", std::vector<float>(20, kTick), {} },
        { "lengths mixed", { kTick, 0.05f, kTick, kTick, 0.01f, 0.0f, -0.0f, kTick, 0.3f, kTick }, {} },
        { "let go and held again",
            std::vector<float>(13, kTick),
            { Change::None, Change::None, Change::None, Change::LetGo, Change::None, Change::None, Change::Hold } },
        { "materialising", std::vector<float>(80, kTick), { Change::Materialise } },
        { "given a lifetime", std::vector<float>(13, kTick),
            { Change::None, Change::None, Change::Lifetime } },
    };
    CSequence* sequence = MakeArrowSequence(6, 20, CColor(80, 255, 200, 255));
    for (const Case& c : cases) {
        // One crystal asked for its frame after every step, one only at the end.
        std::unique_ptr<CEZTSprite> crystals[2] = { std::make_unique<CEZTSprite>(), std::make_unique<CEZTSprite>() };
        CWorldSprite reference;
        std::vector<CWorldSprite*> sprites = { crystals[0].get(), crystals[1].get(), &reference };
        for (CWorldSprite* sprite : sprites) {
            // As the level lays crystals out.
            sprite->SetSequence(sequence);
            sprite->SetPosition(1200.0f, 900.0f);
            sprite->SetDrag(0.0f);
            sprite->AddFlags(CGameSprite::kFrozen);
            sprite->AddBehaviour(new CLoopAnimationAI(1.0f));
        }
        reference.AddBehaviour(new PassAlongAI());
        for (auto& crystal : crystals)
            crystal->SetRingSequence(sequence);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Change change = i < c.changes.size() ? c.changes[i] : Change::None;
            for (CWorldSprite* sprite : sprites) {
                if (change == Change::LetGo) {
                    sprite->RemoveFlags(CGameSprite::kFrozen);
                    sprite->SetDrag(1.0f);
                    sprite->SetAcceleration({ 0.5f, -0.25f });
                } else if (change == Change::Hold) {
                    sprite->AddFlags(CGameSprite::kFrozen);
                } else if (change == Change::Materialise) {
                    sprite->StartMaterialising();
                } else if (change == Change::Lifetime) {
                    sprite->SetLifetime(0.25f, nullptr);
                }
                sprite->Update(c.steps[i]);
            }
            (void)crystals[0]->GetFrame();
        }
        for (const auto& crystal : crystals) {
            ASSERT_EQ(crystal->GetFrame(), reference.GetFrame()) << c.name;
            EXPECT_EQ(crystal->GetFramePosition(), reference.GetFramePosition()) << c.name;
            EXPECT_EQ(crystal->GetFrameIndex(), reference.GetFrameIndex()) << c.name;
            EXPECT_EQ(crystal->GetAngle(), reference.GetAngle()) << c.name;
            EXPECT_EQ(crystal->GetTickTimer(), reference.GetTickTimer()) << c.name;
            EXPECT_EQ(crystal->GetFlags(), reference.GetFlags()) << c.name;
            EXPECT_EQ(crystal->GetPositionValue().x, reference.GetPositionValue().x) << c.name;
            EXPECT_EQ(crystal->GetPositionValue().y, reference.GetPositionValue().y) << c.name;
        }
        EXPECT_NE(reference.GetFramePosition(), 0.0f) << c.name << ": the crystal's animation ran";
    }
}

} // namespace
