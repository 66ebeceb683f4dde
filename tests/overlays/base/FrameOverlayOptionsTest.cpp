// Overlay option files: drawing a file (the list rule, the context it
// leaves), lookup by ID, their stored forms, and the library over a private
// data folder: lazy sorted enumeration, entry 0 past the end, one load per
// file, the refusal of another root class, new items and files.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/files/ZipFixture.h"
#include "foundation/lists/ItemUsageStats.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"
#include "objects/libraries/NewFileOptions.h"
#include "objects/properties/Property.h"
#include "objects/reflection/ClassInfo.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/base/FrameOverlayOptionsList.h"
#include "overlays/base/OverlayBaseTestClasses.h"
#include "overlays/base/OverlayTestStreams.h"
#include "overlays/text/TextSubstitution.h"

namespace {

// A layout: a picture "Title", a group holding "Score", a null entry and a
// picture "Back", with preview substitutions.
std::unique_ptr<CFrameOverlayOptions> MakeLayout()
{
    auto layout = std::make_unique<CFrameOverlayOptions>();
    layout->ResetToDefaults();
    layout->m_TextFont = 0;
    // The overlays are made with new and handed over as raw pointers; no test deletes them
    // afterwards.
    auto* title = new COvBaseTestPicture("Title", 10, 20);
    title->m_Opacity = 0.5f;
    title->m_ToolTip = "The %s[Name]";
    layout->AddOverlay(title);
    auto* group = new COvBaseTestGroup("Scores");
    group->Add(new COvBaseTestPicture("Score", 1, 2));
    layout->AddOverlay(group);
    // The null entry takes up index 2, which puts "Back" at index 3. Tests below use these
    // positions, so adding or moving an entry here means changing their indices.
    layout->AddOverlay(nullptr);
    layout->AddOverlay(new COvBaseTestPicture("Back", -5, 7));
    layout->m_pPreviewSubstitutions.Reset(new CTextSubstitutionList);
    layout->m_pPreviewSubstitutions->Add("%s[Name]", "Game");
    return layout;
}

// The cast is unchecked. In the layout from MakeLayout it suits indices 0 and 3; index 1 is a
// group and index 2 is null.
COvBaseTestPicture* PictureAt(CFrameOverlayOptions& layout, uint32_t index)
{
    return static_cast<COvBaseTestPicture*>(layout.GetOverlayAt(index));
}

TEST(FrameOverlayOptions, DrawOverlaysDrawsTheListInOrderAndLeavesItselfAsTheOptions)
{
    std::unique_ptr<CFrameOverlayOptions> layout = MakeLayout();
    CFrameOverlayDrawContext context;
    // Both values differ from a fresh context's (opacity 1, not animating), so the checks below
    // can tell a restored or cleared field from an untouched one.
    context.m_Opacity = 0.5f;
    context.m_bAnimating = true;
    layout->DrawOverlays(context);
    // The options pointer stays set after the draw, whereas the opacity is put back to the
    // caller's 0.5.
    EXPECT_EQ(context.m_pOptions, layout.get());
    EXPECT_EQ(context.m_Opacity, 0.5f);
    // "Title" has its own 0.5, so it sees 0.5 x 0.5 = 0.25. "Back" keeps the default opacity 1 and
    // sees the context's 0.5.
    EXPECT_EQ(PictureAt(*layout, 0)->m_SeenOpacity, 0.25f);
    EXPECT_EQ(PictureAt(*layout, 3)->m_SeenOpacity, 0.5f);
    EXPECT_FALSE(PictureAt(*layout, 3)->m_bSeenAnimating);
    // The child is reached through its group: a count of 1 shows that drawing the list went into
    // the group, and did so once.
    auto* group = static_cast<COvBaseTestGroup*>(layout->GetOverlayAt(1));
    EXPECT_EQ(static_cast<COvBaseTestPicture*>(group->m_Overlays[0].Get())->m_DrawCount, 1u);
}

TEST(FrameOverlayOptions, DrawOnFrameStartsFromTheDefaultsAndKeepsNoToolTips)
{
    std::unique_ptr<CFrameOverlayOptions> layout = MakeLayout();
    CFrame target;
    target.Create(80, 60, 32);
    CFrame picture;
    picture.Create(4, 4, 32);
    picture.FillWithColor(CColor(255, 255, 255, 255));
    COvBaseTestPicture* title = PictureAt(*layout, 0);
    // The overlay is given the address of a local frame, which has to outlive both draws below.
    title->m_pPicture = &picture;
    CTextSubstitutionList substitutions;
    layout->DrawOnFrame(&target, &substitutions, true, nullptr);
    EXPECT_EQ(title->m_SeenOpacity, 0.5f); // 1 x the overlay's 0.5
    EXPECT_NE(title->m_pSeenTarget, &target); // faded: drawn through a proxy
    EXPECT_TRUE(title->m_bSeenEditing);
    EXPECT_EQ(title->m_pSeenSubstitutions, &substitutions);
    // Passing null for the pointer reaches the overlay as -1, -1, the value that means no pointer.
    EXPECT_EQ(title->m_SeenPointer.x, -1);
    EXPECT_EQ(title->m_SeenPointer.y, -1);
    // The 4 x 4 picture at (10, 20) covers x 10 to 13 and y 20 to 23, so (11, 21) lies inside it
    // and must have been painted.
    EXPECT_NE(target.GetPixel(11, 21), 0u);

    const CPoint pointer { 11, 21 };
    // The second draw reverses each argument of the first: no substitutions, not editing, a
    // pointer. What the overlay then sees must come from this call, with nothing left over from
    // the one before.
    layout->DrawOnFrame(&target, nullptr, false, &pointer);
    EXPECT_EQ(title->m_DrawCount, 2u);
    EXPECT_FALSE(title->m_bSeenEditing);
    EXPECT_EQ(title->m_pSeenSubstitutions, nullptr);
    EXPECT_EQ(title->m_SeenPointer.x, 11);
    EXPECT_EQ(title->m_SeenPointer.y, 21);
}

// Each lookup is spelled in another case than the stored ID, so a match also shows that case is
// ignored. "Score" and "Scores" differ by one letter, which would expose a lookup that accepts a
// prefix.
TEST(FrameOverlayOptions, FindByIdSearchesInsideFirstThenTheOverlaysOwnId)
{
    std::unique_ptr<CFrameOverlayOptions> layout = MakeLayout();
    EXPECT_EQ(layout->FindById(CJString("title"), nullptr, nullptr), layout->GetOverlayAt(0));
    auto* group = static_cast<COvBaseTestGroup*>(layout->GetOverlayAt(1));
    EXPECT_EQ(layout->FindById(CJString("SCORE"), nullptr, nullptr), group->m_Overlays[0].Get());
    // The group does not find itself; the file finds it by its own ID.
    EXPECT_EQ(layout->FindById(CJString("scores"), nullptr, nullptr), group);
    EXPECT_EQ(layout->FindById(CJString("back"), nullptr, nullptr), layout->GetOverlayAt(3));
    EXPECT_EQ(layout->FindById(CJString("missing"), nullptr, nullptr), nullptr);
    // No overlay in the layout has an empty ID, and the null entry must not count as a match
    // either.
    EXPECT_EQ(layout->FindById(CJString(""), nullptr, nullptr), nullptr);
}

// The class name and keys are written out as literals, so renaming one in the code fails here
// before stored files stop loading.
TEST(FrameOverlayOptions, TheClassAndItsKeysAreThoseStoredFilesUse)
{
    CClassInfo* record = CFrameOverlayOptions::SGetClassInfo();
    EXPECT_STREQ(record->GetName(), "CFrameOverlayOptions");
    // "Preview/" is the editor's group; files key the rest.
    for (const char* key :
        { "Text Font", "Frame To Preview On", "Text Overlays", "Preview Text Substitution List" })
        EXPECT_NE(record->FindProperty(key), nullptr) << key;
    // Defaults are checked after ResetToDefaults, the same call MakeLayout starts from: no
    // overlays, and no substitution list until one is set.
    CFrameOverlayOptions layout;
    layout.ResetToDefaults();
    EXPECT_EQ(layout.m_TextFont, 0u);
    EXPECT_EQ(layout.m_PreviewFrame, 0u);
    EXPECT_EQ(layout.GetOverlayCount(), 0u);
    EXPECT_FALSE(layout.m_pPreviewSubstitutions);
}

// The text form is compared as a whole object, the binary record property by property. Both start
// from MakeLayout, so nested groups, the null entry and the substitutions pass through each form.
TEST(FrameOverlayOptions, ALayoutReadsBackFromItsTextFormAndItsBinaryRecord)
{
    std::unique_ptr<CFrameOverlayOptions> layout = MakeLayout();
    const std::string text = overlaytest::TextFormOf(*layout);
    for (const char* key : { "Text Overlays", "Array Item=COvBaseTestPicture", "Array Item=COvBaseTestGroup",
             "Preview Text Substitution List=CTextSubstitutionList" })
        EXPECT_NE(text.find(key), std::string::npos) << key << "\n" << text;
    // The reader returns a new object of whatever class the text names, which is why it is held as
    // a CObject and owned here.
    std::unique_ptr<CObject> read(overlaytest::ReadTextForm(text));
    ASSERT_NE(read, nullptr) << text;
    EXPECT_TRUE(read->IsEqual(*layout)) << text << "\n---\n" << overlaytest::TextFormOf(*read);

    // The binary record keeps the library choices by name; these libraries
    // are empty here, so only the overlays and the substitutions are
    // compared.
    CFrameOverlayOptions binary;
    ASSERT_TRUE(overlaytest::ReadBinaryRecord(overlaytest::BinaryRecordOf(*layout), binary));
    CClassInfo* record = CFrameOverlayOptions::SGetClassInfo();
    for (const char* key : { "Text Overlays", "Preview Text Substitution List" }) {
        const CProperty* property = record->FindProperty(key);
        ASSERT_NE(property, nullptr);
        // The property compares its own field in the two objects, which leaves the library choices
        // out of the comparison.
        EXPECT_TRUE(property->IsEqual(&binary, layout.get(), *property)) << key;
    }
    ASSERT_EQ(binary.GetOverlayCount(), 4u);
    // The null entry has to survive as an entry. If it were dropped on writing, the count would be
    // 3 and "Back" would move to index 2.
    EXPECT_EQ(binary.GetOverlayAt(2), nullptr);
    EXPECT_EQ(PictureAt(binary, 3)->m_Position.x, -5);
}

// The library over a private data folder.
class FrameOverlayOptionsListTest : public testing::Test {
protected:
    // A failed ASSERT_TRUE returns from this helper alone; the test that called it carries on with
    // the failure recorded.
    void WriteLayout(const char* path, CFrameOverlayOptions& layout)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(layout.SaveToFile(path, 0)) << path;
    }

    // Files written through this member and files saved to relative paths such as
    // "Resources/splash.FOO" end up in the same folder, the one the library enumerates. The member
    // lives as long as the fixture, so each test starts with its own folder.
    zipfixture::ScopedWorkFolder m_Work;
};

// Three layouts and one stray text file are written out of order. The library must list the three
// by path without extension, take ".foo" as well as ".FOO", and leave Notes.txt out.
TEST_F(FrameOverlayOptionsListTest, TheLibrarySortsOnFirstNeedAndReadsEntryZeroPastTheEnd)
{
    std::unique_ptr<CFrameOverlayOptions> layout = MakeLayout();
    WriteLayout("Resources/splash.FOO", *layout);
    CFrameOverlayOptions plain;
    plain.ResetToDefaults();
    WriteLayout("Resources/Menus/Main.foo", plain);
    m_Work.Write("Resources/CompanyLogo.FOO", "CFrameOverlayOptions\r\n{\r\n}\r\n");
    m_Work.Write("Resources/Notes.txt", "not a layout");

    CFrameOverlayOptionsList list;
    list.Initialise(nullptr, "Resources", 0);
    // Initialise does not scan the folder; the GetCount on the next line does. The files therefore
    // have to exist by the first query, not by Initialise.
    EXPECT_FALSE(list.IsEnumerated());
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_TRUE(list.IsEnumerated());
    EXPECT_STREQ(list.GetItemName(0), "CompanyLogo");
    EXPECT_STREQ(list.GetItemName(1), "Menus/Main");
    EXPECT_STREQ(list.GetItemName(2), "splash");

    // Stored as "splash" and asked for as "Splash": names are found whatever their case. Index 2
    // is its place in the sorted order.
    const int32_t splash = list.Find("Splash", -1);
    ASSERT_EQ(splash, 2);
    CFrameOverlayOptions* read = list.GetAt(uint32_t(splash));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(*layout));
    // A second access returns the same object, and the load count of 1 confirms that the file was
    // not read again.
    EXPECT_EQ(list.GetAt(uint32_t(splash)), read);
    EXPECT_EQ(list.GetItemInfo(uint32_t(splash))->m_LoadCount, 1u);
    EXPECT_EQ(list.GetItemClassInfo(uint32_t(splash)), CFrameOverlayOptions::SGetClassInfo());
    EXPECT_EQ(read->FindById(CJString("title"), nullptr, nullptr), read->GetOverlayAt(0));

    // With three entries, index 3 is past the end and gives entry 0. Entry 1 has not been asked
    // for by index, so it must still be unloaded.
    EXPECT_EQ(list.GetAt(list.GetCount()), list.GetAt(0));
    EXPECT_FALSE(list.IsItemLoaded(1));
    // The layouts' picture is the editors' factory: none until it is installed.
    const BrowserItemFactory installed = SetFrameOverlayBrowserItemFactory(nullptr);
    EXPECT_EQ(list.GetBrowserHook(), nullptr);
    // The factory belongs to the process, not to this list, so the one taken out above is put back
    // before the test ends. The list was initialised earlier, so the hook is looked up when asked
    // for.
    SetFrameOverlayBrowserItemFactory(installed);
    EXPECT_EQ(list.GetBrowserHook(), installed);
}

// With no entries there is no entry 0 to fall back on, so an index past the end gives null as
// well.
TEST_F(FrameOverlayOptionsListTest, AnEmptyLibraryAnswersNull)
{
    CFrameOverlayOptionsList list;
    list.Initialise(nullptr, "Resources", 0);
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(list.GetAt(7), nullptr);
}

TEST_F(FrameOverlayOptionsListTest, AFileWhoseRootIsAnOverlayEndsTheProgram)
{
    m_Work.Write("Resources/Wrong.FOO", "CBoxFrameOverlay\r\n{\r\n\tID=Title\r\n}\r\n");
    CFrameOverlayOptionsList list;
    list.Initialise(nullptr, "Resources", 0);
    // The file is counted by its name; its root class is not examined until the entry is read.
    ASSERT_EQ(list.GetCount(), 1u);
    // The first access answers null and keeps the reason; strict, the next
    // one reports it.
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_STREQ(list.GetLastErrorText().GetCString(), "File contains invalid class type of CBoxFrameOverlay");
    // EXPECT_EXIT runs the call in a child process and matches the pattern against its error
    // output, so the test itself survives the exit.
    EXPECT_EXIT(list.GetAt(0), testing::ExitedWithCode(255), "File contains invalid class type of CBoxFrameOverlay");
}

TEST_F(FrameOverlayOptionsListTest, DamagedFilesEndTheProgram)
{
    const struct {
        const char* what;
        const char* bytes;
        const char* report;
    } cases[] = {
        { "an unknown overlay class",
            "CFrameOverlayOptions\r\n{\r\n\tText Overlays=Array\r\n\t{\r\n\t\tArray Item=CNoSuchOverlay\r\n"
            "\t\t{\r\n\t\t}\r\n\t}\r\n}\r\n",
            "CNoSuchOverlay" },
        { "a substitution list where an overlay goes",
            "CFrameOverlayOptions\r\n{\r\n\tText Overlays=Array\r\n\t{\r\n\t\tArray Item=CTextSubstitutionList\r\n"
            "\t\t{\r\n\t\t}\r\n\t}\r\n}\r\n",
            "CTextSubstitutionList" },
        { "no class line", "\x01\x02\x03", "there is no class with that name" },
    };
    // Each round overwrites the same file, which keeps the count at 1, and uses a new list, so
    // nothing loaded in an earlier round is reused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_Work.Write("Resources/Damaged.FOO", c.bytes);
        CFrameOverlayOptionsList list;
        list.Initialise(nullptr, "Resources", 0);
        ASSERT_EQ(list.GetCount(), 1u);
        // Both accesses run inside the child process, since the first may just return null and
        // keep the reason while the second reports it.
        EXPECT_EXIT(
            {
                list.GetAt(0);
                list.GetAt(0);
            },
            testing::ExitedWithCode(255), c.report);
    }
}

TEST_F(FrameOverlayOptionsListTest, NewItemsAndFilesAreSavedAndReadBack)
{
    std::filesystem::create_directories("Resources");
    // Only a registered library knows where its objects are saved; the
    // registry keeps it for the rest of the process.
    static CFrameOverlayOptionsList* registered = new CFrameOverlayOptionsList;
    CFrameOverlayOptionsList& list = *registered;
    list.Initialise("Overlay option test files", "Resources", 0);

    // The caller owns the returned options. They are reused for two new files below, with the name
    // and template changed in between.
    std::unique_ptr<CNewFileOptions> options(list.GetNewFileOptions());
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->m_FileType, ".FOO");
    EXPECT_EQ(options->m_Folder, "Resources");
    EXPECT_EQ(options->m_ClassDisplayName, "FrameOverlayOptions");
    auto* classOptions = dynamic_cast<CNewFileOptionsCObject*>(options.get());
    ASSERT_NE(classOptions, nullptr);
    EXPECT_EQ(classOptions->m_pCreateClass, CFrameOverlayOptions::SGetClassInfo());
    EXPECT_EQ(classOptions->m_pOfferedClass, CFrameOverlayOptions::SGetClassInfo());

    // AddItem takes the file name with its extension, while the item is listed without it.
    const int32_t item = list.AddItem("Blank.FOO");
    ASSERT_GE(item, 0);
    EXPECT_STREQ(list.GetItemName(uint32_t(item)), "Blank");

    std::unique_ptr<CFrameOverlayOptions> layout = MakeLayout();
    // No extension here, but "Fresh.FOO" below has one; both forms must produce a file the library
    // can read.
    options->m_FileName = "Made";
    options->m_pTemplate = layout.get();
    const int32_t made = list.AddNewFile(options.get());
    ASSERT_GE(made, 0);
    // The template stays the test's own object: the library must hold a different one, because the
    // unique_ptr will delete the template.
    EXPECT_NE(list.GetAt(uint32_t(made)), layout.get());

    // A second library over the same folder has nothing in memory, so what it returns was read
    // from disk. It expects two files because "Fresh" is added later.
    CFrameOverlayOptionsList reread;
    reread.Initialise(nullptr, "Resources", 0);
    ASSERT_EQ(reread.GetCount(), 2u);
    CFrameOverlayOptions blank;
    blank.ResetToDefaults();
    CFrameOverlayOptions* readBlank = reread.GetAt(uint32_t(reread.Find("Blank", -1)));
    ASSERT_NE(readBlank, nullptr);
    EXPECT_TRUE(readBlank->IsEqual(blank));
    CFrameOverlayOptions* readMade = reread.GetAt(uint32_t(reread.Find("Made", -1)));
    ASSERT_NE(readMade, nullptr);
    EXPECT_TRUE(readMade->IsEqual(*layout));

    // Without a template the options' class is made.
    options->m_pTemplate = nullptr;
    options->m_FileName = "Fresh.FOO";
    const int32_t fresh = list.AddNewFile(options.get());
    ASSERT_GE(fresh, 0);
    ASSERT_NE(list.GetAt(uint32_t(fresh)), nullptr);
    // An object made from the class alone must equal one that was just reset to its defaults.
    EXPECT_TRUE(list.GetAt(uint32_t(fresh))->IsEqual(blank));
}

// Repeated calls must return the same library. It is checked without Initialise, so the class,
// strictness and file type are known before a folder is set.
TEST(FrameOverlayOptionsList, TheGlobalLibraryTakesOverlayOptionFiles)
{
    CFrameOverlayOptionsList& list = GetFrameOverlayOptionsList();
    EXPECT_EQ(&list, &GetFrameOverlayOptionsList());
    EXPECT_EQ(list.GetObjectClassInfo(), CFrameOverlayOptions::SGetClassInfo());
    EXPECT_TRUE(list.IsStrict());
    std::vector<CJString> types;
    list.GetFileTypes(types);
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0], ".FOO");
}

} // namespace
