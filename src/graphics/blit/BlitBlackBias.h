// CBlitBlackBias: combines palette indices through a 256 x 256 mix table and
// blends 16-bit frames by the opacity. Two objects of this class are
// registered, "Blend Black Bias" and "Blend Test Light", identical in every
// row; the toolkit draws disabled controls through the first at opacity 0.6.
// Pairs it has no own routine for borrow the normal and transparent-mask
// modes' routines.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/blit/BlitType.h"
#include "graphics/blit/SpanTables.h"

class CColorTable;

class CBlitBlackBias : public CBlitType {
public:
    // Picks the 16-bit routines by the processor test.
    CBlitBlackBias();
    ~CBlitBlackBias() override;

    // "Blend Black Bias" (list index 3).
    static CBlitBlackBias& GetInstance();
    // "Blend Test Light" (list index 4).
    static CBlitBlackBias& GetTestLightInstance();
};

// The 256 x 256 mix table of the running 8-bit blit (entry row x 256 +
// column), null between blits. The kernels below read it and draw nothing
// while it is null.
extern const uint8_t* CurrentMixTable;

// Source index to the byte offset of a mix-table row, one map per fainter
// pass. Nothing fills them: every entry is 0.
extern const std::array<uint32_t, 256> BiasRowMap1;
extern const std::array<uint32_t, 256> BiasRowMap2;
extern const std::array<uint32_t, 256> BiasRowMap3;
extern const std::array<uint32_t, 256> BiasRowMap4;

// Copy and fill kernels of the five passes of a layered source, every entry
// one generic loop: pass 0 d = T[s x 256 + d], pass k d = T[BiasRowMapk[s] + d].
extern const std::array<LiteralSpanTable, 5> BlackBiasCopySpans;
extern const std::array<FillSpanTable, 5> BlackBiasFillSpans;

// The mix table a colour table holds: its data when it is a 65536-byte
// block, else null.
const uint8_t* GetMixTableData(const CColorTable* table);

// The 16-bit opacity blend of one row by weight CurrentBlendRow[255]: groups
// of four by the rounded four-pixel formula, the last count mod 4 pixels by
// BlendPixel565.
void BlackBiasBlendRow565(uint16_t* dst, const uint16_t* src, uint32_t count);
// Blit routines the amplify-light mode registers too.
void BlitMix8To8(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                 CRect* destRect, CBlitType* type);
// Layered 8-bit runs onto 8 bits through the mode's mix table and the
// black-bias pass kernels; nothing without a mix table.
void BlitLayeredMix8To8(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                        CRect* destRect, CBlitType* type);
void BlitBlackBias16To16MMX(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                            CRect* destRect, CBlitType* type);
