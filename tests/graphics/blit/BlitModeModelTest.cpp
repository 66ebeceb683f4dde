// Every routine of every blit mode against a slow per-pixel reference model,
// on random frames (plain and run-length), random rectangles and opacities,
// in both the plain and the packed (MMX) forms where a mode has both.
#include "graphics/blit/BlitAmplifyLight.h"
#include "graphics/blit/BlitAsShadow.h"
#include "graphics/blit/BlitBlackBias.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/blit/BlitNormalWrap.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/blit/BlitTransBlendColor.h"
#include "graphics/blit/RowRoutines.h"

#include "foundation/math/ColorConversion.h"
#include "foundation/math/ColorTable.h"
#include "foundation/system/CpuFeatures.h"
#include "graphics/frames/Frame.h"

#include "RunFrameBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

using namespace blittest;

namespace {

// Random cases per checked pair. The wide-area tests pass 200 instead and the any-size test runs a
// quarter of this.
constexpr int kCases = 1000;

// --- reference pixel formulas, written from the mode descriptions -------------------------------

struct Rgb565 {
    // Channels in their native ranges: r and b 0..31, g 0..63. The masks drop whatever lies above
    // bit 15, so a wider value may be passed in.
    int r, g, b;
    explicit Rgb565(uint32_t p) : r((p >> 11) & 31), g((p >> 5) & 63), b(p & 31) {}
};
// Does not mask its arguments. A channel that is negative or too large would spill into its
// neighbour, so the blends must produce values already in range.
uint32_t Pack565(int r, int g, int b) { return uint32_t(r << 11 | g << 5 | b); }

// Rounds towards minus infinity, like an arithmetic right shift, where C++ division rounds towards
// zero: FloorDiv(-1, 32) is -1 but -1 / 32 is 0. A blend that darkens a channel therefore moves
// one step further than plain division would.
int FloorDiv(int a, int b) { return int(std::floor(double(a) / b)); }

// Plain 5-6-5 blend: channel moves by floor((s - d) x weight / scale).
uint32_t Blend565(uint32_t dp, uint32_t sp, uint32_t w)
{
    Rgb565 d(dp), s(sp);
    // The 8-bit weight is cut to the precision of the channel, giving at most 31 of 32 and 63 of
    // 64. Weight 255 therefore does not quite reach a brighter source: from 0 towards 31 the step
    // is floor(31 x 31 / 32) = 30. That is why full opacity is handled as a separate copy by the
    // callers.
    int w5 = int(w & 255) >> 3, w6 = int(w & 255) >> 2;
    return Pack565(d.r + FloorDiv((s.r - d.r) * w5, 32), d.g + FloorDiv((s.g - d.g) * w6, 64),
                   d.b + FloorDiv((s.b - d.b) * w5, 32));
}

// Packed 5-6-5 blend: the rounded weighted average of the four-pixel formula.
uint32_t Blend565Packed(uint32_t dp, uint32_t sp, uint32_t w)
{
    Rgb565 d(dp), s(sp);
    int w5 = int(w & 255) >> 3, w6 = int(w & 255) >> 2;
    // The two weights add up to 31, 16 is the rounding half, and (t + (t >> 5)) >> 5 stands for a
    // division by 31. With sc = 31, dc = 0 and w5 = 31, t is 977, t >> 5 is 30, and 1007 >> 5
    // gives 31, so full weight does reach the source here, unlike in Blend565.
    auto five = [&](int sc, int dc) {
        int t = sc * w5 + dc * (31 - w5) + 16;
        return (t + (t >> 5)) >> 5;
    };
    // Green is the same average with weights adding up to 63, carried 16 times larger so that the
    // division by 63 is done with shifts of 6 and 10. For s.g = 63 at full weight tg is 64016, and
    // (64016 + 1000) >> 10 is 63.
    int tg = 16 * (s.g * w6 + d.g * (63 - w6)) + 512;
    return Pack565(five(s.r, d.r), ((tg + (tg >> 6)) >> 10) & 63, five(s.b, d.b));
}

// Masks before the lookup, so callers can pass a shifted pixel without isolating the channel
// first.
uint8_t E5(uint32_t v) { return Expand5Table[v & 31]; }
uint8_t E6(uint32_t v) { return Expand6Table[v & 63]; }
// Puts the low 5-bit channel in byte 0 and the high one in byte 2. Byte 3 stays zero, so callers
// can OR an alpha into it.
uint32_t Widen(uint32_t p) { return E5(p) | uint32_t(E6(p >> 5)) << 8 | uint32_t(E5(p >> 11)) << 16; }

uint8_t Byte(uint32_t v, int i) { return uint8_t(v >> (8 * i)); }

// Each of the low three bytes: d + trunc((s - d) x w / 256) (+255 first when roundUp).
uint32_t Blend24(uint32_t d, uint32_t s, uint32_t w, bool roundUp)
{
    // The top byte of the destination passes through unchanged. For 24-bit pixels it is zero, and
    // for 32-bit ones it keeps the destination's alpha.
    uint32_t out = d & 0xFF000000;
    for (int i = 0; i < 3; ++i) {
        int dc = Byte(d, i), sc = Byte(s, i);
        // The division truncates towards zero, so without roundUp a rise and a fall are the same
        // size: 0 to 255 at weight 128 gives 127, 255 to 0 gives 128. The added 255 turns a rise
        // into a rounding up, so weight 255 lands on the source exactly: (255 x 255 + 255) / 256 =
        // 255. For weights up to 256 the result stays between dc and sc and fits its byte.
        int v = dc + ((sc - dc) * int(w) + (roundUp ? 255 : 0)) / 256;
        out |= uint32_t(v) << (8 * i);
    }
    return out;
}

uint32_t Amplify565(uint32_t dp, uint32_t sp)
{
    // Adds d x s / 31 to the destination, rounds to nearest and stops at 31. With d = 20, s = 16
    // gives 30.8, cut to 30, while s = 31 gives 40, held at 31. A destination channel of 0 stays 0
    // whatever the source is.
    auto v = [](int d, int s) { return std::min(31, int(d * s / 31.0 + d + 0.5)); };
    Rgb565 d(dp), s(sp);
    // Green is worked out in 5 bits like the others and shifted by 6 rather than 5, so the lowest
    // green bit of the result is 0.
    return uint32_t(v(d.r, s.r) << 11 | v(d.g >> 1, s.g >> 1) << 6 | v(d.b, s.b));
}

// Scales i by w / 255, so w = 255 returns i unchanged. It is not interchangeable with (i * w) >>
// 8: for i = 255 and w = 128 this gives 128 and the shift gives 127. The run models below use
// both.
uint32_t R(uint32_t w, uint32_t i) { return i * w / 255; } // BlendTable[w][i]

// --- frames -------------------------------------------------------------------------------------

struct Picture {
    // A picture holds one pixel per 32-bit element, row after row without padding, whatever its
    // bit depth. Bits above the depth must be zero, because SamePictures compares whole elements.
    uint32_t width = 0, height = 0, bits = 0;
    std::vector<uint32_t> pixels;
    // No bounds check: x and y must lie inside the picture, which the random rectangles below
    // guarantee.
    uint32_t& at(uint32_t x, uint32_t y) { return pixels[size_t { y } * width + x]; }
};

uint32_t RandomPixel(std::mt19937& random, uint32_t bits)
{
    // Drawn before the switch, so the generator advances even where the pixel ends up zero. Adding
    // or removing a draw here changes every later case of a seed.
    uint32_t v = random();
    switch (bits) {
    // Zero is made frequent at 8 and 16 bits because some rows treat it as transparent, and a
    // uniform 16-bit value would almost never be zero.
    case 8: return random() % 4 == 0 ? 0 : v & 0xFF;
    case 16: return random() % 6 == 0 ? 0 : v & 0xFFFF;
    case 24: return v & 0xFFFFFF;
    default: {
        // Alphas near the thresholds of the alpha rows are common.
        static const uint8_t kAlphas[] = { 0, 3, 4, 5, 6, 7, 8, 128, 247, 248, 250, 251, 252, 253, 255 };
        // Half of the alphas come from the list and half are uniform, so both sides of the
        // cut-offs in the alpha models, such as 4, 251 and 253, are hit often.
        uint32_t a = random() % 2 ? kAlphas[random() % sizeof kAlphas] : (v >> 24);
        return (v & 0xFFFFFF) | a << 24;
    }
    }
}

Picture RandomPicture(std::mt19937& random, uint32_t width, uint32_t height, uint32_t bits)
{
    Picture p { width, height, bits, {} };
    p.pixels.resize(size_t { width } * height);
    for (uint32_t& v : p.pixels)
        v = RandomPixel(random, bits);
    return p;
}

void Store(CFrame& frame, const Picture& p)
{
    // The frame takes its size and depth from the picture, so the two can later be compared
    // element by element.
    frame.Create(p.width, p.height, p.bits);
    const uint32_t bytes = p.bits / 8;
    // Row offsets count pixels, not bytes, so x is added before the multiplication. Copying the
    // first bytes of the 32-bit element yields its low bits, which relies on a little-endian
    // machine.
    for (uint32_t y = 0; y < p.height; ++y)
        for (uint32_t x = 0; x < p.width; ++x)
            std::memcpy(frame.GetPixels() + (size_t { frame.GetRowOffsets()[y] } + x) * bytes,
                        &p.pixels[size_t { y } * p.width + x], bytes);
}

Picture Load(const CFrame& frame)
{
    Picture p { frame.GetWidth(), frame.GetHeight(), frame.GetBitDepth(), {} };
    const uint32_t bytes = p.bits / 8;
    p.pixels.resize(size_t { p.width } * p.height);
    for (uint32_t y = 0; y < p.height; ++y)
        for (uint32_t x = 0; x < p.width; ++x) {
            // Cleared first because memcpy fills only the low bytes of the value at 8, 16 and 24
            // bits. Leftover upper bytes would make equal pixels compare as different.
            uint32_t v = 0;
            std::memcpy(&v, frame.GetPixels() + (size_t { frame.GetRowOffsets()[y] } + x) * bytes, bytes);
            p.at(x, y) = v;
        }
    return p;
}

// A run-length source: layers[0] opaque (plain data), layers[1] translucent
// (flag 4), or layers[k] the layer k steps fainter (flag 2).
struct RunSource {
    uint32_t width = 0, height = 0, bits = 0, flags = 0;
    // Pixels of one step of strength, indexed y * width + x. Layers that stay empty still have
    // full size, so they can be indexed like the others.
    RunLayerPixels layers[5];
};

// Random rows of segments: each segment one kind of pixel, one repeated
// colour or random colours.
RunSource RandomRunSource(std::mt19937& random, uint32_t width, uint32_t height, uint32_t bits, uint32_t flags)
{
    RunSource s { width, height, bits, flags, {} };
    // With flag 2 five steps are filled, otherwise two: opaque and translucent.
    const uint32_t layerCount = flags == 2 ? 5 : 2;
    for (uint32_t k = 0; k < 5; ++k)
        s.layers[k].assign(size_t { width } * height, RunPixel {});
    for (uint32_t y = 0; y < height; ++y) {
        uint32_t x = 0;
        while (x < width) {
            // Mostly short segments, with a third of them up to 90 pixels long, so that runs
            // shorter than one group of four and runs of many groups both occur.
            uint32_t length = 1 + random() % (random() % 3 == 0 ? 90 : 12);
            uint32_t kind = random() % (layerCount + 1); // layerCount: transparent
            bool repeated = random() % 2;
            // An 8-bit value is drawn as a 24-bit one and then cut, which avoids RandomPixel's
            // extra zeros. Zero is an ordinary colour inside a run, since transparency is
            // expressed by the missing pixel.
            uint32_t value = RandomPixel(random, bits == 8 ? 24 : bits) & (bits == 8 ? 0xFF : 0xFFFFFF);
            uint8_t alpha = uint8_t(random());
            // A segment is cut at the end of the row, so no run crosses into the next one. The
            // continue below still advances x, which leaves a gap in the layers.
            for (uint32_t i = 0; i < length && x < width; ++i, ++x) {
                if (kind == layerCount)
                    continue;
                // Each x is visited once, so a pixel is present in at most one layer.
                RunPixel& p = s.layers[kind][size_t { y } * width + x];
                p.present = true;
                // The mask shifts by the bit depth, so this works for depths below 32 only. Run
                // sources here are 8, 16 or 24 bits.
                p.value = (repeated ? value : random()) & ((1u << bits) - 1);
                p.alpha = repeated ? alpha : uint8_t(random());
            }
        }
    }
    return s;
}

// Has to run before ReferenceRuns on the same source. RandomRunSource leaves the run start, run
// length and fill mark of the pixels unset, while ReferenceLayer reads them, and the layers are
// handed to the builders as modifiable data for that reason. withTranslucent has no effect on a
// flag 2 source.
void Build(CFrame& frame, RunSource& s, std::mt19937& random, bool withTranslucent = true)
{
    if (s.flags == 2)
        BuildLayeredFrame(frame, s.layers, s.width, s.height, random);
    else
        BuildTranslucentRunFrame(frame, s.layers[0], s.layers[1], s.width, s.height, s.bits, random,
                                 withTranslucent);
}

// --- the reference model ------------------------------------------------------------------------

struct Context {
    // Used for the failure message only. The models work with the index, the level and the opaque
    // mark below.
    float opacity = 1.0f;
    uint32_t w = 255;     // opacity index
    // Number of steps by which a flag 2 source is made fainter; see ReferenceRuns.
    uint32_t level = 0;   // opacity level
    bool opaque = true;
    // The table pointers are borrowed from the mode or the shared maps. palette and mix stay null
    // unless the mode holds that kind of table, and the operations do not check them, so an
    // operation must match the table its test filled in.
    const uint8_t* palette = nullptr; // 768 bytes
    const uint8_t* mapA = nullptr;
    const uint8_t* mapB = nullptr;
    const uint8_t* mix = nullptr;
};

// A drawn pixel of a run: its position in the part of the run that is drawn.
struct RunInfo {
    uint32_t value;
    uint32_t alpha;
    bool fill;
    // Both count from the clipped start of the run, not from where it starts in the source.
    uint32_t position, drawnLength;
    // True where the pixel belongs to a complete group of four. With 10 drawn pixels, positions 0
    // to 7 are grouped and 8 and 9 are the tail. Below four drawn pixels nothing is grouped.
    bool InGroup() const { return position < 4 * (drawnLength / 4); }
};

// new destination pixel for one pass (pass index, layer pass k for flag 2)
using RunOp = std::function<uint32_t(uint32_t d, const RunInfo& p, uint32_t pass, const Context& c)>;
using PlainOp = std::function<uint32_t(uint32_t d, uint32_t s, const Context& c)>;

void ReferencePlain(const Picture& source, const CRect& sr, Picture& dest, const CRect& dr, const PlainOp& op,
                    const Context& c)
{
    // The size comes from dr, and of sr only left and top are read. dest is changed in place and
    // becomes the expected picture, so the caller must store it in a frame before calling this.
    for (int32_t j = 0; j < dr.GetHeight(); ++j)
        for (int32_t i = 0; i < dr.GetWidth(); ++i) {
            uint32_t& d = dest.at(dr.left + i, dr.top + j);
            // The cast is needed because at has no const form. The source is only read.
            d = op(d, const_cast<Picture&>(source).at(sr.left + i, sr.top + j), c);
        }
}

// Draws the pixels of one layer of a run source.
void ReferenceLayer(const RunSource& s, const RunLayerPixels& layer, const CRect& sr, Picture& dest, const CRect& dr,
                    uint32_t pass, const RunOp& op, const Context& c)
{
    for (int32_t j = 0; j < dr.GetHeight(); ++j)
        for (int32_t i = 0; i < dr.GetWidth(); ++i) {
            const RunPixel& p = layer[size_t(sr.top + j) * s.width + size_t(sr.left + i)];
            if (!p.present)
                continue;
            // Clips the run to the source rectangle. A run starting at 3 with length 10, drawn
            // with columns 5 to 11, gives start 5, end 11 and a drawn length of 6, so the pixel at
            // x = 8 has position 3. This matters because grouping by four begins at the first
            // drawn pixel.
            int32_t start = std::max(p.runStart, sr.left);
            int32_t end = std::min(p.runStart + p.runLength, sr.right);
            // A fill run's pixel is its first pixel, which carries the run's alpha.
            const RunPixel& first = layer[size_t(sr.top + j) * s.width + size_t(p.runStart)];
            RunInfo info { p.fill ? first.value : p.value, p.fill ? first.alpha : p.alpha, p.fill,
                           uint32_t(sr.left + i - start), uint32_t(end - start) };
            uint32_t& d = dest.at(dr.left + i, dr.top + j);
            d = op(d, info, pass, c);
        }
}

// Flag 4: opaque pass with op(pass 0), translucent pass with op(pass 1).
// Flag 2: pass k draws step k - level with op(pass k).
void ReferenceRuns(const RunSource& s, const CRect& sr, Picture& dest, const CRect& dr, const RunOp& op,
                   const Context& c, bool withTranslucent = true)
{
    if (s.flags == 4) {
        ReferenceLayer(s, s.layers[0], sr, dest, dr, 0, op, c);
        // The flag must be the one given to Build. The layer still holds its pixels when the frame
        // was built without them, so the model has to leave them out itself.
        if (withTranslucent)
            ReferenceLayer(s, s.layers[1], sr, dest, dr, 1, op, c);
        return;
    }
    // The operation follows k while the layer follows k - level, so raising the level fades
    // everything. At level 2 layers 0, 1 and 2 are drawn with operations 2, 3 and 4, and layers 3
    // and 4 vanish.
    for (uint32_t k = c.level; k < 5; ++k)
        ReferenceLayer(s, s.layers[k - c.level], sr, dest, dr, k, op, c);
}

// --- the operations of the modes ---------------------------------------------------------------

uint32_t PaletteColor(const Context& c, uint32_t index)
{
    // Three bytes per entry, with the first one going to the lowest byte of the colour. index must
    // be below 256.
    return c.palette[3 * index] | uint32_t(c.palette[3 * index + 1]) << 8 | uint32_t(c.palette[3 * index + 2]) << 16;
}

uint32_t Alpha32Over32(uint32_t d, uint32_t s, const Context& c)
{
    uint32_t a = s >> 24;
    // Scaled by shifting, not with R: alpha 255 at index 128 becomes 127. The two cut-offs below
    // apply to the scaled alpha.
    if (!c.opaque)
        a = (a * c.w) >> 8;
    if (a < 4)
        return d;
    // Copies all four bytes, so the destination receives the source's own alpha rather than the
    // scaled one.
    if (a >= 251)
        return s;
    uint32_t out = 0;
    // The fourth byte is blended like the colours. The weight is alpha halved, out of 128, so
    // neighbouring alphas such as 100 and 101 give the same result.
    for (int i = 0; i < 4; ++i)
        out |= uint32_t(Byte(d, i) + FloorDiv((Byte(s, i) - Byte(d, i)) * int(a >> 1), 128)) << (8 * i);
    return out;
}

uint32_t Alpha32Over24(uint32_t d, uint32_t s, const Context& c)
{
    uint32_t a = s >> 24;
    if (c.opaque) {
        // At full opacity the alpha is the weight itself, with a copy from 253 upwards and no
        // change at 0.
        if (a >= 253)
            return s & 0xFFFFFF;
        return a == 0 ? d : Blend24(d, s, a, true);
    }
    // This cut-off looks at the source's alpha before scaling, whereas the copy test below looks
    // at the scaled weight. Alpha 6 at a low opacity therefore goes on to the blend, while alpha 5
    // is skipped at any opacity below full.
    if (a <= 5)
        return d;
    uint32_t w = R(c.w, a);
    return w > 250 ? s & 0xFFFFFF : Blend24(d, s, w, true);
}

uint32_t Alpha32Over16(uint32_t d, uint32_t s, const Context&)
{
    // Yields the alpha unchanged for 0 to 255: 128 gives 32895 >> 8 = 128 and 255 gives 65280 >> 8
    // = 255. The opacity is not read, so the result is the same at any setting.
    uint32_t a = ((s >> 24) * 255 + 255) >> 8;
    // The destination is widened to 8 bits per channel, blended there and packed again, so the
    // source's low bits still count towards the result.
    uint32_t e = Widen(d);
    int out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = Byte(e, i) + ((Byte(s, i) - Byte(e, i)) * int(a) + 255) / 256;
    return RGBTo565(uint32_t(out[2]), uint32_t(out[1]), uint32_t(out[0]));
}

// For rows that overwrite the destination whatever the opacity is.
uint32_t Copy(uint32_t, uint32_t s, const Context&) { return s; }

uint32_t Opacity565(uint32_t d, uint32_t s, const Context& c) { return c.opaque ? s : Blend565(d, s, c.w); }

// The 16-bit runs of the transparent-mask mode (packed: the MMX routine).
uint32_t TransRuns16(uint32_t d, const RunInfo& p, uint32_t pass, const Context& c, bool packed)
{
    // Takes two weights because the grouped pixels and the tail can be given different ones.
    // Outside groups, or in the plain form, the first weight is used with Blend565.
    auto blend = [&](uint32_t w, uint32_t groupWeight) {
        return packed && p.InGroup() ? Blend565Packed(d, p.value, groupWeight) : Blend565(d, p.value, w);
    };
    if (c.opaque)
        return pass == 0 ? p.value : blend(p.alpha, p.alpha);
    if (pass == 0)
        return blend(c.w, c.w);
    // For a run of differing pixels the grouped weight is scaled by a shift, the single one by R.
    // Alpha 255 at index 128 gives 127 and 128, which become green weights 31 and 32, so the
    // difference is visible in the result. A fill run uses R for both.
    return blend(R(c.w, p.alpha), p.fill ? R(c.w, p.alpha) : (p.alpha * c.w) >> 8);
}

uint32_t Runs24(uint32_t d, const RunInfo& p, uint32_t pass, const Context& c)
{
    // 256 marks a plain copy and is not reachable by an alpha or opacity index. Index 255 would
    // not do, since a blend without rounding takes 0 towards 255 only as far as 254.
    uint32_t w = c.opaque ? (pass == 0 ? 256 : p.alpha) : (pass == 0 ? c.w : R(c.w, p.alpha));
    // The copy keeps the destination's top byte, as Blend24 does, so drawing onto 32 bits leaves
    // the alpha there untouched.
    return w == 256 ? (d & 0xFF000000) | p.value : Blend24(d, p.value, w, false);
}

uint32_t TransLayered8(uint32_t d, const RunInfo& p, uint32_t pass, const Context& c)
{
    switch (pass) {
    case 0: return p.value;
    // Passes 1 and 2 pick the map row by destination and passes 3 and 4 by source, so two maps
    // serve four steps. The test maps are random and hence not symmetric, which makes swapped
    // indices show up as a mismatch.
    case 1: return c.mapA[d * 256 + p.value];
    case 2: return c.mapB[d * 256 + p.value];
    case 3: return c.mapB[p.value * 256 + d];
    default: return c.mapA[p.value * 256 + d];
    }
}

uint32_t MixLayered8(uint32_t d, const RunInfo& p, uint32_t pass, const Context& c)
{
    // Pass 0 picks the row by the run's value. The fainter passes use row 0, so there the value
    // has no influence.
    return c.mix[(pass == 0 ? p.value * 256 : 0) + d];
}

uint32_t ShadowRuns16(uint32_t d, const RunInfo& p, uint32_t pass, bool packed)
{
    // A shadow blends towards black with weight 100, and the run's colour is not read. In the
    // plain form a channel of 31 becomes 31 + floor(-31 x 12 / 32) = 19.
    if (pass == 0)
        return packed && p.InGroup() ? Blend565Packed(d, 0, 100) : Blend565(d, 0, 100);
    // A fill run scales its alpha by a shift for grouped and single pixels alike.
    if (p.fill) {
        uint32_t w = (p.alpha * 100) >> 8;
        return packed && p.InGroup() ? Blend565Packed(d, 0, w) : Blend565(d, 0, w);
    }
    // Here the two scalings differ: alpha 255 gives 99 in a group but 100 for a single pixel,
    // which are green weights 24 and 25.
    return packed && p.InGroup() ? Blend565Packed(d, 0, (p.alpha * 100) >> 8) : Blend565(d, 0, R(100, p.alpha));
}

uint32_t AmplifyRuns16(uint32_t d, const RunInfo& p, uint32_t pass, const Context& c, bool packed)
{
    // Translucent pixels turn white, whatever their value, their alpha or the opacity.
    if (pass == 1)
        return 0xFFFF;
    // The amplified result is the same in both forms. The packed formula matters only once the
    // opacity is below full.
    if (c.opaque)
        return Amplify565(d, p.value);
    return packed && p.InGroup() ? Blend565Packed(d, p.value, c.w) : Blend565(d, p.value, c.w);
}

// i and width are the position and length of the drawn row, since a plain source has no runs to
// group by. With width 10 the first eight pixels take the packed formula.
uint32_t BlackBias16(uint32_t d, uint32_t s, const Context& c, bool packed, uint32_t i, uint32_t width)
{
    if (c.opaque)
        return s;
    return packed && width > 3 && i < 4 * (width / 4) ? Blend565Packed(d, s, c.w) : Blend565(d, s, c.w);
}

// --- drivers ------------------------------------------------------------------------------------

struct Rects {
    CRect source, dest;
};

// Random rectangles of one size inside both frames; a third of them span
// the source's full width (the full-width walk) when the destination allows.
Rects RandomRects(std::mt19937& random, uint32_t sw, uint32_t sh, uint32_t dw, uint32_t dh)
{
    // The size is limited by the smaller frame on each axis, so both rectangles fit without
    // clipping. The frames must be at least one pixel in each direction, or the modulo would
    // divide by zero.
    uint32_t width = 1 + random() % std::min(sw, dw);
    uint32_t height = 1 + random() % std::min(sh, dh);
    if (random() % 3 == 0 && sw <= dw)
        width = sw;
    // The + 1 allows the last valid position and keeps the modulo from being zero when the
    // rectangle spans the whole source.
    int32_t sx = int32_t(random() % (sw - width + 1)), sy = int32_t(random() % (sh - height + 1));
    int32_t dx = int32_t(random() % (dw - width + 1)), dy = int32_t(random() % (dh - height + 1));
    return { { sx, sy, sx + int32_t(width), sy + int32_t(height) },
             { dx, dy, dx + int32_t(width), dy + int32_t(height) } };
}

float RandomOpacity(std::mt19937& random)
{
    // 1.0 is listed twice so that the opaque branches are met often. The remaining third of the
    // draws are multiples of 0.001 from 0 to 1.
    static const float kOpacities[] = { 1.0f, 1.0f, 0.5f, 0.4f, 0.6f, 0.16f, 0.17f, 0.0f, 0.999f };
    return random() % 3 ? kOpacities[random() % (sizeof kOpacities / sizeof kOpacities[0])]
                        : float(random() % 1001) / 1000.0f;
}

// Shared 8-bit tables for the run: a random palette, Palette16Table, the
// blend maps and a mix table; put back to empty afterwards so that other
// tests see the start-up state.
struct PaletteTables {
    std::vector<uint8_t> mix = std::vector<uint8_t>(65536);
    uint32_t savedPalette16[256];
    explicit PaletteTables(std::mt19937& random)
    {
        // Saved before the random values go in, so that the destructor can put the old contents
        // back.
        std::memcpy(savedPalette16, Palette16Table, sizeof savedPalette16);
        for (uint32_t& v : Palette16Table)
            v = random() & 0xFFFF;
        // Both maps are shared by the modes, and MakeContext reads their data pointers. An object
        // of this type must therefore exist before the first check that uses them and last until
        // the final one.
        for (CColorTable* map : { &PaletteBlendMapA, &PaletteBlendMapB }) {
            map->Allocate(CColorTable::Block65536);
            for (uint32_t i = 0; i < 65536; ++i)
                map->GetData()[i] = uint8_t(random());
        }
        for (uint8_t& v : mix)
            v = uint8_t(random());
    }
    ~PaletteTables()
    {
        std::memcpy(Palette16Table, savedPalette16, sizeof savedPalette16);
        // The maps are dropped rather than restored, unlike the 16-bit palette above, so map
        // contents from before the test do not survive it.
        PaletteBlendMapA.Allocate(CColorTable::NoTable);
        PaletteBlendMapB.Allocate(CColorTable::NoTable);
    }
};

void FillPalette(CBlitType& mode, std::mt19937& random)
{
    // Allocates 256 entries of three bytes. The kind set here is what makes MakeContext fill in
    // c.palette.
    mode.GetPalette()->Allocate(CColorTable::Palette);
    for (uint32_t i = 0; i < 768; ++i)
        mode.GetPalette()->GetData()[i] = uint8_t(random());
}

void FillMix(CBlitType& mode, const std::vector<uint8_t>& mix)
{
    // Uses the same slot of the mode as FillPalette, so a mode has either a palette or a mix
    // table, never both. mix must not be larger than the 65536 bytes allocated.
    mode.GetPalette()->Allocate(CColorTable::Block65536);
    std::memcpy(mode.GetPalette()->GetData(), mix.data(), mix.size());
}

Context MakeContext(CBlitType& mode)
{
    Context c;
    // A snapshot of the mode, so it must be taken after SetOpacity and again for every case. A
    // context from an earlier case would hold the wrong index and level.
    c.opacity = mode.GetOpacity();
    c.w = mode.GetOpacityIndex();
    c.level = mode.GetOpacityLevel();
    c.opaque = mode.IsOpaque();
    c.mapA = PaletteBlendMapA.GetData();
    c.mapB = PaletteBlendMapB.GetData();
    CColorTable* table = mode.GetPalette();
    if (table->GetKind() == CColorTable::Palette)
        c.palette = table->GetData();
    if (table->GetKind() == CColorTable::Block65536)
        c.mix = table->GetData();
    return c;
}

std::string Describe(uint32_t sb, uint32_t sf, uint32_t db, const Rects& r, const Context& c, int index)
{
    // The source flag appears only when it is not zero. The destination's right and bottom are
    // left out because both rectangles have the same size.
    return std::to_string(sb) + (sf ? ",flag" + std::to_string(sf) : "") + " -> " + std::to_string(db) +
           " case " + std::to_string(index) + " src (" + std::to_string(r.source.left) + "," +
           std::to_string(r.source.top) + ")-(" + std::to_string(r.source.right) + "," +
           std::to_string(r.source.bottom) + ") dst (" + std::to_string(r.dest.left) + "," +
           std::to_string(r.dest.top) + ") opacity " + std::to_string(c.opacity);
}

bool SamePictures(const Picture& a, const Picture& b, const std::string& what)
{
    // Walks the whole picture, not just the drawn rectangle, so a routine that writes outside its
    // rectangle is caught too. Both pictures must have the same size.
    for (uint32_t y = 0; y < a.height; ++y)
        for (uint32_t x = 0; x < a.width; ++x)
            if (a.pixels[size_t { y } * a.width + x] != b.pixels[size_t { y } * a.width + x]) {
                // a is the blitted picture and b the model. The switch to hex comes after the
                // coordinates, so those print in decimal and the pixels in hex.
                ADD_FAILURE() << what << ": pixel (" << x << "," << y << ") is " << std::hex
                              << a.pixels[size_t { y } * a.width + x] << ", model "
                              << b.pixels[size_t { y } * a.width + x];
                // Stops at the first difference, so one wrong case gives one message instead of
                // one per pixel.
                return false;
            }
    return true;
}

// Compares a plain pair: random source and destination, the routine against op.
void CheckPlainPair(CBlitType& mode, uint32_t sourceBits, uint32_t destBits, const PlainOp& op, uint32_t seed,
                    bool randomOpacity = true)
{
    std::mt19937 random(seed);
    // A failed assertion leaves this function only. The calling test goes on with its next pair.
    ASSERT_NE(mode.FindBlitFunction(sourceBits, 0, destBits, 0), nullptr);
    for (int n = 0; n < kCases; ++n) {
        if (randomOpacity)
            mode.SetOpacity(RandomOpacity(random));
        Picture source = RandomPicture(random, 1 + random() % 24, 1 + random() % 5, sourceBits);
        Picture dest = RandomPicture(random, 1 + random() % 24, 1 + random() % 5, destBits);
        Rects r = RandomRects(random, source.width, source.height, dest.width, dest.height);
        CFrame s, d;
        Store(s, source);
        Store(d, dest);
        // The order matters here: the opacity is set before the context is taken, and the
        // destination is stored in its frame before the model draws over the picture.
        Context c = MakeContext(mode);
        ReferencePlain(source, r.source, dest, r.dest, op, c);
        // Copies go to the routine by address, so r keeps the drawn values for the message below.
        CRect sr = r.source, dr = r.dest;
        // Goes through the mode's own choice of routine from the two frames, so the selection is
        // tested along with the drawing.
        mode.ChooseBlitFunction(&s, &d)(&s, &sr, &d, &dr, &mode);
        if (!SamePictures(Load(d), dest, Describe(sourceBits, 0, destBits, r, c, n)))
            break;
    }
    // Reached after a mismatch as well, since the loop is left by break. The same mode object is
    // used for the next pair and should start it opaque.
    mode.SetOpacity(1.0f);
    // Row 255 maps each index to itself, because i * 255 / 255 is i.
    CurrentBlendRow = BlendTable[255].data();
}

// Compares a run-length pair.
void CheckRunPair(CBlitType& mode, uint32_t sourceBits, uint32_t sourceFlags, uint32_t destBits, const RunOp& op,
                  uint32_t seed)
{
    std::mt19937 random(seed);
    ASSERT_NE(mode.FindBlitFunction(sourceBits, sourceFlags, destBits, 0), nullptr);
    for (int n = 0; n < kCases; ++n) {
        mode.SetOpacity(RandomOpacity(random));
        // Sources are up to 100 pixels wide, so that the long segments fit and rectangles cut runs
        // at various points.
        RunSource source = RandomRunSource(random, 1 + random() % 100, 1 + random() % 4, sourceBits, sourceFlags);
        Picture dest = RandomPicture(random, 1 + random() % 110, 1 + random() % 5, destBits);
        Rects r = RandomRects(random, source.width, source.height, dest.width, dest.height);
        // One case in eight is built without its translucent part, to cover frames that have
        // opaque runs only. The model below is given the same flag.
        const bool withTranslucent = random() % 8 != 0;
        CFrame s, d;
        // Must come before ReferenceRuns, which relies on the run data that building the frame
        // supplies.
        Build(s, source, random, withTranslucent);
        Store(d, dest);
        Context c = MakeContext(mode);
        ReferenceRuns(source, r.source, dest, r.dest, op, c, withTranslucent);
        CRect sr = r.source, dr = r.dest;
        mode.ChooseBlitFunction(&s, &d)(&s, &sr, &d, &dr, &mode);
        if (!SamePictures(Load(d), dest, Describe(sourceBits, sourceFlags, destBits, r, c, n)))
            break;
    }
    mode.SetOpacity(1.0f);
    CurrentBlendRow = BlendTable[255].data();
}

uint32_t WithAlpha255(uint32_t v) { return v | 0xFF000000; }

// The rows the transparent-mask mode draws, as the other modes borrow them.
void CheckTransRows(CBlitType& mode, bool packed, uint32_t seed)
{
    // A source of 0 leaves the destination as it is. The opacity varies from case to case, but the
    // models of the 8-bit and 16-bit plain rows do not read it.
    CheckPlainPair(mode, 8, 8, [](uint32_t d, uint32_t s, const Context&) { return s ? s : d; }, seed + 1);
    CheckPlainPair(
        mode, 8, 16, [](uint32_t d, uint32_t s, const Context&) { return s ? Palette16Table[s] & 0xFFFF : d; },
        seed + 2);
    // Reads the palette of the mode, so FillPalette has to be called before this function.
    CheckPlainPair(
        mode, 8, 24, [](uint32_t d, uint32_t s, const Context& c) { return s ? PaletteColor(c, s) : d; }, seed + 3);
    CheckPlainPair(
        mode, 8, 32,
        [](uint32_t d, uint32_t s, const Context& c) { return s ? WithAlpha255(PaletteColor(c, s)) : d; },
        seed + 4);
    CheckPlainPair(mode, 16, 16, [](uint32_t d, uint32_t s, const Context&) { return s ? s : d; }, seed + 5);
    CheckPlainPair(mode, 16, 24, [](uint32_t d, uint32_t s, const Context&) { return s ? Widen(s) : d; }, seed + 6);
    // Unlike 16 to 24 bits, zero is not skipped here: it becomes opaque black, 0xFF000000.
    CheckPlainPair(mode, 16, 32, [](uint32_t, uint32_t s, const Context&) { return WithAlpha255(Widen(s)); },
                   seed + 7);
    CheckPlainPair(mode, 24, 24, Copy, seed + 8);
    CheckPlainPair(mode, 24, 32, [](uint32_t, uint32_t s, const Context&) { return WithAlpha255(s); }, seed + 9);
    CheckPlainPair(mode, 32, 24, Alpha32Over24, seed + 10);
    CheckPlainPair(mode, 32, 32, Alpha32Over32, seed + 11);
    CheckPlainPair(mode, 32, 16, Alpha32Over16, seed + 12);
    CheckRunPair(mode, 8, 2, 8, TransLayered8, seed + 13);
    // The steps are not blended on this row: a pixel of any layer gets its full palette colour,
    // and the opacity level only decides which layers are drawn.
    CheckRunPair(
        mode, 8, 2, 16, [](uint32_t, const RunInfo& p, uint32_t, const Context&) { return Palette16Table[p.value] & 0xFFFF; },
        seed + 14);
    CheckRunPair(
        mode, 16, 4, 16,
        [packed](uint32_t d, const RunInfo& p, uint32_t pass, const Context& c) {
            return TransRuns16(d, p, pass, c, packed);
        },
        seed + 15);
    // Overwrites the destination without reading it. The alpha of a translucent run is stored in
    // the top byte instead of being applied, and the opacity has no influence.
    CheckRunPair(
        mode, 16, 4, 32,
        [](uint32_t, const RunInfo& p, uint32_t pass, const Context&) {
            return Widen(p.value) | (pass == 0 ? 0xFF000000 : p.alpha << 24);
        },
        seed + 16);
    CheckRunPair(mode, 24, 4, 24, Runs24, seed + 17);
    // The same model serves 24 and 32 bits, because Runs24 carries the destination's top byte
    // through.
    CheckRunPair(mode, 24, 4, 32, Runs24, seed + 18);
}

class BlitModeModel : public testing::TestWithParam<bool> {
protected:
    // The models read the expansion tables and the checks read BlendTable, so the tables have to
    // be built before any test body runs.
    void SetUp() override { BuildBlitTables(); }
    // Routines leave the blend row of their last blit set; other tests
    // expect it at rest on the identity row.
    void TearDown() override { CurrentBlendRow = BlendTable[255].data(); }
    // Selects the formula in the models. Tests that pass it to CCpuFeaturesOverride as well keep
    // the routine and the model on the same form.
    bool Packed() const { return GetParam(); }
};

TEST_P(BlitModeModel, TransparentMask)
{
    CCpuFeaturesOverride cpu(Packed());
    std::mt19937 random(1);
    // Declared before the mode, so the shared tables are released after the mode is gone. The same
    // generator then goes on to fill the palette.
    PaletteTables tables(random);
    CBlitTrans mode;
    FillPalette(mode, random);
    CheckTransRows(mode, Packed(), 100);
    // Equals the 12 plain and 6 run pairs checked by CheckTransRows, so a row added to the mode
    // without a check fails here.
    EXPECT_EQ(mode.GetBlitFunctionCount(), 18u);
}

TEST_P(BlitModeModel, Normal)
{
    CCpuFeaturesOverride cpu(Packed());
    std::mt19937 random(2);
    PaletteTables tables(random);
    CBlitNormal mode;
    FillPalette(mode, random);
    // Below full opacity the result comes from one fixed map. The amount of opacity makes no
    // difference, only whether it is full.
    CheckPlainPair(
        mode, 8, 8, [](uint32_t d, uint32_t s, const Context& c) { return c.opaque ? s : c.mapA[d * 256 + s]; }, 201);
    CheckPlainPair(mode, 8, 16, [](uint32_t, uint32_t s, const Context&) { return Palette16Table[s] & 0xFFFF; }, 202);
    CheckPlainPair(mode, 8, 24, [](uint32_t, uint32_t s, const Context& c) { return PaletteColor(c, s); }, 203);
    CheckPlainPair(
        mode, 8, 32, [](uint32_t, uint32_t s, const Context& c) { return WithAlpha255(PaletteColor(c, s)); }, 204);
    CheckPlainPair(mode, 16, 16, Opacity565, 205);
    CheckPlainPair(mode, 16, 24, [](uint32_t, uint32_t s, const Context&) { return Widen(s); }, 206);
    CheckPlainPair(mode, 16, 32, [](uint32_t, uint32_t s, const Context&) { return WithAlpha255(Widen(s)); }, 207);
    // Rounds to the nearest 5-bit or 6-bit value, whereas 32 to 16 bits below just drops the low
    // bits. A byte of 200 gives 6327 / 255 = 24 here and 200 >> 3 = 25 there.
    CheckPlainPair(
        mode, 24, 16,
        [](uint32_t, uint32_t s, const Context&) {
            auto five = [](uint32_t v) { return (v * 31 + 127) / 255; };
            return five(Byte(s, 2)) << 11 | ((Byte(s, 1) * 63u + 127) / 255) << 5 | five(Byte(s, 0));
        },
        208);
    CheckPlainPair(mode, 24, 24, Copy, 209);
    CheckPlainPair(mode, 24, 32, [](uint32_t, uint32_t s, const Context&) { return WithAlpha255(s); }, 210);
    CheckPlainPair(
        mode, 32, 16,
        [](uint32_t, uint32_t s, const Context&) {
            return uint32_t(Byte(s, 2) >> 3) << 11 | uint32_t(Byte(s, 1) >> 2) << 5 | uint32_t(Byte(s, 0) >> 3);
        },
        211);
    // At full opacity the source's alpha is ignored and the pixel copied. The alpha takes effect
    // only once the opacity is lower.
    CheckPlainPair(
        mode, 32, 24,
        [](uint32_t d, uint32_t s, const Context& c) { return c.opaque ? s & 0xFFFFFF : Alpha32Over24(d, s, c); },
        212);
    CheckPlainPair(mode, 32, 32, Copy, 213);
    CheckRunPair(mode, 8, 2, 8, TransLayered8, 214);
    CheckRunPair(
        mode, 16, 4, 16,
        [this](uint32_t d, const RunInfo& p, uint32_t pass, const Context& c) {
            return TransRuns16(d, p, pass, c, Packed());
        },
        215);
    // Both passes write the full colour, so translucent runs come out opaque and their alpha is
    // dropped.
    CheckRunPair(mode, 16, 4, 24, [](uint32_t, const RunInfo& p, uint32_t, const Context&) { return Widen(p.value); },
                 216);
    CheckRunPair(
        mode, 16, 4, 32,
        [](uint32_t, const RunInfo& p, uint32_t pass, const Context&) {
            return Widen(p.value) | (pass == 0 ? 0xFF000000 : p.alpha << 24);
        },
        217);
    EXPECT_EQ(mode.FindBlitFunction(32, 0, 8, 0), nullptr) << "no 32 -> 8 row";
}

TEST_P(BlitModeModel, IndexMapsOfNormal)
{
    // 16 -> 8 and 24 -> 8 read the inverse maps; random maps stand in for a
    // palette's.
    std::mt19937 random(3);
    CBlitNormal mode;
    // These maps are global, so they are allocated for this test and released at its end.
    Rgb565IndexMap.Allocate(CColorTable::Inverse565);
    Rgb555IndexMap.Allocate(CColorTable::Inverse555);
    // A 16-bit pixel is used directly as the index, hence 65536 entries. The other map is indexed
    // by a 15-bit colour and needs 32768.
    for (uint32_t i = 0; i < 65536; ++i)
        Rgb565IndexMap.GetData()[i] = uint8_t(random());
    for (uint32_t i = 0; i < 32768; ++i)
        Rgb555IndexMap.GetData()[i] = uint8_t(random());
    CheckPlainPair(mode, 16, 8, [](uint32_t, uint32_t s, const Context&) { return Rgb565IndexMap.GetData()[s]; }, 301);
    CheckPlainPair(
        mode, 24, 8,
        [](uint32_t, uint32_t s, const Context&) {
            // RGBTo555 takes red first, which is byte 2 of the pixel.
            return Rgb555IndexMap.GetData()[RGBTo555(Byte(s, 2), Byte(s, 1), Byte(s, 0))];
        },
        302);
    Rgb565IndexMap.Allocate(CColorTable::NoTable);
    Rgb555IndexMap.Allocate(CColorTable::NoTable);
}

TEST_P(BlitModeModel, Shadow)
{
    CCpuFeaturesOverride cpu(Packed());
    CBlitAsShadow mode;
    // The scaled alpha is checked against 8 and then darkens each colour byte by up to 100 / 256.
    // Alpha 255 gives k = 255 - 99 = 156, so a byte of 200 becomes 121. A drawn pixel ends with a
    // top byte of zero, while a skipped one keeps its own.
    CheckPlainPair(
        mode, 32, 32,
        [](uint32_t d, uint32_t s, const Context& c) {
            uint32_t a = c.opaque ? s >> 24 : R(c.w, s >> 24);
            if (a < 8)
                return d;
            uint32_t k = 255 - ((a * 100) >> 8);
            return (Byte(d, 0) * k >> 8) | (Byte(d, 1) * k >> 8) << 8 | (Byte(d, 2) * k >> 8) << 16;
        },
        401);
    // The run row draws only at full opacity. Below that, the destination is expected unchanged.
    CheckRunPair(
        mode, 16, 4, 16,
        [this](uint32_t d, const RunInfo& p, uint32_t pass, const Context& c) {
            return c.opaque ? ShadowRuns16(d, p, pass, Packed()) : d;
        },
        402);
    // Holds because both checks put the opacity back to 1.0 when they finish.
    EXPECT_EQ(mode.GetOpacity(), 1.0f);
}

TEST_P(BlitModeModel, BlackBiasAndTestLight)
{
    CCpuFeaturesOverride cpu(Packed());
    std::mt19937 random(5);
    PaletteTables tables(random);
    CBlitBlackBias mode;
    FillMix(mode, tables.mix);
    const bool packed = Packed();
    // The source picks the row of the mix table and the destination the column, the same at any
    // opacity.
    CheckPlainPair(mode, 8, 8, [](uint32_t d, uint32_t s, const Context& c) { return c.mix[s * 256 + d]; }, 501);
    // The four-pixel formula depends on the position in the row; the model
    // walks rows itself.
    std::mt19937 rows(502);
    for (int n = 0; n < kCases; ++n) {
        mode.SetOpacity(RandomOpacity(rows));
        Picture source = RandomPicture(rows, 1 + rows() % 24, 1 + rows() % 4, 16);
        Picture dest = RandomPicture(rows, 1 + rows() % 24, 1 + rows() % 4, 16);
        Rects r = RandomRects(rows, source.width, source.height, dest.width, dest.height);
        CFrame s, d;
        Store(s, source);
        Store(d, dest);
        Context c = MakeContext(mode);
        const uint32_t width = uint32_t(r.dest.GetWidth());
        for (int32_t j = 0; j < r.dest.GetHeight(); ++j)
            for (uint32_t i = 0; i < width; ++i) {
                uint32_t& px = dest.at(r.dest.left + i, r.dest.top + j);
                // The rectangle's own column i is passed on, because the groups of four start at
                // its left edge and not at the frame's.
                px = BlackBias16(px, source.at(r.source.left + i, r.source.top + j), c, packed, i, width);
            }
        mode.ChooseBlitFunction(&s, &d)(&s, &r.source, &d, &r.dest, &mode);
        if (!SamePictures(Load(d), dest, "black bias 16 -> 16 case " + std::to_string(n)))
            break;
    }
    // This loop does its own reset, as it does not go through CheckPlainPair.
    mode.SetOpacity(1.0f);
    CheckPlainPair(mode, 32, 16, Alpha32Over16, 503);
    CheckPlainPair(mode, 24, 24, Copy, 504);
    CheckPlainPair(mode, 32, 24, Alpha32Over24, 505);
    CheckPlainPair(mode, 32, 32, Copy, 506);
    CheckRunPair(mode, 8, 2, 8, MixLayered8, 507);
    CheckRunPair(
        mode, 16, 4, 16,
        [packed](uint32_t d, const RunInfo& p, uint32_t pass, const Context& c) {
            return TransRuns16(d, p, pass, c, packed);
        },
        508);
    CheckRunPair(mode, 24, 4, 24, Runs24, 509);
    // Seven comparisons through the shared checks would miss rows, so the total counts them in
    // full: six plain pairs, including the 16-bit one walked above, and three run pairs.
    EXPECT_EQ(mode.GetBlitFunctionCount(), 9u);
}

TEST_P(BlitModeModel, AmplifyLight)
{
    CCpuFeaturesOverride cpu(Packed());
    std::mt19937 random(6);
    PaletteTables tables(random);
    CBlitAmplifyLight mode;
    FillMix(mode, tables.mix);
    const bool packed = Packed();
    CheckPlainPair(mode, 8, 8, [](uint32_t d, uint32_t s, const Context& c) { return c.mix[s * 256 + d]; }, 601);
    CheckPlainPair(mode, 24, 24, Copy, 602);
    CheckPlainPair(mode, 32, 24, Alpha32Over24, 603);
    CheckPlainPair(mode, 32, 32, Copy, 604);
    CheckRunPair(mode, 8, 2, 8, MixLayered8, 605);
    CheckRunPair(
        mode, 16, 4, 16,
        [packed](uint32_t d, const RunInfo& p, uint32_t pass, const Context& c) {
            return AmplifyRuns16(d, p, pass, c, packed);
        },
        606);
    CheckRunPair(mode, 24, 4, 24, Runs24, 607);
    // Opacity565 describes the plain blend only, so this pair is compared in the plain form. The
    // count below includes the row in both forms.
    if (!packed)
        CheckPlainPair(mode, 16, 16, Opacity565, 608);
    EXPECT_EQ(mode.GetBlitFunctionCount(), 8u);
}

TEST_P(BlitModeModel, TintingVariants)
{
    std::mt19937 random(7);
    for (int round = 0; round < 4; ++round) {
        // The tint is a global that the routines and the models both read. Its top byte scales the
        // source's alpha, and the lower three scale the colours.
        BlitColor = random();
        CBlitTransBlendMultColor multiply;
        CheckPlainPair(
            multiply, 32, 32,
            [](uint32_t d, uint32_t s, const Context&) {
                // The product is shifted, so it reaches 254 at most. Below 8 nothing is drawn, and
                // from 248 on the tinted colour replaces the destination and the top byte becomes
                // 0.
                int a = int((s >> 24) * Byte(BlitColor, 3)) >> 8;
                if (a < 8)
                    return d;
                uint32_t out = a >= 248 ? 0 : d & 0xFF000000;
                for (int i = 0; i < 3; ++i) {
                    // Also a shift, so even a tint byte of 255 darkens slightly: 255 becomes 254.
                    int t = (Byte(s, i) * Byte(BlitColor, i)) >> 8;
                    int v = a >= 248 ? t : Byte(d, i) + FloorDiv((t - Byte(d, i)) * a, 256);
                    out |= uint32_t(v) << (8 * i);
                }
                // The trailing false in the call keeps the opacity from being varied, because this
                // model does not take it into account.
                return out;
            },
            700 + round, false);
        CBlitTransBlendAddColor add;
        CheckPlainPair(
            add, 32, 32,
            [](uint32_t d, uint32_t s, const Context&) {
                uint32_t a = ((s >> 24) * Byte(BlitColor, 3)) >> 8;
                if (a < 8)
                    return d;
                uint32_t out = d & 0xFF000000;
                for (int i = 0; i < 3; ++i) {
                    uint32_t t = (Byte(s, i) * Byte(BlitColor, i)) >> 8;
                    // Adds the weighted tint and stops at 255, so a channel cannot carry into the
                    // next. With t = 200, a = 128 and a destination of 180, the sum 100 + 180 is
                    // held at 255.
                    out |= std::min(255u, ((t * a) >> 8) + Byte(d, i)) << (8 * i);
                }
                return out;
            },
            710 + round, false);
    }
    // Put back to white so that the last random tint does not reach other tests.
    BlitColor = 0xFFFFFFFF;
}

// Runs each test of the fixture twice, and the parameter becomes the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Processors, BlitModeModel, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "MMX" : "Plain"; });

// --- wrapped modes ------------------------------------------------------------------------------

uint32_t Log2Floor(uint32_t v)
{
    // Both 0 and 1 give 0, and 12 gives 3. For a size of at least 1, shifting 1 by the result is
    // the largest power of two not above it.
    uint32_t log = 0;
    while (v >= 2) {
        v >>= 1;
        ++log;
    }
    return log;
}

// Names the axis that wraps: Columns repeats in x, Rows in y.
enum class Axis { Both, Columns, Rows };

// Tiles over a random destination rectangle (of a frame up to maxWidth x
// maxHeight) from a source rectangle whose left and top may lie anywhere
// (only they are read).
void CheckMaskWrap(CBlitType& mode, Axis axis, uint32_t sourceBits, uint32_t destBits, const PlainOp& op,
                   uint32_t seed, uint32_t maxWidth = 30, uint32_t maxHeight = 12, int cases = kCases)
{
    std::mt19937 random(seed);
    ASSERT_NE(mode.FindBlitFunction(sourceBits, 0, destBits, 0), nullptr);
    for (int n = 0; n < cases; ++n) {
        mode.SetOpacity(random() % 2 ? 1.0f : RandomOpacity(random));
        // Sizes need not be powers of two. The tile is then the largest power of two that fits, so
        // a source 12 wide repeats its first 8 columns and the other 4 are not shown.
        Picture source = RandomPicture(random, 1 + random() % 12, 1 + random() % 9, sourceBits);
        Picture dest = RandomPicture(random, 1 + random() % maxWidth, 1 + random() % maxHeight, destBits);
        CRect dr;
        dr.left = int32_t(random() % dest.width);
        dr.top = int32_t(random() % dest.height);
        // At least one column remains, because left is below the width. With width 30 and left 29
        // the rectangle ends at 30.
        dr.right = dr.left + 1 + int32_t(random() % (dest.width - dr.left));
        dr.bottom = dr.top + 1 + int32_t(random() % (dest.height - dr.top));
        // From -20 to 19, which covers starts left of and above the source as well as beyond its
        // far edges.
        CRect sr { int32_t(random() % 40) - 20, int32_t(random() % 40) - 20, 0, 0 };
        // The unwrapped axis stays inside the source, as callers keep it.
        if (axis == Axis::Columns) {
            if (uint32_t(dr.GetHeight()) > source.height)
                dr.bottom = dr.top + int32_t(source.height);
            // The height was cut to the source's just before, so the modulo is at least 1 and the
            // rows stay inside the source.
            sr.top = int32_t(random() % (source.height - dr.GetHeight() + 1));
        }
        if (axis == Axis::Rows) {
            if (uint32_t(dr.GetWidth()) > source.width)
                dr.right = dr.left + int32_t(source.width);
            sr.left = int32_t(random() % (source.width - dr.GetWidth() + 1));
        }
        sr.right = sr.left + dr.GetWidth();
        sr.bottom = sr.top + dr.GetHeight();
        CFrame s, d;
        Store(s, source);
        Store(d, dest);
        Context c = MakeContext(mode);
        const uint32_t columnMask = (1u << Log2Floor(source.width)) - 1;
        const uint32_t rowMask = (1u << Log2Floor(source.height)) - 1;
        for (int32_t j = 0; j < dr.GetHeight(); ++j)
            for (int32_t i = 0; i < dr.GetWidth(); ++i) {
                // Converting to unsigned makes the mask work for negative positions too: -3 & 7 is
                // 5, the column three before the start of the next tile.
                uint32_t sx = uint32_t(sr.left + i), sy = uint32_t(sr.top + j);
                if (axis != Axis::Rows)
                    sx &= columnMask;
                if (axis != Axis::Columns)
                    sy &= rowMask;
                uint32_t& px = dest.at(dr.left + i, dr.top + j);
                px = op(px, source.at(sx, sy), c);
            }
        mode.ChooseBlitFunction(&s, &d)(&s, &sr, &d, &dr, &mode);
        if (!SamePictures(Load(d), dest, "wrap " + std::to_string(sourceBits) + " -> " + std::to_string(destBits) +
                                             " case " + std::to_string(n)))
            break;
    }
    mode.SetOpacity(1.0f);
    CurrentBlendRow = BlendTable[255].data();
}

TEST(WrappedModesModel, MaskModes)
{
    // These tests do not use the fixture, so they build the tables and reset the blend row
    // themselves.
    BuildBlitTables();
    auto widen = [](uint32_t, uint32_t s, const Context&) { return s | 0xFF000000; };
    CBlitNormalWrapPow2 both;
    CheckMaskWrap(both, Axis::Both, 8, 8, Copy, 801);
    CheckMaskWrap(both, Axis::Both, 16, 16, Copy, 802);
    CheckMaskWrap(both, Axis::Both, 24, 24, Copy, 803);
    CheckMaskWrap(both, Axis::Both, 24, 32, widen, 804);
    CheckMaskWrap(
        both, Axis::Both, 32, 32,
        [](uint32_t d, uint32_t s, const Context& c) {
            if (c.opaque)
                return s;
            // Alpha and opacity are combined into one weight, rounded up: alpha 255 at index 128
            // gives 32895 >> 8 = 128. The drawn pixel ends with alpha 255, while the opaque branch
            // keeps the source's alpha.
            return Blend24(d, s, ((s >> 24) * c.w + 255) >> 8, true) | 0xFF000000;
        },
        805);
    CBlitNormalWrapXPow2 columns;
    CheckMaskWrap(columns, Axis::Columns, 8, 8, Copy, 811);
    CheckMaskWrap(columns, Axis::Columns, 16, 16, Copy, 812);
    CheckMaskWrap(columns, Axis::Columns, 24, 24, Copy, 813);
    CheckMaskWrap(columns, Axis::Columns, 24, 32, widen, 814);
    CBlitNormalWrapYPow2 rows;
    CheckMaskWrap(rows, Axis::Rows, 8, 8, Copy, 821);
    CheckMaskWrap(rows, Axis::Rows, 16, 16, Copy, 822);
    CheckMaskWrap(rows, Axis::Rows, 24, 24, Copy, 823);
    CheckMaskWrap(rows, Axis::Rows, 32, 32, Copy, 824);
    CheckMaskWrap(rows, Axis::Rows, 24, 32, widen, 825);
}

// Areas many tiles wide and high, where plain copies repeat whole rows of
// tiles: every pixel must still come from its own tile position.
TEST(WrappedModesModel, MaskModesOverWideAreas)
{
    BuildBlitTables();
    CBlitNormalWrapPow2 both;
    // Frames up to 300 x 40 over tiles of at most 8 x 8. Fewer cases are run because each one
    // covers many more pixels.
    CheckMaskWrap(both, Axis::Both, 8, 8, Copy, 831, 300, 40, 200);
    CheckMaskWrap(both, Axis::Both, 24, 24, Copy, 832, 300, 40, 200);
    CheckMaskWrap(
        both, Axis::Both, 32, 32,
        [](uint32_t d, uint32_t s, const Context& c) {
            // The conditional binds more loosely than the OR, so the alpha is forced to 255 on the
            // blended branch only.
            return c.opaque ? s : Blend24(d, s, ((s >> 24) * c.w + 255) >> 8, true) | 0xFF000000;
        },
        833, 300, 40, 200);
    CBlitNormalWrapXPow2 columns;
    CheckMaskWrap(columns, Axis::Columns, 16, 16, Copy, 841, 300, 40, 200);
}

// The any-size mode: every destination pixel shows the source pixel at
// ((left + i) mod W, (top + j) mod H) drawn as the transparent-mask mode
// draws it; plain sources, where a tile's cut does not change a pixel.
TEST(WrappedModesModel, AnySizePlainSources)
{
    BuildBlitTables();
    CBlitNormalWrapAny mode;
    struct Pair {
        uint32_t sourceBits, destBits;
        PlainOp op;
    } pairs[] = {
        { 16, 16, [](uint32_t d, uint32_t s, const Context&) { return s ? s : d; } },
        { 24, 24, Copy },
        { 24, 32, [](uint32_t, uint32_t s, const Context&) { return s | 0xFF000000; } },
        { 32, 32, Alpha32Over32 },
        { 8, 8, [](uint32_t d, uint32_t s, const Context&) { return s ? s : d; } },
    };
    std::mt19937 random(901);
    for (const Pair& pair : pairs) {
        // Each pair continues with the same generator, so changing the list or the number of cases
        // also changes the pictures of later pairs.
        for (int n = 0; n < kCases / 4; ++n) {
            mode.SetOpacity(RandomOpacity(random));
            Picture source = RandomPicture(random, 1 + random() % 9, 1 + random() % 5, pair.sourceBits);
            Picture dest = RandomPicture(random, 1 + random() % 30, 1 + random() % 12, pair.destBits);
            CRect dr { int32_t(random() % dest.width), int32_t(random() % dest.height), 0, 0 };
            dr.right = dr.left + 1 + int32_t(random() % (dest.width - dr.left));
            dr.bottom = dr.top + 1 + int32_t(random() % (dest.height - dr.top));
            CRect sr { int32_t(random() % 30) - 10, int32_t(random() % 30) - 10, 0, 0 };
            sr.right = sr.left + dr.GetWidth();
            sr.bottom = sr.top + dr.GetHeight();
            CFrame s, d;
            Store(s, source);
            Store(d, dest);
            Context c = MakeContext(mode);
            // C++ keeps the sign of the left operand in %, so the size is added before a second
            // modulo: -3 with size 5 gives -3, then 2. Unlike in the mask modes, the full source
            // size is the tile.
            auto wrap = [](int32_t v, uint32_t size) { return uint32_t(((v % int32_t(size)) + int32_t(size)) % int32_t(size)); };
            for (int32_t j = 0; j < dr.GetHeight(); ++j)
                for (int32_t i = 0; i < dr.GetWidth(); ++i) {
                    uint32_t& px = dest.at(dr.left + i, dr.top + j);
                    px = pair.op(px, source.at(wrap(sr.left + i, source.width), wrap(sr.top + j, source.height)), c);
                }
            // The shared transparent-mask instance is a singleton, so an opacity left changed on
            // it would leak into later users. It is read before the blit and compared after.
            const float transOpacity = CBlitTrans::GetInstance().GetOpacity();
            mode.ChooseBlitFunction(&s, &d)(&s, &sr, &d, &dr, &mode);
            EXPECT_EQ(CBlitTrans::GetInstance().GetOpacity(), transOpacity) << "restored after every tile";
            // Leaves the loop over cases only, so the remaining pairs are still checked after a
            // mismatch.
            if (!SamePictures(Load(d), dest, "any-size " + std::to_string(pair.sourceBits) + " case " + std::to_string(n)))
                break;
        }
    }
    CurrentBlendRow = BlendTable[255].data();
}

} // namespace
