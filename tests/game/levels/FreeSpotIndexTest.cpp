// The free-spot index answers as the pixel test of every pair does, for
// every spot tried over the collision field: while sprites are appended one
// by one, and after one left.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/levels/FreeSpotIndex.h"
#include "game/sprites/CollisionField.h"
#include "game/sprites/WorldBounds.h"

using namespace game_test;

namespace {

class FreeSpotIndexTest : public CollisionFieldScene {
protected:
    CFreeSpotIndex MakeIndex()
    {
        return CFreeSpotIndex(GetWorldBounds(),
            { &List(kLists[0]), &List(kLists[1]), &List(kLists[2]), &List(kLists[3]) });
    }

    // How many of the probes met something.
    uint32_t ExpectSameAnswers(CFreeSpotIndex& index, CRandom& random)
    {
        const std::vector<CFPoint> spots = Spots(random, 150);
        uint32_t hits = 0;
        for (CSequence* shape : ProbeShapes()) {
            CWorldSprite probe;
            probe.SetSequence(shape);
            CRect bounds;
            EXPECT_TRUE(probe.GetCollisionBoundsAskedAbout(bounds));
            for (const CFPoint& at : spots) {
                probe.SetPosition(at.x, at.y);
                const bool expected = PairwiseAnswer(&probe);
                EXPECT_EQ(index.Overlaps(&probe, bounds), expected) << at.x << ", " << at.y;
                hits += expected ? 1 : 0;
            }
        }
        return hits;
    }
};

TEST_F(FreeSpotIndexTest, AnswersAsEveryPairDoesWhileTheListsGrowAndAfterOneLeft)
{
    CRandom field;
    field.Seed(77);
    CRandom spots;
    spots.Seed(91);
    uint32_t i = 0;
    for (; i < 150; ++i)
        AddFieldSprite(i, field);
    CFreeSpotIndex index = MakeIndex();
    const uint32_t sparse = ExpectSameAnswers(index, spots);

    // One at a time, as a lay-out adds them, and then many at once.
    for (; i < 200; ++i) {
        CWorldSprite* added = AddFieldSprite(i, field);
        index.Refresh();
        EXPECT_TRUE(index.MayHold(added));
        CWorldSprite probe;
        probe.SetSequence(m_Shapes[1]);
        CRect bounds;
        ASSERT_TRUE(probe.GetCollisionBoundsAskedAbout(bounds));
        probe.SetPosition(added->GetPositionValue().x + 3.0f, added->GetPositionValue().y);
        EXPECT_EQ(index.Overlaps(&probe, bounds), PairwiseAnswer(&probe)) << i;
    }
    for (; i < 600; ++i)
        AddFieldSprite(i, field);
    index.Refresh();
    const uint32_t crowded = ExpectSameAnswers(index, spots);
    EXPECT_GT(crowded, sparse);
    EXPECT_GT(sparse, 20u) << "the field must be met often enough to tell";

    // A sprite leaves its list: the index starts over without it.
    CSpriteList& enemies = List(SpriteListId::Enemies);
    CGameSprite* gone = enemies.GetAt(enemies.GetCount() / 2);
    enemies.Remove(gone);
    EXPECT_FALSE(index.MayHold(gone));
    index.Refresh();
    CWorldSprite probe;
    probe.SetSequence(gone->GetSequence());
    CRect bounds;
    ASSERT_TRUE(probe.GetCollisionBoundsAskedAbout(bounds));
    probe.SetPosition(gone->GetPositionValue().x, gone->GetPositionValue().y);
    EXPECT_EQ(index.Overlaps(&probe, bounds), PairwiseAnswer(&probe));
    delete gone;
    ExpectSameAnswers(index, spots);
}

// A sprite that is itself in the lists is never its own obstacle, and one in
// any list may be in the index.
TEST_F(FreeSpotIndexTest, ASpriteIsNotInItsOwnWay)
{
    CWorldSprite* lone = AddSprite(SpriteListId::Debris, m_Shapes[2], 500.0f, 500.0f);
    CFreeSpotIndex index = MakeIndex();
    CRect bounds;
    ASSERT_TRUE(lone->GetCollisionBoundsAskedAbout(bounds));
    EXPECT_TRUE(index.MayHold(lone));
    EXPECT_FALSE(index.Overlaps(lone, bounds));
    CWorldSprite other;
    other.SetSequence(m_Shapes[2]);
    other.SetPosition(510.0f, 500.0f);
    EXPECT_FALSE(index.MayHold(&other));
    EXPECT_TRUE(index.Overlaps(&other, bounds));
}

} // namespace
