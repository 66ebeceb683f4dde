// The built folder's levels and credits as the game reads them: every file
// keeps the level rules, the levels follow the plan (kinds of enemy one at a
// time, the kinds of level, the levels with a part of their own), the ramp
// rises and is printed, and the credits texts read as the game reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DataLibraries.h"
#include "check/CheckReport.h"
#include "check/CheckSteps.h"
#include "check/LevelRamp.h"
#include "check/LevelRules.h"
#include "foundation/math/Random.h"
#include "game/frontend/CreditRoles.h"
#include "game/frontend/GroupedTextFile.h"
#include "game/levels/LevelFileName.h"
#include "game/levels/LevelInfo.h"
#include "platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBuilt = DROVA_BUILT_DATA_DIR;

enum : uint32_t {
    kElectroDrone = 0,
    kHarvester = 1,
    kDeathWorm = 2,
    kScout = 3,
    kEztGuard = 4,
    kClagBot = 5,
    kSeedLayer = 6,
    kDefenseDrone = 7,
};

// Levels 0 to 101, read once for the suite.
class BuiltLevels : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenDataLibraries(fs::absolute(kBuilt).string().c_str());
        for (uint32_t number = 0; number <= 101; ++number) {
            s_Levels.push_back(std::make_unique<CLevelInfo>());
            EXPECT_TRUE(s_Levels.back()->Read(GetLevelFileName(number).GetCString())) << number;
        }
    }
    static void TearDownTestSuite() { s_Levels.clear(); }

    static const CLevelInfo& Level(int number) { return *s_Levels[size_t(number)]; }

    static std::vector<std::unique_ptr<CLevelInfo>> s_Levels;
};

std::vector<std::unique_ptr<CLevelInfo>> BuiltLevels::s_Levels;

std::vector<const CWaveInfo*> WavesOf(const CLevelInfo& level)
{
    std::vector<const CWaveInfo*> waves;
    for (const CWaveInfo* wave = level.m_pFirstWave; wave; wave = wave->m_pNext)
        waves.push_back(wave);
    return waves;
}

enum class ELevelKind { Ezt, Kill, Time };

ELevelKind KindOf(const CLevelInfo& level)
{
    if (level.m_KillThemAll != 0)
        return ELevelKind::Kill;
    return level.m_TimeOutTime > 0 ? ELevelKind::Time : ELevelKind::Ezt;
}

TEST_F(BuiltLevels, EveryFileKeepsTheLevelRules)
{
    std::string problems;
    const auto list = [&problems](const std::string& line) { problems += line + "\n"; };
    for (int number = 0; number <= 101; ++number) {
        const std::string name = GetLevelFileName(uint32_t(number)).GetCString();
        ListLevelRuleProblems(name, number, Level(number), list);
        ListLevelTextProblems(name, TempFolder::Read((kBuilt / name).string()), list);
    }
    CLevelInfo reference;
    ASSERT_TRUE(reference.Read(kReferenceLevelFileName));
    ListLevelRuleProblems(kReferenceLevelFileName, kReferenceLevel, reference, list);
    EXPECT_EQ(problems, "");
}

// Each kind first shows up on its level, alone in the wave that brings it;
// no level before has it.
TEST_F(BuiltLevels, KindsOfEnemyComeOneAtATimeAsPlanned)
{
    const struct {
        uint32_t m_Kind;
        int m_Level;
    } kPlan[] = {
        { kScout, 1 },
        { kDefenseDrone, 2 },
        { kHarvester, 3 },
        { kEztGuard, 5 },
        { kElectroDrone, 9 },
        { kClagBot, 13 },
        { kDeathWorm, 19 },
        { kSeedLayer, 25 },
    };
    for (const auto& planned : kPlan) {
        SCOPED_TRACE("kind " + std::to_string(planned.m_Kind));
        int first = -1;
        const CWaveInfo* bringer = nullptr;
        for (int number = 1; number <= 101 && first < 0; ++number) {
            for (const CWaveInfo* wave : WavesOf(Level(number))) {
                if (wave->m_EnemyFactors[planned.m_Kind] != 0) {
                    first = number;
                    bringer = wave;
                    break;
                }
            }
        }
        EXPECT_EQ(first, planned.m_Level);
        ASSERT_NE(bringer, nullptr);
        EXPECT_EQ(bringer->m_FactorTotal, bringer->m_EnemyFactors[planned.m_Kind]) << "not alone";
        EXPECT_LE(first, 30);
    }
}

TEST_F(BuiltLevels, KindsOfLevelCycleAsPlanned)
{
    int ezt = 0;
    int kill = 0;
    int time = 0;
    int firstKill = 0;
    int firstTime = 0;
    for (int number = 1; number <= 101; ++number) {
        const ELevelKind kind = KindOf(Level(number));
        ezt += kind == ELevelKind::Ezt;
        if (kind == ELevelKind::Kill && kill++ == 0)
            firstKill = number;
        if (kind == ELevelKind::Time && time++ == 0)
            firstTime = number;
        if (number > 1 && kind != ELevelKind::Ezt) {
            EXPECT_EQ(KindOf(Level(number - 1)), ELevelKind::Ezt)
                << "levels " << number - 1 << " and " << number;
        }
    }
    // Two in three collect crystals; the others about one in six each.
    EXPECT_NEAR(ezt, 101 * 2 / 3, 3);
    EXPECT_NEAR(kill, 101 / 6, 3);
    EXPECT_NEAR(time, 101 / 6, 3);
    EXPECT_EQ(firstKill, 4);
    EXPECT_EQ(firstTime, 6);
}

TEST_F(BuiltLevels, LevelsWithAPartOfTheirOwn)
{
    // Harvesters on 3 for "The Locals"; debris on 21 and 42 for the
    // lookalike fleet.
    bool harvesters = false;
    for (const CWaveInfo* wave : WavesOf(Level(3)))
        harvesters = harvesters || wave->m_EnemyFactors[kHarvester] != 0;
    EXPECT_TRUE(harvesters);
    for (const int number : { 21, 42 }) {
        EXPECT_GT(Level(number).m_MinDebris, 0u) << number;
        EXPECT_GT(Level(number).m_DebrisTotal, 0u) << number;
    }

    // The last stand: 180 s against every kind.
    const CLevelInfo& last = Level(101);
    EXPECT_EQ(KindOf(last), ELevelKind::Time);
    EXPECT_EQ(last.m_TimeOutTime, 180u * 30u);
    for (uint32_t kind = 0; kind < kEnemyKindCount; ++kind) {
        bool there = false;
        for (const CWaveInfo* wave : WavesOf(last))
            there = there || wave->m_EnemyFactors[kind] != 0;
        EXPECT_TRUE(there) << "kind " << kind;
    }

    // The credits run: a crystal level without crystals or start enemies,
    // one wave that spawns nothing and leaves room for three, a few rocks,
    // no pickups placed but some for its kills to drop (a credit shows only
    // where a kill drops one).
    const CLevelInfo& credits = Level(0);
    EXPECT_EQ(KindOf(credits), ELevelKind::Ezt);
    EXPECT_EQ(credits.m_EztCount, 0u);
    EXPECT_EQ(credits.m_StartBadGuys, 0u);
    const std::vector<const CWaveInfo*> waves = WavesOf(credits);
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_EQ(waves[0]->m_GuysPerMinute, 0u);
    EXPECT_EQ(waves[0]->m_MaxBadGuys, 3u);
    EXPECT_GT(waves[0]->m_FactorTotal, 0u);
    EXPECT_GT(credits.m_MinDebris, 0u);
    EXPECT_EQ(credits.m_MaxGoodies, 0u);
    EXPECT_GT(credits.m_GoodyTotal, 0u);
}

TEST_F(BuiltLevels, TheRampRisesAndTheCheckPrintsIt)
{
    std::ostringstream problems;
    std::ostringstream listing;
    CCheckReport report(problems);
    CheckLevels(kBuilt, report, &listing);
    EXPECT_EQ(problems.str(), "");

    // A row a level, and the means of the tens rising.
    const std::string table = listing.str();
    EXPECT_NE(table.find("  101  time"), std::string::npos) << table;
    EXPECT_NE(table.find("The Last Stand"), std::string::npos) << table;
    std::istringstream lines(table);
    std::string line;
    double previous = 0.0;
    int tens = 0;
    while (std::getline(lines, line)) {
        const size_t at = line.find("mean figure ");
        if (at == std::string::npos)
            continue;
        const double mean = std::stod(line.substr(at + 12));
        EXPECT_GT(mean, previous) << line;
        previous = mean;
        ++tens;
    }
    EXPECT_EQ(tens, 10);
}

// The credits run's file as its reader reads it: the studio's group, the
// game's, then credits by role; the end-game credits have lines to show.
TEST(BuiltCredits, ReadAsTheGameReadsThem)
{
    OpenDataLibraries(fs::absolute(kBuilt).string().c_str());
    EffectRandom.Seed(54);
    CGroupedTextFile groups("Credits/Credits.txt");
    ASSERT_GE(groups.GetGroupCount(), 6u);
    EXPECT_STREQ(groups.GetLine(0, 0).GetCString(), "Marolvent");
    ASSERT_GE(groups.GetLineCount(1), 2u);
    EXPECT_STREQ(groups.GetLine(1, 1).GetCString(), "Drova Prime");
    for (uint32_t group = 2; group < groups.GetGroupCount(); ++group) {
        EXPECT_GE(groups.GetLineCount(group), 2u);
        EXPECT_NE(FindCreditRole(groups.GetLine(group, 1)), nullptr) << groups.GetLine(group, 0).GetCString();
    }

    std::ostringstream problems;
    CCheckReport report(problems);
    CheckCreditsTexts(kBuilt, report);
    EXPECT_EQ(problems.str(), "");
    const std::string end = TempFolder::Read((kBuilt / "Credits.txt").string());
    EXPECT_NE(end.find("FRAME:CompanyLogo"), std::string::npos);
    EXPECT_NE(end.find("SDL2"), std::string::npos);
}

} // namespace
