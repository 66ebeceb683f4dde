#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileTimes.h"
#include "platform/TempFolder.h"
#include "platform/WildcardListing.h"

namespace {

TEST(WildcardListing, PatternsMatchLikeTheDirectorySearch)
{
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        { "*.frm", "Ship.FRM", true },
        { "*.frm", "ship.frmx", false },
        { "s?ip.frm", "SHIP.frm", true },
        { "s?ip.frm", "sip.frm", false },
        { "-*.*", "-Blue", true }, // ".*" also takes names without a dot
        { "-*.*", "Blue", false },
        { "*.*", "README", true },
        { "*.", "Frames", true }, // a trailing dot: names without one
        { "*.", "Frames.old", false },
        { "*", ".", false },
        { "*.*", "..", false },
        { "a*b*c", "aXbYbZc", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::MatchesListingPattern(c.pattern, c.name), c.matches)
            << c.pattern << " " << c.name;
}

TEST(WildcardListing, ListsMatchesWithSizesTimesAndKinds)
{
    TempFolder folder;
    TempFolder::Write(folder.File("b.FRM"), "12345");
    TempFolder::Write(folder.File("A.frm"), "1");
    TempFolder::Write(folder.File("c.tga"), "1");
    std::filesystem::create_directory(folder.File("Sub"));
    ASSERT_TRUE(platform::SetDiskWriteTime(
        folder.File("b.FRM"), (1000ull + platform::kFileTimeEpochOffsetSeconds) * 10000000ull));

    std::vector<platform::ListedEntry> entries;
    EXPECT_EQ(platform::ListMatchingEntries(folder.Path() + "\\*.frm", entries), 2u);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "A.frm");
    EXPECT_EQ(entries[1].name, "b.FRM");
    EXPECT_EQ(entries[1].size, 5u);
    EXPECT_FALSE(entries[1].isFolder);
    EXPECT_EQ(entries[1].writeTime, 116444736000000000ull + 1000ull * 10000000ull);

    entries.clear();
    platform::ListMatchingEntries(folder.Path() + "/*.", entries);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "Sub");
    EXPECT_TRUE(entries[0].isFolder);

    entries.clear();
    EXPECT_EQ(platform::ListMatchingEntries(folder.Path() + "/*", entries), 4u); // no "." or ".."
    EXPECT_EQ(platform::ListMatchingEntries(folder.Path() + "/a.FRM", entries), 1u);
    EXPECT_EQ(entries.back().name, "A.frm");
    EXPECT_EQ(platform::ListMatchingEntries(folder.Path() + "/missing/*", entries), 0u);
}

} // namespace
