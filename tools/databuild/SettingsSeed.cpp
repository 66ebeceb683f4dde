/*
 * Puts a settings file beside the data folder, filled from a three-column table whose fields go to
 * WriteProfileString in table order. A file that is already there is left alone.
 */
#include "SettingsSeed.h"

#include <filesystem>

#include "DataTables.h"
#include "DataWriter.h"
#include "platform/IniFile.h"

namespace fs = std::filesystem;

std::string GetSettingsSeedPath(const std::string& dataFolder)
{
    const fs::path folder = fs::absolute(fs::path(dataFolder)).lexically_normal();
    // "Data/" and "Data" name the same folder.
    const fs::path data = folder.has_filename() ? folder : folder.parent_path();
    return (data.parent_path() / "Drova.CFG").string();
}

bool WriteSettingsSeed(const std::string& dataFolder)
{
    const std::string path = GetSettingsSeedPath(dataFolder);
    std::error_code error;
    // A check that fails counts as a file being there, so a doubtful case writes nothing.
    if (fs::exists(path, error) || error)
        return false;
    for (const DataTableRow& row : ReadDataTable("settings-seed.txt", 3))
        if (!platform::WriteProfileString(path, row[0], row[1], row[2]))
            FailBuild("cannot write %s", path.c_str());
    return true;
}
