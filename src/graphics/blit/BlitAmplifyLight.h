// CBlitAmplifyLight, "Blend Amplify Light": brightens the destination by the
// source instead of covering it. Every 5-bit channel of a 16-bit destination
// pixel is multiplied by (1 + source channel / 31) and clamped, so a black
// source leaves it (apart from the lowest green bit, which is cleared) and a
// white source doubles it. Its own routines draw 16-bit run-length sources
// onto 16 bits and layered 8-bit sources onto 8 bits; other pairs borrow the
// normal, transparent-mask and black-bias routines.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/blit/BlitType.h"

class CBlitAmplifyLight : public CBlitType {
public:
    // Picks the 16-bit routines by the processor test.
    CBlitAmplifyLight();
    ~CBlitAmplifyLight() override;

    // The registered object (list index 5).
    static CBlitAmplifyLight& GetInstance();
};

// v(d, s) = min(31, trunc(d x s / 31.0 + d + 0.5)) for 5-bit channels d
// (row) and s (column), already placed in a 5-6-5 pixel: red << 11, green
// << 6 (the top five bits of the six-bit green), blue unshifted.
using AmplifyTable = std::array<std::array<uint16_t, 32>, 32>;
extern const AmplifyTable AmplifyRedTable;
extern const AmplifyTable AmplifyGreenTable;
extern const AmplifyTable AmplifyBlueTable;

// Kernels. Literal: each destination pixel amplified by its source pixel.
void AmplifySpan565(void* dst, const void* src, uint32_t count);
// Fill: every pixel amplified by the low 16 bits of value.
void AmplifyFill565(void* dst, uint32_t value, uint32_t count);
// Translucent runs: every pixel becomes 0xFFFF; source and alpha not read.
void WhiteSpan565(void* dst, const void* src, const uint8_t* alpha, uint32_t count);
void WhiteFill565(void* dst, uint32_t value, uint32_t alpha, uint32_t count);
