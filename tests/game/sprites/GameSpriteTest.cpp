// Sprites through their edge cases, one table: wrap at the world's edges,
// lifetime, headings and the residual turn, the two animations, the order of
// a behaviour chain, materialising, and sequences without frames.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/math/FastMath.h"
#include "game/RecordingFrame.h"
#include "game/WorldScene.h"
#include "game/sprites/AnimationAI.h"
#include "game/sprites/SpriteAI.h"
#include "game/sprites/WorldSprite.h"
#include "game/world/VirtualFrame.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "graphics/frames/sequences/Sequence.h"

using namespace game_test;

namespace {

// Each case builds its sprites through the fixture, drives them by hand with Update and Draw, and
// checks position, age, frame index or what a recording frame noted. The cases are lambdas in a
// table that run one after another inside a single test, so they share the fixture, the sequences
// made at its start and the playfield. Sprites of earlier cases stay alive until TearDown but are
// not updated again. A case that redirects the playfield has to point it back at the screen for
// those after it.
constexpr float kTick = 1.0f / 30.0f;

// Notes its name in a shared log, then passes the update on.
class LoggingAI : public CSpriteAI {
public:
    LoggingAI(std::string name, std::vector<std::string>& log)
        : CSpriteAI(1, 1)
        , m_Name(std::move(name))
        , m_Log(log)
    {
    }
    // The name is logged before the update is passed on, so the log reads in chain order; logging
    // afterwards would reverse it.
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override
    {
        m_Log.push_back(m_Name);
        PassOn(seconds, sprite, extra);
    }

private:
    std::string m_Name;
    // A reference to the case's own vector, which must live as long as the sprite is being
    // updated.
    std::vector<std::string>& m_Log;
};

class GameSpriteTest : public WorldScene {
protected:
    // A sprite of the test, not in a list.
    CWorldSprite& Sprite(CSequence* sequence = nullptr)
    {
        // The vector holds pointers, so a sprite keeps its address when the vector grows. Cases
        // rely on this when they hold references to two sprites at once.
        m_Sprites.push_back(std::make_unique<CWorldSprite>());
        m_Sprites.back()->SetSequence(sequence);
        return *m_Sprites.back();
    }
    void TearDown() override
    {
        // The sprites go first, while the scene they were built in is still up.
        m_Sprites.clear();
        WorldScene::TearDown();
    }
    std::vector<std::unique_ptr<CWorldSprite>> m_Sprites;
};

TEST_F(GameSpriteTest, EdgeCases)
{
    // 36 headings are 10 degrees apart, which the angle cases below count on.
    CSequence* headings = MakeArrowSequence(36, 24, CColor(240, 200, 40, 255));
    // The right edge runs from -3 for frame 0 to 4 for frame 7, so each frame is one pixel wider
    // than the one before.
    CSequence* eight = MakeShapeSequence(8, 8, CColor(255, 255, 255, 255),
        [](Marolvent::CShape2D& shape, uint32_t i) { AddRectangle(shape, -4, -4, float(i) - 3, 4); });
    CSequence* ten = MakeShapeSequence(10, 8, CColor(255, 255, 255, 255),
        [](Marolvent::CShape2D& shape, uint32_t) { AddRectangle(shape, -4, -4, 4, 4); });
    CSequence* one = MakeDiscSequence(4, CColor(255, 0, 0, 255));
    // A sequence object that holds no frames, as distinct from a null sequence; the last case
    // tries both.
    CSequence* empty = MakeSequence({});

    const struct {
        const char* name;
        std::function<void()> check;
    } cases[] = {
        { "exactly the world's width wraps to 0",
            [&] {
                CWorldSprite& s = Sprite(one);
                // The width and height themselves are already outside: valid positions run from 0
                // up to but not including 3872 and 3232.
                s.SetPosition(3872.0f, 3232.0f);
                s.Update(kTick);
                EXPECT_EQ(s.GetPositionValue().x, 0.0f);
                EXPECT_EQ(s.GetPositionValue().y, 0.0f);
                EXPECT_EQ(s.GetRoundedPosition().x, 0);
            } },
        { "moving right past the edge reappears at x minus the width",
            [&] {
                CWorldSprite& s = Sprite(one);
                // A drag of 1 leaves the velocity whole, and velocity counts pixels per update,
                // not per second. So x becomes 3870.5 + 3 - 3872 = 1.5 and y becomes 10 - 12 +
                // 3232 = 3230.
                s.SetDrag(1.0f);
                s.SetPosition(3870.5f, 10.0f);
                s.m_Velocity = { 3.0f, -12.0f };
                s.Update(kTick);
                EXPECT_FLOAT_EQ(s.GetPositionValue().x, 3870.5f + 3.0f - 3872.0f);
                EXPECT_FLOAT_EQ(s.GetPositionValue().y, 10.0f - 12.0f + 3232.0f);
                // 1.5 rounds to even.
                EXPECT_EQ(s.GetRoundedPosition().x, 2);
            } },
        { "a 2 s lifetime ends on the first update past 2 s, without a move",
            [&] {
                CWorldSprite& s = Sprite(one);
                s.SetDrag(1.0f);
                s.m_Velocity = { 1.0f, 0.0f };
                s.SetLifetime(2.0f, nullptr);
                int updates = 0;
                float x = s.GetPositionValue().x;
                // The cap of 100 updates ends the loop even if the sprite never finishes.
                while (!s.IsFinished() && updates < 100) {
                    const float ageBefore = s.GetAge();
                    // Taken before each update, so after the loop x holds the place from before
                    // the final one.
                    x = s.GetPositionValue().x;
                    s.Update(kTick);
                    ++updates;
                    if (!s.IsFinished()) {
                        EXPECT_LE(s.GetAge(), 2.0f);
                        EXPECT_GT(s.GetPositionValue().x, x) << "moves while alive";
                    } else {
                        // The age before and after the last update must lie on either side of 2 s,
                        // which proves that no earlier update should have ended it.
                        EXPECT_LE(ageBefore, 2.0f);
                        EXPECT_GT(s.GetAge(), 2.0f);
                    }
                }
                // A thirtieth is not exact in a float, so 60 of them may add up to slightly more
                // than 2 s or not quite pass it; in the second case one more update is needed.
                EXPECT_TRUE(updates == 60 || updates == 61) << updates;
                EXPECT_EQ(s.GetPositionValue().x, x) << "not moved on the update that ends it";
            } },
        { "an angle of pi on 36 headings shows heading 18 unturned",
            [&] {
                CWorldSprite& s = Sprite(headings);
                s.SetPosition(100, 100);
                // Pi is half a turn, 18 steps of 10 degrees, so nothing is left over to turn.
                s.SetAngle(kPi);
                EXPECT_EQ(s.GetFrameIndex(), 18);
                EXPECT_EQ(s.GetResidualRotation(), 0.0f);
                RecordingFrame target;
                s.Draw(&target);
                ASSERT_EQ(target.m_Renders.size(), 1u);
                EXPECT_EQ(target.m_Renders[0].source, headings->GetFrame(18));
                EXPECT_EQ(target.m_Renders[0].rotation, 0.0f);
            } },
        { "an angle between two headings shows the lower one turned the rest",
            [&] {
                CWorldSprite& s = Sprite(headings);
                // 10.5 steps are 105 degrees. The index is cut down to 10, not rounded, and the
                // remaining half step is drawn as a rotation of 5, in degrees although the angle
                // is set in radians.
                s.SetAngle(10.5f * kTwoPi / 36.0f);
                EXPECT_EQ(s.GetFrameIndex(), 10);
                RecordingFrame target;
                s.Draw(&target);
                ASSERT_EQ(target.m_Renders.size(), 1u);
                EXPECT_EQ(target.m_Renders[0].source, headings->GetFrame(10));
                EXPECT_NEAR(target.m_Renders[0].rotation, 5.0f, 1e-3f);
            } },
        { "a loop at 0.5 frames per tick runs 15 frames a second and wraps 7 to 0",
            [&] {
                CWorldSprite& s = Sprite(eight);
                // The frame must not follow the heading here, since the animation is what chooses
                // it.
                s.ClearFrameFollowsAngle();
                auto* loop = new CLoopAnimationAI(0.5f);
                EXPECT_EQ(loop->GetFramesPerSecond(), 15.0f);
                s.AddBehaviour(loop);
                std::vector<int32_t> shown;
                for (int i = 0; i < 16; ++i) {
                    s.Update(kTick);
                    shown.push_back(s.GetFrameIndex());
                }
                // After update n the position is n / 2 and the index is its whole part: 0.5 shows
                // 0, 1.0 and 1.5 show 1, 7.5 shows 7, and the sixteenth update reaches 8, which
                // wraps to 0.
                EXPECT_EQ(shown, (std::vector<int32_t> { 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 0 }));
                for (int i = 16; i < 30; ++i)
                    s.Update(kTick);
                // 30 updates of half a frame make 15, less one round of 8 frames, leaving 7.
                EXPECT_NEAR(s.GetFramePosition(), 15.0f - 8.0f, 1e-4f) << "15 frames in one second";
            } },
        { "a loop with a behaviour after it steps its frames and passes the update on, each time",
            [&] {
                std::vector<std::string> log;
                CWorldSprite& s = Sprite(eight);
                s.ClearFrameFollowsAngle();
                s.AddBehaviour(new CLoopAnimationAI(1.0f));
                s.AddBehaviour(new LoggingAI("after", log));
                for (int i = 0; i < 3; ++i)
                    s.Update(kTick);
                EXPECT_EQ(log, (std::vector<std::string>(3, "after")));
                EXPECT_EQ(s.GetFrameIndex(), 3);
            } },
        { "a one-frame loop never changes",
            [&] {
                CWorldSprite& s = Sprite(one);
                s.ClearFrameFollowsAngle();
                s.AddBehaviour(new CLoopAnimationAI(1.0f));
                for (int i = 0; i < 50; ++i)
                    s.Update(kTick);
                EXPECT_EQ(s.GetFramePosition(), 0.0f);
                EXPECT_EQ(s.GetFrameIndex(), 0);
            } },
        { "a play-once over 10 frames finishes as the index reaches 10 and shows frame 0",
            [&] {
                CWorldSprite& s = Sprite(ten);
                s.ClearFrameFollowsAngle();
                s.AddBehaviour(new CPlayOnceAnimationAI(1.0f));
                for (int i = 1; i <= 9; ++i) {
                    // The step comes before the check, so the first update already shows frame 1.
                    s.Update(kTick);
                    EXPECT_FALSE(s.IsFinished()) << i;
                    EXPECT_EQ(s.GetFrameIndex(), i);
                }
                s.Update(kTick);
                EXPECT_TRUE(s.IsFinished());
                EXPECT_EQ(s.GetFrameIndex(), 0);
                // Index 10 would be past the last frame; going back to 0 leaves the finished
                // sprite with a valid frame to draw.
                EXPECT_EQ(s.GetDrawFrame(), ten->GetFrame(0));
            } },
        { "behaviours A, B, C run in the order added",
            [&] {
                std::vector<std::string> log;
                CWorldSprite& s = Sprite(one);
                for (const char* name : { "A", "B", "C" })
                    s.AddBehaviour(new LoggingAI(name, log));
                s.Update(kTick);
                EXPECT_EQ(log, (std::vector<std::string> { "A", "B", "C" }));
            } },
        { "a materialising sprite keeps still and untouchable for 2 s",
            [&] {
                CWorldSprite& s = Sprite(one);
                CWorldSprite& other = Sprite(one);
                s.SetPosition(200, 200);
                // One pixel apart, so the discs overlap and only the materialising state can
                // prevent a hit.
                other.SetPosition(201, 200);
                s.m_Velocity = { 5.0f, 0.0f };
                s.SetLifetime(10.0f, nullptr);
                s.StartMaterialising();
                int updates = 0;
                while (s.IsMaterialising() && updates < 100) {
                    // Checked ahead of the update, because the one that ends the countdown already
                    // changes the answer. Collision is asked from both sides, as either sprite may
                    // be the one that tests.
                    EXPECT_FALSE(s.IsTouchable());
                    EXPECT_FALSE(s.CollidesWith(nullptr, &other, nullptr));
                    EXPECT_FALSE(other.CollidesWith(nullptr, &s, nullptr));
                    s.Update(kTick);
                    ++updates;
                    EXPECT_EQ(s.GetPositionValue().x, 200.0f);
                    // The lifetime does not run during the countdown, so the 10 s are still whole
                    // when it ends.
                    EXPECT_EQ(s.GetAge(), 0.0f);
                }
                // The update that ends the countdown makes it collidable.
                EXPECT_TRUE(updates == 60 || updates == 61) << updates;
                EXPECT_TRUE(s.IsTouchable());
                EXPECT_TRUE(s.CollidesWith(nullptr, &other, nullptr));
                // Movement starts only with the update after the countdown, not with the one that
                // ends it.
                s.Update(kTick);
                EXPECT_GT(s.GetPositionValue().x, 200.0f);
            } },
        { "in view, a materialising sprite fades in under 120 sparkles in its last second",
            [&] {
                RecordingFrame target;
                UsePlayfieldTarget(&target);
                Playfield().CenterOn(100, 100);
                CWorldSprite& s = Sprite(one);
                s.SetPosition(100, 100);
                s.StartMaterialising();
                s.Draw(&Playfield());
                EXPECT_TRUE(target.m_Renders.empty()) << "not drawn in its first second";
                EXPECT_EQ(target.m_Points.size(), CWorldSprite::kSparkleCount);
                for (const CPoint& p : target.m_Points) {
                    // The view is centred on the sprite, which puts it at (400, 300) on the
                    // target; the sparkles stay within 5 pixels of that.
                    EXPECT_LE(std::abs(p.x - 400), 5);
                    EXPECT_LE(std::abs(p.y - 300), 5);
                }
                // One long update leaves 0.5 s of the 2 s. The opacity is then 0.125, and 0.125 of
                // 255 is 31.875, which shows as 32.
                s.Update(1.5f);
                // Clears what was recorded, so the counts below belong to the next draw alone.
                target.Forget();
                s.Draw(&Playfield());
                ASSERT_EQ(target.m_Renders.size(), 1u);
                EXPECT_EQ(target.m_Renders[0].color.GetAlpha(), 32) << "(1 - 0.5) / 4 of full";
                EXPECT_EQ(target.m_Points.size(), CWorldSprite::kSparkleCount);
                // The blitter's opacity is shared by all drawing, so the fade must put it back to
                // full or later sprites would come out faint.
                EXPECT_EQ(CBlitTrans::GetInstance().GetOpacity(), 1.0f);
                s.SetPosition(2000, 2000);
                target.Forget();
                s.Draw(&Playfield());
                EXPECT_TRUE(target.m_Renders.empty() && target.m_Points.empty()) << "out of view";
                // The recording frame is local to this case, so the playfield must let go of it
                // before it goes out of scope.
                UsePlayfieldTarget(&GetScreenFrame());
            } },
        { "a sequence without frames updates and draws without fault",
            [&] {
                for (CSequence* sequence : { empty, static_cast<CSequence*>(nullptr) }) {
                    CWorldSprite& s = Sprite(sequence);
                    CWorldSprite& other = Sprite(one);
                    // With no frames there is no step to divide the circle into, so the step is 0
                    // and any angle gives index 0.
                    EXPECT_EQ(s.GetAngleStep(), 0.0f);
                    s.SetAngle(1.0f);
                    EXPECT_EQ(s.GetFrameIndex(), 0);
                    s.AddBehaviour(new CLoopAnimationAI(1.0f));
                    s.AddBehaviour(new CPlayOnceAnimationAI(1.0f));
                    s.m_Velocity = { 2.0f, 0.0f };
                    s.Update(kTick);
                    // A play-once with nothing to play does not count as having reached its end,
                    // although its frame count is 0.
                    EXPECT_FALSE(s.IsFinished());
                    RecordingFrame target;
                    s.Draw(&target);
                    s.DrawShadow(&target);
                    s.StartMaterialising();
                    s.Draw(&Playfield());
                    EXPECT_TRUE(target.m_Renders.empty());
                    EXPECT_TRUE(target.m_Blits.empty());
                    EXPECT_EQ(s.GetDrawFrame(), nullptr);
                    EXPECT_FALSE(other.CollidesWith(nullptr, &s, nullptr));
                }
            } },
    };
    for (const auto& c : cases) {
        // Adds the case's name to any failure. A failed ASSERT leaves only that case's lambda, so
        // the remaining cases still run.
        SCOPED_TRACE(c.name);
        c.check();
    }
}

} // namespace
