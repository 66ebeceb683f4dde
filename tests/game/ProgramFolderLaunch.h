// The launcher as the player starts it, headless, from a temporary program
// folder holding the launcher, the library and a copy of the data the build
// makes. Each run has the folder's own lock and settings folders (other
// tests may run a game too), SDL's dummy drivers, and CI set so that message
// boxes go to standard error instead of waiting.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Process.h"
#include "platform/TempFolder.h"

namespace game_test {

// An environment variable for one start: a value, or nothing to unset it.
struct EnvironmentSetting {
    std::string m_Name;
    std::optional<std::string> m_Value;
};

struct Launch {
    std::optional<int> m_Status; // empty when the program did not start or was killed
    std::string m_Output;
    std::string m_Errors;
};

// Copies the tree with each file's modification time, so that a copy of a
// program folder that has run keeps its caches as current as they were.
void CopyTreeKeepingTimes(const std::filesystem::path& from, const std::filesystem::path& to);

class ProgramFolder {
public:
    // The launcher, the library and the data folder the build makes.
    ProgramFolder();
    // A copy of another program folder (times kept).
    explicit ProgramFolder(const std::filesystem::path& source);
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Program; }
    std::filesystem::path Data() const { return m_Program / "Data"; }

    // Starts the launcher and waits for its end (killed after two minutes).
    Launch Run(const std::vector<std::string>& arguments) const;
    // Any program, in the same surroundings as the launcher, started in the
    // folder that holds the program folder.
    Launch RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments) const;
    // The launcher with some of its surroundings changed (after the usual
    // ones are set).
    Launch RunWith(const std::vector<std::string>& arguments, const std::vector<EnvironmentSetting>& settings) const;
    // The launcher started and left running with its output captured into
    // files of the work folder; the caller ends it and may read Errors().
    platform::ProcessId Start(
        const std::vector<std::string>& arguments, const std::vector<EnvironmentSetting>& settings = {}) const;
    std::string StartedErrors() const;

private:
    void MakeSettingsFolders();
    Launch RunProgramWith(const std::filesystem::path& program, const std::vector<std::string>& arguments,
        const std::vector<EnvironmentSetting>& settings) const;

    TempFolder m_Work;
    std::filesystem::path m_Program;
    std::filesystem::path m_Runtime;
    std::filesystem::path m_Config;
};

} // namespace game_test
