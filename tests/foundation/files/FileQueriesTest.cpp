/*
 * Exercises the helpers that ask about files or prepare them without keeping them open: free
 * numbered names, write-time comparison, folder creation, whole-file replacement, write permission
 * and archive-aware lookup. Each fixture test gets its own work folder, and relative disk paths
 * are resolved there. The data folder is set to "Data" below it, so "x.ini" and "Data/x.ini" can
 * mean the same file, depending on whether a call takes a game name or a disk path. The last test
 * converts the clock to DOS date and time and back.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "ZipFixture.h"
#include "foundation/files/ArchiveManager.h"
#include "foundation/files/DosTime.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/FileQueries.h"
#include "foundation/files/PathQueries.h"
#include "foundation/files/ReplaceFile.h"
#include "foundation/text/String.h"
#include "platform/FileAttributes.h"
#include "platform/FileTimes.h"

using zipfixture::Build;
using zipfixture::ScopedWorkFolder;

namespace {

constexpr uint64_t kOld = 0x01D0000000000000ull; // 2014
constexpr uint64_t kNew = 0x01D8000000000000ull; // 2021

class FileQueriesTest : public testing::Test {
protected:
    void SetUp() override { SetDataFolder("Data"); }
    // Gives the real path for checks through the standard library, past the name rules under test.
    std::string At(const std::string& relative) const { return m_Work.Path() + "/" + relative; }
    // A failed ASSERT_TRUE in a helper leaves the helper, not the test, which then goes on with
    // the wrong time on its file.
    void WriteAt(const std::string& relative, uint64_t time)
    {
        m_Work.Write(relative, "x");
        ASSERT_TRUE(platform::SetDiskWriteTime(At(relative), time));
    }

    ScopedWorkFolder m_Work;
};

// Numbers 00 and 01 are taken, so 02 is the first free one. The search looks in the data folder,
// but the name comes back without "Data/", ready to be opened as given.
TEST_F(FileQueriesTest, UniqueNumberedNameSkipsTakenNumbersRelativeToTheDataFolder)
{
    m_Work.Write("Data/Screen Shot 00.TGA", "x");
    m_Work.Write("Data/screen shot 01.tga", "x"); // letter case does not make a name free
    CJString name;
    ASSERT_TRUE(MakeUniqueNumberedFileName(name, "Screen Shot %02d.TGA", 0));
    EXPECT_STREQ(name.GetCString(), "Screen Shot 02.TGA");

    // This variant takes the pattern as a disk path, so the folder has to be part of it, and it
    // counts from 0.
    ASSERT_TRUE(MakeNumberedFileName(name, "Data/Screen Shot %02d.TGA"));
    EXPECT_STREQ(name.GetCString(), "Data/Screen Shot 02.TGA");
    // A doubled percent sign is a literal one and does not count as the number's place.
    ASSERT_TRUE(MakeNumberedFileName(name, "100%% %d"));
    EXPECT_STREQ(name.GetCString(), "100% 0");
}

// A pattern must hold exactly one plain number, so that no other conversion reads an argument that
// was never passed. A refusal empties the output name.
TEST_F(FileQueriesTest, NumberedNamesRefuseOtherPatternsAndStopAtTheLimit)
{
    CJString name("kept?");
    for (const char* pattern : { "%s", "%d%d", "plain", "%ld", "%n", "%", "50%" }) {
        EXPECT_FALSE(MakeNumberedFileName(name, pattern)) << pattern;
        EXPECT_TRUE(name.IsEmpty());
    }
    EXPECT_FALSE(MakeNumberedFileName(name, nullptr));

    std::filesystem::create_directory(At("n"));
    for (uint32_t i = 0; i < kMaxNumberedNames; ++i)
        TempFolder::Write(At("n/" + std::to_string(i)), "");
    EXPECT_FALSE(MakeNumberedFileName(name, "n/%d"));
    TempFolder::Write(At("n/10000"), "");
    EXPECT_FALSE(MakeNumberedFileName(name, "n/%d")); // 10,000 itself is never tried
    // Freeing the highest number tried shows that the search covers the range up to and including
    // 9999.
    std::filesystem::remove(At("n/9999"));
    ASSERT_TRUE(MakeNumberedFileName(name, "n/%d"));
    EXPECT_STREQ(name.GetCString(), "n/9999");
}

TEST_F(FileQueriesTest, NewerComparesWriteTimesAndAMissingReferenceIsOld)
{
    WriteAt("Data/new.frm", kNew);
    WriteAt("Data/old.frm", kOld);
    // One step above kOld and far below kNew, so the two .frm files lie on either side of it.
    WriteAt("Data/Cache/a.cache", kOld + 1);
    EXPECT_TRUE(IsNewerNoFlags("new.frm", "old.frm"));
    EXPECT_FALSE(IsNewerNoFlags("old.frm", "new.frm"));
    // Equal times are not newer; the comparison is strict.
    EXPECT_FALSE(IsNewerNoFlags("old.frm", "old.frm"));
    EXPECT_TRUE(IsNewerNoFlags("old.frm", "missing.frm"));
    // A missing file is never newer, whereas a missing reference always loses to a file that
    // exists.
    EXPECT_FALSE(IsNewerNoFlags("missing.frm", "old.frm"));
    EXPECT_TRUE(IsNewer("Data/new.frm", kFileBaseFolder, "Data/old.frm", kFileBaseFolder));

    // Wildcards: any newer file (folders and dot files do not count).
    EXPECT_TRUE(IsNewerOnDisk("Data/*.frm", "Data/Cache/a.cache"));
    EXPECT_FALSE(IsNewerOnDisk("Data/o*.frm", "Data/Cache/a.cache"));
    WriteAt("Data/.o.frm", kNew);
    std::filesystem::create_directory(At("Data/ofolder.frm"));
    // The pattern fits old.frm, the dot file and the folder, but not new.frm, which has no "o".
    // The latter two carry later times, so counting either would turn the answer to true.
    EXPECT_FALSE(IsNewerOnDisk("Data/*o*.frm", "Data/Cache/a.cache"));
}

TEST_F(FileQueriesTest, FoldersAreCreatedAndFound)
{
    std::filesystem::create_directories(At("Data/a"));
    EXPECT_TRUE(CreateFolderPath("Data/a/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory(At("Data/a/b/c")));
    EXPECT_FALSE(CreateFolderPath("Data/a/b/c")); // it already exists
    EXPECT_TRUE(CreateFolderPath("a/b/c")); // no level exists yet
    EXPECT_TRUE(std::filesystem::is_directory(At("a/b/c")));
    // Past 255 characters the folder made is still the one named.
    const std::string deep = "long/" + std::string(120, 'x') + "/" + std::string(120, 'y') + "/" + std::string(40, 'z');
    // The path has 287 characters, 5 + 120 + 1 + 120 + 1 + 40, while each part stays short enough
    // for a file system to accept.
    EXPECT_TRUE(CreateFolderPath(deep.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(At(deep)));

    EXPECT_TRUE(FolderExists("A/B/", 0));
    EXPECT_FALSE(FolderExists("a/x/", 0));
    // Unlike CreateFolderPath, this one answers true for a folder that is already there.
    EXPECT_TRUE(EnsureFolderExists("a/b/", 0));
    EXPECT_TRUE(EnsureFolderExists("Cache/Frames/", 0));
    EXPECT_TRUE(std::filesystem::is_directory(At("Data/Cache/Frames")));
    EXPECT_FALSE(FolderExists(nullptr, 0));
}

TEST_F(FileQueriesTest, AFileReplacedIntoMissingFoldersIsFoundAtOnceAndLeavesNothingBeside)
{
    std::filesystem::create_directories(At("Data/Cache"));
    const uint8_t bytes[] = { 1, 2, 3 };
    struct Case {
        const char* name;
        const char* onDisk;
    };
    // The order matters: the first case makes Deep/Er inside the existing Cache, the second must
    // find them again under another spelling, and the third starts with no level present.
    for (const Case& c : { Case { "cache/Deep/Er/x.dat", "Data/Cache/Deep/Er/x.dat" },
             Case { "CACHE/deep/er/y.dat", "Data/Cache/Deep/Er/y.dat" },
             Case { "Fresh/One/Two/z.dat", "Data/Fresh/One/Two/z.dat" } }) {
        ASSERT_TRUE(ReplaceFileContents(c.name, kFileCreateFolders, bytes, sizeof bytes)) << c.name;
        EXPECT_EQ(std::filesystem::file_size(At(c.onDisk)), sizeof bytes) << c.name;
        EXPECT_TRUE(FileExists(c.name, 0)) << c.name;
        const std::filesystem::path folder = std::filesystem::path(At(c.onDisk)).parent_path();
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    }
    // x.dat is a file by now and cannot serve as a folder, even when folders may be created.
    EXPECT_FALSE(ReplaceFileContents("Cache/Deep/Er/x.dat/w.dat", kFileCreateFolders, bytes, sizeof bytes));
}

TEST_F(FileQueriesTest, WritableDeleteAndExists)
{
    m_Work.Write("Data/x.ini", "x");
    m_Work.Write("Data/locked.ini", "x");
    ASSERT_TRUE(platform::SetReadOnly(At("Data/locked.ini"), true));
    EXPECT_TRUE(FileExists("X.INI", 0));
    EXPECT_FALSE(FileExists("y.ini", 0));
    EXPECT_TRUE(IsFileWritable("x.ini", 0));
    EXPECT_FALSE(IsFileWritable("locked.ini", 0));
    EXPECT_TRUE(IsFileWritable("new.ini", 0)); // a missing file in an existing folder
    EXPECT_FALSE(IsFileWritable("NoFolder/new.ini", 0)); // a missing folder
    EXPECT_TRUE(IsPathWritable("fresh-file-in-current-folder"));

    EXPECT_TRUE(DeleteFileByName("x.INI", 0));
    EXPECT_FALSE(DeleteFileByName("x.ini", 0));
    EXPECT_FALSE(FileExists("x.ini", 0));
}

TEST_F(FileQueriesTest, ArchivesAnswerForTheirNames)
{
    m_Work.Write("Data/Levels/Extra.zip", Build({ { "a.ini", "a" } }));
    m_Work.Write("Data/Levels/Extra/disk.ini", "d");
    ASSERT_TRUE(CArchiveManager::Get().Mount("Levels/Extra.zip", 1, 0, "Levels/Extra/", false, 0));
    SetArchivesMounted(true);

    EXPECT_TRUE(FileExists("levels/extra/A.ini", 0));
    EXPECT_TRUE(ArchivesContainFile("Levels/Extra/a.ini", 0));
    EXPECT_FALSE(ArchivesContainFile("Levels/Extra/disk.ini", 0));
    CJString path;
    // For a name held by an archive the disk path is that of the archive itself; a loose file
    // under the same prefix gives its own.
    EXPECT_STREQ(GetFileDiskPath(path, "Levels/Extra/a.ini", 0).GetCString(), "Data/Levels/Extra.zip");
    EXPECT_STREQ(
        GetFileDiskPath(path, "Levels/Extra/disk.ini", 0).GetCString(), "Data/Levels/Extra/disk.ini");
    // A read-only mount decides for its own names only.
    EXPECT_FALSE(IsFileWritable("Levels/Extra/a.ini", 0));
    EXPECT_TRUE(IsFileWritable("Levels/Extra/disk.ini", 0));
}

TEST(DosTime, CurrentTimeComesBackAsAFileTime)
{
    uint16_t date = 0, time = 0;
    GetCurrentDosDateTime(&date, &time);
    struct timespec now { };
    now.tv_sec = std::time(nullptr);
    const uint64_t expected = platform::TimespecToFileTime(now);
    const uint64_t back = DosDateTimeToFileTimeUtc(date, time);
    // The DOS time was taken first and holds no odd seconds, so it cannot be later. If the clock
    // reads 7 seconds it is stored as 6, and by the second reading it may be 8: 2 seconds apart,
    // within the 3 allowed.
    EXPECT_LE(back, expected);
    EXPECT_GE(back + 3 * 10000000ull, expected); // two-second steps, one tick of slack

    EXPECT_EQ(DosDateTimeToFileTimeUtc(0, 0), 0u);
    // Either output may be null.
    GetCurrentDosDateTime(nullptr, nullptr);
}

} // namespace
