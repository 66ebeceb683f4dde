/*
 * Exercises a proxy frame that writes drawing calls into a byte buffer and later plays them back
 * onto a target frame. A shared helper issues a fixed series of calls, and the tests look at the
 * result in several ways: as recorded bytes, as pixels next to direct drawing, and as the call
 * list kept by a spy target. The usual cycle is ClearRecording, the drawing calls, EndRecording,
 * then Replay, with a target set before the replay. Blit modes are shared singletons, so tests
 * that change an opacity put it back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/math/Color.h"
#include "foundation/math/ColorTable.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/proxies/BatchedProxyFrame.h"
#include "graphics/frames/ProxyTestSupport.h"

namespace {

const CColor HalfRed(255, 0, 0, 128);

// Pitch and height are compared before memcmp runs, so the byte count worked out from the first
// frame also fits the second. The count takes the pitch as pixels of four bytes, which suits
// 32-bit frames: 32 x 32 gives 4096 bytes.
bool SamePixels(const CFrame& a, const CFrame& b)
{
    const size_t bytes = size_t(a.GetRowPitch()) * a.GetHeight() * 4;
    return b.GetRowPitch() == a.GetRowPitch() && b.GetHeight() == a.GetHeight()
        && std::memcmp(a.GetPixels(), b.GetPixels(), bytes) == 0;
}

// A source with a different translucent colour in every pixel.
void MakeSource(CFrame& source)
{
    source.Create(8, 8, 32);
    // At x = 7 the red is 210 and the alpha 180, so the sums stay within a byte and each pixel is
    // partly transparent, with alphas from 40 to 180.
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            source.SetPixel(x, y, CColor(uint32_t(x * 30), uint32_t(y * 30), 90, uint32_t(40 + x * 20)));
}

// One call of every recorded kind.
void DrawEveryKind(CFrameInterface& frame, CFrame& source, const CColorTable& table)
{
    // The order of these calls is relied on: a test below looks the spy's calls up by position,
    // with the blit at 0 and the remap at 6.
    CRect sourceRect = MakeRect(0, 0, 8, 8);
    CRect destRect = MakeRect(5, 6, 13, 14);
    frame.Blit(&source, &sourceRect, &destRect, &CBlitTrans::GetInstance());
    frame.FillRect(MakeRect(2, 2, 20, 9), HalfRed);
    // This lies inside the rectangle just filled, so the pixels here depend on the fill and the
    // clear being replayed in that order.
    frame.ClearRect(MakeRect(3, 3, 5, 5));
    frame.DrawLine(0, 30, 29, 2, CColor(0, 255, 0, 255));
    frame.DrawLineF(1.5f, 2.25f, 25.0f, 28.0f, CColor(0, 0, 255, 200), 2.5f);
    frame.SetPixel(31, 31, CColor(10, 20, 30, 40));
    frame.RemapRect(MakeRect(0, 0, 4, 4), table);
}

TEST(BatchedProxyFrame, EmptyRecordingIsOneZeroWordAndReplaysNothing)
{
    CSpyFrame target;
    CBatchedProxyFrame proxy;
    proxy.SetTarget(&target);
    proxy.ClearRecording();
    proxy.EndRecording();
    ASSERT_EQ(proxy.GetRecording().GetSize(), 4u);
    const uint8_t* bytes = proxy.GetRecording().GetData();
    // The bitwise or is zero just when each of the four bytes is, whatever the byte order of the
    // word.
    EXPECT_EQ(bytes[0] | bytes[1] | bytes[2] | bytes[3], 0);
    proxy.Replay();
    EXPECT_TRUE(target.m_Calls.empty());
}

TEST(BatchedProxyFrame, SameCallsGiveTheSameBytes)
{
    CFrame source;
    MakeSource(source);
    CColorTable table;
    table.Allocate(CColorTable::Remap);
    CBatchedProxyFrame first;
    CBatchedProxyFrame second;
    // Both proxies get the same source and table objects, because replay hands the very same
    // pointers on; separate copies could not be expected to record alike. No target is needed
    // while recording.
    for (CBatchedProxyFrame* proxy : { &first, &second }) {
        proxy->ClearRecording();
        DrawEveryKind(*proxy, source, table);
        proxy->EndRecording();
    }
    EXPECT_TRUE(first.GetRecording().ContentsEqual(second.GetRecording()));

    // A new cycle reuses the memory; one changed argument changes the bytes.
    const uint8_t* block = second.GetRecording().GetData();
    second.ClearRecording();
    EXPECT_EQ(second.GetRecording().GetSize(), 0u);
    EXPECT_EQ(second.GetRecording().GetData(), block);
    DrawEveryKind(second, source, table);
    second.SetPixel(31, 31, CColor(10, 20, 30, 41));
    second.EndRecording();
    EXPECT_FALSE(first.GetRecording().ContentsEqual(second.GetRecording()));
}

TEST(BatchedProxyFrame, ReplayDrawsWhatDirectCallsDraw)
{
    CFrame source;
    MakeSource(source);
    CColorTable table;
    table.Allocate(CColorTable::Remap);
    CFrame direct;
    direct.Create(32, 32, 32);
    // The translucent calls mix with what is already there, so the replayed frames below must
    // start from this same background.
    direct.FillWithColor(CColor(20, 40, 60, 255));
    DrawEveryKind(direct, source, table);

    CBatchedProxyFrame proxy;
    proxy.ClearRecording();
    DrawEveryKind(proxy, source, table);
    proxy.EndRecording();
    // Replayable as often as wanted, onto any target.
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass gets a fresh frame; drawing twice onto one would blend the translucent colours
        // a second time.
        CFrame replayed;
        replayed.Create(32, 32, 32);
        replayed.FillWithColor(CColor(20, 40, 60, 255));
        proxy.SetTarget(&replayed);
        proxy.Replay();
        EXPECT_TRUE(SamePixels(direct, replayed)) << "pass " << pass;
    }
}

TEST(BatchedProxyFrame, ReplayPassesEveryCallOnInOrderWithItsArguments)
{
    CFrame source;
    MakeSource(source);
    CColorTable table;
    table.Allocate(CColorTable::Remap);
    CSpyFrame target(32, 32);
    CBatchedProxyFrame proxy;
    proxy.SetTarget(&target);
    proxy.ClearRecording();
    DrawEveryKind(proxy, source, table);
    proxy.EndRecording();
    EXPECT_TRUE(target.m_Calls.empty());

    proxy.Replay();
    const std::vector<std::string> expected { "Blit", "FillRect", "ClearRect", "DrawLine", "DrawLineF",
        "SetPixel", "RemapRect" };
    // A fatal check, since the lines below index the calls up to position 6.
    ASSERT_EQ(target.Kinds(), expected);
    EXPECT_EQ(target.m_Calls[0].pointer, &source);
    EXPECT_EQ(target.m_Calls[0].rect, MakeRect(5, 6, 13, 14));
    // The recorded alpha is replayed, not forced opaque.
    EXPECT_EQ(target.m_Calls[1].color.GetPixel32(), HalfRed.GetPixel32());
    // For a line the spy's rectangle holds the two end points as given, so its top of 30 may
    // exceed its bottom of 2.
    EXPECT_EQ(target.m_Calls[3].rect, MakeRect(0, 30, 29, 2));
    EXPECT_EQ(target.m_Calls[4].x1, 1.5f);
    EXPECT_EQ(target.m_Calls[4].y1, 2.25f);
    EXPECT_EQ(target.m_Calls[4].width, 2.5f);
    EXPECT_EQ(target.m_Calls[4].color.GetPixel32(), CColor(0, 0, 255, 200).GetPixel32());
    EXPECT_EQ(target.m_Calls[5].color.GetPixel32(), CColor(10, 20, 30, 40).GetPixel32());
    EXPECT_EQ(target.m_Calls[6].pointer, &table);
}

TEST(BatchedProxyFrame, BlitIsReplayedWithItsRecordedOpacity)
{
    CBlitType& mode = CBlitNormal::GetInstance();
    const float original = mode.GetOpacity();
    CFrame source;
    MakeSource(source);
    CSpyFrame target(32, 32);
    CBatchedProxyFrame proxy;
    proxy.SetTarget(&target);

    // The opacity in force when Blit is called is the one to be replayed. It is changed to 1.0
    // before the replay, so a replay reading the mode's current value would show 1.0 instead of
    // 0.5.
    mode.SetOpacity(0.5f);
    CRect sourceRect = MakeRect(0, 0, 8, 8);
    CRect destRect = sourceRect;
    EXPECT_TRUE(proxy.Blit(&source, &sourceRect, &destRect, &mode));
    proxy.EndRecording();
    mode.SetOpacity(1.0f);
    proxy.Replay();
    ASSERT_EQ(target.Kinds(), std::vector<std::string> { "Blit" });
    EXPECT_EQ(target.Last().opacity, 0.5f);
    // Replay has to put the mode back as it found it, both the opacity and the index that goes
    // with it.
    EXPECT_EQ(mode.GetOpacity(), 1.0f);
    EXPECT_EQ(mode.GetOpacityIndex(), 255u);
    mode.SetOpacity(original);
}

TEST(BatchedProxyFrame, RenderReachesTheTargetAtOnce)
{
    CSpyFrame target;
    CBatchedProxyFrame proxy;
    proxy.SetTarget(&target);
    proxy.FillRect(MakeRect(0, 0, 4, 4), HalfRed);
    CFrame source;
    MakeSource(source);
    CBlitXParams params(&source, 0, 0, 0, 1, 1, HalfRed, 0, 0, 0, false);
    proxy.Render(&params);
    proxy.EndRecording();
    EXPECT_EQ(target.Kinds(), std::vector<std::string> { "Render" });
    proxy.Replay();
    // Render came after FillRect but arrived first, and the replay does not repeat it. The extra
    // parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(target.Kinds(), (std::vector<std::string> { "Render", "FillRect" }));
}

TEST(BatchedProxyFrame, ReplayStopsAtACutOrUnknownRecord)
{
    CSpyFrame target;
    CBatchedProxyFrame proxy;
    proxy.SetTarget(&target);
    proxy.FillRect(MakeRect(0, 0, 4, 4), HalfRed);
    proxy.SetPixel(1, 1, HalfRed);
    // Cut inside the pixel's colour word: the fill is drawn, the pixel not.
    CMemFileBuf& recording = proxy.GetRecording();
    // EndRecording has not run, so the buffer ends with the pixel record and the two bytes dropped
    // are half of its colour.
    ASSERT_EQ(recording.SetSize(recording.GetSize() - 2), 0);
    proxy.Replay();
    EXPECT_EQ(target.Kinds(), std::vector<std::string> { "FillRect" });

    // An unknown kind ends the replay as the end word would.
    target.m_Calls.clear();
    proxy.ClearRecording();
    proxy.SetPixel(1, 1, HalfRed);
    const uint8_t unknown[4] = { 0xEF, 0xBE, 0xAD, 0xDE };
    // Written straight into the buffer, where the replay expects the kind of the next record. The
    // intact pixel record after it must not be reached.
    recording.Write(unknown, sizeof unknown);
    proxy.SetPixel(2, 2, HalfRed);
    proxy.EndRecording();
    proxy.Replay();
    EXPECT_EQ(target.Kinds(), std::vector<std::string> { "SetPixel" });

    // A cut blit leaves its mode's opacity alone.
    CBlitType& mode = CBlitNormal::GetInstance();
    const float original = mode.GetOpacity();
    target.m_Calls.clear();
    proxy.ClearRecording();
    CFrame source;
    MakeSource(source);
    CRect sourceRect = MakeRect(0, 0, 8, 8);
    CRect destRect = sourceRect;
    // In force just while the blit is recorded; if the cut record were applied in part, the mode
    // could be left at 0.25.
    mode.SetOpacity(0.25f);
    proxy.Blit(&source, &sourceRect, &destRect, &mode);
    mode.SetOpacity(original);
    ASSERT_EQ(recording.SetSize(recording.GetSize() - 1), 0);
    proxy.Replay();
    EXPECT_TRUE(target.m_Calls.empty());
    EXPECT_EQ(mode.GetOpacity(), original);
}

} // namespace
