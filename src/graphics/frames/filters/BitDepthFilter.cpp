#include "graphics/frames/filters/BitDepthFilter.h"

#include "foundation/math/ColorConversion.h"
#include "foundation/math/ColorTable.h"
#include "foundation/memory/LittleEndian.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/frames/filters/ColorDitherer.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/filters/RunLengthLayer.h"

#include <cstring>
#include <vector>

namespace {

// What each 4-byte payload pixel of an encoded layer becomes.
enum class EPayload { PaletteIndex, Rgb565, Rgb24, AlphaStream };

uint32_t PayloadBytes(EPayload payload)
{
    switch (payload) {
    case EPayload::Rgb565:
        return 2;
    case EPayload::Rgb24:
        return 3;
    default:
        return 1;
    }
}

uint8_t PaletteIndexOf(uint32_t red, uint32_t green, uint32_t blue)
{
    return DefaultColorLookup.FindNearestColor(red, green, blue, 1, 255);
}

// Whether the records of a layer with 4-byte payloads cover every row
// exactly within the stored size, row after row. Layers may come from files.
bool IsLayerSound(const uint8_t* block, uint32_t width, uint32_t height)
{
    const uint32_t size = LoadLittleU32(block);
    CRunRowExtent row;
    row.m_End = 4;
    for (uint32_t y = 0; y < height; ++y)
        if (!WalkRunRow(block, size, row.m_End, width, 4, row))
            return false;
    return true;
}

// Rewrites a sound layer of 4-byte payloads in place; the records stay, the
// pixels shrink (or only their alphas remain, without control bytes).
void ConvertLayer(uint8_t* block, uint32_t* rows, uint32_t width, uint32_t height, EPayload payload)
{
    uint32_t read = 4;
    uint32_t write = 4;
    const uint32_t outBytes = PayloadBytes(payload);
    auto convertPixel = [&]() {
        const uint8_t* p = block + read;
        uint8_t out[3] = {0, 0, 0};
        switch (payload) {
        case EPayload::PaletteIndex:
            out[0] = PaletteIndexOf(p[2], p[1], p[0]);
            break;
        case EPayload::Rgb565: {
            const uint32_t value = RGBTo565(p[2], p[1], p[0]);
            out[0] = uint8_t(value);
            out[1] = uint8_t(value >> 8);
            break;
        }
        case EPayload::Rgb24:
            out[0] = p[0];
            out[1] = p[1];
            out[2] = p[2];
            break;
        case EPayload::AlphaStream:
            out[0] = p[3];
            break;
        }
        read += 4;
        for (uint32_t i = 0; i < outBytes; ++i)
            block[write++] = out[i];
    };
    for (uint32_t y = 0; y < height; ++y) {
        rows[y] = write;
        uint32_t covered = 0;
        while (covered < width) {
            const uint8_t control = block[read++];
            if (payload != EPayload::AlphaStream)
                block[write++] = control;
            if (control & 0x80) {
                covered += control & 0x7F;
                continue;
            }
            const uint32_t count = control & 0x3F;
            for (uint32_t i = 0; i < (control & 0x40 ? count : 1); ++i)
                convertPixel();
            covered += count;
        }
    }
    if (height < 2)
        rows[1] = write;
    StoreLittleU32(block, write);
}

// Converts the encoded layers of a 32-bit frame: layer 0 and the listed
// layers (1 to 4) with the payload of each. Nothing changes when any
// present layer is damaged.
void ConvertEncoded(CFrame& frame, const EPayload (&layers)[5], uint32_t depth)
{
    uint8_t* blocks[5] = {frame.GetPixels(), frame.GetLayer1Data(), frame.GetLayer2Data(), frame.GetLayer3Data(),
                          frame.GetLayer4Data()};
    uint32_t* rows[5] = {frame.GetRowOffsets(), frame.GetLayer1Rows(), frame.GetLayer2Rows(), frame.GetLayer3Rows(),
                         frame.GetLayer4Rows()};
    for (int i = 0; i < 5; ++i)
        if (blocks[i] && (!rows[i] || !IsLayerSound(blocks[i], frame.GetWidth(), frame.GetHeight())))
            return;
    for (int i = 0; i < 5; ++i)
        if (blocks[i])
            ConvertLayer(blocks[i], rows[i], frame.GetWidth(), frame.GetHeight(), layers[i]);
    frame.SetFormatFlags(CFrame::FlagsOfBitDepth(depth) | (frame.GetFormatFlags() & CFrame::kCompressionMask));
}

// The alpha-layer form at 8, 16 or 24 bits: layers 0 and 4 carry colours,
// layer 3 becomes the alpha stream beside layer 4.
void ConvertAlphaLayerForm(CFrame& frame, EPayload colours, uint32_t depth)
{
    const EPayload layers[5] = {colours, colours, colours, EPayload::AlphaStream, colours};
    ConvertEncoded(frame, layers, depth);
}

// Calls visit(pixel number in the block) for every pixel of a plain frame in
// row order. Converting in that order lets a smaller pixel overwrite only
// bytes already read.
template <class Visit> void ForEachPlainPixel(CFrame& frame, Visit visit)
{
    const uint32_t* rows = frame.GetRowOffsets();
    const uint32_t width = frame.GetWidth();
    const uint32_t height = frame.GetHeight();
    for (uint32_t y = 0; y < height; ++y) {
        const size_t row = rows[y];
        for (uint32_t x = 0; x < width; ++x)
            visit(row + x);
    }
}

// The colour of plain pixel i as red, green, blue bytes.
void ReadColor(const uint8_t* pixels, uint32_t format, size_t i, uint32_t& red, uint32_t& green, uint32_t& blue)
{
    switch (format) {
    case CFrame::kFormat16: {
        const uint32_t value = pixels[2 * i] | uint32_t(pixels[2 * i + 1]) << 8;
        red = Expand5Table[(value >> 11) & 31];
        green = Expand6Table[(value >> 5) & 63];
        blue = Expand5Table[value & 31];
        break;
    }
    default: {
        const uint8_t* p = pixels + i * (format == CFrame::kFormat24 ? 3 : 4);
        blue = p[0];
        green = p[1];
        red = p[2];
        break;
    }
    }
}

// Calls visit(colours, first, width) for each row of a plain frame in order:
// colours holds the row's red, green, blue as floats 0..1, first is the
// index of the row's first pixel. The colours are those ReadColor gives,
// read with the format settled once per row.
template <class Visit> void ForEachPlainRow(CFrame& frame, const uint8_t* pixels, uint32_t format, Visit visit)
{
    const uint32_t* rows = frame.GetRowOffsets();
    const uint32_t width = frame.GetWidth();
    const uint32_t height = frame.GetHeight();
    std::vector<float> colours(size_t(width) * 3);
    for (uint32_t y = 0; y < height; ++y) {
        const size_t first = rows[y];
        float* colour = colours.data();
        if (format == CFrame::kFormat16) {
            const uint8_t* p = pixels + 2 * first;
            for (uint32_t x = 0; x < width; ++x, colour += 3, p += 2) {
                const uint32_t value = p[0] | uint32_t(p[1]) << 8;
                colour[0] = uint32_t(Expand5Table[(value >> 11) & 31]) / 255.0f;
                colour[1] = uint32_t(Expand6Table[(value >> 5) & 63]) / 255.0f;
                colour[2] = uint32_t(Expand5Table[value & 31]) / 255.0f;
            }
        } else {
            const size_t step = format == CFrame::kFormat24 ? 3 : 4;
            const uint8_t* p = pixels + step * first;
            for (uint32_t x = 0; x < width; ++x, colour += 3, p += step) {
                colour[0] = uint32_t(p[2]) / 255.0f;
                colour[1] = uint32_t(p[1]) / 255.0f;
                colour[2] = uint32_t(p[0]) / 255.0f;
            }
        }
        visit(colours.data(), first, width);
    }
}

} // namespace

CFilterChangeBitDepth::CFilterChangeBitDepth(bool dither, uint32_t depth)
    : CFrameFilter(kChangeBitDepth), m_Depth(depth), m_Dither(dither ? 1 : 0)
{
}

CFrameFilter* CFilterChangeBitDepth::Clone() const
{
    return new CFilterChangeBitDepth(m_Dither != 0, m_Depth);
}

bool CFilterChangeBitDepth::Apply(CFrame& frame, const CRect&)
{
    if (!frame.GetPixels()) {
        if (const uint32_t format = CFrame::FlagsOfBitDepth(m_Depth))
            frame.SetFormatFlags(format | (frame.GetFormatFlags() & CFrame::kCompressionMask));
        return true;
    }
    if (frame.GetBitDepth() == m_Depth)
        return true;
    switch (m_Depth) {
    case 8:
        ConvertTo8(frame, m_Dither != 0);
        break;
    case 16:
        ConvertTo16(frame, m_Dither != 0);
        break;
    case 24:
        ConvertTo24(frame);
        break;
    default:
        break;
    }
    return true;
}

void CFilterChangeBitDepth::ConvertTo8(CFrame& frame, bool dither)
{
    const uint32_t format = frame.GetPixelFormat();
    if (frame.IsCompressed()) {
        if (format != CFrame::kFormat32)
            return;
        if (frame.GetFormatFlags() & CFrame::kCompressionRuns2) {
            const EPayload layers[5] = {EPayload::PaletteIndex, EPayload::PaletteIndex, EPayload::PaletteIndex,
                                        EPayload::PaletteIndex, EPayload::PaletteIndex};
            ConvertEncoded(frame, layers, 8);
        } else {
            // This form keeps RGB565 colours at 8 bits too.
            ConvertAlphaLayerForm(frame, EPayload::Rgb565, 8);
        }
        return;
    }
    if (format != CFrame::kFormat16 && format != CFrame::kFormat24 && format != CFrame::kFormat32)
        return;
    uint8_t* pixels = frame.GetPixels();
    if (!DefaultColorLookup.HasBlock()) {
        // A lookup without a block finds index 0 for every colour, so every
        // pixel becomes 0 whatever dithering would have aimed at: the rows
        // are cleared rather than searched pixel by pixel.
        const uint32_t* rows = frame.GetRowOffsets();
        for (uint32_t y = 0; y < frame.GetHeight(); ++y)
            std::memset(pixels + rows[y], 0, frame.GetWidth());
    } else if (dither) {
        CColorDitherer ditherer;
        ditherer.Init(frame.GetWidth(), 0.5f, &CurrentPalette, &DefaultColorLookup);
        if (format == CFrame::kFormat16) {
            // A row is read whole before its indices go over its first bytes.
            ForEachPlainRow(frame, pixels, format, [&](const float* colours, size_t first, uint32_t width) {
                ditherer.DitherRowToPalette(colours, width, pixels + first);
            });
        } else {
            // Each pixel is read before its index goes over bytes already read.
            const uint32_t step = format == CFrame::kFormat24 ? 3 : 4;
            const uint32_t* rows = frame.GetRowOffsets();
            for (uint32_t y = 0; y < frame.GetHeight(); ++y)
                ditherer.DitherPixelRowToPalette(pixels + size_t(rows[y]) * step, step, frame.GetWidth(),
                                                 pixels + rows[y]);
        }
    } else {
        ForEachPlainPixel(frame, [&](size_t i) {
            uint32_t red = 0, green = 0, blue = 0;
            ReadColor(pixels, format, i, red, green, blue);
            pixels[i] = PaletteIndexOf(red, green, blue);
        });
    }
    frame.SetFormatFlags(CFrame::kFormat8);
}

void CFilterChangeBitDepth::ConvertTo16(CFrame& frame, bool dither)
{
    const uint32_t format = frame.GetPixelFormat();
    if (frame.IsCompressed()) {
        if (format == CFrame::kFormat32 && (frame.GetFormatFlags() & CFrame::kCompressionRuns4))
            ConvertAlphaLayerForm(frame, EPayload::Rgb565, 16);
        return;
    }
    if (format != CFrame::kFormat24 && format != CFrame::kFormat32)
        return;
    uint8_t* pixels = frame.GetPixels();
    if (dither) {
        CColorDitherer ditherer;
        ditherer.Init(frame.GetWidth(), 0.5f, nullptr, nullptr);
        std::vector<uint8_t> channels(size_t(frame.GetWidth()) * 3);
        const uint32_t step = format == CFrame::kFormat24 ? 3 : 4;
        const uint32_t* rows = frame.GetRowOffsets();
        const uint32_t width = frame.GetWidth();
        for (uint32_t y = 0; y < frame.GetHeight(); ++y) {
            // The row is read whole before its new pixels go over its first bytes.
            const size_t first = rows[y];
            ditherer.DitherPixelRowTo565Grid(pixels + first * step, step, width, channels.data());
            for (uint32_t x = 0; x < width; ++x) {
                const uint32_t value = RGBTo565(channels[3 * x], channels[3 * x + 1], channels[3 * x + 2]);
                pixels[2 * (first + x)] = uint8_t(value);
                pixels[2 * (first + x) + 1] = uint8_t(value >> 8);
            }
        }
    } else {
        ForEachPlainPixel(frame, [&](size_t i) {
            uint32_t red = 0, green = 0, blue = 0;
            ReadColor(pixels, format, i, red, green, blue);
            const uint32_t value = RGBTo565(red, green, blue);
            pixels[2 * i] = uint8_t(value);
            pixels[2 * i + 1] = uint8_t(value >> 8);
        });
    }
    frame.SetFormatFlags(CFrame::kFormat16);
}

void CFilterChangeBitDepth::ConvertTo24(CFrame& frame)
{
    const uint32_t format = frame.GetPixelFormat();
    if (format != CFrame::kFormat32)
        return;
    if (frame.IsCompressed()) {
        if (frame.GetFormatFlags() & CFrame::kCompressionRuns4)
            ConvertAlphaLayerForm(frame, EPayload::Rgb24, 24);
        return;
    }
    uint8_t* pixels = frame.GetPixels();
    bool opaque = true;
    ForEachPlainPixel(frame, [&](size_t i) { opaque = opaque && pixels[4 * i + 3] >= 250; });
    if (!opaque)
        return;
    ForEachPlainPixel(frame, [&](size_t i) {
        pixels[3 * i] = pixels[4 * i];
        pixels[3 * i + 1] = pixels[4 * i + 1];
        pixels[3 * i + 2] = pixels[4 * i + 2];
    });
    frame.SetFormatFlags(CFrame::kFormat24);
}
