/*
 * Reads the table of known settings keys, prints it on request and compares a settings file beside
 * the data folder with it. The table is loaded first and serves both uses. Names are matched
 * without regard to case or outer blanks, and a key counts as known only together with its
 * section.
 */
#include "SettingsKeys.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "CheckReport.h"
#include "CheckSteps.h"
#include "DataTables.h"
#include "SettingsSeed.h"
#include "foundation/text/String.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTable = "settings-keys.txt";
// Where the listing's readers begin, so the keys and defaults line up.
constexpr size_t kReadersColumn = 52;

// A field in double quotes keeps the blanks inside them.
std::string Unquoted(const std::string& field)
{
    // The length test keeps a lone quote, which is both first and last character, from being taken
    // for a pair. A field of two quotes gives an empty text.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        return field.substr(1, field.size() - 2);
    return field;
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool SameName(const std::string& a, const std::string& b)
{
    // The settings engine matches sections and keys without regard to case
    // and without the blanks around them.
    return CJString(Trimmed(a).c_str()).CompareNoCaseChars(Trimmed(b).c_str()) == 0;
}

// An entry matches only when section and key agree; a known key under the wrong section is
// reported.
bool IsKnown(const std::vector<SSettingsKey>& keys, const std::string& section, const std::string& key)
{
    for (const SSettingsKey& known : keys) {
        if (SameName(known.m_Section, section) && SameName(known.m_Key, key))
            return true;
    }
    return false;
}

void PrintKeys(const std::vector<SSettingsKey>& keys, std::ostream& out)
{
    out << "settings keys (the settings file beside the data folder; a missing key takes its default):\n";
    std::string section;
    for (const SSettingsKey& key : keys) {
        // A heading is printed whenever the section changes from the row before, so rows of one
        // section must stand together in the table to share a heading.
        if (key.m_Section != section) {
            section = key.m_Section;
            out << "[" << section << "]\n";
        }
        std::string entry = "  \"" + key.m_Key + "\" = " + key.m_Default;
        // Pads to column 52 but never cuts: an entry of 30 characters grows to 52, one of 60 to
        // 62, which leaves two blanks before the readers.
        entry.resize(std::max(entry.size() + 2, kReadersColumn), ' ');
        out << entry << key.m_Readers << "\n";
    }
}

// Every "key=value" line of the settings file must be a key the game reads:
// anything else is a misspelling that leaves the game on its default.
void CheckSettingsFile(const fs::path& file, const std::vector<SSettingsKey>& keys, CCheckReport& report)
{
    std::ifstream in(file);
    std::string line;
    std::string section;
    // The number counts skipped lines too, so the reported line is the one an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#')
            continue;
        if (trimmed[0] == '[') {
            // For "[Sound]" the bracket is found at 6, so 5 characters from position 1 give
            // "Sound". Without a closing bracket the rest of the line is taken.
            section = trimmed.substr(
                1, trimmed.find(']') == std::string::npos ? std::string::npos : trimmed.find(']') - 1);
            continue;
        }
        // Only the first equals sign splits the line, so a value may contain others.
        const size_t equals = trimmed.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = Trimmed(trimmed.substr(0, equals));
        if (!IsKnown(keys, section, key))
            report.List("settings: " + file.filename().string() + " beside the data folder sets "
                + Quoted(key) + " of [" + section + "] (line " + std::to_string(number)
                + "), which the game never reads");
    }
}

} // namespace

std::vector<SSettingsKey> ReadSettingsKeys()
{
    std::vector<SSettingsKey> keys;
    // Four fields are asked for per row. Only section and key lose their quotes; the default is
    // listed just as the table writes it.
    for (const DataTableRow& row : ReadDataTable(kTable, 4))
        keys.push_back({ Unquoted(row[0]), Unquoted(row[1]), row[2], row[3] });
    return keys;
}

void CheckSettingsKeys(const fs::path& dataRoot, CCheckReport& report, std::ostream* listing)
{
    const std::vector<SSettingsKey> keys = ReadSettingsKeys();
    if (listing)
        PrintKeys(keys, *listing);
    const fs::path seed = GetSettingsSeedPath(dataRoot.string());
    std::error_code error;
    // The error code form returns false instead of throwing, so a data folder with no settings
    // file beside it simply skips this check.
    if (fs::is_regular_file(seed, error))
        CheckSettingsFile(seed, keys, report);
}
