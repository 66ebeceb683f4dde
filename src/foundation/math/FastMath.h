// Table-driven square root, sine, cosine and arctangent for the sprite,
// collision and rotation code, with the rounding helpers the renderers share.
// Their coarse precision is part of the behaviour: angles resolve to 1/4000
// of a turn, arctangents to ratios in steps of 1/1000, square roots to 7
// mantissa bits. The tables are built with libm on the first call.
//
// Inputs that are NaN or infinite count as 0, and every table index is
// clamped to its table, so no input reads outside a table.
#pragma once

#include <cstdint>

// The single-precision values the tables and angle wrapping are built on.
inline constexpr float kPi = 3.1415927410125732f;
inline constexpr float kHalfPi = 1.5707963705062866f;
inline constexpr float kTwoPi = 6.2831854820251465f;

// 0 for 0; otherwise a 7-bit mantissa from the table and the exponent
// halved, so the low 16 mantissa bits are 0 (FastSqrt(2) = 1.4140625).
// Negative inputs are not supported (they give the root of their magnitude).
float FastSqrt(float x);

// Table arctangent of num / den, the ratio rounded to the nearest 1/1000.
// Callers pass 0 <= num <= den; other ratios are clamped to [0, 1].
float AtanOfRatio(float den, float num);

// Angle of the vector (x, y) in (-pi, pi]; (0, 0) gives pi.
float FastAtan2(float y, float x);

// Brings an angle into [0, 2pi]. Angles already inside are returned as they
// are, so 2pi stays 2pi, and -2pi becomes 2pi.
float WrapAngle(float angle);

// Table entry at floor(WrapAngle(angle) x 4000 / 2pi).
float FastSin(float angle);
float FastCos(float angle);
void FastSinCos(float angle, float* sinOut, float* cosOut);

// Greatest integer not above, least integer not below the value. Values
// beyond the int32 range saturate; NaN gives 0.
int32_t FloorToInt(float value);
int32_t CeilToInt(float value);
float CeilFloat(float value);

// Bits needed to hold v: 0 for 0, 1 for 1, 2 for 2 and 3, ..., 32.
uint32_t CountSignificantBits(uint32_t v);

// rgba (red, green, blue, alpha, nominally 0..1) to the pixel bytes blue,
// green, red, alpha: value x 255 + 0.5 truncated, low byte kept, no clamping.
void ColorDoublesToPixel(uint8_t* out, const double* rgba);
