// RunFixedStepFrame as one table: real time turned into updates and draws,
// with a fake clock and a game that records them.
#include "app/GameBaseFixture.h"

#include <cctype>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace {

using gamebase_test::GameBaseFixture;
using gamebase_test::RecordingGame;

constexpr float kFixed = 1.0f / 30.0f;

struct StepCase {
    const char* name;
    std::vector<int64_t> clockSteps; // milliseconds between passes (may go back)
    bool realTime;
    uint32_t drawEvery;
    bool profiling;
    std::vector<float> updates; // seconds, all passes together
    uint32_t draws;
    float carry;
};

// The 50 ms case splits into one full step of 1/30 s and the remaining 16.7 ms. After a 1 s stall
// five full steps run and the rest is dropped, so nothing is carried. Drawing every 3 expects one
// full step a pass: 0.3 s of clock less six steps leaves 0.1 s carried. When the clock goes back,
// that pass neither updates nor draws.
const StepCase kCases[] = {
    { "5 ms carried", { 5 }, true, 1, false, {}, 0, 0.005f },
    { "5 ms then 10 ms", { 5, 10 }, true, 1, false, { 0.015f }, 1, 0.0f },
    { "first pass after a 1 s stall", { 1000 }, true, 1, false, { kFixed, kFixed, kFixed, kFixed, kFixed }, 1, 0.0f },
    { "50 ms", { 50 }, true, 1, false, { kFixed, 0.05f - kFixed }, 1, 0.0f },
    { "real time off", { 1, 1000, 0 }, false, 1, false, { kFixed, kFixed, kFixed }, 3, 0.0f },
    { "draw every 3", { 50, 50, 50, 50, 50, 50 }, true, 3, false, std::vector<float>(6, kFixed), 2,
        0.3f - 6 * kFixed },
    { "profiling", { 1000, 5, 50 }, true, 1, true, { kFixed, kFixed, kFixed }, 3, 0.0f },
    { "clock goes back", { 90, -500, 20 }, true, 1, false, { kFixed, kFixed, 0.09f - 2 * kFixed, 0.02f }, 2, 0.0f },
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its bytes.
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class GameBaseFixedStep : public GameBaseFixture, public testing::WithParamInterface<StepCase> {};

TEST_P(GameBaseFixedStep, TurnsClockTimeIntoUpdatesAndDraws)
{
    const StepCase& c = GetParam();
    m_Services.clock = 10000; // the first pass sees 10 s since clock 0
    RecordingGame& game = MakeGame();
    // Uses up the 10 s jump; its updates and draws are then cleared, so that only the table's
    // clock steps are judged.
    game.RunFixedStepFrame();
    game.updates.clear();
    game.draws = 0;
    const double timeBefore = game.GetTotalGameTime();

    game.SetRealTime(c.realTime);
    game.SetDrawEvery(c.drawEvery);
    m_Services.profiling = c.profiling;
    GetFixedStepPassCounter() = 0;
    for (int64_t step : c.clockSteps) {
        // Added as signed numbers because a step may be negative: 10090 - 500 gives 9590.
        m_Services.clock = uint64_t(int64_t(m_Services.clock) + step);
        game.RunFixedStepFrame();
    }

    const std::vector<float>& expected = c.updates;
    // Has to stop the test on a mismatch, since the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(game.updates.size(), expected.size()) << c.name;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(game.updates[i], expected[i], 1e-6) << c.name << " update " << i;
    EXPECT_EQ(game.draws, c.draws) << c.name;
    EXPECT_NEAR(game.GetCarry(), c.carry, 1e-6) << c.name;
    const double sum = std::accumulate(game.updates.begin(), game.updates.end(), 0.0);
    // Game time follows the updates, not the clock: the 1 s stall adds only five steps, about
    // 0.167 s.
    EXPECT_NEAR(game.GetTotalGameTime() - timeBefore, sum, 1e-6) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, GameBaseFixedStep, testing::ValuesIn(kCases),
    [](const testing::TestParamInfo<StepCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "5 ms carried"
        // becomes "5_ms_carried".
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST_F(GameBaseFixture, FirstPassWithTheClockPastTheMaximumStepRunsFiveUpdates)
{
    // There is no warm-up pass here: 200 ms would hold six steps of 1/30 s, yet five are expected.
    m_Services.clock = 200;
    RecordingGame& game = MakeGame();
    game.RunFixedStepFrame();
    EXPECT_EQ(game.updates.size(), 5u);
    EXPECT_EQ(game.draws, 1u);
}

} // namespace
