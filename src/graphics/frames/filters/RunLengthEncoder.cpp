/*
 * Turns rows of plain pixels into skip, repeat and literal records. EncodeRunLayer reduces each
 * row to one 32-bit key per pixel; records are then formed by comparing keys, while their payload
 * bytes are copied from the source row. EncodeFrameLayer puts the result back into the frame it
 * came from, and ExtractAlphaBand cuts a 32-bit frame into opacity ranges that can be encoded as
 * separate layers. The repeat threshold is shared state, read once per layer; the colour 0 switch
 * is only stored here and does not affect the encoder.
 */
#include "graphics/frames/filters/RunLengthEncoder.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/math/ColorConversion.h"
#include "foundation/math/ColorTable.h"
#include "foundation/memory/LittleEndian.h"
#include "foundation/system/FatalDataError.h"
#include "graphics/frames/Frame.h"

namespace {

uint32_t g_repeatThreshold = 8;
bool g_rleColor0Enabled = false;

// Keys of transparent pixels; no encoding makes a key this large.
constexpr uint32_t kTransparent = 0xFFFFFFFF;

// Every encoding not named falls to 32 bits, so a new 8-bit or 16-bit encoding needs its own case
// here, or EncodeRunLayer will refuse its sources.
uint32_t SourceDepth(ERunEncoding encoding)
{
    switch (encoding) {
    case ERunEncoding::Bytes8:
        return 8;
    case ERunEncoding::Words16:
        return 16;
    default:
        return 32;
    }
}

// The comparison key of every pixel of a row; equal keys make repeats.
void ComputeKeys(const uint8_t* row, uint32_t width, ERunEncoding encoding, std::vector<uint32_t>& keys)
{
    keys.resize(width);
    for (uint32_t x = 0; x < width; ++x) {
        uint32_t key = 0;
        switch (encoding) {
        case ERunEncoding::Bytes8:
            key = row[x] ? row[x] : kTransparent;
            break;
        case ERunEncoding::Words16: {
            // The value is put together byte by byte, low byte first, so neither the alignment of
            // the row nor the byte order of the machine matters.
            const uint32_t value = row[2 * x] | uint32_t(row[2 * x + 1]) << 8;
            key = value ? value : kTransparent;
            break;
        }
        default: {
            const uint8_t* p = row + 4 * x;
            // Alpha decides before colour: a pixel with alpha 0 becomes part of a skip and its
            // colour is lost, while alpha 1 already makes a carried pixel.
            if (p[3] == 0) {
                key = kTransparent;
                break;
            }
            switch (encoding) {
            case ERunEncoding::PaletteIndex32:
                // The search starts at entry 1, so a visible pixel cannot land on index 0, which
                // means transparent at 8 bits.
                key = DefaultColorLookup.FindNearestColor(p[2], p[1], p[0], 1, 255);
                break;
            case ERunEncoding::Rgb565Of32:
                key = RGBTo565(p[2], p[1], p[0]);
                break;
            case ERunEncoding::LiteralOnly32:
                key = x; // never equal to another pixel's
                break;
            case ERunEncoding::Rgb565Alpha32:
                // The colour sits above the low byte and the top five alpha bits inside it. Alphas
                // 200 and 207 both give 0xC8 and can share a repeat, whose payload then holds the
                // alpha of the first pixel.
                key = RGBTo565(p[2], p[1], p[0]) << 8 | (p[3] & 0xF8u);
                break;
            case ERunEncoding::Rgb24Of32:
                key = p[0] | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
                break;
            case ERunEncoding::Rgb24Alpha32:
                // Top 5 alpha bits beside 24 colour bits: 29 bits, below the
                // transparent key.
                key = (p[0] | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16) | uint32_t(p[3] >> 3) << 24;
                break;
            default:
                break;
            }
            break;
        }
        }
        keys[x] = key;
    }
}

// Pixels equal to the one at from, counting at most limit.
uint32_t CountEqual(const std::vector<uint32_t>& keys, uint32_t from, uint32_t limit)
{
    // The pixel at from counts itself, so the result is at least 1. There is no check against the
    // end of keys: the caller must keep limit within the pixels that are left.
    uint32_t n = 1;
    while (n < limit && keys[from + n] == keys[from])
        ++n;
    return n;
}

// Alternates between a skip and a span of visible pixels until the row is covered. With a
// threshold of 8, a row of 3 transparent, 10 equal and 2 different pixels gives 0x83, then 0x0A
// with one pixel, then 0x42 with two pixels.
void EncodeRow(const uint8_t* row, uint32_t bytes, const std::vector<uint32_t>& keys, bool literalOnly,
               uint32_t threshold, std::vector<uint8_t>& out)
{
    const uint32_t width = uint32_t(keys.size());
    auto putPixels = [&](uint32_t from, uint32_t count) {
        out.insert(out.end(), row + size_t(from) * bytes, row + size_t(from + count) * bytes);
    };
    uint32_t x = 0;
    while (x < width) {
        uint32_t skip = 0;
        // A skip count has seven bits, so a longer gap takes several records: 300 transparent
        // pixels become skips of 127, 127 and 46. After a full skip the visible span is empty and
        // the outer loop comes straight back here.
        while (x + skip < width && skip < 127 && keys[x + skip] == kTransparent)
            ++skip;
        if (skip) {
            out.push_back(uint8_t(0x80 + skip));
            x += skip;
        }
        uint32_t end = x;
        while (end < width && keys[end] != kTransparent)
            ++end;
        uint32_t p = x;
        while (p < end) {
            const uint32_t left = end - p;
            if (literalOnly) {
                const uint32_t count = left < 63 ? left : 63;
                out.push_back(uint8_t(0x40 + count));
                putPixels(p, count);
                p += count;
                continue;
            }
            // Counts are cut at 63 to fit six bits, and the rest of a run is judged anew: with a
            // threshold of 8, a run of 70 gives a repeat of 63, and the 7 left over go into a
            // literal. With a threshold of 0 the test below passes every time, so the literal loop
            // is not reached with a stopRun of 0, which would give an empty record.
            const uint32_t repeat = CountEqual(keys, p, left < 63 ? left : 63);
            if (repeat > threshold) {
                out.push_back(uint8_t(repeat));
                putPixels(p, 1);
                p += repeat;
                continue;
            }
            // A literal ends before a run of at least the threshold, at 63
            // pixels, or at the end of the span. With a threshold of 63 or
            // more no run can become a repeat, so runs do not end literals
            // (they would only cut them into single pixels).
            const uint32_t stopRun = threshold < 63 ? threshold : 0xFFFFFFFF;
            uint32_t length = 0;
            uint32_t equal = 0;
            while (length < 63 && equal < stopRun) {
                ++length;
                if (p + length >= end)
                    break;
                const uint32_t rest = end - (p + length);
                // The count stops at the threshold because that is enough to end the literal. With
                // 8, three differing pixels before exactly 8 equal ones give a literal of 3; the 8
                // then open a new literal, since a repeat needs at least 9.
                equal = CountEqual(keys, p + length, rest < threshold ? rest : threshold);
            }
            out.push_back(uint8_t(0x40 + length));
            putPixels(p, length);
            p += length;
        }
        x = end;
    }
}

// The blocks come from malloc because their later owner releases them with free. Failure ends the
// process, so callers do not test for null; they should not ask for 0 elements, for which malloc
// may return null.
template <class T> T* MallocOrDie(size_t count)
{
    auto* block = static_cast<T*>(std::malloc(count * sizeof(T)));
    if (!block)
        EndProcessAfterFatalError();
    return block;
}

} // namespace

CRunLayerBlocks EncodeRunLayer(const CFrame& source, ERunEncoding encoding)
{
    CRunLayerBlocks result;
    // Missing pixels are refused only when the frame has an area. A 0 by 0 frame still encodes, to
    // a block holding nothing but its size.
    if (source.IsCompressed() || source.GetBitDepth() != SourceDepth(encoding) ||
        (!source.GetPixels() && source.GetWidth() && source.GetHeight()))
        return result;
    const uint32_t width = source.GetWidth();
    const uint32_t height = source.GetHeight();
    const uint32_t bytes = source.GetBytesPerPixel();
    const bool literalOnly = encoding == ERunEncoding::LiteralOnly32;
    const uint32_t threshold = g_repeatThreshold;

    // The four zero bytes keep the place of the size field, so offsets taken from out.size()
    // already count it and no row starts below 4.
    std::vector<uint8_t> out(4, 0);
    // The worst case of every encoding is a literal of one pixel per pixel.
    out.reserve(4 + size_t(width) * height * (bytes + 1));
    result.m_pRows = MallocOrDie<uint32_t>(height < 2 ? 2 : height);
    std::vector<uint32_t> keys;
    const uint32_t* sourceRows = source.GetRowOffsets();
    for (uint32_t y = 0; y < height; ++y) {
        result.m_pRows[y] = uint32_t(out.size());
        // Row offsets of a frame count pixels, not bytes, unlike the byte offsets written to the
        // new row table.
        const uint8_t* row = source.GetPixels() + size_t(sourceRows[y]) * bytes;
        ComputeKeys(row, width, encoding, keys);
        EncodeRow(row, bytes, keys, literalOnly, threshold, out);
    }
    // The table has at least two entries. For a single row the second one is the end of the block;
    // for no rows both are 4.
    if (height < 2)
        result.m_pRows[1] = uint32_t(out.size());
    if (height == 0)
        result.m_pRows[0] = 4;
    // The size can be filled in only now that all records are written.
    StoreLittleU32(out.data(), uint32_t(out.size()));
    result.m_pBlock = MallocOrDie<uint8_t>(out.size());
    std::memcpy(result.m_pBlock, out.data(), out.size());
    return result;
}

bool EncodeFrameLayer(CFrame& frame, ERunEncoding encoding, uint32_t compressionFlag)
{
    const CRunLayerBlocks layer = EncodeRunLayer(frame, encoding);
    if (!layer.m_pBlock)
        return false;
    frame.ReplacePixelBlock(layer.m_pBlock, layer.m_pRows);
    // The depth flags follow the source depth, so a layer whose runs were formed by palette index
    // or 565 value is still marked as holding 32-bit pixels.
    frame.SetFormatFlags(CFrame::FlagsOfBitDepth(SourceDepth(encoding)) | compressionFlag);
    return true;
}

void ExtractAlphaBand(CFrame& destination, const CFrame& source, int32_t low, int32_t high)
{
    if (low < 0)
        low = 0;
    if (high > 255)
        high = 255;
    // Creating the destination would discard the pixels to be read when both are the same frame,
    // so work in place skips it.
    if (&destination != &source)
        destination.Create(source.GetWidth(), source.GetHeight(), source.GetBitDepth());
    if (!source.GetPixels() || source.IsCompressed() || source.GetPixelFormat() != CFrame::kFormat32)
        return;
    const uint32_t* sourceRows = source.GetRowOffsets();
    const uint32_t* destRows = destination.GetRowOffsets();
    for (uint32_t y = 0; y < source.GetHeight(); ++y) {
        const uint8_t* from = source.GetPixels() + size_t(sourceRows[y]) * 4;
        uint8_t* to = destination.GetPixels() + size_t(destRows[y]) * 4;
        for (uint32_t x = 0; x < source.GetWidth(); ++x, from += 4, to += 4) {
            const int32_t alpha = from[3];
            // The lower bound is excluded and the upper included, so bands that share an edge do
            // not overlap: alpha 178 belongs to 127..178 and not to 178..229. As low is at least
            // 0, alpha 0 never passes.
            if (alpha > low && alpha <= high)
                std::memmove(to, from, 4);
            else
                std::memset(to, 0, 4);
        }
    }
}

void SetRLERepeatThreshold(uint32_t value)
{
    g_repeatThreshold = value;
}

uint32_t GetRLERepeatThreshold()
{
    return g_repeatThreshold;
}

void SetRLEColor0Enabled(bool on)
{
    g_rleColor0Enabled = on;
}

bool IsRLEColor0Enabled()
{
    return g_rleColor0Enabled;
}
