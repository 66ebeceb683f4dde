// The frame library over a data folder: loading every frame with its option
// files and caches, the library's filter chain, new items and new files as
// property files, and the browser item.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "StandAloneFrameTestSupport.h"
#include "foundation/lists/VirtualTree.h"
#include "foundation/math/Color.h"
#include "foundation/math/Point.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameBrowserItem.h"
#include "graphics/frames/FrameList.h"
#include "objects/libraries/NewFileOptions.h"
#include "objects/reflection/ClassInfo.h"

namespace {

using namespace standalone_test;
using Ids = std::vector<int32_t>;

// Lists the filters behind the head in chain order; an empty chain gives an empty list.
Ids IdsOf(const CFrameFilter& chain)
{
    Ids ids;
    for (const CFrameFilter* filter = chain.GetNext(); filter; filter = filter->GetNext())
        ids.push_back(filter->GetId());
    return ids;
}

// A private data folder; frames are built at 32 bits so they draw onto
// 32-bit targets.
class FrameListTest : public testing::Test {
protected:
    // The depth is global, so the old value is saved here and restored in TearDown, which also
    // runs when a test fails an assertion.
    void SetUp() override
    {
        m_SavedDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
    }
    void TearDown() override { SetFrameBitDepth(m_SavedDepth); }

    // Covers a subfolder, an extension in capitals and both image types; the PNG and TGA frames
    // get different blending options.
    void WriteSampleTree()
    {
        m_Work.Write("Resources/a.png", MakePng(5, 4));
        m_Work.Write("Resources/x.TGA", MakeTga(6, 3));
        m_Work.Write("Resources/sub/b.png", MakePng(3, 7));
    }

    // The tests use relative paths, which resolve inside this folder. As a member it outlives the
    // lists that a test body creates.
    zipfixture::ScopedWorkFolder m_Work;
    uint32_t m_SavedDepth = 8;
};

TEST_F(FrameListTest, LoadAllBuildsEveryFrameOnceAndWritesItsOptionFile)
{
    WriteSampleTree();
    // In list order, so that cacheTimes lines up with it by index in the second half.
    const char* const caches[]
        = { "Cache/Resources/a.Frame", "Cache/Resources/sub/b.Frame", "Cache/Resources/x.Frame" };
    std::vector<uint64_t> cacheTimes;
    {
        // The inner block destroys this list before the second one starts, so nothing loaded in
        // memory can stand in for the caches.
        CFrameList list(CStandAloneFrame::SGetClassInfo());
        list.Initialise(nullptr, "Resources", 0);
        list.LoadAll();
        ASSERT_EQ(list.GetCount(), 3u);
        for (uint32_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(list.GetItemName(i));
            auto* frame = dynamic_cast<CStandAloneFrame*>(list.GetAt(i));
            ASSERT_NE(frame, nullptr);
            EXPECT_NE(frame->GetPixels(), nullptr);
        }
        for (const char* cache : caches) {
            EXPECT_TRUE(Exists(cache)) << cache;
            cacheTimes.push_back(WriteTime(cache));
        }
    }
    for (const char* png : { "Resources/a.txt", "Resources/sub/b.txt" }) {
        const std::string text = ReadText(png);
        // rfind limited to position 0 is a starts-with check: the option file opens with the class
        // name.
        EXPECT_EQ(text.rfind("CStandAloneFrame", 0), 0u) << png;
        EXPECT_NE(text.find("Blended With Black=0"), std::string::npos) << png;
    }
    EXPECT_NE(ReadText("Resources/x.txt").find("Blended With Black=1"), std::string::npos);

    // A later start reads the caches and builds nothing.
    SBuildRecord record;
    CFrameFilter chain(CFrameFilter::kHead);
    // This chain counts builds in record. It is handed over before anything loads, so a rebuild of
    // any frame would show up in the count.
    MakeRecordingChain(chain, record);
    CFrameList again(CStandAloneFrame::SGetClassInfo());
    again.SetFrameFilters(&chain);
    again.Initialise(nullptr, "Resources", 0);
    again.LoadAll();
    for (uint32_t i = 0; i < again.GetCount(); ++i)
        EXPECT_NE(again.GetAt(i)->GetPixels(), nullptr);
    EXPECT_EQ(record.m_Builds, 0u);
    // Unchanged write times show that the caches were not written again either.
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(WriteTime(caches[i]), cacheTimes[i]) << caches[i];
}

// Deleting the folder removes both the images and their option files, so item names, subfolder
// included, and pixels can come only from the caches.
TEST_F(FrameListTest, WithoutSourcesTheCachesAreTheFrames)
{
    WriteSampleTree();
    {
        CFrameList built(CStandAloneFrame::SGetClassInfo());
        built.Initialise(nullptr, "Resources", 0);
        built.LoadAll();
    }
    std::filesystem::remove_all("Resources");
    CFrameList list(CStandAloneFrame::SGetClassInfo());
    list.Initialise(nullptr, "Resources", 0);
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_STREQ(list.GetItemName(1), "sub/b");
    for (uint32_t i = 0; i < 3; ++i) {
        CFrame* frame = list.GetAt(i);
        ASSERT_NE(frame, nullptr) << list.GetItemName(i);
        EXPECT_NE(frame->GetPixels(), nullptr);
    }
}

TEST_F(FrameListTest, AnImageThatCannotBeReadFailsItsFrameAndThenEndsTheProgram)
{
    // The data opens with a valid PNG signature and then breaks off into text, so reading fails
    // after the file has been taken for a PNG.
    m_Work.Write("Resources/bad.png", "\x89PNG\r\n\x1a\n not really");
    CFrameList list(CStandAloneFrame::SGetClassInfo());
    list.Initialise(nullptr, "Resources", 0);
    ASSERT_EQ(list.GetCount(), 1u);
    // The first request only returns null, and no cache is left behind that a later start could
    // mistake for a good frame.
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_FALSE(Exists("Cache/Resources/bad.Frame"));
    // Asking again for the failed frame exits with code 255. EXPECT_EXIT runs the call in a child
    // process, so the test run itself goes on.
    EXPECT_EXIT(list.GetAt(0), testing::ExitedWithCode(255), "Fatal Error");
}

TEST_F(FrameListTest, TheChainGetsTheDefaultsOnFirstLoadUnlessSetBefore)
{
    m_Work.Write("Resources/a.png", MakePng(2, 2));
    CFrameList list(CStandAloneFrame::SGetClassInfo());
    list.Initialise(nullptr, "Resources", 0);
    // Initialise leaves the chain empty; the first GetAt below fills in the defaults.
    EXPECT_EQ(IdsOf(list.GetFrameFilters()), Ids {});
    ASSERT_NE(list.GetAt(0), nullptr);
    EXPECT_EQ(IdsOf(list.GetFrameFilters()), (Ids { 3, 6, 7, 8, 11 }));

    CFrameFilter more(CFrameFilter::kHead);
    more.AddFilterById(CFrameFilter::kCenterHotSpot);
    more.AddFilterById(CFrameFilter::kCropColor0);
    list.SetFrameFilters(&more);
    // SetFrameFilters merges into the existing chain: 2 is added and the 6 already there is not
    // doubled.
    EXPECT_EQ(IdsOf(list.GetFrameFilters()), (Ids { 2, 3, 6, 7, 8, 11 }));

    CFrameList preset(CStandAloneFrame::SGetClassInfo());
    preset.Initialise(nullptr, "Resources", 0);
    preset.SetFrameFilters(&more);
    ASSERT_NE(preset.GetAt(0), nullptr);
    // A chain that already holds filters at the first load gets no defaults, so only the two set
    // here remain.
    EXPECT_EQ(IdsOf(preset.GetFrameFilters()), (Ids { 2, 6 }));
}

TEST_F(FrameListTest, NewItemsAndNewFilesArePropertyFiles)
{
    m_Work.Write("Resources/a.png", MakePng(2, 2));
    CFrameList list(CStandAloneFrame::SGetClassInfo());
    list.Initialise("Frame list test", "Resources", 0);

    const int32_t item = list.AddItem("Ship.TXT");
    // A refused item is -1, which would turn into a huge index in the unsigned casts below, so the
    // test stops here.
    ASSERT_GE(item, 0);
    // The extension is cut from the item name whatever its case, and the file on disk gets it in
    // lower case.
    EXPECT_STREQ(list.GetItemName(uint32_t(item)), "Ship");
    CJString path;
    EXPECT_EQ(list.GetItemFilePath(uint32_t(item), path), "Resources/Ship.txt");
    // A new item is written as a plain CFrame, although the list was constructed with the
    // CStandAloneFrame class.
    EXPECT_EQ(ReadText("Resources/Ship.txt").rfind("CFrame\r\n", 0), 0u);
    // For an item that came from an image, the path is still that of its property file, not of
    // a.png.
    EXPECT_EQ(list.GetItemFilePath(uint32_t(list.Find("a", -1)), path), "Resources/a.txt");
    // A name that leads out of the library folder is refused.
    EXPECT_EQ(list.AddItem("../Escape.txt"), -1);

    // The caller owns the returned options, hence the unique_ptr.
    std::unique_ptr<CNewFileOptions> options(list.GetNewFileOptions());
    auto* classOptions = dynamic_cast<CNewFileOptionsCObject*>(options.get());
    ASSERT_NE(classOptions, nullptr);
    EXPECT_EQ(options->m_Folder, "Resources");
    EXPECT_EQ(options->m_FileType, ".txt");
    EXPECT_EQ(options->m_ClassDisplayName, "Frame");
    EXPECT_EQ(classOptions->m_pOfferedClass, CFrame::SGetClassInfo());
    EXPECT_EQ(classOptions->m_pCreateClass, CFrame::SGetClassInfo());

    options->m_FileName = "Made.TXT";
    const int32_t made = list.AddNewFile(options.get());
    ASSERT_GE(made, 0);
    EXPECT_STREQ(list.GetItemName(uint32_t(made)), "Made");
    EXPECT_TRUE(Exists("Resources/Made.txt"));
    // The name is cleaned up for the item and the file only; the caller's options keep what was
    // typed.
    EXPECT_EQ(options->m_FileName, "Made.TXT");
}

TEST_F(FrameListTest, TheBrowserItemShowsTheFrameWithItsBlitType)
{
    m_Work.Write("Resources/a.png", MakePng(5, 4));
    CFrameList list(CStandAloneFrame::SGetClassInfo());
    list.Initialise(nullptr, "Resources", 0);
    BrowserItemFactory factory = list.GetBrowserHook();
    ASSERT_NE(factory, nullptr);
    std::unique_ptr<CImageBrowserItemBridge> item(factory(list.GetTree(), 0));
    auto* frameItem = dynamic_cast<CFrameBrowserItem*>(item.get());
    ASSERT_NE(frameItem, nullptr);
    // The item shows the very frame the list holds, not a copy of it.
    ASSERT_EQ(frameItem->GetFrame(), list.GetAt(0));

    CRect rect;
    item->GetRect(rect);
    CRect frameRect;
    frameItem->GetFrame()->GetRect(frameRect);
    EXPECT_EQ(rect.left, frameRect.left);
    EXPECT_EQ(rect.right, frameRect.right);
    EXPECT_EQ(rect.GetWidth(), 5);

    CFrame target;
    target.Create(20, 20, 32);
    item->Draw(&target, CPoint { 8, 9 });
    CColor drawn;
    // The frame is drawn relative to the given point, so its top left corner lands at (8 + left, 9
    // + top); the sample is taken one pixel further in.
    ASSERT_TRUE(target.GetPixelColor(8 + frameRect.left + 1, 9 + frameRect.top + 1, drawn));
    EXPECT_NE(drawn.GetBlue() | drawn.GetGreen() | drawn.GetRed(), 0);

    // An item without a frame must overwrite the rectangle left from above with an empty one, and
    // drawing it must be harmless.
    CFrameBrowserItem empty(nullptr);
    empty.GetRect(rect);
    EXPECT_TRUE(rect.IsEmpty());
    empty.Draw(&target, CPoint { 0, 0 });
}

TEST_F(FrameListTest, TheEngineLibraryLoadsTheResourcesFolder)
{
    m_Work.Write("Resources/logo.png", MakePng(3, 3));
    // Works on the shared engine list, not a local one, so the folder must be filled before this
    // call.
    InitialiseFrameList();
    LoadAllFrames();
    CFrameList& frames = GetFrameList();
    ASSERT_EQ(frames.GetCount(), 1u);
    EXPECT_TRUE(frames.IsItemLoaded(0));
    EXPECT_NE(dynamic_cast<CStandAloneFrame*>(frames.GetAt(0)), nullptr);
    CJString name;
    EXPECT_EQ(frames.GetListName(name), "Frames");
    EXPECT_TRUE(Exists("Resources/logo.txt"));
    // The shared list outlives this test and its folder, so it is emptied to keep the frame out of
    // later tests.
    frames.RemoveAll();
}

} // namespace
