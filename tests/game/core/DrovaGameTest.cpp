// The game object's skeleton: its engine start-up, the game pointer, the
// world bounds before and after its playfield, the eleven lists and their
// order of destruction, the clocks, and the effect spawner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TypedCodeRegistry.h"
#include "foundation/system/IniSettings.h"
#include "game/WorldScene.h"
#include "game/sprites/GameSprite.h"
#include "game/sprites/WorldBounds.h"
#include "game/sprites/WorldSprite.h"
#include "game/world/VirtualFrame.h"
#include "graphics/frames/screen/ScreenFrame.h"

using namespace game_test;

namespace {

// The scene supplies a running game through Game(), so a test that builds a CDrovaGame of its own
// has two alive at once until its own one dies.
class DrovaGameTest : public WorldScene { };

// Checks the state a new game starts from. The level clock begins at 1.0 and the update count at
// 1, not at zero, so code that compares against either must allow for that first value.
TEST_F(DrovaGameTest, StartsTheEngineWithTheGameStepsAndBecomesTheGame)
{
    EXPECT_EQ(GetDrovaGame(), &Game());
    EXPECT_EQ(GetCurrentGame(), &Game());
    EXPECT_EQ(Game().GetLevelTime(), 1.0f);
    EXPECT_EQ(Game().GetGameTime(), Game().GetLevelTime());
    // Moving the level clock and reading the game time back shows that the second follows the
    // first here; equal start values alone would not prove it.
    Game().SetLevelClock(12.5f);
    EXPECT_EQ(Game().GetGameTime(), 12.5f);
    EXPECT_EQ(Game().GetUpdateCount(), 1u);
    Game().CountGameUpdate();
    EXPECT_EQ(Game().GetUpdateCount(), 2u);
    EXPECT_EQ(Game().GetDifficulty(), CDrovaGame::kNoDifficulty);
    EXPECT_FALSE(Game().IsAlwaysThrust());
    EXPECT_FALSE(Game().IsMenuOpen());
    EXPECT_TRUE(GetTypedCodeRegistry()->IsEnabled());
    ASSERT_FALSE(m_Services.m_MusicAsked.empty());
    EXPECT_EQ(m_Services.m_MusicAsked.back(), "Mystery.wav") << "the start-up track";
    // The fixed step, as the loop takes it.
    EXPECT_EQ(CDrovaGame::kFixedStep, 0.033333335f);
    // The three steps are 1/30, 1/90 and 1/6 of a second, so the longest holds five fixed steps.
    EXPECT_EQ(CDrovaGame::kMinimumStep, 0.011111111f);
    EXPECT_EQ(CDrovaGame::kMaximumStep, 0.16666667f);
}

TEST_F(DrovaGameTest, ReadsAlwaysThrustFromTheControlsSection)
{
    const CIniSection& options = GetOptionsIniSection();
    // Written before the game is made, because the game is asked straight after its construction
    // and nothing else tells it to read the settings.
    WriteIniInt(options.m_Path, "Controls", "Always Thrust", 1);
    CDrovaGame second(nullptr);
    EXPECT_TRUE(second.IsAlwaysThrust());
    // The newest game takes over the global pointer even while the scene's own game is still
    // alive.
    EXPECT_EQ(GetDrovaGame(), &second);
}

TEST_F(DrovaGameTest, TheWorldIsTheScreenSizedDefaultUntilThePlayfieldExists)
{
    auto game = std::make_unique<CDrovaGame>(nullptr);
    // Puts the default back first, since the scene or the new game may already have changed the
    // shared bounds.
    ResetWorldBounds();
    // Held by reference, so the later checks see the bounds change as the playfield is set up and
    // as the game is destroyed.
    const CRect& world = GetWorldBounds();
    EXPECT_EQ(world.right, 640);
    EXPECT_EQ(world.bottom, 480);
    EXPECT_EQ(game->GetPlayfield(), nullptr);
    game->SetUpPlayfield(&GetScreenFrame());
    ASSERT_NE(game->GetPlayfield(), nullptr);
    EXPECT_EQ(game->GetTargetFrame(), &GetScreenFrame());
    EXPECT_EQ(world.left, 0);
    // The bounds take the size of the whole playfield, 3872 x 3232, and not that of its 800 x 600
    // viewport.
    EXPECT_EQ(world.right, 3872);
    EXPECT_EQ(world.bottom, 3232);
    EXPECT_EQ(game->GetPlayfield()->GetWidth(), 3872);
    EXPECT_EQ(game->GetPlayfield()->GetViewport().right, 800);
    EXPECT_EQ(game->GetPlayfield()->GetViewport().bottom, 600);
    // Destroying the game must bring the default bounds back, or the next user of the shared
    // rectangle would see a playfield that is gone.
    game.reset();
    EXPECT_EQ(world.right, 640);
}

// Kept outside the game, because it is filled while the game's destructor runs and read after
// that.
std::vector<int> g_DeletedFrom;

// Notes the list it was in when it dies.
class TaggedSprite : public CGameSprite {
public:
    explicit TaggedSprite(int list)
        : m_List(list)
    {
    }
    ~TaggedSprite() override { g_DeletedFrom.push_back(m_List); }
    int m_List;
};

TEST_F(DrovaGameTest, TheListsAreDestroyedFromTheLastToTheFirst)
{
    g_DeletedFrom.clear();
    {
        CDrovaGame game(nullptr);
        // Two sprites go into each list, so the record also shows that one list is emptied
        // completely before the next is begun.
        for (uint32_t i = 0; i < kSpriteListCount; ++i) {
            game.GetSpriteList(SpriteListId(i)).Add(new TaggedSprite(int(i)));
            game.GetSpriteList(SpriteListId(i)).Add(new TaggedSprite(int(i)));
        }
    }
    // Read after the inner scope has ended the game. The expected order names lists 10 down to 0,
    // so adding or removing a list means changing this vector too.
    EXPECT_EQ(g_DeletedFrom,
        (std::vector<int> { 10, 10, 9, 9, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0 }));
}

TEST_F(DrovaGameTest, SpawnedEffectsPlayOnceInTheEffectListAndExpiredSpritesLeaveTheirs)
{
    CSequence* puff = MakeShapeSequence(2, 8, CColor(255, 255, 255, 255),
        [](Marolvent::CShape2D& shape, uint32_t) { AddRectangle(shape, -3, -3, 3, 3); });
    CSpriteList& effects = Game().GetSpriteList(SpriteListId::Effects);
    // A null sequence is accepted and adds no sprite.
    Game().SpawnEffect(10, 20, nullptr, 1.0f, nullptr);
    EXPECT_EQ(effects.GetCount(), 0u);

    Game().SpawnEffect(10, 20, puff, 1.0f, nullptr);
    ASSERT_EQ(effects.GetCount(), 1u);
    CGameSprite* effect = effects.GetHead();
    EXPECT_EQ(effect->GetPositionValue().x, 10.0f);
    EXPECT_FALSE(effect->FrameFollowsAngle());
    EXPECT_TRUE(effect->GetFlags() & CGameSprite::kFrozen);
    effects.UpdateAll(1.0f / 30.0f);
    effects.UpdateAll(1.0f / 30.0f);
    EXPECT_EQ(effects.GetCount(), 0u) << "two frames at one a tick";

    // A sprite whose lifetime ran out leaves its end effect where it was;
    // one deleted before its time leaves none.
    CSpriteList& shots = Game().GetSpriteList(SpriteListId::EnemyShots);
    CWorldSprite* expiring = AddSprite(SpriteListId::EnemyShots, puff, 300, 400);
    expiring->SetEndEffect(puff);
    // Two ticks of 1/30 s make about 0.067 s: after the first, some 0.017 s of the 0.05 s are
    // left, and the second ends the sprite.
    expiring->SetLifetime(0.05f, nullptr);
    CWorldSprite* removed = AddSprite(SpriteListId::EnemyShots, puff, 500, 400);
    removed->SetEndEffect(puff);
    removed->SetLifetime(5.0f, nullptr);
    removed->Finish();
    shots.UpdateAll(1.0f / 30.0f);
    // The finished sprite has had its update and the other is still alive, so an effect here could
    // come only from Finish().
    EXPECT_EQ(effects.GetCount(), 0u);
    shots.UpdateAll(1.0f / 30.0f);
    EXPECT_EQ(shots.GetCount(), 0u);
    ASSERT_EQ(effects.GetCount(), 1u);
    // The x tells the two apart: 300 is the expired sprite's place, 500 the finished one's.
    EXPECT_EQ(effects.GetHead()->GetPositionValue().x, 300.0f);
}

} // namespace
