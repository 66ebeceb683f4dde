/*
 * Checks the owner write bit and folder access against real files in a temp folder. A missing path
 * reads as neither read-only nor writable, so a false from IsReadOnly does not show that the file
 * exists.
 */
#include "platform/FileAttributes.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(FileAttributes, ReadOnlyIsTheOwnerWriteBit)
{
    TempFolder folder;
    const std::string path = folder.File("File.txt");
    TempFolder::Write(path, "x");
    // The mode is set after the file is written because chmod ignores the umask. The group write
    // bit must survive the calls below: 0664 without the owner's 0200 is 0464.
    chmod(path.c_str(), 0664);
    // Windows-style separators reach the same file.
    const std::string windowsPath = folder.Path() + "\\File.txt";

    EXPECT_FALSE(platform::IsReadOnly(path));
    EXPECT_TRUE(platform::SetReadOnly(windowsPath, true));
    EXPECT_TRUE(platform::IsReadOnly(path));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0464u);  // only the owner bit changed

    EXPECT_TRUE(platform::SetReadOnly(path, false));
    EXPECT_FALSE(platform::IsReadOnly(windowsPath));
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0664u);

    EXPECT_FALSE(platform::IsReadOnly(folder.File("missing")));
    EXPECT_FALSE(platform::SetReadOnly(folder.File("missing"), true));
}

TEST(FileAttributes, PathWritableNeedsAnExistingFolder)
{
    TempFolder folder;
    TempFolder::Write(folder.File("plain"), "x");
    EXPECT_TRUE(platform::IsPathWritable(folder.Path()));
    EXPECT_TRUE(platform::IsPathWritable(folder.Path() + "/"));
    EXPECT_FALSE(platform::IsPathWritable(folder.File("missing")));
    EXPECT_FALSE(platform::IsPathWritable(folder.File("plain")));
}

}  // namespace
