// Temporary files beside a file being replaced: a killed writer's file is
// removed by the next write of the same file, and nothing else is.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/DiskNames.h"
#include "platform/TempFolder.h"
#include "platform/TemporaryFile.h"

namespace {

// A pid that no process has any more.
long DeadProcessId()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

TEST(TemporaryFile, NamesOfLeftoversAreRecognisedExactly)
{
    const struct {
        const char* m_pEntry;
        long m_Writer; // 0: not a temporary file of "Stats.dat"
    } cases[] = {
        { "Stats.dat.tmp123-4", 123 },
        { "Stats.dat.tmp7-1000", 7 },
        { "Stats.dat.tmp", 0 },
        { "Stats.dat.tmp123", 0 },
        { "Stats.dat.tmp123-", 0 },
        { "Stats.dat.tmp-4", 0 },
        { "Stats.dat.tmp12a-4", 0 },
        { "Stats.dat.tmp123-4.bak", 0 },
        { "Stats.dat.tmp99999999999-1", 0 },
        { "Other.dat.tmp123-4", 0 },
        { "XStats.dat.tmp123-4", 0 },
        { "Stats.dat", 0 },
    };
    for (const auto& c : cases) {
        const std::optional<long> writer = platform::LeftoverWriterOf("Stats.dat", c.m_pEntry);
        EXPECT_EQ(writer.value_or(0), c.m_Writer) << c.m_pEntry;
    }
}

TEST(TemporaryFile, TheNextWriteRemovesOnlyTheFilesOfWritersThatAreGone)
{
    TempFolder folder;
    const std::string dead = std::to_string(DeadProcessId());
    const std::string self = std::to_string(getpid());
    const std::string gone[] = { "Stats.dat.tmp" + dead + "-1", "Stats.dat.tmp" + dead + "-2" };
    const std::string kept[] = {
        "Stats.dat.tmp" + self + "-9", // this process may be writing it now
        "Stats.dat.tmp1-1", // a live process's
        "Stats.dat.tmp", // the user's own file
        "Other.dat.tmp" + dead + "-1", // another file's
    };
    for (const std::string& name : gone)
        TempFolder::Write(folder.File(name), "old");
    for (const std::string& name : kept)
        TempFolder::Write(folder.File(name), "keep");

    const platform::TemporaryFile file = platform::CreateTemporaryFileBeside(folder.File("Stats.dat"));
    ASSERT_GE(file.m_Descriptor, 0);
    close(file.m_Descriptor);
    EXPECT_TRUE(std::filesystem::exists(file.m_Path));
    for (const std::string& name : gone)
        EXPECT_FALSE(std::filesystem::exists(folder.File(name))) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(folder.File(name))) << name;
}

// Writes find leftovers in the folder's cached listing, so one that appears
// after an earlier write there, from outside, must still be seen.
TEST(TemporaryFile, ALeftoverAppearingAfterAnEarlierWriteIsRemovedToo)
{
    TempFolder folder;
    platform::ClearDiskNameCache();
    // An old folder time, so the outside write below surely moves it.
    const timespec oldTimes[2] = { { 1000000000, 0 }, { 1000000000, 0 } };
    ASSERT_EQ(utimensat(AT_FDCWD, folder.Path().c_str(), oldTimes, 0), 0);
    platform::TemporaryFile first = platform::CreateTemporaryFileBeside(folder.File("Stats.dat"));
    ASSERT_GE(first.m_Descriptor, 0);
    close(first.m_Descriptor);

    const std::string leftover = folder.File("Stats.dat.tmp" + std::to_string(DeadProcessId()) + "-7");
    TempFolder::Write(leftover, "old");
    platform::TemporaryFile second = platform::CreateTemporaryFileBeside(folder.File("Stats.dat"));
    ASSERT_GE(second.m_Descriptor, 0);
    close(second.m_Descriptor);
    EXPECT_FALSE(std::filesystem::exists(leftover));
    // This process's own files are never taken for leftovers.
    EXPECT_TRUE(std::filesystem::exists(first.m_Path));
    EXPECT_TRUE(std::filesystem::exists(second.m_Path));
}

} // namespace
