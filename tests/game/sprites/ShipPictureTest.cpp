// The ship as it is drawn, kept as the golden game/ship.png: an 8-heading
// hull drawn from a vector outline, at every heading with its flame (some
// turned between headings), with each gun's rack and one cross-fade caught
// half way, its muzzle flashes, its shield hit from eight directions, and
// its two markers. Every part's frame is checked against the rules that
// choose it (flame: flicker + 4 x heading + (count x floor(level x 2.999)) / 3;
// flash: 4 x heading; shield: 4 x floor(directions x a / 2pi) plus the
// animation step), and one pixel of each kind of part where the outline
// puts it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/math/FastMath.h"
#include "game/RecordingFrame.h"
#include "game/sprites/MaceChain.h"
#include "game/sprites/ShipScene.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "support/GoldenImage.h"

using namespace game_test;

namespace {

constexpr float kStep = kTwoPi / 8.0f;

class ShipPictureTest : public ShipScene {
protected:
    void SetUp() override
    {
        ShipScene::SetUp();
        m_Frame.m_Pixels.FillWithColor(CColor(8, 12, 28, 255));
        UsePlayfieldTarget(&m_Frame);
    }
    // The ship at (x, y) heading angle, drawn with its attachments; the
    // renders it made.
    std::vector<RecordingFrame::RenderCall> DrawShipAt(float x, float y)
    {
        m_Frame.Forget();
        Ship().SetPosition(x, y);
        Ship().Draw(&Playfield());
        Ship().DrawAttachments(&Playfield());
        return m_Frame.m_Renders;
    }
    // Whether a render shows the frame of the sequence.
    static bool Shows(
        const std::vector<RecordingFrame::RenderCall>& renders, CSequence* sequence, uint32_t index)
    {
        for (const auto& render : renders)
            if (render.source == sequence->GetFrame(index))
                return true;
        return false;
    }
    float ResidualDegrees() const
    {
        CPlayerShip& ship = const_cast<ShipPictureTest*>(this)->Ship();
        return (ship.GetAngle() - ship.GetAngleStep() * float(ship.GetFrameIndex())) * 57.2958f;
    }
    // The picture's pixel, 0xRRGGBB.
    uint32_t At(int32_t x, int32_t y) const
    {
        CColor c;
        m_Frame.m_Pixels.GetPixelColor(x, y, c);
        return uint32_t(c.GetRed()) << 16 | uint32_t(c.GetGreen()) << 8 | c.GetBlue();
    }

    RecordingFrame m_Frame;
};

TEST_F(ShipPictureTest, TheShipAndItsPartsShowTheFramesTheirRulesChoose)
{
    CPlayerShip& ship = MakeIdleShip(0, 0);
    ship.StartRespawnFade();
    for (int i = 0; i < 60; ++i)
        ship.Update(kTick);
    CSequence* flame = Art(ShipSequence::ShipThrust);

    // Row 1: the eight headings with the flame; odd ones turned a quarter
    // step past their heading; the flicker moves on with every update.
    ship.SetThrustLevel(1.0f);
    for (int32_t h = 0; h < 8; ++h) {
        ship.Update(kTick);
        ship.SetAngle(float(h) * kStep + (h % 2 ? kStep / 4.0f : 0.0f));
        const auto renders = DrawShipAt(50.0f + 100.0f * float(h), 60.0f);
        ASSERT_EQ(ship.GetFrameIndex(), h);
        const int32_t expected = int32_t(ship.GetThrustFrame()) + 4 * h + (96 * 2) / 3;
        ASSERT_FALSE(renders.empty());
        EXPECT_EQ(renders[0].source, flame->GetFrame(uint32_t(expected))) << "heading " << h;
        EXPECT_NEAR(renders[0].rotation, ResidualDegrees(), 0.001f);
        EXPECT_NEAR(renders[1].rotation, ResidualDegrees(), 0.001f) << "the hull turns as its flame";
    }
    // By pixel: heading 0, flicker 1 (the first update's): the flame runs
    // from 10 to 10 + 16 + 5 pixels behind the hot spot, in the notch of
    // the hull.
    EXPECT_EQ(At(50 - 14, 60), 0xFF9628u);
    EXPECT_EQ(At(50 - 10 - 24, 60), 0x080C1Cu) << "past the flame's tip";
    ship.SetThrustLevel(0.0f);

    // Row 2: each gun's rack (and the mace hook) at heading 1, each on a
    // new life with that gun loaded; a cross-fade from the red lasers to
    // the quad lasers caught half way.
    auto newLife = [&ship]() {
        ship.ResetForNewLife();
        ship.StartRespawnFade();
        ship.Update(2.0f);
    };
    for (int32_t gun = 1; gun <= 6; ++gun) {
        newLife();
        ship.AddAmmunition(gun, 1, true);
        for (int i = 0; i < 15; ++i)
            ship.Update(kTick);
        ship.SetAngle(kStep);
        const auto renders = DrawShipAt(50.0f + 100.0f * float(gun - 1), 190.0f);
        EXPECT_EQ(ship.GetGun(), gun);
        EXPECT_TRUE(Shows(renders, ship.GetRack(), 1)) << "gun " << gun;
        EXPECT_EQ(ship.GetPreviousRack(), nullptr);
    }
    newLife();
    ship.AddAmmunition(1, 1, true);
    for (int i = 0; i < 15; ++i)
        ship.Update(kTick);
    ship.AddAmmunition(3, 1, true);
    ship.Update(0.25f);
    EXPECT_EQ(ship.GetRackBlend(), 0.5f);
    ship.SetAngle(kStep);
    const auto fading = DrawShipAt(650.0f, 190.0f);
    EXPECT_TRUE(Shows(fading, Art(ShipSequence::RedLasers), 1));
    EXPECT_TRUE(Shows(fading, Art(ShipSequence::QuadLasers), 1));
    // Where only the quad pods lie (they reach further along the wing), half
    // their colour over the background.
    const CFPoint pod { 6.0f * 0.70710678f - 18.0f * 0.70710678f, 6.0f * 0.70710678f + 18.0f * 0.70710678f };
    const uint32_t half = At(650 + int32_t(std::floor(pod.x)), 190 + int32_t(std::floor(pod.y)));
    EXPECT_NEAR(double(half >> 16), (240 + 8) / 2.0, 2.0);
    EXPECT_NEAR(double((half >> 8) & 0xFF), (240 + 12) / 2.0, 2.0);
    EXPECT_NEAR(double(half & 0xFF), (60 + 28) / 2.0, 2.0);
    newLife();
    ship.SetPosition(750, 190);
    ship.AttachMace(new CMaceChain(&ship, 2, MakeDiscSequence(3, CColor(200, 200, 200, 255)), 0.95f,
        MakeDiscSequence(5, CColor(150, 150, 150, 255)), 0.99f, nullptr));
    ship.Update(0.5f);
    ship.SetAngle(kStep);
    const auto hook = DrawShipAt(750.0f, 190.0f);
    EXPECT_TRUE(Shows(hook, Game().GetGameSequence(GameSequence::MaceHook), 1));

    // Row 3, on a new life without racks: the four flashes at headings 0,
    // 3, 5 and 6, then the markers.
    newLife();
    const struct {
        int32_t gun;
        int32_t heading;
        ShipSequence flash;
    } flashes[] = { { 0, 0, ShipSequence::DefaultShotFlash }, { 1, 3, ShipSequence::RedLasersFlash },
        { 2, 5, ShipSequence::SpreadGunFlash }, { 3, 6, ShipSequence::QuadLaserFlash } };
    for (int32_t k = 0; k < 4; ++k) {
        ship.SetAngle(float(flashes[k].heading) * kStep);
        ship.AddAmmunition(flashes[k].gun, 1, true);
        ship.Fire(flashes[k].gun);
        List(SpriteListId::PlayerShots).DeleteAll();
        const auto renders = DrawShipAt(50.0f + 100.0f * float(k), 330.0f);
        EXPECT_TRUE(Shows(renders, Art(flashes[k].flash), uint32_t(4 * flashes[k].heading))) << k;
    }
    EXPECT_EQ(ship.GetMuzzleFlashDraws(), 3) << "one of its four draws";
    // By pixel: heading 0's barrels 28 ahead, 21 to either side.
    EXPECT_EQ(At(50 + 28, 330 + 21), 0xFFFFC8u);
    EXPECT_EQ(At(50 + 28, 330 - 21), 0xFFFFC8u);

    // The markers, on a new life (no flash left): a crystal far up and to
    // the left, an enemy far below.
    newLife();
    CWorldSprite* crystal = Place(SpriteListId::Ezt, 550.0f - 1500.0f + 3872.0f, 330.0f - 900.0f + 3232.0f);
    CWorldSprite* enemy = Place(SpriteListId::Enemies, 550.0f - 100.0f, 330.0f + 1200.0f);
    enemy->m_bBadGuy = 1;
    ship.SetAngle(0.0f);
    ship.SetPosition(550, 330);
    for (int i = 0; i < 20; ++i) {
        ClearTargetCache();
        Game().CountGameUpdate();
        ship.Update(kTick);
    }
    DrawShipAt(550.0f, 330.0f);
    m_Frame.Forget();
    ship.DrawMarkers(&Playfield());
    ASSERT_EQ(m_Frame.m_Renders.size(), 2u);
    const float toCrystal = std::atan2(-900.0f, -1500.0f) + kTwoPi;
    EXPECT_NEAR(ship.GetEztMarker().GetAngle(), toCrystal, 0.02f);
    EXPECT_NEAR(m_Frame.m_Renders[0].x, 550.0f + 100.0f * std::cos(ship.GetEztMarker().GetAngle()), 0.01f);
    EXPECT_NEAR(m_Frame.m_Renders[0].y, 330.0f + 100.0f * std::sin(ship.GetEztMarker().GetAngle()), 0.01f);
    EXPECT_EQ(m_Frame.m_Renders[1].x, 550.0f) << "the enemy marker is drawn at the ship";
    EXPECT_EQ(ship.GetEnemyMarker().GetFrameIndex(), 2) << "pointing down";
    EXPECT_EQ(m_Frame.m_Renders[1].source, Art(ShipSequence::EnemyMarker)->GetFrame(2));
    // Within 320 pixels there is nothing to point at.
    crystal->SetPosition(550.0f - 300.0f, 330.0f);
    enemy->SetPosition(550.0f, 330.0f + 300.0f);
    m_Frame.Forget();
    ClearTargetCache();
    Game().CountGameUpdate();
    Ship().DrawMarkers(&Playfield());
    EXPECT_TRUE(m_Frame.m_Renders.empty());
    List(SpriteListId::Ezt).DeleteAll();
    List(SpriteListId::Enemies).DeleteAll();

    // Row 4: the shield hit from eight directions, a blow from each in the
    // middle of its sector; odd ones an animation step on.
    newLife();
    ship.SetAngle(0.0f);
    CWorldSprite* blow = Place(SpriteListId::Debris, 0, 0);
    for (int32_t d = 0; d < 8; ++d) {
        const float a = (float(d) + 0.5f) * kStep;
        const CFPoint at { 50.0f + 100.0f * float(d), 470.0f };
        ship.SetPosition(at.x, at.y);
        blow->SetPosition(at.x + 100.0f * std::cos(a), at.y + 100.0f * std::sin(a));
        ship.TakeHit(blow);
        if (d % 2)
            ship.Update(kTick);
        const int32_t step = d % 2 ? 2 : 0;
        const auto renders = DrawShipAt(at.x, at.y);
        EXPECT_TRUE(Shows(renders, Art(ShipSequence::ShieldUnder), uint32_t(4 * d + step))) << d;
        EXPECT_TRUE(Shows(renders, Art(ShipSequence::ShieldOver), uint32_t(4 * d + step))) << d;
    }
    // By pixel: the outer shield's bulge in the middle of the blow's sector,
    // 36 out and thicker one step on; the inner one 30 out under the hull.
    const float middle = 0.5f * kStep;
    EXPECT_EQ(At(50 + int32_t(std::lround(37.5f * std::cos(middle))),
                  470 + int32_t(std::lround(37.5f * std::sin(middle)))),
        0x78F0FFu);
    EXPECT_EQ(At(150 + int32_t(std::lround(31.5f * std::cos(3 * middle))),
                  470 + int32_t(std::lround(31.5f * std::sin(3 * middle)))),
        0x1E50C8u);

    EXPECT_TRUE(golden::MatchesGolden(golden::PictureOfFrameColors(m_Frame.m_Pixels), "game/ship"));
}

} // namespace
