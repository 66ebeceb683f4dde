/*
 * Checks that replacing a file's contents either succeeds completely or leaves the old file as it
 * was, and that the cached folder listings stay right. The main test fills the listing cache,
 * notes the scan count, and then runs its cases on one path. Changes the test makes itself are
 * reported through NoteDiskChange, while those made by ReplaceFileContents are not, so that
 * function has to keep the listing up to date.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/files/FileBuf.h"
#include "foundation/files/ReplaceFile.h"
#include "platform/DiskNames.h"
#include "platform/TempFolder.h"

namespace {

bool Replace(const std::string& path, uint32_t flags, const std::string& bytes)
{
    return ReplaceFileContents(
        path.c_str(), flags, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
}

mode_t PermissionsOf(const std::string& path)
{
    // The mask drops the file type bits from the mode. A file that cannot be examined gives 0,
    // which matches none of the expected permissions.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Each save goes into a folder whose listing is cached: afterwards the file
// is found in another letter case, its temporary name is neither on disk
// nor in the listing, and the folder was never read again for it.
TEST(ReplaceFile, SavesKeepTheCachedListingTrueWithoutReadingTheFolderAgain)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.File("Cache/Seq"));
    const std::string path = folder.File("Cache/Seq/Fuzz.Sequence");
    platform::ClearDiskNameCache();
    // Starting from true shows that the call itself writes false for the file that is not there
    // yet.
    bool exists = true;
    platform::ResolveDiskPath(folder.File("cache/seq/FUZZ.SEQUENCE"), &exists);
    ASSERT_FALSE(exists);
    platform::ListDiskNamesStartingWith(folder.File("Cache/Seq"), "Fuzz");
    // Taken after the listing is cached, so a later scan of the folder would raise the count and
    // fail the last check.
    const unsigned long scans = platform::GetDiskNameScanCount();

    struct Case {
        const char* what;
        mode_t before;  // 0: no file yet
        uint32_t flags;
        bool replaced;
        mode_t after;
    };
    const Case cases[] = {
        { "a new file", 0, 0, true, 0644 },
        { "over a file, its permissions kept", 0640, 0, true, 0640 },
        { "over a read-only file", 0444, 0, false, 0444 },
        { "over a read-only file, told to clear the mark", 0444, kFileClearReadOnly, true, 0644 },
    };
    int saved = 0;
    for (const Case& c : cases) {
        // Removes the previous case's file, and the note keeps the cache from still listing it.
        std::filesystem::remove(path);
        platform::NoteDiskChange(path);
        std::string old;
        if (c.before != 0) {
            old = "old " + std::string(c.what);
            TempFolder::Write(path, old);
            ASSERT_EQ(::chmod(path.c_str(), c.before), 0);
            platform::NoteDiskChange(path);
        }
        const std::string bytes = "saved " + std::to_string(++saved);
        EXPECT_EQ(Replace(path, c.flags, bytes), c.replaced) << c.what;
        // A refused save must leave the old text: the 0444 file stays untouched without the flag,
        // and with it is replaced and ends as 0644.
        EXPECT_EQ(TempFolder::Read(path), c.replaced ? bytes : old) << c.what;
        // The process umask can take group and other bits from a new file, so only the owner's
        // read and write bits are checked.
        if (c.before == 0)
            EXPECT_EQ(PermissionsOf(path) & 0600, 0600) << c.what;
        else
            EXPECT_EQ(PermissionsOf(path), c.after) << c.what;

        exists = false;
        EXPECT_EQ(platform::ResolveDiskPath(folder.File("CACHE/SEQ/fuzz.sequence"), &exists), path) << c.what;
        EXPECT_TRUE(exists) << c.what;
        EXPECT_EQ(platform::ListDiskNamesStartingWith(folder.File("Cache/Seq"), "Fuzz.Sequence"),
                  std::vector<std::string> { "Fuzz.Sequence" })
            << c.what;
        size_t onDisk = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.File("Cache/Seq")))
            onDisk += entry.path().filename() == "Fuzz.Sequence" ? 0 : 1;
        EXPECT_EQ(onDisk, 0u) << c.what << ": a temporary file was left";
        ::chmod(path.c_str(), 0644);
    }
    EXPECT_EQ(platform::GetDiskNameScanCount(), scans);
}

TEST(ReplaceFile, AFolderInTheFilesPlaceIsLeftAlone)
{
    TempFolder folder;
    const std::string path = folder.File("Taken");
    std::filesystem::create_directories(path);
    EXPECT_FALSE(Replace(path, 0, "bytes"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // One entry in the parent means that the failed save left no temporary file beside the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()),
              1);
}

} // namespace
