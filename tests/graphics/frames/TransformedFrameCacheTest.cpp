/*
 * Checks the cache of scaled, turned and tinted copies that hangs on a source frame as a property.
 * A request looks up an entry by rotation, scales, colour and flags, and only on a miss builds a
 * new copy and adds it. The tests compare returned pointers and entry counts to tell a hit from a
 * miss, then look at a copy's size, offsets and pixels. Others cover what empties the cache, what
 * a cloned frame takes along, and the limits on large copies. Building depends on the process-wide
 * frame depth, which the fixture sets and puts back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "FilterTestSupport.h"
#include "foundation/math/Color.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/derived/TransformedFrameCache.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/reflection/ClassInfo.h"

namespace {

using filtertest::Pixel32;
using filtertest::Put32;

const CColor kWhite(255, 255, 255, 255);

// A 16 x 16 opaque frame with its hot spot in the middle, built at 32 bits.
class TransformedFrameCacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The depth is shared by the whole process, so it is saved here and restored in TearDown;
        // otherwise the test that switches to 16 bits would affect later ones.
        m_SavedDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
        m_Source.Create(16, 16, 32);
        // Puts the hot spot on pixel (8, 8), so a copy's offsets come out negative and (0, 0) lies
        // inside it.
        m_Source.SetOffset(-8, -8);
        // Blue grows with x and green with y while red stays at 90, so a pixel's colour tells
        // where in the source it came from.
        for (uint32_t y = 0; y < 16; ++y)
            for (uint32_t x = 0; x < 16; ++x)
                Put32(m_Source, x, y, uint8_t(x * 16), uint8_t(y * 16), 90, 255);
    }
    void TearDown() override { SetFrameBitDepth(m_SavedDepth); }

    // Null until the first request and again after the offset moves, so the tests fetch it anew
    // instead of keeping the pointer.
    CTransformedFrameCache* Cache() const
    {
        return static_cast<CTransformedFrameCache*>(GetTransformedFrameCacheProperty().GetDynamicPointer(m_Source));
    }

    uint32_t m_SavedDepth = 0;
    CFrame m_Source;
};

TEST_F(TransformedFrameCacheTest, RegisteredAsAnUnsavedFrameValue)
{
    EXPECT_STREQ(CTransformedFrame::SGetClassInfo()->GetName(), "CTransformedFrame");
    EXPECT_STREQ(CTransformedFrameCache::SGetClassInfo()->GetName(), "CTransformedFrameCache");
    auto* channels = dynamic_cast<CPropertyArrayProperty*>(CTransformedFrameCache::SGetClassInfo()->FindProperty("Channels"));
    ASSERT_NE(channels, nullptr);
    EXPECT_STREQ(channels->GetGroup(), "Channels");
    EXPECT_STREQ(channels->GetElementProperty().GetName(), "Channel");
    CPObjectProperty& property = GetTransformedFrameCacheProperty();
    EXPECT_STREQ(property.GetName(), "");
    EXPECT_EQ(property.GetDeclaredLevel(), 1);
    EXPECT_FALSE(property.IsTextSaved());
    // Saved in neither form, so the copies do not go into files with their frame.
    EXPECT_FALSE(property.IsBinarySaved());
    EXPECT_EQ(property.GetRequiredClass(), CTransformedFrameCache::SGetClassInfo());

    // A new entry has no copy and holds neutral parameters: no source, scale 1 and opaque white.
    CTransformedFrame entry;
    EXPECT_EQ(entry.GetFrame(), nullptr);
    EXPECT_EQ(entry.GetParameters().m_pSource, nullptr);
    EXPECT_EQ(entry.GetParameters().m_ScaleX, 1.0f);
    EXPECT_EQ(entry.GetParameters().m_Color.GetPixel32(), 0xFFFFFFFFu);
    EXPECT_TRUE(entry.GetParameters().m_bDraw);
}

TEST_F(TransformedFrameCacheTest, SameKeyAtAnotherPositionReturnsTheSameCopy)
{
    EXPECT_EQ(Cache(), nullptr);
    CBlitXParams first(nullptr, 0, 0, 30, 0.5f, 0.5f, kWhite, 0, 0, 0, true);
    CFrame* copy = TransformedFrameCache_Get(&m_Source, first);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(Cache(), nullptr);
    EXPECT_EQ(Cache()->GetCount(), 1u);
    EXPECT_EQ(Cache()->GetEntry(0)->GetFrame(), copy);

    // Position and hot spot both differ from the first request, but neither is part of the key.
    CBlitXParams moved(nullptr, 120.5f, -40, 30, 0.5f, 0.5f, kWhite, 0, 3, 3, true);
    EXPECT_EQ(TransformedFrameCache_Get(&m_Source, moved), copy);
    EXPECT_EQ(Cache()->GetCount(), 1u);

    // The copy is the source turned about its hot spot: offsets at the
    // drawn bounds, opaque in the middle, transparent in its corners.
    CBlitXParams measure(&m_Source, 0, 0, 30, 0.5f, 0.5f, kWhite, 0, 0, 0, false);
    // With drawing turned off, Render only works out the drawn bounds, so an empty target is
    // enough.
    CFrame empty;
    measure.Render(&empty);
    const CRect bounds = measure.GetDrawnRect();
    EXPECT_EQ(copy->GetBitDepth(), 32u);
    EXPECT_EQ(copy->GetOffsetX(), bounds.left);
    EXPECT_EQ(copy->GetOffsetY(), bounds.top);
    EXPECT_EQ(copy->GetWidth(), bounds.GetWidth());
    EXPECT_EQ(copy->GetHeight(), bounds.GetHeight());
    CColor centre, corner;
    // GetPixelColor counts from the hot spot, so (0, 0) is the middle, and the first corner is at
    // the bounds' left and top.
    ASSERT_TRUE(copy->GetPixelColor(0, 0, centre));
    EXPECT_EQ(centre.GetAlpha(), 255);
    ASSERT_TRUE(copy->GetPixelColor(bounds.left, bounds.top, corner));
    EXPECT_EQ(corner.GetAlpha(), 0);
}

TEST_F(TransformedFrameCacheTest, KeyIsRotationScalesColourAndFlags)
{
    // A named value, since one case needs the very next float after it.
    const float rotation = 30.0f;
    struct Case {
        const char* change;
        float rotation, scaleX, scaleY;
        CColor color;
        uint32_t flags;
        float hotSpotX;
        bool newCopy;
    } cases[] = {
        { "nothing", rotation, 0.5f, 0.5f, kWhite, 0, 0, false },
        { "hot spot", rotation, 0.5f, 0.5f, kWhite, 0, 4, false },
        { "tint alpha", rotation, 0.5f, 0.5f, CColor(255, 255, 255, 128), 0, 0, true },
        { "tint red", rotation, 0.5f, 0.5f, CColor(254, 255, 255, 255), 0, 0, true },
        { "last bit of the rotation", std::nextafter(rotation, 90.0f), 0.5f, 0.5f, kWhite, 0, 0, true },
        { "scale x", rotation, 0.6f, 0.5f, kWhite, 0, 0, true },
        { "scale y", rotation, 0.5f, 0.6f, kWhite, 0, 0, true },
        { "flags", rotation, 0.5f, 0.5f, kWhite, 4, 0, true },
    };
    for (const Case& c : cases) {
        // Each case has its own source, so counts start from zero and entries of earlier cases
        // cannot match.
        CFrame source;
        source.CopyFrom(&m_Source);
        CBlitXParams cached(nullptr, 0, 0, rotation, 0.5f, 0.5f, kWhite, 0, 0, 0, true);
        CFrame* first = TransformedFrameCache_Get(&source, cached);
        CBlitXParams asked(nullptr, 7, 7, c.rotation, c.scaleX, c.scaleY, c.color, c.flags, c.hotSpotX, 0, true);
        CFrame* second = TransformedFrameCache_Get(&source, asked);
        EXPECT_EQ(second != first, c.newCopy) << c.change;
        auto* cache = static_cast<CTransformedFrameCache*>(GetTransformedFrameCacheProperty().GetDynamicPointer(source));
        ASSERT_NE(cache, nullptr);
        // One entry means that the second request was a hit, two that it added its own.
        EXPECT_EQ(cache->GetCount(), c.newCopy ? 2u : 1u) << c.change;
        // Both stay served from the cache.
        EXPECT_EQ(TransformedFrameCache_Get(&source, cached), first) << c.change;
        EXPECT_EQ(TransformedFrameCache_Get(&source, asked), second) << c.change;
    }
}

// NaN is not equal to itself, so comparing keys with == would miss every time and add an entry per
// request. The count of 1 shows that this does not happen.
TEST_F(TransformedFrameCacheTest, NaNKeyIsServedFromItsEntry)
{
    CBlitXParams broken(nullptr, 0, 0, NAN, 0.5f, 0.5f, kWhite, 0, 0, 0, true);
    CFrame* first = TransformedFrameCache_Get(&m_Source, broken);
    EXPECT_EQ(TransformedFrameCache_Get(&m_Source, broken), first);
    EXPECT_EQ(Cache()->GetCount(), 1u);
}

TEST_F(TransformedFrameCacheTest, MovingTheOffsetDropsTheCache)
{
    CBlitXParams params(nullptr, 0, 0, 30, 0.5f, 0.5f, kWhite, 0, 0, 0, true);
    CFrame* before = TransformedFrameCache_Get(&m_Source, params);
    ASSERT_NE(before, nullptr);
    // Read before the move, because the cache is gone afterwards and nothing may be read through
    // the old pointer.
    const int16_t offsetBefore = before->GetOffsetX();
    m_Source.MoveOffset(4, 0);
    EXPECT_EQ(Cache(), nullptr);
    CFrame* after = TransformedFrameCache_Get(&m_Source, params);
    ASSERT_NE(Cache(), nullptr);
    EXPECT_EQ(Cache()->GetCount(), 1u);
    // The new copy follows the moved hot spot.
    EXPECT_NE(after->GetOffsetX(), offsetBefore);
}

TEST_F(TransformedFrameCacheTest, CopyIgnoresTheFirstRequestsPositionAndClip)
{
    CBlitXParams far(nullptr, 500, 300, 0, 0.5f, 0.5f, kWhite, 0, 0, 0, true);
    far.m_bClip = true;
    // A clip of one pixel: a copy drawn with it would lose nearly all of its 8 x 8 pixels.
    far.m_ClipRect.Set(500, 300, 501, 301);
    CFrame* copy = TransformedFrameCache_Get(&m_Source, far);
    // Half of the 16 x 16 frame around the hot spot: (-4, -4) to (4, 4).
    EXPECT_EQ(copy->GetOffsetX(), -4);
    EXPECT_EQ(copy->GetOffsetY(), -4);
    EXPECT_EQ(copy->GetWidth(), 8);
    EXPECT_EQ(copy->GetHeight(), 8);
    // Pixel32 counts from the copy's top left corner, so (4, 4) is the hot spot here.
    EXPECT_EQ(Pixel32(*copy, 4, 4)[3], 255);
    // The caller's parameters are its own.
    EXPECT_EQ(far.m_pSource, nullptr);
    EXPECT_EQ(far.m_Flags, 0u);
    EXPECT_EQ(far.m_X, 500.0f);
}

// A frame without pixels and one that is fully transparent both give a real 1 x 1 frame instead of
// null. It is cached like other copies, so asking again does not build it again.
TEST_F(TransformedFrameCacheTest, TransformsCoveringNoPixelGiveOneByOneCopies)
{
    CFrame empty, invisible;
    invisible.Create(8, 8, 32); // every alpha 0
    for (CFrame* source : { &empty, &invisible }) {
        CBlitXParams params(nullptr, 0, 0, 45, 0.5f, 0.5f, kWhite, 0, 0, 0, true);
        CFrame* copy = TransformedFrameCache_Get(source, params);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetWidth(), 1);
        EXPECT_EQ(copy->GetHeight(), 1);
        EXPECT_EQ(copy->GetBitDepth(), 32u);
        EXPECT_EQ(TransformedFrameCache_Get(source, params), copy);
    }
}

TEST_F(TransformedFrameCacheTest, CopiesPastThePixelCapAreMadeEmpty)
{
    // 16 x 16 scaled by 64 is a million pixels and is made; by 182 it is
    // over eight million and is not, nor a copy of over 65,535 a side.
    const struct {
        // Scale 64 gives 1024 x 1024, or 1,048,576 pixels; 182 gives 2912 x 2912, or 8,479,744.
        // The last case would have only 80,000 x 4 = 320,000 pixels and fails on its width alone.
        float scaleX;
        float scaleY;
        bool made;
    } cases[] = { { 64.0f, 64.0f, true }, { 182.0f, 182.0f, false }, { 257.0f, 257.0f, false },
        { 1.0e6f, 1.0e6f, false }, { 5000.0f, 0.25f, false } };
    for (const auto& c : cases) {
        CBlitXParams params(nullptr, 0, 0, 0, c.scaleX, c.scaleY, kWhite, 0, 0, 0, true);
        // BuildTransformedFrame bypasses the cache and hands the copy to the caller, who must
        // delete it.
        std::unique_ptr<CFrame> copy(BuildTransformedFrame(&m_Source, params));
        ASSERT_NE(copy, nullptr);
        // Widened before multiplying, so a large copy cannot wrap to a small count.
        const uint64_t pixels = uint64_t(copy->GetWidth()) * copy->GetHeight();
        if (c.made) {
            EXPECT_GE(pixels, uint64_t(1000) * 1000) << c.scaleX;
            EXPECT_LE(pixels, kMaxTransformedFramePixels) << c.scaleX;
        } else {
            EXPECT_EQ(pixels, 1u) << c.scaleX << " x " << c.scaleY;
        }
    }
}

// The source drawn with the given blit flags into a frame of the copy's
// size and offsets, as the copy's own drawing pass draws it.
std::unique_ptr<CFrame> DrawnLike(const CFrame& copy, CFrame& source, float scale, uint32_t flags)
{
    auto frame = std::make_unique<CFrame>();
    frame->Create(copy.GetWidth(), copy.GetHeight(), 32);
    // With the copy's offsets, drawing at (0, 0) puts the hot spot on the same pixel as in the
    // copy, so the two can be compared byte for byte.
    frame->SetOffset(copy.GetOffsetX(), copy.GetOffsetY());
    CBlitXParams pass(&source, 0, 0, 0, scale, scale, kWhite, flags, 0, 0, true);
    pass.m_bClip = false;
    frame->Render(&pass);
    return frame;
}

// Sizes the comparison by the first frame at four bytes a pixel, so both must be 32-bit frames of
// equal size.
bool SamePixels(const CFrame& a, const CFrame& b)
{
    return std::memcmp(a.GetPixels(), b.GetPixels(), size_t(a.GetWidth()) * a.GetHeight() * 4) == 0;
}

TEST_F(TransformedFrameCacheTest, CopiesPastAMillionPixelsAreDrawnWithoutTheBlackmanFilter)
{
    // By 60 the copy is 960 pixels a side and keeps the filter; by 70 it is
    // 1120 a side, over a million pixels, and is drawn bilinear.
    const struct {
        float scale;
        bool blackman;
    } cases[] = { { 60.0f, true }, { 70.0f, false } };
    for (const auto& c : cases) {
        CBlitXParams params(nullptr, 0, 0, 0, c.scale, c.scale, kWhite, 0, 0, 0, true);
        std::unique_ptr<CFrame> copy(BuildTransformedFrame(&m_Source, params));
        ASSERT_GT(copy->GetWidth(), 900u) << c.scale;
        // 960 x 960 is 921,600 pixels and 1120 x 1120 is 1,254,400, one on each side of the limit.
        EXPECT_EQ(uint64_t(copy->GetWidth()) * copy->GetHeight() > kMaxBlackmanCopyPixels, !c.blackman) << c.scale;
        const auto blackman = DrawnLike(*copy, m_Source, c.scale, 0x02 | 0x10);
        const auto bilinear = DrawnLike(*copy, m_Source, c.scale, 0x02);
        // If both filters drew the same pixels, the two checks below could not tell which one made
        // the copy.
        ASSERT_FALSE(SamePixels(*blackman, *bilinear)) << c.scale;
        EXPECT_EQ(SamePixels(*copy, *blackman), c.blackman) << c.scale;
        EXPECT_EQ(SamePixels(*copy, *bilinear), !c.blackman) << c.scale;
    }
}

TEST_F(TransformedFrameCacheTest, CopyIsBroughtToTheBuildDepth)
{
    SetFrameBitDepth(16);
    CBlitXParams params(nullptr, 0, 0, 0, 0.5f, 0.5f, kWhite, 0, 0, 0, true);
    CFrame* copy = TransformedFrameCache_Get(&m_Source, params);
    EXPECT_EQ(copy->GetBitDepth(), 16u);
    EXPECT_EQ(copy->GetWidth(), 8);
    // Drawn, not blank: the hot spot shows source pixels (8, 8) and around.
    CColor color;
    ASSERT_TRUE(copy->GetPixelColor(0, 0, color));
    // Red is 90 across the source, so only the loss to 16 bits has to be allowed for. Green
    // changes by 16 from row to row, and blending neighbours can shift it further.
    EXPECT_NEAR(color.GetRed(), 90, 8);
    EXPECT_NEAR(color.GetGreen(), 128, 16);
}

// Cloning a frame copies its cache, but entries come over without their
// copies: they must not be served.
TEST_F(TransformedFrameCacheTest, EntriesCopiedWithAFrameAreNotServed)
{
    CBlitXParams params(nullptr, 0, 0, 0, 1, 1, kWhite, 0, 0, 0, true);
    ASSERT_NE(TransformedFrameCache_Get(&m_Source, params), nullptr);
    // Clone returns a new object that the test owns, together with the cache copied into it.
    std::unique_ptr<CObject> clone(m_Source.Clone());
    auto* copy = dynamic_cast<CFrame*>(clone.get());
    ASSERT_NE(copy, nullptr);
    auto* copiedCache
        = static_cast<CTransformedFrameCache*>(GetTransformedFrameCacheProperty().GetDynamicPointer(*copy));
    ASSERT_NE(copiedCache, nullptr);
    ASSERT_EQ(copiedCache->GetCount(), 1u);
    EXPECT_EQ(copiedCache->GetEntry(0)->GetFrame(), nullptr);
    // Copies the source again but leaves the cache in place: copiedCache is still used below.
    copy->CopyFrom(&m_Source);
    CFrame* built = TransformedFrameCache_Get(copy, params);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetWidth(), 16);
    // The key matches the copied entry, but that one has no frame, so it is passed over and a
    // second entry is added.
    EXPECT_EQ(copiedCache->GetCount(), 2u);
}

} // namespace
