/*
 * Tests the lookup rules shared by name lists, along with the helpers around them: array ids,
 * static tables, fatal not-found reports, hooks, usage records and remap lists. An in-memory list
 * logs each index it is asked for, so a test can check both the answer and the items read to reach
 * it. Fatal paths end the process, so they run as death tests and are judged by exit code and
 * stderr text. Ids, hooks and the tick source are shared by the whole process, so tests hand back
 * or reset what they take.
 */
#include "foundation/lists/CodeTableList.h"
#include "foundation/lists/ItemUsageStats.h"
#include "foundation/lists/RemapList.h"
#include "foundation/lists/SimpleVirtualArray.h"
#include "foundation/lists/VirtualArray.h"
#include "foundation/text/String.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// An in-memory list of names that records which items its lookups read.
class CNameList : public CSimpleVirtualArray {
public:
    // The flag chooses the search method and does not sort anything, so a caller passing true must
    // give the names in order, ignoring case.
    CNameList(std::initializer_list<const char*> names, bool sorted = false)
    {
        for (const char* name : names)
            m_Names.push_back(name);
        SetSorted(sorted);
    }

    const char* GetItemName(uint32_t index) const override
    {
        // Logged before the range check, so a read past the end would appear too. The log is
        // mutable because lookups call this const method.
        m_Reads.push_back(index);
        return index < m_Names.size() ? m_Names[index].c_str() : nullptr;
    }
    CJString& GetItemNameString(CJString& out, uint32_t index) const override
    {
        // Goes through GetItemName, so lookups that use strings leave the same trace in the read
        // log.
        out = GetItemName(index);
        return out;
    }
    uint32_t GetCount() const override { return static_cast<uint32_t>(m_Names.size()); }
    CJString& GetListName(CJString& out) const override
    {
        out = m_ListName.c_str();
        return out;
    }
    const char* GetFolder() const override { return m_pFolder; }

    std::vector<std::string> m_Names;
    std::string m_ListName;
    const char* m_pFolder = nullptr;
    mutable std::vector<uint32_t> m_Reads;
};

// --- array ids ------------------------------------------------------------------

TEST(ArrayIds, ReleasedIdsComeBackNewestFirstAndTheTopIdLowersTheCounter)
{
    // Other tests may hold or have released ids: take the released ones first
    // so that the next ids come from the counter.
    std::vector<int32_t> held;
    // Each allocation takes one released id while there are any, so this loop ends with none left.
    while (GetReleasedArrayIdCount() > 0)
        held.push_back(AllocateArrayId());

    int32_t first = AllocateArrayId();
    int32_t second = AllocateArrayId();
    int32_t third = AllocateArrayId();
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, first + 2);

    // The counter can only step back over its highest id. With first and third still in use,
    // second has to wait in the released store, which then holds one id.
    ReleaseArrayId(second); // not the top: kept for reuse
    ReleaseArrayId(third); // the top: back to the counter
    EXPECT_EQ(GetReleasedArrayIdCount(), 1u);
    // The stored id is used before the counter moves on, so second returns first and third is then
    // counted out anew.
    EXPECT_EQ(AllocateArrayId(), second);
    EXPECT_EQ(AllocateArrayId(), third);
    EXPECT_EQ(GetReleasedArrayIdCount(), 0u);

    // Released from the top down, each id is the highest at its turn and goes back to the counter.
    ReleaseArrayId(third);
    ReleaseArrayId(second);
    ReleaseArrayId(first);
    // Handed back in the reverse of the order they were taken, so the id taken first becomes the
    // newest released one again.
    for (auto id = held.rbegin(); id != held.rend(); ++id)
        ReleaseArrayId(*id);
}

TEST(ArrayIds, AnArrayKeepsItsIdUntilItIsDestroyed)
{
    int32_t id;
    {
        // The inner block sets the moment of destruction: the id is given back at its closing
        // brace, before the next allocation.
        CNameList list({ "A" });
        id = list.GetArrayId();
        EXPECT_GE(id, 0);
        // Asking again must return the same id rather than allocate another.
        EXPECT_EQ(list.GetArrayId(), id);
    }
    // Destruction released it, so it is the next one handed out.
    int32_t next = AllocateArrayId();
    EXPECT_EQ(next, id);
    ReleaseArrayId(next);
}

// --- lookups --------------------------------------------------------------------

TEST(VirtualArrayFind, LinearLookupTriesTheHintThenEveryItemThenTheFileName)
{
    // Items 1 and 2 are equal when case is ignored, so the hint can decide between them. Item 3
    // has a folder, which gives the file-name fallback something to match.
    CNameList list({ "Ship", "Rock", "rock", "Other/Boat.tga" });
    struct Case {
        const char* name;
        int32_t hint;
        int32_t expected;
    } cases[] = {
        { "ship", -1, 0 }, // case ignored
        { "ROCK", -1, 1 }, // first of two equal names
        { "rock", 2, 2 }, // the hint wins
        { "rock", 3, 1 }, // a wrong hint costs a scan
        { "Rock", 99, 1 }, // a hint past the end is ignored
        { "Rock", -7, 1 },
        { "Art/Boat.tga", -1, 3 }, // file-name fallback
        { "boat.TGA", -1, 3 },
        { "Art/Ship", -1, 0 },
        { "Boat", -1, -1 }, // a file name is compared whole
        { "Missing", -1, -1 },
    };
    // Both overloads run through the same table, so the character and string versions cannot drift
    // apart unnoticed.
    for (const Case& c : cases) {
        EXPECT_EQ(list.Find(c.name, c.hint), c.expected) << c.name << " hint " << c.hint;
        EXPECT_EQ(list.Find(CJString(c.name), c.hint), c.expected) << c.name << " hint " << c.hint;
    }

    // A 16-bit name is compared as its 8-bit text.
    EXPECT_EQ(list.Find(CJString(u"rOCK"), -1), 1);
    EXPECT_EQ(list.Find(CJString(u"other/BOAT.tga"), -1), 3);

    // The log still holds the reads of the lookups above and must be emptied before counting.
    list.m_Reads.clear();
    EXPECT_EQ(list.Find("Rock", 1), 1);
    EXPECT_EQ(list.m_Reads, std::vector<uint32_t>({ 1 })) << "a right hint costs one comparison";
}

TEST(VirtualArrayFind, SortedLookupFindsEveryItemWhateverTheHint)
{
    // In order when case is ignored, with '!' before the letters. Strict ASCII order would put
    // "Beta" before "alpha".
    CNameList list({ "!Default", "alpha", "Beta", "delta", "Echo", "gamma", "Omega" }, true);
    const int32_t count = static_cast<int32_t>(list.GetCount());
    for (int32_t item = 0; item < count; ++item) {
        // Seven items give hints from -2 to 8, so each item is sought with hints below the range,
        // inside it and past its end.
        for (int32_t hint = -2; hint <= count + 1; ++hint) {
            const char* name = list.m_Names[item].c_str();
            EXPECT_EQ(list.FindSortedChars(name, hint), item) << name << " hint " << hint;
            EXPECT_EQ(list.FindSorted(CJString(name), hint), item) << name << " hint " << hint;
        }
    }
    // "Charlie" belongs between "Beta" and "delta", "Zulu" after the last item and "A" between
    // "!Default" and "alpha", so misses end at different places.
    EXPECT_EQ(list.FindSortedChars("Charlie", 3), -1);
    EXPECT_EQ(list.FindSorted(CJString("Zulu"), -1), -1);
    EXPECT_EQ(list.FindSorted(CJString("A"), 0), -1);

    list.m_Reads.clear();
    // The hint is wrong: index 2 is "Beta". It still serves as the starting point, from which the
    // search goes on to index 4.
    EXPECT_EQ(list.FindSortedChars("Echo", 2), 4);
    ASSERT_FALSE(list.m_Reads.empty());
    EXPECT_EQ(list.m_Reads.front(), 2u) << "the first probe is the hint";

    list.m_Reads.clear();
    // The hint 5 is ignored for this name. Index 0 is the single read, as such names sort to the
    // front.
    EXPECT_EQ(list.FindSortedChars("!default", 5), 0);
    EXPECT_EQ(list.m_Reads, std::vector<uint32_t>({ 0 })) << "a '!' name is probed at index 0";

    list.m_Reads.clear();
    // Seven items have their middle at index 3, which is "delta", so the first probe already
    // succeeds.
    EXPECT_EQ(list.FindSorted(CJString("delta"), -1), 3);
    EXPECT_EQ(list.m_Reads, std::vector<uint32_t>({ 3 })) << "no hint: the middle first";

    CNameList empty({}, true);
    // With no items there is nothing to probe, so even hint 0 must not cause a read that matters.
    EXPECT_EQ(empty.FindSortedChars("Anything", 0), -1);
}

TEST(VirtualArrayFind, SortedListFallsBackToTheFileName)
{
    CNameList list({ "Art/Rock.tga", "Ship.tga", "Zed.tga" }, true);
    // The ordered search for the whole name fails because the folder is part of it. The file name
    // "Ship.tga" then matches item 1.
    EXPECT_EQ(list.Find("Art/Ship.tga", -1), 1);
    // A backslash separates folders just as a slash does, and the folder stored with the item is
    // ignored as well.
    EXPECT_EQ(list.Find(CJString("Other\\ROCK.tga"), -1), 0);
    EXPECT_EQ(list.Find("Ship.tga", 2), 1);
    EXPECT_EQ(list.Find("Boat.tga", -1), -1);
}

// --- static tables ----------------------------------------------------------------

const CCodeTableRow kModes[] = {
    { "Linear", "Lin", 1 },
    { "Fast", nullptr, 2 },
    { "Slow", "Sl", 3 },
    { "Sl", nullptr, 4 }, // a main name beats an earlier row's alternate name
    { nullptr, nullptr, 0 },
};

TEST(CodeTableList, LooksUpByNameThenAlternateNameThenFileName)
{
    CCodeTableList list(kModes);
    // The closing row with null names ends the table and is not counted.
    ASSERT_EQ(list.GetCount(), 4u);
    struct Case {
        const char* name;
        int32_t hint;
        int32_t expected;
    } cases[] = {
        { "fast", -1, 1 },
        { "FAST", 1, 1 },
        { "Fast", 0, 1 }, // a wrong hint is passed over
        { "Fast", 17, 1 },
        { "lin", -1, 0 }, // alternate name
        { "Lin", 2, 0 },
        { "sl", -1, 3 },
        { "Modes/Slow", -1, 2 }, // file-name fallback
        { "Medium", -1, -1 },
    };
    // "sl" shows the order of the passes: row 2 has it as an alternate name, but main names are
    // tried over the whole table first, so row 3 wins.
    for (const Case& c : cases)
        EXPECT_EQ(list.Find(c.name, c.hint), c.expected) << c.name << " hint " << c.hint;

    // "Fast" is in the table, yet this overload gives -1. Callers that need a search must pass
    // characters.
    EXPECT_EQ(list.Find(CJString("Fast"), -1), -1) << "the string form never searches";
    // Index 4 is the closing row, whose null name serves as the answer past the end.
    EXPECT_EQ(list.GetItemName(4), nullptr);
    CJString name;
    EXPECT_EQ(list.GetItemNameString(name, 2), "Slow");
    EXPECT_EQ(list.GetRows()[2].m_Value, 3u);
}

TEST(CodeTableList, BuiltInTables)
{
    struct Expected {
        CCodeTableList& list;
        std::vector<std::string> names;
    } tables[] = {
        { GetLinearFastSlowCodeTable(), { "Linear", "Fast", "Slow" } },
        { GetJustifyCodeTable(), { "Justify Left", "Justify Center", "Justify Right" } },
    };
    for (const Expected& table : tables) {
        ASSERT_EQ(table.list.GetCount(), 3u);
        for (uint32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(table.list.GetItemName(i), table.names[i]);
            // The values are numbered from 1, so a row's value is its index plus one and must not
            // be used as an index.
            EXPECT_EQ(table.list.GetRows()[i].m_Value, i + 1);
            EXPECT_EQ(table.list.Find(table.names[i].c_str(), -1), static_cast<int32_t>(i));
        }
    }
}

TEST(StaticContentsList, RowsOfAnyStride)
{
    // The name pointer comes first in the row, and the remaining fields give the row a size of its
    // own.
    struct Key {
        const char* m_pText;
        uint32_t m_Field;
        uint32_t m_Kind;
        uint64_t m_Pad;
    };
    static const Key keys[] = { { "Width", 0, 0, 0 }, { "Title", 4, 1, 0 }, { nullptr, 0, 0, 0 } };
    // The row size is passed in because the list cannot know the type. With 8-byte pointers a row
    // takes 24 bytes, so "Title" begins 24 bytes after "Width".
    CStaticContentsList list(keys, sizeof(Key), keys, nullptr);
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.Find("title", -1), 1);
    EXPECT_EQ(list.Find("Height", -1), -1);
}

// --- fatal reports -------------------------------------------------------------

TEST(VirtualArrayFindOrFail, FoundItemsComeBackWithoutAReport)
{
    CNameList list({ "Ship", "Rock" });
    // A successful lookup returns normally. Reaching the second check already shows that the first
    // did not end the process.
    EXPECT_EQ(list.FindOrFail("rock", -1), 1);
    EXPECT_EQ(list.FindOrFail(CJString("Art/Ship"), -1), 0);
}

TEST(VirtualArrayFindOrFail, EmptyListReportsNoItemsAndTheProgramAsSource)
{
    CNameList list({});
    // The statement runs in a child process, since the report exits with code 255. The pattern is
    // a regular expression, so dots and asterisks of the message are escaped.
    EXPECT_EXIT(list.FindOrFail("Ship.tga", -1), testing::ExitedWithCode(255),
        "Fatal Not Found Error: .*\"Ship\\.tga\".*\r\n\r\n\\*\\*\\*List contains no items\\*\\*\\* "
        "\r\n\r\nThe item was referenced by \"Program\\.EXE\"");
}

TEST(VirtualArrayFindOrFail, ListsTheFirstTenItemsThenAnEllipsis)
{
    // Twelve names exceed the ten that are listed: 0 to 9 appear, and an ellipsis stands for I10
    // and I11.
    CNameList list({ "I0", "I1", "I2", "I3", "I4", "I5", "I6", "I7", "I8", "I9", "I10", "I11" });
    EXPECT_EXIT(list.FindOrFail(CJString("Ship"), -1), testing::ExitedWithCode(255),
        "but \"Ship\" is missing:\r\n 0\\) I0\r\n 1\\) I1\r\n.*\r\n 9\\) I9\r\n \\.\\.\\.\r\n\r\nThe item "
        "was");
}

// Death tests see the report through stderr; the exact wording is compared
// in the dying process, which writes EXACT when every character matches.
std::string g_expectedReport;

bool CompareReport(const char* title, const char* text, void*)
{
    // On a mismatch the full text is printed in place of EXACT, so the failure output shows what
    // the report really said.
    std::fprintf(stderr, "%s|%s\n", title, g_expectedReport == text ? "EXACT" : text);
    return true;
}

// The part both reports share, up to the first explanation. Its names must agree with the list,
// folder and source set by the fixture below.
const char* const kReportStart
    = "The game is looking for some data or a file but can not find it.  The item we are looking for is "
      "\"Art/Ship.tga\" which should be in the \"Frames\" list located in the \"Data/Art\" folder"
      "\r\n\r\nThat list does contain the following items but \"Art/Ship.tga\" is missing:"
      "\r\n 0) Rock.tga\r\n 1) Boat.tga"
      "\r\n\r\nThe item was referenced by \"Levels/One.lvl\""
      "\r\n\r\nThis could mean:";
// The shared ending; each test puts its own paragraph A between the two halves.
const char* const kReportEnd = "\r\n\r\n or"
                               "\r\n\r\n   B) You (or someone else) deleted \"Art/Ship.tga\" but it is being "
                               "used by \"Levels/One.lvl\".  "
                               "You need to un-delete \"Art/Ship.tga\" or manually edit the text for "
                               "\"Levels/One.lvl\" to make it no longer "
                               "reference \"Art/Ship.tga\"";

class VirtualArrayReport : public testing::Test {
protected:
    // Neither item is "Ship.tga", so the file-name fallback fails too and the report is reached.
    VirtualArrayReport()
        : m_List({ "Rock.tga", "Boat.tga" })
    {
        m_List.m_ListName = "Frames";
        m_List.m_pFolder = "Data/Art";
    }
    // Runs in the dying process only.
    void Prepare(const std::string& expected)
    {
        // These are process-wide settings. Changed in the child, they vanish with it, so the
        // parent needs no clean-up.
        g_expectedReport = expected;
        CurrentSourceFileName() = "Levels/One.lvl";
        platform::SetMessageBoxPresenter(CompareReport, nullptr);
    }

    CNameList m_List;
};

TEST_F(VirtualArrayReport, CharsLookupKeepsItsOwnWording)
{
    // Paragraph A differs from the string version in two words, "proram" and "possable", so it
    // cannot be moved into the shared text.
    std::string expected = std::string(kReportStart)
        + "\r\n\r\n   A) You recently got a new file, some art or a new proram EXE, possible "
          "\"Levels/One.lvl\", and "
          "the new file requires some other new file, \"Art/Ship.tga\", to make them work.  You should be "
          "able to "
          "get these other files by doing a get.  It is also possable that someone else did not check these "
          "files "
          "in yet.  If doing a get doesn't fix the problem them find out who changed \"Levels/One.lvl\" and "
          "ask "
          "them to add the new \"Art/Ship.tga\" files."
        + kReportEnd;
    EXPECT_EXIT(
        {
            Prepare(expected);
            m_List.FindOrFail("Art/Ship.tga", -1);
        },
        testing::ExitedWithCode(255), "Fatal Not Found Error\\|EXACT\n");
}

TEST_F(VirtualArrayReport, StringLookupKeepsItsOwnWording)
{
    // Here the two words are "program" and "passable". The comparison is exact, so changing either
    // text in the reports means changing it here as well.
    std::string expected = std::string(kReportStart)
        + "\r\n\r\n   A) You recently got a new file, some art or a new program EXE, possible "
          "\"Levels/One.lvl\", and "
          "the new file requires some other new file, \"Art/Ship.tga\", to make them work.  You should be "
          "able to "
          "get these other files by doing a get.  It is also passable that someone else did not check these "
          "files "
          "in yet.  If doing a get doesn't fix the problem them find out who changed \"Levels/One.lvl\" and "
          "ask "
          "them to add the new \"Art/Ship.tga\" files."
        + kReportEnd;
    EXPECT_EXIT(
        {
            Prepare(expected);
            m_List.FindOrFail(CJString("Art/Ship.tga"), -1);
        },
        testing::ExitedWithCode(255), "Fatal Not Found Error\\|EXACT\n");
}

TEST(VirtualArrayReportWhere, ListAndFolderPhrases)
{
    // Each phrase runs on to the line break, so a folder mentioned after the list name would break
    // the match.
    struct Case {
        const char* listName;
        const char* folder;
        const char* phrase; // what follows the item name
    } cases[] = {
        { "Frames", "frames", "\" which should be in the \"Frames\" list\r\n" }, // same folder: not repeated
        { "Frames", "", "\" which should be in the \"Frames\" list\r\n" },
        { "", "Data/Art", "\" which should be in the \"Data/Art\" folder\r\n" },
        { "", nullptr, "\"\r\n" },
    };
    for (const Case& c : cases) {
        // A new list for each case keeps the name and folder of one case out of the next.
        CNameList list({ "Rock" });
        list.m_ListName = c.listName;
        list.m_pFolder = c.folder;
        std::string pattern = std::string("we are looking for is \"X") + c.phrase;
        EXPECT_EXIT(list.FindOrFail("X", -1), testing::ExitedWithCode(255), pattern) << c.listName;
    }

    CNameList list({ "Rock" });
    // The source name is emptied inside the child, so the parent's value stays as it was.
    EXPECT_EXIT(
        {
            CurrentSourceFileName() = "";
            list.FindOrFail("X", -1);
        },
        testing::ExitedWithCode(255),
        "\r\n\r\nThe item was referenced by an unknown source\r\n\r\nThis could mean:");
}

TEST(VirtualArrayDuplicates, SameFileNameInTwoFoldersIsFatal)
{
    // The clash is between items 1 and 3, so comparing neighbours would miss it. Folders and case
    // are ignored, and the message gives both full names in list order.
    CNameList list({ "Rock.tga", "A/Ship.tga", "Boat.tga", "B/ship.tga" });
    list.m_ListName = "Frames";
    list.m_pFolder = "Data/Art";
    EXPECT_EXIT(list.CheckForDuplicateNames(), testing::ExitedWithCode(255),
        "Fatal Error: Found two items with the same name\\.\r\n\r\nA/Ship\\.tga\r\nB/ship\\.tga"
        "\r\n\r\nThe problem is in the \"Frames\" list located in the \"Data/Art\" folder\n");

    CNameList unnamed({ "A/Ship.tga", "B/ship.tga" });
    // Without a list name or folder, the sentence saying where the problem lies is left out and
    // the text ends after the second name.
    EXPECT_EXIT(unnamed.CheckForDuplicateNames(), testing::ExitedWithCode(255),
        "Fatal Error: Found two items with the same name\\.\r\n\r\nA/Ship\\.tga\r\nB/ship\\.tga\n");
}

TEST(VirtualArrayDuplicates, DistinctNamesPass)
{
    // Near misses: a longer stem, a shorter extension and no extension. File names are compared
    // whole, so none of them clash.
    CNameList list({ "A/Ship.tga", "B/Ships.tga", "Ship.tg", "Ship" });
    list.CheckForDuplicateNames();
    SUCCEED();
}

// --- hooks, usage records, remap lists ------------------------------------------

class CLoadedList : public CNameList {
public:
    using CNameList::CNameList;
    // Odd indices count as loaded, so of four items 1 and 3 are due for unloading.
    bool IsItemLoaded(uint32_t index) const override { return index % 2 == 1; }
    bool IsObjectFileArray() const override { return m_bObjectFile; }
    bool m_bObjectFile = true;
};

std::vector<std::pair<CVirtualArray*, uint32_t>> g_hookCalls;

TEST(VirtualArrayHooks, GoThroughWhateverTheUpperLayersInstall)
{
    CLoadedList list({ "A", "B", "C", "D" });
    g_hookCalls.clear();
    // Without hooks nothing happens; the object model installs its own at
    // start-up, which this test puts back afterwards.
    ItemAddedBroadcastHook installedBroadcast = SetItemAddedBroadcastHook(nullptr);
    // Passing null removes the hook and returns the installed one, which is kept for the end of
    // the test.
    UnloadItemHook installedUnload = SetUnloadItemHook(nullptr);
    // With no hook installed the broadcast answers false; with one, as below, the hook's own
    // result comes back.
    EXPECT_FALSE(BroadcastItemAddedToVirtualArray(&list, 2));
    UnloadLoadedItems(&list);

    SetItemAddedBroadcastHook([](CVirtualArray* array, uint32_t index) {
        g_hookCalls.emplace_back(array, index);
        return true;
    });
    // Adding 100 marks the unload calls in the shared record: items 1 and 3 become 101 and 103,
    // while the broadcast stays 2.
    SetUnloadItemHook(
        [](CVirtualArray* array, uint32_t index) { g_hookCalls.emplace_back(array, index + 100); });

    EXPECT_TRUE(BroadcastItemAddedToVirtualArray(&list, 2));
    UnloadLoadedItems(&list);
    // Items 1 and 3 still count as loaded, so it is this flag alone that stops the second round.
    list.m_bObjectFile = false;
    UnloadLoadedItems(&list); // only object-file arrays unload
    // The earlier hooks return before the check, since other tests in this process may depend on
    // them.
    SetItemAddedBroadcastHook(installedBroadcast);
    SetUnloadItemHook(installedUnload);

    using Call = std::pair<CVirtualArray*, uint32_t>;
    EXPECT_EQ(g_hookCalls, (std::vector<Call> { { &list, 2 }, { &list, 101 }, { &list, 103 } }));
}

uint32_t g_tick = 0;

TEST(ItemUsageStats, CountsUsesLoadsAndUnloads)
{
    CItemUsageStats stats;
    stats.Reset();
    // Set by hand so that unloading has something to clear.
    stats.m_Marks[0] = stats.m_Marks[1] = stats.m_Marks[2] = 1;
    // A lambda without captures reads the global tick, so the test sets the time by assignment
    // instead of waiting.
    platform::SetTickSource([] { return g_tick; });
    g_tick = 500;
    stats.MarkUsed();
    g_tick = 750;
    stats.MarkUsed();
    platform::SetTickSource(nullptr);
    // The last use is the later tick, 750, rather than the 250 between the two uses.
    EXPECT_EQ(stats.m_LastUse, 750u);
    EXPECT_EQ(stats.m_UsesSinceLoad, 2u);
    EXPECT_EQ(stats.m_TotalUses, 2u);

    stats.MarkLoaded();
    EXPECT_EQ(stats.m_LoadCount, 1u);
    // Loading restarts the count since load, while the total of 2 carries on across loads.
    EXPECT_EQ(stats.m_UsesSinceLoad, 0u);
    EXPECT_EQ(stats.m_TotalUses, 2u);

    stats.MarkUnloaded();
    EXPECT_EQ(stats.m_UnloadCount, 1u);
    // Joined with OR, the marks give 0 only if each of them is 0, so one check covers the three.
    EXPECT_EQ(stats.m_Marks[0] | stats.m_Marks[1] | stats.m_Marks[2], 0);

    stats.m_OwnerValue = 9;
    stats.Reset();
    EXPECT_EQ(
        stats.m_LastUse | stats.m_TotalUses | stats.m_LoadCount | stats.m_UnloadCount | stats.m_OwnerValue,
        0u);
}

TEST(RemapList, FindsTheFirstOldNameIgnoringCase)
{
    CRemapList remaps;
    remaps.Add(new CRemapList::CRemapListItem(CJString("Old/Ship"), 4));
    remaps.Add(new CRemapList::CRemapListItem(CJString("old/SHIP"), 7));
    remaps.Add(new CRemapList::CRemapListItem(CJString("Rock"), 2));
    // Two entries match and the first added wins, giving 4 and not 7. The result is the number
    // stored with the entry, not its position, which would be 0.
    EXPECT_EQ(remaps.FindIndex("OLD/ship"), 4);
    EXPECT_EQ(remaps.FindIndex("rock"), 2);
    // Unlike the array lookups, there is no file-name fallback: "Ship" does not match "Old/Ship".
    EXPECT_EQ(remaps.FindIndex("Ship"), -1);
    EXPECT_EQ(remaps.FindIndex(""), -1);
}

} // namespace
