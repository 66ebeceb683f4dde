// The folder lock keeps two processes apart: while one holds it the other
// waits, and it is free again once the holder lets go or ends.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/FolderLock.h"
#include "platform/TempFolder.h"

namespace {

TEST(FolderLock, AnotherProcessWaitsUntilTheHolderLetsGo)
{
    TempFolder folder;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Holds the folder, says so, and only after a while marks that it
        // is done with it.
        const platform::ScopedFolderLock lock(folder.Path());
        TempFolder::Write(folder.File("held"), "");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        TempFolder::Write(folder.File("done"), "");
        _exit(lock.IsHeld() ? 0 : 1);
    }
    while (!std::filesystem::exists(folder.File("held")))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
        const platform::ScopedFolderLock lock(folder.Path());
        EXPECT_TRUE(lock.IsHeld());
        EXPECT_TRUE(std::filesystem::exists(folder.File("done"))) << "taken while the other process held it";
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // No file of its own is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);

    // A folder that is not there cannot be held; the caller goes on.
    EXPECT_FALSE(platform::ScopedFolderLock(folder.File("missing")).IsHeld());
}

} // namespace
