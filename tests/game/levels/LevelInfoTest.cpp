// Level files: the fixture of edge cases read in 8-bit and in UTF-16 text,
// every key of both tables landing in its field, the file name rule, and a
// level file that cannot be read.
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/files/ZipFixture.h"
#include "foundation/lists/StaticContentsList.h"
#include "game/levels/LevelFileName.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/LevelKeys.h"

namespace {

std::string FixtureText()
{
    return TempFolder::Read(DROVA_TEST_DATA_DIR "/game/levels/Level Edge Cases.ini");
}

// Little-endian UTF-16 with its byte-order mark and CR LF line ends.
std::string AsUtf16(const std::string& text)
{
    std::string out = "\xFF\xFE";
    for (char c : text) {
        if (c == '\n') {
            out += '\r';
            out += '\0';
        }
        out += c;
        out += '\0';
    }
    return out;
}

std::vector<const CWaveInfo*> WavesOf(const CLevelInfo& level)
{
    std::vector<const CWaveInfo*> waves;
    for (const CWaveInfo* wave = level.m_pFirstWave; wave; wave = wave->m_pNext)
        waves.push_back(wave);
    return waves;
}

std::vector<uint32_t> FactorsOf(const CWaveInfo& wave)
{
    return { std::begin(wave.m_EnemyFactors), std::end(wave.m_EnemyFactors) };
}

// A private data folder: names are read below it.
class LevelFile : public testing::Test {
protected:
    void SetUp() override { SetDataFolder("."); }

    zipfixture::ScopedWorkFolder m_Work;
};

TEST_F(LevelFile, TheEdgeCaseFixtureReadsTheSameInBothEncodings)
{
    const std::string text = FixtureText();
    ASSERT_FALSE(text.empty());
    for (const std::string& bytes : { text, AsUtf16(text) }) {
        SCOPED_TRACE(bytes[0] == '\xFF' ? "UTF-16" : "8-bit");
        m_Work.Write("Levels/Level 07.ini", bytes);
        CLevelInfo level;
        ASSERT_TRUE(level.Read(GetLevelFileName(7).GetCString()));

        EXPECT_STREQ(level.m_StartVoiceOver, "Level Start.ogg");
        EXPECT_STREQ(level.m_LastEztVoiceOver, "Last EZT.ogg");
        EXPECT_STREQ(level.m_TallyVoiceOver, "");
        // 90 characters in the file, 63 kept.
        EXPECT_EQ(std::string(level.m_LevelName),
            std::string("The Long Way Round Through the Asteroid Belt of the Outer Colon"));
        EXPECT_EQ(level.m_TimeOutTime, 5400u);
        EXPECT_EQ(level.m_TimeLeft, 180.0f);
        // The number stops at the blank before the comment.
        EXPECT_EQ(level.m_EztCount, 12u);
        // Given twice, the last value counts, and letters read as 0.
        EXPECT_EQ(level.m_StartBadGuys, 0u);
        EXPECT_EQ(level.m_MinDebris, 0xFFFFFFFFu);
        EXPECT_EQ(level.m_MaxDebris, 6u);
        EXPECT_EQ(std::vector<uint32_t>(std::begin(level.m_DebrisFactors), std::end(level.m_DebrisFactors)),
            (std::vector<uint32_t> { 3, 0, 0, 0, 0, 0, 0, 5 }));
        EXPECT_EQ(level.m_DebrisTotal, 8u);
        // One blank before "FACTOR" is not the blue missile key; two are the
        // red missile key's.
        EXPECT_EQ(std::vector<uint32_t>(std::begin(level.m_GoodyFactors), std::end(level.m_GoodyFactors)),
            (std::vector<uint32_t> { 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 6, 0 }));
        EXPECT_EQ(level.m_GoodyTotal, 10u);
        // Set after "[START RULES]"; the line without '=' before is skipped.
        EXPECT_EQ(level.m_MaceLength, 30u);
        // A level key inside a wave section is not a wave key: ignored.
        EXPECT_EQ(level.m_BonusSeconds, 0u);
        EXPECT_EQ(level.m_KillThemAll, 0u);

        const std::vector<const CWaveInfo*> waves = WavesOf(level);
        ASSERT_EQ(waves.size(), 4u);
        EXPECT_EQ(level.m_pCurrentWave, waves[0]);
        const struct {
            const char* name;
            uint32_t start, perMinute, maxBadGuys;
            std::vector<uint32_t> factors;
            uint32_t total;
        } expected[] = {
            { "Wave 2", 0, 6, 4, { 0, 10, 0, 5, 0, 0, 0, 0 }, 15 },
            // "[Rules]" is no section: its "MAX BAD GUYS" goes to "WAVES".
            { "WAVES", 60, 12, 9, { 0, 10, 0, 5, 0, 0, 0, 7 }, 22 },
            // A copy of the first wave, not of "WAVES".
            { "ADDITIONAL WAVE 3", 120, 6, 4, { 0, 10, 0, 5, 0, 0, 0, 0 }, 15 },
            { "Last Stand", 0xFFFFFFFFu, 6, 4, { 2, 10, 0, 5, 0, 0, 0, 0 }, 17 },
        };
        for (size_t i = 0; i < waves.size(); ++i) {
            SCOPED_TRACE(expected[i].name);
            EXPECT_STREQ(waves[i]->m_WaveName, expected[i].name);
            EXPECT_EQ(waves[i]->m_StartTime, expected[i].start);
            EXPECT_EQ(waves[i]->m_GuysPerMinute, expected[i].perMinute);
            EXPECT_EQ(waves[i]->m_MaxBadGuys, expected[i].maxBadGuys);
            EXPECT_EQ(FactorsOf(*waves[i]), expected[i].factors);
            EXPECT_EQ(waves[i]->m_FactorTotal, expected[i].total);
        }
    }
}

// Each key of both tables, spelled as the files spell it, in another letter
// case, sets its own field and no other.
TEST_F(LevelFile, EveryKeySetsItsOwnField)
{
    using LevelField = std::function<uint32_t(const CLevelInfo&)>;
    const std::vector<std::pair<const char*, LevelField>> levelKeys = {
        { "LEVEL TIME OUT TIME", [](const CLevelInfo& l) { return l.m_TimeOutTime; } },
        { "LEVEL KILL THEM ALL", [](const CLevelInfo& l) { return l.m_KillThemAll; } },
        { "NUM START BAD GUYS", [](const CLevelInfo& l) { return l.m_StartBadGuys; } },
        { "NUM EZT", [](const CLevelInfo& l) { return l.m_EztCount; } },
        { "NUM BONUS SECONDS", [](const CLevelInfo& l) { return l.m_BonusSeconds; } },
        { "BONUS POINTS PER SECOND", [](const CLevelInfo& l) { return l.m_BonusPointsPerSecond; } },
        { "MIN NUM DEBRIS", [](const CLevelInfo& l) { return l.m_MinDebris; } },
        { "MAX NUM DEBRIS", [](const CLevelInfo& l) { return l.m_MaxDebris; } },
        { "DEBRIS ROCK 1 FACTOR", [](const CLevelInfo& l) { return l.m_DebrisFactors[0]; } },
        { "DEBRIS ROCK 2 FACTOR", [](const CLevelInfo& l) { return l.m_DebrisFactors[1]; } },
        { "DEBRIS ROCK 3 FACTOR", [](const CLevelInfo& l) { return l.m_DebrisFactors[2]; } },
        { "DEBRIS ROCK 4 FACTOR", [](const CLevelInfo& l) { return l.m_DebrisFactors[3]; } },
        { "DEBRIS ROCK 5 FACTOR", [](const CLevelInfo& l) { return l.m_DebrisFactors[4]; } },
        { "DEBRIS ROCK JUNK 1 FACTOR", [](const CLevelInfo& l) { return l.m_DebrisFactors[5]; } },
        { "DEBRIS ROCK JUNK 2 FACTOR", [](const CLevelInfo& l) { return l.m_DebrisFactors[6]; } },
        { "DEBRIS ROCK JUNK 3 FACTOR", [](const CLevelInfo& l) { return l.m_DebrisFactors[7]; } },
        { "MIN NUM GOODIES", [](const CLevelInfo& l) { return l.m_MinGoodies; } },
        { "MAX NUM GOODIES", [](const CLevelInfo& l) { return l.m_MaxGoodies; } },
        { "GOODY EXTRA LIFE FACTOR", [](const CLevelInfo& l) { return l.m_GoodyFactors[0]; } },
        { "GOODY MINE FACTOR", [](const CLevelInfo& l) { return l.m_GoodyFactors[1]; } },
        { "GOODY ELECTRO MINE FACTOR", [](const CLevelInfo& l) { return l.m_GoodyFactors[2]; } },
        { "GOODY COMPANION DRONE FACTOR", [](const CLevelInfo& l) { return l.m_GoodyFactors[3]; } },
        { "GOODY RED LASER FACTOR", [](const CLevelInfo& l) { return l.m_GoodyFactors[4]; } },
        { "GOODY QUAD LASER FACTOR", [](const CLevelInfo& l) { return l.m_GoodyFactors[5]; } },
        { "GOODY SPREAD GUN FACTOR", [](const CLevelInfo& l) { return l.m_GoodyFactors[6]; } },
        { "GOODY BLUE MISSILE  FACTOR", [](const CLevelInfo& l) { return l.m_GoodyFactors[7]; } },
        { "GOODY RED MISSILE  FACTOR", [](const CLevelInfo& l) { return l.m_GoodyFactors[8]; } },
        { "GOODY DROVAER MISSILES FACTOR", [](const CLevelInfo& l) { return l.m_GoodyFactors[9]; } },
        { "GOODY SHIELD FACTOR", [](const CLevelInfo& l) { return l.m_GoodyFactors[10]; } },
        { "HAS MACE", [](const CLevelInfo& l) { return l.m_HasMace; } },
        { "MACE LENGTH", [](const CLevelInfo& l) { return l.m_MaceLength; } },
    };
    using LevelText = const char* (*)(const CLevelInfo&);
    const std::vector<std::pair<const char*, LevelText>> levelTexts = {
        { "START LEVEL VOICE OVER", [](const CLevelInfo& l) -> const char* { return l.m_StartVoiceOver; } },
        { "LAST EZT VOICE OVER", [](const CLevelInfo& l) -> const char* { return l.m_LastEztVoiceOver; } },
        { "TALLY WIN VOICE OVER", [](const CLevelInfo& l) -> const char* { return l.m_TallyVoiceOver; } },
        { "LEVEL NAME", [](const CLevelInfo& l) -> const char* { return l.m_LevelName; } },
    };
    using WaveField = std::function<uint32_t(const CWaveInfo&)>;
    std::vector<std::pair<const char*, WaveField>> waveKeys = {
        { "START TIME", [](const CWaveInfo& w) { return w.m_StartTime; } },
        { "GUYS PER MINUTE", [](const CWaveInfo& w) { return w.m_GuysPerMinute; } },
        { "MAX BAD GUYS", [](const CWaveInfo& w) { return w.m_MaxBadGuys; } },
    };
    const char* const enemyKeys[] = { "ELECTRO DRONE FACTOR", "HARVESTER FACTOR", "DEATH WORM FACTOR",
        "SCOUT FACTOR", "EZT GUARD FACTOR", "CLAG BOT FACTOR", "SEED LAYER FACTOR", "DEFENSE DRONE FACTOR" };
    for (uint32_t kind = 0; kind < kEnemyKindCount; ++kind)
        waveKeys.emplace_back(enemyKeys[kind], [kind](const CWaveInfo& w) { return w.m_EnemyFactors[kind]; });

    ASSERT_EQ(levelKeys.size() + levelTexts.size(), GetLevelKeyTable().GetCount());
    ASSERT_EQ(waveKeys.size() + 1, GetWaveKeyTable().GetCount());

    // Key i gets the value 100 + i; the keys are written in lower case.
    auto lower = [](std::string text) {
        for (char& c : text)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    std::string file;
    for (size_t i = 0; i < levelKeys.size(); ++i)
        file += lower(levelKeys[i].first) + " = " + std::to_string(100 + i) + "\n";
    for (size_t i = 0; i < levelTexts.size(); ++i)
        file += lower(levelTexts[i].first) + " = Text " + std::to_string(i) + "\n";
    file += "[Wave One]\nwave name = First\n";
    for (size_t i = 0; i < waveKeys.size(); ++i)
        file += lower(waveKeys[i].first) + " = " + std::to_string(200 + i) + "\n";
    m_Work.Write("Levels/Level 101.ini", file);

    CLevelInfo level;
    ASSERT_TRUE(level.Read(GetLevelFileName(101).GetCString()));
    for (size_t i = 0; i < levelKeys.size(); ++i)
        EXPECT_EQ(levelKeys[i].second(level), 100 + i) << levelKeys[i].first;
    for (size_t i = 0; i < levelTexts.size(); ++i)
        EXPECT_EQ(std::string(levelTexts[i].second(level)), "Text " + std::to_string(i))
            << levelTexts[i].first;
    ASSERT_NE(level.m_pFirstWave, nullptr);
    EXPECT_STREQ(level.m_pFirstWave->m_WaveName, "First");
    for (size_t i = 0; i < waveKeys.size(); ++i)
        EXPECT_EQ(waveKeys[i].second(*level.m_pFirstWave), 200 + i) << waveKeys[i].first;
    // The mace has no key: its weight stays 0.
    EXPECT_EQ(level.m_GoodyFactors[11], 0u);
    // 108 + ... + 115 for the debris, 118 + ... + 128 for the goodies,
    // 203 + ... + 210 for the enemies.
    EXPECT_EQ(level.m_DebrisTotal, 892u);
    EXPECT_EQ(level.m_GoodyTotal, 1353u);
    EXPECT_EQ(level.m_pFirstWave->m_FactorTotal, 1652u);
}

TEST_F(LevelFile, SectionsAndKeysThatAreNotQuiteRightAreIgnored)
{
    const struct {
        const char* file;
        uint32_t waves;
        uint32_t ezt;
    } cases[] = {
        // A key is not found through a folder-like prefix, nor with one
        // blank too few.
        { "x/NUM EZT = 4\nNUM  EZT = 5\n", 0, 0 },
        // "WAV" is too short to be a wave; "[]" and "[" name nothing.
        { "[WAV]\n[]\n[\nNUM EZT = 3\n", 0, 3 },
        // A leading '/' is a comment even with one slash; blanks around
        // the line are stripped first.
        { "/NUM EZT = 2\n   \t// NUM EZT = 9\n\tNUM EZT = 1   \r\n", 0, 1 },
        // "[Waves of doom" has no closing bracket: its last character is cut
        // all the same and it opens a wave.
        { "[Waves of doom\nNUM EZT = 8\n", 1, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        m_Work.Write("Levels/Level 01.ini", c.file);
        CLevelInfo level;
        ASSERT_TRUE(level.Read(GetLevelFileName(1).GetCString()));
        EXPECT_EQ(WavesOf(level).size(), c.waves);
        EXPECT_EQ(level.m_EztCount, c.ezt);
    }
}

TEST_F(LevelFile, AFileThatCannotBeOpenedLeavesEveryFieldZeroAndNoWave)
{
    m_Work.Write("Levels/Level 02.ini", "NUM EZT = 4\nLEVEL TIME OUT TIME = 30\n[Wave]\nMAX BAD GUYS = 3\n");
    CLevelInfo level;
    ASSERT_TRUE(level.Read(GetLevelFileName(2).GetCString()));
    ASSERT_NE(level.m_pCurrentWave, nullptr);

    EXPECT_FALSE(level.Read(GetLevelFileName(3).GetCString()));
    EXPECT_EQ(level.m_pFirstWave, nullptr);
    EXPECT_EQ(level.m_pCurrentWave, nullptr);
    EXPECT_EQ(level.m_EztCount, 0u);
    EXPECT_EQ(level.m_TimeOutTime, 0u);
    EXPECT_EQ(level.m_TimeLeft, 0.0f);
    // A file without a wave section reads with an empty wave list.
    m_Work.Write("Levels/Level 03.ini", "NUM EZT = 4\n");
    EXPECT_TRUE(level.Read(GetLevelFileName(3).GetCString()));
    EXPECT_EQ(level.m_pCurrentWave, nullptr);
    EXPECT_EQ(level.m_EztCount, 4u);
}

// A level file that is there but gives nothing is named with what is wrong
// and still reads as an empty level; a missing one is an empty slot, said
// nowhere, and a file that holds one key says nothing.
TEST_F(LevelFile, AFileThatGivesNothingIsNamedWithItsFault)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& file)> make;
        const char* reported; // null: nothing said
        bool read;
    };
    const Case cases[] = {
        { "missing", [](const std::string&) {}, nullptr, false },
        { "one key", [&](const std::string& file) { m_Work.Write(file, "NUM EZT = 4\n"); }, nullptr, true },
        { "empty", [&](const std::string& file) { m_Work.Write(file, ""); }, "the file is empty", true },
        { "noise", [&](const std::string& file) { m_Work.Write(file, std::string("\x01\xff\0 [x\n NUM = 3\n", 15)); },
            "it holds no level setting and no wave", true },
        { "folder", [&](const std::string& file) { std::filesystem::create_directories(m_Work.Path() + "/" + file); },
            "it is a folder, not a file", false },
    };
    uint32_t number = 10;
    for (const Case& c : cases) {
        const CJString name = GetLevelFileName(number++);
        c.make(name.GetCString());
        CLevelInfo level;
        testing::internal::CaptureStderr();
        const bool read = level.Read(name.GetCString());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(read, c.read) << c.name;
        if (!c.reported) {
            EXPECT_EQ(said, "") << c.name;
            continue;
        }
        const std::string line = std::string("Error loading file \"") + name.GetCString() + "\": " + c.reported;
        EXPECT_NE(said.find(line), std::string::npos) << c.name << ": " << said;
    }
}

TEST(LevelFileName, HasAtLeastTwoDigits)
{
    EXPECT_STREQ(GetLevelFileName(0).GetCString(), "Levels/Level 00.ini");
    EXPECT_STREQ(GetLevelFileName(7).GetCString(), "Levels/Level 07.ini");
    EXPECT_STREQ(GetLevelFileName(42).GetCString(), "Levels/Level 42.ini");
    EXPECT_STREQ(GetLevelFileName(101).GetCString(), "Levels/Level 101.ini");
}

} // namespace

// A key is the table row it names ignoring case, and nothing else: not
// through a folder-like prefix, another table's key, a part of a key, a
// blank too many or too few.
TEST(LevelKeys, AKeyIsFoundOnlyAsARowOfItsOwnTable)
{
    const struct {
        const char* key;
        const char* level;  // the level table's row, or null
        const char* wave;   // the wave table's row, or null
    } cases[] = {
        { "NUM EZT", "NUM EZT", nullptr },
        { "num ezt", "NUM EZT", nullptr },
        { "Goody Blue Missile  Factor", "GOODY BLUE MISSILE  FACTOR", nullptr },
        { "GOODY BLUE MISSILE FACTOR", nullptr, nullptr },
        { "start time", nullptr, "START TIME" },
        { "Wave Name", nullptr, "WAVE NAME" },
        { "x/NUM EZT", nullptr, nullptr },
        { "Levels/START TIME", nullptr, nullptr },
        { "NUM EZT ", nullptr, nullptr },
        { "NUM", nullptr, nullptr },
        { "NUM EZTS", nullptr, nullptr },
        { "", nullptr, nullptr },
    };
    auto keyOf = [](const CLevelKey* row) { return row ? std::string(row->m_pKey) : std::string("(none)"); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(keyOf(FindLevelKey(c.key)), c.level ? c.level : "(none)");
        EXPECT_EQ(keyOf(FindWaveKey(c.key)), c.wave ? c.wave : "(none)");
    }
    EXPECT_EQ(FindLevelKey(nullptr), nullptr);
    // Every row finds itself, in any case.
    for (const CStaticContentsList* table : { &GetLevelKeyTable(), &GetWaveKeyTable() }) {
        for (uint32_t i = 0; i < table->GetCount(); ++i) {
            std::string lower = table->GetItemName(i);
            for (char& ch : lower)
                ch = char(std::tolower(static_cast<unsigned char>(ch)));
            const CLevelKey* row = table == &GetLevelKeyTable() ? FindLevelKey(lower.c_str()) : FindWaveKey(lower.c_str());
            ASSERT_NE(row, nullptr) << lower;
            EXPECT_STREQ(row->m_pKey, table->GetItemName(i));
        }
    }
}
