/*
 * Starts real system programs and checks what they receive, print and return. A child is started,
 * waited for by polling or blocking, and then asked for its exit code, which stays available after
 * the end. Process ids that were not launched here get no answer, not an error.
 */
#include "platform/Process.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// Polls until the child has ended; gives up after a generous limit so a hung
// child fails the test instead of hanging it.
bool WaitUntilEnded(platform::ProcessId process)
{
    // 2000 rounds of 5 ms make a limit of at least 10 seconds.
    for (int i = 0; i < 2000; ++i) {
        if (!platform::IsProcessRunning(process))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(Process, ProgramPathAndFolder)
{
    std::string path = platform::GetProgramPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    std::string folder = platform::GetProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The folder is the path up to and including its last '/', so it must be a prefix of the path
    // with no further '/' after it.
    EXPECT_EQ(path.compare(0, folder.size(), folder), 0);
    EXPECT_EQ(path.find('/', folder.size()), std::string::npos);
}

TEST(Process, SetCurrentFolderReadsBackslashes)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.File("in"));
    const std::filesystem::path previous = std::filesystem::current_path();
    ASSERT_TRUE(platform::SetCurrentFolder(folder.Path() + "\\in"));
    // The system reports the current folder with links resolved, so the expected path is made
    // canonical too.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder.File("in")));
    EXPECT_FALSE(platform::SetCurrentFolder(folder.File("missing")));
    std::filesystem::current_path(previous);
}

TEST(Process, ArgumentsArriveExactlyAsGiven)
{
    TempFolder folder;
    const std::string output = folder.File("out.txt");
    platform::LaunchOptions options;
    options.m_Hidden = true;
    options.m_StandardOutputPath = output;
    // One argument that a joined command line would have split or re-quoted.
    const std::string tricky = "a \"quoted\" name; $(rm -rf x) & more";
    // The C++ literal hands printf a backslash and an n, which printf turns into a line break.
    // printf repeats its format for further arguments, so a split argument would show as several
    // <...> lines.
    platform::ProcessId child = platform::LaunchProcess("/usr/bin/printf", {"<%s>\\n", tricky}, options);
    ASSERT_NE(child, platform::kNoProcess);
    ASSERT_TRUE(WaitUntilEnded(child));
    EXPECT_FALSE(platform::IsProcessRunning(child));
    EXPECT_EQ(platform::GetProcessExitCode(child), 0);
    EXPECT_EQ(TempFolder::Read(output), "<" + tricky + ">\n");
}

TEST(Process, WorkingFolderPathSearchAndExitCodes)
{
    TempFolder folder;
    platform::LaunchOptions options;
    options.m_WorkingFolder = folder.Path();
    options.m_StandardOutputPath = folder.File("pwd.txt");
    platform::ProcessId pwd = platform::LaunchProcess("pwd", {"-P"}, options);  // found through PATH
    ASSERT_NE(pwd, platform::kNoProcess);
    ASSERT_TRUE(WaitUntilEnded(pwd));
    // "pwd -P" prints the folder without links, hence the canonical path here.
    EXPECT_EQ(TempFolder::Read(folder.File("pwd.txt")),
              std::filesystem::canonical(folder.Path()).string() + "\n");

    platform::ProcessId failing = platform::LaunchProcess("/usr/bin/false", {});
    ASSERT_NE(failing, platform::kNoProcess);
    ASSERT_TRUE(WaitUntilEnded(failing));
    EXPECT_EQ(platform::GetProcessExitCode(failing), 1);

    // Waiting blocks until the end; a second wait answers from the record.
    platform::ProcessId waited = platform::LaunchProcess("/bin/sh", {"-c", "sleep 0.1; exit 3"});
    ASSERT_NE(waited, platform::kNoProcess);
    EXPECT_EQ(platform::WaitForProcess(waited), 3);
    EXPECT_FALSE(platform::IsProcessRunning(waited));
    EXPECT_EQ(platform::WaitForProcess(waited), 3);
    // The test's own process is not a child it launched, so the wait returns no value at once
    // instead of blocking for ever.
    EXPECT_FALSE(platform::WaitForProcess(getpid()).has_value());

    // A program that cannot be started is reported by the launch itself, so no child has to be
    // waited for.
    EXPECT_EQ(platform::LaunchProcess(folder.File("no-such-tool"), {}), platform::kNoProcess);
    EXPECT_EQ(platform::LaunchProcess("", {}), platform::kNoProcess);
    EXPECT_FALSE(platform::IsProcessRunning(platform::kNoProcess));
    EXPECT_FALSE(platform::IsProcessRunning(getpid()));  // not our child
    EXPECT_FALSE(platform::GetProcessExitCode(getpid()).has_value());
}

}  // namespace
