/*
 * Cleans and prepares a frame's pixels, one filter per task, for a chain to run in id order. The
 * results build on each other: black bias derives alpha from brightness, cropping may then shrink
 * or empty the frame, and black blending removal divides the colour by that alpha. The filters
 * that work purely on 32-bit pixels return false for other frames and leave them untouched. Pixel
 * bytes are ordered blue, green, red and, at 32 bits, alpha. Clone passes on a filter's parameters
 * but neither its links nor its preferred depth.
 */
#include "graphics/frames/filters/PixelFilters.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/math/ColorTable.h"
#include "foundation/math/Rect.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/frames/filters/BestPalette.h"
#include "graphics/frames/Frame.h"

namespace {

bool IsPlain(const CFrame& frame, uint32_t format)
{
    // Direct byte access needs all three: pixels present, no run-length layers, and exactly the
    // expected pixel size.
    return frame.GetPixels() && !frame.IsCompressed() && frame.GetPixelFormat() == format;
}

// Calls visit(pixel) for every pixel of a plain frame, row by row.
template <class Visit> void ForEachPixel(CFrame& frame, Visit visit)
{
    // Does not test for pixels or compression, so callers must do that first. The visitor gets a
    // pointer to the pixel's first byte and must not resize the frame.
    const uint32_t bytes = frame.GetBytesPerPixel();
    const uint32_t* rows = frame.GetRowOffsets();
    for (uint32_t y = 0; y < frame.GetHeight(); ++y) {
        // Row offsets count pixels, not bytes, hence the multiplication.
        uint8_t* pixel = frame.GetPixels() + size_t(rows[y]) * bytes;
        for (uint32_t x = 0; x < frame.GetWidth(); ++x, pixel += bytes)
            visit(pixel);
    }
}

uint8_t Brightest(const uint8_t* pixel)
{
    return std::max({pixel[0], pixel[1], pixel[2]});
}

} // namespace

// --- centre hot spot ----------------------------------------------------------------------------

CFrameFilter* CFilterCenterHotSpot::Clone() const
{
    return new CFilterCenterHotSpot();
}

bool CFilterCenterHotSpot::Apply(CFrame& frame, const CRect& context)
{
    // Uses the size from before the chain ran. With a width of 65 and an offset of 10 the half is
    // 32, and the new offset is -22.
    frame.SetOffset(int16_t(frame.GetOffsetX() - (context.GetWidth() >> 1)),
                    int16_t(frame.GetOffsetY() - (context.GetHeight() >> 1)));
    return true;
}

// --- dead alpha ---------------------------------------------------------------------------------

CFilterRemoveDeadAlpha::CFilterRemoveDeadAlpha(float fraction)
    : CFrameFilter(kRemoveDeadAlpha)
{
    const float product = fraction * 255.0f;
    // A negative product must not be converted to unsigned, so it becomes 0, a threshold no alpha
    // lies below. The default fraction 1/51 gives 5: alpha 4 is cleared, 5 stays.
    m_Threshold = product > 0.0f ? uint32_t(product) : 0;
}

CFrameFilter* CFilterRemoveDeadAlpha::Clone() const
{
    // The constructor wants a fraction, so the threshold is divided back: 5 becomes 5/255, which
    // yields 5 again.
    return new CFilterRemoveDeadAlpha(float(m_Threshold) / 255.0f);
}

bool CFilterRemoveDeadAlpha::Apply(CFrame& frame, const CRect&)
{
    if (!IsPlain(frame, CFrame::kFormat32))
        return false;
    ForEachPixel(frame, [this](uint8_t* pixel) {
        if (pixel[3] < m_Threshold)
            pixel[3] = 0;
    });
    return true;
}

// --- black bias ---------------------------------------------------------------------------------

CFrameFilter* CFilterBlackBias::Clone() const
{
    return new CFilterBlackBias();
}

bool CFilterBlackBias::Apply(CFrame& frame, const CRect&)
{
    if (frame.GetWidth() == 0)
        return false;
    if (!frame.GetPixels() || frame.IsCompressed())
        return true;
    const uint32_t format = frame.GetPixelFormat();
    // Asked of this filter, not of the head: a depth change later in the chain decides, else this
    // filter's own preferred depth, else the frame build depth.
    if (GetTargetDepth() == 8) {
        if (format == CFrame::kFormat8) {
            // Without a current palette there is nothing to judge darkness by.
            if (CurrentPalette.GetKind() != CColorTable::Palette || !CurrentPalette.HasBlock())
                return true;
            ForEachPixel(frame, [](uint8_t* pixel) {
                uint32_t red = 0, green = 0, blue = 0;
                // Darkness is judged by the current palette, not by one the frame may hold. A
                // brightest channel of 39 turns the pixel into index 0, while 40 leaves it alone.
                CurrentPalette.GetRGB(*pixel, red, green, blue);
                if (*pixel != 0 && std::max({red, green, blue}) < 40)
                    *pixel = 0;
            });
        } else if (format == CFrame::kFormat24 || format == CFrame::kFormat32) {
            const uint32_t bytes = frame.GetBytesPerPixel();
            ForEachPixel(frame, [bytes](uint8_t* pixel) {
                // At 32 bits the fill covers alpha as well, so a dark pixel ends as four zero
                // bytes.
                if (Brightest(pixel) < 40)
                    std::fill(pixel, pixel + bytes, uint8_t(0));
            });
        }
        return true;
    }
    if (format == CFrame::kFormat24) {
        // A 24-bit pixel has no byte for alpha, so the frame is first rebuilt at 32 bits through a
        // temporary that also carries the offset over.
        CFrame wide;
        wide.Create(frame.GetWidth(), frame.GetHeight(), 32);
        CRect sourceRect, destRect;
        sourceRect.Set(0, 0, frame.GetWidth(), frame.GetHeight());
        destRect = sourceRect;
        wide.BlitUnclipped(&frame, &sourceRect, &destRect, &CBlitNormal::GetInstance());
        wide.SetOffset(frame.GetOffsetX(), frame.GetOffsetY());
        frame.CopyFrom(&wide);
    }
    if (IsPlain(frame, CFrame::kFormat32)) {
        ForEachPixel(frame, [](uint8_t* pixel) {
            // Alpha of 5 or less stays as it is, so nearly transparent pixels are not made visible
            // by a bright colour. A pixel with alpha 200 and brightest channel 120 gets alpha 120.
            if (pixel[3] > 5)
                pixel[3] = Brightest(pixel);
        });
    }
    return true;
}

// --- zero alpha on black ------------------------------------------------------------------------

CFrameFilter* CFilterZeroAlphaOnBlack::Clone() const
{
    return new CFilterZeroAlphaOnBlack(m_Threshold);
}

bool CFilterZeroAlphaOnBlack::Apply(CFrame& frame, const CRect&)
{
    if (!IsPlain(frame, CFrame::kFormat32))
        return false;
    ForEachPixel(frame, [this](uint8_t* pixel) {
        // With the default threshold 15, a brightest channel of 14 clears colour and alpha
        // together, and 15 keeps the pixel.
        if (Brightest(pixel) < m_Threshold)
            std::fill(pixel, pixel + 4, uint8_t(0));
    });
    return true;
}

// --- crop ---------------------------------------------------------------------------------------

CFrameFilter* CFilterCropColor0::Clone() const
{
    return new CFilterCropColor0();
}

bool CFilterCropColor0::Apply(CFrame& frame, const CRect&)
{
    // Copies go through the blitters, which cannot write run-length layers.
    if (frame.IsCompressed())
        return false;
    // Saved because the offset is zero while the bounds are searched and the region is copied; the
    // paths that keep pixels put it back.
    const int16_t x0 = frame.GetOffsetX();
    const int16_t y0 = frame.GetOffsetY();
    frame.SetOffset(0, 0);
    CRect bounds;
    frame.FindContentBounds(bounds);
    if (bounds.GetWidth() == frame.GetWidth() && bounds.GetHeight() == frame.GetHeight()) {
        frame.SetOffset(x0, y0);
        return true;
    }
    // Nothing visible is left, so the pixels go and the offset stays at 0, 0. This counts as
    // success.
    if (bounds.GetWidth() == 0) {
        frame.FreePixels();
        return true;
    }
    CFrame cropped;
    cropped.CopyRegionFrom(&frame, bounds);
    frame.CopyFrom(&cropped);
    // Moving the offset by the cut border keeps the picture in place: offset -32 with 5 columns
    // removed on the left becomes -27.
    frame.SetOffset(int16_t(x0 + bounds.left), int16_t(y0 + bounds.top));
    return true;
}

// --- black blending -----------------------------------------------------------------------------

CFrameFilter* CFilterRemoveBlackBlending::Clone() const
{
    return new CFilterRemoveBlackBlending();
}

bool CFilterRemoveBlackBlending::Apply(CFrame& frame, const CRect&)
{
    if (!IsPlain(frame, CFrame::kFormat32))
        return false;
    ForEachPixel(frame, [](uint8_t* pixel) {
        const uint8_t alpha = pixel[3];
        // Zero would divide by zero below, and 255 means full coverage, where the division changes
        // nothing.
        if (alpha == 0 || alpha == 255)
            return;
        // The coverage is lowered until no channel would pass full
        // intensity, so the hue survives the division.
        float coverage = float(alpha) / 255.0f;
        // The divisor can only grow here. With alpha 51 (0.2) and red 102, red would reach 510, so
        // coverage becomes 0.4; red then ends at 255 and a green of 40 at 100 instead of 200.
        // Alpha itself stays 51.
        for (int channel = 2; channel >= 0; --channel)
            if (float(pixel[channel]) / coverage > 255.0f)
                coverage = float(pixel[channel]) / 255.0f;
        for (int channel = 2; channel >= 0; --channel) {
            const float value = std::floor(float(pixel[channel]) / coverage + 0.5f);
            pixel[channel] = uint8_t(std::min(value, 255.0f));
        }
    });
    return true;
}

// --- best palette -------------------------------------------------------------------------------

CFrameFilter* CFilterCreateBestPalette::Clone() const
{
    return new CFilterCreateBestPalette();
}

bool CFilterCreateBestPalette::Apply(CFrame& frame, const CRect&)
{
    if (!frame.GetPixels() || frame.IsCompressed())
        return false;
    const uint32_t format = frame.GetPixelFormat();
    // The pixels are indices into the current palette, so without one they have no colours to
    // count.
    if (format == CFrame::kFormat8 && CurrentPalette.GetKind() != CColorTable::Palette)
        return false;
    // 1 MiB of counters: too much for the stack.
    std::vector<uint32_t> histogram(kBestPaletteCells, 0);
    auto count = [&histogram](uint32_t blue, uint32_t green, uint32_t red) {
        // Six bits per channel make 64 x 64 x 64 cells, blue varying slowest. Blue 255, green 0,
        // red 8 counts in cell 63 * 4096 + 0 + 2 = 258050. BuildBestPalette reads the same layout,
        // so both must change together.
        ++histogram[(blue >> 2) * 4096 + (green >> 2) * 64 + (red >> 2)];
    };
    ForEachPixel(frame, [&](const uint8_t* pixel) {
        switch (format) {
        case CFrame::kFormat8: {
            uint32_t red = 0, green = 0, blue = 0;
            CurrentPalette.GetRGB(*pixel, red, green, blue);
            count(blue, green, red);
            break;
        }
        case CFrame::kFormat16: {
            // The low byte comes first; blue is in the low 5 bits, green in the middle 6, red in
            // the top 5.
            const uint32_t value = pixel[0] | uint32_t(pixel[1]) << 8;
            count(Expand5Table[value & 31], Expand6Table[(value >> 5) & 63], Expand5Table[(value >> 11) & 31]);
            break;
        }
        default:
            // Alpha is not looked at, so the colours of fully transparent pixels count too.
            count(pixel[0], pixel[1], pixel[2]);
            break;
        }
    });
    // The holder must exist before GetPalette is dereferenced. The pixels stay unchanged; only the
    // palette is filled, and a result of 0 means success.
    frame.EnsurePaletteHolder();
    return BuildBestPalette(*frame.GetPalette(), histogram.data(), 1, 254) == 0;
}
