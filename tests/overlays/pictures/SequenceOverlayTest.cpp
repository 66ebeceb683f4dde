/*
 * Draws a one-frame picture sequence through its overlay and reads the result back from the
 * target's pixels, the frame's cache and the context's hover text. The fixture registers a 20 x 20
 * half-visible frame as a sequence and places the overlay at (50, 50). Each test changes the
 * overlay or the shared context, calls Draw and checks the outcome. The draw either uses the frame
 * itself or a transformed copy kept in a cache on that frame, so cache checks depend on that cache
 * being dropped between cases.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "PictureOverlayTestSet.h"
#include "graphics/frames/derived/TransformedFrameCache.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "overlays/pictures/FrameOverlaySequenceOverlay.h"
#include "overlays/text/TextSubstitution.h"

using namespace pictures_test;

namespace {

const CColor kBody(240, 120, 20, 255);

// 20 x 20: the left half opaque, the right half alpha 5 in the top ten rows
// and 6 below.
CStandAloneFrame* MakeHalfVisible()
{
    return MakeFrame(20, 20, [](int32_t x, int32_t y) {
        return x < 10 ? kBody : CColor(240, 120, 20, y < 10 ? 5 : 6);
    });
}

// Looks up the cache through the frame's dynamic property without creating one. The class check
// comes before the cast, so a frame with no cache and a value of another class both give null.
CTransformedFrameCache* CacheOf(CFrame& frame)
{
    CObject* value = GetTransformedFrameCacheProperty().GetDynamicPointer(frame);
    return value && value->IsKindOf(CTransformedFrameCache::SGetClassInfo()) ? static_cast<CTransformedFrameCache*>(value)
                                                                              : nullptr;
}

class PicturesSequenceOverlay : public PictureOverlayTest {
protected:
    void SetUp() override
    {
        PictureOverlayTest::SetUp();
        m_pFrame = MakeHalfVisible();
        m_Overlay.m_Sequence = AddSequence("Ships/-Pilot", MakeSequence({ m_pFrame }));
        // At scale 1 the frame covers columns and rows 50 to 69, and its opaque half ends at
        // column 59. The pixel coordinates in the tests follow from this.
        m_Overlay.m_Position = { 50, 50 };
    }

    CFrame* m_pFrame = nullptr; // owned by the sequence
    CFrameOverlaySequenceOverlay m_Overlay;
};

TEST_F(PicturesSequenceOverlay, DrawsNearlyUnscaledFramesAsTheyAreAndTheRestFromTheCacheBuiltOnce)
{
    // The steps of 0.005 and 0.02 lie on either side of the tolerance. Both signs appear because a
    // comparison without the absolute value would miss one of them.
    const struct {
        float m_Scale;
        float m_Rotation;
        bool m_Cached;
    } cases[] = {
        { 1.005f, 0.0f, false },
        { 0.995f, -0.005f, false },
        { 1.02f, 0.0f, true },
        { 0.98f, 0.0f, true },
        { 1.0f, 0.02f, true },
        { 1.0f, -0.02f, true },
    };
    for (const auto& c : cases) {
        m_pFrame->MoveOffset(0, 0); // drops the cache of the last case
        // A cache left from the case before would make the count and pointer checks below
        // meaningless.
        ASSERT_EQ(CacheOf(*m_pFrame), nullptr);
        m_Overlay.m_Scale = c.m_Scale;
        m_Overlay.m_Rotation = c.m_Rotation;
        Draw(m_Overlay);
        CFrame* first = m_Overlay.GetDrawnPicture(m_pFrame);
        // The second draw must find the copy made by the first. A cache that missed would hold two
        // entries and hand out another frame.
        Draw(m_Overlay);
        CTransformedFrameCache* cache = CacheOf(*m_pFrame);
        if (!c.m_Cached) {
            EXPECT_EQ(cache, nullptr) << c.m_Scale << " " << c.m_Rotation;
            EXPECT_EQ(first, m_pFrame);
            continue;
        }
        ASSERT_NE(cache, nullptr) << c.m_Scale << " " << c.m_Rotation;
        EXPECT_EQ(cache->GetCount(), 1u) << c.m_Scale << " " << c.m_Rotation;
        EXPECT_EQ(first, cache->GetEntry(0)->GetFrame());
        EXPECT_EQ(m_Overlay.GetDrawnPicture(m_pFrame), first);
    }
}

TEST_F(PicturesSequenceOverlay, DrawsTheScaledCopyAtItsPosition)
{
    m_Overlay.m_Scale = 2.0f;
    Draw(m_Overlay);
    EXPECT_TRUE(NearColor(Pixel(56, 56), kBody)) << Describe(Pixel(56, 56));
    EXPECT_TRUE(NearColor(Pixel(60, 70), kBody)) << Describe(Pixel(60, 70));
    // The copy grows from its top left corner to 50 + 40 = 90. Scaled about its middle it would
    // start at 40 and cover column 46.
    EXPECT_TRUE(IsPaper(46, 60));
    EXPECT_TRUE(IsPaper(60, 94));
}

// Placed past the drawable range, the sequence is not drawn even where the
// context's offset would bring it back: its position cannot become a pixel.
TEST_F(PicturesSequenceOverlay, PastTheDrawableRangeDrawsNothing)
{
    m_Overlay.m_Position = { 50, 1073741952 }; // 2^30 + 128
    // Added together the two give row 128. Both are exact as floats, which lie 128 apart from 2^30
    // on, so rounding cannot be what hides the picture.
    m_Context.m_OffsetY = -1073741824.0f;
    Draw(m_Overlay);
    EXPECT_EQ(RunLength(52, 0, 0, 1, kPaper), int32_t(kTargetHeight));
}

TEST_F(PicturesSequenceOverlay, TurnsWithTheContextAboutItsPosition)
{
    m_Context.m_Rotation = 180.0f;
    Draw(m_Overlay);
    // Half a turn about (50, 50) takes the opaque frame pixel (5, 15) to (45, 35) and leaves (55,
    // 55) bare.
    EXPECT_TRUE(NearColor(Pixel(45, 35), kBody)) << Describe(Pixel(45, 35));
    EXPECT_TRUE(IsPaper(55, 55));
}

TEST_F(PicturesSequenceOverlay, ShowsItsToolTipOnlyOverVisiblePixelsAndOnlyWithAPointer)
{
    CTextSubstitutionList substitutions;
    substitutions.Add("%s[Name]", "Ship");
    // Less the position, the pointer gives the picture's pixel: (65, 55) is (15, 5) with alpha 5,
    // (65, 65) is (15, 15) with alpha 6, and 75 is 5 past the right edge. At scale 2 the pixel
    // (15, 2) of the copy comes from about (7, 1), in the opaque half.
    const struct {
        const char* m_What;
        const char* m_ToolTip;
        int32_t m_PointerX, m_PointerY;
        float m_Scale;
        const char* m_Expected;
    } cases[] = {
        { "over an opaque pixel", "Pilot %s[Name]", 55, 55, 1.0f, "Pilot Ship" },
        { "over alpha 5", "Pilot %s[Name]", 65, 55, 1.0f, "" },
        { "over alpha 6", "Pilot %s[Name]", 65, 65, 1.0f, "Pilot Ship" },
        { "beside the picture", "Pilot %s[Name]", 75, 55, 1.0f, "" },
        { "without a pointer", "Pilot %s[Name]", -1, -1, 1.0f, "" },
        { "without a tool tip", "", 55, 55, 1.0f, "" },
        // The copy is tested: (15, 2) of the original has alpha 5.
        { "over the scaled copy", "Pilot %s[Name]", 65, 52, 2.0f, "Pilot Ship" },
        { "a pointer far away", "Pilot %s[Name]", INT32_MAX, 0, 1.0f, "" },
    };
    for (const auto& c : cases) {
        m_Context.m_pSubstitutions = &substitutions;
        m_Context.m_PointerX = c.m_PointerX;
        m_Context.m_PointerY = c.m_PointerY;
        // Text left from the case before would pass for this one's.
        m_Context.m_HoverText.Empty();
        m_Overlay.SetToolTip(CJString(c.m_ToolTip));
        m_Overlay.m_Scale = c.m_Scale;
        Draw(m_Overlay);
        EXPECT_STREQ(m_Context.m_HoverText.GetCString(), c.m_Expected) << c.m_What;
    }
}

TEST_F(PicturesSequenceOverlay, ASequenceWithoutFramesDrawsNothing)
{
    m_Overlay.m_Sequence = AddSequence("Ships/Empty", MakeSequence({}));
    m_Overlay.SetToolTip(CJString("Empty"));
    m_Context.m_PointerX = 55;
    m_Context.m_PointerY = 55;
    Draw(m_Overlay);
    EXPECT_TRUE(IsPaper(55, 55));
    EXPECT_TRUE(m_Context.m_HoverText.IsEmpty());

    // The overlay's index now outlives its sequence, and drawing must cope with that.
    GetSequenceList().RemoveAll();
    Draw(m_Overlay);
    EXPECT_TRUE(IsPaper(55, 55));
}

TEST_F(PicturesSequenceOverlay, DescribesItselfByItsSequencesFileName)
{
    CJString friendly;
    m_Overlay.GetClassInfo()->GetFriendlyName(friendly);
    CJString description;
    m_Overlay.GetDescription(description, nullptr);
    EXPECT_STREQ(description.GetCString(), (std::string(friendly.GetCString()) + " -Pilot").c_str());
    GetSequenceList().RemoveAll();
    m_Overlay.GetDescription(description, nullptr);
    EXPECT_STREQ(description.GetCString(), (std::string(friendly.GetCString()) + " ").c_str());
}

} // namespace
