/*
 * Supplies the kernels that draw one run of pixels, gathered in tables indexed by run length. Each
 * operation is a struct whose Run overloads do the pixel work; Fixed and Generic wrap it as plain
 * functions, and the Make functions lay those out into tables at compile time. A table number is
 * resolved through kPlaces to a form and a slot in that form's array. The opacity kernels take
 * their weight from the shared CurrentBlendRow each time they run, so a blit must set it before
 * drawing.
 */
#include "graphics/blit/SpanTables.h"

#include <utility>

#include "foundation/math/ColorTable.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/PixelBlend.h"
#include "graphics/blit/PixelFill.h"

namespace {

// --- pixel helpers ------------------------------------------------------------------------------

uint16_t* Pixels16(void* p) { return static_cast<uint16_t*>(p); }
// Compressed pixels follow one-byte packet headers and can start at an odd address, so sources are
// read through CSourcePixels16 and not through a plain uint16_t pointer.
CSourcePixels16 Pixels16(const void* p) { return CSourcePixels16(p); }
uint8_t* Bytes(void* p) { return static_cast<uint8_t*>(p); }
const uint8_t* Bytes(const void* p) { return static_cast<const uint8_t*>(p); }

// The first byte becomes the lowest: bytes 0x10, 0x20, 0x30 give 0x302010. Just three bytes are
// read, so the last pixel of a block is not overrun.
uint32_t Load24(const uint8_t* p) { return p[0] | (uint32_t { p[1] } << 8) | (uint32_t { p[2] } << 16); }

// Blue sits in the low five bits and red in the high five. For 0xF81F the indexes are 31, 0 and
// 31, so blue and red take the last Expand5Table entry used and green the first of Expand6Table.
// Three bytes are written; a fourth, if the format has one, is left to the caller.
void Widen565(uint8_t* d, uint32_t s)
{
    d[0] = Expand5Table[s & 31];
    d[1] = Expand6Table[(s >> 5) & 63];
    d[2] = Expand5Table[(s >> 11) & 31];
}

// Alpha 255 stands for a fully opaque pixel, so its entry is the weight of the opacity alone, for
// runs without alpha bytes.
uint32_t OpacityWeight() { return CurrentBlendRow[255]; }
// Looks up the combined weight of a pixel's alpha and the blit's opacity; the mask keeps the index
// within the row's 256 entries.
uint32_t ScaledWeight(uint32_t alpha) { return CurrentBlendRow[alpha & 0xFF]; }

// --- operations: Run does count pixels, as the table's generic kernel ---------------------------

// 8-bit

struct Copy8 {
    static void Run(void* d, const void* s, uint32_t n) { CopyPixelBytes(d, s, n); }
};

struct Fill8 {
    static void Run(void* d, uint32_t c, uint32_t n) { FillPixels8(d, c, n); }
};

// Map[first x 256 + second]; Under puts the source first.
template <const CColorTable& Map, bool Under> struct Mix8 {
    // The order matters because the map need not be symmetric. With d = 2 and s = 5, the plain
    // form reads map[2 x 256 + 5] = map[517] and the Under form reads map[5 x 256 + 2] =
    // map[1282].
    static uint8_t Mix(const uint8_t* map, uint32_t d, uint32_t s)
    {
        return Under ? map[s * 256 + d] : map[d * 256 + s];
    }
    static void Run(void* d, const void* s, uint32_t n)
    {
        // The map is fetched again for each run, so the kernel holds no stale pointer. When the
        // table has no data the run leaves the destination untouched.
        const uint8_t* map = Map.GetData();
        if (!map)
            return;
        uint8_t* dst = Bytes(d);
        const uint8_t* src = Bytes(s);
        for (uint32_t i = 0; i < n; ++i)
            dst[i] = Mix(map, dst[i], src[i]);
    }
    // The integer second argument selects this overload for fills. Only the low byte of c is used
    // as a palette index, which keeps the lookup inside the map.
    static void Run(void* d, uint32_t c, uint32_t n)
    {
        const uint8_t* map = Map.GetData();
        if (!map)
            return;
        uint8_t* dst = Bytes(d);
        for (uint32_t i = 0; i < n; ++i)
            dst[i] = Mix(map, dst[i], c & 0xFF);
    }
};

// 16-bit

struct Copy16 {
    // Counts are in pixels and the copy wants bytes, hence the factor of two.
    static void Run(void* d, const void* s, uint32_t n) { CopyPixelBytes(d, s, 2 * size_t { n }); }
};

struct Fill16 {
    static void Run(void* d, uint32_t c, uint32_t n) { FillPixels16(d, c, n); }
};

// Weights each pixel by its alpha byte alone, ignoring opacity, which is why the opacity 1 path
// can use it without setting CurrentBlendRow.
struct Alpha16 {
    static void Run(void* d, const void* s, const uint8_t* m, uint32_t n)
    {
        uint16_t* dst = Pixels16(d);
        CSourcePixels16 src = Pixels16(s);
        for (uint32_t i = 0; i < n; ++i)
            dst[i] = BlendPixel565(dst[i], src[i], m[i]);
    }
    static void Run(void* d, uint32_t c, uint32_t a, uint32_t n)
    {
        // The whole run shares one colour and one alpha, so both are masked once and handed to a
        // span blend in place of a per-pixel call.
        BlendSpan565WithColor(Pixels16(d), c & 0xFFFF, a & 0xFF, n);
    }
};

// For opaque runs drawn below opacity 1: there are no alpha bytes, so every pixel gets the same
// weight.
struct Opacity16 {
    static void Run(void* d, const void* s, uint32_t n)
    {
        uint16_t* dst = Pixels16(d);
        CSourcePixels16 src = Pixels16(s);
        // Read once before the loop, as the weight cannot differ within a run.
        uint32_t w = OpacityWeight();
        for (uint32_t i = 0; i < n; ++i)
            dst[i] = BlendPixel565(dst[i], src[i], w);
    }
    static void Run(void* d, uint32_t c, uint32_t n)
    {
        BlendSpan565WithColor(Pixels16(d), c & 0xFFFF, OpacityWeight(), n);
    }
};

// Combines both weights by table lookup, so each alpha byte m becomes R[m] before the blend, where
// R is the current row.
struct AlphaOpacity16 {
    static void Run(void* d, const void* s, const uint8_t* m, uint32_t n)
    {
        uint16_t* dst = Pixels16(d);
        CSourcePixels16 src = Pixels16(s);
        for (uint32_t i = 0; i < n; ++i)
            dst[i] = BlendPixel565(dst[i], src[i], ScaledWeight(m[i]));
    }
    static void Run(void* d, uint32_t c, uint32_t a, uint32_t n)
    {
        // A fill run has one alpha byte, so a single lookup covers all n pixels.
        BlendSpan565WithColor(Pixels16(d), c & 0xFFFF, ScaledWeight(a), n);
    }
};

// The packed forms: whole groups of four through the packed blend, the tail
// through the plain one.

struct Alpha16MMX {
    static void Run(void* d, const void* s, const uint8_t* m, uint32_t n)
    {
        // A run of 11 gives q = 2: eight pixels go through the packed blend and n % 4 = 3 are left
        // for the plain one. Runs shorter than four go entirely to the tail.
        uint32_t q = n / 4;
        BlendQuads565MMX(Pixels16(d), Pixels16(s), m, q);
        // The tail offsets use different units: the destination steps in 16-bit pixels, the source
        // in bytes at eight per group, and the alpha in bytes at four per group.
        Alpha16::Run(Pixels16(d) + 4 * q, Bytes(s) + 8 * q, m + 4 * q, n % 4);
    }
    static void Run(void* d, uint32_t c, uint32_t a, uint32_t n)
    {
        // The colour form receives the full count, so no tail is split off here.
        BlendSpan565WithColorMMX(Pixels16(d), c & 0xFFFF, a & 0xFF, n);
    }
};

struct Opacity16MMX {
    static void Run(void* d, const void* s, uint32_t n)
    {
        uint32_t q = n / 4;
        // The same weight goes to the groups and, through Opacity16, to the tail. Both read it
        // from CurrentBlendRow, which must not change between the two calls.
        BlendQuads565MMX(Pixels16(d), Pixels16(s), OpacityWeight(), q);
        Opacity16::Run(Pixels16(d) + 4 * q, Bytes(s) + 8 * q, n % 4);
    }
    static void Run(void* d, uint32_t c, uint32_t n)
    {
        BlendSpan565WithColorMMX(Pixels16(d), c & 0xFFFF, OpacityWeight(), n);
    }
};

struct AlphaOpacity16MMX {
    static void Run(void* d, const void* s, const uint8_t* m, uint32_t n)
    {
        // The groups weigh alpha by the opacity index, (m x R[255]) >> 8; the
        // tail reads R[m] as the plain table does. The two differ by design.
        uint32_t q = n / 4;
        // Passing the raw alpha bytes together with the opacity weight is what leaves the scaling
        // to the packed blend. A run of 6 therefore weighs its first four pixels one way and its
        // last two the other.
        BlendQuads565MMX(Pixels16(d), Pixels16(s), m, OpacityWeight(), q);
        AlphaOpacity16::Run(Pixels16(d) + 4 * q, Bytes(s) + 8 * q, m + 4 * q, n % 4);
    }
    static void Run(void* d, uint32_t c, uint32_t a, uint32_t n)
    {
        // With just one alpha for the run, the weight is looked up as in the plain form, so fills
        // do not use the product that the literal groups use.
        BlendSpan565WithColorMMX(Pixels16(d), c & 0xFFFF, ScaledWeight(a), n);
    }
};

// 24-bit

struct Copy24 {
    // Three bytes per pixel, widened before multiplying so that the byte count is a size_t.
    static void Run(void* d, const void* s, uint32_t n) { CopyPixelBytes(d, s, 3 * size_t { n }); }
};

struct Fill24 {
    static void Run(void* d, uint32_t c, uint32_t n) { FillPixels24(d, c, n); }
};

// Blends pixel by pixel with the alpha byte as weight. Literals are first packed into one integer
// by Load24, so both overloads share the same colour blend.
struct Alpha24 {
    static void Run(void* d, const void* s, const uint8_t* m, uint32_t n)
    {
        uint8_t* dst = Bytes(d);
        const uint8_t* src = Bytes(s);
        for (uint32_t i = 0; i < n; ++i)
            BlendPixel24WithColor(dst + 3 * i, Load24(src + 3 * i), m[i]);
    }
    static void Run(void* d, uint32_t c, uint32_t a, uint32_t n)
    {
        uint8_t* dst = Bytes(d);
        // The colour goes in unmasked, while the alpha is cut to a byte; c is expected to hold
        // blue, green and red from the low byte up, as LoadRunPixel builds it.
        for (uint32_t i = 0; i < n; ++i)
            BlendPixel24WithColor(dst + 3 * i, c, a & 0xFF);
    }
};

// Serves runs without alpha bytes below opacity 1, with one weight for the whole run in both
// overloads.
struct Opacity24 {
    static void Run(void* d, const void* s, uint32_t n)
    {
        uint8_t* dst = Bytes(d);
        const uint8_t* src = Bytes(s);
        uint32_t w = OpacityWeight();
        for (uint32_t i = 0; i < n; ++i)
            BlendPixel24WithColor(dst + 3 * i, Load24(src + 3 * i), w);
    }
    static void Run(void* d, uint32_t c, uint32_t n)
    {
        uint8_t* dst = Bytes(d);
        uint32_t w = OpacityWeight();
        for (uint32_t i = 0; i < n; ++i)
            BlendPixel24WithColor(dst + 3 * i, c, w);
    }
};

struct AlphaOpacity24 {
    static void Run(void* d, const void* s, const uint8_t* m, uint32_t n)
    {
        uint8_t* dst = Bytes(d);
        const uint8_t* src = Bytes(s);
        // The lookup sits inside the loop because each literal pixel has its own alpha byte.
        for (uint32_t i = 0; i < n; ++i)
            BlendPixel24WithColor(dst + 3 * i, Load24(src + 3 * i), ScaledWeight(m[i]));
    }
    static void Run(void* d, uint32_t c, uint32_t a, uint32_t n)
    {
        uint8_t* dst = Bytes(d);
        // Here the alpha is common to the run, so the lookup is done once outside the loop.
        uint32_t w = ScaledWeight(a);
        for (uint32_t i = 0; i < n; ++i)
            BlendPixel24WithColor(dst + 3 * i, c, w);
    }
};

// Conversions of the whole-range tables

struct Pal16 {
    static void Run(void* d, const void* s, uint32_t n)
    {
        uint16_t* dst = Pixels16(d);
        const uint8_t* src = Bytes(s);
        // A source byte can index only the 256 palette entries; the cast keeps the low 16 bits of
        // the entry as the destination pixel.
        for (uint32_t i = 0; i < n; ++i)
            dst[i] = static_cast<uint16_t>(Palette16Table[src[i]]);
    }
    // A fill looks its colour up once and then writes 16-bit pixels directly.
    static void Run(void* d, uint32_t c, uint32_t n) { FillPixels16(d, Palette16Table[c & 0xFF], n); }
};

// Replaces destination pixels without blending. Literals and fills are told apart by whether the
// second argument is a pointer or an integer.
struct Rgb16To24 {
    static void Run(void* d, const void* s, uint32_t n)
    {
        uint8_t* dst = Bytes(d);
        CSourcePixels16 src = Pixels16(s);
        for (uint32_t i = 0; i < n; ++i)
            Widen565(dst + 3 * i, src[i]);
    }
    static void Run(void* d, uint32_t c, uint32_t n)
    {
        uint8_t* dst = Bytes(d);
        for (uint32_t i = 0; i < n; ++i)
            Widen565(dst + 3 * i, c & 0xFFFF);
    }
    // The two alpha overloads let this operation fill the alpha tables as well. They drop the
    // alpha and draw the pixels as opaque.
    static void Run(void* d, const void* s, const uint8_t*, uint32_t n) { Run(d, s, n); }
    static void Run(void* d, uint32_t c, uint32_t, uint32_t n) { Run(d, c, n); }
};

struct Rgb16To32 {
    static void Run(void* d, const void* s, uint32_t n)
    {
        uint8_t* dst = Bytes(d);
        CSourcePixels16 src = Pixels16(s);
        for (uint32_t i = 0; i < n; ++i) {
            Widen565(dst + 4 * i, src[i]);
            // Widen565 stops after three bytes, so the alpha byte is written here; without it the
            // old destination alpha would remain.
            dst[4 * i + 3] = 255;
        }
    }
    static void Run(void* d, uint32_t c, uint32_t n)
    {
        uint8_t* dst = Bytes(d);
        for (uint32_t i = 0; i < n; ++i) {
            Widen565(dst + 4 * i, c & 0xFFFF);
            dst[4 * i + 3] = 255;
        }
    }
    static void Run(void* d, const void* s, const uint8_t* m, uint32_t n)
    {
        uint8_t* dst = Bytes(d);
        CSourcePixels16 src = Pixels16(s);
        for (uint32_t i = 0; i < n; ++i) {
            Widen565(dst + 4 * i, src[i]);
            // The run's alpha is stored in the pixel, not applied to it: the old destination
            // colour is overwritten whatever the alpha is.
            dst[4 * i + 3] = m[i];
        }
    }
    static void Run(void* d, uint32_t c, uint32_t a, uint32_t n)
    {
        uint8_t* dst = Bytes(d);
        for (uint32_t i = 0; i < n; ++i) {
            Widen565(dst + 4 * i, c & 0xFFFF);
            // One alpha byte is repeated through the run; the cast keeps its low eight bits.
            dst[4 * i + 3] = static_cast<uint8_t>(a);
        }
    }
};

// --- kernels and tables -------------------------------------------------------------------------

void EmptyLiteral(void*, const void*, uint32_t) {}
// The empty kernels fill entry 0, so a packet with a count of 0 can be drawn through a table
// without a test in the walk.
void EmptyFill(void*, uint32_t, uint32_t) {}
void EmptyLiteralAlpha(void*, const void*, const uint8_t*, uint32_t) {}
void EmptyFillAlpha(void*, uint32_t, uint32_t, uint32_t) {}

// The count argument of a specialised kernel is its own length N, so the
// compiler sees a constant trip count and unrolls.
template <class Op, uint32_t N> struct Fixed {
    // The passed count is ignored, so a kernel of length N writes N pixels whatever the caller
    // says. Callers must index the table with the same count they pass, or the kernel may run past
    // the destination.
    static void Literal(void* d, const void* s, uint32_t) { Op::Run(d, s, N); }
    static void Fill(void* d, uint32_t c, uint32_t) { Op::Run(d, c, N); }
    static void LiteralAlpha(void* d, const void* s, const uint8_t* m, uint32_t) { Op::Run(d, s, m, N); }
    static void FillAlpha(void* d, uint32_t c, uint32_t a, uint32_t) { Op::Run(d, c, a, N); }
};

// Passes the count through to Run, so one kernel covers any length. It serves the table entries
// beyond the fixed lengths and the conversion tables.
template <class Op> struct Generic {
    static void Literal(void* d, const void* s, uint32_t n) { Op::Run(d, s, n); }
    static void Fill(void* d, uint32_t c, uint32_t n) { Op::Run(d, c, n); }
    static void LiteralAlpha(void* d, const void* s, const uint8_t* m, uint32_t n) { Op::Run(d, s, m, n); }
    static void FillAlpha(void* d, uint32_t c, uint32_t a, uint32_t n) { Op::Run(d, c, a, n); }
};

using FixedLengths = std::make_index_sequence<kFixedSpanKernels>;

template <class Op, size_t... I> constexpr LiteralSpanTable MakeLiteral(std::index_sequence<I...>)
{
    LiteralSpanTable t {};
    t[0] = EmptyLiteral;
    ((t[I + 1] = &Fixed<Op, I + 1>::Literal), ...);
    // The remaining lengths share one function, which relies on the count it is given.
    for (uint32_t n = kFixedSpanKernels + 1; n < kSpanTableLength; ++n)
        t[n] = &Generic<Op>::Literal;
    return t;
}

// Same layout as MakeLiteral, but taking the address of Fill selects the Run overload with an
// integer colour. An operation with both overloads, such as Opacity16, can therefore appear in
// both arrays.
template <class Op, size_t... I> constexpr FillSpanTable MakeFill(std::index_sequence<I...>)
{
    FillSpanTable t {};
    t[0] = EmptyFill;
    ((t[I + 1] = &Fixed<Op, I + 1>::Fill), ...);
    for (uint32_t n = kFixedSpanKernels + 1; n < kSpanTableLength; ++n)
        t[n] = &Generic<Op>::Fill;
    return t;
}

// Needs an operation whose Run takes a pointer to alpha bytes; the entries follow the same scheme
// of empty, fixed and generic kernels.
template <class Op, size_t... I>
constexpr LiteralAlphaSpanTable MakeLiteralAlpha(std::index_sequence<I...>)
{
    LiteralAlphaSpanTable t {};
    t[0] = EmptyLiteralAlpha;
    ((t[I + 1] = &Fixed<Op, I + 1>::LiteralAlpha), ...);
    for (uint32_t n = kFixedSpanKernels + 1; n < kSpanTableLength; ++n)
        t[n] = &Generic<Op>::LiteralAlpha;
    return t;
}

// Requires the Run overload that takes one colour and one alpha for the whole run.
template <class Op, size_t... I> constexpr FillAlphaSpanTable MakeFillAlpha(std::index_sequence<I...>)
{
    FillAlphaSpanTable t {};
    t[0] = EmptyFillAlpha;
    ((t[I + 1] = &Fixed<Op, I + 1>::FillAlpha), ...);
    for (uint32_t n = kFixedSpanKernels + 1; n < kSpanTableLength; ++n)
        t[n] = &Generic<Op>::FillAlpha;
    return t;
}

template <class Table, class Kernel> constexpr Table MakeWholeRange(Kernel kernel)
{
    Table t {};
    // Entry 0 gets the same kernel too, so unlike the tables above this one has no empty entry and
    // the kernel itself must cope with a count of 0.
    for (auto& entry : t)
        entry = kernel;
    return t;
}

using MixA8 = Mix8<PaletteBlendMapA, false>;
using MixB8 = Mix8<PaletteBlendMapB, false>;
using MixBUnder8 = Mix8<PaletteBlendMapB, true>;
using MixAUnder8 = Mix8<PaletteBlendMapA, true>;

// Each form's tables in the order of their numbers.
constinit const LiteralSpanTable kLiteralTables[] = {
    MakeLiteral<Copy8>(FixedLengths {}),        // 0
    MakeLiteral<MixA8>(FixedLengths {}),        // 2
    MakeLiteral<MixB8>(FixedLengths {}),        // 4
    MakeLiteral<MixBUnder8>(FixedLengths {}),   // 6
    MakeLiteral<MixAUnder8>(FixedLengths {}),   // 8
    MakeLiteral<Copy16>(FixedLengths {}),       // 10
    MakeLiteral<Opacity16>(FixedLengths {}),    // 14
    MakeLiteral<Opacity16MMX>(FixedLengths {}), // 20
    MakeLiteral<Copy24>(FixedLengths {}),       // 24
    MakeLiteral<Opacity24>(FixedLengths {}),    // 28
};

// Positions here run parallel to kLiteralTables: the same index in both arrays gives the two
// halves of a pair, such as index 6 for Opacity16.
constinit const FillSpanTable kFillTables[] = {
    MakeFill<Fill8>(FixedLengths {}),        // 1
    MakeFill<MixA8>(FixedLengths {}),        // 3
    MakeFill<MixB8>(FixedLengths {}),        // 5
    MakeFill<MixBUnder8>(FixedLengths {}),   // 7
    MakeFill<MixAUnder8>(FixedLengths {}),   // 9
    MakeFill<Fill16>(FixedLengths {}),       // 11
    MakeFill<Opacity16>(FixedLengths {}),    // 15
    MakeFill<Opacity16MMX>(FixedLengths {}), // 21
    MakeFill<Fill24>(FixedLengths {}),       // 25
    MakeFill<Opacity24>(FixedLengths {}),    // 29
};

// kPlaces refers to these by position, so inserting or moving an entry means changing its slots
// there as well.
constinit const LiteralAlphaSpanTable kLiteralAlphaTables[] = {
    MakeLiteralAlpha<Alpha16>(FixedLengths {}),           // 12
    MakeLiteralAlpha<AlphaOpacity16>(FixedLengths {}),    // 16
    MakeLiteralAlpha<Alpha16MMX>(FixedLengths {}),        // 18
    MakeLiteralAlpha<AlphaOpacity16MMX>(FixedLengths {}), // 22
    MakeLiteralAlpha<Alpha24>(FixedLengths {}),           // 26
    MakeLiteralAlpha<AlphaOpacity24>(FixedLengths {}),    // 30
};

// Each entry uses the same operation as its counterpart in kLiteralAlphaTables, so a translucent
// pass blends its literals and fills by related rules.
constinit const FillAlphaSpanTable kFillAlphaTables[] = {
    MakeFillAlpha<Alpha16>(FixedLengths {}),           // 13
    MakeFillAlpha<AlphaOpacity16>(FixedLengths {}),    // 17
    MakeFillAlpha<Alpha16MMX>(FixedLengths {}),        // 19
    MakeFillAlpha<AlphaOpacity16MMX>(FixedLengths {}), // 23
    MakeFillAlpha<Alpha24>(FixedLengths {}),           // 27
    MakeFillAlpha<AlphaOpacity24>(FixedLengths {}),    // 31
};

// Where each numbered table lives: its form and its place among that form's.
struct TablePlace {
    // Decides which of the four arrays the slot refers to; a slot means nothing without it.
    SpanForm form;
    uint8_t slot;
};

// Indexed by table number. Number 14 gives { Literal, 6 }, the Opacity16 entry of kLiteralTables,
// and number 21 gives { Fill, 7 }, the Opacity16MMX entry of kFillTables. The forms alternate, so
// even numbers are literal forms and odd numbers fill forms.
constexpr TablePlace kPlaces[kSpanTableCount] = {
    { SpanForm::Literal, 0 },      { SpanForm::Fill, 0 },      // 0, 1
    { SpanForm::Literal, 1 },      { SpanForm::Fill, 1 },      // 2, 3
    { SpanForm::Literal, 2 },      { SpanForm::Fill, 2 },      // 4, 5
    { SpanForm::Literal, 3 },      { SpanForm::Fill, 3 },      // 6, 7
    { SpanForm::Literal, 4 },      { SpanForm::Fill, 4 },      // 8, 9
    { SpanForm::Literal, 5 },      { SpanForm::Fill, 5 },      // 10, 11
    { SpanForm::LiteralAlpha, 0 }, { SpanForm::FillAlpha, 0 }, // 12, 13
    { SpanForm::Literal, 6 },      { SpanForm::Fill, 6 },      // 14, 15
    { SpanForm::LiteralAlpha, 1 }, { SpanForm::FillAlpha, 1 }, // 16, 17
    { SpanForm::LiteralAlpha, 2 }, { SpanForm::FillAlpha, 2 }, // 18, 19
    { SpanForm::Literal, 7 },      { SpanForm::Fill, 7 },      // 20, 21
    { SpanForm::LiteralAlpha, 3 }, { SpanForm::FillAlpha, 3 }, // 22, 23
    { SpanForm::Literal, 8 },      { SpanForm::Fill, 8 },      // 24, 25
    { SpanForm::LiteralAlpha, 4 }, { SpanForm::FillAlpha, 4 }, // 26, 27
    { SpanForm::Literal, 9 },      { SpanForm::Fill, 9 },      // 28, 29
    { SpanForm::LiteralAlpha, 5 }, { SpanForm::FillAlpha, 5 }, // 30, 31
};

template <class Table, size_t Count>
const Table* Find(const Table (&tables)[Count], SpanForm form, uint32_t table)
{
    // The range test comes first so that kPlaces is not read beyond its end. A valid number of
    // another form also gives null: asking for literal spans with 11, a fill table, finds nothing.
    // This check keeps a slot from being applied to the wrong array.
    if (table >= kSpanTableCount || kPlaces[table].form != form)
        return nullptr;
    return &tables[kPlaces[table].slot];
}

} // namespace

// A number past the end wraps round and still gets a form, whereas the getters below answer null
// for it.
SpanForm GetSpanForm(uint32_t table) { return kPlaces[table % kSpanTableCount].form; }

const LiteralSpanTable* GetLiteralSpans(uint32_t table)
{
    return Find(kLiteralTables, SpanForm::Literal, table);
}

// The pointer refers to a constant with static storage, so callers may keep it and must not free
// it.
const FillSpanTable* GetFillSpans(uint32_t table) { return Find(kFillTables, SpanForm::Fill, table); }

const LiteralAlphaSpanTable* GetLiteralAlphaSpans(uint32_t table)
{
    return Find(kLiteralAlphaTables, SpanForm::LiteralAlpha, table);
}

const FillAlphaSpanTable* GetFillAlphaSpans(uint32_t table)
{
    return Find(kFillAlphaTables, SpanForm::FillAlpha, table);
}

SpanLiteralKernel GetGenericLiteralSpan(uint32_t table)
{
    const LiteralSpanTable* t = GetLiteralSpans(table);
    // The last entry is the generic kernel as long as kFixedSpanKernels stays below that index, so
    // the result may be called with any count. An unknown or mismatched number gives null, which
    // the caller has to test.
    return t ? (*t)[kSpanTableLength - 1] : nullptr;
}

SpanFillKernel GetGenericFillSpan(uint32_t table)
{
    const FillSpanTable* t = GetFillSpans(table);
    // Taken from the last entry for its free count; a fixed-length entry would ignore the count
    // passed to it.
    return t ? (*t)[kSpanTableLength - 1] : nullptr;
}

SpanLiteralAlphaKernel GetGenericLiteralAlphaSpan(uint32_t table)
{
    const LiteralAlphaSpanTable* t = GetLiteralAlphaSpans(table);
    // The kernel reads one alpha byte per pixel, so the caller's alpha array must be as long as
    // the count.
    return t ? (*t)[kSpanTableLength - 1] : nullptr;
}

SpanFillAlphaKernel GetGenericFillAlphaSpan(uint32_t table)
{
    const FillAlphaSpanTable* t = GetFillAlphaSpans(table);
    // Null here means that the number is out of range or belongs to another of the four forms.
    return t ? (*t)[kSpanTableLength - 1] : nullptr;
}

void BlendSpan565ByAlphaAndOpacity(void* dst, const void* src, const uint8_t* alpha, uint32_t count)
{
    // Calls the operation directly, so the count is not bound by the table length. CurrentBlendRow
    // must already point at the row of the wanted opacity.
    AlphaOpacity16::Run(dst, src, alpha, count);
}

void BlendSpan565ByAlphaAndOpacityMMX(void* dst, const void* src, const uint8_t* alpha,
                                      uint32_t count)
{
    // Results can differ from the plain function for whole groups of four, because only the tail
    // looks its weights up in the row.
    AlphaOpacity16MMX::Run(dst, src, alpha, count);
}

// These conversion tables use one generic kernel for every length and have no number in kPlaces;
// blits name them directly.
constinit const LiteralSpanTable Pal16CopySpans =
    MakeWholeRange<LiteralSpanTable>(&Generic<Pal16>::Literal);
constinit const FillSpanTable Pal16FillSpans = MakeWholeRange<FillSpanTable>(&Generic<Pal16>::Fill);
constinit const LiteralSpanTable Rgb16To24CopySpans =
    MakeWholeRange<LiteralSpanTable>(&Generic<Rgb16To24>::Literal);
constinit const FillSpanTable Rgb16To24FillSpans =
    MakeWholeRange<FillSpanTable>(&Generic<Rgb16To24>::Fill);
// Has the alpha signature so that it fits DrawAlphaRunLayer, though the kernel ignores the alpha
// bytes.
constinit const LiteralAlphaSpanTable Rgb16To24AlphaCopySpans =
    MakeWholeRange<LiteralAlphaSpanTable>(&Generic<Rgb16To24>::LiteralAlpha);
constinit const FillAlphaSpanTable Rgb16To24AlphaFillSpans =
    MakeWholeRange<FillAlphaSpanTable>(&Generic<Rgb16To24>::FillAlpha);
constinit const LiteralSpanTable Rgb16To32CopySpans =
    MakeWholeRange<LiteralSpanTable>(&Generic<Rgb16To32>::Literal);
constinit const FillSpanTable Rgb16To32FillSpans =
    MakeWholeRange<FillSpanTable>(&Generic<Rgb16To32>::Fill);
// Differs from the plain copy table in the fourth byte, which comes from the run's alpha and not
// from a constant 255.
constinit const LiteralAlphaSpanTable Rgb16To32AlphaCopySpans =
    MakeWholeRange<LiteralAlphaSpanTable>(&Generic<Rgb16To32>::LiteralAlpha);
constinit const FillAlphaSpanTable Rgb16To32AlphaFillSpans =
    MakeWholeRange<FillAlphaSpanTable>(&Generic<Rgb16To32>::FillAlpha);
