// The keys of level files: one table for the level's start rules (35 keys)
// and one for wave sections (12 keys), each row naming the record field the
// key sets. Keys are matched without regard to case; the spelling is the
// files' own, including the two blanks before "FACTOR" in the blue and red
// missile goody keys (written with one blank, a key is not in the table).
#pragma once

#include <cstdint>

class CJString;
class CStaticContentsList;
struct CLevelRules;
struct CWaveRules;

struct CLevelKey {
    enum Kind : uint32_t { kInteger = 0, kText = 1 };

    // Null in the row that ends a table.
    const char* m_pKey;
    Kind m_Kind;
    // Where the field lies in its record (CLevelRules or CWaveRules).
    uint32_t m_Offset;
};

// The tables as named-item lists (item i is row i).
const CStaticContentsList& GetLevelKeyTable();
const CStaticContentsList& GetWaveKeyTable();

// The row that is key, ignoring case; null when the table has none.
const CLevelKey* FindLevelKey(const char* key);
const CLevelKey* FindWaveKey(const char* key);

// Stores value into the key's field of record: a text cut to 63 characters,
// or the 32-bit pattern of the decimal number the text starts with (0
// without digits).
void StoreLevelKeyValue(const CLevelKey& key, CLevelRules& record, const CJString& value);
void StoreLevelKeyValue(const CLevelKey& key, CWaveRules& record, const CJString& value);

// Copies text into a 64-byte text field: at most 63 characters, then zeros.
// 16-bit characters above 255 become '*'.
void CopyLevelText(char* field, const CJString& text);
