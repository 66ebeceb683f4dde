// The launcher over copies of the built program folder with one file the
// start reads made bad: the start names the file from the program folder
// and says what is wrong, goes on where a fallback exists and ends with the
// fatal report where none does; a 1 GB sparse music file is refused unread.
// Covers sounds, fonts, level files, the program folder's and the data
// folder's zips and the game's settings file.
// And a SIGTERM during the start ends the game promptly with status 0.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "game/ProgramFolderLaunch.h"
#include "platform/Process.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

void MakeSparseGigabyte(const fs::path& file)
{
    fs::resize_file(file, uint64_t(1) << 30);
}

void WriteNoFont(const fs::path& file)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "this is no font at all";
}

void Empty(const fs::path& file)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc);
}

// Bytes that are no text of any kind: no line holds a key and '='.
void WriteNoise(const fs::path& file)
{
    const char noise[] = { 'P', 'K', 3, 4, 0, 0, 0x7f, char(0xff), char(0xfe), 0, 1, 2, '\n', char(0x90), 0, 'x' };
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(noise, sizeof noise);
}

void MakeFolder(const fs::path& file)
{
    fs::remove(file);
    fs::create_directory(file);
}

struct SDamage {
    const char* m_pFile; // from the program folder
    void (*m_pDamage)(const fs::path& file);
    std::string m_Reported;
};

// Damages that do not stop the start share one; each is still named.
struct SBadStart {
    const char* m_pName;
    std::vector<SDamage> m_Damages;
    int m_Status;
};

const SBadStart kBadStarts[] = {
    { "SparseGigabyteMusic",
        { { "Data/Music/Mystery.ogg", &MakeSparseGigabyte,
            "Error loading file \"Data/Music/Mystery.ogg\": it is larger than any sound the game plays, and was "
            "not read" } },
        0 },
    { "EmptyMusic",
        { { "Data/Music/Mystery.ogg", &Empty, "Error loading file \"Data/Music/Mystery.ogg\": the file is empty" } },
        0 },
    { "FontThatIsNoFont",
        { { "Data/Resources/DejaVuSans-Bold.ttf", &WriteNoFont,
            "Error loading file \"Data/Resources/DejaVuSans-Bold.ttf\": it is not a font file, or it is cut short" } },
        1 },
    { "LevelsProgramZipAndSettings",
        {
            { "Data/Levels/Level 01.ini", &Empty, "Error loading file \"Data/Levels/Level 01.ini\": the file is empty" },
            { "Data/Levels/Level 02.ini", &MakeFolder,
                "Error loading file \"Data/Levels/Level 02.ini\": it is a folder, not a file" },
            { "Data/Levels/Level 03.ini", &WriteNoise,
                "Error loading file \"Data/Levels/Level 03.ini\": it holds no level setting and no wave" },
            { "Data.ZIP", &WriteNoise, "Error loading file \"Data.ZIP\": it is not a zip archive, or it is damaged" },
            { "Drova.CFG", &WriteNoise, "Error loading file \"Drova.CFG\": it is not a text file, or it is damaged" },
        },
        0 },
    { "EmptyProgramZipAndSettings",
        {
            { "Data.ZIP", &Empty, "Error loading file \"Data.ZIP\": it is not a zip archive, or it is damaged" },
            { "Drova.CFG", &Empty, "Error loading file \"Drova.CFG\": the file is empty" },
        },
        0 },
    { "FolderProgramZipAndSettings",
        {
            { "Data.ZIP", &MakeFolder, "Error loading file \"Data.ZIP\": it is a folder, not a file" },
            { "Drova.CFG", &MakeFolder, "Error loading file \"Drova.CFG\": it is a folder, not a file" },
        },
        0 },
    // The data folder's zips hold what the game needs: a damaged one is the
    // fatal report, naming it from the program folder.
    { "DamagedDataFolderZip",
        { { "Data/Levels.zip", &WriteNoise, "There is something wrong with Data/Levels.zip." } }, 255 },
};

class BadFileLaunch : public testing::TestWithParam<SBadStart> {};

TEST_P(BadFileLaunch, NamesEachFileAndItsFault)
{
    const SBadStart& bad = GetParam();
    ProgramFolder program;
    for (const SDamage& damage : bad.m_Damages)
        damage.m_pDamage(program.Path() / damage.m_pFile);
    const Launch started = program.Run({ "/exit" });
    EXPECT_EQ(started.m_Status, std::optional<int>(bad.m_Status)) << started.m_Errors;
    for (const SDamage& damage : bad.m_Damages)
        EXPECT_NE(started.m_Errors.find(damage.m_Reported), std::string::npos) << "wanted: " << damage.m_Reported
                                                                               << "\nstderr:\n"
                                                                               << started.m_Errors;
}

INSTANTIATE_TEST_SUITE_P(StartUp, BadFileLaunch, testing::ValuesIn(kBadStarts),
    [](const testing::TestParamInfo<SBadStart>& info) { return std::string(info.param.m_pName); });

// Waits for the end of the process until the deadline; empty when it runs on
// (it is then killed).
std::optional<int> WaitUntil(platform::ProcessId process, std::chrono::steady_clock::time_point deadline)
{
    while (platform::IsProcessRunning(process) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (platform::IsProcessRunning(process)) {
        kill(process, SIGKILL);
        platform::WaitForProcess(process);
        return std::nullopt;
    }
    return platform::GetProcessExitCode(process);
}

// Without "/exit" the game would run on after its start: only the signal
// ends it. Sent at several points of the start (the splash, the libraries).
TEST(StartUpSignal, SigtermDuringTheStartEndsTheGameWithStatusZero)
{
    ProgramFolder program;
    for (const int afterMs : { 700, 1500, 3000 }) {
        const platform::ProcessId process = program.Start({});
        ASSERT_NE(process, platform::kNoProcess);
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        ASSERT_TRUE(platform::IsProcessRunning(process)) << program.StartedErrors();
        const auto sent = std::chrono::steady_clock::now();
        kill(process, SIGTERM);
        const std::optional<int> status = WaitUntil(process, sent + std::chrono::seconds(5));
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
        std::printf("SIGTERM %d ms into the start: ended after %lld ms\n", afterMs, (long long)took.count());
        EXPECT_EQ(status, std::optional<int>(0)) << "signal " << afterMs << " ms in\n" << program.StartedErrors();
    }
}

} // namespace
} // namespace game_test
