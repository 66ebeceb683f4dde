// A list's pass against one sprite meets exactly the sprites that the pixel
// test of each pair meets, over the collision field and across its seams,
// with both callbacks for each of them and the hit points of the last one;
// a callback that moves the single sprite moves what the rest of the pass
// meets.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "game/sprites/CollisionBounds.h"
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

class CollisionPassTest : public CollisionFieldScene {
protected:
    // Solid all over, the hot spot anywhere, inside the frame or not.
    static CFrame* SolidFrame(uint32_t width, uint32_t height, int32_t hotX, int32_t hotY)
    {
        Marolvent::CShape2D shape;
        AddRectangle(shape, float(-hotX), float(-hotY), float(int32_t(width) - hotX), float(int32_t(height) - hotY));
        return DrawShapeFrame(width, height, hotX, hotY, shape, CColor(90, 90, 90, 255));
    }
};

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

// The pass skips a sprite whose sequence lies clear of the probe whatever
// frame it shows: a frame that lies far from the hot spot must still be met
// where it lies, and only while it is the frame shown.
TEST_F(CollisionPassTest, ASpriteIsMetWhereTheFrameItShowsLies)
{
    // On the hot spot, 60 pixels to its right, none, 50 pixels below it.
    CSequence* frames = MakeSequence(
        { SolidFrame(10, 10, 5, 5), SolidFrame(10, 10, -60, 5), nullptr, SolidFrame(8, 40, 4, -50) });
    const CFPoint spots[] = { { 500.0f, 500.0f }, { 565.0f, 500.0f }, { 500.0f, 570.0f } };
    // The spot each frame index lies on; past the count there is no frame.
    const int32_t spotOfFrame[] = { 0, 1, -1, 2, -1 };
    CWorldSprite* sprite = AddSprite(SpriteListId::Ezt, frames, 500.0f, 500.0f);
    CWorldSprite probe;
    probe.SetSequence(MakeSequence({ SolidFrame(4, 4, 2, 2) }));
    for (int32_t index = 0; index < 5; ++index) {
        sprite->SetFrameIndex(index);
        for (int32_t spot = 0; spot < 3; ++spot) {
            probe.SetPositionFrom(spots[spot]);
            const bool expected = sprite->CollidesWith(nullptr, &probe, nullptr);
            EXPECT_EQ(expected, spotOfFrame[index] == spot) << "frame " << index << ", spot " << spot;
            EXPECT_EQ(List(SpriteListId::Ezt).CollideWithSprite(nullptr, nullptr, &probe, nullptr, nullptr, false),
                expected)
                << "frame " << index << ", spot " << spot;
        }
    }
}

// The unions of more sequences than the cache keeps, asked in turn and
// again: each answer is its own sequence's, and a sequence without frames
// or without a single one has none.
TEST_F(CollisionPassTest, TheFrameUnionCacheAnswersEverySequenceItsOwnUnion)
{
    std::vector<CSequence*> sequences;
    std::vector<CRect> unions;
    for (int32_t i = 1; i <= 11; ++i) {
        sequences.push_back(MakeSequence({ SolidFrame(4, 6, i, 2), nullptr, SolidFrame(2, 2, -i, -3 * i) }));
        unions.push_back(CRect { -i, -2, i + 2, 3 * i + 2 });
    }
    CSequence* empty = MakeSequence({});
    CSequence* nothingShown = MakeSequence({ nullptr });
    CFrameUnionCache cache;
    CRect out;
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < sequences.size(); i += round == 1 ? 2 : 1) {
            ASSERT_TRUE(cache.Get(sequences[i], out)) << i;
            EXPECT_EQ(out.left, unions[i].left) << i;
            EXPECT_EQ(out.top, unions[i].top) << i;
            EXPECT_EQ(out.right, unions[i].right) << i;
            EXPECT_EQ(out.bottom, unions[i].bottom) << i;
        }
        EXPECT_FALSE(cache.Get(nullptr, out));
        EXPECT_FALSE(cache.Get(empty, out));
        EXPECT_FALSE(cache.Get(nothingShown, out));
    }
}

} // namespace
