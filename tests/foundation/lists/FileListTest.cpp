/*
 * Checks a list filled from files on disk and then asked, pick after pick, for the next name. Each
 * test writes files below a temporary data folder, fills the list in one of the order modes and
 * reads the picks; a pass ends when each name has come once, and the next pick starts another. A
 * preferred name can interrupt the order. The same list also gives full paths and a folder tree of
 * its items.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/files/EnumerateFiles.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/lists/FileList.h"
#include "foundation/lists/VirtualTree.h"

using Names = std::vector<std::string>;

namespace {

class FileListTest : public testing::Test {
protected:
    // Points lookups at the folder WriteMusic writes to, so "Music/" in Fill means "Data/Music/".
    void SetUp() override { SetDataFolder("Data"); }

    // Files add up within a test: a second call keeps those written before, which the shuffle test
    // uses to grow from two names to five.
    void WriteMusic(const Names& names)
    {
        for (const std::string& name : names)
            m_Work.Write("Data/Music/" + name, "x");
    }
    // Returns the number of files found. The compare function is needed for the caller's order and
    // stays null in the other modes.
    uint32_t Fill(uint32_t orderMode, FileListIndexCompare compare = nullptr)
    {
        CEnumerateFilesOptions options;
        options.SetFolderAndExtension("Music/", "ogg");
        return m_List.Fill(options, orderMode, compare, 0);
    }
    // A null pick becomes "<null>", since a std::string must not be built from a null pointer.
    Names Picks(uint32_t count)
    {
        Names picks;
        for (uint32_t i = 0; i < count; ++i) {
            const char* name = m_List.PickNext(nullptr);
            picks.emplace_back(name ? name : "<null>");
        }
        return picks;
    }

    zipfixture::ScopedWorkFolder m_Work;
    CFileList m_List;
};

// Swaps the operands, b against a, which turns the ascending comparison into a descending one.
int ReverseByName(const CFileList& list, uint32_t a, uint32_t b)
{
    return CJString(list.GetItemName(b)).CompareNoCase(CJString(list.GetItemName(a)));
}

TEST_F(FileListTest, OrderModesGiveTheirPickOrderAndWrapAround)
{
    WriteMusic({ "b.ogg", "A.ogg", "c.ogg", "skip.txt" });
    const struct {
        uint32_t mode;
        FileListIndexCompare compare;
        Names expected;
    } cases[] = {
        { CFileList::kOrderAsFound, nullptr, { "A.ogg", "b.ogg", "c.ogg", "A.ogg" } },
        { CFileList::kOrderByName, nullptr, { "A.ogg", "b.ogg", "c.ogg", "A.ogg" } },
        { CFileList::kOrderByCaller, ReverseByName, { "c.ogg", "b.ogg", "A.ogg", "c.ogg" } },
    };
    for (const auto& c : cases) {
        // "skip.txt" fails the extension filter, so four files give three items. The fourth pick
        // then shows the wrap to the first name.
        ASSERT_EQ(Fill(c.mode, c.compare), 3u);
        EXPECT_EQ(Picks(4), c.expected) << "mode " << c.mode;
    }
    // Items are named without their folder and sorted ignoring case.
    EXPECT_STREQ(m_List.GetItemName(0), "A.ogg");
    EXPECT_STREQ(m_List.GetItemName(2), "c.ogg");
    EXPECT_EQ(m_List.GetItemName(3), nullptr);
}

TEST_F(FileListTest, PreferredNameIsPickedNowAndTheRestKeepTheirOrder)
{
    WriteMusic({ "b.ogg", "A.ogg", "c.ogg" });
    Fill(CFileList::kOrderAsFound);
    EXPECT_EQ(m_List.GetLastPickedName(), nullptr);
    // The order A, b, c becomes c, A, b: the wanted name moves to the place now due, and A follows
    // it.
    EXPECT_STREQ(m_List.PickNext("c.ogg"), "c.ogg");
    EXPECT_STREQ(m_List.GetLastPickedName(), "c.ogg");
    EXPECT_STREQ(m_List.PickNext(nullptr), "A.ogg");

    // Taking back a name already picked in this pass: it comes again, then
    // the name that was due.
    EXPECT_STREQ(m_List.PickNext("C.OGG"), "c.ogg");
    EXPECT_STREQ(m_List.PickNext(nullptr), "b.ogg");
    // An unknown name changes nothing; the next pass keeps the moves made.
    EXPECT_STREQ(m_List.PickNext("nothing.ogg"), "A.ogg");
    // Taking c back left the order as A, c, b, so after A the new pass gives c rather than b.
    EXPECT_STREQ(m_List.PickNext(nullptr), "c.ogg");
}

TEST_F(FileListTest, ShuffledPassesArePermutationsThatNeverRepeatAcrossABoundary)
{
    WriteMusic({ "one.ogg", "two.ogg" });
    ASSERT_EQ(Fill(CFileList::kOrderShuffled), 2u);
    std::string previous;
    for (int pass = 0; pass < 1000; ++pass) {
        const Names picks = Picks(2);
        ASSERT_NE(picks[0], picks[1]) << "pass " << pass;
        // With two names, a pass must start with the one that did not end the last pass.
        // Independent shuffles would break this about half the time, so 1000 passes would expose
        // them.
        ASSERT_NE(picks[0], previous) << "pass " << pass;
        previous = picks[1];
    }

    WriteMusic({ "three.ogg", "four.ogg", "five.ogg" });
    ASSERT_EQ(Fill(CFileList::kOrderShuffled), 5u);
    for (int pass = 0; pass < 50; ++pass) {
        Names picks = Picks(5);
        // Sorting removes the random order, leaving a check that each of the five names came
        // exactly once.
        std::sort(picks.begin(), picks.end());
        ASSERT_EQ(picks, (Names { "five.ogg", "four.ogg", "one.ogg", "three.ogg", "two.ogg" }));
    }
}

TEST_F(FileListTest, PathsJoinTheFolderAndTheTreeShowsSubfolders)
{
    WriteMusic({ "a.ogg", "Sub/d.ogg" });
    Fill(CFileList::kOrderAsFound);
    EXPECT_EQ(std::string(m_List.PickNextPath(nullptr).GetCString()), "Music/a.ogg");
    // The bare file name finds "Sub/d.ogg", and the path returned includes the subfolder.
    EXPECT_EQ(std::string(m_List.PickNextPath("d.ogg").GetCString()), "Music/Sub/d.ogg");

    CVirtualTree* tree = m_List.GetTree();
    ASSERT_NE(tree, nullptr);
    const CVirtualTree::Handle root = tree->GetRoot();
    ASSERT_EQ(tree->GetChildCount(root), 2u);
    EXPECT_EQ(tree->GetChild(root, 0), 0u); // a.ogg
    CJString path;
    EXPECT_STREQ(tree->GetPath(path, 1).GetCString(), "Sub/d.ogg");
}

TEST_F(FileListTest, EmptyListPicksNothing)
{
    EXPECT_EQ(m_List.PickNext(nullptr), nullptr);
    // There is no tree before the first Fill. Afterwards one exists even when no file was found,
    // with a root that has no children.
    EXPECT_EQ(m_List.GetTree(), nullptr);
    EXPECT_EQ(Fill(CFileList::kOrderShuffled), 0u);
    EXPECT_EQ(m_List.PickNext("a.ogg"), nullptr);
    EXPECT_TRUE(m_List.PickNextPath(nullptr).IsEmpty());
    EXPECT_EQ(m_List.GetLastPickedName(), nullptr);
    ASSERT_NE(m_List.GetTree(), nullptr);
    EXPECT_EQ(m_List.GetTree()->GetChildCount(m_List.GetTree()->GetRoot()), 0u);
}

} // namespace
