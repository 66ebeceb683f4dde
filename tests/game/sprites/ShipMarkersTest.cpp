// The first level's caption under the EZT marker: drawn on the screen, not
// the playfield, beside the screen's centre in the marker's direction, from
// the thrust hint on until the first crystal's voice-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/RecordingFrame.h"
#include "game/sprites/ShipScene.h"
#include "ui/fonts/Font.h"

using namespace game_test;

namespace {

class ShipMarkersTest : public ShipScene { };

TEST_F(ShipMarkersTest, OnTheFirstLevelTheEztMarkerSaysWhatItPointsAt)
{
    // The font's face, where the data folder has it.
    std::filesystem::create_directories("Data/Resources");
    std::filesystem::copy_file(
        DROVA_TEST_FONT_DATA_DIR "/Resources/!default.ttf", "Data/Resources/!default.ttf");
    CFont font;
    font.SetPointSize(12.0f);
    Game().SetGameFont(GameFont::Win, &font);
    RecordingFrame screen;
    UsePlayfieldTarget(&screen);
    CPlayerShip& ship = MakeFlyingShip(1000, 1000);
    // A crystal far to the right.
    Place(SpriteListId::Ezt, 2000, 1000);
    Game().SetLevelNumber(1);
    Game().SetThrustHintShown(true);
    ship.Update(kTick);

    // The caption's glyphs: everything drawn but the marker itself.
    auto caption = [&]() {
        screen.Forget();
        ship.DrawMarkers(&Playfield());
        return screen.m_Blits.size() + (screen.m_Renders.empty() ? 0 : screen.m_Renders.size() - 1);
    };
    ASSERT_GT(caption(), 0u);
    // Centred on 100 pixels right of the screen's centre, a line of the
    // font's size below it, wrapped at 100 pixels.
    CRect drawn = screen.m_Blits.front().destRect;
    for (const auto& blit : screen.m_Blits) {
        drawn.left = std::min(drawn.left, blit.destRect.left);
        drawn.top = std::min(drawn.top, blit.destRect.top);
        drawn.right = std::max(drawn.right, blit.destRect.right);
    }
    EXPECT_GE(drawn.left, 400 + 100 - 50);
    EXPECT_LE(drawn.right, 400 + 100 + 50);
    EXPECT_GE(drawn.top, 300 + font.GetPointSizeInPixels());
    EXPECT_LT(drawn.top, 300 + 3 * font.GetPointSizeInPixels());

    Game().SetResourceVoiceOverPlayed(true);
    EXPECT_EQ(caption(), 0u) << "the first crystal was taken";
    Game().SetResourceVoiceOverPlayed(false);
    Game().SetLevelNumber(2);
    EXPECT_EQ(caption(), 0u) << "only on the first level";
    Game().SetLevelNumber(1);
    Game().SetThrustHintShown(false);
    EXPECT_EQ(caption(), 0u) << "not before the thrust hint";
    Game().SetGameFont(GameFont::Win, nullptr);
}

} // namespace
