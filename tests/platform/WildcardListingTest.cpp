/*
 * Checks the wildcard listing from the single name up to several patterns at once. The first test
 * matches patterns against plain strings and touches no disk. The other two fill a temporary
 * folder and list it, first against results written out by hand, then by comparing the call for
 * several patterns with the call for one. That comparison relies on the single listing being
 * right, which the hand-written results check.
 */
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
    // Case is ignored on both sides, and a ? stands for exactly one character, so "s?ip.frm"
    // refuses "sip.frm".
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
    // File times count 100 ns steps, so the seconds are multiplied by 10000000.
    ASSERT_TRUE(platform::SetDiskWriteTime(
        folder.File("b.FRM"), (1000ull + platform::kFileTimeEpochOffsetSeconds) * 10000000ull));

    std::vector<platform::ListedEntry> entries;
    // A backslash before the pattern separates folder and pattern as a slash does.
    EXPECT_EQ(platform::ListMatchingEntries(folder.Path() + "\\*.frm", entries), 2u);
    ASSERT_EQ(entries.size(), 2u);
    // b.FRM was written first, so this order comes from the listing and not from creation.
    EXPECT_EQ(entries[0].name, "A.frm");
    EXPECT_EQ(entries[1].name, "b.FRM");
    EXPECT_EQ(entries[1].size, 5u);
    EXPECT_FALSE(entries[1].isFolder);
    // The epoch offset is spelled out here, so a wrong kFileTimeEpochOffsetSeconds can't cancel
    // itself out.
    EXPECT_EQ(entries[1].writeTime, 116444736000000000ull + 1000ull * 10000000ull);

    entries.clear();
    platform::ListMatchingEntries(folder.Path() + "/*.", entries);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "Sub");
    EXPECT_TRUE(entries[0].isFolder);

    entries.clear();
    // The vector isn't cleared between these calls. The checks use the returned count and the last
    // entry, which hold whether entries are appended or replaced. The four are A.frm, b.FRM, c.tga
    // and Sub.
    EXPECT_EQ(platform::ListMatchingEntries(folder.Path() + "/*", entries), 4u); // no "." or ".."
    EXPECT_EQ(platform::ListMatchingEntries(folder.Path() + "/a.FRM", entries), 1u);
    // The name comes back as the disk spells it, not as the pattern did.
    EXPECT_EQ(entries.back().name, "A.frm");
    EXPECT_EQ(platform::ListMatchingEntries(folder.Path() + "/missing/*", entries), 0u);
}

TEST(WildcardListing, SeveralPatternsListWhatEachListsAlone)
{
    TempFolder folder;
    for (const char* name : {"b.FRM", "A.frm", "c.tga", "d.TGA", "README"})
        TempFolder::Write(folder.File(name), "1");
    std::filesystem::create_directory(folder.File("Sub"));
    std::filesystem::create_directory(folder.File("Other"));
    TempFolder::Write(folder.File("Other/e.frm"), "1");
    const std::string base = folder.Path();
    const std::vector<std::vector<std::string>> sets = {
        {base + "/*.frm", base + "/*.TGA", base + "/*."}, // one folder: read once
        {base + "/*.frm", base + "/*.frm"}, // an entry two patterns take
        {base + "/*.frm", base + "/Other/*.frm"}, // two folders
        {base + "/*.tga", base + "/a.FRM"}, // a name without wildcards
        {base + "/missing/*", base + "/missing/*.frm"},
        {},
    };
    for (const std::vector<std::string>& patterns : sets) {
        std::vector<std::vector<platform::ListedEntry>> each;
        platform::ListMatchingEntriesOfEach(patterns, each);
        // A pattern without matches still gets its own empty list, so index i stays that of the
        // pattern.
        ASSERT_EQ(each.size(), patterns.size());
        for (size_t i = 0; i < patterns.size(); ++i) {
            std::vector<platform::ListedEntry> alone;
            platform::ListMatchingEntries(patterns[i], alone);
            ASSERT_EQ(each[i].size(), alone.size()) << patterns[i];
            for (size_t j = 0; j < alone.size(); ++j) {
                EXPECT_EQ(each[i][j].name, alone[j].name) << patterns[i];
                EXPECT_EQ(each[i][j].isFolder, alone[j].isFolder) << patterns[i];
                EXPECT_EQ(each[i][j].size, alone[j].size) << patterns[i];
                EXPECT_EQ(each[i][j].writeTime, alone[j].writeTime) << patterns[i];
            }
        }
    }
    // Two equally wrong listings would pass the comparison above, so one set is also checked
    // against fixed counts.
    std::vector<std::vector<platform::ListedEntry>> each;
    platform::ListMatchingEntriesOfEach({base + "/*.frm", base + "/*.TGA", base + "/*."}, each);
    ASSERT_EQ(each.size(), 3u);
    ASSERT_EQ(each[0].size(), 2u);
    EXPECT_EQ(each[0][0].name, "A.frm");
    EXPECT_EQ(each[1].size(), 2u);
    EXPECT_EQ(each[2].size(), 3u); // README, Other, Sub
}

} // namespace
