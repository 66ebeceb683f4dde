/*
 * Cuts a tiling blit into rectangles that each show one unbroken piece of the source. The two axes
 * are solved separately as lists of spans, and the tiles are every pairing of a row span with a
 * column span, rows outermost. Source rectangles come in and go out in frame coordinates; in
 * between, the frame offset is taken off so that the arithmetic works on pixels counted from 0.
 * Sums are done in 64 bits and narrowed only when a rectangle is written.
 */
#include "graphics/frames/proxies/WrapTiles.h"

#include <algorithm>
#include <cstdint>

#include "graphics/blit/BlitNormalWrap.h"
#include "graphics/frames/FrameInterface.h"

namespace {

// One run of destination columns (or rows) that shows one run of source
// pixels: destination offsets [start, end) from the destination's edge show
// source pixels from sourceStart on.
struct CSpan {
    int64_t start;
    int64_t end;
    int64_t sourceStart;
};

// The source repeats every `period` pixels; destination offset 0 shows
// source pixel first (modulo the period).
void RepeatedSpans(int64_t first, int64_t period, int64_t length, std::vector<CSpan>& spans)
{
    // The C++ remainder takes the sign of the dividend, so -3 % 8 gives -3, which the correction
    // turns into phase 5.
    int64_t phase = first % period;
    if (phase < 0)
        phase += period;
    // The first repeat starts at or before offset 0 and is trimmed there. With first 5, period 8
    // and length 20, t runs -5, 3, 11, 19 and gives [0,3) from pixel 5, then [3,11), [11,19) and
    // [19,20), each from pixel 0.
    for (int64_t t = -phase; t < length; t += period) {
        const int64_t start = std::max<int64_t>(t, 0);
        spans.push_back(CSpan { start, std::min(t + period, length), start - t });
    }
}

// The source is read once: offsets whose pixel first + i lies in [0, size).
void SingleSpan(int64_t first, int64_t size, int64_t length, std::vector<CSpan>& spans)
{
    // With first -4, size 10 and length 20, offsets 4 to 13 show pixels 0 to 9. When the two
    // ranges do not meet, no span is added.
    const int64_t start = std::max<int64_t>(0, -first);
    const int64_t end = std::min(length, size - first);
    if (start < end)
        spans.push_back(CSpan { start, end, first + start });
}

int64_t SpanCount(int64_t first, int64_t period, int64_t length)
{
    int64_t phase = first % period;
    if (phase < 0)
        phase += period;
    // Rounds up, and must agree with the number of spans RepeatedSpans makes: 20 + 5 + 7 over 8 is
    // 4 for its example.
    return (length + phase + period - 1) / period;
}

} // namespace

bool GetWrapPattern(CFrameInterface* source, const CBlitType* type, CWrapPattern& pattern)
{
    const int64_t width = source->GetWidth(), height = source->GetHeight();
    if (width == 0 || height == 0)
        return false;
    // The modes are told apart by the address of their shared instance, so another object of the
    // same class would not match.
    const bool both = type == &CBlitNormalWrapPow2::GetInstance();
    const bool columns = type == &CBlitNormalWrapXPow2::GetInstance();
    const bool rows = type == &CBlitNormalWrapYPow2::GetInstance();
    const bool any = type == &CBlitNormalWrapAny::GetInstance();
    if (!both && !columns && !rows && !any)
        return false;
    pattern.repeatX = !rows;
    pattern.repeatY = !columns;
    // The one-axis modes get a period for their other axis too, but it is not read here because
    // the repeat flag for that axis is false.
    pattern.periodX = any ? width : int64_t { 1 } << source->GetWidthLog2();
    pattern.periodY = any ? height : int64_t { 1 } << source->GetHeightLog2();
    return true;
}

bool SplitIntoWrapTiles(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect,
    const CBlitType* type, size_t maxTiles, std::vector<CWrapTile>& tiles)
{
    tiles.clear();
    CWrapPattern pattern;
    if (destRect.IsEmpty() || !GetWrapPattern(source, type, pattern))
        return false;
    const int64_t width = source->GetWidth(), height = source->GetHeight();
    const int64_t periodX = pattern.periodX, periodY = pattern.periodY;
    const bool repeatX = pattern.repeatX, repeatY = pattern.repeatY;

    // Pixel coordinates of the source, as the mode's routine reads them.
    const int64_t firstX = int64_t { sourceRect.left } - source->GetOffsetX();
    const int64_t firstY = int64_t { sourceRect.top } - source->GetOffsetY();
    const int64_t length = int64_t { destRect.right } - destRect.left;
    const int64_t depth = int64_t { destRect.bottom } - destRect.top;
    // Counted before anything is made: a tiny texture over a huge area must
    // not run away.
    const int64_t countX = repeatX ? SpanCount(firstX, periodX, length) : 1;
    const int64_t countY = repeatY ? SpanCount(firstY, periodY, depth) : 1;
    // Each count is tested alone first, so the product is only formed from two numbers already
    // within the limit.
    if (countX > int64_t(maxTiles) || countY > int64_t(maxTiles) || countX * countY > int64_t(maxTiles))
        return false;

    std::vector<CSpan> spansX, spansY;
    if (repeatX)
        RepeatedSpans(firstX, periodX, length, spansX);
    else
        SingleSpan(firstX, width, length, spansX);
    if (repeatY)
        RepeatedSpans(firstY, periodY, depth, spansY);
    else
        SingleSpan(firstY, height, depth, spansY);

    // A non-repeating axis may have no span when the source lies wholly outside the destination;
    // the result is then true with an empty list.
    tiles.reserve(spansX.size() * spansY.size());
    for (const CSpan& y : spansY) {
        for (const CSpan& x : spansX) {
            CWrapTile tile;
            tile.m_Dest.Set(int32_t(destRect.left + x.start), int32_t(destRect.top + y.start),
                int32_t(destRect.left + x.end), int32_t(destRect.top + y.end));
            // Back to frame coordinates. The size comes from the destination span, which keeps
            // both rectangles equally large.
            const int64_t left = x.sourceStart + source->GetOffsetX();
            const int64_t top = y.sourceStart + source->GetOffsetY();
            tile.m_Source.Set(int32_t(left), int32_t(top), int32_t(left + (x.end - x.start)),
                int32_t(top + (y.end - y.start)));
            tiles.push_back(tile);
        }
    }
    return true;
}

bool GetWrapFill(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, const CBlitType* type,
    CWrapTile& fill)
{
    CWrapPattern pattern;
    if (destRect.IsEmpty() || !GetWrapPattern(source, type, pattern))
        return false;
    const int64_t firstX = int64_t { sourceRect.left } - source->GetOffsetX();
    const int64_t firstY = int64_t { sourceRect.top } - source->GetOffsetY();
    const int64_t length = int64_t { destRect.right } - destRect.left;
    const int64_t depth = int64_t { destRect.bottom } - destRect.top;
    std::vector<CSpan> spansX, spansY;
    // One span covers the whole length, and its source start is not reduced by the period, so it
    // may be negative or beyond the source.
    if (pattern.repeatX)
        spansX.push_back(CSpan { 0, length, firstX });
    else
        SingleSpan(firstX, source->GetWidth(), length, spansX);
    if (pattern.repeatY)
        spansY.push_back(CSpan { 0, depth, firstY });
    else
        SingleSpan(firstY, source->GetHeight(), depth, spansY);
    // Only a non-repeating axis can come out empty, and then nothing of the source reaches the
    // destination.
    if (spansX.empty() || spansY.empty())
        return false;
    const CSpan& x = spansX.front();
    const CSpan& y = spansY.front();
    fill.m_Dest.Set(int32_t(destRect.left + x.start), int32_t(destRect.top + y.start), int32_t(destRect.left + x.end),
        int32_t(destRect.top + y.end));
    const int64_t left = x.sourceStart + source->GetOffsetX();
    const int64_t top = y.sourceStart + source->GetOffsetY();
    fill.m_Source.Set(int32_t(left), int32_t(top), int32_t(left + (x.end - x.start)), int32_t(top + (y.end - y.start)));
    return true;
}
