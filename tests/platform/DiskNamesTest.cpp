/*
 * Runs the disk layer against a real temporary folder: paths in another letter case or with
 * backslashes are resolved to the names on disk, then opened, listed, searched, removed or
 * stamped. Folder listings are cached between calls, and a scan counter shows whether a folder was
 * read again. Tests that compare counts therefore do the lookups that load the listings first and
 * take the count afterwards. Files written with TempFolder stand for changes from outside, while
 * OpenDiskStream and RemoveDiskFile make changes the cached listing must follow by itself.
 */
#include "platform/DiskFiles.h"
#include "platform/DiskNames.h"
#include "platform/FileTimes.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Data/Levels/Level 01.ini and Data/Levels/readme under a temp folder.
class DiskNames : public testing::Test {
protected:
    void SetUp() override
    {
        // The folders must exist before files are written into them, and the case used here is the
        // one later lookups have to report.
        std::filesystem::create_directories(m_Folder.File("Data/Levels"));
        TempFolder::Write(m_Folder.File("Data/Levels/Level 01.ini"), "level");
        TempFolder::Write(m_Folder.File("Data/Levels/readme"), "text");
    }
    // Plain joining, so backslashes, odd letter case and trailing slashes in the name reach the
    // tested call unchanged.
    std::string Under(const std::string& name) const { return m_Folder.Path() + "/" + name; }

    TempFolder m_Folder;
};

TEST_F(DiskNames, ResolvesCaseAndBackslashesComponentByComponent)
{
    bool exists = false;
    // Both folders and the file differ in case from the names on disk, so three components in a
    // row need a match.
    EXPECT_EQ(platform::ResolveDiskPath(Under("data\\levels\\LEVEL 01.INI"), &exists), Under("Data/Levels/Level 01.ini"));
    EXPECT_TRUE(exists);
    // The exact path needs no scan and comes back as given.
    EXPECT_EQ(platform::ResolveDiskPath(Under("Data/Levels/readme"), &exists), Under("Data/Levels/readme"));
    EXPECT_TRUE(exists);
    // What exists is resolved; the missing rest is kept as given.
    EXPECT_EQ(platform::ResolveDiskPath(Under("DATA/levels/New/Map.ini"), &exists), Under("Data/Levels/New/Map.ini"));
    EXPECT_FALSE(exists);
    // A file in the middle of a path is not a folder.
    EXPECT_EQ(platform::ResolveDiskPath(Under("data/levels/README/x"), &exists), Under("Data/Levels/readme/x"));
    EXPECT_FALSE(exists);
}

TEST_F(DiskNames, ExactNamePreferredAmongCaseVariants)
{
    // The two names differ only in case, so this test needs a case-sensitive file system;
    // elsewhere the second write would overwrite the first. For A.TXT neither name is exact, and
    // 'A' (65) sorts before 'a' (97), so A.txt wins.
    TempFolder::Write(Under("Data/a.txt"), "lower");
    TempFolder::Write(Under("Data/A.txt"), "upper");
    EXPECT_EQ(platform::ResolveDiskPath(Under("data/a.txt")), Under("Data/a.txt"));
    EXPECT_EQ(platform::ResolveDiskPath(Under("data/A.txt")), Under("Data/A.txt"));
    // No exact match: the same variant every time (byte order first).
    EXPECT_EQ(platform::ResolveDiskPath(Under("data/A.TXT")), Under("Data/A.txt"));
}

TEST_F(DiskNames, ListingsAreCachedAndFollowOwnChanges)
{
    // With the cache cleared, the next lookup loads the listings the loop needs, and the count is
    // taken after that.
    platform::ClearDiskNameCache();
    platform::ResolveDiskPath(Under("data/levels/LEVEL 01.INI"));
    const unsigned long scans = platform::GetDiskNameScanCount();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(platform::ResolveDiskPath(Under("DATA/LEVELS/level 01.ini")), Under("Data/Levels/Level 01.ini"));
    EXPECT_EQ(platform::GetDiskNameScanCount(), scans);

    // A file created through our layer is found in another case at once,
    // even when the folder's time does not show the change.
    struct stat before {};
    // The folder's times are read before the new file is made, so that they can be put back
    // afterwards.
    ASSERT_EQ(stat(Under("Data/Levels").c_str(), &before), 0);
    FILE* stream = platform::OpenDiskStream(Under("data/levels/Level 02.ini"), "wb");
    ASSERT_NE(stream, nullptr);
    std::fclose(stream);
    const timespec sameTimes[2] = { before.st_atim, before.st_mtim };
    // With the old modification time restored, a check of that time alone would miss the new file,
    // so the lookup below rests on what the layer noted itself.
    ASSERT_EQ(utimensat(AT_FDCWD, Under("Data/Levels").c_str(), sameTimes, 0), 0);
    // The folders took their case from disk, while the new file kept the case it was given.
    EXPECT_TRUE(std::filesystem::exists(Under("Data/Levels/Level 02.ini")));
    bool exists = false;
    EXPECT_EQ(platform::ResolveDiskPath(Under("data/levels/LEVEL 02.INI"), &exists), Under("Data/Levels/Level 02.ini"));
    EXPECT_TRUE(exists);

    // A change from outside is seen once the folder's time moves.
    TempFolder::Write(Under("Data/Levels/Outside.ini"), "");
    const timespec laterTimes[2] = { before.st_atim, { before.st_mtim.tv_sec + 5, 0 } };
    // Five whole seconds make the change visible even on a file system that stores coarse times.
    ASSERT_EQ(utimensat(AT_FDCWD, Under("Data/Levels").c_str(), laterTimes, 0), 0);
    EXPECT_EQ(platform::ResolveDiskPath(Under("data/levels/OUTSIDE.INI")), Under("Data/Levels/Outside.ini"));

    EXPECT_TRUE(platform::RemoveDiskFile(Under("DATA/LEVELS/level 02.INI")));
    EXPECT_FALSE(std::filesystem::exists(Under("Data/Levels/Level 02.ini")));
    EXPECT_EQ(platform::GetDiskEntryKind(Under("data/levels/LEVEL 02.INI")), platform::DiskEntryKind::None);
    // The file is already gone in whatever case it is asked for, so a second removal reports
    // failure.
    EXPECT_FALSE(platform::RemoveDiskFile(Under("data/levels/LEVEL 02.INI")));
}

TEST_F(DiskNames, OwnChangesMendTheListingWithoutReadingItAgain)
{
    platform::ClearDiskNameCache();
    ASSERT_EQ(platform::ResolveDiskPath(Under("data/levels/LEVEL 01.INI")), Under("Data/Levels/Level 01.ini"));
    // Taken once the listing is loaded: twenty creations, their lookups and one removal must leave
    // this number as it is.
    const unsigned long scans = platform::GetDiskNameScanCount();
    // A folder being filled, each new file then looked up in another case.
    for (int i = 0; i < 20; ++i) {
        const std::string name = "New " + std::to_string(i) + ".ini";
        // Creating the file through the layer is what lets the cached listing learn its name
        // without a new scan.
        FILE* stream = platform::OpenDiskStream(Under("data/levels/" + name), "wb");
        ASSERT_NE(stream, nullptr);
        std::fclose(stream);
        std::string upper = name;
        // The cast matters because toupper is undefined for negative values other than EOF, and a
        // plain char may be negative.
        for (char& c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        bool exists = false;
        EXPECT_EQ(platform::ResolveDiskPath(Under("DATA/LEVELS/" + upper), &exists), Under("Data/Levels/" + name));
        EXPECT_TRUE(exists) << name;
    }
    EXPECT_TRUE(platform::RemoveDiskFile(Under("DATA/LEVELS/NEW 3.INI")));
    // Starts true, so the false expected below has to come from the call.
    bool exists = true;
    platform::ResolveDiskPath(Under("data/levels/new 3.ini"), &exists);
    EXPECT_FALSE(exists);
    EXPECT_EQ(platform::GetDiskNameScanCount(), scans);
}

TEST_F(DiskNames, NamesStartingAlikeComeFromTheListingAndFollowChanges)
{
    platform::ClearDiskNameCache();
    // stats.dat.tmp2-2 differs in the case of its first letter and Stats.dax in its last letter,
    // so neither may show up under the prefixes asked for below.
    for (const char* name : { "Stats.dat", "Stats.dat.tmp1-1", "stats.dat.tmp2-2", "Stats.dat.tmp3-3", "Stats.dax" })
        TempFolder::Write(Under(std::string("Data/Levels/") + name), "");
    using Names = std::vector<std::string>;
    // Letter case counts here: these are exact names.
    EXPECT_EQ(platform::ListDiskNamesStartingWith(Under("Data/Levels"), "Stats.dat.tmp"),
              (Names { "Stats.dat.tmp1-1", "Stats.dat.tmp3-3" }));
    // A trailing slash on the folder makes no difference, and a name equal to the prefix counts as
    // starting with it.
    EXPECT_EQ(platform::ListDiskNamesStartingWith(Under("Data/Levels/"), "Stats.dat"),
              (Names { "Stats.dat", "Stats.dat.tmp1-1", "Stats.dat.tmp3-3" }));
    EXPECT_EQ(platform::ListDiskNamesStartingWith(Under("Data/Missing"), "Stats"), Names {});

    // Asked again, the folder is not read again; our own changes show at once.
    const unsigned long scans = platform::GetDiskNameScanCount();
    // tmp1-1 goes and tmp4-4 comes, both through the layer, so the next listing must show 3-3 and
    // 4-4 while the scan count stands still.
    ASSERT_TRUE(platform::RemoveDiskFile(Under("Data/Levels/Stats.dat.tmp1-1")));
    FILE* stream = platform::OpenDiskStream(Under("Data/Levels/Stats.dat.tmp4-4"), "wb");
    ASSERT_NE(stream, nullptr);
    std::fclose(stream);
    EXPECT_EQ(platform::ListDiskNamesStartingWith(Under("Data/Levels"), "Stats.dat.tmp"),
              (Names { "Stats.dat.tmp3-3", "Stats.dat.tmp4-4" }));
    EXPECT_EQ(platform::GetDiskNameScanCount(), scans);

    // A change from outside is seen once the folder's time moves.
    struct stat before {};
    // Read after the layer's own changes, so five seconds more is later than the time those left
    // on the folder.
    ASSERT_EQ(stat(Under("Data/Levels").c_str(), &before), 0);
    TempFolder::Write(Under("Data/Levels/Stats.dat.tmp5-5"), "");
    const timespec laterTimes[2] = { before.st_atim, { before.st_mtim.tv_sec + 5, 0 } };
    ASSERT_EQ(utimensat(AT_FDCWD, Under("Data/Levels").c_str(), laterTimes, 0), 0);
    EXPECT_EQ(platform::ListDiskNamesStartingWith(Under("Data/Levels"), "Stats.dat.tmp"),
              (Names { "Stats.dat.tmp3-3", "Stats.dat.tmp4-4", "Stats.dat.tmp5-5" }));
}

TEST_F(DiskNames, NamesRemovedAndMadeAgainResolveFromTheMendedListing)
{
    platform::ClearDiskNameCache();
    ASSERT_EQ(platform::ResolveDiskPath(Under("data/levels/README")), Under("Data/Levels/readme"));
    // The lookup above has loaded the listing; the creations and removals below must be worked
    // into it, as the count is compared again at the very end.
    const unsigned long scans = platform::GetDiskNameScanCount();
    using Names = std::vector<std::string>;
    // A failed ASSERT_NE returns only from this lambda, not from the test, so the checks after a
    // call to make would still run.
    const auto make = [&](const std::string& name) {
        FILE* stream = platform::OpenDiskStream(Under("Data/Levels/" + name), "wb");
        ASSERT_NE(stream, nullptr);
        std::fclose(stream);
    };
    // Each removal leaves room a later new name takes: the same name, another
    // one, one too long to be held in place, and another case of the first.
    for (const char* text : { "Cache.seq", "Cache.seq", "Other.seq",
             "A name far longer than any string keeps within itself.seq", "Cache.SEQ" }) {
        const std::string name = text;
        make(name);
        bool exists = false;
        std::string upper = name;
        for (char& c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        // In the last round the answer must be Cache.SEQ, not the spelling of the Cache.seq
        // removed earlier.
        EXPECT_EQ(platform::ResolveDiskPath(Under("DATA/LEVELS/" + upper), &exists), Under("Data/Levels/" + name));
        EXPECT_TRUE(exists) << name;
        EXPECT_EQ(platform::ListDiskNamesStartingWith(Under("Data/Levels"), name), Names { name });
        ASSERT_TRUE(platform::RemoveDiskFile(Under("Data/Levels/" + name)));
        // The lookup before the removal left exists true, so a false here shows that the removal
        // reached the listing.
        platform::ResolveDiskPath(Under("data/levels/" + upper), &exists);
        EXPECT_FALSE(exists) << name;
        EXPECT_EQ(platform::ListDiskNamesStartingWith(Under("Data/Levels"), name), Names {});
    }
    // Two names noted new after two removals: both listed, in byte order.
    make("Other.seq");
    make("Cache.seq");
    // An empty prefix lists every name. Byte order puts capitals before small letters, so readme
    // ('r' is 114) comes after Other.seq ('O' is 79).
    EXPECT_EQ(platform::ListDiskNamesStartingWith(Under("Data/Levels"), ""),
              (Names { "Cache.seq", "Level 01.ini", "Other.seq", "readme" }));
    EXPECT_EQ(platform::ResolveDiskPath(Under("data/levels/CACHE.SEQ")), Under("Data/Levels/Cache.seq"));
    EXPECT_EQ(platform::GetDiskNameScanCount(), scans);
}

TEST_F(DiskNames, RelativeNamesFollowTheCurrentFolder)
{
    // Two trees whose folders share relative names: a listing of one must
    // never answer for the other once the current folder changes.
    TempFolder other;
    std::filesystem::create_directories(other.File("Data/Levels"));
    TempFolder::Write(other.File("Data/Levels/Other.ini"), "");
    // The current folder belongs to the whole process, so it is saved here and put back at the end
    // for the tests that follow.
    const std::filesystem::path previous = std::filesystem::current_path();
    bool exists = false;
    std::filesystem::current_path(m_Folder.Path());
    EXPECT_EQ(platform::ResolveDiskPath("data/levels/LEVEL 01.INI", &exists), "Data/Levels/Level 01.ini");
    EXPECT_TRUE(exists);
    // Other.ini exists only in the second tree, so here the folders are resolved and the last name
    // keeps the case it was given.
    EXPECT_EQ(platform::ResolveDiskPath("data/levels/OTHER.INI", &exists), "Data/Levels/OTHER.INI");
    EXPECT_FALSE(exists);
    std::filesystem::current_path(other.Path());
    EXPECT_EQ(platform::ResolveDiskPath("data/levels/OTHER.INI", &exists), "Data/Levels/Other.ini");
    EXPECT_TRUE(exists);
    // The reverse of the earlier check: a listing remembered under the bare relative name
    // Data/Levels would still report the first tree's Level 01.ini here.
    EXPECT_EQ(platform::ResolveDiskPath("data/levels/LEVEL 01.INI", &exists), "Data/Levels/LEVEL 01.INI");
    EXPECT_FALSE(exists);
    // "." and ".." stay as written and are walked by the system.
    EXPECT_EQ(platform::ResolveDiskPath("data/../DATA/./levels/other.ini", &exists), "Data/../Data/./Levels/Other.ini");
    EXPECT_TRUE(exists);
    std::filesystem::current_path(previous);
}

TEST_F(DiskNames, MissingNamesInAKnownFolderNeedNoNewListing)
{
    platform::ClearDiskNameCache();
    bool exists = true;
    // This first miss loads the listings along the path; later misses can be answered from them.
    platform::ResolveDiskPath(Under("data/levels/none 0.ini"), &exists);
    EXPECT_FALSE(exists);
    const unsigned long scans = platform::GetDiskNameScanCount();
    for (int i = 1; i < 50; ++i) {
        platform::ResolveDiskPath(Under("DATA/LEVELS/none " + std::to_string(i) + ".ini"), &exists);
        EXPECT_FALSE(exists);
        // Opening for reading creates nothing, so the folder and its listing stay as they were.
        EXPECT_EQ(platform::OpenDiskStream(Under("data/levels/none " + std::to_string(i) + ".ini"), "rb"), nullptr);
    }
    EXPECT_EQ(platform::GetDiskNameScanCount(), scans);
}

TEST_F(DiskNames, ARetryLooksForItsFolderFirstAndOpensWhatTheFirstTryWould)
{
    // Read back what a stream opens, or "<none>".
    const auto contents = [](FILE* stream) {
        // A failed open becomes a text too, so the two open calls can be compared whether or not
        // they find a file.
        if (!stream)
            return std::string("<none>");
        // Sixteen bytes are enough, as the longest file read here, "level", has five.
        char bytes[16] = {};
        const size_t got = std::fread(bytes, 1, sizeof bytes, stream);
        std::fclose(stream);
        return std::string(bytes, got);
    };
    const char* const names[] = {
        "Data/Levels/readme",     // as on disk
        "data\\LEVELS\\Readme",   // another case, '\' between folders
        "DATA/levels/level 01.ini",
        "Data/Levels/none.ini",   // the folder is there, the file is not
        "Data/Missing/readme",    // no such folder in any case
        "data/levels/README/x",   // a file where a folder should be
        "Nothing/At/All",
    };
    const std::filesystem::path previous = std::filesystem::current_path();
    // The relative names need the temp folder as current folder; Under(name) then asks for the
    // same entries by full path.
    std::filesystem::current_path(m_Folder.Path());
    for (const char* name : names) {
        for (const char* mode : { "rb", "r+b" }) {
            SCOPED_TRACE(testing::Message() << name << " " << mode);
            // Both calls must agree on success and on content. The modes rb and r+b neither create
            // nor empty a file, so the first open cannot change what the second one sees.
            EXPECT_EQ(contents(platform::OpenDiskStreamInFoundFolder(name, mode)),
                contents(platform::OpenDiskStream(name, mode)));
            EXPECT_EQ(contents(platform::OpenDiskStreamInFoundFolder(Under(name), mode)),
                contents(platform::OpenDiskStream(Under(name), mode)));
        }
    }
    TempFolder::Write(Under("top.txt"), "top");
    // A bare name has no folder part, so only the file name itself needs matching, here in the
    // current folder.
    EXPECT_EQ(contents(platform::OpenDiskStreamInFoundFolder("TOP.TXT", "rb")), "top");
    // A folder that is missing is not listed again for each name under it.
    const unsigned long scans = platform::GetDiskNameScanCount();
    for (int i = 0; i < 20; ++i) {
        // Cleared in each round, so that an ENOENT left by the round before cannot pass for this
        // one.
        errno = 0;
        EXPECT_EQ(platform::OpenDiskStreamInFoundFolder("Missing/f" + std::to_string(i), "rb"), nullptr);
        EXPECT_EQ(errno, ENOENT);
    }
    EXPECT_EQ(platform::GetDiskNameScanCount(), scans);
    std::filesystem::current_path(previous);
}

TEST_F(DiskNames, FoldersAreMadeInsideTheExistingCase)
{
    // The trailing slash is accepted, and Sub lands in the existing Data/Levels rather than in a
    // new data/levels beside it.
    EXPECT_TRUE(platform::MakeFolder(Under("data/levels/Sub/")));
    EXPECT_TRUE(std::filesystem::is_directory(Under("Data/Levels/Sub")));
    EXPECT_FALSE(platform::MakeFolder(Under("DATA/LEVELS/SUB")));  // exists already
    EXPECT_FALSE(platform::MakeFolder(Under("Data/Missing/Sub")));  // parent missing
    EXPECT_EQ(platform::GetDiskEntryKind(Under("data/LEVELS/sub")), platform::DiskEntryKind::Folder);
    EXPECT_EQ(platform::GetDiskEntryKind(Under("data/LEVELS/README")), platform::DiskEntryKind::File);
}

TEST(DiskNamesWildcard, MatchesIgnoringCase)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // A final ".*" also accepts names without a dot: "*.*" matches README and "x.*" matches x. The
    // last case has no b to find, so a matcher that backtracks over every star tries a great many
    // splits before it fails.
    const Case cases[] = {
        { "*.*", "README", true },  { "*.*", "a.b", true },       { "*.txt", "A.TXT", true },
        { "*.txt", "a.txt.bak", false }, { "a?c", "ABC", true },   { "a?c", "ac", false },
        { "*", "", true },          { "Level *.ini", "level 12.INI", true }, { "x.*", "x", true },
        { "*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

TEST_F(DiskNames, FindVisitsMatchesInNameOrder)
{
    // Written after Level 01.ini, so the expected order cannot come from the order of creation.
    TempFolder::Write(Under("Data/Levels/Level 00.ini"), "");
    std::vector<std::string> names;
    // The lambda captures nothing and reaches the vector through the context pointer. Returning
    // true lets the search go on to the second match.
    const unsigned count = platform::FindDiskMatches(
        Under("data\\LEVELS\\level*.INI"),
        [](const platform::DiskMatch& match, void* context) {
            static_cast<std::vector<std::string>*>(context)->push_back(match.name);
            return true;
        },
        &names);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(names, (std::vector<std::string>{ "Level 00.ini", "Level 01.ini" }));

    // A wildcard search of an empty folder still sees its "." entries.
    std::filesystem::create_directories(Under("Data/Empty"));
    // The two entries are "." and "..". With a null visitor the matches are only counted.
    EXPECT_EQ(platform::FindDiskMatches(Under("data/empty/*.*"), nullptr, nullptr), 2u);
    EXPECT_EQ(platform::FindDiskMatches(Under("data/missing/*.*"), nullptr, nullptr), 0u);
    // Without wildcards: the one entry, in its disk case.
    platform::DiskMatch found;
    EXPECT_EQ(platform::FindDiskMatches(
                  Under("data/levels/README"),
                  [](const platform::DiskMatch& match, void* context) {
                      *static_cast<platform::DiskMatch*>(context) = match;
                      // The match is counted even though the visitor returns false, so the result
                      // is still 1.
                      return false;
                  },
                  &found),
              1u);
    EXPECT_EQ(found.name, "readme");
    EXPECT_FALSE(found.isFolder);
}

TEST_F(DiskNames, HasMatchAnswersAsTheFullSearchDoes)
{
    // An empty folder separates the cases: "*.*" is satisfied by its dot entries, while "*.ini"
    // finds nothing.
    std::filesystem::create_directories(Under("Data/Empty"));
    struct Case {
        const char* pattern;
        bool found;
    };
    const Case cases[] = {
        { "data/levels/*.*", true },      { "DATA/LEVELS/level*.INI", true }, { "data/levels/*.txt", false },
        { "data/levels/README", true },   { "data/levels/gone", false },      { "data/empty/*.*", true },
        { "data/empty/*.ini", false },    { "data/missing/*.*", false },      { "data/levels/?EADME", true },
    };
    for (const Case& c : cases) {
        const std::string pattern = Under(c.pattern);
        EXPECT_EQ(platform::HasDiskMatch(pattern), c.found) << c.pattern;
        // The same pattern goes through the full search, so the yes-or-no answer cannot drift away
        // from the count.
        EXPECT_EQ(platform::FindDiskMatches(pattern, nullptr, nullptr) != 0, c.found) << c.pattern;
    }
}

TEST_F(DiskNames, WriteTimesAreFileTimes)
{
    // 1970-01-01 in file-time units, and a round trip through timespec.
    EXPECT_EQ(platform::TimespecToFileTime(timespec{ 0, 0 }), 116444736000000000ull);
    // The last seven digits, 1234500, stand for 0.12345 seconds, so a conversion that dropped
    // fractions would fail the round trip.
    const uint64_t time = 133000000001234500ull;
    const timespec back = platform::FileTimeToTimespec(time);
    EXPECT_EQ(platform::TimespecToFileTime(back), time);

    EXPECT_TRUE(platform::SetDiskWriteTime(Under("data/levels/readme"), time));
    uint64_t read = 0;
    EXPECT_TRUE(platform::GetDiskWriteTime(Under("DATA/Levels/README"), &read));
    // Exact equality needs a file system that stores fractions of a second; one with whole seconds
    // would lose the 0.12345.
    EXPECT_EQ(read, time);
    EXPECT_FALSE(platform::GetDiskWriteTime(Under("data/none"), &read));
}

TEST_F(DiskNames, StreamLengthChangesAndKeepsThePosition)
{
    // Mode r+b keeps the four bytes already in the file, where wb would empty it.
    FILE* stream = platform::OpenDiskStream(Under("data/levels/readme"), "r+b");
    ASSERT_NE(stream, nullptr);
    std::fseek(stream, 2, SEEK_SET);
    std::fputc('X', stream);  // pending in the stream buffer until the cut flushes it
    EXPECT_TRUE(platform::SetStreamLength(stream, 10));
    // Seeking to 2 and writing one byte leaves the position at 3, and the change of length must
    // not move it.
    EXPECT_EQ(std::ftell(stream), 3);
    std::fclose(stream);
    // X replaces the third of the four letters, and growing the file to 10 bytes adds six zeros.
    EXPECT_EQ(TempFolder::Read(Under("Data/Levels/readme")), std::string("teXt\0\0\0\0\0\0", 10));
}

}  // namespace
