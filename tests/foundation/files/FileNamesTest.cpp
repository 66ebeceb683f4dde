/*
 * Checks how a file name becomes a place to read or write: joined to the data folder, matched to
 * the disk whatever its letter case, or served from an archive. The first tests work on names as
 * text; the fixture then opens CFile objects over a temp tree, with a fake archive source that
 * logs the questions put to it. The data folder, archive source, member opener and access observer
 * are shared by the whole process, so the tests put them back when they end.
 */
#include "foundation/files/File.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/MemFileBuf.h"
#include "foundation/files/PathQueries.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The result holds the flags to add, not the combined ones. "C:\x.txt" with 0x4 yields 0xA0, but
// with 0x24 it yields 0x80, as 0x20 is already set. A leading "./" counts where ".\" does not, and
// a lone "/" adds nothing.
TEST(FileNames, DefaultModeFlags)
{
    struct Case {
        const char* name;
        uint32_t flags;
        uint32_t expected;
    };
    const Case cases[] = {
        { "C:\\x.txt", 0x4, 0xA0 }, { "C:\\x.txt", 0x24, 0x80 }, { "/abs", 0x4, 0xA0 },
        { "\\abs", 0x4014, 0x80 },  { "./Levels", 0x2, 0xA0 },   { ".\\Levels", 0x2, 0 },
        { "a", 0x4, 0 },            { "/", 0x4, 0 },             { "", 0x4, 0 },
        { "Frames/x", 0x4, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDefaultModeFlags(c.name, c.flags), c.expected) << c.name << " " << c.flags;
    EXPECT_EQ(GetDefaultModeFlags(nullptr, 0x4), 0u);
}

// One leading "./" is dropped before the data folder goes in front, so "././a" keeps its second
// one and becomes "Data/./a". Names with a leading slash or a drive colon stay as they are, and so
// do names passed with 0x20, 0x4000 or 0x10000.
TEST(FileNames, FullPathsJoinTheDataFolder)
{
    SetDataFolder("Data");
    struct Case {
        const char* name;
        uint32_t flags;
        const char* expected;
    };
    const Case cases[] = {
        { "./Levels/a.ini", 0, "Data/Levels/a.ini" }, { "./Levels/a.ini", 0x20, "./Levels/a.ini" },
        { "/x", 0, "/x" },                            { "C:\\x", 0, "C:\\x" },
        { "Levels\\A.ini", 0, "Data/Levels\\A.ini" }, { "x", 0x4000, "x" },
        { "x", 0x10000, "x" },                        { "", 0, "Data/" },
        { "./", 0, "Data/" },                         { ".", 0, "Data/." },
        { "././a", 0, "Data/./a" },                   { "C:", 0, "C:" },
        { ".\\a", 0, "Data/.\\a" },
    };
    for (const Case& c : cases) {
        CJString out;
        MakeFullPath(out, CJString(c.name), c.flags);
        EXPECT_STREQ(out.GetCString(), c.expected) << c.name;
        char chars[1024];
        // The fixed-size version must agree with the string version on each row, so both are run
        // on the same cases.
        EXPECT_TRUE(MakeFullPathChars(chars, c.name, c.flags));
        EXPECT_STREQ(chars, c.expected);
    }
    CJString base;
    GetBaseFolder(base, 0);
    EXPECT_STREQ(base.GetCString(), "Data/");
    // With 0x20 nothing is put in front of a name, and so the base is empty.
    GetBaseFolder(base, 0x20);
    EXPECT_STREQ(base.GetCString(), "");

    const std::string tooLong(1100, 'x');
    // The old content makes it visible that a failed call empties the output rather than leaving
    // it or cutting the path short.
    char chars[1024] = "junk";
    EXPECT_FALSE(MakeFullPathChars(chars, tooLong.c_str(), 0));
    EXPECT_STREQ(chars, "");
    // 1023 characters fit with the terminator, joined or not.
    const std::string fits(1023 - 5, 'y');
    ASSERT_TRUE(MakeFullPathChars(chars, fits.c_str(), 0));
    EXPECT_EQ(std::string(chars), "Data/" + fits);
    // 5 characters of "Data/" and 1019 of name make 1024, which leaves no room for the terminator.
    EXPECT_FALSE(MakeFullPathChars(chars, (fits + "y").c_str(), 0));
    // Nothing is joined with 0x20, so the name itself may take the full 1023: 1018 and 5 fit, 1018
    // and 6 do not.
    EXPECT_TRUE(MakeFullPathChars(chars, (fits + "yyyyy").c_str(), 0x20));
    EXPECT_FALSE(MakeFullPathChars(chars, (fits + "yyyyyy").c_str(), 0x20));
    // The folder is process-wide, and this test has no fixture to restore it.
    SetDataFolder(".");
}

// A stand-in for the archive manager: entries by name, some of them listed
// by an enumeration; it records every question it is asked.
class FakeArchives : public IArchiveFileSource {
public:
    // Names are matched letter for letter here. The new buffer belongs to the caller.
    CFileBuf* OpenFile(const char* name, uint32_t modeFlags) override
    {
        // Logged before the lookup, so that questions answered with null are counted too.
        asked.push_back(modeFlags);
        auto found = entries.find(name);
        if (found == entries.end())
            return nullptr;
        // An entry that exists but is not listed stays hidden from this first kind of question,
        // which is what lets a disk file come ahead of it.
        if ((modeFlags & kFilePreEnumeratedOnly) && !listed.count(name))
            return nullptr;
        CMemFileBuf* buffer = new CMemFileBuf;
        buffer->Write(found->second.data(), static_cast<uint32_t>(found->second.size()));
        // Writing left the position at the end; without this the opener would read nothing.
        buffer->Seek(0);
        return buffer;
    }

    std::map<std::string, std::string> entries;
    // Names from entries that count as already enumerated.
    std::set<std::string> listed;
    // The mode flags of each question, in order; tests clear it to watch one step alone.
    std::vector<uint32_t> asked;
};

// Data folder "<temp>/data" holding Levels/Level 01.ini.
class FileNamesOnDisk : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_Folder.File("Data/Levels"));
        TempFolder::Write(m_Folder.File("Data/Levels/Level 01.ini"), "from disk");
        // The folder on disk is "Data" but is set as "/data", so even a correctly spelled name
        // relies on the case-blind lookup.
        SetDataFolder((m_Folder.Path() + "/data").c_str());
    }
    // The archive source is a local of the test that set it, so the pointer must be dropped before
    // another test opens a file.
    void TearDown() override
    {
        SetArchiveFileSource(nullptr);
        SetAppendedMemberOpener(nullptr);
        SetFileAccessObserver(nullptr);
        EnableFileAccessHook(false);
        SetDataFolder(".");
    }
    std::string Disk(const std::string& name) const { return m_Folder.File(name); }
    // Reads from the start wherever the file stands, and leaves the position at the end.
    static std::string ReadWhole(CFile& file)
    {
        std::string text(file.GetSize(), '\0');
        file.Seek(0);
        file.Read(text.data(), static_cast<uint32_t>(text.size()));
        return text;
    }

    TempFolder m_Folder;
};

TEST_F(FileNamesOnDisk, NamesResolveIgnoringCase)
{
    CFile file;
    ASSERT_TRUE(file.Open("levels/LEVEL 01.INI", kFileRead));
    EXPECT_EQ(ReadWhole(file), "from disk");
    // Opening for reading and writing without kFileCreate keeps the content: four bytes replace
    // "from", and " disk" survives.
    ASSERT_TRUE(file.Open("Levels\\level 01.ini", kFileRead | kFileWrite));
    file.Write("FROM", 4);
    file.Close();
    EXPECT_EQ(TempFolder::Read(Disk("Data/Levels/Level 01.ini")), "FROM disk");

    // Creating rewrites the existing file rather than a second spelling.
    ASSERT_TRUE(file.Open("LEVELS/level 01.ini", kFileCreate | kFileWrite));
    file.WriteText("new");
    file.Close();
    EXPECT_EQ(TempFolder::Read(Disk("Data/Levels/Level 01.ini")), "new");
    // A single entry in the folder proves that the three spellings reached the same file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Disk("Data/Levels")), {}), 1);

    ASSERT_TRUE(file.Open("levels/level 01.ini", kFileWrite | kFileAppend));
    file.WriteText("+");
    file.Close();
    EXPECT_EQ(TempFolder::Read(Disk("Data/Levels/Level 01.ini")), "new+");
}

TEST_F(FileNamesOnDisk, CreateFoldersOnlyWhenAsked)
{
    CFile file;
    // The open fails and must not leave a half-made folder behind.
    EXPECT_FALSE(file.Open("Cache/x.dat", kFileCreate | kFileWrite));
    EXPECT_FALSE(std::filesystem::exists(Disk("Data/Cache")));
    // 0x103: create, write, create the missing folders.
    ASSERT_TRUE(file.Open("Cache/x.dat", 0x103));
    file.Close();
    EXPECT_TRUE(std::filesystem::is_regular_file(Disk("Data/Cache/x.dat")));
    // "cache" matches the Cache folder made above, while the missing levels below it take the
    // spelling given.
    ASSERT_TRUE(file.Open("cache/Deeper/More/x.dat", kFileCreate | kFileWrite | kFileCreateFolders));
    file.WriteText("cached");
    file.Close();
    EXPECT_EQ(TempFolder::Read(Disk("Data/Cache/Deeper/More/x.dat")), "cached");
    EXPECT_FALSE(std::filesystem::exists(Disk("Data/cache")));  // the existing spelling was reused
}

TEST_F(FileNamesOnDisk, ClearReadOnlyBeforeWriting)
{
    const std::string path = Disk("Data/Levels/Level 01.ini");
    chmod(path.c_str(), 0444);
    EXPECT_TRUE(IsFileReadOnly(path.c_str()));
    CFile file;
    ASSERT_TRUE(file.Open("levels/level 01.ini", kFileCreate | kFileWrite | kFileClearReadOnly));
    file.Close();
    EXPECT_FALSE(IsFileReadOnly(path.c_str()));
    SetFileReadOnly(path.c_str(), true);
    // Without kFileClearReadOnly the open goes through here, yet the read-only mark must survive
    // it.
    ASSERT_TRUE(file.Open("levels/level 01.ini", kFileCreate | kFileWrite));
    file.Close();
    EXPECT_TRUE(IsFileReadOnly(path.c_str()));  // not asked: left as it was
}

// A plain read asks for listed entries first, then the disk, then any archive entry. The steps
// below enable these sources one by one to show which of them answers.
TEST_F(FileNamesOnDisk, ListedArchiveEntriesComeBeforeDiskThenAnyEntry)
{
    FakeArchives archives;
    archives.entries["Levels/Level 01.ini"] = "from archive";
    archives.entries["Only/In.zip"] = "zipped";
    CFile file;

    // Without archives mounted the disk answers.
    ASSERT_TRUE(file.Open("Levels/Level 01.ini", kFileRead));
    EXPECT_EQ(ReadWhole(file), "from disk");

    SetArchiveFileSource(&archives);
    ASSERT_TRUE(file.Open("Levels/Level 01.ini", kFileRead));
    EXPECT_EQ(ReadWhole(file), "from disk");  // not listed yet: disk first
    // One question is logged: the disk answered second, so the wider archive question was never
    // put.
    EXPECT_EQ(archives.asked, (std::vector<uint32_t>{ kFileRead | kFilePreEnumeratedOnly }));
    ASSERT_TRUE(file.Open("Only/In.zip", kFileRead));
    EXPECT_EQ(ReadWhole(file), "zipped");  // then any entry
    archives.listed.insert("Levels/Level 01.ini");
    ASSERT_TRUE(file.Open("Levels/Level 01.ini", kFileRead));
    EXPECT_EQ(ReadWhole(file), "from archive");

    // Archives only: the disk is never tried.
    archives.listed.clear();
    // The disk copy still exists, so a successful open here could only have come from the disk.
    archives.entries.erase("Levels/Level 01.ini");
    EXPECT_FALSE(file.Open("Levels/Level 01.ini", kFileRead | kFileArchivesOnly));
    // A base-folder name never consults the archives.
    archives.asked.clear();
    EXPECT_FALSE(file.Open("Only/In.zip", kFileRead | kFileBaseFolder));
    // An absolute path keeps away from the archives without being told to, as the empty log
    // confirms.
    EXPECT_FALSE(file.Open(Disk("Only/In.zip").c_str(), kFileRead));
    EXPECT_TRUE(archives.asked.empty());

    // Writes ask the archives only when creating.
    archives.entries["Levels/New.ini"] = "old";
    ASSERT_TRUE(file.Open("Levels/New.ini", kFileCreate | kFileWrite));
    EXPECT_TRUE(file.GetBuffer()->IsMemoryBased());
    // The creating open passes its flags on unchanged, without kFilePreEnumeratedOnly.
    EXPECT_EQ(archives.asked.back(), kFileCreate | kFileWrite);
    archives.asked.clear();
    EXPECT_FALSE(file.Open("Levels/New.ini", kFileWrite));  // not on disk
    EXPECT_TRUE(archives.asked.empty());
}

TEST_F(FileNamesOnDisk, SemicolonNamesAppendToAnArchive)
{
    CFile file;
    // With no member opener installed the name is refused, and it must not be taken for a plain
    // path whose folders could be made.
    EXPECT_FALSE(file.Open("Packs/a.zip;x.txt", kFileCreate | kFileWrite));
    EXPECT_FALSE(std::filesystem::exists(Disk("Data/Packs")));

    // The opener is a plain function pointer, so the lambda cannot capture; static strings carry
    // the values out.
    static std::string s_archive, s_member;
    SetAppendedMemberOpener([](const char* archive, const char* member, uint32_t) -> CFileBuf* {
        s_archive = archive;
        s_member = member;
        return new CMemFileBuf;
    });
    // The name is cut at its first semicolon, so a later one stays part of the member's name.
    ASSERT_TRUE(file.Open("Packs/a.zip;sub/x;y.txt", kFileCreate | kFileWrite));
    EXPECT_EQ(s_archive, "Packs/a.zip");
    EXPECT_EQ(s_member, "sub/x;y.txt");
    // Reading such a name is an ordinary lookup.
    s_archive.clear();
    EXPECT_FALSE(file.Open("Packs/a.zip;x.txt", kFileRead));
    EXPECT_TRUE(s_archive.empty());
}

TEST_F(FileNamesOnDisk, AccessObserverSeesPlainReadsOnly)
{
    static std::vector<std::string> s_seen;
    // The static list outlives the test body and would carry names into a repeated run.
    s_seen.clear();
    SetFileAccessObserver([](const char* name) { s_seen.emplace_back(name); });
    CFile file;
    file.Open("Levels/Level 01.ini", kFileRead);
    EXPECT_TRUE(s_seen.empty());  // the switch starts off
    EnableFileAccessHook(true);
    file.Open("Levels/Level 01.ini", kFileRead);
    file.Open("Music/Theme.ogg", kFileRead);
    file.Open("./Levels/x", kFileRead);  // gets 0x80 by default
    file.Open("Levels/Out.ini", kFileCreate | kFileWrite);
    SuspendFileAccessHook();
    file.Open("Levels/Hidden.ini", kFileRead);
    ResumeFileAccessHook();
    // This file does not exist, yet its name is reported: the observer hears of the attempt, not
    // of its success.
    file.Open("Levels/Missing.ini", kFileRead);
    EXPECT_EQ(s_seen, (std::vector<std::string>{ "Levels/Level 01.ini", "Levels/Missing.ini" }));
}

TEST_F(FileNamesOnDisk, DiskPathQueries)
{
    const std::string root = m_Folder.Path();
    EXPECT_TRUE(FileExistsOnDisk((root + "/data/levels/*.INI").c_str()));
    EXPECT_TRUE(FileExistsOnDisk((root + "\\DATA").c_str()));
    EXPECT_FALSE(FileExistsOnDisk((root + "/data/levels/*.txt").c_str()));
    EXPECT_FALSE(FileExistsOnDisk(""));

    std::filesystem::create_directories(Disk("Empty"));
    EXPECT_TRUE(FolderHasEntries((root + "/empty").c_str()));  // its "." entries count
    EXPECT_TRUE(FolderHasEntries((root + "/empty/").c_str()));
    EXPECT_FALSE(FolderHasEntries((root + "/missing").c_str()));

    // Levels that exist are matched whatever their case and the missing ones are made in one call.
    // The result says whether a folder was made, so an existing path gives false.
    EXPECT_TRUE(CreateFolderPath((root + "/empty/b/c/").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(Disk("Empty/b/c")));
    EXPECT_FALSE(CreateFolderPath((root + "/EMPTY/B").c_str()));  // exists already
    EXPECT_TRUE(CreateFolderPath((root + "\\empty\\x\\y").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(Disk("Empty/x/y")));
    TempFolder::Write(Disk("File"), "");
    // A regular file stands where a folder is needed, so nothing can be made below it.
    EXPECT_FALSE(CreateFolderPath((root + "/File/sub").c_str()));

    // Write times skip folders and dot files.
    TempFolder::Write(Disk("Empty/.hidden"), "");
    uint64_t time = 0;
    EXPECT_FALSE(GetFileWriteTime((root + "/empty/*").c_str(), &time));
    EXPECT_TRUE(GetFileWriteTime((root + "/data/levels/*").c_str(), &time));
    EXPECT_GT(time, 116444736000000000ull);
}

}  // namespace
