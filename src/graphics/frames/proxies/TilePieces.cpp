/*
 * Cuts rectangles out of a source that may repeat and hands each back as a frame of its own. Piece
 * returns the source itself when all of it is wanted, and otherwise looks for an earlier copy
 * before MakeCopy builds one from the 32-bit pixels Plain32 provides. Copies and the converted
 * source are kept in the object, so returned frames must not outlive it, and later changes to the
 * source do not reach copies already made.
 */
#include "graphics/frames/proxies/TilePieces.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameInterface.h"

namespace {

// MakeCopy addresses pixels as four bytes each in plain memory, which is what these tests
// establish.
bool IsPlain32(const CFrameInterface* frame)
{
    return frame->GetBitDepth() == 32 && frame->GetBytesPerPixel() == 4 && !frame->IsCompressed()
        && frame->GetPixels();
}

bool Same(const CRect& a, const CRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A pixel coordinate along one axis: wrapped by the period where the source
// repeats; elsewhere pieces stay inside the source.
int64_t Wrapped(int64_t value, bool repeats, int64_t period)
{
    if (!repeats)
        return value;
    // The remainder takes the sign of the value, so negatives need the period added: -3 with
    // period 64 gives -3, then 61. The period must not be 0.
    const int64_t r = value % period;
    return r < 0 ? r + period : r;
}

} // namespace

CTilePieces::CTilePieces(CFrameInterface* source, const CWrapPattern& pattern)
    : m_pSource(source)
    , m_Pattern(pattern)
{
}

CTilePieces::~CTilePieces() = default;

CFrameInterface* CTilePieces::Plain32()
{
    if (IsPlain32(m_pSource))
        return m_pSource;
    // Tried once only: after a failed conversion later calls return null without repeating the
    // work.
    if (!m_bConversionTried) {
        // A copy: the caller's texture keeps its own format.
        m_bConversionTried = true;
        auto converted = std::make_unique<CFrame>();
        converted->CopyFrom(m_pSource);
        if (MakeBlitXSource32(converted.get()) && IsPlain32(converted.get()))
            m_pConverted = std::move(converted);
    }
    return m_pConverted.get();
}

CFrameInterface* CTilePieces::Piece(const CRect& pixels, CRect& frameRect)
{
    const int32_t width = pixels.GetWidth(), height = pixels.GetHeight();
    if (pixels.left == 0 && pixels.top == 0 && width == int32_t(m_pSource->GetWidth())
        && height == int32_t(m_pSource->GetHeight())) {
        // The source's own rectangle starts at its offsets, whereas a copy starts at (0, 0); the
        // caller must use the rectangle that comes with the frame.
        frameRect.Set(m_pSource->GetOffsetX(), m_pSource->GetOffsetY(), m_pSource->GetOffsetX() + width,
            m_pSource->GetOffsetY() + height);
        return m_pSource;
    }
    frameRect.Set(0, 0, width, height);
    for (const Copy& copy : m_Copies) {
        if (Same(copy.pixels, pixels))
            return copy.frame.get();
    }
    std::unique_ptr<CFrame> frame = MakeCopy(pixels);
    if (!frame)
        return nullptr;
    // The frame is held by pointer, so those returned earlier stay valid when the list grows.
    // Failures are not stored and are tried again on the next request.
    m_Copies.push_back(Copy { pixels, std::move(frame) });
    return m_Copies.back().frame.get();
}

std::unique_ptr<CFrame> CTilePieces::MakeCopy(const CRect& pixels)
{
    const int32_t width = pixels.GetWidth(), height = pixels.GetHeight();
    CFrameInterface* plain = Plain32();
    if (!plain || width <= 0 || height <= 0)
        return nullptr;
    // Along an axis that does not repeat the piece must lie in the source.
    if ((!m_Pattern.repeatX && (pixels.left < 0 || pixels.right > int32_t(plain->GetWidth())))
        || (!m_Pattern.repeatY && (pixels.top < 0 || pixels.bottom > int32_t(plain->GetHeight()))))
        return nullptr;
    auto frame = std::make_unique<CFrame>();
    frame->Create(uint32_t(width), uint32_t(height), 32);
    uint8_t* out = frame->GetPixels();
    if (!out)
        return nullptr;
    // Row offsets count pixels, hence the factor of 4 to reach bytes.
    const uint32_t* outRows = frame->GetRowOffsets();
    const uint8_t* in = plain->GetPixels();
    const uint32_t* inRows = plain->GetRowOffsets();
    const int64_t firstX = Wrapped(pixels.left, m_Pattern.repeatX, m_Pattern.periodX);
    for (int32_t j = 0; j < height; ++j) {
        // Added in 64 bits so that a top near the integer limit cannot overflow.
        const int64_t sy = Wrapped(int64_t { pixels.top } + j, m_Pattern.repeatY, m_Pattern.periodY);
        uint8_t* row = out + size_t { outRows[j] } * 4;
        const uint8_t* source = in + size_t { inRows[sy] } * 4;
        // Runs up to the end of each period, then from the period's start.
        int64_t sx = firstX;
        for (int64_t i = 0; i < width;) {
            // With period 64, a piece 10 wide starting at 60 copies 4 pixels from 60, then 6 from
            // 0. A repeating axis needs a period no larger than the source, since the period is
            // what bounds the read.
            const int64_t run = m_Pattern.repeatX ? std::min(m_Pattern.periodX - sx, width - i) : width - i;
            std::memcpy(row + size_t(i) * 4, source + size_t(sx) * 4, size_t(run) * 4);
            i += run;
            sx = 0;
        }
    }
    return frame;
}
