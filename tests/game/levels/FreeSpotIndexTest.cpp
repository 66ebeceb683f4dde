// The free-spot index answers as the lists' own collision pass does, for
// every spot tried: a field of sprites of many sizes (discs whose boxes meet
// where their pixels do not, a rectangle too wide to file in cells, bands
// wider and nearly as wide as the world), some lying across the world's
// seams, some inactive, not collidable or finished, against probes all over
// the world and along its edges; while sprites are appended one by one, and
// after one left.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/math/Random.h"
#include "game/WorldScene.h"
#include "game/levels/FreeSpotIndex.h"
#include "game/sprites/SpriteList.h"
#include "game/sprites/WorldBounds.h"
#include "game/sprites/WorldSprite.h"

using namespace game_test;

namespace {

constexpr SpriteListId kLists[] = { SpriteListId::Goodies, SpriteListId::Enemies, SpriteListId::Debris,
    SpriteListId::Ezt };
constexpr float kWidth = float(CDrovaGame::kWorldWidth);
constexpr float kHeight = float(CDrovaGame::kWorldHeight);

class FreeSpotIndexTest : public WorldScene {
protected:
    void SetUp() override
    {
        WorldScene::SetUp();
        const CColor grey(90, 90, 90, 255);
        for (float radius : { 6.0f, 10.0f, 20.0f })
            m_Shapes.push_back(MakeDiscSequence(radius, grey));
        m_Shapes.push_back(Rectangle(2000, 600));
        m_Shapes.push_back(Rectangle(4000, 8));
        // Nearly as wide as the world: once it crosses the seam its ends lie
        // in one column of the grid.
        m_Shapes.push_back(Rectangle(CDrovaGame::kWorldWidth - 30, 6));
    }

    CSequence* Rectangle(uint32_t width, uint32_t height)
    {
        Marolvent::CShape2D shape;
        AddRectangle(shape, 0, 0, float(width), float(height));
        return MakeSequence({ DrawShapeFrame(width, height, int32_t(width / 2), int32_t(height / 2), shape,
            CColor(90, 90, 90, 255)) });
    }

    CFreeSpotIndex MakeIndex()
    {
        return CFreeSpotIndex(GetWorldBounds(),
            { &List(kLists[0]), &List(kLists[1]), &List(kLists[2]), &List(kLists[3]) });
    }
    CSpriteList& List(SpriteListId id) { return Game().GetSpriteList(id); }

    // The i-th sprite of the field: mostly small discs, now and then a large
    // shape; some at the seams; some that cannot be met.
    CWorldSprite* AddFieldSprite(uint32_t i, CRandom& random)
    {
        CSequence* shape = m_Shapes[i % 37 == 5 ? 3 : i % 53 == 7 ? 4 : i % 41 == 9 ? 5 : i % 3];
        float x = float(random.GetInt(CDrovaGame::kWorldWidth));
        float y = float(random.GetInt(CDrovaGame::kWorldHeight));
        if (i % 11 == 0)
            x = i % 2 ? 3.0f : kWidth - 4.0f;
        if (i % 13 == 0)
            y = i % 2 ? 2.0f : kHeight - 3.0f;
        CWorldSprite* sprite = AddSprite(kLists[i % 4], shape, x, y);
        if (i % 17 == 3)
            sprite->SetActive(false);
        if (i % 19 == 4)
            sprite->RemoveFlags(CGameSprite::kCollidable);
        if (i % 23 == 6)
            sprite->Finish();
        return sprite;
    }

    bool ListsAnswer(CGameSprite* probe)
    {
        bool hit = false;
        for (SpriteListId id : kLists)
            hit = List(id).CollideWithSprite(nullptr, nullptr, probe, nullptr, nullptr, false) || hit;
        return hit;
    }

    // Probes at random spots and along the edges and corners; how many of
    // them met something.
    uint32_t ExpectSameAnswers(CFreeSpotIndex& index, CRandom& random)
    {
        std::vector<CFPoint> spots;
        for (uint32_t i = 0; i < 150; ++i)
            spots.push_back({ float(random.GetInt(CDrovaGame::kWorldWidth)),
                float(random.GetInt(CDrovaGame::kWorldHeight)) });
        for (float x : { 0.0f, 5.0f, kWidth - 6.0f, kWidth - 1.0f })
            for (float y : { 0.0f, 4.0f, 1000.0f, kHeight - 5.0f, kHeight - 1.0f })
                spots.push_back({ x, y });
        uint32_t hits = 0;
        for (CSequence* shape : { m_Shapes[1], m_Shapes[2], m_Shapes[3] }) {
            CWorldSprite probe;
            probe.SetSequence(shape);
            CRect bounds;
            EXPECT_TRUE(probe.GetCollisionBoundsAskedAbout(bounds));
            for (const CFPoint& at : spots) {
                probe.SetPosition(at.x, at.y);
                const bool expected = ListsAnswer(&probe);
                EXPECT_EQ(index.Overlaps(&probe, bounds), expected) << at.x << ", " << at.y;
                hits += expected ? 1 : 0;
            }
        }
        return hits;
    }

    std::vector<CSequence*> m_Shapes;
};

TEST_F(FreeSpotIndexTest, AnswersAsTheListsDoWhileTheyGrowAndAfterOneLeft)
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
        EXPECT_EQ(index.Overlaps(&probe, bounds), ListsAnswer(&probe)) << i;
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
    EXPECT_EQ(index.Overlaps(&probe, bounds), ListsAnswer(&probe));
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
