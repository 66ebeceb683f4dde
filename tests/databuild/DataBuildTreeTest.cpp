// The data folder as a whole: two runs give the same bytes, the folder holds
// what the steps wrote and nothing else, and the fonts, sounds and
// placeholders are what the engine's libraries expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BuildSteps.h"
#include "DataLibraries.h"
#include "DataTables.h"
#include "SettingsSeed.h"
#include "foundation/files/FileNames.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "overlays/base/FrameOverlayOptionsList.h"
#include "platform/IniFile.h"
#include "platform/Process.h"
#include "platform/TempFolder.h"
#include "sound/SoundList.h"
#include "sound/SoundReader.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontFileList.h"
#include "ui/fonts/FontList.h"

namespace fs = std::filesystem;

namespace {

// Builds the data folder twice, once through RunBuildSteps in this process and once by launching
// the builder program, then checks the two trees. The suite set-up does both builds and leaves the
// base path, the list of written files and the program's exit code in static members for the
// fixture's tests. ReadTree turns a folder into a map from relative path to bytes, which serves
// both the comparison of the runs and the check for stray files. The tests of placeholders and
// fonts open the in-process folder with OpenDataLibraries before they query the global lists. The
// settings test works in a temporary folder of its own.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below root, relative to it, with its bytes.
std::map<std::string, std::string> ReadTree(const fs::path& root)
{
    std::map<std::string, std::string> files;
    // Only files get an entry, so an empty directory leaves no trace in the map. The keys are
    // relative to root, which lets trees in different places be compared.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory())
            files[fs::relative(entry.path(), root).string()] = ReadBytes(entry.path());
    return files;
}

class DataBuildTree : public testing::Test {
protected:
    // One build in this process (which tells what the steps wrote) and one
    // by the program, each into an empty folder, shared by the whole suite.
    static void SetUpTestSuite()
    {
        // Kept in a static member because the folder has to outlive this function: every test of
        // the suite reads from it until TearDownTestSuite lets it go.
        s_Folder = std::make_unique<TempFolder>();
        s_Base = s_Folder->Path();
        // The steps report their files as paths relative to the Data folder, the same form as the
        // keys of ReadTree.
        RunBuildSteps((s_Base / "InProcess/Data").string(), &s_Written);

        // A separate process starts with fresh globals, so output that depends on what the first
        // build left in memory shows up as a difference between the trees.
        const platform::ProcessId process = platform::LaunchProcess(
            DROVA_DATABUILD_PROGRAM, { "--out", (s_Base / "Program/Data").string() }, {});
        // A wait that yields no exit code counts as -1, which the first test rejects like any
        // other non-zero code.
        s_ProgramExit = platform::WaitForProcess(process).value_or(-1);
    }
    static void TearDownTestSuite() { s_Folder.reset(); }

    static fs::path InProcessRoot() { return s_Base / "InProcess/Data"; }

    // Static because GoogleTest makes a new fixture object for each test, while the two builds are
    // run once for all of them.
    static std::unique_ptr<TempFolder> s_Folder;
    static fs::path s_Base;
    static std::vector<std::string> s_Written;
    static int s_ProgramExit;
};

std::unique_ptr<TempFolder> DataBuildTree::s_Folder;
fs::path DataBuildTree::s_Base;
std::vector<std::string> DataBuildTree::s_Written;
int DataBuildTree::s_ProgramExit = -1;

TEST_F(DataBuildTree, TwoRunsIntoEmptyFoldersAreByteIdentical)
{
    // Checked before the trees are read: after a failed run the program's folder may not exist,
    // and the directory iterator throws on a missing folder.
    ASSERT_EQ(s_ProgramExit, 0);
    const auto first = ReadTree(InProcessRoot());
    const auto second = ReadTree(s_Base / "Program/Data");
    // Two empty trees would compare as equal, so the first must hold something.
    ASSERT_FALSE(first.empty());
    // The loop below looks up only the first run's paths. With 3 files in the first tree and the
    // same 3 plus one more in the second, the loop passes and this line fails.
    EXPECT_EQ(first.size(), second.size());
    for (const auto& [path, bytes] : first) {
        const auto other = second.find(path);
        ASSERT_NE(other, second.end()) << path << " only in the first run";
        // Compared inside EXPECT_TRUE so that a failure prints the path and not the binary
        // contents of both files.
        EXPECT_TRUE(other->second == bytes) << path << " differs";
    }
}

TEST_F(DataBuildTree, HoldsWhatTheStepsWroteAndNothingElse)
{
    std::set<std::string> written(s_Written.begin(), s_Written.end());
    // The set folds repeated paths into one, so it is smaller than the list as soon as a path was
    // reported twice.
    EXPECT_EQ(written.size(), s_Written.size()) << "a file written twice";
    std::set<std::string> found;
    for (const auto& [path, bytes] : ReadTree(InProcessRoot()))
        found.insert(path);
    // Caches, temporary files of the atomic saves, default frame property
    // files the library writes for itself: all would show up here.
    EXPECT_EQ(found, written);
    // ReadTree lists files only, so an empty Cache directory would get past the comparison above.
    EXPECT_FALSE(fs::exists(InProcessRoot() / "Cache"));
}

TEST_F(DataBuildTree, HoldsTheFontsSoundsAndPlaceholders)
{
    // Spelled as the steps report them, with forward slashes and exact case. Only presence is
    // tested here; the previous test is the one that rejects extra files.
    std::vector<std::string> expected = {
        "Resources/!default.ttf", "Resources/DejaVuSans-Bold.ttf", "Resources/DejaVuSansMono-Bold.ttf",
        "Resources/DejaVuSerif-Bold.ttf", "Resources/Fonts-LICENSE.txt",
        "Resources/!None.PNG", "Resources/!None.txt", "Resources/-!None/0000.PNG", "Resources/-!None/Properties.txt",
        "Resources/!None.FOO", "Resources/!Default.FONT.TXT", "Sounds/!Silence.wav",
        "Sounds/UI/Button Action.wav", "Sounds/UI/Button Switch.wav", "Sounds/Player Error.wav",
        "Sounds/UI/Button Hover.wav", "Sounds/UI/Button Leave.wav",
    };
    for (const char* font : { "Big White", "Ocr", "Small", "Win", "Sell", "Arial Black 24", "Arcade Main",
             "Small Gold", "Med Gold", "Character Dialog" })
        expected.push_back(std::string("Resources/Fonts/") + font + ".FONT.TXT");
    for (const std::string& path : expected)
        EXPECT_TRUE(std::find(s_Written.begin(), s_Written.end(), path) != s_Written.end()) << path;

    // The outside input is copied unmodified.
    for (const DataTableRow& row : ReadDataTable("font-files.txt", 2))
        EXPECT_TRUE(ReadBytes(row[0]) == ReadBytes(InProcessRoot() / row[1])) << row[1];
}

TEST_F(DataBuildTree, PlaceholdersAreItemZeroOfEveryLibrary)
{
    OpenDataLibraries(InProcessRoot().c_str());
    // Frames, sequences, fonts and overlay options are listed without an extension, while sounds
    // and font files keep theirs.
    EXPECT_STREQ(GetFrameList().GetItemName(0), "!None");
    EXPECT_STREQ(GetSequenceList().GetItemName(0), "!None");
    EXPECT_STREQ(GetFontList().GetItemName(0), "!Default");
    EXPECT_STREQ(GetFrameOverlayOptionsList().GetItemName(0), "!None");
    EXPECT_STREQ(GetSoundList().GetItemName(0), "!Silence.wav");
    EXPECT_STREQ(GetFontFileList().GetItemName(0), "!default.ttf");
}

TEST_F(DataBuildTree, FontsLoadWithTheirTablesFaceSizeAndColour)
{
    OpenDataLibraries(InProcessRoot().c_str());
    CFontList& fonts = GetFontList();
    // The columns are the font's name, its font file, the point size and the colour as
    // "red,green,blue" without spaces.
    for (const DataTableRow& row : ReadDataTable("fonts.txt", 4)) {
        SCOPED_TRACE(row[0]);
        const int32_t index = fonts.Find(row[0].c_str(), -1);
        // Rejects two results at once: the -1 handed to Find for a missing name, and 0, which is
        // the "!Default" placeholder.
        ASSERT_GT(index, 0);
        CFont* font = fonts.GetAt(uint32_t(index));
        ASSERT_TRUE(font);
        // The family is an index into the font file list, so the name behind it is compared rather
        // than the number.
        EXPECT_STREQ(GetFontFileList().GetItemName(font->GetFontFamily()), row[1].c_str());
        // The cast drops any fraction before the text comparison: a size of 12.5 would match "12".
        EXPECT_EQ(std::to_string(int(font->GetPointSize())), row[2]);
        const CColor& colour = font->GetGeneratedColor();
        EXPECT_EQ(std::to_string(colour.GetRed()) + "," + std::to_string(colour.GetGreen()) + ","
                + std::to_string(colour.GetBlue()),
            row[3]);
    }
    // The toolkit's default font keeps a dialog unit at 2 pixels.
    CFont* bigWhite = fonts.GetAt(uint32_t(fonts.Find("Big White", -1)));
    ASSERT_TRUE(bigWhite);
    EXPECT_GE(bigWhite->GetLineHeight(), 10);
    EXPECT_LE(bigWhite->GetLineHeight(), 14);
    // The game asks for "OCR" as well as "Ocr".
    EXPECT_EQ(fonts.Find("OCR", -1), fonts.Find("Ocr", -1));
}

TEST_F(DataBuildTree, SoundsArePcmMono22050AndAudible)
{
    struct Sound {
        const char* name;
        bool silent;
    };
    for (const Sound& sound : { Sound { "!Silence.wav", true }, Sound { "UI/Button Action.wav", false },
             Sound { "UI/Button Switch.wav", false }, Sound { "Player Error.wav", false },
             Sound { "UI/Button Hover.wav", false }, Sound { "UI/Button Leave.wav", false } }) {
        SCOPED_TRACE(sound.name);
        const std::string path = (InProcessRoot() / "Sounds" / sound.name).string();
        std::unique_ptr<CSoundReader> reader(OpenSoundReader(path.c_str(), 0));
        ASSERT_TRUE(reader);
        platform::audio::WaveFormat format;
        ASSERT_TRUE(reader->GetFormat(format));
        EXPECT_EQ(format.formatTag, 1);
        EXPECT_EQ(format.channels, 1);
        EXPECT_EQ(format.samplesPerSec, 22050u);
        EXPECT_EQ(format.bitsPerSample, 16);
        std::vector<int16_t> samples(reader->GetDataSize() / 2);
        ASSERT_FALSE(samples.empty());
        // A short read would leave zeros at the end of the buffer, and those would pass the
        // fade-out check below.
        ASSERT_EQ(reader->Read(samples.data(), uint32_t(samples.size() * 2)), samples.size() * 2);
        int peak = 0;
        for (int16_t sample : samples)
            peak = std::max(peak, std::abs(int(sample)));
        if (sound.silent) {
            // 2205 samples at 22050 per second are a tenth of a second.
            EXPECT_EQ(samples.size(), 2205u);
            EXPECT_EQ(peak, 0);
        } else {
            EXPECT_GT(peak, 3000);
            // It fades out instead of ending in a click.
            EXPECT_LT(std::abs(int(samples.back())), 200);
        }
    }
}

TEST(DataBuildSettingsSeed, WrittenBesideTheDataFolderOnlyWhenMissing)
{
    const TempFolder folder;
    const fs::path base = folder.Path();
    fs::create_directories(base / "Data");
    const std::string seed = GetSettingsSeedPath((base / "Data").string());
    EXPECT_EQ(seed, (base / "Drova.CFG").string());
    // A path with a trailing slash has an empty last component, so its plain parent would be Data
    // itself and the seed would land inside the data folder.
    EXPECT_EQ(GetSettingsSeedPath((base / "Data/").string()), seed);

    EXPECT_TRUE(WriteSettingsSeed((base / "Data").string()));
    // The fallback passed is 1, so a result of 0 can only come from the file just written.
    EXPECT_EQ(platform::GetProfileInt(seed, "Options", "Full Screen", 1), 0);

    // A player's file is never touched, even one without the key.
    { std::ofstream(seed, std::ios::trunc) << "[Options]\r\nScreen Width=1024\r\n"; }
    EXPECT_FALSE(WriteSettingsSeed((base / "Data").string()));
    EXPECT_EQ(ReadBytes(seed), "[Options]\r\nScreen Width=1024\r\n");
}

} // namespace
