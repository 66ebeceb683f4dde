/*
 * Reads the builder's text tables into rows of trimmed strings and turns single fields into
 * numbers. Neither step hands an error back: a bad table or number goes to FailBuild, which ends
 * the process, so callers use the results unchecked.
 */
#include "DataTables.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "DataWriter.h"

#ifndef DROVA_DATABUILD_TABLES_DIR
#error "DROVA_DATABUILD_TABLES_DIR names the data/ folder of the source tree"
#endif

namespace {

std::string Trim(const std::string& text)
{
    // The carriage return counts as a blank, so a table with CRLF line ends gives the same fields.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

const char* GetDataTablesFolder() { return DROVA_DATABUILD_TABLES_DIR; }

std::vector<DataTableRow> ReadDataTable(const std::string& fileName, size_t fieldCount)
{
    const std::string path = std::string(GetDataTablesFolder()) + "/" + fileName;
    std::ifstream in(path);
    if (!in)
        FailBuild("cannot read the table %s", path.c_str());
    std::vector<DataTableRow> rows;
    std::string line;
    // Comments and blank lines are counted too, so a message carries the file's own line number.
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        DataTableRow row;
        size_t start = 0;
        // Runs once more than there are bars: "a||b" gives "a", "" and "b", and a trailing bar
        // gives an empty last field.
        for (;;) {
            const size_t bar = trimmed.find('|', start);
            row.push_back(Trim(trimmed.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
            if (bar == std::string::npos)
                break;
            start = bar + 1;
        }
        if (row.size() != fieldCount)
            FailBuild("%s:%d: %zu fields, expected %zu", path.c_str(), number, row.size(), fieldCount);
        rows.push_back(std::move(row));
    }
    return rows;
}

double ParseTableNumber(const std::string& table, const std::string& text)
{
    // strtod follows the "C" locale: the builder never sets another.
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // An empty text also leaves end at a terminator, hence its own test; *end catches "12px",
    // errno catches "1e999", and isfinite catches a spelled-out "inf" or "nan".
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value))
        FailBuild("%s: \"%s\" is not a number", table.c_str(), text.c_str());
    return value;
}
