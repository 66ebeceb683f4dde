/*
 * Checks how file listings are gathered from disk folders and a mounted zip, and how a listing
 * affects later reads. Each fixture test writes files below Data, mounts a pack if it needs one,
 * and compares the sorted names from CFileNameArray with an exact list. The same recursion modes
 * are run against disk and archive. The last tests cover the limits of the options object and of
 * the fixed-size table receiver.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ZipFixture.h"
#include "foundation/files/ArchiveManager.h"
#include "foundation/files/EnumerateFiles.h"
#include "foundation/files/EnumerateFilesReceivers.h"
#include "foundation/files/FileNameArray.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/ZipArchive.h"

using zipfixture::Build;
using zipfixture::ReadName;
using zipfixture::ScopedWorkFolder;
using Names = std::vector<std::string>;

namespace {

class EnumerateFilesTest : public testing::Test {
protected:
    void SetUp() override { SetDataFolder("Data"); }

    // Ends early if the mount fails, so archives are switched on only with a pack in place.
    void MountPack(const zipfixture::Members& members)
    {
        m_Work.Write("pack.zip", Build(members));
        ASSERT_TRUE(CArchiveManager::Get().Mount("pack.zip", 1, 0, "/", false, kFileBaseFolder));
        SetArchivesMounted(true);
    }
    // Needs MountPack to have run in the same test, since it takes the first root as the pack.
    CZipEntry* PackEntry(const char* name)
    {
        return CArchiveManager::Get().GetRoot(0)->GetArchive()->FindEntry(name, nullptr);
    }

    static Names List(const CEnumerateFilesOptions& options, uint32_t modeFlags = 0)
    {
        CFileNameArray array;
        array.Fill(options, modeFlags);
        Names names;
        for (uint32_t i = 0; i < array.GetCount(); ++i)
            names.emplace_back(array.GetItemName(i));
        // Sorting removes any dependence on walk order. Expected lists follow byte order: '-'
        // comes before letters and capitals before small letters, so "Frames/Sub" precedes
        // "Frames/a.frm".
        std::sort(names.begin(), names.end());
        return names;
    }
    static CEnumerateFilesOptions Files(const char* folder, const char* extension, uint32_t mode)
    {
        CEnumerateFilesOptions options;
        options.SetFolderAndExtension(folder, extension);
        options.SetRecursionMode(mode);
        return options;
    }

    ScopedWorkFolder m_Work;
};

TEST_F(EnumerateFilesTest, DiskWalkFollowsTheRecursionModes)
{
    for (const char* name : { "Frames/a.frm", "Frames/-a.frm", "Frames/-Old/b.frm", "Frames/Sub/c.FRM",
             "Frames/.hidden.frm", "Frames/x.tga", "Frames/Dot.ted/d.frm", "Frames/Sub/-Deep/e.frm" })
        m_Work.Write(std::string("Data/") + name, "x");

    // Mode 0 enters every subfolder except the dotted one, mode 1 also leaves out those starting
    // with '-', and mode 2 stays in the folder itself. The dash counts for folders only, so -a.frm
    // is listed each time. The extension matches in any case, and .hidden.frm never appears.
    const struct {
        uint32_t mode;
        Names expected;
    } cases[] = {
        { 0,
            { "Frames/-Old/b.frm", "Frames/-a.frm", "Frames/Sub/-Deep/e.frm", "Frames/Sub/c.FRM",
                "Frames/a.frm" } },
        { 1, { "Frames/-a.frm", "Frames/Sub/c.FRM", "Frames/a.frm" } },
        { 2, { "Frames/-a.frm", "Frames/a.frm" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(List(Files("Frames/", "frm", c.mode)), c.expected) << "mode " << c.mode;

    // The folder's case and the extension's leading dot make no difference; bare names lose the
    // folder part.
    CEnumerateFilesOptions bare = Files("frames/", ".FRM", 2);
    bare.SetBareNames(true);
    EXPECT_EQ(List(bare), (Names { "-a.frm", "a.frm" }));
}

TEST_F(EnumerateFilesTest, ZipSearchSkipsTheCacheFolderOtherSearchesDoNot)
{
    for (const char* name : { "Data/top.zip", "Data/Other/y.zip", "Data/Cache/x.zip",
             "Data/CACHE/Deeper/w.zip", "Data/Cache/z.frm" })
        m_Work.Write(name, "x");
    // Two of the four zips are left out, as the folder is matched in any case and skipped with all
    // below it.
    EXPECT_EQ(List(Files("", "zip", 0)), (Names { "Other/y.zip", "top.zip" }));
    EXPECT_EQ(List(Files("", "frm", 0)), (Names { "Cache/z.frm" }));

    CEnumerateFilesOptions two = Files("", "zip", 0);
    two.AddExtension("frm");
    // Four zips and one frm.
    EXPECT_EQ(List(two).size(), 5u); // two extensions: "cache" is entered
}

TEST_F(EnumerateFilesTest, DashSubfoldersFromDiskAndArchive)
{
    // These folders are empty, so a subfolder is listed for itself and not for its files;
    // plain.ini is not a folder and stays out.
    std::filesystem::create_directories(m_Work.Path() + "/Data/Skins/-Blue");
    std::filesystem::create_directories(m_Work.Path() + "/Data/Skins/Green");
    m_Work.Write("Data/Skins/plain.ini", "x");
    MountPack({ { "Skins/-Red/a.ini", "r" }, { "Skins/-Red/b.ini", "r" }, { "Skins/Brown/a.ini", "b" } });

    CEnumerateFilesOptions dashOnly;
    dashOnly.SetFolderForSubfolders("Skins/", true);
    // The pack holds no folder entries here; "Skins/-Red" is derived from the names of the files
    // inside it.
    EXPECT_EQ(List(dashOnly), (Names { "Skins/-Blue", "Skins/-Red" }));

    CEnumerateFilesOptions all;
    all.SetFolderForSubfolders("Skins/", false);
    EXPECT_EQ(List(all), (Names { "Skins/-Blue", "Skins/-Red", "Skins/Brown", "Skins/Green" }));

    // Each archive folder is offered once even though two entries share it.
    CRoughFileCounter offered;
    // Goes to the archive search directly, so a repeated offer is counted before any name list
    // could merge it.
    CArchiveManager::Get().EnumerateFilesZip(offered, dashOnly);
    EXPECT_EQ(offered.GetCount(), 1u);
}

TEST_F(EnumerateFilesTest, ArchiveEntriesFollowTheRecursionModes)
{
    // Framesque begins with the same letters as Frames, so its file would slip in if the prefix
    // were compared without the slash.
    MountPack({ { "Frames/a.frm", "1" }, { "Frames/Sub/b.frm", "2" }, { "Frames/-Old/c.frm", "3" },
        { "Frames/-d.frm", "4" }, { "Frames/e.tga", "5" }, { "Framesque/f.frm", "6" } });
    const struct {
        uint32_t mode;
        Names expected;
    } cases[] = {
        { 0, { "Frames/-Old/c.frm", "Frames/-d.frm", "Frames/Sub/b.frm", "Frames/a.frm" } },
        { 1, { "Frames/-d.frm", "Frames/Sub/b.frm", "Frames/a.frm" } },
        { 2, { "Frames/-d.frm", "Frames/a.frm" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(List(Files("Frames/", "frm", c.mode)), c.expected) << "mode " << c.mode;

    CFileNameArray array;
    array.Fill(Files("FRAMES/", "frm", 2), 0);
    ASSERT_EQ(array.GetCount(), 2u);
    // Both matches hold one byte, so the check does not depend on which comes first.
    EXPECT_EQ(array.GetSize(0), 1u);
    EXPECT_NE(array.GetWriteTime(0), 0u);
}

TEST_F(EnumerateFilesTest, DiskNamesWinOverArchiveEntriesAndListedEntriesWinReads)
{
    m_Work.Write("Data/Frames/a.frm", "disk a");
    MountPack({ { "Frames/a.frm", "zip a" }, { "Frames/z.frm", "zip z" } });

    // This listing has to run before the checks below, because it is what marks an entry as
    // listed. The pack's a.frm is hidden by the disk file of that name and stays unmarked.
    EXPECT_EQ(List(Files("Frames/", "frm", 1)), (Names { "Frames/a.frm", "Frames/z.frm" }));
    EXPECT_FALSE(PackEntry("Frames/a.frm")->IsListed());
    EXPECT_TRUE(PackEntry("Frames/z.frm")->IsListed());

    // The unlisted entry loses to the disk file; the listed one wins over a
    // disk file that appears later.
    m_Work.Write("Data/Frames/z.frm", "disk z");
    EXPECT_EQ(ReadName("Frames/a.frm"), "disk a");
    EXPECT_EQ(ReadName("Frames/z.frm"), "zip z");
}

TEST(EnumerateFilesOptions, DefaultsAndExtensions)
{
    CEnumerateFilesOptions options;
    EXPECT_EQ(options.m_RecursionMode, 1u);
    EXPECT_EQ(options.m_Folders, 0u);
    EXPECT_EQ(options.m_ExtensionCount, 0u);
    for (const char* extension : { ".frm", "tga", "", "a", "b", "sixth" })
        options.AddExtension(extension);
    // Five is the most that are kept, and the sixth is ignored. The empty string takes a place
    // too, otherwise "sixth" would stand at index 4 instead of "b".
    EXPECT_EQ(options.m_ExtensionCount, 5u);
    EXPECT_STREQ(options.m_Extensions[0].GetCString(), "frm");
    EXPECT_STREQ(options.m_Extensions[4].GetCString(), "b");

    options.SetFolderForSubfolders("Skins/", true);
    EXPECT_EQ(options.m_Folders, 1u);
    EXPECT_STREQ(options.m_Prefix.GetCString(), "-");
    // Choosing subfolders replaces the five extensions with a single empty one.
    ASSERT_EQ(options.m_ExtensionCount, 1u);
    EXPECT_TRUE(options.m_Extensions[0].IsEmpty());
}

TEST_F(EnumerateFilesTest, StaticArrayKeepsSizesIgnoresOverflowAndStopsOnLongNames)
{
    m_Work.Write("Data/List/one.txt", "1");
    m_Work.Write("Data/List/three.txt", "333");
    m_Work.Write("Data/List/two.txt", "22");
    // Two rows of 16 characters; "List/three.txt" needs 15 with its terminator.
    char names[2 * 16] = {};
    uint8_t infos[2 * 16] = {};
    CEnumerateFilesOptions options = Files("List/", "txt", 2);
    // Three files match but only two rows exist, so the third is dropped and the count stays at 2.
    EXPECT_EQ(EnumerateFilesToStaticArray(options, names, infos, 16, 2, 0), 2u);
    EXPECT_STREQ(names, "List/one.txt");
    EXPECT_STREQ(names + 16, "List/three.txt");
    // Each name row has an info row of the same index; the second opens with the low byte of the
    // size, 3 for "333".
    EXPECT_EQ(infos[16], 3);

    m_Work.Write("Data/List/" + std::string(90, 'n') + ".txt", "x");
    // Ten rows for four files, so the 99-character name cannot be dropped for lack of rows and
    // must meet the length check. A row of 80 holds 79 characters and the terminator.
    std::vector<char> table(80 * 10);
    // EXPECT_EXIT runs the call in a child process, so its exit with code 255 does not end the
    // test run.
    EXPECT_EXIT(EnumerateFilesToStaticArray(options, table.data(), nullptr, 80, 10, 0),
        testing::ExitedWithCode(255), "Illegal file name.*more than 79 characters long");
}

} // namespace
