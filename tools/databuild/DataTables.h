// The builder's tables of names and texts, kept in the repository's data/
// folder rather than in code. A table is a text file of rows: fields split
// at '|' with the blanks around them trimmed; blank lines and lines whose
// first non-blank character is '#' are comments.
#pragma once

#include <string>
#include <vector>

using DataTableRow = std::vector<std::string>;

// The folder the tables are read from: data/ of the source tree the builder
// was compiled from.
const char* GetDataTablesFolder();

// Every row of the table file (a name inside the tables folder). A missing
// file, or a row whose field count is not fieldCount, ends the build with
// the file and line.
std::vector<DataTableRow> ReadDataTable(const std::string& fileName, size_t fieldCount);

// Helpers for fields; a text that does not fit ends the build, naming the
// table and the text.
double ParseTableNumber(const std::string& table, const std::string& text);
