// The launcher over copies of the built program folder with one file the
// start reads made bad: the start names the file from the program folder
// and says what is wrong, goes on where a fallback exists and ends with the
// fatal report where none does; a 1 GB sparse music file is refused unread.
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

struct SBadFile {
    const char* m_pName;
    const char* m_pFile; // from the program folder
    void (*m_pDamage)(const fs::path& file);
    int m_Status;
    std::string m_Reported;
};

const SBadFile kBadFiles[] = {
    { "SparseGigabyteMusic", "Data/Music/Mystery.ogg", &MakeSparseGigabyte, 0,
        "Error loading file \"Data/Music/Mystery.ogg\": it is larger than any sound the game plays, and was not "
        "read" },
    { "EmptyMusic", "Data/Music/Mystery.ogg", &Empty, 0,
        "Error loading file \"Data/Music/Mystery.ogg\": the file is empty" },
    { "FontThatIsNoFont", "Data/Resources/DejaVuSans-Bold.ttf", &WriteNoFont, 1,
        "Error loading file \"Data/Resources/DejaVuSans-Bold.ttf\": it is not a font file, or it is cut short" },
};

class BadFileLaunch : public testing::TestWithParam<SBadFile> {};

TEST_P(BadFileLaunch, NamesTheFileAndTheFault)
{
    const SBadFile& bad = GetParam();
    ProgramFolder program;
    const fs::path file = program.Path() / bad.m_pFile;
    ASSERT_TRUE(fs::exists(file)) << file;
    bad.m_pDamage(file);
    const Launch started = program.Run({ "/exit" });
    EXPECT_EQ(started.m_Status, std::optional<int>(bad.m_Status)) << started.m_Errors;
    EXPECT_NE(started.m_Errors.find(bad.m_Reported), std::string::npos) << "wanted: " << bad.m_Reported
                                                                        << "\nstderr:\n"
                                                                        << started.m_Errors;
}

INSTANTIATE_TEST_SUITE_P(StartUp, BadFileLaunch, testing::ValuesIn(kBadFiles),
    [](const testing::TestParamInfo<SBadFile>& info) { return std::string(info.param.m_pName); });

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
