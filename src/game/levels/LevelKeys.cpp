/*
 * Turns a key from a level file into the field it sets. Two constant tables, one for level rules
 * and one for wave rules, pair each key with a value kind and a byte offset. The file reader asks
 * FindLevelKey or FindWaveKey for the row, then passes it to StoreLevelKeyValue with the matching
 * record, which writes the value at that offset. The name indexes and table lists are built from
 * the tables on first use and kept from then on.
 */
#include "game/levels/LevelKeys.h"

#include <cstddef>
#include <cstring>

#include "foundation/lists/StaticContentsList.h"
#include "foundation/text/String.h"
#include "game/levels/LevelInfo.h"
#include "objects/libraries/ItemNameIndex.h"

namespace {

// clang-format off
#define LEVEL_INTEGER(key, field) { key, CLevelKey::kInteger, uint32_t(offsetof(CLevelRules, field)) }
#define LEVEL_TEXT(key, field) { key, CLevelKey::kText, uint32_t(offsetof(CLevelRules, field)) }
// Wave offsets count from the start of CWaveRules, level offsets from CLevelRules. A row does not
// say which table it came from, so using it with the other record would overwrite an unrelated
// field.
#define WAVE_INTEGER(key, field) { key, CLevelKey::kInteger, uint32_t(offsetof(CWaveRules, field)) }
#define WAVE_TEXT(key, field) { key, CLevelKey::kText, uint32_t(offsetof(CWaveRules, field)) }
// clang-format on

const CLevelKey kLevelKeys[] = {
    LEVEL_TEXT("START LEVEL VOICE OVER", m_StartVoiceOver),
    LEVEL_TEXT("LAST EZT VOICE OVER", m_LastEztVoiceOver),
    LEVEL_TEXT("TALLY WIN VOICE OVER", m_TallyVoiceOver),
    LEVEL_TEXT("LEVEL NAME", m_LevelName),
    LEVEL_INTEGER("LEVEL TIME OUT TIME", m_TimeOutTime),
    LEVEL_INTEGER("LEVEL KILL THEM ALL", m_KillThemAll),
    LEVEL_INTEGER("NUM START BAD GUYS", m_StartBadGuys),
    LEVEL_INTEGER("NUM EZT", m_EztCount),
    LEVEL_INTEGER("NUM BONUS SECONDS", m_BonusSeconds),
    LEVEL_INTEGER("BONUS POINTS PER SECOND", m_BonusPointsPerSecond),
    LEVEL_INTEGER("MIN NUM DEBRIS", m_MinDebris),
    LEVEL_INTEGER("MAX NUM DEBRIS", m_MaxDebris),
    LEVEL_INTEGER("DEBRIS ROCK 1 FACTOR", m_DebrisFactors[0]),
    LEVEL_INTEGER("DEBRIS ROCK 2 FACTOR", m_DebrisFactors[1]),
    LEVEL_INTEGER("DEBRIS ROCK 3 FACTOR", m_DebrisFactors[2]),
    LEVEL_INTEGER("DEBRIS ROCK 4 FACTOR", m_DebrisFactors[3]),
    LEVEL_INTEGER("DEBRIS ROCK 5 FACTOR", m_DebrisFactors[4]),
    LEVEL_INTEGER("DEBRIS ROCK JUNK 1 FACTOR", m_DebrisFactors[5]),
    LEVEL_INTEGER("DEBRIS ROCK JUNK 2 FACTOR", m_DebrisFactors[6]),
    LEVEL_INTEGER("DEBRIS ROCK JUNK 3 FACTOR", m_DebrisFactors[7]),
    LEVEL_INTEGER("MIN NUM GOODIES", m_MinGoodies),
    LEVEL_INTEGER("MAX NUM GOODIES", m_MaxGoodies),
    LEVEL_INTEGER("GOODY EXTRA LIFE FACTOR", m_GoodyFactors[0]),
    LEVEL_INTEGER("GOODY MINE FACTOR", m_GoodyFactors[1]),
    LEVEL_INTEGER("GOODY ELECTRO MINE FACTOR", m_GoodyFactors[2]),
    LEVEL_INTEGER("GOODY COMPANION DRONE FACTOR", m_GoodyFactors[3]),
    LEVEL_INTEGER("GOODY RED LASER FACTOR", m_GoodyFactors[4]),
    LEVEL_INTEGER("GOODY QUAD LASER FACTOR", m_GoodyFactors[5]),
    LEVEL_INTEGER("GOODY SPREAD GUN FACTOR", m_GoodyFactors[6]),
    // Two blanks before "FACTOR" in both missile keys: the files are
    // written that way.
    LEVEL_INTEGER("GOODY BLUE MISSILE  FACTOR", m_GoodyFactors[7]),
    LEVEL_INTEGER("GOODY RED MISSILE  FACTOR", m_GoodyFactors[8]),
    LEVEL_INTEGER("GOODY DROVAER MISSILES FACTOR", m_GoodyFactors[9]),
    LEVEL_INTEGER("GOODY SHIELD FACTOR", m_GoodyFactors[10]),
    LEVEL_INTEGER("HAS MACE", m_HasMace),
    LEVEL_INTEGER("MACE LENGTH", m_MaceLength),
    { nullptr, CLevelKey::kInteger, 0 },
};

// The position in m_EnemyFactors is the enemy kind, so these indices must stay in step with
// EnemyType. The factor total has no key, as it is computed from the factors. The row with the
// null key ends the table for MakeKeyIndex.
const CLevelKey kWaveKeys[] = {
    WAVE_TEXT("WAVE NAME", m_WaveName),
    WAVE_INTEGER("START TIME", m_StartTime),
    WAVE_INTEGER("GUYS PER MINUTE", m_GuysPerMinute),
    WAVE_INTEGER("MAX BAD GUYS", m_MaxBadGuys),
    WAVE_INTEGER("ELECTRO DRONE FACTOR", m_EnemyFactors[0]),
    WAVE_INTEGER("HARVESTER FACTOR", m_EnemyFactors[1]),
    WAVE_INTEGER("DEATH WORM FACTOR", m_EnemyFactors[2]),
    WAVE_INTEGER("SCOUT FACTOR", m_EnemyFactors[3]),
    WAVE_INTEGER("EZT GUARD FACTOR", m_EnemyFactors[4]),
    WAVE_INTEGER("CLAG BOT FACTOR", m_EnemyFactors[5]),
    WAVE_INTEGER("SEED LAYER FACTOR", m_EnemyFactors[6]),
    WAVE_INTEGER("DEFENSE DRONE FACTOR", m_EnemyFactors[7]),
    { nullptr, CLevelKey::kInteger, 0 },
};

#undef LEVEL_INTEGER
#undef LEVEL_TEXT
#undef WAVE_INTEGER
#undef WAVE_TEXT

// The first row whose key is the given one, case ignored, found by one
// probe: every line of a level file asks, and a search of the table compared
// up to 35 keys, then their file-name parts, for each. (The table list's own
// lookup falls back to the part after a '/', which a key is not: "x/NUM EZT"
// names nothing, here as there.)
CItemNameIndex MakeKeyIndex(const CLevelKey* rows)
{
    CItemNameIndex index;
    // Each key is stored with its row number, which is what FindIn needs to get back to the row.
    for (uint32_t i = 0; rows[i].m_pKey; ++i)
        index.Add(rows[i].m_pKey, i);
    return index;
}

// The index must have been built from the same rows, because the number it returns is used as a
// position in them. An unknown key gives null, and the file reader then skips the line.
const CLevelKey* FindIn(const CItemNameIndex& index, const CLevelKey* rows, const char* key)
{
    const int32_t found = index.Find(key);
    return found < 0 ? nullptr : &rows[found];
}

void StoreValue(const CLevelKey& key, char* record, const CJString& value)
{
    // The offset counts bytes, hence the char pointer: "NUM EZT = 12" ends up as 12 in m_EztCount
    // without any code naming that field.
    char* field = record + key.m_Offset;
    if (key.m_Kind == CLevelKey::kText) {
        CopyLevelText(field, value);
        return;
    }
    // ToInt wraps like the 32-bit reading it stands in for: "-1" keeps the
    // pattern 0xFFFFFFFF.
    const uint32_t number = uint32_t(value.ToInt());
    // Four bytes are written whatever the field is, so an integer row may name only a 32-bit
    // field, as those in both tables do.
    std::memcpy(field, &number, sizeof(number));
}

} // namespace

const CStaticContentsList& GetLevelKeyTable()
{
    // The list gets the address of the first key and the size of a row, which is the distance from
    // one key to the next.
    static const CStaticContentsList table(&kLevelKeys[0].m_pKey, sizeof(CLevelKey), kLevelKeys, nullptr);
    return table;
}

const CStaticContentsList& GetWaveKeyTable()
{
    static const CStaticContentsList table(&kWaveKeys[0].m_pKey, sizeof(CLevelKey), kWaveKeys, nullptr);
    return table;
}

const CLevelKey* FindLevelKey(const char* key)
{
    // Built on the first call and shared by all later ones, so a lookup does not pay for the index
    // again.
    static const CItemNameIndex s_Index = MakeKeyIndex(kLevelKeys);
    return FindIn(s_Index, kLevelKeys, key);
}

const CLevelKey* FindWaveKey(const char* key)
{
    // Waves have an index of their own, so a level key such as "NUM EZT" inside a wave section
    // finds no row.
    static const CItemNameIndex s_Index = MakeKeyIndex(kWaveKeys);
    return FindIn(s_Index, kWaveKeys, key);
}

void StoreLevelKeyValue(const CLevelKey& key, CLevelRules& record, const CJString& value)
{
    StoreValue(key, reinterpret_cast<char*>(&record), value);
}

// A CWaveInfo passed here is narrowed to its CWaveRules part first, so the offsets count from the
// address they were measured from.
void StoreLevelKeyValue(const CLevelKey& key, CWaveRules& record, const CJString& value)
{
    StoreValue(key, reinterpret_cast<char*>(&record), value);
}

// The field must have room for kLevelTextSize bytes, as all of them are written.
void CopyLevelText(char* field, const CJString& text)
{
    // Narrowing works on a copy, so the caller's text keeps its width. The copy must outlive the
    // character pointer taken from it below.
    CJString narrow(text);
    if (narrow.IsWide())
        narrow.ConvertToNarrow();
    const char* characters = narrow.GetCString();
    uint32_t length = 0;
    // Stops at 63 characters to leave room for the terminator: a text of 70 loses its last 7.
    while (length < kLevelTextSize - 1 && characters[length])
        ++length;
    std::memcpy(field, characters, length);
    // Clears the whole rest, not just one byte: a 6-character name is followed by 58 zeros, so
    // nothing stays of a longer text copied from the first wave.
    std::memset(field + length, 0, kLevelTextSize - length);
}
