/*
 * Checks the proxy frames, which stand in front of another frame and change drawing calls on their
 * way to it: moving, clipping, fading or flagging them. Many tests wrap a CSpyFrame, whose
 * recorded calls show what reached the target; others draw on real frames and read the pixels
 * back. An offset proxy's point maps to the target by subtracting the offset, and rectangles
 * exclude their right and bottom edges. Changes to render parameters or to a blit mode's opacity
 * must last only for the call, so the caller's objects are looked at afterwards too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>

#include "foundation/math/Color.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/blit/BlitNormalWrap.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/proxies/BatchedProxyFrame.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/proxies/OffsetProxyFrame.h"
#include "graphics/frames/proxies/OpacityProxyFrame.h"
#include "graphics/frames/proxies/ProxyFrame.h"
#include "graphics/frames/ProxyTestSupport.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/proxies/RespectDestAlphaProxyFrame.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"

namespace {

const CColor Red(255, 0, 0, 255);
// Alpha is the top byte, then red, green and blue, so opaque red reads back like this from a
// 32-bit frame.
constexpr uint32_t kRedPixel = 0xFFFF0000u;

// Restores the shared mode object's opacity whatever a test did to it.
class ModeOpacityGuard {
public:
    // Must be built before the test sets an opacity, since it saves whatever value it finds. The
    // destructor also runs when an ASSERT leaves the test early.
    explicit ModeOpacityGuard(CBlitType& mode)
        : m_Mode(mode)
        , m_Saved(mode.GetOpacity())
    {
    }
    ~ModeOpacityGuard() { m_Mode.SetOpacity(m_Saved); }

private:
    CBlitType& m_Mode;
    float m_Saved;
};

// version is the class's own part only. The registered number adds three times the parent's: with
// F for CFrameInterface, CProxyFrame has 1+3F and COffsetProxyFrame 0+3(1+3F) = 3+9F.
struct CProxyClassCase {
    const char* name;
    float version;
    const char* parent;
};

const CProxyClassCase kProxyClasses[] = {
    { "CProxyFrame", 1.0f, "CFrameInterface" },
    { "COffsetProxyFrame", 0.0f, "CProxyFrame" },
    { "CClippedProxyFrame", 0.0f, "CProxyFrame" },
    { "COffsetClippedProxyFrame", 1.0f, "CProxyFrame" },
    { "COpacityProxyFrame", 1.0f, "CProxyFrame" },
    { "CRespectDestAlphaProxyFrame", 0.0f, "CProxyFrame" },
    { "COffsetRotateScaleProxyFrame", 1.0f, "CProxyFrame" },
    { "CBatchedProxyFrame", 0.0f, "CProxyFrame" },
};

TEST(ProxyFrame, EveryProxyIsRegisteredAndMadeByItsFactory)
{
    for (const CProxyClassCase& expected : kProxyClasses) {
        SCOPED_TRACE(expected.name);
        CClassInfo* info = CClassInfoList::GetInstance().FindByName(expected.name);
        ASSERT_NE(info, nullptr);
        EXPECT_STREQ(info->GetName(), expected.name);
        ASSERT_NE(info->GetParent(), nullptr);
        EXPECT_STREQ(info->GetParent()->GetName(), expected.parent);
        // The stored version folds in the parent's; no own properties.
        EXPECT_EQ(info->GetVersion(), expected.version + 3.0f * info->GetParent()->GetVersion());
        EXPECT_EQ(info->GetPropertyCount(), info->GetParent()->GetPropertyCount());
        std::unique_ptr<CObject> made(info->CreateObject());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetClassInfo(), info);
    }
}

// Default-constructed proxies have no target: every call must be safe and
// answer empty.
TEST(ProxyFrame, WithoutATargetDrawsNothingAndAnswersEmpty)
{
    CFrame source;
    source.Create(4, 4, 32);
    for (const CProxyClassCase& kind : kProxyClasses) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<CObject> made(CClassInfoList::GetInstance().FindByName(kind.name)->CreateObject());
        // Valid because each class in the table is CProxyFrame itself or derives from it, as its
        // parent column says.
        auto* proxy = static_cast<CProxyFrame*>(made.get());
        CRect sourceRect = MakeRect(0, 0, 4, 4);
        CRect destRect = sourceRect;
        // The recording proxy records a blit without drawing it.
        EXPECT_EQ(proxy->Blit(&source, &sourceRect, &destRect, &CBlitNormal::GetInstance()),
            std::string(kind.name) == "CBatchedProxyFrame");
        CBlitXParams params(&source, 0, 0, 0, 1, 1, Red, 0, 0, 0, true);
        EXPECT_FALSE(proxy->Render(&params));
        proxy->FillRect(MakeRect(0, 0, 5, 5), Red);
        proxy->ClearRect(MakeRect(0, 0, 5, 5));
        proxy->DrawLine(0, 0, 5, 5, Red);
        proxy->DrawLineF(0, 0, 5, 5, Red, 1.0f);
        proxy->SetPixel(1, 1, Red);
        proxy->FillWithColor(Red);
        proxy->Clear();
        EXPECT_EQ(proxy->GetPixel(1, 1), 0u);
        CColor out;
        EXPECT_FALSE(proxy->GetPixelColor(1, 1, out));
        EXPECT_FALSE(proxy->IsPixelOpaque(1, 1));
        EXPECT_EQ(proxy->GetPixels(), nullptr);
        EXPECT_EQ(proxy->GetWidth(), 0);
        // With no target the end of the chain is the proxy itself, not null.
        EXPECT_EQ(proxy->GetTargetFrame(), proxy);
        // Starts with a size of 2 by 2, so a GetRect that left it untouched would be caught.
        CRect rect = MakeRect(1, 2, 3, 4);
        proxy->GetRect(rect);
        EXPECT_EQ(rect.GetWidth(), 0);
        EXPECT_EQ(rect.GetHeight(), 0);
        // This proxy still holds the blit accepted above; ending and replaying it without a target
        // has to return normally.
        if (auto* batched = dynamic_cast<CBatchedProxyFrame*>(proxy)) {
            batched->EndRecording();
            batched->Replay();
        }
    }
}

TEST(ProxyFrame, ForwardsToTheLastFrameOfTheChain)
{
    CFrame frame;
    frame.Create(40, 30, 32);
    frame.SetOffset(-5, -6);
    CProxyFrame inner(&frame);
    // Two proxies in a row, so the calls below must pass both. It also explains the 8 bytes of
    // extra memory: 4 for each proxy.
    CProxyFrame outer(&inner);

    EXPECT_EQ(outer.GetTargetFrame(), &frame);
    CRect rect;
    outer.GetRect(rect);
    // The frame's own offset places it: from (-5,-6), 40 wide and 30 high, to (35,24).
    EXPECT_EQ(rect, MakeRect(-5, -6, 35, 24));
    EXPECT_EQ(outer.GetWidth(), 40);
    EXPECT_EQ(outer.GetHeight(), 30);
    EXPECT_EQ(outer.GetOffsetX(), -5);
    EXPECT_EQ(outer.GetFormatFlags(), frame.GetFormatFlags());
    EXPECT_EQ(outer.GetPixels(), frame.GetPixels());
    // Each proxy adds its own word to the target's usage.
    EXPECT_EQ(outer.GetMemoryUsage(), frame.GetMemoryUsage() + 8);

    // A plain proxy shifts nothing; the frame applies its own offset, so (0,0) names the same
    // pixel on both sides.
    outer.SetPixel(0, 0, Red);
    EXPECT_EQ(frame.GetPixel(0, 0), kRedPixel);
    EXPECT_EQ(outer.GetPixel(0, 0), kRedPixel);
    EXPECT_TRUE(outer.IsPixelOpaque(0, 0));
}

// --- offset proxy ----------------------------------------------------------------------------------

TEST(OffsetProxyFrame, MovesEveryDrawingByMinusTheOffset)
{
    CSpyFrame target;
    COffsetProxyFrame proxy(&target, 10, 20);

    // 15-10 and 25-20 give (5,5) on the target. Reading goes through the same shift, so the proxy
    // finds its own pixel again.
    proxy.SetPixel(15, 25, Red);
    EXPECT_EQ(target.GetPixel(5, 5), kRedPixel);
    EXPECT_EQ(proxy.GetPixel(15, 25), kRedPixel);
    EXPECT_TRUE(proxy.IsPixelOpaque(15, 25));
    CColor read;
    EXPECT_TRUE(proxy.GetPixelColor(15, 25, read));
    EXPECT_EQ(read.GetRed(), 255);

    proxy.FillRect(MakeRect(10, 20, 12, 22), Red);
    EXPECT_EQ(target.Last().rect, MakeRect(0, 0, 2, 2));
    proxy.ClearRect(MakeRect(11, 21, 13, 23));
    EXPECT_EQ(target.Last().rect, MakeRect(1, 1, 3, 3));
    proxy.DrawLine(10, 20, 30, 45, Red);
    EXPECT_EQ(target.Last().rect, MakeRect(0, 0, 20, 25));
    // Fractions survive: 10.5-10 is 0.5 and 21.25-20 is 1.25, both exact in binary, so plain
    // equality holds. The width is a size, not a position, and is not shifted.
    proxy.DrawLineF(10.5f, 20.0f, 11.0f, 21.25f, Red, 3.0f);
    EXPECT_EQ(target.Last().x1, 0.5f);
    EXPECT_EQ(target.Last().y2, 1.25f);
    EXPECT_EQ(target.Last().width, 3.0f);

    // The blit's destination is moved in the caller's rectangle.
    CFrame source;
    source.Create(4, 4, 32);
    CRect sourceRect = MakeRect(0, 0, 4, 4);
    CRect destRect = MakeRect(12, 22, 16, 26);
    EXPECT_TRUE(proxy.Blit(&source, &sourceRect, &destRect, &CBlitNormal::GetInstance()));
    EXPECT_EQ(target.Last().rect, MakeRect(2, 2, 6, 6));

    // A renderable is moved for the call only, its clip rectangle with it.
    CBlitXParams params(&source, 12.5f, 22.0f, 0, 1, 1, Red, 0, 0, 0, false);
    params.m_bClip = true;
    params.m_ClipRect = MakeRect(10, 20, 14, 24);
    proxy.Render(&params);
    EXPECT_EQ(target.Last().x1, 2.5f);
    EXPECT_EQ(target.Last().y1, 2.0f);
    EXPECT_EQ(target.Last().clipRect, MakeRect(0, 0, 4, 4));
    // The position and the clip rectangle are back to the caller's values, so the same params can
    // be rendered again without drifting.
    EXPECT_EQ(params.m_X, 12.5f);
    EXPECT_EQ(params.m_Y, 22.0f);
    EXPECT_EQ(params.m_ClipRect, MakeRect(10, 20, 14, 24));
}

// The rectangle is where the proxy's points land on the target, so drawing
// code that skips what lies outside it skips nothing that would show.
TEST(OffsetProxyFrame, RectIsWhereTheTargetLiesInTheProxysCoordinates)
{
    // The rectangle moves by plus the offset while drawing moves by minus it: with 10,20 it is
    // (10,20,110,120), with -10,-10 it is (-10,-10,90,90).
    for (const auto& [dx, dy] : { std::pair { 10, 20 }, { -10, -10 } }) {
        SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
        CFrame target;
        target.Create(100, 100, 32);
        COffsetProxyFrame proxy(&target, dx, dy);
        CRect rect;
        proxy.GetRect(rect);
        EXPECT_EQ(rect, MakeRect(dx, dy, 100 + dx, 100 + dy));
        // The two extreme corners. Right and bottom are exclusive, so the last point is 109,119
        // for the first offset and lands on 99,99.
        proxy.SetPixel(rect.left, rect.top, Red);
        proxy.SetPixel(rect.right - 1, rect.bottom - 1, Red);
        EXPECT_EQ(target.GetPixel(0, 0), kRedPixel);
        EXPECT_EQ(target.GetPixel(99, 99), kRedPixel);
        // The proxy's own offset, not the target's.
        EXPECT_EQ(proxy.GetOffsetX(), dx);
        EXPECT_EQ(proxy.GetOffsetY(), dy);
    }
}

// --- clipped proxy --------------------------------------------------------------------------------

TEST(ClippedProxyFrame, FillsAreClippedToTheClip)
{
    // The clip is 0 to 10 on both axes. {8,0,-5,5} becomes {-5,0,8,5} and is then cut to
    // {0,0,8,5}; {12,0,11,5} becomes {11,0,12,5}, which lies to the right of the clip.
    struct {
        CRect fill;
        bool drawn;
        CRect arrives;
    } cases[] = {
        { { -5, -5, 5, 5 }, true, { 0, 0, 5, 5 } },
        { { 20, 20, 30, 30 }, false, {} },
        { { 3, 4, 6, 7 }, true, { 3, 4, 6, 7 } },
        // A reversed rectangle is filled as its normal form by the frames,
        // so it must be normalised before it is clipped.
        { { 8, 0, -5, 5 }, true, { 0, 0, 8, 5 } },
        { { 12, 0, 11, 5 }, false, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.fill));
        CSpyFrame target;
        CClippedProxyFrame proxy(&target);
        proxy.SetClipRect(MakeRect(0, 0, 10, 10));
        proxy.FillRect(c.fill, Red);
        // A fill with nothing left must not reach the target at all, not even as an empty
        // rectangle. ASSERT also keeps Last() from running on an empty list.
        ASSERT_EQ(target.m_Calls.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            EXPECT_EQ(target.Last().rect, c.arrives);
        }
    }
}

TEST(ClippedProxyFrame, PixelsAndLinesOutsideTheClipNeitherDrawNorRead)
{
    CSpyFrame target;
    // Both pixels are set directly on the target, so a 0 read through the proxy comes from the
    // clip and not from a blank pixel. The spy records these calls too, hence the clear.
    target.SetPixel(10, 5, Red);
    target.SetPixel(9, 9, Red);
    target.m_Calls.clear();
    CClippedProxyFrame proxy(&target);
    proxy.SetClipRect(MakeRect(0, 0, 10, 10));

    // 10 is the exclusive edge on either axis, so these are just outside the clip, and (9,9) below
    // is the last point inside.
    proxy.SetPixel(10, 5, Red);
    proxy.SetPixel(3, 10, Red);
    EXPECT_TRUE(target.m_Calls.empty());
    proxy.SetPixel(9, 9, Red);
    EXPECT_EQ(target.m_Calls.size(), 1u);

    EXPECT_EQ(proxy.GetPixel(10, 5), 0u);
    EXPECT_EQ(proxy.GetPixel(9, 9), kRedPixel);
    EXPECT_FALSE(proxy.IsPixelOpaque(10, 5));
    EXPECT_TRUE(proxy.IsPixelOpaque(9, 9));
    // An arbitrary colour: a refused read must return false and leave the caller's variable as it
    // was.
    CColor untouched(1, 2, 3, 4);
    EXPECT_FALSE(proxy.GetPixelColor(10, 5, untouched));
    EXPECT_EQ(untouched.GetPixel32(), CColor(1, 2, 3, 4).GetPixel32());

    target.m_Calls.clear();
    // A line includes its end points, so the cut must stop at column 9, not at the exclusive edge
    // 10.
    proxy.DrawLine(-5, 5, 20, 5, Red);
    ASSERT_EQ(target.m_Calls.size(), 1u);
    EXPECT_GE(target.Last().rect.left, 0);
    EXPECT_LT(target.Last().rect.right, 10);
    proxy.DrawLineF(-5.0f, 5.0f, 20.0f, 5.0f, Red, 2.0f);
    ASSERT_EQ(target.m_Calls.size(), 2u);
    EXPECT_GE(target.Last().x1, 0.0f);
    EXPECT_LE(target.Last().x2, 9.0f);
    EXPECT_EQ(target.Last().width, 2.0f);
    proxy.DrawLine(20, 20, 30, 30, Red);
    proxy.DrawLineF(20.0f, 20.0f, 30.0f, 30.0f, Red, 1.0f);
    EXPECT_EQ(target.m_Calls.size(), 2u);
}

TEST(ClippedProxyFrame, RectIsTheClipInsideTheTargetAndSizesAreTheClips)
{
    CFrame target;
    target.Create(100, 100, 32);
    CClippedProxyFrame proxy(&target);
    CRect rect;
    // Without a SetClipRect the clip starts as the whole target.
    proxy.GetRect(rect);
    EXPECT_EQ(rect, MakeRect(0, 0, 100, 100));

    proxy.SetClipRect(MakeRect(50, 60, 150, 170));
    proxy.GetRect(rect);
    // GetRect cuts the clip to the target, 150 and 170 down to 100, but width and height come from
    // the uncut clip: 150-50 and 170-60.
    EXPECT_EQ(rect, MakeRect(50, 60, 100, 100));
    EXPECT_EQ(proxy.GetWidth(), 100);
    EXPECT_EQ(proxy.GetHeight(), 110);

    proxy.SetClipRect(MakeRect(200, 300, 250, 350));
    proxy.GetRect(rect);
    EXPECT_EQ(rect.left, rect.right);
    EXPECT_EQ(rect.top, rect.bottom);

    // A reversed clip has no size rather than a wrapped one.
    proxy.SetClipRect(MakeRect(10, 10, 5, 5));
    EXPECT_EQ(proxy.GetWidth(), 0);

    CFrame other;
    other.Create(20, 10, 32);
    // A new target discards the reversed clip and takes the new frame's rectangle.
    proxy.SetTarget(&other);
    EXPECT_EQ(proxy.GetClipRect(), MakeRect(0, 0, 20, 10));
}

TEST(ClippedProxyFrame, RenderAndBlitAreClippedForTheCall)
{
    CSpyFrame target;
    CClippedProxyFrame proxy(&target);
    proxy.SetClipRect(MakeRect(10, 10, 20, 20));
    CFrame source;
    source.Create(32, 32, 32);

    CBlitXParams params(&source, 0, 0, 0, 1, 1, Red, 0, 0, 0, false);
    // Clipping is off in these params, so this rectangle must not count: intersected with
    // (10,10,20,20) it would leave nothing. Both fields have to be restored after the call.
    params.m_ClipRect = MakeRect(1, 2, 3, 4);
    proxy.Render(&params);
    EXPECT_TRUE(target.Last().clip);
    EXPECT_EQ(target.Last().clipRect, MakeRect(10, 10, 20, 20));
    EXPECT_FALSE(params.m_bClip);
    EXPECT_EQ(params.m_ClipRect, MakeRect(1, 2, 3, 4));

    CRect sourceRect = MakeRect(0, 0, 32, 32);
    CRect destRect = MakeRect(0, 0, 32, 32);
    EXPECT_TRUE(proxy.Blit(&source, &sourceRect, &destRect, &CBlitNormal::GetInstance()));
    EXPECT_EQ(target.Last().rect, MakeRect(10, 10, 20, 20));

    target.m_Calls.clear();
    sourceRect = MakeRect(0, 0, 32, 32);
    destRect = MakeRect(30, 30, 62, 62);
    EXPECT_FALSE(proxy.Blit(&source, &sourceRect, &destRect, &CBlitNormal::GetInstance()));
    EXPECT_TRUE(target.m_Calls.empty());
}

// --- offset-clipped proxy -------------------------------------------------------------------------

TEST(OffsetClippedProxyFrame, ClipIsGivenInItsOwnCoordinatesAndKeptInTheTargets)
{
    CSpyFrame target(64, 64);
    COffsetClippedProxyFrame proxy(&target);
    // The offset comes first because the clip is converted with it: (100,50,200,150) less (100,50)
    // is kept as (0,0,100,100).
    proxy.SetOffset(100, 50);
    proxy.SetClipRectangle(MakeRect(100, 50, 200, 150));
    EXPECT_EQ(proxy.GetClipRect(), MakeRect(0, 0, 100, 100));
    CRect rect;
    proxy.GetRect(rect);
    // The kept clip is cut to the 64 by 64 target and moved back by the offset, 64+100 and 64+50;
    // GetWidth still reports the uncut 100.
    EXPECT_EQ(rect, MakeRect(100, 50, 164, 114));
    EXPECT_EQ(proxy.GetWidth(), 100);
    EXPECT_EQ(proxy.GetOffsetX(), 100);

    proxy.SetPixel(100, 50, Red);
    EXPECT_EQ(target.GetPixel(0, 0), kRedPixel);
    EXPECT_EQ(proxy.GetPixel(100, 50), kRedPixel);
    target.m_Calls.clear();
    // Left of the clip, and inside the clip but beyond the target.
    proxy.SetPixel(99, 50, Red);
    // 170 maps to 70, within the clip's 100 but past the target's last column, 63.
    proxy.SetPixel(170, 60, Red);
    EXPECT_TRUE(target.m_Calls.empty());
    EXPECT_EQ(proxy.GetPixel(99, 50), 0u);

    // Moved first, then clipped: (90,40,110,60) becomes (-10,-10,10,10) and then (0,0,10,10).
    proxy.FillRect(MakeRect(90, 40, 110, 60), Red);
    EXPECT_EQ(target.Last().rect, MakeRect(0, 0, 10, 10));
    proxy.DrawLine(90, 55, 300, 55, Red);
    EXPECT_EQ(target.Last().rect.left, 0);
    EXPECT_LT(target.Last().rect.right, 64);

    CFrame source;
    source.Create(8, 8, 32);
    CRect sourceRect = MakeRect(0, 0, 8, 8);
    // On the target this is (-4,-4,4,4), so only the lower right quarter is left to draw.
    CRect destRect = MakeRect(96, 46, 104, 54);
    EXPECT_TRUE(proxy.Blit(&source, &sourceRect, &destRect, &CBlitNormal::GetInstance()));
    EXPECT_EQ(target.Last().rect, MakeRect(0, 0, 4, 4));

    CBlitXParams params(&source, 110.0f, 60.0f, 0, 1, 1, Red, 0, 0, 0, false);
    proxy.Render(&params);
    EXPECT_EQ(target.Last().x1, 10.0f);
    EXPECT_EQ(target.Last().y1, 10.0f);
    EXPECT_EQ(target.Last().clipRect, MakeRect(0, 0, 100, 100));
    EXPECT_EQ(params.m_X, 110.0f);
    EXPECT_FALSE(params.m_bClip);
}

TEST(OffsetClippedProxyFrame, SetTargetResetsTheClipAndOffsetsAddUp)
{
    CFrame first;
    first.Create(64, 64, 32);
    CFrame second;
    second.Create(30, 20, 32);
    second.SetOffset(-3, -4);
    COffsetClippedProxyFrame proxy(&first);
    proxy.SetOffset(10, 20);
    proxy.SetClipRectangle(MakeRect(15, 25, 20, 30));
    proxy.SetTarget(&second);
    // The new target's rectangle, 30 by 20 from (-3,-4), replaces the old clip. The proxy's offset
    // is kept and added to the target's: 10-3 and 20-4.
    EXPECT_EQ(proxy.GetClipRect(), MakeRect(-3, -4, 27, 16));
    EXPECT_EQ(proxy.GetOffsetX(), 7);
    EXPECT_EQ(proxy.GetOffsetY(), 16);
}

// A plain frame is drawn on directly; any other target through the chain
// of proxies. Both must clip alike: the same drawing through an offset-clipped
// proxy over a plain frame and over a pass-through proxy of an equal frame
// leaves the same pixels, answers and rectangles.
TEST(OffsetClippedProxyFrame, APlainFrameIsDrawnOnAsThroughAnyOtherTarget)
{
    struct Case {
        const char* what;
        CPoint offset;
        CRect clip;     // in the proxy's coordinates
        CPoint hotSpot; // the target frame's offset
        CRect rect;     // fill, or blit destination
        CRect source;   // blit source rectangle
    };
    constexpr int32_t kMax = INT32_MAX;
    constexpr int32_t kMin = INT32_MIN;
    // Across the clip: with offset (-4,3) the clip lies at (4,-3,24,17) on the target and the
    // rectangle at (-2,-9,13,6), which leaves (4,0,13,6). In the last row, taking the offset kMin
    // + 5 from values near kMax gives results beyond 32 bits, and both paths must still agree.
    const Case cases[] = {
        { "inside", { 10, 5 }, MakeRect(10, 5, 50, 40), { 0, 0 }, MakeRect(12, 8, 20, 16), MakeRect(0, 0, 8, 8) },
        { "across the clip", { -4, 3 }, MakeRect(0, 0, 20, 20), { 0, 0 }, MakeRect(-6, -6, 9, 9), MakeRect(0, 0, 15, 15) },
        { "reversed", { 0, 0 }, MakeRect(0, 0, 30, 30), { 0, 0 }, MakeRect(25, 20, 5, 2), MakeRect(8, 8, 0, 0) },
        { "empty", { 0, 0 }, MakeRect(0, 0, 30, 30), { 0, 0 }, MakeRect(7, 7, 7, 12), MakeRect(0, 0, 0, 5) },
        { "clip beyond the frame", { 0, 0 }, MakeRect(70, 70, 90, 90), { 0, 0 }, MakeRect(60, 60, 80, 80),
            MakeRect(0, 0, 20, 20) },
        { "frame with a hot spot", { 3, -2 }, MakeRect(-20, -20, 40, 40), { -5, 7 }, MakeRect(-10, -10, 12, 30),
            MakeRect(-3, -3, 19, 37) },
        { "source partly outside", { 0, 0 }, MakeRect(0, 0, 64, 48), { 0, 0 }, MakeRect(30, 20, 50, 44),
            MakeRect(10, 6, 30, 30) },
        { "far coordinates", { kMin + 5, 9 }, MakeRect(kMin, kMin, kMax, kMax), { 0, 0 },
            MakeRect(kMax - 3, kMin + 2, kMin + 40, kMax), MakeRect(kMin, 0, kMax, 40) },
    };
    CFrame source;
    // Power-of-two sides, which the tiling mode needs.
    source.Create(16, 32, 32);
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 16; ++x)
            source.SetPixel(x, y, CColor(uint32_t(x * 12), uint32_t(y * 10), 90, uint32_t((x * 37 + y * 11) % 256)));
    CBlitType* const modes[] = { &CBlitNormal::GetInstance(), &CBlitTrans::GetInstance(),
        &CBlitNormalWrapPow2::GetInstance() };

    for (const Case& c : cases) {
        for (int mode = -1; mode < 3; ++mode) {
            SCOPED_TRACE(std::string(c.what) + (mode < 0 ? " fill" : " blit " + std::to_string(mode)));
            CStandAloneFrame plain;
            CStandAloneFrame behind;
            for (CStandAloneFrame* frame : { &plain, &behind }) {
                frame->Create(64, 48, 32);
                frame->SetOffset(int16_t(c.hotSpot.x), int16_t(c.hotSpot.y));
            }
            // The only difference between the two sides: this proxy makes the second target
            // something other than a plain frame, so the drawing takes the route through the
            // chain.
            CProxyFrame passThrough(&behind);
            COffsetClippedProxyFrame direct(&plain);
            COffsetClippedProxyFrame chained(&passThrough);
            bool drawn[2] = {};
            CRect sources[2];
            CRect dests[2];
            COffsetClippedProxyFrame* proxies[2] = { &direct, &chained };
            for (int i = 0; i < 2; ++i) {
                proxies[i]->SetOffset(c.offset.x, c.offset.y);
                proxies[i]->SetClipRectangle(c.clip);
                // Each side gets its own copies, because Blit may change both rectangles and the
                // changed values are compared as well.
                sources[i] = c.source;
                dests[i] = c.rect;
                if (mode < 0)
                    proxies[i]->FillRect(c.rect, CColor(200, 40, 10, 160));
                else
                    drawn[i] = proxies[i]->Blit(&source, &sources[i], &dests[i], modes[mode]);
            }
            EXPECT_EQ(drawn[0], drawn[1]);
            EXPECT_EQ(sources[0], sources[1]);
            EXPECT_EQ(dests[0], dests[1]);
            int32_t differing = 0;
            // Summed up so that a mismatch gives one number instead of up to 3072 failures. The
            // hot spot is added because the frame's offset moves its own coordinates too.
            for (int32_t y = 0; y < 48; ++y)
                for (int32_t x = 0; x < 64; ++x)
                    differing += plain.GetPixel(x + c.hotSpot.x, y + c.hotSpot.y) !=
                        behind.GetPixel(x + c.hotSpot.x, y + c.hotSpot.y);
            EXPECT_EQ(differing, 0);
        }
    }
}

// --- opacity proxy --------------------------------------------------------------------------------

TEST(OpacityProxyFrame, HalfOpacityRoundsFillsAndTruncatesRenders)
{
    CSpyFrame target;
    COpacityProxyFrame proxy(&target, 0.5f);

    proxy.FillRect(MakeRect(0, 0, 2, 2), Red);
    proxy.FillWithColor(Red);
    proxy.DrawLine(0, 0, 1, 1, Red);
    proxy.DrawLineF(0, 0, 1, 1, Red, 1.0f);
    proxy.SetPixel(0, 0, Red);
    ASSERT_EQ(target.m_Calls.size(), 5u);
    for (const CSpyCall& call : target.m_Calls) {
        SCOPED_TRACE(call.kind);
        EXPECT_EQ(call.color.GetAlpha(), 128); // 127.5 to the even 128
        EXPECT_EQ(call.color.GetRed(), 255);
    }

    CFrame source;
    source.Create(4, 4, 32);
    CBlitXParams params(&source, 0, 0, 0, 1, 1, Red, 0, 0, 0, false);
    // Render drops the fraction of 127.5 where the five calls above round it, so 127 here against
    // 128 there is the expected result. The caller's colour is back to 255 afterwards.
    proxy.Render(&params);
    EXPECT_EQ(target.Last().color.GetAlpha(), 127);
    EXPECT_EQ(params.m_Color.GetAlpha(), 255);
}

TEST(OpacityProxyFrame, BlitMultipliesTheModesOpacityForTheCall)
{
    CBlitType& mode = CBlitNormal::GetInstance();
    ModeOpacityGuard guard(mode);
    mode.SetOpacity(0.5f);
    CSpyFrame target;
    COpacityProxyFrame proxy(&target, 0.5f);
    CFrame source;
    source.Create(4, 4, 32);
    CRect sourceRect = MakeRect(0, 0, 4, 4);
    CRect destRect = sourceRect;
    // The proxy's 0.5 times the mode's 0.5 reaches the target as 0.25. The mode is shared, so its
    // opacity and the index that goes with it must be back at 0.5 and 128 once the call returns.
    EXPECT_TRUE(proxy.Blit(&source, &sourceRect, &destRect, &mode));
    EXPECT_EQ(target.Last().opacity, 0.25f);
    EXPECT_EQ(mode.GetOpacity(), 0.5f);
    EXPECT_EQ(mode.GetOpacityIndex(), 128u);
}

TEST(OpacityProxyFrame, NoOpacityDrawsNothingAndBlitFails)
{
    // Zero and below are treated alike: nothing is forwarded, and Blit and Render answer false.
    for (float opacity : { 0.0f, -0.5f }) {
        CSpyFrame target;
        COpacityProxyFrame proxy(&target, opacity);
        CFrame source;
        source.Create(4, 4, 32);
        CRect sourceRect = MakeRect(0, 0, 4, 4);
        CRect destRect = sourceRect;
        EXPECT_FALSE(proxy.Blit(&source, &sourceRect, &destRect, &CBlitNormal::GetInstance()));
        CBlitXParams params(&source, 0, 0, 0, 1, 1, Red, 0, 0, 0, false);
        EXPECT_FALSE(proxy.Render(&params));
        proxy.FillRect(MakeRect(0, 0, 2, 2), Red);
        proxy.FillWithColor(Red);
        proxy.DrawLine(0, 0, 1, 1, Red);
        proxy.DrawLineF(0, 0, 1, 1, Red, 1.0f);
        proxy.SetPixel(0, 0, Red);
        EXPECT_TRUE(target.m_Calls.empty());
    }
}

TEST(OpacityProxyFrame, AlphaStaysInItsByteAboveFullOpacity)
{
    CSpyFrame target;
    COpacityProxyFrame proxy(&target, 2.0f);
    // 200 times 2 is 400, which is held at 255; kept to its low byte it would be 144.
    proxy.FillRect(MakeRect(0, 0, 2, 2), CColor(255, 0, 0, 200));
    EXPECT_EQ(target.Last().color.GetAlpha(), 255);
    CBlitXParams params(&target, 0, 0, 0, 1, 1, CColor(255, 0, 0, 200), 0, 0, 0, false);
    proxy.Render(&params);
    EXPECT_EQ(target.Last().color.GetAlpha(), 255);
}

TEST(ProxyFrame, OffsetOverOpacityDrawsMovedAndFaded)
{
    CFrame frame;
    frame.Create(50, 50, 32);
    COpacityProxyFrame faded(&frame, 0.5f);
    // The point is moved to (5,5) first and then faded by the inner proxy; 255 becomes 128, the
    // 0x80 on top, while red stays full.
    COffsetProxyFrame moved(&faded, 10, 20);
    moved.SetPixel(15, 25, Red);
    EXPECT_EQ(frame.GetPixel(5, 5), 0x80FF0000u);
}

// --- respect-destination-alpha proxy --------------------------------------------------------------

TEST(RespectDestAlphaProxyFrame, RenderSetsTheFlagForTheCall)
{
    CSpyFrame target;
    CRespectDestAlphaProxyFrame proxy;
    proxy.SetTarget(&target);
    CBlitXParams params(&target, 0, 0, 0, 1, 1, Red, 4, 0, 0, false);
    // Flag 2 is added to the caller's 4, making 6, and taken away again after the call.
    proxy.Render(&params);
    EXPECT_EQ(target.Last().flags, 6u);
    EXPECT_EQ(params.m_Flags, 4u);
}

TEST(RespectDestAlphaProxyFrame, BlitBecomesATransformedBlitComposedWithTheDestination)
{
    CBlitType& trans = CBlitTrans::GetInstance();
    ModeOpacityGuard guard(trans);
    CSpyFrame target(64, 64);
    CRespectDestAlphaProxyFrame proxy;
    proxy.SetTarget(&target);
    CFrame source;
    source.Create(8, 8, 32);

    // trans is at opacity 0.5 and so gives alpha 128; the normal mode is expected at full opacity,
    // which is why other tests must put back what they change.
    struct {
        CBlitType* mode;
        uint8_t alpha;
    } cases[] = { { &trans, 128 }, { &CBlitNormal::GetInstance(), 255 } };
    trans.SetOpacity(0.5f);
    for (const auto& c : cases) {
        // The position handed on is the destination corner less the source corner, 12-2 and 23-3,
        // which is where the source image's own (0,0) falls.
        CRect sourceRect = MakeRect(2, 3, 8, 8);
        CRect destRect = MakeRect(12, 23, 18, 28);
        target.m_Calls.clear();
        proxy.Blit(&source, &sourceRect, &destRect, c.mode);
        ASSERT_EQ(target.Kinds(), std::vector<std::string> { "Render" });
        const CSpyCall& call = target.Last();
        EXPECT_EQ(call.renderClass, CBlitXParams::SGetClassInfo());
        EXPECT_EQ(call.pointer, &source);
        EXPECT_EQ(call.x1, 10.0f);
        EXPECT_EQ(call.y1, 20.0f);
        EXPECT_EQ(call.flags, 2u);
        EXPECT_TRUE(call.clip);
        // The clip is the whole target, not the destination rectangle.
        EXPECT_EQ(call.clipRect, MakeRect(0, 0, 64, 64));
        EXPECT_EQ(call.color.GetAlpha(), c.alpha);
        EXPECT_EQ(call.color.GetRed(), 255);
    }
}

} // namespace
