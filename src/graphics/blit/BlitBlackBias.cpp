/*
 * Mixes 8-bit pixels by looking up source and destination indices together in a 65536-byte table,
 * and blends 16-bit rows by opacity. For layered sources the blit routine publishes the table in
 * CurrentMixTable, the walk calls one copy or fill kernel per run, and the pointer is cleared
 * afterwards. The 16-bit path passes its weight through CurrentBlendRow in the same way, so that
 * row has to be set before the row kernel runs. Both are plain globals without locking, so these
 * blits must not run on two threads at once.
 */
#include "graphics/blit/BlitBlackBias.h"

#include "foundation/math/ColorTable.h"
#include "foundation/system/CpuFeatures.h"
#include "graphics/blit/BlitRowWalk.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/PixelBlend.h"
#include "graphics/blit/RunLengthRoutines.h"
#include "graphics/blit/RunWalk.h"
#include "graphics/blit/SharedBlitRoutines.h"

const uint8_t* CurrentMixTable = nullptr;

constinit const std::array<uint32_t, 256> BiasRowMap1 {};
constinit const std::array<uint32_t, 256> BiasRowMap2 {};
constinit const std::array<uint32_t, 256> BiasRowMap3 {};
constinit const std::array<uint32_t, 256> BiasRowMap4 {};

namespace {

// Slot 0 is null because pass 0 computes its row directly; RowOf picks the branch at compile time
// and does not dereference it.
constexpr const std::array<uint32_t, 256>* kRowMaps[5] = { nullptr, &BiasRowMap1, &BiasRowMap2, &BiasRowMap3,
                                                            &BiasRowMap4 };

// Returns a byte offset, not a row number: source index 3 in pass 0 gives 768. Map entries must be
// offsets too, and at most 65280, or adding the destination index would run past the table.
template <uint32_t Pass> uint32_t RowOf(uint32_t s)
{
    if constexpr (Pass == 0)
        return s * 256;
    else
        return (*kRowMaps[Pass])[s];
}

template <uint32_t Pass> void MixCopy(void* d, const void* s, uint32_t n)
{
    // The local copy matters for speed: writes through a uint8_t pointer may alias the global,
    // which would otherwise have to be reloaded for each pixel.
    const uint8_t* table = CurrentMixTable;
    if (!table)
        return;
    uint8_t* dst = static_cast<uint8_t*>(d);
    const uint8_t* src = static_cast<const uint8_t*>(s);
    for (uint32_t i = 0; i < n; ++i)
        dst[i] = table[RowOf<Pass>(src[i]) + dst[i]];
}

template <uint32_t Pass> void MixFill(void* d, uint32_t value, uint32_t n)
{
    const uint8_t* table = CurrentMixTable;
    if (!table)
        return;
    uint8_t* dst = static_cast<uint8_t*>(d);
    const uint32_t row = RowOf<Pass>(value & 0xFF);
    for (uint32_t i = 0; i < n; ++i)
        dst[i] = table[row + dst[i]];
}

// Puts the same kernel in every slot, so whichever entry is picked, the run length comes from the
// count argument alone.
template <class Table, class Kernel> constexpr Table Uniform(Kernel kernel)
{
    Table t {};
    for (auto& entry : t)
        entry = kernel;
    return t;
}

// Weights are 0..31 for red and blue and 0..63 for green. Adding t >> 5 before the final shift
// stands in for a rounded division by 31: s = 31, d = 0, w5 = 19 gives t = 605, then (605 + 18) >>
// 5 = 19. Green does the same for 63 with everything scaled by 16, so 512 is half of the divisor's
// 1024; its sums stay below 65536.
uint16_t FourPixelBlend(uint32_t d, uint32_t s, uint32_t w5, uint32_t w6)
{
    uint32_t tb = (s & 31) * w5 + (d & 31) * (31 - w5) + 16;
    uint32_t tr = ((s >> 11) & 31) * w5 + ((d >> 11) & 31) * (31 - w5) + 16;
    uint32_t tg = 16 * (((s >> 5) & 63) * w6 + ((d >> 5) & 63) * (63 - w6)) + 512;
    uint32_t b = (tb + (tb >> 5)) >> 5;
    uint32_t r = (tr + (tr >> 5)) >> 5;
    uint32_t g = ((tg + (tg >> 6)) >> 10) & 63;
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// The mix table of an 8-bit blit: the mode's own; at opacity 1 without one,
// the source frame's palette when that holds a table.
const uint8_t* ChooseMixTable(CFrameInterface* source, CBlitType* type)
{
    const uint8_t* table = GetMixTableData(type->GetPalette());
    // Below opacity 1 the source's palette is not consulted, so a mode without its own table
    // yields null and nothing is drawn.
    if (!table && type->IsOpaque())
        return GetMixTableData(source->GetPalette());
    return table;
}

} // namespace

constinit const std::array<LiteralSpanTable, 5> BlackBiasCopySpans = {
    Uniform<LiteralSpanTable>(&MixCopy<0>), Uniform<LiteralSpanTable>(&MixCopy<1>),
    Uniform<LiteralSpanTable>(&MixCopy<2>), Uniform<LiteralSpanTable>(&MixCopy<3>),
    Uniform<LiteralSpanTable>(&MixCopy<4>),
};
constinit const std::array<FillSpanTable, 5> BlackBiasFillSpans = {
    Uniform<FillSpanTable>(&MixFill<0>), Uniform<FillSpanTable>(&MixFill<1>),
    Uniform<FillSpanTable>(&MixFill<2>), Uniform<FillSpanTable>(&MixFill<3>),
    Uniform<FillSpanTable>(&MixFill<4>),
};

const uint8_t* GetMixTableData(const CColorTable* table)
{
    // The null test has to come first. The size test protects the kernels, whose largest index is
    // 255 x 256 + 255 = 65535 and which do no bounds check.
    if (!table || !table->HasBlock() || CColorTable::GetTableSize(table->GetKind()) < 65536)
        return nullptr;
    return table->GetData();
}

void BlackBiasBlendRow565(uint16_t* dst, const uint16_t* src, uint32_t count)
{
    // Needs CurrentBlendRow set by the caller. With count = 10, pixels 0 to 7 take the four-pixel
    // formula with the reduced weights and pixels 8 and 9 take BlendPixel565 with the full one.
    const uint32_t w = CurrentBlendRow[255] & 0xFF;
    const uint32_t w5 = w >> 3, w6 = w >> 2;
    uint32_t i = 0;
    if (count > 3)
        for (; i < (count & ~3u); ++i)
            dst[i] = FourPixelBlend(dst[i], src[i], w5, w6);
    for (; i < count; ++i)
        dst[i] = BlendPixel565(dst[i], src[i], w);
}

void BlitMix8To8(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                 CRect* destRect, CBlitType* type)
{
    if (!type->IsOpaque())
        CurrentBlendRow = GetBlendRow(type->GetOpacityIndex());
    const uint8_t* table = ChooseMixTable(source, type);
    CurrentMixTable = GetMixTableData(type->GetPalette());
    // The row loop uses the captured table, which may be the source's palette, and not
    // CurrentMixTable. The source picks the row: s = 2, d = 5 reads entry 517.
    if (table)
        WalkBlitRows(source, *sourceRect, destination, *destRect,
                     [table](uint8_t* d, const uint8_t* s, uint32_t width) {
                         for (uint32_t i = 0; i < width; ++i)
                             d[i] = table[s[i] * 256u + d[i]];
                     });
    CurrentMixTable = nullptr;
}

void BlitLayeredMix8To8(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                        CRect* destRect, CBlitType* type)
{
    // Set before the walk because the pass kernels take no table argument. Unlike BlitMix8To8,
    // there is no fallback to the source's palette.
    CurrentMixTable = GetMixTableData(type->GetPalette());
    if (CurrentMixTable)
        WalkLayeredPasses(source, type->GetOpacityLevel(), [&](uint32_t pass, const CRunLayer& layer) {
            DrawRunLayer(layer, 1, *sourceRect, destination, *destRect, BlackBiasCopySpans[pass],
                         BlackBiasFillSpans[pass]);
        });
    CurrentMixTable = nullptr;
}

void BlitBlackBias16To16MMX(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                            CRect* destRect, CBlitType* type)
{
    if (type->IsOpaque()) {
        BlitCopy16(source, sourceRect, destination, destRect, type);
        return;
    }
    CurrentBlendRow = GetBlendRow(type->GetOpacityIndex());
    // The row kernel is ordinary scalar code; the processor test in the constructors just decides
    // whether this routine or BlitCopy16 is registered.
    WalkBlitRows(source, *sourceRect, destination, *destRect, [](uint8_t* d, const uint8_t* s, uint32_t width) {
        BlackBiasBlendRow565(reinterpret_cast<uint16_t*>(d), reinterpret_cast<const uint16_t*>(s), width);
    });
}

CBlitBlackBias::CBlitBlackBias()
{
    const bool packed = GetCpuFeatures().HasMMX();
    AddBlitFunction(8, 0, 8, 0, BlitMix8To8);
    AddBlitFunction(16, 0, 16, 0, packed ? BlitBlackBias16To16MMX : BlitCopy16);
    AddBlitFunction(32, 0, 16, 0, BlitAlpha32To16);
    AddBlitFunction(24, 0, 24, 0, BlitCopy24);
    AddBlitFunction(32, 0, 24, 0, BlitAlpha32To24);
    AddBlitFunction(32, 0, 32, 0, BlitCopy32);
    AddBlitFunction(8, 2, 8, 0, BlitLayeredMix8To8);
    AddBlitFunction(16, 4, 16, 0, packed ? BlitRuns16To16MMX : BlitRuns16To16);
    AddBlitFunction(24, 4, 24, 0, BlitRuns24To24);
}

CBlitBlackBias::~CBlitBlackBias() = default;

CBlitBlackBias& CBlitBlackBias::GetInstance()
{
    static CBlitBlackBias mode;
    return mode;
}

CBlitBlackBias& CBlitBlackBias::GetTestLightInstance()
{
    // A separate object from the one in GetInstance, despite the same local name; each is
    // constructed on the first call of its own function.
    static CBlitBlackBias mode;
    return mode;
}
