// The loading screen over the built data (its company logo and overlay
// layer) on the headless screen, with the scene's clock stepped by hand: the
// 50 ms throttle, the frame test that keeps a one-frame animation from ever
// drawing, one frame further per drawing step, the logo being optional, a
// missing options object, and the picture it presents.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/math/Color.h"
#include "game/BuiltDataScene.h"
#include "game/core/GeneralObjectList.h"
#include "game/core/LoadingFeedbackDisplayOptions.h"
#include "game/frontend/LoadingFeedback.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "overlays/pictures/PictureLibraries.h"

namespace game_test {
namespace {

constexpr uint32_t kSpinnerFrames = 12;
constexpr double kPi = 3.14159265358979323846;

// Frame k of a spinner: twelve dots round a ring, dot k brightest and the
// ones behind it fading, hot spot in the middle.
CFrame* SpinnerFrame(uint32_t k)
{
    return pictures_test::MakeFrame(
        56, 56,
        [k](int32_t x, int32_t y) {
            for (uint32_t dot = 0; dot < kSpinnerFrames; ++dot) {
                const double angle = 2.0 * kPi * dot / kSpinnerFrames;
                const double distance = std::hypot(
                    x + 0.5 - (28.0 + 20.0 * std::cos(angle)), y + 0.5 - (28.0 + 20.0 * std::sin(angle)));
                if (distance > 5.0)
                    continue;
                const double lit = 1.0 - double((k + kSpinnerFrames - dot) % kSpinnerFrames) / kSpinnerFrames;
                const double edge = std::min(1.0, 5.0 - distance);
                return CColor(uint32_t(80 + 175 * lit), uint32_t(120 + 120 * lit), 255,
                    uint32_t(255 * edge * (0.3 + 0.7 * lit)));
            }
            return CColor(0, 0, 0, 0);
        },
        28, 28);
}

class LoadingScreen : public BuiltDataScene {
protected:
    void SetUp() override
    {
        BuiltDataScene::SetUp();
        CSequenceList& sequences = GetSequenceList();
        CSequence* spinner = pictures_test::MakeSequence({});
        for (uint32_t k = 0; k < kSpinnerFrames; ++k)
            spinner->AddFrame(SpinnerFrame(k));
        pictures_test::SetSequenceProperty(*spinner, "Frames Per Second", "12");
        m_Spinner = sequences.AddEntry(spinner, "Loading/Spinner");
        m_Still = sequences.AddEntry(pictures_test::MakeSequence({ SpinnerFrame(0) }), "Loading/Still");
        auto* options = new CLoadingFeedbackDisplayOptions;
        options->ResetToDefaults();
        options->m_Sequence = m_Spinner;
        GetGeneralObjectList().RemoveAll();
        GetGeneralObjectList().AddEntry(options, "Loading Feedback Display Options");
        m_pOptions = options;
        // The loading screen follows the splash, whose last present left a
        // black back buffer.
        GetScreenFrame().Present();
    }
    void TearDown() override
    {
        GetGeneralObjectList().RemoveAll();
        // The animations made here go with the test.
        GetSequenceList().RemoveAll();
        BuiltDataScene::TearDown();
    }

    // Steps the clock, then runs the loading screen once; whether it
    // presented, checked against the presents the services saw.
    bool StepAndShow(uint32_t milliseconds)
    {
        AdvanceClock(milliseconds);
        const uint32_t presents = m_Services.m_Presents;
        const bool presented = m_Feedback.Show();
        EXPECT_EQ(m_Services.m_Presents, presents + (presented ? 1 : 0));
        return presented;
    }

    static bool IsBlack(const golden::Picture& picture, int x, int y)
    {
        return (picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)] & 0xFFFFFFu) == 0;
    }

    CLoadingFeedback m_Feedback;
    CLoadingFeedbackDisplayOptions* m_pOptions = nullptr;
    uint32_t m_Spinner = 0;
    uint32_t m_Still = 0;
};

TEST_F(LoadingScreen, CallsThirtyMillisecondsApartDrawAtMostOnce)
{
    bool previous = StepAndShow(100);
    int draws = previous ? 1 : 0;
    for (int i = 0; i < 60; ++i) {
        const bool presented = StepAndShow(30);
        EXPECT_FALSE(previous && presented) << "call " << i;
        draws += presented ? 1 : 0;
        previous = presented;
    }
    // 1.8 s at 12 frames a second, no draw closer than 50 ms to a run.
    EXPECT_GE(draws, 15);
    // Exactly 50 ms after a run is still too soon; 51 ms is not.
    const uint32_t lastRun = m_Feedback.GetLastRunTick();
    AdvanceClock(lastRun + 50 - Now());
    m_Feedback.Show();
    EXPECT_EQ(m_Feedback.GetLastRunTick(), lastRun);
    AdvanceClock(1);
    m_Feedback.Show();
    EXPECT_EQ(m_Feedback.GetLastRunTick(), lastRun + 51);
}

TEST_F(LoadingScreen, AOneFrameAnimationNeverDraws)
{
    m_pOptions->m_Sequence = m_Still;
    for (int i = 0; i < 30; ++i)
        EXPECT_FALSE(StepAndShow(60 + 7 * i));
    EXPECT_EQ(m_Services.m_Presents, 0u);
    EXPECT_EQ(m_Feedback.GetShownFrame(), 0u);
}

TEST_F(LoadingScreen, TheAnimationAdvancesOneFramePerDrawingStep)
{
    // At 1000 ms, 12 frames a second ask for frame 12 mod 12 = 0, which
    // counts as shown: nothing is drawn, but the run counts.
    ASSERT_EQ(Now(), 1000u);
    EXPECT_FALSE(StepAndShow(0));
    EXPECT_EQ(m_Feedback.GetLastRunTick(), 1000u);
    // Calls 250 ms apart ask for three frames further each time; each draw
    // still shows only the next frame, round and round.
    uint32_t expected = 0;
    for (int i = 0; i < 30; ++i) {
        if (StepAndShow(250))
            expected = (expected + 1) % kSpinnerFrames;
        EXPECT_EQ(m_Feedback.GetShownFrame(), expected) << "call " << i;
    }
    EXPECT_GE(m_Services.m_Presents, 20u);
}

TEST_F(LoadingScreen, WithoutTheCompanyLogoTheAnimationStillShows)
{
    ASSERT_TRUE(StepAndShow(100));
    const golden::Picture withLogo = PresentedPicture();
    CFrameList& frames = GetFrameList();
    frames.RemoveEntry(uint32_t(frames.FindOrFail("CompanyLogo", -1)));
    ASSERT_LT(frames.Find("CompanyLogo", -1), 0);

    ASSERT_TRUE(StepAndShow(100));
    const golden::Picture alone = PresentedPicture();
    ASSERT_EQ(alone.width, 800);
    // The logo's picture round the animation is gone ...
    EXPECT_FALSE(IsBlack(withLogo, 300, 200));
    EXPECT_TRUE(IsBlack(alone, 300, 200));
    EXPECT_TRUE(IsBlack(alone, 400, 420));
    // ... and the animation's lit dot is there: frame 2, at 2/12 of a turn
    // from the right of the ring round (400, 300).
    EXPECT_FALSE(IsBlack(alone, 400 + int(20 * std::cos(kPi / 3)), 300 + int(20 * std::sin(kPi / 3))));
}

TEST_F(LoadingScreen, ShowsTheLogoWithItsLayerAndTheAnimationAtItsPlace)
{
    ASSERT_TRUE(StepAndShow(100));
    EXPECT_EQ(m_Feedback.GetShownFrame(), 1u);
    EXPECT_TRUE(golden::MatchesGolden(PresentedPicture(), "game/loading"));
}

TEST_F(LoadingScreen, WithoutItsOptionsObjectTheGameCannotStart)
{
    GetGeneralObjectList().RemoveAll();
    AdvanceClock(100);
    EXPECT_EXIT(m_Feedback.Show(), testing::ExitedWithCode(255), "Loading Feedback Display Options");
}

} // namespace
} // namespace game_test
