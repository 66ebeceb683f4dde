/*
 * Turns the text tables of levels, styles, mixes and words into level specs: a file name, the
 * start rules and the waves, all as key and value texts. The three supporting tables are read
 * first, because each level row looks up its style, its debris and goody weights and, if it gives
 * no name, its words in them. A row's values gather in a map, where later steps may overwrite
 * earlier ones, and are then put in the order of the game's key table. Bad input goes to FailBuild
 * with the table and row at fault, and file names and level names must be unique across the table.
 */
#include "LevelTable.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <sstream>

#include "DataTables.h"
#include "DataWriter.h"
#include "foundation/lists/StaticContentsList.h"
#include "game/levels/LevelFileName.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/LevelKeys.h"

namespace {

constexpr const char* kLevelsTable = "levels.txt";
constexpr const char* kKindsTable = "level-kinds.txt";
constexpr const char* kMixesTable = "level-mixes.txt";
constexpr const char* kWordsTable = "level-words.txt";
constexpr const char* kReference = "Reference";
// The reference level stands in for any level: it places what a level of
// the middle of the game places.
constexpr int kReferenceMixLevel = 50;
constexpr uint32_t kTicksPerSecond = 30;

// The wave table's enemy keys by the letters of data/levels.txt.
struct SEnemyLetter {
    char m_Letter;
    const char* m_pKey;
};
// A letter's position here is also its slot in ParseWave's weights and its place among a wave's
// keys. The search stops at the first match, so the letters must differ.
constexpr SEnemyLetter kEnemyLetters[] = {
    { 'E', "ELECTRO DRONE FACTOR" },
    { 'H', "HARVESTER FACTOR" },
    { 'W', "DEATH WORM FACTOR" },
    { 'S', "SCOUT FACTOR" },
    { 'G', "EZT GUARD FACTOR" },
    { 'C', "CLAG BOT FACTOR" },
    { 'L', "SEED LAYER FACTOR" },
    { 'D', "DEFENSE DRONE FACTOR" },
};

// What the levels of one style share, looked up by the style's name. The kind decides how a
// level's goal is read: a number of crystals for "ezt", seconds for "time", and none for "kill".
struct SLevelKind {
    std::string m_Kind;
    // Empty when the table has "-"; the level then gets no key for it at all. The goal voice-over
    // works the same way.
    std::string m_StartVoiceOver;
    std::string m_GoalVoiceOver;
    uint32_t m_BonusSeconds = 0;
    // Counts only in "ezt" levels, as the crystal count is 0 for the other kinds.
    uint32_t m_BonusSecondsPerCrystal = 0;
    uint32_t m_BonusPoints = 0;
};

// A weight that holds from a level onwards, until a further row for the same key applies.
struct SMixRow {
    std::string m_Key;
    int m_FromLevel;
    uint32_t m_Weight;
};

// Neither list is empty once read, which matters because level names are picked modulo their
// sizes.
struct SLevelWords {
    std::vector<std::string> m_First;
    std::vector<std::string> m_Second;
};

// The bounds are tested before the cast, which would be undefined for a negative or huge value.
// NaN passes both comparisons but fails the last test, as it does not equal itself.
uint32_t ParseCount(const std::string& where, const std::string& text)
{
    const double value = ParseTableNumber(where, text);
    if (value < 0.0 || value > 1.0e6 || std::floor(value) != value)
        FailBuild("%s: \"%s\" is not a whole number from 0 to 1000000", where.c_str(), text.c_str());
    return uint32_t(value);
}

// "min-max", min at most max.
std::pair<uint32_t, uint32_t> ParseRange(const std::string& where, const std::string& text)
{
    // The first dash splits the text, so "3-7" gives 3 and 7. A fixed count has to be written as
    // "5-5".
    const size_t dash = text.find('-');
    if (dash == std::string::npos)
        FailBuild("%s: \"%s\" is not a range \"min-max\"", where.c_str(), text.c_str());
    const uint32_t low = ParseCount(where, text.substr(0, dash));
    const uint32_t high = ParseCount(where, text.substr(dash + 1));
    if (low > high)
        FailBuild("%s: the range \"%s\" runs backwards", where.c_str(), text.c_str());
    return { low, high };
}

std::map<std::string, SLevelKind> ReadKinds()
{
    std::map<std::string, SLevelKind> kinds;
    for (const DataTableRow& row : ReadDataTable(kKindsTable, 7)) {
        const std::string where = std::string(kKindsTable) + ": style " + row[0];
        SLevelKind kind;
        kind.m_Kind = row[1];
        if (kind.m_Kind != "ezt" && kind.m_Kind != "kill" && kind.m_Kind != "time")
            FailBuild("%s: the kind \"%s\" is not ezt, kill or time", where.c_str(), row[1].c_str());
        kind.m_StartVoiceOver = row[2] == "-" ? "" : row[2];
        kind.m_GoalVoiceOver = row[3] == "-" ? "" : row[3];
        kind.m_BonusSeconds = ParseCount(where, row[4]);
        kind.m_BonusSecondsPerCrystal = ParseCount(where, row[5]);
        kind.m_BonusPoints = ParseCount(where, row[6]);
        // emplace leaves an existing entry alone and reports it, which is how a repeated style is
        // noticed.
        if (!kinds.emplace(row[0], kind).second)
            FailBuild("%s: the style is given twice", where.c_str());
    }
    return kinds;
}

std::vector<SMixRow> ReadMixes()
{
    std::vector<SMixRow> mixes;
    for (const DataTableRow& row : ReadDataTable(kMixesTable, 3)) {
        const std::string where = std::string(kMixesTable) + ": " + row[0];
        // Only weights of debris and goodies: the counts are the levels'.
        const CLevelKey* key = FindLevelKey(row[0].c_str());
        // A search with rfind from position 0 can match only at the start, so these two are prefix
        // tests.
        if (!key || key->m_Kind != CLevelKey::kInteger || row[0].find(" FACTOR") == std::string::npos
            || (row[0].rfind("DEBRIS ", 0) != 0 && row[0].rfind("GOODY ", 0) != 0))
            FailBuild("%s: not a debris or goody weight of the level files", where.c_str());
        // Takes the key table's own spelling instead of the row's, because InKeyTableOrder later
        // finds values by exact text.
        mixes.push_back({ key->m_pKey, int(ParseCount(where, row[1])), ParseCount(where, row[2]) });
    }
    return mixes;
}

SLevelWords ReadWords()
{
    SLevelWords words;
    for (const DataTableRow& row : ReadDataTable(kWordsTable, 2)) {
        if (row[0] == "first")
            words.m_First.push_back(row[1]);
        else if (row[0] == "second")
            words.m_Second.push_back(row[1]);
        else
            FailBuild("%s: \"%s\" is not \"first\" or \"second\"", kWordsTable, row[0].c_str());
    }
    if (words.m_First.empty() || words.m_Second.empty())
        FailBuild("%s: needs first and second words", kWordsTable);
    return words;
}

// The weight each debris and goody key has at the level: its last row that
// applies there.
std::map<std::string, uint32_t> MixAt(const std::vector<SMixRow>& mixes, int level)
{
    std::map<std::string, uint32_t> weights;
    // Rows apply in file order and the last one wins, so a key's rows must stand in rising order
    // of level. With weight 5 from level 0 and then 8 from level 20, level 10 gets 5 and level 20
    // gets 8; the other way round, level 20 would get 5.
    for (const SMixRow& row : mixes) {
        if (row.m_FromLevel <= level)
            weights[row.m_Key] = row.m_Weight;
    }
    return weights;
}

// "60/8/4 S2 D1": start time, rate and most alive, then the kinds.
LevelKeyValues ParseWave(const std::string& where, const std::string& text)
{
    std::istringstream tokens(text);
    std::string timing;
    tokens >> timing;
    const size_t first = timing.find('/');
    // Without a first slash the second is npos too, so one test covers both.
    const size_t second = first == std::string::npos ? first : timing.find('/', first + 1);
    if (second == std::string::npos)
        FailBuild("%s: the wave \"%s\" does not start with \"start/rate/max\"", where.c_str(), text.c_str());
    // Zero means that a kind has no weight yet; kinds the text leaves out stay at zero.
    uint32_t factors[std::size(kEnemyLetters)] = {};
    std::string token;
    while (tokens >> token) {
        // A token read by the stream is never empty, so its first character can be taken before
        // the length is tested.
        size_t kind = 0;
        while (kind < std::size(kEnemyLetters) && kEnemyLetters[kind].m_Letter != token[0])
            ++kind;
        if (kind == std::size(kEnemyLetters) || token.size() < 2)
            FailBuild("%s: \"%s\" is not a kind letter and a weight", where.c_str(), token.c_str());
        if (factors[kind] != 0)
            FailBuild("%s: the wave \"%s\" names %c twice", where.c_str(), text.c_str(), token[0]);
        factors[kind] = ParseCount(where, token.substr(1));
    }
    // In "60/8/4" the slashes are at 2 and 4, so the pieces are "60", one character from 3, "8",
    // and the rest from 5, "4".
    LevelKeyValues wave = {
        { "START TIME", std::to_string(ParseCount(where, timing.substr(0, first))) },
        { "GUYS PER MINUTE",
            std::to_string(ParseCount(where, timing.substr(first + 1, second - first - 1))) },
        { "MAX BAD GUYS", std::to_string(ParseCount(where, timing.substr(second + 1))) },
    };
    // Every kind, zeros too: a later wave starts as a copy of the first, so
    // one that left a kind out would take the first wave's weight.
    for (size_t kind = 0; kind < std::size(kEnemyLetters); ++kind)
        wave.emplace_back(kEnemyLetters[kind].m_pKey, std::to_string(factors[kind]));
    return wave;
}

// Waves are separated by semicolons and keep their order. There is always at least one piece, and
// an empty one, as after a trailing semicolon, is refused by ParseWave for lack of its timing.
std::vector<LevelKeyValues> ParseWaves(const std::string& where, const std::string& text)
{
    std::vector<LevelKeyValues> waves;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(';', start);
        // npos as the length takes the rest of the text, which is the last wave.
        waves.push_back(ParseWave(where, text.substr(start, end == std::string::npos ? end : end - start)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return waves;
}

// The level keys in the order of the game's key table, each that has a
// value.
LevelKeyValues InKeyTableOrder(const std::map<std::string, std::string>& values)
{
    // The map sorts its keys alphabetically, so the walk follows the table instead. A value whose
    // key is not in the table is left out without a message, so a key added in ReadLevelRow must
    // be spelled exactly as it is there.
    LevelKeyValues ordered;
    const CStaticContentsList& table = GetLevelKeyTable();
    for (uint32_t i = 0; i < table.GetCount(); ++i) {
        const auto value = values.find(table.GetItemName(i));
        if (value != values.end())
            ordered.push_back(*value);
    }
    return ordered;
}

// The columns are level, style, goal, enemies at the start, debris range, goody range, waves and
// name. The waves keep their own key lists and do not pass through the map of start rules.
SLevelSpec ReadLevelRow(const DataTableRow& row, const std::map<std::string, SLevelKind>& kinds,
    const std::vector<SMixRow>& mixes, const SLevelWords& words)
{
    const std::string where = std::string(kLevelsTable) + ": level " + row[0];
    SLevelSpec spec;
    // No number is set for the reference level; the code below knows it by a number under 0.
    if (row[0] == kReference) {
        spec.m_FileName = kReferenceLevelFileName;
    } else {
        // Accepting digits only keeps signs and fractions out. "7" is refused and "07" taken;
        // "007" would also be level 7, and ReadLevelTable catches the pair by their equal file
        // name.
        if (row[0].size() < 2 || row[0].find_first_not_of("0123456789") != std::string::npos)
            FailBuild("%s: a level is a number of two or more digits, or \"%s\"", where.c_str(), kReference);
        spec.m_Number = int(ParseCount(where, row[0]));
        if (spec.m_Number > 101)
            FailBuild("%s: the levels run from 00 to 101", where.c_str());
        spec.m_FileName = GetLevelFileName(uint32_t(spec.m_Number)).GetCString();
    }
    spec.m_Style = row[1];
    const auto style = kinds.find(row[1]);
    if (style == kinds.end())
        FailBuild("%s: the style \"%s\" is not in %s", where.c_str(), row[1].c_str(), kKindsTable);
    const SLevelKind& kind = style->second;
    // A kill level's goal is not parsed, because its only valid text is "-".
    const uint32_t goal = kind.m_Kind == "kill" ? 0 : ParseCount(where, row[2]);
    if (kind.m_Kind == "kill" && row[2] != "-")
        FailBuild("%s: a kill level's goal is \"-\"", where.c_str());
    if (row[7] == "-") {
        // Must come before the words are picked: cast to size_t, a negative number would turn into
        // a huge one.
        if (spec.m_Number < 0)
            FailBuild("%s: the reference level needs a name of its own", where.c_str());
        // With 10 first and 7 second words, level 23 takes words 3 and 2, counted from 0. Pairs
        // repeat after the least common multiple of the two sizes, here 70 levels, and
        // ReadLevelTable refuses a repeated name.
        spec.m_Name = words.m_First[size_t(spec.m_Number) % words.m_First.size()] + " "
            + words.m_Second[size_t(spec.m_Number) % words.m_Second.size()];
    } else {
        spec.m_Name = row[7];
    }

    std::map<std::string, std::string> values;
    values["LEVEL NAME"] = spec.m_Name;
    if (!kind.m_StartVoiceOver.empty())
        values["START LEVEL VOICE OVER"] = kind.m_StartVoiceOver;
    if (!kind.m_GoalVoiceOver.empty())
        values["LAST EZT VOICE OVER"] = kind.m_GoalVoiceOver;
    // A time level's goal is in seconds and the key holds ticks: 90 becomes 2700. The other kinds
    // write 0.
    values["LEVEL TIME OUT TIME"] = std::to_string(kind.m_Kind == "time" ? goal * kTicksPerSecond : 0);
    values["LEVEL KILL THEM ALL"] = kind.m_Kind == "kill" ? "1" : "0";
    values["NUM START BAD GUYS"] = std::to_string(ParseCount(where, row[3]));
    const uint32_t crystals = kind.m_Kind == "ezt" ? goal : 0;
    values["NUM EZT"] = std::to_string(crystals);
    // A style with 10 seconds and 2 more per crystal gives 40 for a level of 15 crystals.
    values["NUM BONUS SECONDS"]
        = std::to_string(kind.m_BonusSeconds + kind.m_BonusSecondsPerCrystal * crystals);
    values["BONUS POINTS PER SECOND"] = std::to_string(kind.m_BonusPoints);
    const auto debris = ParseRange(where, row[4]);
    values["MIN NUM DEBRIS"] = std::to_string(debris.first);
    values["MAX NUM DEBRIS"] = std::to_string(debris.second);
    const auto goodies = ParseRange(where, row[5]);
    values["MIN NUM GOODIES"] = std::to_string(goodies.first);
    values["MAX NUM GOODIES"] = std::to_string(goodies.second);
    // Every weight of the mixes, zeros too, so a file shows all it places.
    for (const SMixRow& mix : mixes)
        values[mix.m_Key] = "0";
    // Has to follow the zeros, which it overwrites; a key whose first row starts at a later level
    // keeps its zero.
    for (const auto& [key, weight] : MixAt(mixes, spec.m_Number < 0 ? kReferenceMixLevel : spec.m_Number))
        values[key] = std::to_string(weight);
    spec.m_StartRules = InKeyTableOrder(values);
    spec.m_Waves = ParseWaves(where, row[6]);
    return spec;
}

} // namespace

// The specs come back in the order of the table's rows.
std::vector<SLevelSpec> ReadLevelTable()
{
    const std::map<std::string, SLevelKind> kinds = ReadKinds();
    const std::vector<SMixRow> mixes = ReadMixes();
    const SLevelWords words = ReadWords();
    std::vector<SLevelSpec> specs;
    std::map<std::string, std::string> names;
    for (const DataTableRow& row : ReadDataTable(kLevelsTable, 8)) {
        SLevelSpec spec = ReadLevelRow(row, kinds, mixes, words);
        // Compares file names rather than the row's text, so two spellings of one number count as
        // the same level.
        for (const SLevelSpec& other : specs) {
            if (other.m_FileName == spec.m_FileName)
                FailBuild("%s: level %s is given twice", kLevelsTable, row[0].c_str());
        }
        // The level select and the heads-up display tell levels apart by
        // their names.
        if (const auto [at, added] = names.emplace(spec.m_Name, spec.m_FileName); !added)
            FailBuild("%s: %s and %s are both called \"%s\"", kLevelsTable, at->second.c_str(),
                spec.m_FileName.c_str(), spec.m_Name.c_str());
        specs.push_back(std::move(spec));
    }
    return specs;
}
