// The general-object library over a fixture data folder: the game's two
// objects read as their classes with their values, lookups that must fail,
// one entry for names equal but for case, new entries from the editors, and
// the two classes written and read back through the object model.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/files/ZipFixture.h"
#include "foundation/text/String.h"
#include "game/core/GeneralObjectList.h"
#include "game/core/LevelSelectStyleSheet.h"
#include "game/core/LoadingFeedbackDisplayOptions.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "graphics/shapes/Shape2D.h"
#include "objects/libraries/NewFileOptions.h"
#include "objects/properties/Property.h"
#include "objects/reflection/ClassInfo.h"

namespace {

using Marolvent::CShape2D;

// The keys must match the property names the class registers, "Positon" included. The colours give
// three numbers, and they load with an alpha of 255.
const char* const kLoadingOptions = "CLoadingFeedbackDisplayOptions\r\n"
                                    "{\r\n"
                                    "\tSequence To Use=Loading/Spinner\r\n"
                                    "\tX Positon=120\r\n"
                                    "\tY Positon=88\r\n"
                                    "\tFill Color=1,2,3\r\n"
                                    "\tOutline Color=4,5,6\r\n"
                                    "}\r\n";

// The "C" entry carries two points, a control point and an end point, so it loads as a quadratic
// curve and not as a cubic one.
const char* const kStyleSheet
    = "CLevelSelectStyleSheet\r\n"
      "{\r\n"
      "\tProgress Path=[ ] :M 40, 60 :L 760, 60 :C 790, 300, 760, 540 :L 40, 540\r\n"
      "}\r\n";

// A private data folder, and a sequence library holding the one sequence
// the options name. The process-wide general-object library reads the
// folder afresh in each test.
class GeneralObjects : public testing::Test {
protected:
    // Fills both process-wide libraries for one test. The order matters: the sequences exist
    // before any options object can look up its sequence by name, and the files are written before
    // the object library scans the folder.
    void SetUp() override
    {
        SetDataFolder(".");
        CSequenceList& sequences = GetSequenceList();
        sequences.RemoveAll();
        // Takes the first place, so that the spinner's index differs from 0, the default of
        // m_Sequence. Without it, a sequence name that failed to load could pass for a correct
        // one.
        sequences.AddEntry(new CSequence, "Placeholder");
        m_Spinner = sequences.AddEntry(new CSequence, "Loading/Spinner");
        m_Work.Write("Resources/Loading Feedback Display Options.Object.txt", kLoadingOptions);
        m_Work.Write("Resources/Menus/LevelSelectButtonPositions.Object.txt", kStyleSheet);
        // This file and the next lack the ".Object.txt" ending and must stay out of the library,
        // which is why the tests count two entries.
        m_Work.Write("Resources/Notes.txt", "not an object");
        m_Work.Write("Resources/CompanyLogo.FOO", "CFrameOverlayOptions\r\n{\r\n}\r\n");
        GetGeneralObjectList().Initialise(nullptr, "Resources", 0);
    }
    // Both libraries outlive the fixture, so they are emptied here to keep one test's entries from
    // reaching the next.
    void TearDown() override
    {
        GetGeneralObjectList().RemoveAll();
        GetSequenceList().RemoveAll();
    }

    zipfixture::ScopedWorkFolder m_Work;
    // The spinner's index in the sequence library, which is what the loaded options are expected
    // to hold.
    uint32_t m_Spinner = 0;
};

TEST_F(GeneralObjects, TheGamesTwoObjectsLoadAsTheirClassesWithTheirValues)
{
    CGeneralObjectList& library = GetGeneralObjectList();
    ASSERT_EQ(library.GetCount(), 2u);
    // An entry is named by its path below "Resources", without the ".Object.txt" ending; a
    // sub-folder stays in the name, as the next line shows.
    EXPECT_STREQ(library.GetItemName(0), "Loading Feedback Display Options");
    EXPECT_STREQ(library.GetItemName(1), "Menus/LevelSelectButtonPositions");

    auto* options
        = GetGeneralObjectOrFail<CLoadingFeedbackDisplayOptions>("Loading Feedback Display Options");
    EXPECT_EQ(options->GetClassInfo(), CLoadingFeedbackDisplayOptions::SGetClassInfo());
    // The file names the sequence in text, while the loaded object holds its index in the sequence
    // library.
    EXPECT_EQ(options->m_Sequence, m_Spinner);
    EXPECT_EQ(options->m_X, 120);
    EXPECT_EQ(options->m_Y, 88);
    EXPECT_EQ(options->m_FillColor.GetPixel32(), CColor(1, 2, 3, 255).GetPixel32());
    EXPECT_EQ(options->m_OutlineColor.GetPixel32(), CColor(4, 5, 6, 255).GetPixel32());
    // Loaded once: the library keeps it.
    EXPECT_EQ(
        GetGeneralObjectOrFail<CLoadingFeedbackDisplayOptions>("loading feedback display options"), options);

    // Found by its file name below a folder, as the screen asks for it.
    auto* style = GetGeneralObjectOrFail<CLevelSelectStyleSheet>("LevelSelectButtonPositions");
    // Built by hand with the calls the text stands for: M is MoveTo, L is LineTo, and C with its
    // four numbers is QuadraticTo.
    CShape2D expected;
    expected.MoveTo(40, 60);
    expected.LineTo(760, 60);
    expected.QuadraticTo(790, 300, 760, 540);
    expected.LineTo(40, 540);
    EXPECT_TRUE(style->m_ProgressPath == expected);
}

// Covers three failures: no such entry, an entry of another class, and an entry whose class does
// not exist. EXPECT_EXIT runs each lookup in a child process, so the test survives the exit and
// can match the error output.
TEST_F(GeneralObjects, AMissingNameOrAnotherClassEndsTheProgram)
{
    EXPECT_EXIT(GetGeneralObjectOrFail<CLevelSelectStyleSheet>("Level Select Style"),
        testing::ExitedWithCode(255), "Level Select Style");
    m_Work.Write("Resources/Menus/LevelSelectButtonPositions.Object.txt", kLoadingOptions);
    // The rescan comes before the exit check, so the lookup meets the new contents of the file.
    GetGeneralObjectList().Initialise(nullptr, "Resources", 0);
    // The lookup uses the short name, but the message must give the entry's full name along with
    // the class found and the class wanted.
    EXPECT_EXIT(GetGeneralObjectOrFail<CLevelSelectStyleSheet>("LevelSelectButtonPositions"),
        testing::ExitedWithCode(255),
        "\"Menus/LevelSelectButtonPositions\" is a CLoadingFeedbackDisplayOptions where a "
        "CLevelSelectStyleSheet");
    // The file still makes an entry under the same name; it is the lookup that fails, and its
    // message must name the unknown class.
    m_Work.Write("Resources/Menus/LevelSelectButtonPositions.Object.txt", "CNoSuchClass\r\n{\r\n}\r\n");
    GetGeneralObjectList().Initialise(nullptr, "Resources", 0);
    EXPECT_EXIT(GetGeneralObjectOrFail<CLevelSelectStyleSheet>("LevelSelectButtonPositions"),
        testing::ExitedWithCode(255), "CNoSuchClass");
}

TEST_F(GeneralObjects, NamesEqualButForCaseKeepOneEntry)
{
    // On a file system that ignores case these three writes reach a single file, and on others
    // they make three. The expected result is the same for both.
    m_Work.Write("Resources/Progress.Object.txt", kStyleSheet);
    m_Work.Write("Resources/PROGRESS.Object.txt", kStyleSheet);
    m_Work.Write("Resources/progress.object.TXT", kStyleSheet);
    GetGeneralObjectList().Initialise(nullptr, "Resources", 0);
    CGeneralObjectList& library = GetGeneralObjectList();
    // The fixture's two entries and one for the three spellings.
    ASSERT_EQ(library.GetCount(), 3u);
    // Adds 1 for each name equal to "progress" without regard to case, so the test leaves open
    // which spelling the library keeps.
    int matching = 0;
    for (uint32_t i = 0; i < library.GetCount(); ++i)
        matching += CJString(library.GetItemName(i)).CompareNoCaseChars("progress") == 0;
    EXPECT_EQ(matching, 1);
}

TEST_F(GeneralObjects, TheEditorsMakeEntriesOfAConcreteClassFromTheNewFileOptions)
{
    // Only a registered library knows where its objects are saved.
    CGeneralObjectList& library = InitialiseGeneralObjectList();
    // A second call must hand back the same library and not build another.
    EXPECT_EQ(&InitialiseGeneralObjectList(), &library);
    library.Initialise(nullptr, "Resources", 0);

    // The caller owns the options it is given, hence the unique_ptr.
    std::unique_ptr<CNewFileOptions> options(library.GetNewFileOptions());
    ASSERT_NE(options, nullptr);
    EXPECT_STREQ(options->m_FileType.GetCString(), ".Object.txt");
    EXPECT_STREQ(options->m_Folder.GetCString(), "Resources");
    EXPECT_STREQ(options->m_ClassDisplayName.GetCString(), "Object");

    // An entry by name alone would be a bare CObject, which is abstract:
    // nothing is made.
    const uint32_t count = library.GetCount();
    // A refusal is reported as -1, and the checks after it make sure that neither an entry nor a
    // file is left behind.
    EXPECT_EQ(library.AddItem("New Thing.OBJECT.TXT"), -1);
    EXPECT_EQ(library.GetCount(), count);
    EXPECT_FALSE(std::filesystem::exists("Resources/New Thing.Object.txt"));

    // A copy of the template, saved under the chosen name.
    CLevelSelectStyleSheet style;
    // Extends the default path, so the template differs from a newly made sheet. The comparison at
    // the end would fail if the new file held just the defaults.
    style.m_ProgressPath.LineTo(700, 20);
    options->m_FileName = "Menus/Other Style";
    options->m_pTemplate = &style;
    const int32_t made = library.AddNewFile(options.get());
    // The result is the new entry's index, and a negative one means that nothing was made.
    ASSERT_GE(made, 0);
    EXPECT_STREQ(library.GetItemName(uint32_t(made)), "Menus/Other Style");
    // Scanning again makes the last check read what was saved to disk and not an object still held
    // in memory.
    library.Initialise(nullptr, "Resources", 0);
    EXPECT_TRUE(GetGeneralObjectOrFail<CLevelSelectStyleSheet>("Other Style")->IsEqual(style));
}

// The data builder writes both objects through the object model: what it
// saves reads back equal, and a new object starts from the defaults.
TEST_F(GeneralObjects, BothClassesStartFromTheirDefaultsAndRoundTrip)
{
    CLoadingFeedbackDisplayOptions options;
    options.ResetToDefaults();
    EXPECT_EQ(options.m_Sequence, 0u);
    EXPECT_EQ(options.m_X, 400);
    EXPECT_EQ(options.m_Y, 300);
    EXPECT_EQ(options.m_FillColor.GetPixel32(), CColor(15, 15, 150, 255).GetPixel32());
    EXPECT_EQ(options.m_OutlineColor.GetPixel32(), CColor(25, 50, 200, 255).GetPixel32());
    // Saved files refer to properties by these names, so correcting the spelling of one would cut
    // it off from existing data.
    for (const char* name : { "Sequence To Use", "X Positon", "Y Positon", "Fill Color", "Outline Color" }) {
        const CProperty* property = CLoadingFeedbackDisplayOptions::SGetClassInfo()->FindProperty(name);
        ASSERT_NE(property, nullptr) << name;
        EXPECT_EQ(property->GetVisibility(), 1) << name;
    }

    CLevelSelectStyleSheet style;
    // Emptied first, so the reset has to rebuild the path itself; the constructor already sets the
    // same line, as the check on a fresh object below shows.
    style.m_ProgressPath.Clear();
    style.ResetToDefaults();
    CShape2D line;
    line.MoveTo(50, 50);
    line.LineTo(150, 150);
    EXPECT_TRUE(style.m_ProgressPath == line);
    EXPECT_TRUE(CLevelSelectStyleSheet().m_ProgressPath == line);

    // The sequence, X and the path are moved off their defaults, so a value lost in saving or
    // loading would show up as a difference. The -5 also covers a negative number.
    options.m_Sequence = m_Spinner;
    options.m_X = -5;
    // Adds a cubic curve, which the fixture's own sheet lacks, to what must survive the round
    // trip.
    style.m_ProgressPath.CubicTo(200, 100, 300, 400, 500, 500);
    // The folder is made before the two saves that write into it.
    std::filesystem::create_directories("Resources/Saved");
    ASSERT_TRUE(options.SaveToFile("Resources/Saved/Options.Object.txt", 0));
    ASSERT_TRUE(style.SaveToFile("Resources/Saved/Style.Object.txt", 0));
    // Brings the two new files into the library, so the objects compared below are loaded from
    // disk under their "Saved/" names.
    GetGeneralObjectList().Initialise(nullptr, "Resources", 0);
    EXPECT_TRUE(GetGeneralObjectOrFail<CLoadingFeedbackDisplayOptions>("Saved/Options")->IsEqual(options));
    EXPECT_TRUE(GetGeneralObjectOrFail<CLevelSelectStyleSheet>("Saved/Style")->IsEqual(style));
}

} // namespace
