// The stand-alone frame: its options as reflected properties, the setters
// and their side effects, the chain and switches a build runs with, the PNG
// reader switching "Blended With Black" off, and the rebuild while the game
// editor is open.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "StandAloneFrameTestSupport.h"
#include "graphics/blit/BlitTypeList.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/images/PngFileIO.h"
#include "objects/files/ObjectFiles.h"
#include "objects/properties/Property.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/support/ObjectTestSupport.h"

namespace {

using namespace standalone_test;
using Ids = std::vector<int32_t>;

// Positions in CBlitTypeList, as taken by SetBlitType and returned by GetBlitTypeIndex. They have
// to follow the list if its order changes. A default frame has index 0, which is none of these
// three.
constexpr uint32_t kNormal = 1;
constexpr uint32_t kBlendBlackBias = 3;
constexpr uint32_t kBlendTestLight = 4;

// Builds the frame through its class info and then applies the property defaults, so cases start
// from the values a property file would leave out. The caller owns the result.
std::unique_ptr<CStandAloneFrame> MakeDefaultFrame()
{
    std::unique_ptr<CStandAloneFrame> frame(
        static_cast<CStandAloneFrame*>(CStandAloneFrame::SGetClassInfo()->CreateObject()));
    frame->ResetToDefaults();
    return frame;
}

// A private data folder, frames built without the post-cache split (so the
// reader runs the whole chain and the recorder sees it) at depth 8.
class StandAloneFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Compression and bit depth are process-wide, so the values found here are put back in
        // TearDown.
        m_SavedCompression = GetFrameCompression();
        m_SavedDepth = GetFrameBitDepth();
        SetFrameCompression(false);
        SetFrameBitDepth(8);
    }
    void TearDown() override
    {
        SetFrameCompression(m_SavedCompression);
        SetFrameBitDepth(m_SavedDepth);
    }

    // As a member it exists before SetUp runs and goes after TearDown, so the folder is there for
    // the whole case.
    zipfixture::ScopedWorkFolder m_Work;
    bool m_SavedCompression = true;
    uint32_t m_SavedDepth = 8;
};

TEST_F(StandAloneFrameTest, DefaultsAndPropertiesAreThoseOfThePropertyFile)
{
    const std::unique_ptr<CStandAloneFrame> frame = MakeDefaultFrame();
    // 0x11E is 0x2 run-length, 0x8 crop, 0x10 dither and 0x100 blended with black, with 0x4 on as
    // well.
    EXPECT_EQ(frame->GetOptions(), 0x11Eu);
    EXPECT_EQ(frame->GetJpegQuality(), 80u);
    EXPECT_EQ(frame->GetBlitTypeIndex(), 0u);
    EXPECT_TRUE(frame->GetMipMapForNativeVersion());

    const CClassInfo* info = CStandAloneFrame::SGetClassInfo();
    EXPECT_EQ(info->GetParent(), CFrame::SGetClassInfo());
    // In the order of declaration, since the loop below compares by position.
    const char* const expected[] = { "Run Length Encode", "RLE All Copy", "Crop Color 0", "Do Dither",
        "Change Bit Depth", "Loss Less 2", "JPEG Quality 2", "Center Hot Spot", "Blended With Black",
        "Load Black Biased", "Blit Type", "Mipmap For Native Version" };
    // Inherited properties come first in the list, so the frame's own ones are counted from the
    // first own index.
    ASSERT_EQ(info->GetPropertyCount() - info->GetFirstOwnPropertyIndex(), std::size(expected));
    for (uint32_t i = 0; i < std::size(expected); ++i) {
        const CProperty* property = info->GetPropertyAt(info->GetFirstOwnPropertyIndex() + i);
        EXPECT_STREQ(property->GetName(), expected[i]);
        // Change Bit Depth is the one property declared at level 0.
        EXPECT_EQ(property->GetDeclaredLevel(), std::string(expected[i]) == "Change Bit Depth" ? 0 : 1)
            << expected[i];
    }
    EXPECT_STREQ(info->FindProperty("JPEG Quality 2")->GetHelpText().GetCString(),
        "This controls the quality of the lossy compression.  A higher number makes a higher quality image "
        "with "
        "a larger file size.  A lower number will make a lower quality image with a smaller file size.");
}

TEST_F(StandAloneFrameTest, APropertyFileSetsOptionsAndSkipsTheOldNames)
{
    // Loss Less, JPEG Quality, Dither and Final Bit Depth are old names that must have no effect.
    // If they had, Loss Less=1 would turn on 0x1 and Dither=0 would turn off 0x10.
    m_Work.Write("Art/old.txt",
        "CStandAloneFrame\r\n{\r\nLoss Less=1\r\nJPEG Quality=20\r\nDither=0\r\nFinal Bit Depth=16\r\n"
        "Run Length Encode=0\r\nJPEG Quality 2=55\r\nBlit Type=Normal\r\nMipmap For Native "
        "Version=0\r\n}\r\n");
    std::unique_ptr<CObject> object(LoadObjectFromFile("Art/old.txt", 0));
    auto* frame = dynamic_cast<CStandAloneFrame*>(object.get());
    ASSERT_NE(frame, nullptr);
    // The default 0x11E with 0x2 taken away by Run Length Encode=0.
    EXPECT_EQ(frame->GetOptions(), 0x11Cu);
    // Comes from JPEG Quality 2; the 20 under the old name is ignored.
    EXPECT_EQ(frame->GetJpegQuality(), 55u);
    EXPECT_EQ(frame->GetBlitTypeIndex(), kNormal);
    EXPECT_FALSE(frame->GetMipMapForNativeVersion());
}

TEST_F(StandAloneFrameTest, EachSetterChangesOnlyItsOwnBit)
{
    struct Case {
        void (CStandAloneFrame::*setter)(bool);
        uint32_t bit;
    };
    // The black-bias setter is left out because it moves the blit type too; the next case covers
    // it.
    const Case cases[] = {
        { &CStandAloneFrame::SetLossLess, 0x1 },
        { &CStandAloneFrame::SetRunLengthEncode, 0x2 },
        { &CStandAloneFrame::SetCropColor0, 0x8 },
        { &CStandAloneFrame::SetDoDither, 0x10 },
        { &CStandAloneFrame::SetRleAllCopy, 0x20 },
        { &CStandAloneFrame::SetCenterHotSpot, 0x40 },
        { &CStandAloneFrame::SetBlendedWithBlack, 0x100 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.bit);
        const std::unique_ptr<CStandAloneFrame> frame = MakeDefaultFrame();
        const uint32_t before = frame->GetOptions();
        // The setter is first given the value the option already has, which must change nothing,
        // and then the opposite.
        const bool wasOn = (before & test.bit) != 0;
        (frame.get()->*test.setter)(wasOn);
        EXPECT_EQ(frame->GetOptions(), before);
        (frame.get()->*test.setter)(!wasOn);
        // The exclusive or flips one bit and keeps the rest: for run-length 0x11E becomes 0x11C,
        // for loss less 0x11F.
        EXPECT_EQ(frame->GetOptions(), before ^ test.bit);
        EXPECT_EQ(frame->GetBlitTypeIndex(), 0u);
    }
}

TEST_F(StandAloneFrameTest, BlackBiasAndTheBlitTypeFollowEachOther)
{
    const std::unique_ptr<CStandAloneFrame> frame = MakeDefaultFrame();
    // The option and the blit type are kept in step from both sides: setting the option picks the
    // type, and setting the type sets or clears the option.
    frame->SetLoadBlackBiased(true);
    EXPECT_TRUE(frame->HasOption(CStandAloneFrame::kLoadBlackBiased));
    EXPECT_EQ(frame->GetBlitTypeIndex(), kBlendBlackBias);
    EXPECT_EQ(frame->GetBlitType(), CBlitTypeList::GetInstance().GetValueAt(kBlendBlackBias));
    // Switching the option off goes back to index 0, not to whichever type was chosen earlier.
    frame->SetLoadBlackBiased(false);
    EXPECT_FALSE(frame->HasOption(CStandAloneFrame::kLoadBlackBiased));
    EXPECT_EQ(frame->GetBlitTypeIndex(), 0u);

    // More than one type counts as black-biased, so the option cannot be worked out by comparing
    // with kBlendBlackBias alone.
    frame->SetBlitType(kBlendTestLight);
    EXPECT_TRUE(frame->HasOption(CStandAloneFrame::kLoadBlackBiased));
    frame->SetBlitType(kNormal);
    EXPECT_FALSE(frame->HasOption(CStandAloneFrame::kLoadBlackBiased));
    frame->SetBlitType(kBlendBlackBias);
    EXPECT_TRUE(frame->HasOption(CStandAloneFrame::kLoadBlackBiased));

    // An index the list does not hold (a binary record naming a lost mode)
    // draws nothing and is not black-biased.
    frame->SetBlitType(0xFFFFFFFF);
    EXPECT_EQ(frame->GetBlitType(), nullptr);
    EXPECT_FALSE(frame->HasOption(CStandAloneFrame::kLoadBlackBiased));
}

TEST_F(StandAloneFrameTest, AfterReadDrawsABlackBiasedFrameThroughBlendBlackBias)
{
    // A binary record stores the bit without its setter.
    const std::unique_ptr<CStandAloneFrame> frame = MakeDefaultFrame();
    // Choosing Normal clears the option, which makes the bit read from the record below disagree
    // with the type.
    frame->SetBlitType(kNormal);
    // The record is a single byte of 1, the stored form of an option that is on.
    CMemoryObjectStream record(std::string(1, '\1'));
    ASSERT_TRUE(CStandAloneFrame::SGetClassInfo()
                    ->FindProperty("Load Black Biased")
                    ->ReadBinary(frame.get(), record));
    // Makes sure the mismatch is really there, so that the change afterwards is the work of
    // AfterRead.
    ASSERT_EQ(frame->GetBlitTypeIndex(), kNormal);
    frame->AfterRead(nullptr);
    EXPECT_EQ(frame->GetBlitTypeIndex(), kBlendBlackBias);

    // The counterpart: without the option AfterRead must leave the chosen type alone.
    const std::unique_ptr<CStandAloneFrame> plain = MakeDefaultFrame();
    plain->SetBlitType(kNormal);
    plain->AfterRead(nullptr);
    EXPECT_EQ(plain->GetBlitTypeIndex(), kNormal);
}

TEST_F(StandAloneFrameTest, TheOptionsEditTheChainAndSetTheSwitchesForOneBuildOnly)
{
    // One set of options and what the build should see: the filter ids in chain order, then the
    // switches as they stand while the chain runs.
    struct Case {
        const char* what;
        void (*configure)(CStandAloneFrame&);
        Ids ids;
        bool dither;
        bool literalsOnly;
        bool noJpeg;
        int32_t quality;
    };
    // Every case starts from a given chain of 3, 8 and 11. Filter 3 has no option here and stays
    // because the caller put it there. Filter 7 goes with Blended With Black, 4 takes its place
    // when black-biased, and 2 comes with the centred hot spot. The result is in rising order of
    // id, so 2 stands before 3.
    const Case cases[] = {
        { "defaults: 8 and 11 of the given chain replaced", [](CStandAloneFrame&) {}, { 3, 6, 7, 8, 11 },
            true, false, false, 80 },
        { "black-biased: 7 becomes 4", [](CStandAloneFrame& f) { f.SetLoadBlackBiased(true); },
            { 3, 4, 6, 8, 11 }, true, false, false, 80 },
        { "everything off but the hot spot, loss less at 30",
            [](CStandAloneFrame& f) {
                f.SetRunLengthEncode(false);
                f.SetCropColor0(false);
                f.SetBlendedWithBlack(false);
                f.SetCenterHotSpot(true);
                f.SetLossLess(true);
                // All copy has no effect on the threshold here, because run-length encoding is
                // off; the last case has both on and gets 64.
                f.SetRleAllCopy(true);
                f.SetJpegQuality(30);
                // Goes through the property by name and text, the way a property file would set
                // it.
                CStandAloneFrame::SGetClassInfo()
                    ->FindProperty("Change Bit Depth")
                    ->SetValueFromText(&f, "0", nullptr);
            },
            { 2, 3 }, false, false, true, 30 },
        { "all copy with run-length, no dither",
            [](CStandAloneFrame& f) {
                f.SetRleAllCopy(true);
                f.SetDoDither(false);
            },
            { 3, 6, 7, 8, 11 }, false, true, false, 80 },
    };
    // A known value to find again after each build, and the one the chain should see unless all
    // copy raises it.
    SetRLERepeatThreshold(8);
    int number = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A new name per case, so that no cache from an earlier case can take the place of a
        // build.
        const std::string name = "pic" + std::to_string(number++);
        m_Work.Write("Art/" + name + ".TGA", MakeTga(6, 5));
        const std::unique_ptr<CStandAloneFrame> frame = MakeDefaultFrame();
        test.configure(*frame);
        SBuildRecord record;
        CFrameFilter given(CFrameFilter::kHead);
        // Hooks the recorder into the given chain, so that it notes the ids and switches during
        // the build itself.
        MakeRecordingChain(given, record);
        for (int32_t id : { 3, 8, 11 })
            given.AddFilterById(id);

        EXPECT_TRUE(frame->LoadOrBuild("Art", name.c_str(), &given, 1, 0));
        // With exactly one build, the fields below can be from no other run.
        ASSERT_EQ(record.m_Builds, 1u);
        EXPECT_EQ(record.m_Ids, test.ids);
        EXPECT_EQ(record.m_bDither, test.dither);
        EXPECT_EQ(record.m_RepeatThreshold, test.literalsOnly ? 64u : 8u);
        EXPECT_EQ(record.m_bCacheNoJpeg, test.noJpeg);
        EXPECT_EQ(record.m_CacheJpegQuality, test.quality);

        // Outside the build the threshold, the no-JPEG switch and the quality are as before. The
        // 65 is the process-wide quality, which the frame's own 80 or 30 replaced for the build.
        EXPECT_EQ(GetRLERepeatThreshold(), 8u);
        EXPECT_FALSE(GetFrameCacheNoJpeg());
        EXPECT_EQ(GetFrameCacheJpegQuality(), 65);
        // The given chain is the caller's and stays as it was.
        EXPECT_TRUE(given.HasFilter(8) && given.HasFilter(11) && !given.HasFilter(6));
    }
}

TEST_F(StandAloneFrameTest, AFailedLoadStillPutsTheSwitchesBack)
{
    const std::unique_ptr<CStandAloneFrame> frame = MakeDefaultFrame();
    // Makes the frame want a no-JPEG build, so that a switch left on after the failure would show.
    frame->SetLossLess(true);
    SetRLERepeatThreshold(8);
    EXPECT_FALSE(frame->LoadOrBuild("Art", "missing", nullptr, 1, 0));
    EXPECT_FALSE(GetFrameCacheNoJpeg());
    EXPECT_EQ(GetFrameCacheJpegQuality(), 65);
    EXPECT_EQ(GetRLERepeatThreshold(), 8u);
}

TEST_F(StandAloneFrameTest, APngSwitchesBlendedWithBlackOffAndBuildsWithoutFilter7)
{
    // The reader is called directly first, then again through a whole build.
    const std::string png = MakePng(4, 3);
    CPNGFileIO reader;
    const std::unique_ptr<CStandAloneFrame> decoded = MakeDefaultFrame();
    EXPECT_EQ(
        reader.Decode(*decoded, reinterpret_cast<const uint8_t*>(png.data()), uint32_t(png.size()), "", 32),
        4);
    EXPECT_FALSE(decoded->HasOption(CStandAloneFrame::kBlendedWithBlack));
    // A plain frame has no such option, so the reader must cope with both kinds.
    CFrame plain;
    EXPECT_EQ(
        reader.Decode(plain, reinterpret_cast<const uint8_t*>(png.data()), uint32_t(png.size()), "", 32), 4);

    // Damaged data changes no option.
    const std::unique_ptr<CStandAloneFrame> damaged = MakeDefaultFrame();
    // The signature is 8 bytes and the header chunk takes 25 more, so 20 bytes end inside the
    // header. The option may be cleared once decoding has succeeded, not before.
    EXPECT_EQ(reader.Decode(*damaged, reinterpret_cast<const uint8_t*>(png.data()), 20, "", 32), 0);
    EXPECT_TRUE(damaged->HasOption(CStandAloneFrame::kBlendedWithBlack));

    m_Work.Write("Art/p.png", png);
    const std::unique_ptr<CStandAloneFrame> built = MakeDefaultFrame();
    SBuildRecord record;
    CFrameFilter given(CFrameFilter::kHead);
    MakeRecordingChain(given, record);
    ASSERT_TRUE(built->LoadOrBuild("Art", "p", &given, 1, 0));
    // Filter 7 is gone although the frame started with the option on, so the chain must be put
    // together after the picture is read. Filter 3 is missing because this given chain holds no
    // filter of its own but the recorder's.
    EXPECT_EQ(record.m_Ids, (Ids { 6, 8, 11 }));
    EXPECT_FALSE(built->HasOption(CStandAloneFrame::kBlendedWithBlack));
}

// The frame of Art/pic.TGA from a registered library, with its property
// file and cache aged by a second and an old 16-bit cache beside them.
class StandAloneFrameEditorTest : public StandAloneFrameTest {
protected:
    void SetUp() override
    {
        StandAloneFrameTest::SetUp();
        // The picture has to be in the folder before the list is initialised from it.
        m_Work.Write("Art/pic.TGA", MakeTga(6, 5));
        m_List.Initialise("Stand-alone frame test", "Art", 0);
        m_pFrame = dynamic_cast<CStandAloneFrame*>(m_List.GetAt(0));
        ASSERT_NE(m_pFrame, nullptr);
        // Initialising the list also writes the property file, which the cases later look for
        // changes in.
        ASSERT_TRUE(Exists("Art/pic.txt"));
        m_Work.Write("Cache/Art/-pic.frm16", "old");
        // Moves the times back, so that a file written again during the case has a clearly later
        // time even where file times are coarse.
        Age("Art/pic.txt");
        Age("Cache/Art/pic.Frame");
        // Read after the ageing, as this is the value that a rebuild must exceed.
        m_CacheTime = WriteTime("Cache/Art/pic.Frame");
    }

    // Declared in the derived class, so it is destroyed before m_Work and its folder.
    CFrameList m_List { CStandAloneFrame::SGetClassInfo() };
    // Points to a frame the list holds; this class does not delete it.
    CStandAloneFrame* m_pFrame = nullptr;
    uint64_t m_CacheTime = 0;
};

TEST_F(StandAloneFrameEditorTest, WithTheEditorOpenAChangeSavesAndRebuilds)
{
    // Holds for this scope, so the editor state does not reach the next case.
    ScopedGameEditor editor(true);
    // One setter call does the whole round: it saves the property file, removes the old 16-bit
    // cache and builds the frame again.
    m_pFrame->SetCropColor0(false);
    EXPECT_NE(ReadText("Art/pic.txt").find("Crop Color 0=0"), std::string::npos);
    EXPECT_FALSE(Exists("Cache/Art/-pic.frm16"));
    EXPECT_GT(WriteTime("Cache/Art/pic.Frame"), m_CacheTime);
    EXPECT_NE(m_pFrame->GetPixels(), nullptr);
}

TEST_F(StandAloneFrameEditorTest, WithTheEditorClosedAChangeIsOnlyStored)
{
    ScopedGameEditor editor(false);
    // The whole text is kept, so that any rewriting with other contents would be noticed.
    const std::string before = ReadText("Art/pic.txt");
    m_pFrame->SetCropColor0(false);
    // The values change in memory, but neither setter may touch the property file or the caches.
    m_pFrame->SetJpegQuality(12);
    EXPECT_EQ(m_pFrame->GetJpegQuality(), 12u);
    EXPECT_EQ(ReadText("Art/pic.txt"), before);
    EXPECT_TRUE(Exists("Cache/Art/-pic.frm16"));
    EXPECT_EQ(WriteTime("Cache/Art/pic.Frame"), m_CacheTime);
}

TEST_F(StandAloneFrameEditorTest, AFrameNoLibraryHoldsIsNotSavedAnywhere)
{
    ScopedGameEditor editor(true);
    // Belongs to no list, so there is no property file to save and no picture to build from, even
    // with the editor open.
    const std::unique_ptr<CStandAloneFrame> loose = MakeDefaultFrame();
    loose->SetCropColor0(false);
    // The option itself still changes; what is left out is the saving and rebuilding.
    EXPECT_FALSE(loose->HasOption(CStandAloneFrame::kCropColor0));
    EXPECT_EQ(loose->GetPixels(), nullptr);
    // The cache of the listed frame must survive a change to a frame unrelated to it.
    EXPECT_TRUE(Exists("Cache/Art/-pic.frm16"));
}

} // namespace
