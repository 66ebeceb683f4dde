// The writer's object files come back through the object model with the
// options asked for, and it never writes outside the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "DataWriter.h"
#include "foundation/math/Color.h"
#include "graphics/blit/BlitTypeList.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "objects/files/ObjectFiles.h"
#include "objects/reflection/Object.h"

namespace fs = std::filesystem;

namespace {

// Writes frames, a sequence and forbidden paths through CDataWriter, then checks the files on disk
// and the objects loaded back from them. Each test has its own folder below the system's temporary
// directory, cleared in SetUp and removed in TearDown. Load turns a property file into a typed
// object and BlitTypeName turns an index into a name that can be compared. The last two tests
// expect the process to end, so their statements run in a child process whose exit code and error
// output are matched.
class DataWriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_Root = fs::temp_directory_path()
            / ("databuild-writer-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An interrupted run skips TearDown, and its leftovers would upset the file count in the
        // sequence test.
        fs::remove_all(m_Root);
    }
    void TearDown() override { fs::remove_all(m_Root); }

    template <typename T> std::unique_ptr<T> Load(const fs::path& path)
    {
        CObject* object = LoadObjectFromFile(path.c_str(), 0);
        T* typed = dynamic_cast<T*>(object);
        // The caller gets the object only if it has the type asked for. One of another type is
        // deleted here, and a failed load passes through as null.
        if (!typed)
            delete object;
        return std::unique_ptr<T>(typed);
    }

    fs::path m_Root;
};

std::string BlitTypeName(int32_t index)
{
    // A negative index means no blit type; cast to unsigned, -1 would become 4294967295.
    return index < 0 ? "" : CBlitTypeList::GetInstance().GetItemName(uint32_t(index));
}

TEST_F(DataWriterTest, FrameOptionsReadBackFromTheFramesPropertyFile)
{
    struct Case {
        const char* name;
        SFrameOptions options;
        const char* blitType;
        bool crop;
        bool runLength;
        bool centre;
    };
    // Opaque differs from Sprite only in its blit type, Texture turns off cropping and run-length
    // encoding, and Centred adds the hot spot. The names with a slash also make the writer create
    // subfolders.
    const Case cases[] = {
        { "Sprite", SFrameOptions::Sprite(), "Transparent Mask", true, true, false },
        { "Title/Opaque", SFrameOptions::Opaque(), "Normal", true, true, false },
        { "Interface/Texture", SFrameOptions::Texture(), "Transparent Mask", false, false, false },
        { "Centred", SFrameOptions::Centred(), "Transparent Mask", true, true, true },
    };
    CDataWriter writer(m_Root.string());
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(8, 4);
    frame->FillWithColor(CColor(10, 20, 30, 255));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writer.WriteFrame(c.name, *frame, c.options);
        EXPECT_TRUE(fs::is_regular_file(m_Root / "Resources" / (std::string(c.name) + ".PNG")));
        auto read = Load<CStandAloneFrame>(m_Root / "Resources" / (std::string(c.name) + ".txt"));
        ASSERT_TRUE(read);
        EXPECT_EQ(BlitTypeName(int32_t(read->GetBlitTypeIndex())), c.blitType);
        EXPECT_EQ(read->HasOption(CStandAloneFrame::kCropColor0), c.crop);
        EXPECT_EQ(read->HasOption(CStandAloneFrame::kRunLengthEncode), c.runLength);
        EXPECT_EQ(read->HasOption(CStandAloneFrame::kCenterHotSpot), c.centre);
    }
    // Four frames with an image and a property file each make 8. Files are listed in the order
    // written, so entry 2 is the image of the second frame.
    EXPECT_EQ(writer.GetWrittenFiles().size(), 8u);
    EXPECT_EQ(writer.GetWrittenFiles()[2], "Resources/Title/Opaque.PNG");
}

TEST_F(DataWriterTest, SequenceFolderHoldsNumberedImagesAndItsProperties)
{
    CDataWriter writer(m_Root.string());
    std::unique_ptr<CFrame> a = CDataWriter::MakeFrame(4, 4);
    std::unique_ptr<CFrame> b = CDataWriter::MakeFrame(4, 4);
    a->FillWithColor(CColor(255, 0, 0, 255));
    b->FillWithColor(CColor(0, 255, 0, 128));
    SSequenceOptions options;
    options.m_FramesPerSecond = 10.0f;
    options.m_bCenterHotSpot = false;
    writer.WriteSequence("Cursors", "Arrow", { a.get(), b.get() }, options);

    const fs::path folder = m_Root / "Resources/Cursors/-Arrow";
    EXPECT_TRUE(fs::is_regular_file(folder / "0000.PNG"));
    EXPECT_TRUE(fs::is_regular_file(folder / "0001.PNG"));
    auto read = Load<CSequence>(folder / "Properties.txt");
    ASSERT_TRUE(read);
    EXPECT_FLOAT_EQ(read->GetFramesPerSecond(), 10.0f);
    EXPECT_FALSE(read->HasFlag(CSequence::kCenterHotSpot));
    // The options above set no blit type, so this is the one a sequence gets unasked.
    EXPECT_EQ(BlitTypeName(read->GetBlitTypeIndex()), "Transparent Mask");
    // Nothing but the three files: setting the options did not rebuild.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
    EXPECT_FALSE(fs::exists(m_Root / "Cache"));
}

TEST_F(DataWriterTest, PathsOutsideTheDataFolderEndTheBuild)
{
    // The cases are a step up, a step up hidden behind a subfolder (it resolves to
    // "../escape.txt"), an absolute path and an empty one.
    for (const char* path : { "../escape.txt", "Sounds/../../escape.txt", "/tmp/escape.txt", "" }) {
        SCOPED_TRACE(path);
        EXPECT_EXIT(
            {
                CDataWriter writer(m_Root.string());
                writer.WriteBytes(path, "x", 1);
            },
            testing::ExitedWithCode(255), "databuild: refused to write");
    }
    // Both relative cases would land here, and so would the absolute one where the temporary
    // directory is /tmp.
    EXPECT_FALSE(fs::exists(m_Root.parent_path() / "escape.txt"));
}

TEST_F(DataWriterTest, UnknownPropertyEndsTheBuild)
{
    // ExitedWithCode accepts only a regular exit with this status, so a crash by signal fails the
    // test even if the message was printed.
    EXPECT_EXIT(
        {
            CStandAloneFrame frame;
            SetObjectProperty(frame, "No Such Option", "1");
        },
        testing::ExitedWithCode(255), "CStandAloneFrame has no property \"No Such Option\"");
}

} // namespace
