// The test folder helper under a death test: the child that leaves through
// exit() runs the destructors of static folders its parent made before the
// fork, and must leave them to the parent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/TempFolder.h"

TEST(TempFolderTest, AChildThatExitsLeavesItsParentsFolderWhichItsMakerRemoves)
{
    static TempFolder s_Shared;
    TempFolder::Write(s_Shared.File("kept"), "x");
    EXPECT_EXIT(std::exit(0), testing::ExitedWithCode(0), "");
    EXPECT_EQ(TempFolder::Read(s_Shared.File("kept")), "x");

    std::string path;
    {
        TempFolder own;
        path = own.Path();
        TempFolder::Write(own.File("gone"), "x");
    }
    EXPECT_FALSE(path.empty() || std::filesystem::exists(path));
}
