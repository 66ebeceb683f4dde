// Colour packing into 15- and 16-bit pixels, and the HSL conversions used by
// lightness remaps and the colour picker.
#pragma once

#include <cstdint>

// Per-channel packing tables, indexed by a channel value 0..255, each entry
// already shifted into its bit position. They stay zero until
// BuildChannelTables runs; the packers test Channel5Table[128] to know.
extern uint32_t Channel5Table[256];  // 5-bit channel, unshifted (blue of both forms)
extern uint32_t Green555Table[256];  // 5-bit channel << 5
extern uint32_t Red555Table[256];    // 5-bit channel << 10
extern uint32_t Red565Table[256];    // 5-bit channel << 11
extern uint32_t Green565Table[256];  // 6-bit channel << 5

// Fills the five channel tables with the nearest 5- and 6-bit values
// (c x 31 / 255 and c x 63 / 255, rounded). Idempotent; the start-up table
// builder of the blitters calls it.
void BuildChannelTables();

// Packers: red bits 10-14 (555) or 11-15 (565), green next, blue in bits 0-4.
// Channels are 0..255; larger values count as 255. Once the channel tables
// are built these are the sums of the table entries, before that the direct
// forms below.
uint32_t RGBTo555(uint32_t red, uint32_t green, uint32_t blue);
uint32_t RGBTo565(uint32_t red, uint32_t green, uint32_t blue);

// The packing used before the tables exist: min((c + 4) >> 3, 31) per 5-bit
// channel and min((c + 2) >> 2, 63) for the 6-bit green. It rounds slightly
// differently from the tables, so a colour packed early can differ by one.
uint32_t RGBTo555Direct(uint32_t red, uint32_t green, uint32_t blue);
uint32_t RGBTo565Direct(uint32_t red, uint32_t green, uint32_t blue);

// Hue in degrees 0..360; every other value 0..1. Single precision throughout:
// the remaps built from these are defined by float rounding.
void RgbToHsl(float red, float green, float blue, float& hue, float& saturation,
              float& lightness);
void HslToRgb(float hue, float saturation, float lightness, float& red, float& green,
              float& blue);
float HueToChannel(float m1, float m2, float hue);
