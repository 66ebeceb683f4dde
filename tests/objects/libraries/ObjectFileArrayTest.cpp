// Libraries: enumeration of a temporary data tree, load on first access,
// unloading, request marks, the fatal re-entry and strict-failure reports,
// renames and removals, item paths and the skin-theme list.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/files/ZipFixture.h"
#include "foundation/lists/DirectoryTree.h"
#include "foundation/lists/ItemUsageStats.h"
#include "foundation/text/String.h"
#include "objects/libraries/NewFileOptions.h"
#include "objects/libraries/SkinThemeList.h"
#include "objects/support/LibraryTestClasses.h"
#include "objects/support/TestClasses.h"
#include "platform/FatalExit.h"

namespace {

// Builds the text of a file with one object: the class name, then its properties in braces. The
// given name ends up in m_Name, which lets a test tell which file was read.
std::string ItemFile(const char* name)
{
    return std::string("CLibraryTestItem\r\n{\r\nName=") + name + "\r\n}\r\n";
}

// Asking for the count makes a pending enumeration run, so this also triggers the search when
// nothing else has.
std::vector<std::string> Names(CVirtualArray& list)
{
    std::vector<std::string> names;
    for (uint32_t i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetItemName(i));
    return names;
}

class ObjectFileArrayTest : public testing::Test {
protected:
    // Both statics are shared by all items. A hook left over from another test would run during
    // this test's loads, so it is cleared before and after.
    void SetUp() override
    {
        CLibraryTestItem::s_ReferencedLoads = 0;
        CLibraryTestItem::s_pAfterRead = nullptr;
    }
    void TearDown() override { CLibraryTestItem::s_pAfterRead = nullptr; }

    // A member, so each test gets a new folder that exists before SetUp and lasts until after
    // TearDown.
    zipfixture::ScopedWorkFolder m_Work;
};

using Files = std::vector<std::string>;

// One search: the files to create, the folder text given to the library, and the sorted names and
// the folder it must then report.
struct EnumerationCase {
    const char* what;
    CObjectFileKind kind;
    const char* folders;
    Files files;
    std::vector<std::string> expected;
    const char* folder;
};

TEST_F(ObjectFileArrayTest, EnumerationNamesTheItemsBelowTheSearchedFolder)
{
    // Names are relative to the searched folder and lose their extension:
    // "Resources/Fonts/Arial.FONT.TXT" searched from "Resources" becomes "Fonts/Arial". In the
    // second case Ship.TGA and Ship.PNG share one entry, "Ship". In the cache cases X.property
    // counts only as long as the source folder has no match.
    const EnumerationCase cases[] = {
        { "text before '|' searched recursively, '-' folders skipped", { "FONT.TXT", "property", false },
            "Resources|Fonts",
            { "Resources/Fonts/Arial.FONT.TXT", "Resources/-Old/Gone.FONT.TXT", "Resources/Readme.txt",
                "Fonts/Elsewhere.FONT.TXT" },
            { "Fonts/Arial" }, "Resources" },
        { "one entry per name over several types", { "TGA,RLA,PNG", "", false }, "Art",
            { "Art/Ship.TGA", "Art/Ship.PNG", "Art/Boat.PNG", "Art/Sub/Ship.RLA" },
            { "Boat", "Ship", "Sub/Ship" }, "Art" },
        { "no sources: the cache", { "FONT.TXT", "property", false }, "Fonts",
            { "Cache/Fonts/X.property", "Cache/Other/Y.property" }, { "X" }, "Fonts" },
        { "sources hide the cache", { "FONT.TXT", "property", false }, "Fonts",
            { "Fonts/A.FONT.TXT", "Cache/Fonts/X.property" }, { "A" }, "Fonts" },
        { "items are '-' folders", { "", "", true }, "Sequences",
            { "Sequences/-Explosion/1.png", "Sequences/Ships/-Fighter/1.png", "Sequences/Plain/1.png" },
            { "Explosion", "Ships/Fighter" }, "Sequences" },
        { "a leading separator stays below the data folder", { "LIBITEM", "", false }, "/Items",
            { "Items/One.LIBITEM" }, { "One" }, "Items" },
    };
    for (const EnumerationCase& test : cases) {
        SCOPED_TRACE(test.what);
        // A folder of its own for each case, so files of an earlier case cannot appear in the
        // next.
        zipfixture::ScopedWorkFolder work;
        for (const std::string& file : test.files)
            work.Write(file, ItemFile("x"));
        CLibraryTestList list(test.kind);
        list.Initialise(nullptr, test.folders, 0);
        // Initialise just notes what to search; the list is filled when Names first asks for the
        // count.
        EXPECT_FALSE(list.IsEnumerated());
        EXPECT_EQ(Names(list), test.expected);
        EXPECT_TRUE(list.IsEnumerated());
        EXPECT_TRUE(list.IsSorted());
        EXPECT_STREQ(list.GetFolder(), test.folder);
        auto* tree = static_cast<CDirectoryTree*>(list.GetTree());
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->GetItemCount(), test.expected.size());
    }
}

TEST_F(ObjectFileArrayTest, AnEnumerationAskedForStandsForThePendingOne)
{
    // The tree built at the end of an enumeration counts the entries; the
    // pending enumeration must not run inside it and replace what was found.
    m_Work.Write("Old/A.LIBITEM", ItemFile("a"));
    m_Work.Write("New/B.LIBITEM", ItemFile("b"));
    m_Work.Write("New/C.LIBITEM", ItemFile("c"));
    CLibraryTestList list;
    // Leaves the search of "Old" pending; the explicit call below has to replace it, or "A" would
    // be listed.
    list.Initialise(nullptr, "Old", 0);
    list.EnumerateFiles("New", 0);
    EXPECT_EQ(Names(list), (std::vector<std::string> { "B", "C" }));
    EXPECT_STREQ(list.GetFolder(), "New");
    EXPECT_EQ(static_cast<CDirectoryTree*>(list.GetTree())->GetItemCount(), 2u);
}

TEST_F(ObjectFileArrayTest, AnIndexPastTheEndReadsItemZeroAndAnEmptyLibraryNull)
{
    m_Work.Write("Items/A.LIBITEM", ItemFile("first"));
    m_Work.Write("Items/B.LIBITEM", ItemFile("second"));
    CLibraryTestList list;
    list.Initialise(nullptr, "Items", 0);
    // The count is 2, so this index is one past the end and answers with item 0. It loads that
    // item, and the next line gets the same object.
    CLibraryTestItem* first = list.GetAt(list.GetCount());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_Name, "first");
    EXPECT_EQ(list.GetAt(0), first);

    CLibraryTestList empty;
    // No such folder exists, so the library is empty and has no item 0 to fall back on.
    empty.Initialise(nullptr, "Nothing", 0);
    EXPECT_EQ(empty.GetCount(), 0u);
    EXPECT_EQ(empty.GetAt(0), nullptr);
    EXPECT_EQ(empty.GetAt(5), nullptr);
}

TEST_F(ObjectFileArrayTest, ItemsLoadOnFirstAccessAndAgainAfterAnUnload)
{
    m_Work.Write("Items/A.LIBITEM", ItemFile("alpha"));
    CLibraryTestList list;
    list.Initialise(nullptr, "Items", 0);
    // Counting needs the file names alone; no item is loaded by it.
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_FALSE(list.IsItemLoaded(0));

    CLibraryTestItem* item = list.GetAt(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(list.GetAt(0), item);
    EXPECT_EQ(list.GetItemObject(0), item);
    EXPECT_EQ(list.GetItemClassInfo(0), CLibraryTestItem::SGetClassInfo());
    // The statistics belong to the entry and not to the object, so this pointer is still used
    // after the item is unloaded.
    const CItemUsageStats* usage = list.GetItemInfo(0);
    EXPECT_EQ(usage->m_LoadCount, 1u);
    EXPECT_EQ(usage->m_TotalUses, 4u); // two GetAt, GetItemObject and the class query
    EXPECT_EQ(list.FindIndexOfObject(item), 0);

    list.UnloadItem(0);
    EXPECT_FALSE(list.IsItemLoaded(0));
    EXPECT_EQ(usage->m_UnloadCount, 1u);
    EXPECT_EQ(list.FindIndexOfObject(item), -1);
    // This access loads the file again, which raises the load count to 2; the access after it
    // finds the object in place.
    ASSERT_NE(list.GetAt(0), nullptr);
    EXPECT_EQ(list.GetAt(0)->m_Name, "alpha");
    EXPECT_EQ(usage->m_LoadCount, 2u);

    // The registry's unloading reaches the library through the named-item layer.
    UnloadLoadedItems(&list);
    EXPECT_FALSE(list.IsItemLoaded(0));
    EXPECT_EQ(usage->m_UnloadCount, 2u);
}

TEST_F(ObjectFileArrayTest, LoadItemLoadsReferencesOnceUntilTheMarksAreCleared)
{
    m_Work.Write("Items/A.LIBITEM", ItemFile("alpha"));
    CLibraryTestList list;
    list.Initialise(nullptr, "Items", 0);
    ASSERT_EQ(list.GetCount(), 1u); // the per-item marks need an enumerated library
    // An arbitrary value, there to show that the user mark and the request mark are kept apart.
    list.SetItemUserMark(0, 7);
    list.LoadItem(0);
    list.LoadItem(0);
    // The first LoadItem sets the request mark, and the second sees it and skips the references.
    EXPECT_EQ(CLibraryTestItem::s_ReferencedLoads, 1u);
    EXPECT_TRUE(list.IsItemRequested(0));

    // Clears the request mark alone: the user mark keeps its 7, and the next LoadItem prepares the
    // references again, making two.
    list.ClearRequestMarks();
    EXPECT_FALSE(list.IsItemRequested(0));
    EXPECT_EQ(list.GetItemUserMark(0), 7u);
    list.LoadItem(0);
    EXPECT_EQ(CLibraryTestItem::s_ReferencedLoads, 2u);

    // Unloading forgets every mark, so the reload prepares its references.
    list.UnloadItem(0);
    EXPECT_EQ(list.GetItemUserMark(0), 0u);
    list.LoadItem(0);
    EXPECT_EQ(CLibraryTestItem::s_ReferencedLoads, 3u);
    list.LoadItem(9); // no such item: nothing
    EXPECT_EQ(CLibraryTestItem::s_ReferencedLoads, 3u);
}

// The hook is a lambda without captures, so it reaches the list through this pointer.
CLibraryTestList* g_pReentered = nullptr;

TEST_F(ObjectFileArrayTest, AFileThatAsksForItselfWhileLoadingEndsTheProcess)
{
    m_Work.Write("Items/Loop.LIBITEM", ItemFile("loop"));
    CLibraryTestList list;
    list.Initialise(nullptr, "Items", 0);
    g_pReentered = &list;
    // Runs while item 0 is still marked as loading, so the GetAt inside asks for an item that is
    // not finished.
    CLibraryTestItem::s_pAfterRead = [](CLibraryTestItem&) {
        EXPECT_TRUE(g_pReentered->IsItemLoading(0));
        g_pReentered->GetAt(0);
    };
    EXPECT_EXIT(list.GetAt(0), testing::ExitedWithCode(255),
        "Got stuck in an infinite loop while trying to load \"Loop\"\\.  This is usually caused by that "
        "file refering to itself");
}

TEST_F(ObjectFileArrayTest, AFatalReportUnwindingThroughALoadLeavesTheEntryEmptyAndFree)
{
    // Inside a recoverable scope a fatal report during the read unwinds and
    // frees the half-read object: the entry must neither keep pointing at it
    // nor stay marked as loading.
    m_Work.Write("Items/Bad.LIBITEM", ItemFile("bad"));
    CLibraryTestList list;
    list.Initialise(nullptr, "Items", 0);
    // Within a recoverable scope this exit is thrown as RecoverableFatal, so the load is left in
    // the middle.
    CLibraryTestItem::s_pAfterRead = [](CLibraryTestItem&) { platform::FatalExit(255); };
    bool unwound = false;
    try {
        // Declared inside the try block, so the scope is already closed when the handler runs.
        platform::RecoverableFatalScope scope;
        list.GetAt(0);
    } catch (const platform::RecoverableFatal&) {
        unwound = true;
    }
    ASSERT_TRUE(unwound);
    EXPECT_FALSE(list.IsItemLoaded(0));
    EXPECT_FALSE(list.IsItemLoading(0));
    // Once the file reads, the item loads as any other.
    CLibraryTestItem::s_pAfterRead = nullptr;
    CLibraryTestItem* item = list.GetAt(0);
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->m_Name.GetCString(), "bad");
}

TEST_F(ObjectFileArrayTest, AStrictLibraryAnswersNullOnceThenEndsTheProcess)
{
    m_Work.Write("Items/Wrong.LIBITEM", "CTestRecord\r\n{\r\nName=x\r\n}\r\n");
    m_Work.Write("Items/Right.LIBITEM", ItemFile("right"));
    CLibraryTestList list;
    list.Initialise(nullptr, "Items", 0);
    // Names are sorted, so "Right" is item 0 and "Wrong" is item 1.
    ASSERT_EQ(list.Find("Wrong", -1), 1);
    EXPECT_TRUE(list.IsStrict());
    // The first failure answers null and keeps its reason; the next request for the same item ends
    // the process.
    EXPECT_EQ(list.GetAt(1), nullptr);
    EXPECT_STREQ(list.GetLastErrorText().GetCString(), "File contains invalid class type of CTestRecord");
    // A good load in between does not wipe out the failure remembered for "Wrong", as the exit
    // below shows.
    EXPECT_NE(list.GetAt(0), nullptr);
    // The report names the file and keeps the reason.
    EXPECT_EXIT(list.GetAt(1), testing::ExitedWithCode(255),
        "Fatal Error: Error loading file \"Items/Wrong\\.LIBITEM\": File contains invalid class type of "
        "CTestRecord");

    // A file that vanished after the enumeration, and one emptied.
    m_Work.Write("Items/Gone.LIBITEM", ItemFile("gone"));
    // A lone line break counts as an empty file.
    m_Work.Write("Items/Empty.LIBITEM", "\r\n");
    // Initialising again starts a new search, which picks up the two files just written.
    list.Initialise(nullptr, "Items", 0);
    const int32_t gone = list.Find("Gone", -1);
    const int32_t empty = list.Find("Empty", -1);
    ASSERT_GE(gone, 0);
    ASSERT_GE(empty, 0);
    // Removed after the search, so the entry exists while its file does not. The removal goes past
    // the platform layer, so its remembered disk names are cleared by hand.
    std::filesystem::remove(m_Work.Path() + "/Items/Gone.LIBITEM");
    platform::ClearDiskNameCache();
    // The first failure has to happen outside EXPECT_EXIT, so that the request in the child
    // process is already the second one.
    EXPECT_EQ(list.GetAt(uint32_t(gone)), nullptr);
    EXPECT_EXIT(list.GetAt(uint32_t(gone)), testing::ExitedWithCode(255),
        "Error loading file \"Items/Gone\\.LIBITEM\": the file is missing or cannot be read");
    EXPECT_EQ(list.GetAt(uint32_t(empty)), nullptr);
    EXPECT_STREQ(list.GetLastErrorText().GetCString(), "the file is empty");
    EXPECT_EXIT(list.GetAt(uint32_t(empty)), testing::ExitedWithCode(255),
        "Error loading file \"Items/Empty\\.LIBITEM\": the file is empty");
}

TEST_F(ObjectFileArrayTest, ALenientLibraryKeepsAnsweringNull)
{
    m_Work.Write("Items/Unknown.LIBITEM", "CNoSuchClassAnywhere\r\n{\r\n}\r\n");
    CLibraryTestList list;
    // Turns off the end of the process on a repeated failure; the second request below would
    // otherwise not return.
    list.SetStrict(false);
    list.Initialise(nullptr, "Items", 0);
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_STREQ(list.GetLastErrorText().GetCString(), "Corrupt file (no class name)");
    EXPECT_EQ(list.GetAt(0), nullptr);
    // Loading everything also passes over the bad file and leaves its entry empty.
    list.LoadAll();
    EXPECT_FALSE(list.IsItemLoaded(0));
}

TEST_F(ObjectFileArrayTest, RenamesAndRemovalsKeepTheTreeAndOldNamesWorking)
{
    for (const char* name : { "Items/A.LIBITEM", "Items/B.LIBITEM", "Items/Sub/C.LIBITEM" })
        m_Work.Write(name, ItemFile("x"));
    CLibraryTestList list;
    list.Initialise(nullptr, "Items", 0);
    auto* tree = static_cast<CDirectoryTree*>(list.GetTree());
    // The root and "Sub".
    EXPECT_EQ(tree->GetFolderCount(), 2u);

    // Renames "Sub/C". Nothing is left in "Sub", so the tree drops that folder and one remains.
    // The list gives up its sorted state although A, B, Top happen to be in order.
    list.SetItemName(2, "Top");
    EXPECT_FALSE(list.IsSorted());
    EXPECT_EQ(tree->GetFolderCount(), 1u);
    // Maps the old name to index 2, so a search for "Sub/C" in any case still finds the renamed
    // item.
    list.GetRemapList().Add(new CRemapListItem(CJString("Sub/C"), 2));
    EXPECT_EQ(list.Find("Top", -1), 2);
    EXPECT_EQ(list.Find("sub/c", -1), 2);
    EXPECT_EQ(list.Find("Missing", -1), -1);

    // Later entries move down by one: "B" becomes 0 and "Top" becomes 1.
    list.RemoveEntry(0);
    EXPECT_EQ(Names(list), (std::vector<std::string> { "B", "Top" }));
    EXPECT_EQ(tree->GetItemCount(), 2u);
    list.RemoveEntry(7); // past the end: nothing
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(tree->GetItemCount(), 0u);
}

TEST_F(ObjectFileArrayTest, ItemPathsStayBelowTheDataFolderAndMayBeLong)
{
    // The relative path has 6 + 120 + 1 + 120 + 4 = 251 characters, and 259 with ".LIBITEM". With
    // the work folder in front it passes 260, while each folder name stays short enough for common
    // file systems.
    const std::string deep = "Items/" + std::string(120, 'd') + "/" + std::string(120, 'e') + "/Far";
    m_Work.Write(deep + ".LIBITEM", ItemFile("far"));
    // Lies outside "Items", so the search does not list it and the count stays 1.
    m_Work.Write("Top/Abs.LIBITEM", ItemFile("rooted"));
    CLibraryTestList list;
    list.Initialise(nullptr, "Items", 0);
    ASSERT_EQ(list.GetCount(), 1u);
    CJString path;
    EXPECT_EQ(std::string(list.GetItemFilePath(0, path).GetCString()), deep + ".LIBITEM");
    ASSERT_NE(list.GetAt(0), nullptr);
    EXPECT_EQ(list.GetAt(0)->m_Name, "far");

    // An entry named from the root is a path below the data folder.
    const uint32_t rooted = list.AddEntry(nullptr, "/Top/Abs");
    EXPECT_STREQ(list.GetItemFilePath(rooted, path).GetCString(), "Top/Abs.LIBITEM");
    ASSERT_NE(list.GetAt(rooted), nullptr);
    EXPECT_EQ(list.GetAt(rooted)->m_Name, "rooted");
}

TEST_F(ObjectFileArrayTest, ObjectFilePathsAreKnownOnlyForHeldObjectsOfTheClass)
{
    m_Work.Write("Items/A.LIBITEM", ItemFile("alpha"));
    CLibraryTestList list;
    // Of the right class but never part of the library, so it has no path.
    CLibraryTestItem loose;
    list.Initialise(nullptr, "Items", 0);
    CJString path("untouched");
    EXPECT_FALSE(list.GetObjectFilePath(&loose, &path)); // still pending
    CLibraryTestItem* held = list.GetAt(0);
    EXPECT_TRUE(list.GetObjectFilePath(held, &path));
    EXPECT_STREQ(path.GetCString(), "Items/A.LIBITEM");
    // Set back to a known text, so that the last check can show that neither failed call wrote to
    // it.
    path = "untouched";
    EXPECT_FALSE(list.GetObjectFilePath(&loose, &path));
    CTestRecord other;
    EXPECT_FALSE(list.GetObjectFilePath(&other, &path));
    EXPECT_STREQ(path.GetCString(), "untouched");
}

TEST_F(ObjectFileArrayTest, NewFileOptionsDescribeTheLibrary)
{
    CLibraryTestList list;
    // Only the part before the bar counts as the folder, which the options then report.
    list.Initialise(nullptr, "Items|ignored", 0);
    CNewFileOptions* options = list.GetNewFileOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->m_Folder, "Items");
    EXPECT_EQ(options->m_FileType, ".LIBITEM");
    // The display name is the class name without its leading "C".
    EXPECT_EQ(options->m_ClassDisplayName, "LibraryTestItem");
    EXPECT_EQ(options->GetClassToCreate(), CLibraryTestItem::SGetClassInfo());
    // The options are created for the caller, who must delete them.
    delete options;

    CLibraryTestList folders({ "", "", true });
    // Items that are folders have no single file to create, so there are no options.
    EXPECT_EQ(folders.GetNewFileOptions(), nullptr);
}

TEST_F(ObjectFileArrayTest, TheSkinThemeListLoadsConcreteSkinsAndMakesNoAbstractOnes)
{
    m_Work.Write("Skins/Blue.JWindowSkin", "CLibraryTestSkin\r\n{\r\nColour=blue\r\n}\r\n");
    // The extension matches in any case, so this file is listed. Its wrong class shows only when
    // the item is loaded.
    m_Work.Write("Skins/Odd.jwindowskin", ItemFile("not a skin"));
    CSkinThemeList skins;
    skins.SetStrict(false);
    skins.Initialise(nullptr, "Skins", 0);
    ASSERT_EQ(Names(skins), (std::vector<std::string> { "Blue", "Odd" }));
    auto* blue = static_cast<CLibraryTestSkin*>(skins.GetAt(0));
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->m_Colour, "blue");
    EXPECT_EQ(skins.GetAt(1), nullptr);
    EXPECT_STREQ(
        skins.GetLastErrorText().GetCString(), "File contains invalid class type of CLibraryTestItem");

    EXPECT_TRUE(CSkinTheme::SGetClassInfo()->IsAbstract());
    // A new item would need an object of the abstract class, so the answer is -1 and the count
    // stays 2.
    EXPECT_EQ(skins.AddItem("New"), -1);
    EXPECT_EQ(skins.GetCount(), 2u);
    CNewFileOptions* options = skins.GetNewFileOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->m_FileType, ".JWindowSkin");
    EXPECT_EQ(options->m_ClassDisplayName, "SkinTheme");
    delete options;
    // The themes' picture is the editors' factory: none until it is installed.
    const BrowserItemFactory installed = SetSkinThemeBrowserItemFactory(nullptr);
    // The setter returned the factory it replaced, so it can be put back below and later tests
    // find it unchanged.
    EXPECT_EQ(skins.GetBrowserHook(), nullptr);
    SetSkinThemeBrowserItemFactory(installed);
    EXPECT_EQ(skins.GetBrowserHook(), installed);

    // One process-wide library serves the toolkit and the game.
    EXPECT_EQ(&CSkinThemeList::GetInstance(), &CSkinThemeList::GetInstance());
    EXPECT_NE(&CSkinThemeList::GetInstance(), &skins);
}

// A library in insertion order answers from an index of its names; every
// answer must stay the linear search's, across the changes that move,
// rename, add or remove names after the index was built.
TEST_F(ObjectFileArrayTest, AnUnsortedLibraryFindsWhatTheLinearSearchFinds)
{
    // Filled by hand and never searched, so the entries keep the order in which they are added.
    CLibraryTestList list;
    for (const char* name : { "Alpha", "ALPHA", "Sub/Beta", "Gamma", "gamma", "Beta" })
        list.AddEntry(nullptr, name);
    ASSERT_FALSE(list.IsSorted());
    // Besides plain names there are other cases, a folder that is not there, beginnings and
    // extensions of names, the empty text and bare folder parts, where an index could easily
    // differ from a search.
    const char* queries[] = { "alpha", "ALPHA", "Alpha", "beta", "SUB/BETA", "Other/Beta", "GAMMA", "Gam",
        "Gammas", "Delta", "", "Sub", "sub/" };
    // Compares Find with FindLinear for both argument types, and once more with item 1 as the
    // hint. It says only that the two agree; the fixed numbers between the calls say which answer
    // is right.
    auto expectLinear = [&](const char* when) {
        for (const char* query : queries) {
            SCOPED_TRACE(std::string(when) + ": " + query);
            EXPECT_EQ(list.Find(query, -1), list.FindLinear(CJString(query), -1));
            EXPECT_EQ(list.Find(CJString(query), -1), list.FindLinear(CJString(query), -1));
            // A hint that names the item wins, as in the linear search.
            EXPECT_EQ(list.Find(query, 1), list.FindLinear(CJString(query), 1));
        }
    };
    expectLinear("filled");
    // First match in insertion order, whatever the case.
    EXPECT_EQ(list.Find("alpha", -1), 0);
    EXPECT_EQ(list.Find("GAMMA", -1), 3);
    // "Beta" is an item; "Other/Beta" finds the first item whose file-name
    // part is "Beta".
    EXPECT_EQ(list.Find("beta", -1), 5);
    // There is no entry "Other/Beta", so the file-name part decides, and "Sub/Beta" at 2 comes
    // before "Beta" at 5.
    EXPECT_EQ(list.Find("Other/Beta", -1), 2);

    // The list now starts with Delta, ALPHA, so "alpha" moves on from 0 to the next match at 1.
    list.SetItemName(0, "Delta");
    EXPECT_EQ(list.Find("alpha", -1), 1);
    expectLinear("renamed");
    // With ALPHA gone no entry matches, and the later ones move down: Delta, Sub/Beta, Gamma,
    // gamma, Beta.
    list.RemoveEntry(1);
    EXPECT_EQ(list.Find("alpha", -1), -1);
    expectLinear("removed");
    // Goes to index 5, while the "delta" added next goes to 6. A search for "delta" still answers
    // 0, because the earlier "Delta" matches first.
    list.AddEntry(nullptr, "alpha");
    list.AddEntry(nullptr, "delta");
    EXPECT_EQ(list.Find("ALPHA", -1), 5);
    EXPECT_EQ(list.Find("delta", -1), 0);
    expectLinear("appended");
    list.RemoveAll();
    // An index that kept its old names would still find "alpha" in the emptied list.
    EXPECT_EQ(list.Find("alpha", -1), -1);
    list.AddEntry(nullptr, "Alpha");
    EXPECT_EQ(list.Find("alpha", -1), 0);
    expectLinear("emptied and refilled");
}

} // namespace
