/*
 * Draws run-length compressed frames by choosing, per pair of pixel formats, the kernels that
 * write each run and handing them to the row walks. The 8-bit sources go through up to five
 * layered passes, while the 16 and 24-bit sources take an opaque pass followed by a translucent
 * one. Where opacity matters, CurrentBlendRow is set first, because the opacity kernels read that
 * shared pointer while they draw. Frames without translucent data simply finish after the opaque
 * pass.
 */
#include "graphics/blit/RunLengthRoutines.h"

#include "foundation/system/CpuFeatures.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/RunWalk.h"
#include "graphics/blit/SpanTables.h"

namespace {

// A layer through a literal and a fill span table; the plain copy and fill
// pairs are written inline by the walk instead, with the same result.
void DrawRunsThroughTables(const CRunLayer& layer, uint32_t sourceBytes, const CRect& sourceRect,
                           CFrameInterface* destination, const CRect& destRect, uint32_t literal, uint32_t fill)
{
    // Both numbers must match for the inline walk, which takes its pixel size from the template
    // argument and not from sourceBytes. Otherwise literal has to name a Literal table and fill a
    // Fill table, since the getters answer null for a number of another form and the result is
    // dereferenced here.
    if (literal == kSpanCopy8 && fill == kSpanFill8)
        DrawPlainRunLayer<1>(layer, sourceRect, destination, destRect);
    else if (literal == kSpanCopy16 && fill == kSpanFill16)
        DrawPlainRunLayer<2>(layer, sourceRect, destination, destRect);
    else if (literal == kSpanCopy24 && fill == kSpanFill24)
        DrawPlainRunLayer<3>(layer, sourceRect, destination, destRect);
    else
        DrawRunLayer(layer, sourceBytes, sourceRect, destination, destRect, *GetLiteralSpans(literal),
                     *GetFillSpans(fill));
}

// The translucent-pass routine over the given four numbered span tables.
void DrawTranslucentPasses(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                           const CRect& destRect, uint32_t sourceBytes, uint32_t literal, uint32_t fill,
                           uint32_t alphaLiteral, uint32_t alphaFill)
{
    // The opaque runs go down first, so translucent pixels blend over a destination that already
    // holds them.
    DrawRunsThroughTables(GetOpaqueRuns(source), sourceBytes, sourceRect, destination, destRect, literal, fill);
    // Without layer 4 or its alpha bytes in layer 3 the layer comes back empty and the walk
    // returns at once, so this call needs no test of its own.
    DrawAlphaRunLayer(GetTranslucentRuns(source), sourceBytes, sourceRect, destination, destRect,
                      *GetLiteralAlphaSpans(alphaLiteral), *GetFillAlphaSpans(alphaFill));
}

// Points CurrentBlendRow at the opacity's row below opacity 1; answers
// whether the mode is opaque.
bool PrepareOpacity(CBlitType* type)
{
    // The opaque path leaves CurrentBlendRow as the previous blit set it, which is harmless
    // because the kernels chosen at opacity 1 take their weights from the alpha bytes alone.
    if (type->IsOpaque())
        return true;
    // The kernels hold no copy of the row, so it has to stay in place until both passes are done.
    CurrentBlendRow = GetBlendRow(type->GetOpacityIndex());
    return false;
}

} // namespace

void BlitLayered8To8(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                     CRect* destRect, CBlitType* type)
{
    // At level 2, passes 0 and 1 are skipped; pass 2 draws the plain data through tables 4 and 5,
    // pass 3 draws layer 4 through 6 and 7, and pass 4 draws layer 3 through 8 and 9. From level 5
    // on nothing is drawn.
    WalkLayeredPasses(source, type->GetOpacityLevel(), [&](uint32_t pass, const CRunLayer& layer) {
        DrawRunsThroughTables(layer, 1, *sourceRect, destination, *destRect, 2 * pass, 2 * pass + 1);
    });
}

void BlitLayered8To16(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                      CRect* destRect, CBlitType* type)
{
    // The pass number is dropped because every layer uses the same palette conversion, with no
    // blending between passes.
    WalkLayeredPasses(source, type->GetOpacityLevel(), [&](uint32_t, const CRunLayer& layer) {
        DrawRunLayer(layer, 1, *sourceRect, destination, *destRect, Pal16CopySpans, Pal16FillSpans);
    });
}

void BlitRuns16To16(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                    CRect* destRect, CBlitType* type)
{
    // The test also sets CurrentBlendRow, so it has to run before either call below.
    if (PrepareOpacity(type))
        DrawTranslucentPasses(source, *sourceRect, destination, *destRect, 2, kSpanCopy16, kSpanFill16,
                              kSpanAlpha16, kSpanAlphaFill16);
    else
        DrawTranslucentPasses(source, *sourceRect, destination, *destRect, 2, kSpanOpacity16,
                              kSpanOpacityFill16, kSpanAlphaOpacity16, kSpanAlphaOpacityFill16);
}

void BlitRuns16To16MMX(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                       CRect* destRect, CBlitType* type)
{
    // At opacity 1 the opaque runs share the plain form's copy and fill tables, so only the
    // blending tables differ between the two forms.
    if (PrepareOpacity(type))
        DrawTranslucentPasses(source, *sourceRect, destination, *destRect, 2, kSpanCopy16, kSpanFill16,
                              kSpanAlpha16MMX, kSpanAlphaFill16MMX);
    else
        DrawTranslucentPasses(source, *sourceRect, destination, *destRect, 2, kSpanOpacity16MMX,
                              kSpanOpacityFill16MMX, kSpanAlphaOpacity16MMX, kSpanAlphaOpacityFill16MMX);
}

BlitFunction ChooseBlitRuns16To16()
{
    return GetCpuFeatures().HasMMX() ? BlitRuns16To16MMX : BlitRuns16To16;
}

void BlitRuns16To32(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                    CRect* destRect, CBlitType*)
{
    // Both passes replace the destination pixels, so the blend row is neither set nor read here.
    DrawRunLayer(GetOpaqueRuns(source), 2, *sourceRect, destination, *destRect, Rgb16To32CopySpans,
                 Rgb16To32FillSpans);
    DrawAlphaRunLayer(GetTranslucentRuns(source), 2, *sourceRect, destination, *destRect,
                      Rgb16To32AlphaCopySpans, Rgb16To32AlphaFillSpans);
}

void BlitRuns24To24(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                    CRect* destRect, CBlitType* type)
{
    if (PrepareOpacity(type))
        DrawTranslucentPasses(source, *sourceRect, destination, *destRect, 3, kSpanCopy24, kSpanFill24,
                              kSpanAlpha24, kSpanAlphaFill24);
    else
        DrawTranslucentPasses(source, *sourceRect, destination, *destRect, 3, kSpanOpacity24,
                              kSpanOpacityFill24, kSpanAlphaOpacity24, kSpanAlphaOpacityFill24);
}

void BlitRuns24To32(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                    CRect* destRect, CBlitType* type)
{
    // One call settles both the blend row and the choice of all four tables, which keeps the
    // weights and the kernels in step.
    const bool opaque = PrepareOpacity(type);
    const LiteralSpanTable& literal = *GetLiteralSpans(opaque ? kSpanCopy24 : kSpanOpacity24);
    const FillSpanTable& fill = *GetFillSpans(opaque ? kSpanFill24 : kSpanOpacityFill24);
    const LiteralAlphaSpanTable& alphaLiteral =
        *GetLiteralAlphaSpans(opaque ? kSpanAlpha24 : kSpanAlphaOpacity24);
    const FillAlphaSpanTable& alphaFill =
        *GetFillAlphaSpans(opaque ? kSpanAlphaFill24 : kSpanAlphaOpacityFill24);
    // One pixel per kernel call: the 24-bit kernels step by three bytes.
    WalkRunLayer(
        GetOpaqueRuns(source), 3, *sourceRect, destination, *destRect,
        [&](uint8_t* d, const uint8_t* s, const uint8_t*, uint32_t n) {
            // Entry 1 handles exactly one pixel. For i = 2 it reads source bytes 6 to 8 and writes
            // destination bytes 8 to 10, so byte 11 keeps its value.
            for (uint32_t i = 0; i < n; ++i)
                literal[1](d + 4 * i, s + 3 * i, 1);
        },
        [&](uint8_t* d, uint32_t value, uint32_t, uint32_t n) {
            for (uint32_t i = 0; i < n; ++i)
                fill[1](d + 4 * i, value, 1);
        });
    WalkRunLayer(
        GetTranslucentRuns(source), 3, *sourceRect, destination, *destRect,
        [&](uint8_t* d, const uint8_t* s, const uint8_t* a, uint32_t n) {
            // Literal runs carry one alpha byte per pixel, so a advances with i.
            for (uint32_t i = 0; i < n; ++i)
                alphaLiteral[1](d + 4 * i, s + 3 * i, a + i, 1);
        },
        [&](uint8_t* d, uint32_t value, uint32_t a, uint32_t n) {
            // A fill run has a single alpha byte, which is repeated for each of its pixels.
            for (uint32_t i = 0; i < n; ++i)
                alphaFill[1](d + 4 * i, value, a, 1);
        });
}
