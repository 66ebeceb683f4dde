// The menu screen's six lights over the built data, driven by the pointer
// and the left button as the scene pumps them: a held button toggles once,
// a press toggles every light whose rectangle holds the pointer, each with
// its switch sound, the glow follows the pointer's distance from the
// centre, and all six lit ask for the credits once the pointer leaves the
// centre.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/math/Rect.h"
#include "game/frontend/FrontEndScene.h"
#include "game/frontend/MenuLights.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"

namespace game_test {
namespace {

constexpr float kTick = 1.0f / 30.0f;

class MenuLights : public FrontEndScene {
protected:
    void SetUp() override
    {
        FrontEndScene::SetUp();
        ResetMenuLights();
    }
    void TearDown() override
    {
        ResetMenuLights();
        FrontEndScene::TearDown();
    }

    // One frame of the scene, then one update of the lights.
    bool Frame(CMenuLights& lights)
    {
        RunFrame(kTick);
        bool allLit = false;
        lights.Update(allLit, kTick);
        return allLit;
    }
    // The centre of light i's rectangle.
    static CPoint CentreOf(CMenuLights& lights, uint32_t light)
    {
        CRect area;
        lights.GetSequence()->GetFrame(light)->GetRect(area);
        return { (area.left + area.right) / 2, (area.top + area.bottom) / 2 };
    }
    // Press and release at the point, each followed by an update.
    bool ClickAt(CMenuLights& lights, const CPoint& at)
    {
        MoveTo(at.x, at.y);
        PressButton();
        bool allLit = Frame(lights);
        ReleaseButton();
        allLit = Frame(lights) || allLit;
        return allLit;
    }
};

TEST_F(MenuLights, AHeldButtonTogglesALightOnceWithItsSound)
{
    CMenuLights& lights = GetMenuLights();
    ASSERT_EQ(lights.GetSequence()->GetFrameCount(), CMenuLights::kLightCount);
    const CPoint at = CentreOf(lights, 2);
    MoveTo(at.x, at.y);
    PressButton();
    for (int i = 0; i < 10; ++i)
        Frame(lights);
    EXPECT_TRUE(lights.IsLit(2));
    EXPECT_EQ(TakeSounds(), Sounds({ "GateLightsOn" }));
    ReleaseButton();
    Frame(lights);
    EXPECT_TRUE(lights.IsLit(2));
    // A second press puts it out again.
    ClickAt(lights, at);
    EXPECT_FALSE(lights.IsLit(2));
    EXPECT_EQ(TakeSounds(), Sounds({ "GateLightsOff" }));
    // A press on no light's rectangle changes nothing.
    ClickAt(lights, { 400, 300 });
    for (uint32_t i = 0; i < CMenuLights::kLightCount; ++i)
        EXPECT_FALSE(lights.IsLit(i)) << i;
    EXPECT_TRUE(TakeSounds().empty());
}

// Two lights over one area: a press there toggles both; the rectangle keeps
// its left and top edges and leaves out its right and bottom ones, with
// the pointer's position cut toward zero.
TEST_F(MenuLights, APressTogglesEveryLightWhoseRectangleHoldsThePointer)
{
    CSequence sequence;
    const CRect areas[CMenuLights::kLightCount] = { { 100, 100, 140, 140 }, { 120, 120, 160, 160 },
        { 600, 100, 640, 140 }, { 600, 400, 640, 440 }, { 100, 400, 140, 440 }, { 700, 500, 740, 540 } };
    for (const CRect& area : areas) {
        auto* frame = new CFrame();
        frame->Create(uint32_t(area.GetWidth()), uint32_t(area.GetHeight()), 32);
        frame->SetOffset(int16_t(area.left), int16_t(area.top));
        sequence.AddFrame(frame);
    }
    CMenuLights lights(&sequence);
    ClickAt(lights, { 130, 130 });
    EXPECT_TRUE(lights.IsLit(0));
    EXPECT_TRUE(lights.IsLit(1));
    EXPECT_EQ(TakeSounds(), Sounds({ "GateLightsOn", "GateLightsOn" }));
    // (140, 120) is past light 0's right edge, inside light 1's left edge.
    ClickAt(lights, { 140, 120 });
    EXPECT_TRUE(lights.IsLit(0));
    EXPECT_FALSE(lights.IsLit(1));
    ClickAt(lights, { 120, 139 });
    EXPECT_FALSE(lights.IsLit(0));
    EXPECT_TRUE(lights.IsLit(1));
}

TEST_F(MenuLights, TheyGlowNearTheCentreAndFadeAwayFromIt)
{
    CMenuLights& lights = GetMenuLights();
    // A third of a second at the centre lights them all fully, lit or not.
    MoveTo(400, 300);
    for (int i = 0; i < 5; ++i)
        Frame(lights);
    EXPECT_FLOAT_EQ(lights.GetBrightness(0), 0.5f);
    for (int i = 0; i < 5; ++i)
        Frame(lights);
    for (uint32_t i = 0; i < CMenuLights::kLightCount; ++i)
        EXPECT_FLOAT_EQ(lights.GetBrightness(i), 1.0f) << i;
    // Light 4 is lit; beyond 152 pixels the others fade in half a second.
    ClickAt(lights, CentreOf(lights, 4));
    MoveTo(400 + 120, 300 + 100);
    Frame(lights);
    EXPECT_FLOAT_EQ(lights.GetBrightness(0), 1.0f - 2.0f * kTick);
    for (int i = 0; i < 14; ++i)
        Frame(lights);
    for (uint32_t i = 0; i < CMenuLights::kLightCount; ++i)
        EXPECT_NEAR(lights.GetBrightness(i), i == 4 ? 1.0f : 0.0f, 1e-5f) << i;
    // Inside the radius they brighten again.
    MoveTo(400 + 100, 300 + 110);
    Frame(lights);
    EXPECT_NEAR(lights.GetBrightness(0), 3.0f * kTick, 1e-5f);
}

TEST_F(MenuLights, TheSixthLightAsksForTheCreditsOnlyOnceThePointerLeavesTheCentre)
{
    CMenuLights& lights = GetMenuLights();
    bool allLit = false;
    for (uint32_t i = 0; i < CMenuLights::kLightCount; ++i) {
        const CPoint at = CentreOf(lights, i);
        // Every light lies within the glow radius of the centre.
        const float dx = float(at.x) - CMenuLights::kCentreX;
        const float dy = float(at.y) - CMenuLights::kCentreY;
        ASSERT_LT(dx * dx + dy * dy, CMenuLights::kGlowRadius * CMenuLights::kGlowRadius);
        allLit = ClickAt(lights, at) || allLit;
    }
    EXPECT_FALSE(allLit);
    for (uint32_t i = 0; i < CMenuLights::kLightCount; ++i)
        EXPECT_TRUE(lights.IsLit(i)) << i;
    MoveTo(400, 300);
    EXPECT_FALSE(Frame(lights));
    MoveTo(20, 20);
    EXPECT_TRUE(Frame(lights));
    for (uint32_t i = 0; i < CMenuLights::kLightCount; ++i) {
        EXPECT_FALSE(lights.IsLit(i)) << i;
        EXPECT_FLOAT_EQ(lights.GetBrightness(i), 1.0f) << i;
    }
    // They fade from where they stood, and ask no more.
    EXPECT_FALSE(Frame(lights));
    EXPECT_FLOAT_EQ(lights.GetBrightness(0), 1.0f - 2.0f * kTick);
}

} // namespace
} // namespace game_test
