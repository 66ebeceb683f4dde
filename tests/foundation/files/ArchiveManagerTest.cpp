/*
 * Tests which archive answers for a file name, first through the program's start-up mounts and
 * then on the archive manager alone. Each test writes small zips into a temporary working folder,
 * mounts them and reads names back, so the content tells which archive won. The manager keeps a
 * list of roots, each a tree of folders with archives hung on its nodes; newer roots are asked
 * before older ones, and in a root the deepest mount along the folder counts. The mounts are
 * process-wide, so they have to be gone before the next test or a second start-up call.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ZipFixture.h"
#include "foundation/files/ArchiveManager.h"
#include "foundation/files/EnumerateFiles.h"
#include "foundation/files/FileNameArray.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/StartupMounts.h"
#include "foundation/files/ZipArchive.h"
#include "foundation/system/StartupLog.h"
#include "foundation/system/TinkerOptions.h"
#include "platform/DebugOutput.h"
#include "platform/FileTimes.h"
#include "platform/Process.h"
#include "platform/TextCanvas.h"

using zipfixture::Build;
using zipfixture::ReadName;
using zipfixture::ScopedWorkFolder;

namespace {

// Records the start-up log's lines.
class LogLines : public platform::ITextCanvas {
public:
    LogLines()
    {
        // The log holds a pointer to this object from here on, so the destructor has to take it
        // away before the lines go.
        CStartupLog::Get().SetCanvas(this);
        CStartupLog::Get().Enable(1u << 20, 1u << 20);
        GetEnableLoadingMessagesOption().SetValue(true);
    }
    ~LogLines() override
    {
        GetEnableLoadingMessagesOption().SetValue(false);
        CStartupLog::Get().SetCanvas(nullptr);
    }
    bool MeasureText(const char*, uint32_t& width, uint32_t& height) override
    {
        // A fixed size is enough, since the tests compare the text and not its place.
        width = 1;
        height = 1;
        return true;
    }
    void FillBlack(int32_t, int32_t, uint32_t, uint32_t) override { }
    // Copies the text, as the pointer need not stay valid after the call.
    void DrawText(int32_t, int32_t, const char* text) override { m_Lines.emplace_back(text); }

    std::vector<std::string> m_Lines;
};

std::string RootArchivePath(uint32_t index)
{
    CZipArchive* archive = CArchiveManager::Get().GetRoot(index)->GetArchive();
    return archive ? archive->GetArchivePath() : "<none>";
}

class StartupMountsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Not an archive: the program's own mount fails unless a test says otherwise.
        m_Work.Write("launcher",
            "\x7F"
            "ELF plain program without an archive");
        SetStartupProgramPath("launcher");
    }

    ScopedWorkFolder m_Work;
};

TEST_F(StartupMountsTest, QmvFilesMountInCaseInsensitiveOrderAndLaterOnesWin)
{
    m_Work.Write("b.QMV", Build({ { "who.txt", "b" } }));
    m_Work.Write(
        "A.qmv", Build({ { "who.txt", "A" }, { "shared.txt", "from A" }, { "onlyA.txt", "A alone" } }));
    m_Work.Write("c.QMV", Build({ { "who.txt", "c" }, { "shared.txt", "from c" } }));
    m_Work.Write("D.qmv", Build({ { "who.txt", "D" } })); // a case-sensitive sort would put it before 'b'

    // Mounted as A, b, c, D, later ones on top. All four hold who.txt, so D answers; shared.txt is
    // in A and c, so c answers; onlyA.txt falls through to A.
    MountStartupArchives("Data", 1, false, true);

    ASSERT_TRUE(AreArchivesMounted());
    ASSERT_EQ(CArchiveManager::Get().GetRootCount(), 4u);
    EXPECT_EQ(RootArchivePath(0), "A.qmv");
    EXPECT_EQ(RootArchivePath(1), "b.QMV");
    EXPECT_EQ(RootArchivePath(2), "c.QMV");
    EXPECT_EQ(RootArchivePath(3), "D.qmv");
    EXPECT_EQ(ReadName("shared.txt"), "from c");
    EXPECT_EQ(ReadName("who.txt"), "D");
    EXPECT_EQ(ReadName("ONLYa.TXT"), "A alone");
    EXPECT_STREQ(GetDataFolder(), "Data");
}

TEST_F(StartupMountsTest, LauncherWithAppendedArchiveIsMountedInsteadOfDataZip)
{
    const std::string program(3000, '\x90');
    // Offsets in an appended zip count from the start of the whole file, so Build is told of the
    // 3000 bytes in front.
    m_Work.Write("launcher2", program + Build({ { "who.txt", "launcher" } }, uint32_t(program.size())));
    m_Work.Write("Data.ZIP", Build({ { "who.txt", "data zip" } }));
    m_Work.Write("Data.DAT", Build({ { "who.txt", "data dat" } }));
    SetStartupProgramPath("launcher2");

    MountStartupArchives("Data", 1, false, true);

    // A single root shows that neither Data.ZIP nor Data.DAT was mounted besides the launcher.
    ASSERT_EQ(CArchiveManager::Get().GetRootCount(), 1u);
    EXPECT_EQ(RootArchivePath(0), "launcher2");
    EXPECT_EQ(ReadName("who.txt"), "launcher");
}

// The way a release launcher gets its archive: a zip appended to the
// executable, its offsets fixed with "zip -A".
TEST_F(StartupMountsTest, LauncherFixedWithZipToolIsMounted)
{
    if (!std::filesystem::exists("/usr/bin/zip") || !std::filesystem::exists("/usr/bin/true"))
        GTEST_SKIP() << "needs /usr/bin/zip and /usr/bin/true";
    // Runs zip in the working folder and waits for it by polling every 5 ms. A missing exit code
    // becomes -1, so the checks for 0 fail on it as well.
    auto run = [&](const std::vector<std::string>& arguments) {
        platform::LaunchOptions options;
        options.m_WorkingFolder = m_Work.Path();
        const platform::ProcessId process = platform::LaunchProcess("/usr/bin/zip", arguments, options);
        while (platform::IsProcessRunning(process))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return platform::GetProcessExitCode(process).value_or(-1);
    };
    m_Work.Write("who.txt", "appended");
    ASSERT_EQ(run({ "-q", "-0", "-X", "member.zip", "who.txt" }), 0);
    // Joined like this, the zip's offsets still count from the start of member.zip; the -A run
    // below rewrites them for the longer file.
    const std::string launcher
        = TempFolder::Read("/usr/bin/true") + TempFolder::Read(m_Work.Path() + "/member.zip");
    m_Work.Write("launcher3", launcher);
    ASSERT_EQ(run({ "-q", "-A", "launcher3" }), 0);
    m_Work.Write("Data.ZIP", Build({ { "who.txt", "data zip" } }));
    // With the loose file gone, who.txt can be read from an archive alone.
    std::filesystem::remove(m_Work.Path() + "/who.txt");
    SetStartupProgramPath("launcher3");

    MountStartupArchives("Data", 1, false, true);

    ASSERT_EQ(CArchiveManager::Get().GetRootCount(), 1u);
    EXPECT_EQ(RootArchivePath(0), "launcher3");
    EXPECT_EQ(ReadName("who.txt"), "appended");
}

TEST_F(StartupMountsTest, PlainLauncherFallsThroughToDataZipThenDataDat)
{
    m_Work.Write("Data.ZIP", Build({ { "who.txt", "data zip" } }));
    m_Work.Write("Data.DAT", Build({ { "who.txt", "data dat" } }));
    MountStartupArchives("Data", 1, false, true);
    ASSERT_EQ(CArchiveManager::Get().GetRootCount(), 1u);
    EXPECT_EQ(ReadName("who.txt"), "data zip");
    // A start-up call while archives are mounted ends the program, so the first mount is undone
    // before the second call.
    UnmountAllArchives();

    std::filesystem::remove(m_Work.Path() + "/Data.ZIP");
    // The folder changed behind the name cache, so it is emptied to make the next start look for
    // Data.ZIP again.
    platform::ClearDiskNameCache();
    MountStartupArchives("Data", 1, false, true);
    ASSERT_EQ(CArchiveManager::Get().GetRootCount(), 1u);
    EXPECT_EQ(ReadName("who.txt"), "data dat");
}

TEST_F(StartupMountsTest, DataFolderZipsMountAtTheirFolderAndCacheIsSkipped)
{
    m_Work.Write("A.qmv", Build({ { "Levels/qmv-only.ini", "qmv" } }));
    m_Work.Write("Data/Levels/Extra.zip", Build({ { "a.ini", "extra a" } }));
    // These bytes are no zip, and the path is there to be passed over: no Cache node may appear in
    // the tree below.
    m_Work.Write("Data/Cache/Stale.zip", "not an archive at all");
    LogLines log;

    MountStartupArchives("Data", 1, false, false);

    EXPECT_EQ(log.m_Lines,
        (std::vector<std::string> { "Enumerating Zip Files", "Opening Zip Files and Retrieving File Lists",
            "Done Opening Zip Files and Retrieving File Lists" }));
    CArchiveManager& manager = CArchiveManager::Get();
    // Root 0 is A.qmv, and root 1 gathers the zips found in the data folder.
    ASSERT_EQ(manager.GetRootCount(), 2u);
    CArchiveTreeNode* zipRoot = manager.GetRoot(1);
    // A zip's place in the tree is its path without the extension: Data/Levels/Extra.zip answers
    // for names under Levels/Extra/.
    EXPECT_NE(CArchiveManager::FindNode("Levels/Extra/", zipRoot), nullptr);
    EXPECT_EQ(CArchiveManager::FindNode("Cache/", zipRoot), nullptr);

    EXPECT_EQ(ReadName("levels/EXTRA/a.ini"), "extra a");
    EXPECT_EQ(ReadName("Levels/qmv-only.ini"), "qmv");
    // Gives the zip's path relative to the data folder, in the case it has on disk. A name that
    // comes from a QMV file gives null, though it can be read.
    EXPECT_STREQ(manager.FindArchiveFile("LEVELS/extra/a.ini"), "Levels/Extra.zip");
    EXPECT_EQ(manager.FindArchiveFile("Levels/qmv-only.ini"), nullptr);
}

TEST_F(StartupMountsTest, LogSaysWhenThereAreNoZipsAndSkipsFlagsAreHonoured)
{
    {
        // The inner scope ends this recorder before the next one takes over the log and the
        // option.
        LogLines log;
        MountStartupArchives("Data", 1, true, false);
        EXPECT_EQ(log.m_Lines, (std::vector<std::string> { "Enumerating Zip Files", "No zip files found" }));
    }
    EXPECT_FALSE(AreArchivesMounted());
    EXPECT_STREQ(GetDataFolder(), "Data");

    m_Work.Write("Data/x.zip", Build({ { "a.ini", "x" } }));
    LogLines log;
    // The data folder is set even when nothing is mounted, and with the last argument true the zip
    // search logs no lines.
    MountStartupArchives("Other", 1, true, true);
    EXPECT_TRUE(log.m_Lines.empty());
    EXPECT_STREQ(GetDataFolder(), "Other");
    EXPECT_FALSE(AreArchivesMounted());
}

TEST_F(StartupMountsTest, SecondCallIsAProgrammingError)
{
    m_Work.Write("A.qmv", Build({ { "a.txt", "a" } }));
    MountStartupArchives("Data", 1, false, true);
    ASSERT_TRUE(AreArchivesMounted());
    // The block runs in a child process, so its exit leaves this test's mounts alone. The sink
    // sends the debug text to stderr, which is where the expected message is looked for.
    EXPECT_EXIT(
        {
            platform::SetDebugSink([](const char* text, void*) { std::fputs(text, stderr); }, nullptr);
            MountStartupArchives("Data", 1, false, true);
        },
        testing::ExitedWithCode(255), "Programming error: MountStartupArchives");
}

// --- the manager on its own -----------------------------------------------------------

class ArchiveManagerTest : public testing::Test {
protected:
    // Runs before m_Work is destroyed, so the archives are unmounted while their files still
    // exist.
    void TearDown() override { CArchiveManager::Get().UnmountAll(); }

    ScopedWorkFolder m_Work;
};

TEST_F(ArchiveManagerTest, NewerRootsAnswerFirstAndTheDeepestMountOfARootWins)
{
    m_Work.Write("base.zip", Build({ { "Levels/Extra/a.ini", "base a" }, { "b.ini", "base b" } }));
    m_Work.Write("extra.zip", Build({ { "a.ini", "extra a" } }));
    m_Work.Write("levels.zip", Build({ { "Extra/a.ini", "levels a" }, { "c.ini", "levels c" } }));
    CArchiveManager& manager = CArchiveManager::Get();
    // A second argument of 1 starts a new root, and 0 adds to the newest one. So levels.zip and
    // extra.zip share the second root, at different depths, above base.zip in the first.
    ASSERT_TRUE(manager.Mount("base.zip", 1, 0, "/", false, kFileBaseFolder));
    ASSERT_TRUE(manager.Mount("levels.zip", 1, 0, "Levels/", false, kFileBaseFolder));
    ASSERT_TRUE(manager.Mount("extra.zip", 0, 0, "Levels/Extra/", false, kFileBaseFolder));
    EXPECT_FALSE(manager.Mount("missing.zip", 1, 0, "/", false, kFileBaseFolder));
    EXPECT_EQ(manager.GetRootCount(), 2u); // the failed root is not kept

    auto read = [&](const char* name) {
        // The buffer belongs to the caller and is deleted here once its bytes are copied; null
        // means that no mounted archive has the name.
        CFileBuf* buffer = manager.OpenFile(name, kFileRead);
        if (!buffer)
            return std::string("<none>");
        std::string bytes(buffer->GetSize(), '\0');
        buffer->Read(bytes.data(), uint32_t(bytes.size()));
        delete buffer;
        return bytes;
    };
    // All three archives can supply this name. The newer root is asked first, and there
    // Levels/Extra/ lies deeper than Levels/, so extra.zip wins over levels.zip.
    EXPECT_EQ(read("Levels/Extra/a.ini"), "extra a"); // deepest mount along the folder
    EXPECT_EQ(read("Levels/c.ini"), "levels c");
    EXPECT_EQ(read("b.ini"), "base b"); // falls back to the older root
    EXPECT_EQ(read("Levels/Extra/missing.ini"), "<none>");
    EXPECT_TRUE(manager.ContainsFile("levels/extra/A.INI", 0));
    // b.ini lies at the top of base.zip, and the older root is searched with the full name, folder
    // included, so this one is not found.
    EXPECT_FALSE(manager.ContainsFile("Levels/b.ini", 0));
    // Only '/' separates: 'Levels\c.ini' has the one folder component 'Levels\'.
    EXPECT_FALSE(manager.ContainsFile("Levels\\c.ini", 0));
}

TEST_F(ArchiveManagerTest, TreeWalksSplitAtSlashesOnly)
{
    m_Work.Write("x.zip", Build({ { "a.ini", "a" } }));
    CArchiveManager& manager = CArchiveManager::Get();
    // Makes the nodes Frames and Sub under the new root, with the archive on Sub alone.
    ASSERT_TRUE(manager.Mount("x.zip", 1, 0, "Frames/Sub/", false, kFileBaseFolder));
    CArchiveTreeNode* root = manager.GetRoot(0);
    CArchiveTreeNode* sub = CArchiveManager::FindNode("frames/SUB/", root);
    ASSERT_NE(sub, nullptr);
    // The last slash may be left out, and case does not matter.
    EXPECT_EQ(CArchiveManager::FindNode("Frames/Sub", root), sub);
    EXPECT_EQ(CArchiveManager::FindNode("", root), root);
    // An empty first component ends the walk at once, so a leading slash gives the root whatever
    // follows it.
    EXPECT_EQ(CArchiveManager::FindNode("/anything", root), root);
    // Without a '/' the whole text is one component, and no node has that name.
    EXPECT_EQ(CArchiveManager::FindNode("Frames\\Sub\\", root), nullptr);
    EXPECT_EQ(CArchiveManager::FindNode("Frames/Other/", root), nullptr);
    // Deeper has no node, so the walk falls back to the last archive it passed, on Sub. For
    // "Frames/" it has passed none and gives null.
    EXPECT_EQ(CArchiveManager::FindDeepestArchiveNode("Frames/Sub/Deeper/", root), sub);
    EXPECT_EQ(CArchiveManager::FindDeepestArchiveNode("Frames/", root), nullptr);
    CJString path;
    EXPECT_STREQ(sub->GetPath(path).GetCString(), "Frames/Sub");
}

TEST_F(ArchiveManagerTest, FirstRootWithAnArchiveDecidesWritability)
{
    m_Work.Write("old.zip", Build({ { "Saves/a.sav", "a" } }));
    m_Work.Write("new.zip", Build({ { "b.sav", "b" } }));
    CArchiveManager& manager = CArchiveManager::Get();
    // The third argument is the writable mark: 1 for old.zip, 0 for new.zip.
    ASSERT_TRUE(manager.Mount("old.zip", 1, 1, "/", false, kFileBaseFolder));
    ASSERT_TRUE(manager.Mount("new.zip", 1, 0, "Saves/", false, kFileBaseFolder));

    bool writable = true;
    // The result says whether the name was found, and the mark comes back through the pointer.
    // They differ here: b.sav is found, in an archive that is not writable.
    EXPECT_TRUE(manager.IsWritable("Saves/b.sav", &writable));
    EXPECT_FALSE(writable);
    // The newest root has an archive for 'Saves/' and it lacks the name: it
    // still decides, and out stays untouched.
    writable = true;
    // old.zip has this name and is writable, but the search does not go on to it.
    EXPECT_FALSE(manager.IsWritable("Saves/a.sav", &writable));
    EXPECT_TRUE(writable);
}

TEST_F(ArchiveManagerTest, IsNewerAsksOnlyArchivesWithAMountPoint)
{
    m_Work.Write("root.zip", Build({ { "a.ini", "a" } }));
    m_Work.Write("sub.zip", Build({ { "b.ini", "b" } }));
    m_Work.Write("reference.txt", "r");
    // With the reference this old, both zips are newer than it, so the two answers below can
    // differ by mount point alone.
    platform::SetDiskWriteTime(m_Work.Path() + "/reference.txt", 0x01D0000000000000ull); // well before now
    CArchiveManager& manager = CArchiveManager::Get();
    ASSERT_TRUE(manager.Mount("root.zip", 1, 0, "/", false, kFileBaseFolder));
    // False although root.zip was written later than the reference.
    EXPECT_FALSE(manager.IsNewer("a.ini", "./reference.txt")); // mounted at "/": no mount point
    ASSERT_TRUE(manager.Mount("sub.zip", 1, 0, "Sub/", false, kFileBaseFolder));
    EXPECT_TRUE(manager.IsNewer("Sub/b.ini", "./reference.txt"));
}

} // namespace
