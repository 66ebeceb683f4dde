// Sprite lists: the collision passes (each pair of a list with itself once,
// flags changed by a callback seen by the rest of the pass), deletion with
// its notice, removal of a sprite of another list, and updates that finish
// every sprite.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "game/WorldScene.h"
#include "game/sprites/AnimationAI.h"
#include "game/sprites/SpriteAI.h"
#include "game/sprites/SpriteList.h"
#include "game/sprites/WorldSprite.h"

using namespace game_test;

namespace {

// Fills small sprite lists in a world scene, runs collision passes, updates and walks over them,
// and compares the outcome with two records. Collision callbacks write the pairs they receive into
// a HitLog passed as their void pointer, and a global deletion hook notes in g_Deleted the sprites
// that lists delete. Finishing a sprite only marks it: it stays linked and counted until its
// list's update deletes it, while collision passes already ignore it. Removing a sprite, in
// contrast, unlinks it without deleting it and leaves it to the caller.
constexpr float kTick = 1.0f / 30.0f;

// The two callbacks of a pass write to separate vectors, so their calls can be told apart. Each
// pair keeps the order of the callback's arguments.
struct HitLog {
    std::vector<std::pair<CGameSprite*, CGameSprite*>> a, b;
};

// The void pointer must be a HitLog, because the cast is not checked.
void LogA(CGameSprite* sprite, CGameSprite* other, void* log)
{
    static_cast<HitLog*>(log)->a.push_back({ sprite, other });
}

void LogB(CGameSprite* sprite, CGameSprite* other, void* log)
{
    static_cast<HitLog*>(log)->b.push_back({ sprite, other });
}

// Holds addresses for comparison only, since the sprites behind them are gone once the list has
// deleted them. It is global because the hook is a plain function that receives nothing but the
// sprite.
std::vector<CGameSprite*> g_Deleted;

void NoteDeletion(CGameSprite* sprite)
{
    g_Deleted.push_back(sprite);
}

// Installs the deletion hook for one test at a time and puts the previous one back afterwards.
class SpriteListTest : public WorldScene {
protected:
    void SetUp() override
    {
        WorldScene::SetUp();
        // The vector outlives a test, so entries from the one before have to go.
        g_Deleted.clear();
        m_PreviousHook = SetSpriteDeletionHook(&NoteDeletion);
        m_pDisc = MakeDiscSequence(10, CColor(200, 60, 60, 255));
    }
    void TearDown() override
    {
        // Comes before the base class's TearDown, so that sprites destroyed with the scene are no
        // longer noted by this test's hook.
        SetSpriteDeletionHook(m_PreviousHook);
        WorldScene::TearDown();
    }
    CSpriteList& Enemies() { return Game().GetSpriteList(SpriteListId::Enemies); }
    CSpriteList& Debris() { return Game().GetSpriteList(SpriteListId::Debris); }

    SpriteDeletionHook m_PreviousHook = nullptr;
    CSequence* m_pDisc = nullptr;
};

// Passes the same list on both sides. Three overlapping sprites must give three hits, not the six
// that mirrored pairs would make.
TEST_F(SpriteListTest, AListAgainstItselfTestsEachPairOnceWithBothCallbacks)
{
    CWorldSprite* s[3];
    // The sprites stand at 100, 104 and 108, so even the outer two, 8 apart, overlap and all three
    // pairs count as hits.
    for (int i = 0; i < 3; ++i)
        s[i] = AddSprite(SpriteListId::Enemies, m_pDisc, 100.0f + 4.0f * float(i), 100.0f);
    HitLog log;
    EXPECT_TRUE(Enemies().CollideWithList(&LogA, &log, &Enemies(), &LogB, &log));
    const std::vector<std::pair<CGameSprite*, CGameSprite*>> pairs
        = { { s[0], s[1] }, { s[0], s[2] }, { s[1], s[2] } };
    EXPECT_EQ(log.a, pairs);
    ASSERT_EQ(log.b.size(), 3u);
    // The second callback sees the same pair from the other side, with the arguments swapped.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(log.b[i], std::make_pair(pairs[i].second, pairs[i].first));

    // Against another list every pair, from this list's side.
    CWorldSprite* rock = AddSprite(SpriteListId::Debris, m_pDisc, 104, 100);
    HitLog other;
    // The second callback may be null. The rock at 104 is within 4 of each enemy, so all three hit
    // it.
    EXPECT_TRUE(Enemies().CollideWithList(&LogA, &other, &Debris(), nullptr, nullptr));
    EXPECT_EQ(other.a.size(), 3u);
    for (const auto& hit : other.a)
        EXPECT_EQ(hit.second, rock);
    // Sprites of the first list that are not active are not iterated.
    s[0]->SetActive(false);
    HitLog inactive;
    Enemies().CollideWithList(&LogA, &inactive, &Debris(), nullptr, nullptr);
    // The first enemy is inactive now, which leaves two that hit the rock.
    EXPECT_EQ(inactive.a.size(), 2u);
}

// Finishes the sprite it hit in the middle of the pass, then logs it with null in place of the
// first sprite.
void FinishOther(CGameSprite*, CGameSprite* other, void* log)
{
    other->Finish();
    static_cast<HitLog*>(log)->a.push_back({ nullptr, other });
}

// Both enemies overlap the rock, so a second hit would be logged if the pass did not look at the
// finished flag again for each pair.
TEST_F(SpriteListTest, ASpriteFinishedByACallbackIsUntouchableForTheRestOfThePassAndDeletedOnce)
{
    CWorldSprite* shot = AddSprite(SpriteListId::Enemies, m_pDisc, 100, 100);
    CWorldSprite* second = AddSprite(SpriteListId::Enemies, m_pDisc, 102, 100);
    CWorldSprite* rock = AddSprite(SpriteListId::Debris, m_pDisc, 101, 100);
    HitLog log;
    EXPECT_TRUE(Enemies().CollideWithList(&FinishOther, &log, &Debris(), nullptr, nullptr));
    // The first shot finished the rock: the second finds nothing to hit.
    ASSERT_EQ(log.a.size(), 1u);
    EXPECT_EQ(log.a[0].second, rock);
    // A separate pass against the finished rock finds nothing either, although the rock is still
    // in its list.
    EXPECT_FALSE(Enemies().CollideWithSprite(&LogA, &log, rock, nullptr, nullptr, false));
    EXPECT_EQ(Debris().GetCount(), 1u);
    // Finished but not yet deleted: the list still counts the rock, though no longer as live.
    EXPECT_EQ(Debris().GetLiveCount(), 0u);

    Debris().UpdateAll(kTick);
    EXPECT_EQ(Debris().GetCount(), 0u);
    EXPECT_EQ(g_Deleted, std::vector<CGameSprite*> { rock });
    // The rock is gone from the list by now, so neither a further update nor DeleteAll may
    // announce it again.
    Debris().UpdateAll(kTick);
    Debris().DeleteAll();
    EXPECT_EQ(g_Deleted.size(), 1u) << "announced once";
    EXPECT_EQ(Enemies().IndexOf(second), 1);
    (void)shot;
}

TEST_F(SpriteListTest, CollidingWithOneSpriteLeavesTheHitPointsForTheCallbacks)
{
    CWorldSprite* a = AddSprite(SpriteListId::Enemies, m_pDisc, 100, 100);
    CWorldSprite* ship = AddSprite(SpriteListId::Debris, m_pDisc, 110, 100);
    // Values no overlap here could give, so that a hit point left unwritten by the pass would fail
    // the checks below.
    GetListHitPoint() = { -99, -99 };
    HitLog log;
    // The last argument is true here, where the hit points are read afterwards, and false in the
    // calls that do not read them.
    EXPECT_TRUE(Enemies().CollideWithSprite(&LogA, &log, ship, &LogB, &log, true));
    EXPECT_EQ(log.a, (std::vector<std::pair<CGameSprite*, CGameSprite*>> { { a, ship } }));
    EXPECT_EQ(log.b, (std::vector<std::pair<CGameSprite*, CGameSprite*>> { { ship, a } }));
    // The overlap of two discs 10 apart, seen from each centre: halfway
    // between them, on the line through both.
    EXPECT_NEAR(GetListHitPoint().x, 5.0f, 0.6f);
    // Both offsets name the same spot: 100 + 5 from the enemy and 110 - 5 from the other sprite,
    // each 105.
    EXPECT_NEAR(GetSpriteHitPoint().x, -5.0f, 0.6f);
    EXPECT_NEAR(GetListHitPoint().y, GetSpriteHitPoint().y, 1e-5f);
    // The sprite itself, were it in the list, is skipped.
    EXPECT_FALSE(Debris().CollideWithSprite(&LogA, &log, ship, nullptr, nullptr, false));
}

// Enemies().Remove is given sprites that belong to the debris list, and both lists must keep their
// counts, order and links.
TEST_F(SpriteListTest, RemovingASpriteOfAnotherListChangesNeither)
{
    CWorldSprite* e[2] = { AddSprite(SpriteListId::Enemies, m_pDisc, 0, 0),
        AddSprite(SpriteListId::Enemies, m_pDisc, 0, 0) };
    CWorldSprite* d[2]
        = { AddSprite(SpriteListId::Debris, m_pDisc, 0, 0), AddSprite(SpriteListId::Debris, m_pDisc, 0, 0) };
    // Tries both the head and the tail of the other list, since the end of a list is where a
    // removal would also move the head or tail pointer.
    for (CWorldSprite* stranger : { d[0], d[1] })
        Enemies().Remove(stranger);
    EXPECT_EQ(Enemies().GetCount(), 2u);
    EXPECT_EQ(Enemies().GetAt(0), e[0]);
    EXPECT_EQ(Enemies().GetAt(1), e[1]);
    // An index past the end gives null.
    EXPECT_EQ(Enemies().GetAt(2), nullptr);
    EXPECT_EQ(Debris().GetCount(), 2u);
    EXPECT_EQ(d[0]->GetNextInList(), d[1]);
    EXPECT_EQ(d[1]->GetPreviousInList(), d[0]);

    // Its own sprite is unlinked, not deleted.
    Enemies().Remove(e[0]);
    EXPECT_EQ(Enemies().GetCount(), 1u);
    EXPECT_EQ(Enemies().GetHead(), e[1]);
    EXPECT_EQ(e[0]->GetNextInList(), nullptr);
    EXPECT_TRUE(g_Deleted.empty());
    // Once removed, the sprite no longer belongs to a list, so the test has to delete it.
    delete e[0];
}

// Four effects run out in the same update, so the list loses its head, its tail and everything
// between in one pass.
TEST_F(SpriteListTest, AListWhoseSpritesAllFinishIsLeftEmpty)
{
    CSequence* puff = MakeShapeSequence(3, 8, CColor(255, 255, 255, 255),
        [](Marolvent::CShape2D& shape, uint32_t) { AddRectangle(shape, -3, -3, 3, 3); });
    std::set<CGameSprite*> made;
    for (int i = 0; i < 4; ++i) {
        CWorldSprite* effect = AddSprite(SpriteListId::Effects, puff, float(10 * i), 0);
        // Frees the frame from the sprite's angle, so that the animation can step through it.
        effect->ClearFrameFollowsAngle();
        effect->AddBehaviour(new CPlayOnceAnimationAI(1.0f));
        made.insert(effect);
    }
    CSpriteList& effects = Game().GetSpriteList(SpriteListId::Effects);
    effects.UpdateAll(kTick);
    effects.UpdateAll(kTick);
    EXPECT_EQ(effects.GetCount(), 4u);
    // The sequence has three frames, and the third update takes each effect past its last one.
    effects.UpdateAll(kTick);
    EXPECT_EQ(effects.GetCount(), 0u);
    EXPECT_EQ(effects.GetHead(), nullptr);
    EXPECT_EQ(effects.GetTail(), nullptr);
    // Compared as sets, because the order of deletion does not matter here.
    EXPECT_EQ(std::set<CGameSprite*>(g_Deleted.begin(), g_Deleted.end()), made);
}

// Runs a call of the test's during the sprite's update.
class CallingAI : public CSpriteAI {
public:
    explicit CallingAI(std::function<void()> call)
        : CSpriteAI(1, 1)
        , m_Call(std::move(call))
    {
    }
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override
    {
        // The call runs before the update is passed on, so whatever it changes is already in place
        // for the behaviours that follow.
        m_Call();
        PassOn(seconds, sprite, extra);
    }

private:
    std::function<void()> m_Call;
};

// Each case starts from fresh lists, lets m_Set arrange who finishes and when, and runs one
// update. The sprites reported by the hook must then be exactly those the case named.
TEST_F(SpriteListTest, AnUpdateDeletesExactlyTheSpritesFinishedByItsEnd)
{
    // Sprites a, b, c in the debris list and x in the enemy list; the case
    // finishes some, before the update or during it, and names the sprites
    // the debris list's update must delete.
    struct Case {
        const char* m_Name;
        // Returns the sprites the update must delete. It may finish them on the spot or attach a
        // CallingAI that does so during the update.
        std::function<std::vector<CGameSprite*>(CGameSprite* a, CGameSprite* b, CGameSprite* c, CGameSprite* x)> m_Set;
    };
    const Case cases[] = {
        { "nothing finished", [](CGameSprite*, CGameSprite*, CGameSprite*, CGameSprite*) {
             return std::vector<CGameSprite*> {};
         } },
        { "finished before the update", [](CGameSprite*, CGameSprite* b, CGameSprite*, CGameSprite*) {
             b->Finish();
             return std::vector<CGameSprite*> { b };
         } },
        { "the flag added, and set", [](CGameSprite* a, CGameSprite*, CGameSprite* c, CGameSprite*) {
             a->AddFlags(CGameSprite::kFinished);
             // The existing flags are kept, because SetFlags is given the whole new value, unlike
             // AddFlags.
             c->SetFlags(c->GetFlags() | CGameSprite::kFinished);
             return std::vector<CGameSprite*> { a, c };
         } },
        { "its lifetime runs out in its own update", [](CGameSprite*, CGameSprite* b, CGameSprite*, CGameSprite*) {
             // Half a tick, so the lifetime ends within the single update the test runs.
             b->SetLifetime(kTick / 2.0f, nullptr);
             return std::vector<CGameSprite*> { b };
         } },
        { "finished by a later sprite's update", [](CGameSprite* a, CGameSprite*, CGameSprite* c, CGameSprite*) {
             // The list runs a, b, c, so a has already had its update when c finishes it, and must
             // still be deleted in this same pass.
             c->AddBehaviour(new CallingAI([a] { a->Finish(); }));
             return std::vector<CGameSprite*> { a };
         } },
        { "finished by an earlier sprite's update", [](CGameSprite* a, CGameSprite*, CGameSprite* c, CGameSprite*) {
             // Here the flag is set before c has had its turn in the pass.
             a->AddBehaviour(new CallingAI([c] { c->AddFlags(CGameSprite::kFinished); }));
             return std::vector<CGameSprite*> { c };
         } },
        { "a sprite finished long before moved in behind the last by its update",
            [this](CGameSprite*, CGameSprite*, CGameSprite* c, CGameSprite* x) {
                x->Finish();
                c->AddBehaviour(new CallingAI([this, x] {
                    // Taken out of the enemy list first, because a sprite carries its own list
                    // links and can stand in only one list at a time. It then goes in behind c,
                    // the last sprite, while c is still being updated.
                    Enemies().Remove(x);
                    Debris().Add(x);
                }));
                return std::vector<CGameSprite*> { x };
            } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.m_Name);
        Debris().DeleteAll();
        Enemies().DeleteAll();
        CGameSprite* a = AddSprite(SpriteListId::Debris, m_pDisc, 0, 0);
        CGameSprite* b = AddSprite(SpriteListId::Debris, m_pDisc, 40, 0);
        CGameSprite* c = AddSprite(SpriteListId::Debris, m_pDisc, 80, 0);
        CGameSprite* x = AddSprite(SpriteListId::Enemies, m_pDisc, 120, 0);
        std::vector<CGameSprite*> expected = test.m_Set(a, b, c, x);
        // Drops the notices from clearing the lists for this case, leaving only those of the
        // update.
        g_Deleted.clear();
        Debris().UpdateAll(kTick);
        // Both sides are sorted by address, so only the set and number of deletions count, not
        // their order.
        std::sort(expected.begin(), expected.end());
        std::vector<CGameSprite*> deleted = g_Deleted;
        std::sort(deleted.begin(), deleted.end());
        EXPECT_EQ(deleted, expected);
        for (CGameSprite* s = Debris().GetHead(); s; s = s->GetNextInList())
            EXPECT_FALSE(s->IsFinished());
    }
}

// A walk's callback may delete its own sprite: the walk has taken the next one.
void RemoveAndDelete(CGameSprite* sprite, void* list)
{
    // Unlinked before it is deleted, so that the list keeps no pointer to the freed sprite.
    static_cast<CSpriteList*>(list)->Remove(sprite);
    delete sprite;
}

TEST_F(SpriteListTest, CountsAndWalks)
{
    CWorldSprite* a = AddSprite(SpriteListId::Enemies, m_pDisc, 0, 0);
    CWorldSprite* b = AddSprite(SpriteListId::Enemies, m_pDisc, 0, 0);
    CWorldSprite* c = AddSprite(SpriteListId::Enemies, m_pDisc, 0, 0);
    b->Finish();
    c->SetActive(false);
    // The total includes finished and inactive sprites alike. Of the three, a and c are live,
    // while a and b are active, so both of the other counts are two for different reasons.
    EXPECT_EQ(Enemies().GetCount(), 3u);
    EXPECT_EQ(Enemies().GetLiveCount(), 2u);
    EXPECT_TRUE(Enemies().HasLiveSprite());
    EXPECT_EQ(Enemies().GetActiveCount(), 2u);
    EXPECT_EQ(Enemies().IndexOf(c), 2);
    EXPECT_EQ(Enemies().IndexOf(nullptr), -1);
    // Live is not finished: an inactive sprite still counts, a finished one
    // does not, wherever it stands.
    a->Finish();
    // Only c is left unfinished, at the end of the list and inactive, so the search has to go past
    // two finished sprites to find it.
    EXPECT_TRUE(Enemies().HasLiveSprite());
    c->Finish();
    EXPECT_FALSE(Enemies().HasLiveSprite());
    EXPECT_EQ(Enemies().GetLiveCount(), 0u);
    EXPECT_FALSE(Debris().HasLiveSprite()) << "an empty list";
    // A null callback is accepted and changes nothing, as the next walk still has the sprites to
    // remove.
    Enemies().ForEach(nullptr, nullptr);
    // The list itself is passed as the callback's data, so each sprite can be removed from it
    // during the walk.
    Enemies().ForEach(&RemoveAndDelete, &Enemies());
    EXPECT_EQ(Enemies().GetCount(), 0u);
    EXPECT_TRUE(g_Deleted.empty()) << "deleted by their owner, not the list";
}

} // namespace
