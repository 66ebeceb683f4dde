// The level ramp: one level's figure worked by hand, and each rule of the
// ramp broken once in a table of figures that otherwise rises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/LevelRamp.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/ZipFixture.h"
#include "game/levels/LevelInfo.h"

namespace {

TEST(LevelRamp, AFigureIsTheCrowdTimesTheWeightedStrength)
{
    zipfixture::ScopedWorkFolder work;
    SetDataFolder(".");
    // Wave 1: 4 alive + 12 a minute / 6 = 6, two Scouts to one Harvester.
    // Wave 2 (a copy of wave 1 but for what it sets): 8 alive, 0 a minute.
    work.Write("Levels/Level 01.ini",
        "[WAVE 1]\nGUYS PER MINUTE = 12\nMAX BAD GUYS = 4\nSCOUT FACTOR = 2\n"
        "HARVESTER FACTOR = 1\n[WAVE 2]\nSTART TIME = 60\nGUYS PER MINUTE = 0\n"
        "MAX BAD GUYS = 8\n");
    CLevelInfo level;
    ASSERT_TRUE(level.Read("Levels/Level 01.ini"));
    EnemyStrengths strengths {};
    strengths[3] = { 100.0f, 30.0f }; // a Scout: 3 thousand
    strengths[1] = { 50.0f, 120.0f }; // a Harvester: 6 thousand
    const SLevelRamp ramp = ComputeLevelRamp(level, strengths);
    EXPECT_DOUBLE_EQ(ramp.m_Crowd, (6.0 + 8.0) / 2.0);
    // Both waves weigh Scouts 2 and Harvesters 1: (2 x 3 + 1 x 6) x 2 / 6.
    EXPECT_DOUBLE_EQ(ramp.m_Strength, 4.0);
    EXPECT_DOUBLE_EQ(ramp.m_Figure, 28.0);

    CLevelInfo empty;
    EXPECT_EQ(ComputeLevelRamp(empty, strengths).m_Figure, 0.0);
}

std::vector<SLevelRampRow> RisingRows()
{
    std::vector<SLevelRampRow> rows;
    for (int number = 1; number <= 101; ++number) {
        SLevelRampRow row;
        row.m_Number = number;
        row.m_Name = "Sector " + std::to_string(number);
        row.m_Ramp.m_Figure = 100.0 + 5.0 * number;
        rows.push_back(row);
    }
    return rows;
}

std::string Problems(const std::vector<SLevelRampRow>& rows)
{
    std::string all;
    ListRampProblems(rows, [&all](const std::string& line) { all += line + "\n"; });
    return all;
}

struct SRampFault {
    const char* m_pName;
    void (*m_pBreak)(std::vector<SLevelRampRow>& rows);
    const char* m_pExpected;
};

const SRampFault kRampFaults[] = {
    // Levels 31 to 40 no harder than 21 to 30 on average.
    { "ATenThatDoesNotRise",
        [](std::vector<SLevelRampRow>& rows) {
            for (int i = 30; i < 40; ++i)
                rows[size_t(i)].m_Ramp.m_Figure = 200.0;
        },
        "ramp: levels 31 to 40 average 200.0, not above levels 21 to 30 (227.5)" },
    // Level 50 is a wall: its five before average 335.
    { "AWall", [](std::vector<SLevelRampRow>& rows) { rows[49].m_Ramp.m_Figure = 700.0; },
        "ramp: level 50 (\"Sector 50\") reaches 700.0, more than twice the mean of the levels up to five "
        "before "
        "it (335.0)" },
    // A missing level shortens the look back to the levels that are there.
    { "AWallAfterAGap",
        [](std::vector<SLevelRampRow>& rows) {
            rows.erase(rows.begin() + 45, rows.begin() + 49);
            rows[45].m_Ramp.m_Figure = 700.0;
        },
        "ramp: level 50 (\"Sector 50\") reaches 700.0, more than twice the mean of the levels up to five "
        "before "
        "it (325.0)" },
    { "TheLastLevelNotTheHardest",
        [](std::vector<SLevelRampRow>& rows) { rows[100].m_Ramp.m_Figure = 552.0; },
        "ramp: level 101 (\"Sector 101\") reaches 552.0, not above level 91 (\"Sector 91\") (555.0); the "
        "last "
        "level must be the hardest" },
};

TEST(LevelRamp, ARisingRampPasses)
{
    EXPECT_EQ(Problems(RisingRows()), "");
}

class LevelRampFault : public testing::TestWithParam<SRampFault> { };

TEST_P(LevelRampFault, IsNamed)
{
    std::vector<SLevelRampRow> rows = RisingRows();
    GetParam().m_pBreak(rows);
    const std::string report = Problems(rows);
    EXPECT_NE(report.find(GetParam().m_pExpected), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Faults, LevelRampFault, testing::ValuesIn(kRampFaults),
    [](const testing::TestParamInfo<SRampFault>& info) { return std::string(info.param.m_pName); });

} // namespace
