#include "graphics/blit/BlitAsShadow.h"

#include "foundation/system/CpuFeatures.h"
#include "graphics/blit/BlitRowWalk.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/PixelBlend.h"
#include "graphics/blit/RunWalk.h"
#include "graphics/blit/SpanTables.h"

namespace {

// The black source of translucent literal runs (runs hold at most 63 pixels).
constexpr uint32_t kBlackRowLength = 640;
const uint16_t BlackRow[kBlackRowLength] = {};

void BlitShadow32To32(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                      CRect* destRect, CBlitType* type)
{
    const bool opaque = type->IsOpaque();
    if (!opaque)
        CurrentBlendRow = GetBlendRow(type->GetOpacityIndex());
    WalkBlitRows(source, *sourceRect, destination, *destRect,
                 [opaque](uint8_t* d, const uint8_t* s, uint32_t width) {
                     for (uint32_t i = 0; i < width; ++i, d += 4, s += 4) {
                         uint32_t a = opaque ? s[3] : CurrentBlendRow[s[3]];
                         if (a < 8)
                             continue;
                         uint32_t keep = 255 - ((a * CBlitAsShadow::kStrength) >> 8);
                         for (int c = 0; c < 3; ++c)
                             d[c] = static_cast<uint8_t>((d[c] * keep) >> 8);
                         d[3] = 0;
                     }
                 });
}

// The run routine in its plain or packed form. Below opacity 1 the mode has
// no kernels for runs, and nothing is drawn.
template <bool Packed>
void BlitShadowRuns16To16(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                          CRect* destRect, CBlitType* type)
{
    if (!type->IsOpaque())
        return;
    BlendSpan565Function blend = Packed ? BlendSpan565WithColorMMX : BlendSpan565WithColor;
    // Opaque runs: every pixel blended toward black by the shadow strength.
    WalkRunLayer(
        GetOpaqueRuns(source), 2, *sourceRect, destination, *destRect,
        [blend](uint8_t* d, const uint8_t*, const uint8_t*, uint32_t n) {
            blend(reinterpret_cast<uint16_t*>(d), 0, CBlitAsShadow::kStrength, n);
        },
        [blend](uint8_t* d, uint32_t, uint32_t, uint32_t n) {
            blend(reinterpret_cast<uint16_t*>(d), 0, CBlitAsShadow::kStrength, n);
        });
    CRunLayer translucent = GetTranslucentRuns(source);
    if (!translucent.IsPresent())
        return;
    // Translucent literal runs go through the opacity kernels at the shadow's
    // strength, weight R[alpha] = floor(alpha x 100 / 255); fill runs weigh
    // (alpha x 100) >> 8, so the two can differ by one step.
    type->SetOpacity(float(CBlitAsShadow::kStrength) / 256.0f);
    CurrentBlendRow = GetBlendRow(CBlitAsShadow::kStrength);
    SpanLiteralAlphaKernel literal = Packed ? BlendSpan565ByAlphaAndOpacityMMX : BlendSpan565ByAlphaAndOpacity;
    WalkRunLayer(
        translucent, 2, *sourceRect, destination, *destRect,
        [literal](uint8_t* d, const uint8_t*, const uint8_t* a, uint32_t n) { literal(d, BlackRow, a, n); },
        [blend](uint8_t* d, uint32_t, uint32_t a, uint32_t n) {
            blend(reinterpret_cast<uint16_t*>(d), 0, (a * CBlitAsShadow::kStrength) >> 8, n);
        });
    type->SetOpacity(1.0f);
}

} // namespace

CBlitAsShadow::CBlitAsShadow()
{
    AddBlitFunction(16, 4, 16, 0,
                    GetCpuFeatures().HasMMX() ? BlitShadowRuns16To16<true> : BlitShadowRuns16To16<false>);
    AddBlitFunction(32, 0, 32, 0, BlitShadow32To32);
}

CBlitAsShadow::~CBlitAsShadow() = default;

CBlitAsShadow& CBlitAsShadow::GetInstance()
{
    static CBlitAsShadow mode;
    return mode;
}
