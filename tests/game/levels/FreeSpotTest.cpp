// The free-spot search: a random place where the sprite overlaps nothing
// that matters to it (by the pixels), found in at most 1,000 tries. A field
// with no such place leaves a backdrop sprite out and puts any other sprite
// at the last place tried; the first time in a level is noted in the debug
// output.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/math/Random.h"
#include "game/levels/LevelScene.h"
#include "platform/DebugOutput.h"

using namespace game_test;

namespace {

constexpr uint32_t kTileWidth = CDrovaGame::kWorldWidth / 4;
constexpr uint32_t kTileHeight = CDrovaGame::kWorldHeight / 4;

class FreeSpotTest : public LevelScene {
protected:
    void SetUp() override
    {
        LevelScene::SetUp();
        platform::SetDebugSink(&Note, &m_Debug);
        Marolvent::CShape2D rect;
        AddRectangle(rect, 0, 0, float(kTileWidth), float(kTileHeight));
        m_pTile = MakeSequence({ DrawShapeFrame(kTileWidth, kTileHeight, 0, 0, rect, CColor(90, 90, 90, 255)) });
        m_pProbe = std::make_unique<CWorldSprite>();
        m_pProbe->SetSequence(MakeDiscSequence(10, CColor(255, 255, 255, 255)));
    }
    void TearDown() override
    {
        platform::SetDebugSink(nullptr, nullptr);
        m_pProbe.reset();
        LevelScene::TearDown();
    }
    static void Note(const char* text, void* context) { static_cast<std::string*>(context)->append(text); }

    // The field covered by 4 x 4 tiles in the list, but for the one left
    // out (none when -1).
    void CoverField(SpriteListId list, int hole = -1)
    {
        for (int i = 0; i < 16; ++i) {
            if (i != hole)
                AddSprite(list, m_pTile, float((i % 4) * kTileWidth), float((i / 4) * kTileHeight));
        }
    }
    void ClearLists()
    {
        for (uint32_t i = 0; i < kSpriteListCount; ++i)
            List(SpriteListId(i)).DeleteAll();
    }
    // How many draws of the game's generator the call made.
    uint32_t DrawsOf(const std::function<void()>& call)
    {
        const uint32_t before = GameRandom.GetDrawCount();
        call();
        return GameRandom.GetDrawCount() - before;
    }
    size_t Notes() const
    {
        size_t count = 0;
        for (size_t at = m_Debug.find("no free spot"); at != std::string::npos; at = m_Debug.find("no free spot", at + 1))
            ++count;
        return count;
    }

    CSequence* m_pTile = nullptr;
    std::unique_ptr<CWorldSprite> m_pProbe;
    std::string m_Debug;
};

// What stands in the way of what: the backdrop only of the backdrop, the
// crystals, enemies, debris and goodies only of the rest, the other lists
// of nothing.
TEST_F(FreeSpotTest, EachSpriteAvoidsOnlyWhatMattersToIt)
{
    MakeFlyingShip(0, 0);
    const struct {
        SpriteListId list;
        const char* name;
        bool blocksBackdrop;
        bool blocksOthers;
    } cases[] = {
        { SpriteListId::Backdrop, "backdrop", true, false },
        { SpriteListId::Ezt, "EZT", false, true },
        { SpriteListId::Enemies, "enemies", false, true },
        { SpriteListId::Debris, "debris", false, true },
        { SpriteListId::Goodies, "goodies", false, true },
        { SpriteListId::Effects, "effects", false, false },
        { SpriteListId::Mines, "mines", false, false },
    };
    for (const auto& c : cases) {
        ClearLists();
        CoverField(c.list);
        for (bool backdrop : { true, false }) {
            const bool blocked = backdrop ? c.blocksBackdrop : c.blocksOthers;
            bool placed = false;
            EXPECT_EQ(DrawsOf([&] { placed = Game().PlaceAtFreeSpot(m_pProbe.get(), backdrop); }),
                blocked ? 2 * CDrovaGame::kFreeSpotTries : 2u)
                << c.name << (backdrop ? ", a backdrop sprite" : ", another sprite");
            EXPECT_EQ(placed, !(blocked && backdrop)) << c.name;
        }
    }
}

TEST_F(FreeSpotTest, AFullFieldLeavesABackdropSpriteOutAndPutsAnyOtherAtTheLastPlaceTried)
{
    MakeFlyingShip(0, 0);
    WriteLevel(1, LevelText("NUM EZT = 1\n"));
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(level ? "the next level" : "the first level");
        if (level)
            Game().StartLevel(1);
        ClearLists();
        CoverField(SpriteListId::Debris);
        CoverField(SpriteListId::Backdrop);
        m_Debug.clear();
        CRandom replay = GameRandom;
        float x = 0.0f, y = 0.0f;
        for (uint32_t i = 0; i < CDrovaGame::kFreeSpotTries; ++i) {
            x = float(replay.GetInt(CDrovaGame::kWorldWidth));
            y = float(replay.GetInt(CDrovaGame::kWorldHeight));
        }
        EXPECT_TRUE(Game().PlaceAtFreeSpot(m_pProbe.get(), false));
        EXPECT_EQ(m_pProbe->GetPositionValue().x, x);
        EXPECT_EQ(m_pProbe->GetPositionValue().y, y);
        EXPECT_EQ(GameRandom.NextWord(), replay.NextWord()) << "the 1,000 tries, no more";
        EXPECT_FALSE(Game().PlaceAtFreeSpot(m_pProbe.get(), true));
        EXPECT_EQ(Notes(), 1u) << "once a level: " << m_Debug;
    }
}

// One tile left out: the place found is inside the hole, clear of its edges.
TEST_F(FreeSpotTest, AHoleInTheFieldIsFound)
{
    MakeFlyingShip(0, 0);
    for (int hole : { 0, 6, 15 }) {
        ClearLists();
        CoverField(SpriteListId::Enemies, hole);
        ASSERT_TRUE(Game().PlaceAtFreeSpot(m_pProbe.get(), false));
        const CFPoint at = m_pProbe->GetPositionValue();
        const float left = float((hole % 4) * kTileWidth), top = float((hole / 4) * kTileHeight);
        EXPECT_GE(at.x, left + 10.0f) << hole;
        EXPECT_LE(at.x, left + float(kTileWidth) - 10.0f) << hole;
        EXPECT_GE(at.y, top + 10.0f) << hole;
        EXPECT_LE(at.y, top + float(kTileHeight) - 10.0f) << hole;
    }
    EXPECT_EQ(Notes(), 0u);
}

} // namespace
