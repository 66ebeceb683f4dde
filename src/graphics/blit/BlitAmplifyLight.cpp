/*
 * Lightens 16-bit pixels under run-length sprites, replacing per-pixel arithmetic with three
 * lookup tables computed at compile time. The constructor registers the blit routines; the run
 * routine then walks the opaque layer first and the translucent layer second, handing each run to
 * a literal or a fill kernel. At opacity 1 the opaque kernels go through AmplifyPixel, while the
 * translucent ones just store white. Other pixel formats are served by routines shared with other
 * modes.
 */
#include "graphics/blit/BlitAmplifyLight.h"

#include "foundation/system/CpuFeatures.h"
#include "graphics/blit/BlitBlackBias.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/PixelBlend.h"
#include "graphics/blit/RunLengthRoutines.h"
#include "graphics/blit/RunWalk.h"
#include "graphics/blit/SharedBlitRoutines.h"
#include "graphics/blit/SpanTables.h"

namespace {

// Computed in double precision as the tables have always been; no exact
// halves occur, so the rounding is unambiguous.
constexpr uint32_t Amplify(uint32_t d, uint32_t s)
{
    // Adding 0.5 makes the truncating cast round to nearest. For d = 20, s = 10 the sum is 6.45 +
    // 20 + 0.5 = 26.95, giving 26; for d = 20, s = 20 it is 33.4, and the clamp brings 33 down to
    // 31 so the value cannot spill into the neighbouring channel once shifted.
    auto v = static_cast<uint32_t>(static_cast<double>(d * s) / 31.0 + d + 0.5);
    return v > 31 ? 31 : v;
}

constexpr AmplifyTable MakeAmplifyTable(uint32_t shift)
{
    AmplifyTable table {};
    for (uint32_t d = 0; d < 32; ++d)
        for (uint32_t s = 0; s < 32; ++s)
            table[d][s] = static_cast<uint16_t>(Amplify(d, s) << shift);
    return table;
}

inline uint16_t AmplifyPixel(uint32_t d, uint32_t s)
{
    // Each entry already sits in its channel's bits, so OR joins the three without carries. No
    // table covers bit 5, which therefore comes out 0.
    return static_cast<uint16_t>(AmplifyRedTable[(d >> 11) & 31][(s >> 11) & 31] |
                                 AmplifyGreenTable[(d >> 6) & 31][(s >> 6) & 31] |
                                 AmplifyBlueTable[d & 31][s & 31]);
}

// The run routine: amplified opaque runs at opacity 1, opacity-blended ones
// (the transparent-mask kernels) below; translucent runs white at any opacity.
template <bool Packed>
void BlitAmplifyRuns16To16(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                           CRect* destRect, CBlitType* type)
{
    CRunLayer opaque = GetOpaqueRuns(source);
    if (type->IsOpaque()) {
        WalkRunLayer(
            opaque, 2, *sourceRect, destination, *destRect,
            [](uint8_t* d, const uint8_t* s, const uint8_t*, uint32_t n) { AmplifySpan565(d, s, n); },
            [](uint8_t* d, uint32_t value, uint32_t, uint32_t n) { AmplifyFill565(d, value, n); });
    } else {
        // CurrentBlendRow is shared by all blits and may still hold another opacity's row, so it
        // is set before the walk. These runs are blended by opacity and not amplified.
        CurrentBlendRow = GetBlendRow(type->GetOpacityIndex());
        DrawRunLayer(opaque, 2, *sourceRect, destination, *destRect,
                     *GetLiteralSpans(Packed ? kSpanOpacity16MMX : kSpanOpacity16),
                     *GetFillSpans(Packed ? kSpanOpacityFill16MMX : kSpanOpacityFill16));
    }
    WalkRunLayer(
        GetTranslucentRuns(source), 2, *sourceRect, destination, *destRect,
        [](uint8_t* d, const uint8_t* s, const uint8_t* a, uint32_t n) { WhiteSpan565(d, s, a, n); },
        [](uint8_t* d, uint32_t value, uint32_t a, uint32_t n) { WhiteFill565(d, value, a, n); });
}

} // namespace

constinit const AmplifyTable AmplifyRedTable = MakeAmplifyTable(11);
constinit const AmplifyTable AmplifyGreenTable = MakeAmplifyTable(6);
constinit const AmplifyTable AmplifyBlueTable = MakeAmplifyTable(0);

void AmplifySpan565(void* dst, const void* src, uint32_t count)
{
    auto* d = static_cast<uint16_t*>(dst);
    CSourcePixels16 s(src);
    for (uint32_t i = 0; i < count; ++i)
        d[i] = AmplifyPixel(d[i], s[i]);
}

void AmplifyFill565(void* dst, uint32_t value, uint32_t count)
{
    auto* d = static_cast<uint16_t*>(dst);
    for (uint32_t i = 0; i < count; ++i)
        d[i] = AmplifyPixel(d[i], value & 0xFFFF);
}

// The source and alpha parameters are unnamed and unread, which is why WhiteFill565 can pass null
// for both.
void WhiteSpan565(void* dst, const void*, const uint8_t*, uint32_t count)
{
    auto* d = static_cast<uint16_t*>(dst);
    for (uint32_t i = 0; i < count; ++i)
        d[i] = 0xFFFF;
}

void WhiteFill565(void* dst, uint32_t, uint32_t, uint32_t count) { WhiteSpan565(dst, nullptr, nullptr, count); }

CBlitAmplifyLight::CBlitAmplifyLight()
{
    // Tested once while the object is built, so the chosen routines stay fixed for its lifetime.
    const bool packed = GetCpuFeatures().HasMMX();
    AddBlitFunction(8, 0, 8, 0, BlitMix8To8);
    AddBlitFunction(16, 0, 16, 0, packed ? BlitBlackBias16To16MMX : BlitCopy16);
    AddBlitFunction(24, 0, 24, 0, BlitCopy24);
    AddBlitFunction(32, 0, 24, 0, BlitAlpha32To24);
    AddBlitFunction(32, 0, 32, 0, BlitCopy32);
    // Its layered passes are the black-bias passes through its own palette.
    AddBlitFunction(8, 2, 8, 0, BlitLayeredMix8To8);
    AddBlitFunction(16, 4, 16, 0, packed ? BlitAmplifyRuns16To16<true> : BlitAmplifyRuns16To16<false>);
    AddBlitFunction(24, 4, 24, 0, BlitRuns24To24);
}

CBlitAmplifyLight::~CBlitAmplifyLight() = default;

CBlitAmplifyLight& CBlitAmplifyLight::GetInstance()
{
    static CBlitAmplifyLight mode;
    return mode;
}
