/*
 * Follows a named sequence from its source images and settings text to a compiled cache file and
 * back. LoadOrBuild reads the compiled file when it is current and otherwise goes through the
 * build, which BuildFromImages runs directly; the settings come from Properties.txt beside the
 * images. The tests work on real files and steer that choice through write times:
 * MakeEverythingCurrent stamps known times, and a compiled file that no longer carries its stamp
 * has been written again. Frame widths serve as the check on count, order and missing frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SequenceTestSupport.h"
#include "foundation/files/ArchiveManager.h"
#include "foundation/files/DataFileFault.h"
#include "foundation/files/FileQueries.h"
#include "foundation/files/MemFileBuf.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/system/StartupLog.h"
#include "foundation/system/TinkerOptions.h"
#include "foundation/text/String.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBuild.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceFiles.h"
#include "objects/files/ObjectStream.h"
#include "objects/properties/Property.h"
#include "objects/reflection/ClassInfo.h"
#include "platform/TextCanvas.h"

using namespace sequence_test;

namespace {

class SequenceBuildTest : public SequenceDataFolder {
protected:
    // Source images older than the settings, the settings older than the
    // compiled file: everything current.
    void MakeEverythingCurrent()
    {
        // The settings time must stay below the compiled time, or the next load rebuilds. The
        // exact values double as marks: a file written by the code under test gets the present
        // time, so a stamp still equal to 2000000 or 1500000 shows that the file was left alone.
        SetWriteTime(Disk(kProperties), 1500000);
        SetWriteTime(Disk(kCompiled), 2000000);
    }
    void SetProperty(CSequence& sequence, const char* name, const char* text)
    {
        CProperty* property = CSequence::SGetClassInfo()->FindProperty(name);
        ASSERT_NE(property, nullptr) << name;
        sequence.SetPropertyFromText(*property, CJString(text), nullptr);
    }
    static std::vector<uint32_t> WidthsOf(CSequence& sequence)
    {
        std::vector<uint32_t> widths;
        // A null frame is entered as 0, so comparing one vector checks the number of frames, their
        // order and the gaps together.
        for (uint32_t i = 0; i < sequence.GetFrameCount(); ++i)
            widths.push_back(sequence.GetFrame(i) ? sequence.GetFrame(i)->GetWidth() : 0);
        return widths;
    }
};

} // namespace

TEST(SequenceFiles, NamesAndKindsFollowTheFolderAndTheFrameSettings)
{
    CJString name;
    EXPECT_STREQ(GetSequenceFileName(name, "Sequences", "Fighter").GetCString(), "Cache/Sequences/Fighter.Sequence");
    EXPECT_STREQ(GetSequencePropertiesFileName(name, "Sequences", "Fighter").GetCString(),
        "Sequences/-Fighter/Properties.txt");
    EXPECT_STREQ(GetSequenceSourceFolder(name, "Sequences", "Fighter").GetCString(), "Sequences/-Fighter");

    // Libraries at the top of the data folder, missing names and a folder
    // given with its slash keep the forms the cache and the data hold.
    const struct {
        const char* folder;
        const char* name;
        const char* compiled;
        const char* source;
    } forms[] = {
        {"", "Fighter", "Cache//Fighter.Sequence", "-Fighter"},
        {nullptr, "Fighter", "Cache/Fighter.Sequence", "-Fighter"},
        {"Sequences/", "Fighter", "Cache/Sequences//Fighter.Sequence", "Sequences//-Fighter"},
        {"Sequences", nullptr, "Cache/Sequences/.Sequence", "Sequences/-"},
        {"A/B", "x y%s", "Cache/A/B/x y%s.Sequence", "A/B/-x y%s"},
    };
    // An empty folder and a null one differ in the compiled name, "Cache//Fighter.Sequence"
    // against "Cache/Fighter.Sequence", but give the same source folder. A null name counts as
    // empty text, and "%s" in a name has to come through as plain characters, so names must not be
    // used as a format.
    for (const auto& form : forms) {
        EXPECT_STREQ(GetSequenceFileName(name, form.folder, form.name).GetCString(), form.compiled) << form.compiled;
        EXPECT_STREQ(GetSequenceSourceFolder(name, form.folder, form.name).GetCString(), form.source) << form.source;
    }
    // The folder may be the very text the name is written into.
    name = "Sequences";
    // GetCString points into name itself, so the folder has to be read before name is overwritten.
    EXPECT_STREQ(GetSequenceSourceFolder(name, name.GetCString(), "Fighter").GetCString(), "Sequences/-Fighter");
    name = "Sequences";
    EXPECT_STREQ(GetSequenceFileName(name, name.GetCString(), "Fighter").GetCString(), "Cache/Sequences/Fighter.Sequence");

    // Compression and bit depth are shared by the whole test program. They are put back at the
    // end, and the checks in between are EXPECT rather than ASSERT so that a failure still reaches
    // that point.
    const bool oldCompression = GetFrameCompression();
    const uint32_t oldDepth = GetFrameBitDepth();
    SetFrameCompression(true);
    EXPECT_STREQ(GetSequenceFileKind(), "SEQUENCE");
    SetFrameCompression(false);
    const struct {
        uint32_t depth;
        const char* kind;
    } kinds[] = {{8, "seq"}, {16, "seq16"}, {24, "seq24"}, {32, "seq32"}};
    for (const auto& k : kinds) {
        SetFrameBitDepth(k.depth);
        EXPECT_STREQ(GetSequenceFileKind(), k.kind) << k.depth;
    }
    SetFrameCompression(oldCompression);
    SetFrameBitDepth(oldDepth);
}

TEST_F(SequenceBuildTest, ImagesBuildACompiledFileInNameOrderAndTheNextLoadOnlyReadsIt)
{
    WriteFighterImages();
    CSequence first;
    first.ResetToDefaults();
    ASSERT_TRUE(first.LoadOrBuild("Sequences", "Fighter", nullptr));
    EXPECT_EQ(WidthsOf(first), (std::vector<uint32_t> {3, 5, 7})); // A, b, c
    ASSERT_TRUE(std::filesystem::exists(Disk(kCompiled)));
    const std::string properties = TempFolder::Read(Disk(kProperties));
    for (const char* line : {"Frames Per Second=15", "Blit Type=Transparent Mask", "Crop Clor 0=1",
             "Do Dither=1", "Use 8 Bit Alpha=0", "JPEG Quality 2=80"})
        EXPECT_NE(properties.find(line), std::string::npos) << line << "\n" << properties;
    // A property without a name would show up as a line that starts with the equals sign.
    EXPECT_EQ(properties.find("\n="), std::string::npos);
    // The hot spot is centred by the default chain.
    EXPECT_EQ(first.GetFrame(2)->GetOffsetX(), -3);

    MakeEverythingCurrent();
    EXPECT_FALSE(IsSequenceSourceNewer("Sequences", "Fighter"));
    CSequence second;
    second.ResetToDefaults();
    ASSERT_TRUE(second.LoadOrBuild("Sequences", "Fighter", nullptr));
    EXPECT_EQ(WidthsOf(second), (std::vector<uint32_t> {3, 5, 7}));
    EXPECT_EQ(GetWriteTime(Disk(kCompiled)), 2000000); // nothing was built

    // Newer settings make the next load rebuild.
    SetWriteTime(Disk(kProperties), 3000000);
    EXPECT_TRUE(IsSequenceSourceNewer("Sequences", "Fighter"));
    CSequence third;
    third.ResetToDefaults();
    ASSERT_TRUE(third.LoadOrBuild("Sequences", "Fighter", nullptr));
    EXPECT_NE(GetWriteTime(Disk(kCompiled)), 2000000);
    EXPECT_EQ(WidthsOf(third), (std::vector<uint32_t> {3, 5, 7}));
}

// Records the texts the start-up log draws, 8 pixels a character.
class RecordingCanvas : public platform::ITextCanvas {
public:
    bool MeasureText(const char* text, uint32_t& width, uint32_t& height) override
    {
        width = static_cast<uint32_t>(std::string(text).size()) * 8;
        height = 16;
        return true;
    }
    void FillBlack(int32_t, int32_t, uint32_t, uint32_t) override { }
    void DrawText(int32_t, int32_t, const char* text) override { m_Texts.emplace_back(text); }

    std::vector<std::string> m_Texts;
};

TEST_F(SequenceBuildTest, TheStartupLogCountsTheFramesBuiltInFourDigits)
{
    WriteFighterImages();
    RecordingCanvas canvas;
    CStartupLog& log = CStartupLog::Get();
    log.SetCanvas(&canvas);
    log.Enable(640, 480);
    GetEnableLoadingMessagesOption().SetValue(true);
    CSequence sequence;
    sequence.ResetToDefaults();
    const bool built = sequence.LoadOrBuild("Sequences", "Fighter", nullptr);
    // canvas is a local object and the log outlives it, so the log has to let go of it, and the
    // option has to be off again, before the ASSERT below can leave the test.
    GetEnableLoadingMessagesOption().SetValue(false);
    log.SetCanvas(nullptr);
    ASSERT_TRUE(built);
    std::vector<std::string> counts;
    for (const std::string& text : canvas.m_Texts) {
        // The counter is padded to four digits, so with three frames its texts start with 0; other
        // messages on the canvas are skipped.
        if (!text.empty() && text[0] == '0')
            counts.push_back(text);
    }
    EXPECT_EQ(counts, (std::vector<std::string> {"0001", "0002", "0003"}));
}

TEST_F(SequenceBuildTest, AnUnreadableImageLeavesANullFrameAndTheBuildGoesOn)
{
    WriteImage("Sequences/-Fighter/a.png", 10, 5);
    TempFolder::Write(Disk("Sequences/-Fighter/b.png"), "not an image at all");
    WriteImage("Sequences/-Fighter/c.png", 20, 8);
    CSequence sequence;
    sequence.ResetToDefaults();
    SetProperty(sequence, "Center Hot Spot", "0");
    ASSERT_TRUE(sequence.BuildFromImages("Sequences", "Fighter", nullptr));
    // The failed image keeps its place in the order, so c stays frame 2 and does not move up to 1.
    EXPECT_EQ(WidthsOf(sequence), (std::vector<uint32_t> {10, 0, 20}));
    EXPECT_EQ(sequence.GetFrame(1), nullptr);

    // The gap has to survive the compiled file as well, or the numbering would depend on whether
    // the sequence was built or read.
    CSequence reread;
    ASSERT_TRUE(reread.LoadFromFile("Sequences", "Fighter"));
    EXPECT_EQ(WidthsOf(reread), (std::vector<uint32_t> {10, 0, 20}));
}

TEST_F(SequenceBuildTest, AFolderWithoutImagesBuildsNothingAndADamagedCompiledFileIsRebuilt)
{
    CSequence empty;
    empty.ResetToDefaults();
    EXPECT_FALSE(empty.BuildFromImages("Sequences", "Fighter", nullptr));
    EXPECT_FALSE(std::filesystem::exists(Disk(kProperties)));
    EXPECT_FALSE(empty.LoadOrBuild("Sequences", "Fighter", nullptr));

    WriteFighterImages();
    CSequence built;
    built.ResetToDefaults();
    ASSERT_TRUE(built.LoadOrBuild("Sequences", "Fighter", nullptr));
    const std::string intact = TempFolder::Read(Disk(kCompiled));
    // Damaged settings, and a strip cut short (which the plain read takes
    // as empty frames): both are rebuilt, with a line on standard error.
    const struct {
        // Cutting 10 bytes off the end hits the frame strip, which follows the packed settings, so
        // the two cases damage one part each.
        std::string m_Bytes;
        const char* m_pReason;
    } damages[] = {
        { "damaged", "its packed settings do not unpack" },
        { intact.substr(0, intact.size() - 10), "its frame strip does not read" },
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.m_pReason);
        TempFolder::Write(Disk(kCompiled), damage.m_Bytes);
        // Stamped after the damage is written, so the times call for no rebuild and the failed
        // read alone must cause it.
        MakeEverythingCurrent();
        CSequence sequence;
        sequence.ResetToDefaults();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(sequence.LoadOrBuild("Sequences", "Fighter", nullptr));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(WidthsOf(sequence), (std::vector<uint32_t> { 3, 5, 7 }));
        EXPECT_NE(GetWriteTime(Disk(kCompiled)), 2000000);
        EXPECT_NE(said.find("The cache file \"" + Disk(kCompiled)
                      + "\" does not read (the compiled sequence is "
                        "damaged: "
                      + damage.m_pReason + ")"),
            std::string::npos)
            << said;
    }

    // Without its images the compiled file is all there is: a damaged one
    // fails the load and is the noted fault.
    TempFolder::Write(Disk(kCompiled), "damaged");
    MakeEverythingCurrent();
    for (const char* name : { "A.png", "b.png", "c.png" })
        std::filesystem::remove(Disk(std::string("Sequences/-Fighter/") + name));
    CSequence alone;
    alone.ResetToDefaults();
    // Forgets a fault noted earlier in the program, so the one read below comes from this load.
    ClearDataFileFault();
    EXPECT_FALSE(alone.LoadOrBuild("Sequences", "Fighter", nullptr));
    CJString path;
    CJString reason;
    ASSERT_TRUE(GetDataFileFault(path, reason));
    EXPECT_EQ(std::string(path.GetCString()), Disk(kCompiled));
    EXPECT_EQ(reason, "the compiled sequence is damaged: its packed settings do not unpack");
    EXPECT_EQ(TempFolder::Read(Disk(kCompiled)), "damaged");
}

TEST_F(SequenceBuildTest, OffsetsMoveFramesInPlaceWhileAFlagChangeSavesAndRebuilds)
{
    WriteFighterImages();
    CSequence sequence;
    sequence.ResetToDefaults();
    ASSERT_TRUE(sequence.LoadOrBuild("Sequences", "Fighter", nullptr));
    Hook(sequence);
    MakeEverythingCurrent();
    // The offsets as built are kept for comparison. Setting X Offset to 5 takes 5 off each of
    // them, so -3 becomes -8 for the last frame, and setting it back to 0 must restore them
    // exactly: repeated changes must not add up.
    std::vector<int16_t> offsets;
    for (uint32_t i = 0; i < 3; ++i)
        offsets.push_back(sequence.GetFrame(i)->GetOffsetX());
    CFrame* firstFrame = sequence.GetFrame(0);

    SetProperty(sequence, "X Offset", "5");
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(sequence.GetFrame(i)->GetOffsetX(), offsets[i] - 5) << i;
    SetProperty(sequence, "X Offset", "0");
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(sequence.GetFrame(i)->GetOffsetX(), offsets[i]) << i;
    EXPECT_EQ(sequence.GetFrame(0), firstFrame);
    EXPECT_EQ(GetWriteTime(Disk(kCompiled)), 2000000);
    EXPECT_EQ(GetWriteTime(Disk(kProperties)), 1500000);

    // Unlike an offset, a changed flag touches both files: the settings are saved and the compiled
    // file is built again, with SequenceRebuildInProgress back to false once the call returns.
    SetProperty(sequence, "Do Dither", "0");
    EXPECT_NE(TempFolder::Read(Disk(kProperties)).find("Do Dither=0"), std::string::npos);
    EXPECT_NE(GetWriteTime(Disk(kCompiled)), 2000000);
    EXPECT_EQ(WidthsOf(sequence), (std::vector<uint32_t> {3, 5, 7}));
    EXPECT_FALSE(SequenceRebuildInProgress());

    // The same value again neither saves nor rebuilds.
    MakeEverythingCurrent();
    // The value is already 0; with both stamps fresh, a needless write to either file would show.
    SetProperty(sequence, "Do Dither", "0");
    EXPECT_EQ(GetWriteTime(Disk(kCompiled)), 2000000);
    EXPECT_EQ(GetWriteTime(Disk(kProperties)), 1500000);
}

namespace {

// Every frame's binary record, one after another (an empty string for a
// missing frame).
std::vector<std::string> RecordsOf(CSequence& sequence)
{
    std::vector<std::string> records;
    for (uint32_t i = 0; i < sequence.GetFrameCount(); ++i) {
        CFrame* frame = sequence.GetFrame(i);
        if (!frame) {
            records.emplace_back();
            continue;
        }
        CObjectStream stream;
        stream.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite);
        frame->WriteRecord(stream);
        auto* buffer = static_cast<CMemFileBuf*>(stream.GetBuffer());
        // The size is passed along because a record is binary and may contain zero bytes.
        records.emplace_back(reinterpret_cast<const char*>(buffer->GetData()), buffer->GetSize());
    }
    return records;
}

} // namespace

TEST_F(SequenceBuildTest, TheBuiltFramesAreTheOnesTheCompiledFileHolds)
{
    WriteFighterImages();
    // This gives a fourth, null frame, so the comparison covers a gap too.
    TempFolder::Write(Disk("Sequences/-Fighter/d.tga"), "not an image at all");
    // BuildFromImages reads these settings over the defaults set by ResetToDefaults, which the X
    // offset of 7 confirms at the end.
    TempFolder::Write(Disk(kProperties), "CSequence\r\n{\r\nX Offset=7\r\nCenter Hot Spot=0\r\nDo Dither=0\r\n}\r\n");
    CSequence built;
    built.ResetToDefaults();
    ASSERT_TRUE(built.BuildFromImages("Sequences", "Fighter", nullptr));
    EXPECT_EQ(WidthsOf(built), (std::vector<uint32_t> {3, 5, 7, 0}));

    CSequence reread;
    reread.ResetToDefaults();
    ASSERT_TRUE(reread.LoadFromFile("Sequences", "Fighter"));
    EXPECT_EQ(RecordsOf(reread), RecordsOf(built));
    CRect builtBounds;
    CRect rereadBounds;
    built.GetBounds(builtBounds);
    reread.GetBounds(rereadBounds);
    EXPECT_EQ(builtBounds.left, rereadBounds.left);
    EXPECT_EQ(builtBounds.right, rereadBounds.right);
    EXPECT_EQ(built.GetFlags(), reread.GetFlags());
    EXPECT_EQ(built.GetXOffset(), 7);
}

TEST_F(SequenceBuildTest, ANameStoredInTwoImageKindsIsFatal)
{
    WriteFighterImages();
    // b.png exists already, so two files now claim the name b and the build cannot tell which one
    // to take.
    TempFolder::Write(Disk("Sequences/-Fighter/b.TGA"), "a second b");
    // The block runs in a child process, so the exit ends that process and not the test program;
    // the text is matched against its standard error.
    EXPECT_EXIT(
        {
            CSequence sequence;
            sequence.ResetToDefaults();
            sequence.BuildFromImages("Sequences", "Fighter", nullptr);
        },
        testing::ExitedWithCode(255), "has more than one image file of the same name");
}

TEST_F(SequenceBuildTest, SettingsThatCannotBeReadOrCreatedAreFatal)
{
    // A folder name that climbs out: the settings are never written there.
    WriteFighterImages();
    // The path leads back to the same folder, so the images are there and the ".." is what makes
    // it fail.
    EXPECT_EXIT(
        {
            CSequence sequence;
            sequence.ResetToDefaults();
            sequence.BuildFromImages("Sequences/../Sequences", "Fighter", nullptr);
        },
        testing::ExitedWithCode(255), "Can't Read Or Save Properties");
}

// A compiled file shipped in a mounted archive is used as it is, even with
// newer images beside it, and is never rebuilt.
class SequenceInArchiveTest : public SequenceBuildTest {
protected:
    void MountCompiled(const std::string& bytes)
    {
        const std::string zip = Disk("sequences.zip");
        TempFolder::Write(zip, zipfixture::Build({{kCompiled, bytes}}));
        ASSERT_TRUE(CArchiveManager::Get().Mount(zip.c_str(), 1, 0, "/", false, kFileBaseFolder));
        SetArchivesMounted(true);
        // Without this check a mount that did not work could pass unnoticed in the tests that
        // expect a load to fail.
        ASSERT_TRUE(ArchivesContainFile(kCompiled, 0));
    }
    void TearDown() override
    {
        // The zip lies in the test folder, so it is unmounted before the base class tears down.
        UnmountAllArchives();
        SequenceBuildTest::TearDown();
    }
    // A compiled file built from the images, taken off the disk.
    std::string BuildCompiledBytes()
    {
        WriteFighterImages();
        CSequence built;
        built.ResetToDefaults();
        // EXPECT, because ASSERT returns without a value and this function returns a string.
        EXPECT_TRUE(built.LoadOrBuild("Sequences", "Fighter", nullptr));
        const std::string bytes = TempFolder::Read(Disk(kCompiled));
        // With the disk copy gone, the archive is the one place left that holds the compiled file.
        std::filesystem::remove(Disk(kCompiled));
        for (const char* name : {"A.png", "b.png", "c.png"})
            SetWriteTime(Disk(std::string("Sequences/-Fighter/") + name), 9000000);
        return bytes;
    }
};

TEST_F(SequenceInArchiveTest, IsUsedAsItIsAndADamagedOneLeavesTheSequenceEmpty)
{
    MountCompiled(BuildCompiledBytes());
    CSequence sequence;
    sequence.ResetToDefaults();
    ASSERT_TRUE(sequence.LoadOrBuild("Sequences", "Fighter", nullptr));
    EXPECT_EQ(WidthsOf(sequence), (std::vector<uint32_t> {3, 5, 7}));
    EXPECT_FALSE(std::filesystem::exists(Disk(kCompiled)));

    UnmountAllArchives();
    MountCompiled("damaged");
    CSequence damaged;
    damaged.ResetToDefaults();
    // The images are still on the disk, yet they must not be used to replace the archived file.
    EXPECT_FALSE(damaged.LoadOrBuild("Sequences", "Fighter", nullptr));
    EXPECT_EQ(damaged.GetFrameCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(Disk(kCompiled)));
}

TEST_F(SequenceInArchiveTest, RebuildingItIsFatal)
{
    MountCompiled(BuildCompiledBytes());
    // BuildFromImages skips the choice LoadOrBuild makes and asks for a build outright, which ends
    // the program when the compiled file comes from an archive.
    EXPECT_EXIT(
        {
            CSequence sequence;
            sequence.ResetToDefaults();
            sequence.BuildFromImages("Sequences", "Fighter", nullptr);
        },
        testing::ExitedWithCode(255), "Fatal Error loading a sequence");
}
