// The level rules and the level text lint over small level files in a data
// folder of their own: a sound level passes, and each fault a level can
// carry is named; the game reader's edge-case fixture has every one of its
// silent losses named.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "DataLibraries.h"
#include "check/LevelRules.h"
#include "game/levels/LevelFileName.h"
#include "game/levels/LevelInfo.h"
#include "platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A crystal level the rules have nothing against.
constexpr const char* kSoundLevel = R"(LEVEL NAME = Test Sector
START LEVEL VOICE OVER = Level Start.ogg
LAST EZT VOICE OVER = Last EZT.ogg
NUM EZT = 5
NUM START BAD GUYS = 2
MIN NUM DEBRIS = 2
MAX NUM DEBRIS = 4
DEBRIS ROCK 1 FACTOR = 1
MIN NUM GOODIES = 1
MAX NUM GOODIES = 2
GOODY SHIELD FACTOR = 1
[WAVE 1]
START TIME = 0
GUYS PER MINUTE = 6
MAX BAD GUYS = 4
SCOUT FACTOR = 1
HARVESTER FACTOR = 1
[WAVE 2]
START TIME = 60
GUYS PER MINUTE = 10
)";

// Each case runs the same path: a level text is written under the file name its number calls for,
// read back as the game would read it, then judged twice, once as a parsed level and once as raw
// text. GoogleTest builds a new fixture object for each test, so no level file or voice-over is
// shared between tests through m_Folder.
class LevelRules : public testing::Test {
protected:
    void SetUp() override
    {
        // Both folders must exist before the files below are written: level names begin with
        // "Levels/", and the voice-over rule looks in "VO/".
        fs::create_directories(fs::path(m_Folder.Path()) / "Levels");
        fs::create_directories(fs::path(m_Folder.Path()) / "VO");
        // These are the two names kSoundLevel gives its voice-over keys. Without them even the
        // unedited level would be reported. The files can stay empty, because the sound level
        // passes with them like this.
        TempFolder::Write(m_Folder.File("VO/Level Start.ogg"), "");
        TempFolder::Write(m_Folder.File("VO/Last EZT.ogg"), "");
    }

    // Every problem the rules and the lint list for the text as the file of
    // that level.
    std::vector<std::string> Problems(int number, const std::string& text)
    {
        // The name serves as the path on disk, the path handed to the reader and the prefix of the
        // messages, so number 7 is reported as "Levels/Level 07.ini". The reference level has a
        // fixed name instead of one made from its number.
        const std::string name = number == kReferenceLevel ? kReferenceLevelFileName
                                                           : GetLevelFileName(uint32_t(number)).GetCString();
        TempFolder::Write(m_Folder.File(name), text);
        // The libraries are opened on the temporary folder before the read, since the name given
        // to Read is relative to that folder.
        OpenDataLibraries(m_Folder.Path().c_str());
        CLevelInfo level;
        // An EXPECT and not an ASSERT, because GoogleTest's fatal assertions can only be used in
        // functions returning void. After a failed read the checks below still run.
        EXPECT_TRUE(level.Read(name.c_str()));
        std::vector<std::string> problems;
        const auto list = [&problems](const std::string& line) { problems.push_back(line); };
        // The rules see only the parsed values, while the lint gets the text itself, since a
        // misspelt key or a cut name leaves no trace in the parsed level. Both append to one list,
        // rule problems first.
        ListLevelRuleProblems(name, number, level, list);
        ListLevelTextProblems(name, text, list);
        return problems;
    }

    TempFolder m_Folder;
};

// Takes the text by value, so the caller's level stays as it was.
std::string Edited(std::string text, const std::vector<std::pair<std::string, std::string>>& edits)
{
    // Edits apply in order, each to the result of the one before, and each replaces only the first
    // match. A string found in both waves would therefore change wave 1 alone.
    for (const auto& [find, replace] : edits) {
        const size_t at = text.find(find);
        // A search string that is no longer in kSoundLevel fails the test here. The check below is
        // still needed, since replace throws when given npos as its position.
        EXPECT_NE(at, std::string::npos) << find;
        if (at != std::string::npos)
            text.replace(at, find.size(), replace);
    }
    return text;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

TEST_F(LevelRules, ASoundLevelPassesAsAnyNumber)
{
    // The list includes 3 and 21, which have rules of their own: a Harvester and some debris.
    // Number 0 is absent because this same text breaks the credits run's rules, as a row of
    // kFaults shows.
    for (const int number : { 1, 7, 3, 21, 101, kReferenceLevel })
        EXPECT_EQ(Joined(Problems(number, kSoundLevel)), "") << number;
}

struct SLevelFault {
    const char* m_pName;
    // The number picks the rules as well as the file name: 0 is the credits run, 10 appears with
    // kill-them-all levels and 12 with a timed one.
    int m_Number;
    std::vector<std::pair<std::string, std::string>> m_Edits;
    // Parts of messages, each looked for anywhere in the joined report. Further problems in the
    // report do not fail the case.
    std::vector<std::string> m_Expected;
};

// Rows that need a special kind of level first edit the sound one into it, then break one rule.
// KillLevelWithoutStartEnemies also sets wave 2 to 0 guys a minute, so that the missing rest is
// not the fault on show. In TimeOutWrittenInSeconds, 120 thirtieths of a second make the 4.0 s of
// the message.
const SLevelFault kFaults[] = {
    { "NoWave", 7, { { "[WAVE 1]", "[NOT A WAVE]" }, { "[WAVE 2]", "[NOR THIS]" } },
        { "level: Levels/Level 07.ini has no wave; every level needs one" } },
    { "MoreStartEnemiesThanRoom", 7, { { "NUM START BAD GUYS = 2", "NUM START BAD GUYS = 6" } },
        { "places 6 enemies at the start, more than its first wave's MAX BAD GUYS 4" } },
    { "StartEnemiesWithoutWeights", 7,
        { { "SCOUT FACTOR = 1", "SCOUT FACTOR = 0" }, { "HARVESTER FACTOR = 1", "" } },
        { "places 2 enemies at the start but its first wave gives every kind weight 0",
            "wave 1 (\"WAVE 1\") spawns 6 a minute but gives every kind weight 0" } },
    { "DebrisRangeBackwards", 7, { { "MIN NUM DEBRIS = 2", "MIN NUM DEBRIS = 5" } },
        { "MIN NUM DEBRIS 5 is above its maximum 4" } },
    { "GoodiesWithoutWeights", 7, { { "GOODY SHIELD FACTOR = 1", "GOODY SHIELD FACTOR = 0" } },
        { "places up to 2 goodies but gives every kind weight 0" } },
    { "KillLevelThatNeverRests", 10, { { "NUM EZT = 5", "LEVEL KILL THEM ALL = 1" } },
        { "is a kill-them-all level without a later wave of GUYS PER MINUTE 0" } },
    { "KillLevelWithoutStartEnemies", 10,
        { { "NUM EZT = 5", "LEVEL KILL THEM ALL = 1" }, { "NUM START BAD GUYS = 2", "" },
            { "GUYS PER MINUTE = 10", "GUYS PER MINUTE = 0" } },
        { "is a kill-them-all level without start enemies, so its goal is met at once" } },
    { "TimeOutWrittenInSeconds", 12, { { "NUM EZT = 5", "LEVEL TIME OUT TIME = 120" } },
        { "LEVEL TIME OUT TIME 120 lasts 4.0 s (the key counts thirtieths of a second)" } },
    { "NoGoal", 7, { { "NUM EZT = 5", "NUM EZT = 0" } },
        { "has no crystal (NUM EZT 0), so its goal is met at once" } },
    { "VoiceOverNotThere", 7, { { "= Level Start.ogg", "= Welcome.ogg" } },
        { "names the voice-over \"Welcome.ogg\" under START LEVEL VOICE OVER, which \"VO/\" does not "
          "hold" } },
    { "VoiceOverOutsideItsFolder", 7, { { "= Last EZT.ogg", "= ../Last EZT.ogg" } },
        { "names the voice-over \"../Last EZT.ogg\" under LAST EZT VOICE OVER, which the game refuses to "
          "read" } },
    { "WavesOutOfOrder", 7, { { "START TIME = 60", "START TIME = 0" } },
        { "wave 2 (\"WAVE 2\") starts at 0 s, not after the wave before it (0 s)" } },
    { "LevelThreeWithoutHarvesters", 3, { { "HARVESTER FACTOR = 1", "" } },
        { "level: Levels/Level 03.ini has no Harvester" } },
    { "LevelTwentyOneWithoutDebris", 21, { { "MIN NUM DEBRIS = 2", "MIN NUM DEBRIS = 0" } },
        { "level: Levels/Level 21.ini may place no debris (MIN NUM DEBRIS 0)" } },
    // An ordinary level is no credits run: every rule of that level shows.
    { "CreditsRunLevelAsAPlainOne", 0, {},
        { "level: Levels/Level 00.ini is the credits run's level: it must be a crystal level with NUM EZT 0",
            "NUM START BAD GUYS must be 0", "it must have exactly one wave",
            "its wave must spawn nothing (GUYS PER MINUTE 0)" } },
    { "CreditsRunWithoutRoom", 0,
        { { "NUM EZT = 5", "NUM EZT = 0" }, { "NUM START BAD GUYS = 2", "" }, { "MIN NUM DEBRIS = 2", "" },
            { "GUYS PER MINUTE = 6\nMAX BAD GUYS = 4", "GUYS PER MINUTE = 0\nMAX BAD GUYS = 1" },
            { "[WAVE 2]\nSTART TIME = 60\nGUYS PER MINUTE = 10\n", "" } },
        { "its wave's MAX BAD GUYS 1 leaves no room for the two enemies of a credit",
            "it needs a little debris (MIN NUM DEBRIS 0)" } },
};

// LevelRules already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LevelRuleFault : public LevelRules, public testing::WithParamInterface<SLevelFault> { };

TEST_P(LevelRuleFault, IsNamed)
{
    const SLevelFault& fault = GetParam();
    const std::string report = Joined(Problems(fault.m_Number, Edited(kSoundLevel, fault.m_Edits)));
    for (const std::string& text : fault.m_Expected)
        EXPECT_NE(report.find(text), std::string::npos) << "wanted: " << text << "\nreport:\n" << report;
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Faults, LevelRuleFault, testing::ValuesIn(kFaults),
    [](const testing::TestParamInfo<SLevelFault>& info) { return std::string(info.param.m_pName); });

// The reader's own fixture loses something without a word on many lines;
// the lint names each.
TEST_F(LevelRules, EveryQuietLossOfTheReadersFixtureIsNamed)
{
    const std::string text = TempFolder::Read(DROVA_TEST_DATA_DIR "/game/levels/Level Edge Cases.ini");
    // Stops here if the fixture could not be read, rather than reporting every wanted line as
    // missing.
    ASSERT_FALSE(text.empty());
    // The fixture's text is stored as level 7, so the messages carry that file name and not the
    // fixture's own.
    const std::string report = Joined(Problems(7, text));
    const std::string at = "level: Levels/Level 07.ini ";
    for (const std::string& wanted : {
             at + "line 5: the value of \"LEVEL NAME\" has 90 characters; the game keeps 63",
             at + "line 9: \"NUM START BAD GUYS\" = \"lots\" is not a count; the game reads 0",
             at + "line 10: \"MIN NUM DEBRIS\" = \"-1\" is not a count; the game reads a huge number",
             at + "line 14: \"GOODY BLUE MISSILE FACTOR\" is not a key of the start rules",
             at + "line 17: \"NO SUCH KEY\" is not a key of the start rules",
             at + "line 18: \"MACE LENGTH 30\" is neither a key line nor a section",
             at + "line 26: \"NUM BONUS SECONDS\" is not a key of a wave",
             at
                 + "line 33: the section \"[Rules]\" is not one the game knows; its keys go to the wave "
                   "before it",
             at + "MIN NUM DEBRIS 4294967295 is above its maximum 6",
             at + "wave 4 (\"Last Stand\") starts after 4294967295 s, so it never comes",
         })
        EXPECT_NE(report.find(wanted), std::string::npos) << "wanted: " << wanted << "\nreport:\n" << report;
}

} // namespace
