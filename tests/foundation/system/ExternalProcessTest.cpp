/*
 * Launches real command line tools and checks how the argument text reaches them and how their end
 * is noticed. touch makes one file per argument, so the names in a private folder show exactly how
 * the text was split; sleep gives a process that runs long enough to be observed.
 */
#include "foundation/system/ExternalProcess.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

namespace {

// Polls up to 2000 times with 5 ms pauses, about 10 seconds, and returns false if the process is
// still running then, so a hanging tool fails the test instead of blocking it.
bool WaitUntilEnded(ProcessHandle process)
{
    for (int i = 0; i < 2000; ++i) {
        if (!IsProcessRunning(process))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// What a tool that makes one file per argument left in the folder.
std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(ExternalProcess, ArgumentsTextIsOneArgumentUnlessBare)
{
    TempFolder folder;
    const std::string tricky = "a \"quoted\" name; $(echo x) & more";
    ProcessHandle touch = kNoProcessHandle;
    ASSERT_TRUE(LaunchProcess("touch", tricky.c_str(), 1, &touch, folder.Path().c_str(), false));
    ASSERT_NE(touch, kNoProcessHandle);
    ASSERT_TRUE(WaitUntilEnded(touch));
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string> { tricky });
    // Removed so that the next listing holds only what the second launch creates.
    std::filesystem::remove(folder.File(tricky));

    ASSERT_TRUE(LaunchProcess("touch", "one \"two words\"", 0, &touch, folder.Path().c_str(), true));
    ASSERT_TRUE(WaitUntilEnded(touch));
    EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string> { "one", "two words" }));
}

TEST(ExternalProcess, RunningUntilTheToolEnds)
{
    ProcessHandle sleeper = kNoProcessHandle;
    ASSERT_TRUE(LaunchProcess("sleep", "0.3", 0, &sleeper, nullptr, false));
    EXPECT_TRUE(IsProcessRunning(sleeper));
    ASSERT_TRUE(WaitUntilEnded(sleeper));
    EXPECT_FALSE(IsProcessRunning(sleeper));
    EXPECT_FALSE(IsProcessRunning(kNoProcessHandle));

    // Preset to a value other than kNoProcessHandle, to prove that a failed launch overwrites it.
    ProcessHandle missing = 123;
    EXPECT_FALSE(LaunchProcess("/no/such/tool", nullptr, 0, &missing, nullptr, false));
    EXPECT_EQ(missing, kNoProcessHandle);
    EXPECT_FALSE(LaunchProcess(nullptr, nullptr, 0, nullptr, nullptr, false));
}

} // namespace
