// The game's world for tests: the skeleton game object over the quiet engine
// start-up, its playfield over the UI scene's headless 800 x 600 32-bit
// screen with the scene's fake clock and input, the sound device on the
// null output (driven by hand), both random generators seeded, and image
// sequences drawn by the test from vector shapes.
//
//   class MyTest : public game_test::WorldScene {};
//   TEST_F(MyTest, Moves)
//   {
//       CSequence* disc = MakeDiscSequence(16, CColor(255, 0, 0, 255));
//       CWorldSprite* s = AddSprite(SpriteListId::Enemies, disc, 3860, 100);
//       Game().GetSpriteList(SpriteListId::Enemies).UpdateAll(1.0f / 30.0f);
//   }
//
// Sequences are kept until the test ends; the game goes first.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/math/Color.h"
#include "game/QuietGameBaseServices.h"
#include "game/core/DrovaGame.h"
#include "graphics/shapes/Shape2D.h"
#include "ui/support/UiScene.h"

class CFrame;
class CSequence;
class CVirtualFrame;
class CWorldSprite;

namespace game_test {

class WorldScene : public ui_test::UiSceneTest {
protected:
    static constexpr uint32_t kViewWidth = 800;
    static constexpr uint32_t kViewHeight = 600;
    static constexpr uint32_t kGameSeed = 4049;
    static constexpr uint32_t kEffectSeed = 5167;

    WorldScene();
    ~WorldScene() override;
    void SetUp() override;
    void TearDown() override;

    CDrovaGame& Game() const { return *m_pGame; }
    CVirtualFrame& Playfield() const;
    // A fresh playfield over target (the screen at first).
    void UsePlayfieldTarget(CFrameInterface* target) { m_pGame->SetUpPlayfield(target); }

    // --- sequences drawn from shapes ----------------------------------------------------------
    // A 32-bit frame of width x height, transparent, with the hot spot at
    // (hotX, hotY) in its pixels, the shape filled in colour (anti-aliased)
    // in frame coordinates.
    static CFrame* DrawShapeFrame(uint32_t width, uint32_t height, int32_t hotX, int32_t hotY,
        const Marolvent::CShape2D& shape, const CColor& color);
    // Every pixel below alpha 128 made transparent black, every other one
    // opaque: pictures that any compositor draws the same.
    static void MakeAlphaBinary(CFrame& frame);
    // A sequence of the given frames, kept for the test.
    CSequence* MakeSequence(const std::vector<CFrame*>& frames);
    // size x size frames with the hot spot at the centre: frame i is what
    // draw(shape, i) puts in the shape (coordinates around the hot spot),
    // filled in colour.
    CSequence* MakeShapeSequence(uint32_t count, uint32_t size, const CColor& color,
        const std::function<void(Marolvent::CShape2D&, uint32_t)>& draw);
    // One disc of the radius, centred in a frame of 2 x radius + 2.
    CSequence* MakeDiscSequence(float radius, const CColor& color);
    // count headings of an arrow pointing along +x (frame i turned by
    // i x 2pi / count), in frames of size x size.
    CSequence* MakeArrowSequence(uint32_t count, uint32_t size, const CColor& color);

    // --- sprites ------------------------------------------------------------------------------
    // A world sprite with the sequence at (x, y), appended to the list.
    CWorldSprite* AddSprite(SpriteListId list, CSequence* sequence, float x, float y);

    QuietServices m_Services;

private:
    std::vector<std::unique_ptr<CSequence>> m_Sequences;
    std::unique_ptr<CDrovaGame> m_pGame;
    std::string m_SavedSettings;
};

// Polygon helpers for the shapes.
void AddCircle(Marolvent::CShape2D& shape, float cx, float cy, float radius);
void AddRectangle(Marolvent::CShape2D& shape, float left, float top, float right, float bottom);

} // namespace game_test
