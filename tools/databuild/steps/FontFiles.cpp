// The TrueType files and their licence, copied byte for byte from Debian's
// fonts-dejavu-core as data/font-files.txt lists them.
#include "BuildSteps.h"
#include "DataTables.h"
#include "DataWriter.h"

namespace {

void CopyFontFiles(CDataWriter& writer)
{
    for (const DataTableRow& row : ReadDataTable("font-files.txt", 2))
        writer.CopyFile(row[0], row[1]);
}

const bool g_registered = RegisterBuildStep(EBuildPhase::Files, 10, "font files", &CopyFontFiles);

} // namespace
