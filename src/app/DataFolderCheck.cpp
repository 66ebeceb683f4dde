/*
 * Ends start-up early when the data folder cannot be used. FindFolderFault returns a phrase for
 * the first fault it meets, or null, and RequireDataFolder sets that phrase between the two folder
 * names of its report.
 */
#include "app/DataFolderCheck.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/files/ArchiveManager.h"
#include "foundation/system/FatalDataError.h"
#include "foundation/text/String.h"

namespace fs = std::filesystem;

namespace {

// What is wrong with the folder, or null when it can be used.
const char* FindFolderFault(const fs::path& folder)
{
    // The error_code overloads report failure without throwing; exists then answers false. Each
    // phrase ends in a preposition because the report goes on with the program folder, as in
    // "Data" is empty in the program folder.
    std::error_code error;
    if (!fs::exists(folder, error))
        return "is missing from";
    if (!fs::is_directory(folder, error))
        return "is not a folder in";
    // Asked last, since for a regular file is_empty would test for zero size.
    if (fs::is_empty(folder, error))
        return "is empty in";
    return nullptr;
}

} // namespace

void RequireDataFolder(const char* dataFolder)
{
    if (!dataFolder || AreArchivesMounted())
        return;
    std::error_code error;
    const fs::path program = fs::current_path(error);
    const fs::path folder = program / dataFolder;
    const char* fault = FindFolderFault(folder);
    if (!fault)
        return;
    CJString text;
    text.Format("The data folder \"%s\" %s the program folder \"%s\": the game cannot run without it.\n"
                "The data is built from the source tree: tools/play builds it beside the program it starts "
                "(build/release/bin/%s); by hand, the builder made with the game writes it: "
                "databuild --out \"%s\" (build/release/tools/databuild/databuild).",
        dataFolder, fault, program.c_str(), dataFolder, folder.c_str());
    ReportFatalDataError("Fatal Error", text.GetCString());
    EndProcessAfterFatalError();
}
