// A list's pass against one sprite meets exactly the sprites that the pixel
// test of each pair meets, over the collision field and across its seams,
// with both callbacks for each of them and the hit points of the last one;
// a callback that moves the single sprite moves what the rest of the pass
// meets.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "game/sprites/CollisionField.h"

using namespace game_test;

namespace {

struct Met {
    std::vector<CGameSprite*> m_ListSide;
    std::vector<CGameSprite*> m_SpriteSide;
};

void NoteListSide(CGameSprite* sprite, CGameSprite*, void* met)
{
    static_cast<Met*>(met)->m_ListSide.push_back(sprite);
}

void NoteSpriteSide(CGameSprite*, CGameSprite* other, void* met)
{
    static_cast<Met*>(met)->m_SpriteSide.push_back(other);
}

class CollisionPassTest : public CollisionFieldScene {};

TEST_F(CollisionPassTest, MeetsWhatEveryPairMeets)
{
    CRandom field;
    field.Seed(5);
    for (uint32_t i = 0; i < 500; ++i)
        AddFieldSprite(i, field);
    CRandom random;
    random.Seed(19);
    uint32_t hits = 0;
    for (CSequence* shape : ProbeShapes()) {
        CWorldSprite probe;
        probe.SetSequence(shape);
        for (const CFPoint& at : Spots(random, 120)) {
            probe.SetPosition(at.x, at.y);
            for (SpriteListId id : kLists) {
                std::vector<CGameSprite*> expected;
                CFPoint listPoint, spritePoint;
                for (CGameSprite* s = List(id).GetHead(); s; s = s->GetNextInList()) {
                    if (s->IsActive() && s->CollidesWith(&listPoint, &probe, &spritePoint))
                        expected.push_back(s);
                }
                Met met;
                const bool hit = List(id).CollideWithSprite(&NoteListSide, &met, &probe, &NoteSpriteSide, &met, true);
                ASSERT_EQ(hit, !expected.empty()) << at.x << ", " << at.y;
                ASSERT_EQ(met.m_ListSide, expected) << at.x << ", " << at.y;
                ASSERT_EQ(met.m_SpriteSide, expected) << at.x << ", " << at.y;
                if (hit) {
                    EXPECT_EQ(GetListHitPoint().x, listPoint.x);
                    EXPECT_EQ(GetListHitPoint().y, listPoint.y);
                    EXPECT_EQ(GetSpriteHitPoint().x, spritePoint.x);
                    EXPECT_EQ(GetSpriteHitPoint().y, spritePoint.y);
                    ++hits;
                }
            }
        }
    }
    EXPECT_GT(hits, 50u) << "the field must be met often enough to tell";
}

CFPoint g_MoveTo;

void MoveTheSprite(CGameSprite* sprite, CGameSprite*, void*)
{
    sprite->SetPositionFrom(g_MoveTo);
}

// The first sprite met moves the probe onto the third; the second, left
// behind, is not met, the third is.
TEST_F(CollisionPassTest, ACallbackThatMovesTheSpriteMovesWhatItMeets)
{
    CSequence* disc = m_Shapes[1];
    CWorldSprite* first = AddSprite(SpriteListId::Enemies, disc, 100.0f, 100.0f);
    AddSprite(SpriteListId::Enemies, disc, 105.0f, 100.0f);
    CWorldSprite* third = AddSprite(SpriteListId::Enemies, disc, 2000.0f, 1500.0f);
    CWorldSprite probe;
    probe.SetSequence(disc);
    probe.SetPosition(102.0f, 100.0f);
    g_MoveTo = third->GetPositionValue();
    Met met;
    EXPECT_TRUE(List(SpriteListId::Enemies)
                    .CollideWithSprite(&NoteListSide, &met, &probe, &MoveTheSprite, nullptr, false));
    EXPECT_EQ(met.m_ListSide, (std::vector<CGameSprite*> { first, third }));
}

} // namespace
