// The chains: the rope that keeps a link within its length of the one it
// hangs from, the pull that travels up the chain, momentum with and without
// drag, the world's seam, the charge dots and the clank.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/RecordingFrame.h"
#include "game/sprites/ChainLink.h"
#include "game/sprites/MaceChain.h"
#include "game/sprites/ShipScene.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"

using namespace game_test;

namespace {

class MaceChainTest : public ShipScene {
protected:
    void SetUp() override
    {
        ShipScene::SetUp();
        m_pLink = MakeDiscSequence(5, CColor(200, 200, 200, 255));
        m_pBall = MakeDiscSequence(9, CColor(160, 160, 160, 255));
        m_pAnchor = Place(SpriteListId::Goodies, 1000, 1000);
    }
    // Each link within its rope of the one it hangs from, measured across
    // the seams, with a little room for the table square root.
    void ExpectConnected(CMaceChain& chain, const char* when)
    {
        for (CGameSprite* s = chain.GetHead(); s; s = s->GetNextInList()) {
            auto* link = static_cast<CChainLink*>(s);
            EXPECT_LE(Distance(link, link->GetPredecessor()), link->GetRopeLength() * 1.02f)
                << when << ", link " << chain.IndexOf(link);
        }
    }

    CSequence* m_pLink = nullptr;
    CSequence* m_pBall = nullptr;
    CWorldSprite* m_pAnchor = nullptr;
};

TEST_F(MaceChainTest, ALinkPulledPastItsRopeEndsAtTheRopeOnTheLineToItsPredecessor)
{
    struct Case {
        const char* what;
        CFPoint anchor;
        CFPoint link;
        CFPoint expected;
    };
    // 10 pixels past a rope of 30, along a 3-4-5 line (whose length the
    // table root gives exactly).
    const Case cases[] = {
        { "in the open", { 1000, 1000 }, { 1024, 1032 }, { 1018, 1024 } },
        { "across the seam", { 3860, 10 }, { 12, 42 }, { 6, 34 } },
        { "across the corner", { 3, 3228 }, { 3851, 3196 }, { 3857, 3204 } },
    };
    for (const Case& c : cases) {
        m_pAnchor->SetPositionFrom(c.anchor);
        CChainLink link(m_pLink, m_pAnchor, true, nullptr);
        link.SetPositionFrom(c.link);
        EXPECT_TRUE(link.ConstrainTo(m_pAnchor, 30.0f)) << c.what;
        CFPoint at = link.GetPositionValue();
        Playfield().WrapNear(c.expected, at);
        EXPECT_EQ(at.x, c.expected.x) << c.what;
        EXPECT_EQ(at.y, c.expected.y) << c.what;
        EXPECT_EQ(Distance(&link, m_pAnchor), 30.0f) << c.what;
        // Within the rope nothing moves.
        EXPECT_FALSE(link.ConstrainTo(m_pAnchor, 30.0f)) << c.what;
        EXPECT_FALSE(link.ConstrainTo(m_pAnchor, 40.0f)) << c.what;
    }
}

TEST_F(MaceChainTest, TheRopeReachesFromThePredecessorsHotSpotToTheLinksFarEdge)
{
    // 20 wide with the hot spot 6 from the left: right edge 14; a ball 30
    // wide, hot spot 12 in.
    Marolvent::CShape2D box;
    AddRectangle(box, -6, -3, 14, 3);
    CSequence* link = MakeSequence({ DrawShapeFrame(20, 6, 6, 3, box, CColor(255, 255, 255, 255)) });
    Marolvent::CShape2D ball;
    AddCircle(ball, 3, 0, 10);
    CSequence* end = MakeSequence({ DrawShapeFrame(30, 24, 12, 12, ball, CColor(255, 255, 255, 255)) });
    CMaceChain chain(m_pAnchor, 4, link, 0.95f, end, 0.99f, nullptr);
    ASSERT_EQ(chain.GetCount(), 4u);
    EXPECT_FLOAT_EQ(chain.GetLink(0)->GetRopeLength(), 0.85f * 14.0f) << "the first link: its own edge only";
    EXPECT_FLOAT_EQ(chain.GetLink(1)->GetRopeLength(), 0.85f * (14.0f + 6.0f));
    EXPECT_FLOAT_EQ(chain.GetLink(3)->GetRopeLength(), 0.85f * (18.0f + 6.0f));
    EXPECT_TRUE(chain.GetLink(0)->IsFirst());
    EXPECT_EQ(chain.GetLink(0)->GetPredecessor(), m_pAnchor);
    EXPECT_EQ(chain.GetLink(2)->GetPredecessor(), chain.GetLink(1));
    EXPECT_EQ(chain.GetLink(3)->GetSequence(), end);
    EXPECT_EQ(chain.GetLink(3)->GetDrag(), 0.99f);
    EXPECT_EQ(chain.GetLink(1)->GetDrag(), 0.95f);
    EXPECT_EQ(chain.GetLink(2)->m_Damage, 100.0f);
    EXPECT_EQ(chain.GetLink(2)->GetPositionValue().x, 1000.0f) << "built on the anchor";
    // One or two links ask for two.
    for (uint32_t n : { 1u, 2u }) {
        CMaceChain small(m_pAnchor, n, link, 0.95f, end, 0.99f, nullptr);
        EXPECT_EQ(small.GetCount(), 2u) << n;
        EXPECT_EQ(small.GetLink(1)->GetSequence(), end);
    }
}

TEST_F(MaceChainTest, WithoutDragTheLinksKeepNoMomentum)
{
    for (float drag : { 0.0f, 0.95f }) {
        m_pAnchor->SetPosition(1000, 1000);
        CMaceChain chain(m_pAnchor, 5, m_pLink, drag, m_pBall, drag, nullptr);
        chain.UpdateAll(kTick);
        // A jerk of the anchor, then stillness.
        m_pAnchor->SetPosition(1100, 1000);
        chain.UpdateAll(kTick);
        ExpectConnected(chain, "after the jerk");
        std::vector<float> before;
        for (uint32_t i = 0; i < 5; ++i)
            before.push_back(chain.GetLink(i)->GetPositionValue().x);
        chain.UpdateAll(kTick);
        float moved = 0.0f;
        for (uint32_t i = 0; i < 5; ++i)
            moved += std::fabs(chain.GetLink(i)->GetPositionValue().x - before[i]);
        // Without drag what moves is the rope's last correction (its table
        // square root), not a swing.
        if (drag == 0.0f)
            EXPECT_LT(moved, 0.5f) << "the links only follow";
        else
            EXPECT_GT(moved, 10.0f) << "the links swing on";
    }
}

TEST_F(MaceChainTest, TheBallDragsTheChainBehindIt)
{
    CMaceChain chain(m_pAnchor, 4, m_pLink, 0.95f, m_pBall, 0.99f, nullptr);
    chain.LayOut();
    chain.UpdateAll(kTick);
    // The ball flung away: its pull travels up to the first link, which
    // stays on its rope to the anchor.
    CChainLink* ball = chain.GetLink(3);
    ball->SetLastPosition({ 1000, 1000 });
    ball->SetPosition(1000, 1120);
    chain.UpdateAll(kTick);
    ExpectConnected(chain, "flung");
    EXPECT_GT(chain.GetLink(1)->GetPositionValue().y, 1000.0f + chain.GetLink(0)->GetRopeLength());
}

TEST_F(MaceChainTest, AChainWhoseAnchorCrossesTheSeamStaysConnected)
{
    m_pAnchor->SetPosition(3800, 3180);
    CMaceChain chain(m_pAnchor, 8, m_pLink, 0.95f, m_pBall, 0.99f, nullptr);
    chain.LayOut();
    // Out across the right edge, the bottom and the corner, and back.
    for (int i = 0; i < 90; ++i) {
        CFPoint at = m_pAnchor->GetPositionValue();
        at.x += i < 60 ? 9.0f : -7.0f;
        at.y += i < 45 ? 4.0f : -3.0f;
        if (at.x >= 3872)
            at.x -= 3872;
        if (at.x < 0)
            at.x += 3872;
        if (at.y >= 3232)
            at.y -= 3232;
        if (at.y < 0)
            at.y += 3232;
        m_pAnchor->SetPositionFrom(at);
        chain.UpdateAll(kTick);
        ExpectConnected(chain, ("update " + std::to_string(i)).c_str());
    }
}

TEST_F(MaceChainTest, LinksPointAlongTheChain)
{
    CSequence* headings = MakeArrowSequence(8, 16, CColor(255, 255, 255, 255));
    CChainLink link(headings, m_pAnchor, true, nullptr);
    struct Case {
        CFPoint at;
        int32_t frame;
    };
    // The predecessor (the anchor) to the right, below, to the left across
    // the seam.
    const Case cases[] = { { { 980, 1000 }, 0 }, { { 1000, 980 }, 2 }, { { 1010, 1000 }, 4 } };
    for (const Case& c : cases) {
        link.SetPositionFrom(c.at);
        link.SetLastPosition(c.at);
        link.Update(kTick);
        EXPECT_EQ(link.GetFrameIndex(), c.frame) << c.at.x << "," << c.at.y;
    }
    m_pAnchor->SetPosition(2, 500);
    link.SetPosition(3866, 500);
    link.SetLastPosition({ 3866, 500 });
    link.Update(kTick);
    EXPECT_EQ(link.GetFrameIndex(), 0) << "the short way, across the seam";
}

TEST_F(MaceChainTest, AMaceShowsOneDotFewerThanItsChargesOnEverySecondLink)
{
    CSequence* dots = MakeDiscSequence(3, CColor(255, 255, 0, 255));
    Game().SetGameSequence(GameSequence::MaceActiveDot, dots);
    RecordingFrame frame;
    UsePlayfieldTarget(&frame);
    m_pAnchor->SetPosition(100, 100);
    CMaceChain chain(m_pAnchor, 6, m_pLink, 0.95f, m_pBall, 0.99f, nullptr);
    for (uint32_t i = 0; i < 6; ++i)
        chain.GetLink(i)->SetPosition(100.0f + 20.0f * float(i), 100.0f);
    struct Case {
        int32_t charges;
        std::vector<float> dotsAt;
    };
    const Case cases[]
        = { { 3, { 100, 140 } }, { 1, {} }, { 0, {} }, { 2, { 100 } }, { 12, { 100, 140, 180 } } };
    for (const Case& c : cases) {
        frame.Forget();
        chain.m_Charges = c.charges;
        chain.DrawAll(&frame);
        std::vector<float> drawn;
        for (const auto& render : frame.m_Renders)
            if (render.source == dots->GetFrame(0))
                drawn.push_back(render.x);
        EXPECT_EQ(drawn, c.dotsAt) << c.charges << " charges";
        // Under the links: every dot before the first link.
        ASSERT_EQ(frame.m_Renders.size(), c.dotsAt.size() + 6);
        EXPECT_EQ(frame.m_Renders[c.dotsAt.size()].source, m_pLink->GetFrame(0));
    }
}

TEST_F(MaceChainTest, TheBallClanksAtMostTwiceASecondHoweverHardItIsJerked)
{
    // The listener.
    MakeIdleShip(1000, 1000);
    CMaceChain chain(m_pAnchor, 5, m_pLink, 0.95f, m_pBall, 0.99f, GetAudioList().GetAtByName("ChainTaut"));
    chain.LayOut();
    CChainLink* ball = chain.GetLink(4);
    TakeHeard();
    std::vector<int> clanks;
    bool heard = false;
    float cooldown = ball->GetClankCooldown();
    // Three seconds of wild jerks of the anchor.
    for (int i = 0; i < 90; ++i) {
        m_pAnchor->SetPosition(1000.0f + (i % 2 ? 150.0f : -150.0f), 1000.0f + float(i % 3) * 60.0f);
        chain.UpdateAll(kTick);
        if (ball->GetClankCooldown() > cooldown) {
            clanks.push_back(i);
            for (const std::string& sound : TakeHeard())
                heard = heard || sound == "ChainTaut";
        }
        cooldown = ball->GetClankCooldown();
    }
    EXPECT_GE(clanks.size(), 3u);
    EXPECT_LE(clanks.size(), 6u);
    for (size_t k = 1; k < clanks.size(); ++k)
        EXPECT_GE(clanks[k] - clanks[k - 1], 15) << "half a second apart at the least";
    EXPECT_TRUE(heard);

    // A chain hanging still does not clank.
    m_pAnchor->SetPosition(1000, 1000);
    chain.LayOut();
    for (int i = 0; i < 60; ++i)
        chain.UpdateAll(kTick);
    cooldown = ball->GetClankCooldown();
    chain.UpdateAll(kTick);
    EXPECT_LT(ball->GetClankCooldown(), cooldown);
}

} // namespace
