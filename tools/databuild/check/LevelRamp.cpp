/*
 * Turns each level's waves into one difficulty figure and checks that the figures climb in the
 * right way. The enemy strengths are worked out once and handed to MakeLevelRampRow, which
 * computes a level's figure and keeps it in a row with its name, goal and wave count. The finished
 * rows then serve two readers: ListRampProblems, which holds them against the rules, and
 * PrintRampTable, which lays them out as text. Both work from the level numbers in the rows and
 * expect them in ascending order.
 */
#include "LevelRamp.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "game/levels/EnemyKindTable.h"

namespace {

// Spawns a minute are divided by this to count as enemies present: 30 a minute add 5 to the crowd.
constexpr double kRatePerCrowd = 6.0;
constexpr int kBlock = 10;
constexpr int kLookBack = 5;
constexpr double kMostAboveLookBack = 2.0;

std::string Figure(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string LevelLabel(const SLevelRampRow& row)
{
    return "level " + std::to_string(row.m_Number) + " (\"" + row.m_Name + "\")";
}

const char* KindOf(const CLevelInfo& level)
{
    // The goal test's order: kill them all, then the clock, then crystals.
    if (level.m_KillThemAll != 0)
        return "kill";
    return level.m_TimeOutTime > 0 ? "time" : "ezt";
}

} // namespace

EnemyStrengths GetNormalEnemyStrengths()
{
    // The enemy factory's own table, scaled as the factory scales it for
    // Normal.
    constexpr uint32_t kNormal = 2;
    // Health and damage are scaled separately, so their product carries both factors.
    const CDifficultyScaling scaling = GetDifficultyScaling(kNormal);
    EnemyStrengths strengths;
    for (uint32_t kind = 0; kind < kEnemyKindCount; ++kind) {
        const CEnemyKindRow& row = GetEnemyKindTable()[kind];
        strengths[kind] = { row.m_Health * scaling.m_Health, row.m_Damage * scaling.m_Damage };
    }
    return strengths;
}

// Worked example: waves of 10 guys at 30 a minute and 6 guys at 12 a minute give crowds 15 and 8,
// mean 11.5. If the factors add up to 3 for a kind of health 100 and damage 20 (2.0) and 1 for a
// kind of 400 and 20 (8.0), the strength is (3 x 2 + 8) / 4 = 3.5 and the figure 40.25.
SLevelRamp ComputeLevelRamp(const CLevelInfo& level, const EnemyStrengths& strengths)
{
    SLevelRamp ramp;
    uint32_t waves = 0;
    double weights = 0.0;
    double weighted = 0.0;
    for (const CWaveInfo* wave = level.m_pFirstWave; wave; wave = wave->m_pNext) {
        ++waves;
        ramp.m_Crowd += double(wave->m_MaxBadGuys) + double(wave->m_GuysPerMinute) / kRatePerCrowd;
        for (uint32_t kind = 0; kind < kEnemyKindCount; ++kind) {
            const double weight = wave->m_EnemyFactors[kind];
            weights += weight;
            weighted += weight * double(strengths[kind].m_Health) * double(strengths[kind].m_Damage) / 1000.0;
        }
    }
    // Guards both divisions below. It returns a fresh ramp because m_Crowd already holds a sum
    // that is not yet a mean.
    if (waves == 0 || weights == 0.0)
        return {};
    ramp.m_Crowd /= waves;
    ramp.m_Strength = weighted / weights;
    ramp.m_Figure = ramp.m_Crowd * ramp.m_Strength;
    return ramp;
}

SLevelRampRow MakeLevelRampRow(int number, const CLevelInfo& level, const EnemyStrengths& strengths)
{
    SLevelRampRow row;
    row.m_Number = number;
    row.m_Kind = KindOf(level);
    for (const CWaveInfo* wave = level.m_pFirstWave; wave; wave = wave->m_pNext)
        ++row.m_WaveCount;
    row.m_Name = level.m_LevelName;
    row.m_Ramp = ComputeLevelRamp(level, strengths);
    return row;
}

void ListRampProblems(
    const std::vector<SLevelRampRow>& rows, const std::function<void(const std::string&)>& list)
{
    // Each ten levels against the ten before.
    double previousMean = 0.0;
    int previousFirst = 0;
    // The blocks run from 1 to 10 up to 91 to 100, so level 101 belongs to none and has its own
    // rule at the end.
    for (int first = 1; first + kBlock - 1 <= 100; first += kBlock) {
        double sum = 0.0;
        int count = 0;
        for (const SLevelRampRow& row : rows) {
            if (row.m_Number >= first && row.m_Number < first + kBlock) {
                sum += row.m_Ramp.m_Figure;
                ++count;
            }
        }
        // A block without rows leaves the previous mean in place. With levels 11 to 20 absent, 21
        // to 30 are held against 1 to 10.
        if (count == 0)
            continue;
        const double mean = sum / count;
        if (previousFirst != 0 && mean <= previousMean)
            list("ramp: levels " + std::to_string(first) + " to " + std::to_string(first + kBlock - 1)
                + " average " + Figure(mean) + ", not above levels " + std::to_string(previousFirst) + " to "
                + std::to_string(previousFirst + kBlock - 1) + " (" + Figure(previousMean) + ")");
        previousMean = mean;
        previousFirst = first;
    }

    // No level a wall after the ones before it.
    for (size_t i = 1; i < rows.size(); ++i) {
        double sum = 0.0;
        int count = 0;
        // Walks back from the row before i. The distance is taken between level numbers, not rows:
        // for level 12 with 8 and 9 absent, the mean covers 7, 10 and 11. The test on j comes
        // first, so the walk stops at row 0 without reading before it.
        for (size_t j = i; j-- > 0 && rows[i].m_Number - rows[j].m_Number <= kLookBack;) {
            sum += rows[j].m_Ramp.m_Figure;
            ++count;
        }
        // With a mean of 12.0 before it, a level may reach 24.0 but not more.
        if (count > 0 && rows[i].m_Ramp.m_Figure > kMostAboveLookBack * sum / count)
            list("ramp: " + LevelLabel(rows[i]) + " reaches " + Figure(rows[i].m_Ramp.m_Figure)
                + ", more than twice the mean of the levels up to five before it (" + Figure(sum / count)
                + ")");
    }

    // The last stand is the hardest.
    const auto last = std::find_if(
        rows.begin(), rows.end(), [](const SLevelRampRow& row) { return row.m_Number == 101; });
    if (last == rows.end())
        return;
    for (const SLevelRampRow& row : rows) {
        // The last row is left out by its address, as it would otherwise tie with itself. A tie
        // with another level is listed.
        if (&row != &*last && row.m_Ramp.m_Figure >= last->m_Ramp.m_Figure)
            list("ramp: " + LevelLabel(*last) + " reaches " + Figure(last->m_Ramp.m_Figure) + ", not above "
                + LevelLabel(row) + " (" + Figure(row.m_Ramp.m_Figure)
                + "); the last level must be the hardest");
    }
}

void PrintRampTable(const std::vector<SLevelRampRow>& rows, std::ostream& out)
{
    out << "level ramp: crowd = the waves' mean of MAX BAD GUYS + GUYS PER MINUTE / 6; strength = the "
           "kinds'\n"
           "mean health x damage / 1000 at Normal, weighted by their factors; figure = crowd x strength\n"
           "level  kind  waves   crowd  strength   figure  name\n";
    char line[160];
    double sum = 0.0;
    int count = 0;
    for (const SLevelRampRow& row : rows) {
        std::snprintf(line, sizeof line, "%5d  %-4s  %5u  %6.2f  %8.2f  %7.1f  %s\n", row.m_Number,
            row.m_Kind.c_str(), row.m_WaveCount, row.m_Ramp.m_Crowd, row.m_Ramp.m_Strength,
            row.m_Ramp.m_Figure, row.m_Name.c_str());
        out << line;
        sum += row.m_Ramp.m_Figure;
        ++count;
        // Sum and count start afresh after each multiple of ten, so level 101 is printed without a
        // mean line after it.
        if (row.m_Number % kBlock == 0) {
            std::snprintf(line, sizeof line, "       levels %d to %d: mean figure %.1f\n",
                row.m_Number - kBlock + 1, row.m_Number, sum / count);
            out << line;
            sum = 0.0;
            count = 0;
        }
    }
}
