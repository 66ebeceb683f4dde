// The radar over fixture pictures: where a sprite's blip lands (1/32 of its
// offset from the view's centre, across the world's seams), which sprites
// have none, the dimmed patch and the order of the pictures drawn, the
// under picture's two places, and a border smaller than the radar's reach.
#include <gtest/gtest.h>

#include "foundation/math/Color.h"
#include "game/WorldScene.h"
#include "game/sprites/RadarFrame.h"
#include "game/sprites/WorldSprite.h"
#include "game/world/VirtualFrame.h"
#include "graphics/frames/FrameList.h"
#include "overlays/pictures/PictureLibraries.h"

using namespace game_test;
using pictures_test::MakeFrame;
using pictures_test::SolidFrame;

namespace {

const CColor kUnder { 0, 90, 0, 255 };
const CColor kOverlay { 0, 0, 255, 255 };
const CColor kBorder { 120, 120, 120, 255 };
const CColor kPaper { 200, 160, 120, 255 };
const CColor kRed { 255, 0, 0, 255 };

class RadarTest : public WorldScene {
protected:
    void SetUp() override
    {
        WorldScene::SetUp();
        m_Disc = MakeDiscSequence(4, kRed);
        Playfield().CenterOn(1000, 1000);
    }
    void TearDown() override
    {
        Game().SetRadar(nullptr);
        WorldScene::TearDown();
    }

    // The three pictures, the border width x height with an opaque frame
    // line round a transparent middle, the under picture 121 x 101, the
    // overlay one opaque pixel at its centred hot spot; then the game's
    // radar over them.
    CRadarFrame& MakeRadar(int32_t borderWidth, int32_t borderHeight)
    {
        CFrameList& frames = GetFrameList();
        frames.AddEntry(MakeFrame(borderWidth, borderHeight,
                            [=](int32_t x, int32_t y) {
                                const bool edge = x == 0 || y == 0 || x == borderWidth - 1 || y == borderHeight - 1;
                                return edge ? kBorder : CColor(0, 0, 0, 0);
                            }),
            "RadarBorder");
        frames.AddEntry(SolidFrame(121, 101, kUnder), "RadarUnder");
        frames.AddEntry(MakeFrame(3, 3, [](int32_t x, int32_t y) { return x == 1 && y == 1 ? kOverlay : CColor(0, 0, 0, 0); }, 1, 1),
            "RadarOverlay");
        Game().SetRadar(new CRadarFrame());
        return *Game().GetRadar();
    }
    static CColor PixelOf(const CFrameInterface& frame, int32_t x, int32_t y)
    {
        CColor color;
        frame.GetPixelColor(x, y, color);
        return color;
    }
    static bool Same(const CColor& a, const CColor& b)
    {
        return a.GetRed() == b.GetRed() && a.GetGreen() == b.GetGreen() && a.GetBlue() == b.GetBlue()
            && a.GetAlpha() == b.GetAlpha();
    }

    CSequence* m_Disc = nullptr;
};

TEST_F(RadarTest, ABlipIsAThirtySecondOfTheOffsetFromTheViewsCentre)
{
    CRadarFrame& radar = MakeRadar(175, 121);
    const struct {
        float x, y;
        int32_t radarX, radarY;
    } cases[] = {
        { 1320, 1000, 97, 60 },       // 320 right: 10 pixels right
        { 680, 1000, 77, 60 },        // 320 left
        { 1000, 1320, 87, 70 },       // 320 down
        { 1000 + 31, 1000 - 31, 87, 59 }, // truncated: 87.97 and 59.03
        { 1000 + 1900, 1000, 146, 60 },   // 1900 right: near the far edge
        { 1000 - 1900, 1000 + 1600, 27, 110 },
    };
    for (const auto& c : cases) {
        CWorldSprite* sprite = AddSprite(SpriteListId::Enemies, m_Disc, c.x, c.y);
        sprite->SetColor(255, 0, 0);
        PlotBlipIfColoured(sprite, nullptr);
        EXPECT_TRUE(Same(PixelOf(radar, c.radarX, c.radarY), kRed)) << c.x << ", " << c.y;
    }

    // Across the seams: a view at the world's corner sees a sprite just
    // over the other edges as near.
    Playfield().CenterOn(10, 10);
    CWorldSprite* over = AddSprite(SpriteListId::Enemies, m_Disc, CDrovaGame::kWorldWidth - 310.0f, 330);
    PlotBlipAlways(over, nullptr);
    EXPECT_TRUE(Same(PixelOf(radar, 77, 70), CColor(62, 153, 254, 255))) << "in the world sprites' first colour";
    CWorldSprite* above = AddSprite(SpriteListId::Enemies, m_Disc, 10, CDrovaGame::kWorldHeight - 310.0f);
    PlotBlipAlways(above, nullptr);
    EXPECT_TRUE(Same(PixelOf(radar, 87, 50), CColor(62, 153, 254, 255)));
}

TEST_F(RadarTest, InactiveAndBlackSpritesHaveNoBlipUntilTheGateBlinks)
{
    CRadarFrame& radar = MakeRadar(175, 121);
    CWorldSprite* enemy = AddSprite(SpriteListId::Enemies, m_Disc, 1320, 1000);
    enemy->SetActive(false);
    PlotBlipAlways(enemy, nullptr);
    PlotBlipIfColoured(enemy, nullptr);
    // (The first picture has the under picture from the centre on.)
    EXPECT_TRUE(Same(PixelOf(radar, 97, 60), kUnder)) << "inactive";

    // A stopped gate is black: no blip; running, it blinks white and grey.
    auto* gate = new CWorldSprite();
    gate->SetSequence(m_Disc);
    gate->SetPosition(1000, 1320);
    gate->SetColor(0, 0, 0);
    Game().SetExitGate(gate);
    PlotBlipIfColoured(gate, nullptr);
    EXPECT_TRUE(Same(PixelOf(radar, 87, 70), kUnder)) << "black";
    gate->SetColor(255, 255, 255);
    PlotBlipIfColoured(gate, nullptr);
    EXPECT_TRUE(Same(PixelOf(radar, 87, 70), CColor(255, 255, 255, 255)));
    gate->SetColor(128, 128, 128);
    gate->SetPosition(1000, 1352);
    PlotBlipIfColoured(gate, nullptr);
    EXPECT_TRUE(Same(PixelOf(radar, 87, 71), CColor(128, 128, 128, 255)));

    // The EZT are plotted whatever their colour, black too.
    CWorldSprite* crystal = AddSprite(SpriteListId::Ezt, m_Disc, 1000, 680);
    crystal->SetColor(0, 0, 0);
    Game().GetSpriteList(SpriteListId::Ezt).ForEach(&PlotBlipAlways, nullptr);
    EXPECT_TRUE(Same(PixelOf(radar, 87, 50), CColor(0, 0, 0, 255)));
}

TEST_F(RadarTest, DrawDimsThePatchThenDrawsRadarAndBorderAndStartsAgain)
{
    CRadarFrame& radar = MakeRadar(175, 121);
    // Built: the under picture's top left at the centre.
    EXPECT_TRUE(Same(PixelOf(radar, 87, 60), kUnder));
    EXPECT_TRUE(Same(PixelOf(radar, 174, 120), kUnder));
    EXPECT_EQ(PixelOf(radar, 86, 60).GetAlpha(), 0);

    CWorldSprite* enemy = AddSprite(SpriteListId::Enemies, m_Disc, 1320, 1000);
    enemy->SetColor(255, 0, 0);
    PlotBlipIfColoured(enemy, nullptr);
    CFrame target;
    target.Create(800, 600, 32);
    target.FillWithColor(kPaper);
    const int32_t left = 0;
    const int32_t top = 600 - 121;
    radar.DrawTo(left, top, &target);

    // The patch from (x + 27, y + 10) to (x + 147, y + 110), half dimmed;
    // the paper round it untouched (the under picture starts at the centre
    // on this first picture, so the patch's left and top show bare).
    const CColor dimmed = PixelOf(target, left + 27, top + 10);
    EXPECT_LT(dimmed.GetRed(), kPaper.GetRed() * 6 / 10);
    EXPECT_GT(dimmed.GetRed(), kPaper.GetRed() * 4 / 10);
    EXPECT_TRUE(Same(PixelOf(target, left + 26, top + 10), kPaper));
    EXPECT_TRUE(Same(PixelOf(target, left + 27, top + 9), kPaper));
    EXPECT_TRUE(Same(PixelOf(target, left + 86, top + 109), dimmed));
    // The radar over it: the under picture, the blip, the overlay over the
    // blips at the centre, and the border over everything.
    EXPECT_TRUE(Same(PixelOf(target, left + 100, top + 80), kUnder));
    EXPECT_TRUE(Same(PixelOf(target, left + 97, top + 60), kRed));
    EXPECT_TRUE(Same(PixelOf(target, left + 87, top + 60), kOverlay));
    EXPECT_TRUE(Same(PixelOf(target, left + 174, top + 120), kBorder));
    EXPECT_TRUE(Same(PixelOf(target, left + 0, top + 0), kBorder));

    // Ready for the next blips: cleared, the under picture at the bottom
    // left (0, 121 - 101).
    EXPECT_EQ(PixelOf(radar, 97, 60).GetAlpha(), 255) << "under the new place of the under picture";
    EXPECT_TRUE(Same(PixelOf(radar, 97, 60), kUnder));
    EXPECT_TRUE(Same(PixelOf(radar, 0, 20), kUnder));
    EXPECT_TRUE(Same(PixelOf(radar, 120, 120), kUnder));
    EXPECT_EQ(PixelOf(radar, 121, 20).GetAlpha(), 0);
    EXPECT_EQ(PixelOf(radar, 0, 19).GetAlpha(), 0);
    EXPECT_EQ(PixelOf(radar, 87, 60).GetPixel32(), kUnder.GetPixel32()) << "the overlay went with the clear";
}

TEST_F(RadarTest, ABorderSmallerThanTheRadarsReachClipsTheBlips)
{
    CRadarFrame& radar = MakeRadar(100, 80);
    EXPECT_EQ(radar.GetWidth(), 100);
    EXPECT_EQ(radar.GetHeight(), 80);
    const float offsets[][2] = { { 320, 0 }, { 1935, 0 }, { -1935, 0 }, { 0, 1615 }, { 0, -1615 }, { 1935, 1615 },
        { -1935, -1615 }, { 600, 700 } };
    for (const auto& o : offsets) {
        CWorldSprite* sprite = AddSprite(SpriteListId::Debris, m_Disc, 1000 + o[0], 1000 + o[1]);
        sprite->SetColor(255, 0, 0);
    }
    Game().GetSpriteList(SpriteListId::Debris).ForEach(&PlotBlipIfColoured, nullptr);
    EXPECT_TRUE(Same(PixelOf(radar, 97, 60), kRed)) << "inside the small radar";
    CFrame target;
    target.Create(800, 600, 32);
    radar.DrawTo(0, 520, &target);
    radar.DrawTo(-50, 590, &target);
    EXPECT_TRUE(Same(PixelOf(target, 97, 580), kRed));
}

} // namespace
