/*
 * Checks a level in two ways: by the values the game's reader got from it, and by the raw text of
 * its file. The first way runs a rule list over a CLevelInfo and finds values that contradict each
 * other or the level's goal. The second walks the text line by line and finds what the reader
 * would skip, cut short or misread, which no longer shows in the values. Both hand each problem as
 * one finished line to the caller's sink and change nothing in the level.
 */
#include "LevelRules.h"

#include <cstdio>
#include <cstring>

#include "DataLibraries.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/lists/FileList.h"
#include "foundation/text/String.h"
#include "game/audio/VoiceOverQueue.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/LevelKeys.h"

namespace {

// Index of the kind in a wave's m_EnemyFactors.
constexpr uint32_t kHarvester = 1;
constexpr uint32_t kTicksPerSecond = 30;
// A time-out shorter than this was surely written in seconds, not in
// thirtieths of one.
constexpr uint32_t kShortestTimeOutSeconds = 20;
// A wave later than this never comes in play.
constexpr uint32_t kLatestWaveSeconds = 3600;
// The credits run spawns one or two enemies a credit itself.
constexpr uint32_t kCreditsRunMostAlive = 2;

// Converts by floating-point division, so part seconds survive: 315 ticks give "10.5 s".
std::string Seconds(uint32_t ticks)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", double(ticks) / kTicksPerSecond);
    return text;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Applies the rules to one level. It keeps references to the level and the sink, not copies, so
// both must outlive it; ListLevelRuleProblems uses it as a temporary within a single statement.
class CLevelRuleList {
public:
    CLevelRuleList(
        const std::string& fileName, int number, const CLevelInfo& level, const LevelProblemSink& list)
        : m_Prefix("level: " + fileName + " ")
        , m_Number(number)
        , m_Level(level)
        , m_List(list)
    {
    }

    // The rules that need no wave run first. The return after the missing-wave line is needed
    // because the start enemy, credits run and goal checks read m_pFirstWave without a test. The
    // credits run's level gets rules of its own in place of the goal rules, which would fault its
    // NUM EZT of 0.
    void ListAll()
    {
        CheckName();
        CheckVoiceOver("START LEVEL VOICE OVER", m_Level.m_StartVoiceOver);
        CheckVoiceOver("LAST EZT VOICE OVER", m_Level.m_LastEztVoiceOver);
        CheckPlaced(
            "debris", "MIN NUM DEBRIS", m_Level.m_MinDebris, m_Level.m_MaxDebris, m_Level.m_DebrisTotal);
        CheckPlaced(
            "goodies", "MIN NUM GOODIES", m_Level.m_MinGoodies, m_Level.m_MaxGoodies, m_Level.m_GoodyTotal);
        if (!m_Level.m_pFirstWave) {
            List("has no wave; every level needs one (the start enemies, the spawning and the enemy factory "
                 "read it)");
            return;
        }
        CheckWaves();
        CheckStartEnemies();
        if (m_Number == kCreditsRunLevel)
            CheckCreditsRun();
        else
            CheckGoal();
        CheckLevelOfItsOwn();
    }

private:
    void List(const std::string& problem) { m_List(m_Prefix + problem); }

    void CheckName()
    {
        if (m_Level.m_LevelName[0] == 0)
            List("has no LEVEL NAME (the heads-up display and the level select show it)");
    }

    // An empty name means the level has no such voice-over and is fine. A name the game refuses is
    // listed once and not looked up as well.
    void CheckVoiceOver(const char* key, const char* name)
    {
        if (!*name)
            return;
        if (!IsAcceptableVoiceOverName(name)) {
            List("names the voice-over " + Quoted(name) + " under " + key
                + ", which the game refuses to read");
            return;
        }
        // The queue retries a name with ".ogg" in place of its extension.
        CJString ogg(name);
        // For "Intro.wav" the list is searched for that name and for "Intro.ogg"; one of the two
        // is enough.
        ReplaceFileExtension(ogg, ".ogg");
        const CFileList& lines = GetVoiceOverFileList();
        if (lines.Find(name, -1) < 0 && lines.Find(ogg.GetCString(), -1) < 0)
            List("names the voice-over " + Quoted(name) + " under " + key + ", which \"VO/\" does not hold");
    }

    // Shared by debris and goodies. A minimum of 5 with a maximum of 3 gives only the first line;
    // the weights are looked at when the range itself is in order. A maximum of 0 places nothing,
    // so it needs no weights.
    void CheckPlaced(const char* what, const char* minKey, uint32_t low, uint32_t high, uint32_t total)
    {
        if (low > high)
            List(std::string(minKey) + " " + std::to_string(low) + " is above its maximum "
                + std::to_string(high));
        else if (high > 0 && total == 0)
            List("places up to " + std::to_string(high) + " " + what + " but gives every kind weight 0");
    }

    // The two spawn rules are separate tests, so a wave may break both. The start times form a
    // chain in which each wave must start later than the one before: with starts at 0, 60 and 60 s
    // the third is listed.
    void CheckWaves()
    {
        uint32_t index = 1;
        uint32_t previousStart = 0;
        for (const CWaveInfo* wave = m_Level.m_pFirstWave; wave; wave = wave->m_pNext, ++index) {
            const std::string name = "wave " + std::to_string(index) + " (" + Quoted(wave->m_WaveName) + ")";
            if (wave->m_GuysPerMinute > 0 && wave->m_FactorTotal == 0)
                List(name + " spawns " + std::to_string(wave->m_GuysPerMinute)
                    + " a minute but gives every kind weight 0");
            if (wave->m_GuysPerMinute > 0 && wave->m_MaxBadGuys == 0)
                List(name + " spawns " + std::to_string(wave->m_GuysPerMinute)
                    + " a minute but lets none live (MAX BAD GUYS 0)");
            // Start times are in seconds here, unlike the level's time-out in ticks. The first
            // wave has no predecessor, so it is held to the upper limit alone.
            if (wave->m_StartTime > kLatestWaveSeconds)
                List(name + " starts after " + std::to_string(wave->m_StartTime) + " s, so it never comes");
            else if (index > 1 && wave->m_StartTime <= previousStart)
                List(name + " starts at " + std::to_string(wave->m_StartTime)
                    + " s, not after the wave before it (" + std::to_string(previousStart) + " s)");
            // Kept even when this wave was listed, so the next one is compared with its direct
            // neighbour.
            previousStart = wave->m_StartTime;
        }
    }

    // The start enemies are held against the first wave's weights and its limit on living enemies.
    // A level that places none has nothing to check.
    void CheckStartEnemies()
    {
        const CWaveInfo& first = *m_Level.m_pFirstWave;
        if (m_Level.m_StartBadGuys == 0)
            return;
        if (first.m_FactorTotal == 0)
            List("places " + std::to_string(m_Level.m_StartBadGuys)
                + " enemies at the start but its first wave gives every kind weight 0");
        if (m_Level.m_StartBadGuys > first.m_MaxBadGuys)
            List("places " + std::to_string(m_Level.m_StartBadGuys)
                + " enemies at the start, more than its first wave's MAX BAD GUYS "
                + std::to_string(first.m_MaxBadGuys));
    }

    // The goal test takes the kinds in this order: kill them all, time-out,
    // crystals.
    void CheckGoal()
    {
        // Only the first goal that applies is checked, so a kill-them-all level's time-out is not
        // looked at.
        if (m_Level.m_KillThemAll != 0) {
            if (m_Level.m_StartBadGuys == 0)
                List("is a kill-them-all level without start enemies, so its goal is met at once");
            bool ends = false;
            // Starts at the second wave: a first wave without spawning does not count as the one
            // that ends the supply of enemies.
            for (const CWaveInfo* wave = m_Level.m_pFirstWave->m_pNext; wave; wave = wave->m_pNext)
                ends = ends || wave->m_GuysPerMinute == 0;
            if (!ends)
                List("is a kill-them-all level without a later wave of GUYS PER MINUTE 0, so the fleet may "
                     "never be wiped out");
        } else if (m_Level.m_TimeOutTime > 0) {
            // The limit is 20 x 30 = 600 ticks. A value of 300, perhaps meant as five minutes, is
            // listed as lasting 10.0 s.
            if (m_Level.m_TimeOutTime < kShortestTimeOutSeconds * kTicksPerSecond)
                List("LEVEL TIME OUT TIME " + std::to_string(m_Level.m_TimeOutTime) + " lasts "
                    + Seconds(m_Level.m_TimeOutTime) + " (the key counts thirtieths of a second)");
        } else if (m_Level.m_EztCount == 0) {
            List(
                "is neither a kill-them-all nor a time-out level and has no crystal (NUM EZT 0), so its goal "
                "is met at once");
        }
    }

    // Level 0 is flown by the credits run's autopilot: no goal of its own,
    // a wave that spawns nothing (the run spawns by its weights) and a few
    // rocks for the companion drones to shoot at.
    void CheckCreditsRun()
    {
        // Rests on the early return in ListAll, which has ruled out a level without a wave. The
        // rules below do not exclude each other, so one level may get several lines.
        const CWaveInfo& wave = *m_Level.m_pFirstWave;
        if (m_Level.m_KillThemAll != 0 || m_Level.m_TimeOutTime != 0 || m_Level.m_EztCount != 0)
            List("is the credits run's level: it must be a crystal level with NUM EZT 0, not a kill-them-all "
                 "or time-out level");
        if (m_Level.m_StartBadGuys != 0)
            List("is the credits run's level: NUM START BAD GUYS must be 0 (the run spawns its own)");
        if (wave.m_pNext)
            List("is the credits run's level: it must have exactly one wave");
        if (wave.m_GuysPerMinute != 0)
            List("is the credits run's level: its wave must spawn nothing (GUYS PER MINUTE 0)");
        // The limit must leave room for the largest number of enemies the run has alive for one
        // credit.
        if (wave.m_MaxBadGuys < kCreditsRunMostAlive)
            List("is the credits run's level: its wave's MAX BAD GUYS " + std::to_string(wave.m_MaxBadGuys)
                + " leaves no room for the two enemies of a credit");
        if (wave.m_FactorTotal == 0)
            List("is the credits run's level: its wave gives every kind weight 0, so the run has no enemy to "
                 "spawn");
        if (m_Level.m_MinDebris == 0)
            List("is the credits run's level: it needs a little debris (MIN NUM DEBRIS 0)");
    }

    // Rules tied to single level numbers. They must move along if those levels are ever
    // renumbered.
    void CheckLevelOfItsOwn()
    {
        if (m_Number == 3) {
            bool harvesters = false;
            // One wave with a weight above 0 for the kind is enough, whichever wave it is.
            for (const CWaveInfo* wave = m_Level.m_pFirstWave; wave; wave = wave->m_pNext)
                harvesters = harvesters || wave->m_EnemyFactors[kHarvester] != 0;
            if (!harvesters)
                List(
                    "has no Harvester (its voice-over \"The Locals\" follows the first Harvester shot down)");
        }
        if ((m_Number == 21 || m_Number == 42) && m_Level.m_MinDebris == 0)
            List("may place no debris (MIN NUM DEBRIS 0); clearing its debris sends the lookalike fleet");
    }

    // Put before each problem by List, so the rules write only the rest of the sentence.
    std::string m_Prefix;
    int m_Number;
    const CLevelInfo& m_Level;
    const LevelProblemSink& m_List;
};

// Also removes the carriage return that stays at the end of a line when text with Windows line
// ends is split at the newline. A text of nothing but white space gives an empty string; past that
// test the search from the end must find a character.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Compares no more characters than the prefix has, so "Wave 2" starts with "WAVE".
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    return CJString(text.c_str()).CompareNoCaseNChars(prefix, uint32_t(std::strlen(prefix))) == 0;
}

// A number as the reader takes it: optional sign, then digits.
bool ReadsAsCount(const std::string& value)
{
    // Only the first character is tested: "12 ships" passes, while an empty value or one that
    // begins with a sign does not.
    return !value.empty() && value[0] >= '0' && value[0] <= '9';
}

} // namespace

void ListLevelRuleProblems(
    const std::string& fileName, int number, const CLevelInfo& level, const LevelProblemSink& list)
{
    CLevelRuleList(fileName, number, level, list).ListAll();
}

void ListLevelTextProblems(const std::string& fileName, const std::string& text, const LevelProblemSink& list)
{
    // FF FE is the byte order mark of little-endian UTF-16, which the search for single bytes
    // below cannot split into lines. The casts are needed because char may be signed, and 0xFF
    // would then compare as -1.
    if (text.size() >= 2 && uint8_t(text[0]) == 0xFF && uint8_t(text[1]) == 0xFE)
        return;
    // Remembers which section the keys belong to. Keys before the first section header count as
    // start rules.
    bool inWave = false;
    size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        // The last line may lack a newline and then runs to the end of the text. Setting start to
        // one past the end makes the loop stop.
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        const std::string at = "level: " + fileName + " line " + std::to_string(number) + ": ";
        // Skipped lines are still counted by the loop, so the reported number matches the line in
        // an editor.
        if (line.empty() || line[0] == '/')
            continue;
        if (line[0] == '[') {
            // Drops the first and last character: "[WAVE 2]" has 8, and the 6 from position 1 are
            // "WAVE 2". The length test gives "[" and "[]" an empty name.
            const std::string name = line.size() > 2 ? line.substr(1, line.size() - 2) : "";
            // An unknown section leaves inWave as it was, so the keys after it are still checked
            // against the section before it.
            if (CJString(name.c_str()).CompareNoCaseChars("START RULES") == 0)
                inWave = false;
            else if (StartsWithNoCase(name, "WAVE") || StartsWithNoCase(name, "ADDITIONAL WAVE"))
                inWave = true;
            else
                list(at + "the section " + Quoted(line) + " is not one the game knows; its keys go to the "
                    + (inWave ? "wave" : "start rules") + " before it");
            continue;
        }
        // Split at the first equals sign, so a value may contain further ones.
        const size_t equals = line.find('=');
        if (equals == std::string::npos) {
            list(at + Quoted(line) + " is neither a key line nor a section; the game skips it");
            continue;
        }
        const std::string key = Trimmed(line.substr(0, equals));
        const std::string value = Trimmed(line.substr(equals + 1));
        // Start rules and waves have separate key tables, so a key that is right in one section
        // may be unknown in the other.
        const CLevelKey* row = inWave ? FindWaveKey(key.c_str()) : FindLevelKey(key.c_str());
        // At most one line is given for a key. The text limit includes the terminator: a value of
        // kLevelTextSize - 1 characters still fits, and one of kLevelTextSize is listed.
        if (!row) {
            list(at + Quoted(key) + " is not a key of " + (inWave ? "a wave" : "the start rules")
                + "; the game skips it");
        } else if (row->m_Kind == CLevelKey::kText && value.size() >= kLevelTextSize) {
            list(at + "the value of " + Quoted(key) + " has " + std::to_string(value.size())
                + " characters; the game keeps " + std::to_string(kLevelTextSize - 1));
        } else if (row->m_Kind == CLevelKey::kInteger && !ReadsAsCount(value)) {
            list(at + Quoted(key) + " = " + Quoted(value) + " is not a count; the game reads "
                + (value.empty() || value[0] != '-' ? "0" : "a huge number"));
        }
    }
}
