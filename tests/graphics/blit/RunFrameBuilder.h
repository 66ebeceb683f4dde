// Test helper: builds run-length frames from a per-pixel description, in the
// packet format the blit walks read (header 0x80 + n transparent, 0x40 + n
// literal, n fill; blocks led by their size; byte row offsets), and records
// the run each pixel was encoded in so a reference model can tell where the
// walks cut runs.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "graphics/frames/Frame.h"

namespace blittest {

// One pixel of one layer.
struct RunPixel {
    bool present = false;
    uint32_t value = 0;
    uint8_t alpha = 255;
    // Filled by the encoder: the run holding the pixel.
    int32_t runStart = 0;
    int32_t runLength = 0;
    bool fill = false;
};

using RunLayerPixels = std::vector<RunPixel>; // width x height, row by row

struct EncodedLayer {
    std::vector<uint8_t> data;
    std::vector<uint32_t> rows;
    std::vector<uint8_t> alpha;
    std::vector<uint32_t> alphaRows;
};

inline void PutSize(std::vector<uint8_t>& block)
{
    uint32_t size = static_cast<uint32_t>(block.size());
    for (int i = 0; i < 4; ++i)
        block[i] = static_cast<uint8_t>(size >> (8 * i));
}

// Encodes a layer. Equal neighbours (value and alpha) become fill runs when
// the random source says so; otherwise literal runs. A random cap on run
// lengths (1..63) makes every kernel length appear. With plainRuns, equal
// neighbours always make fill runs and the rest literal runs of up to 63.
inline EncodedLayer EncodeLayer(RunLayerPixels& pixels, uint32_t width, uint32_t height, uint32_t bytes,
                                std::mt19937& random, bool plainRuns = false)
{
    EncodedLayer out;
    out.data.assign(4, 0);
    out.alpha.assign(4, 0);
    for (uint32_t y = 0; y < height; ++y) {
        out.rows.push_back(static_cast<uint32_t>(out.data.size()));
        out.alphaRows.push_back(static_cast<uint32_t>(out.alpha.size()));
        RunPixel* row = &pixels[size_t { y } * width];
        uint32_t x = 0;
        while (x < width) {
            if (!row[x].present) {
                uint32_t n = 0;
                while (x + n < width && !row[x + n].present && n < 127)
                    ++n;
                out.data.push_back(static_cast<uint8_t>(0x80 | n));
                x += n;
                continue;
            }
            const uint32_t maxRun = plainRuns ? 63 : 1 + random() % 63;
            uint32_t same = 1;
            while (x + same < width && same < maxRun && row[x + same].present &&
                   row[x + same].value == row[x].value && row[x + same].alpha == row[x].alpha)
                ++same;
            const bool fill = plainRuns ? same >= 2 : same >= 2 ? random() % 4 != 0 : random() % 8 == 0;
            uint32_t n = 1;
            if (fill) {
                n = same;
            } else {
                // A literal run stops before a pair of equal pixels in the plain form.
                while (x + n < width && n < maxRun && row[x + n].present &&
                       !(plainRuns && x + n + 1 < width && row[x + n + 1].present &&
                         row[x + n + 1].value == row[x + n].value && row[x + n + 1].alpha == row[x + n].alpha))
                    ++n;
            }
            out.data.push_back(static_cast<uint8_t>((fill ? 0 : 0x40) | n));
            for (uint32_t k = 0; k < (fill ? 1 : n); ++k) {
                for (uint32_t b = 0; b < bytes; ++b)
                    out.data.push_back(static_cast<uint8_t>(row[x + k].value >> (8 * b)));
                out.alpha.push_back(row[x + k].alpha);
            }
            for (uint32_t k = 0; k < n; ++k) {
                row[x + k].runStart = static_cast<int32_t>(x);
                row[x + k].runLength = static_cast<int32_t>(n);
                row[x + k].fill = fill;
            }
            x += n;
        }
    }
    if (height < 2) {
        out.rows.push_back(out.rows.back());
        out.alphaRows.push_back(out.alphaRows.back());
    }
    PutSize(out.data);
    PutSize(out.alpha);
    return out;
}

template <class T> T* MallocCopy(const std::vector<T>& v)
{
    T* p = static_cast<T*>(std::malloc(v.size() * sizeof(T)));
    std::memcpy(p, v.data(), v.size() * sizeof(T));
    return p;
}

// A 16- or 24-bit frame with a translucent pass (flag 4): opaque pixels in
// the plain data, translucent ones in layer 4 with their alpha in layer 3.
// The layer 4 data is left out when withTranslucent is false.
inline void BuildTranslucentRunFrame(CFrame& frame, RunLayerPixels& opaque, RunLayerPixels& translucent,
                                     uint32_t width, uint32_t height, uint32_t bits, std::mt19937& random,
                                     bool withTranslucent = true, bool plainRuns = false)
{
    const uint32_t bytes = bits / 8;
    EncodedLayer plain = EncodeLayer(opaque, width, height, bytes, random, plainRuns);
    frame.AdoptPixels(static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                      CFrameInterface::FlagsOfBitDepth(bits) | CFrameInterface::kCompressionRuns4,
                      MallocCopy(plain.data), MallocCopy(plain.rows));
    if (!withTranslucent)
        return;
    EncodedLayer layer = EncodeLayer(translucent, width, height, bytes, random, plainRuns);
    frame.AdoptLayer(4, MallocCopy(layer.data), MallocCopy(layer.rows));
    frame.AdoptLayer(3, MallocCopy(layer.alpha), MallocCopy(layer.alphaRows));
}

// A layered 8-bit frame (flag 2): steps[0] the plain data, steps[k] the
// layer k steps fainter (layer 5 - k). Empty layers are left out.
inline void BuildLayeredFrame(CFrame& frame, RunLayerPixels (&steps)[5], uint32_t width, uint32_t height,
                              std::mt19937& random)
{
    EncodedLayer plain = EncodeLayer(steps[0], width, height, 1, random);
    frame.AdoptPixels(static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                      CFrameInterface::kFormat8 | CFrameInterface::kCompressionRuns2, MallocCopy(plain.data),
                      MallocCopy(plain.rows));
    for (uint32_t k = 1; k < 5; ++k) {
        bool any = false;
        for (const RunPixel& p : steps[k])
            any |= p.present;
        if (!any)
            continue;
        EncodedLayer layer = EncodeLayer(steps[k], width, height, 1, random);
        frame.AdoptLayer(5 - k, MallocCopy(layer.data), MallocCopy(layer.rows));
    }
}

} // namespace blittest
