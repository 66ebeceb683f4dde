// The tables behind FastMath.h and the index arithmetic into them, exposed
// for the tests and the benchmark. Each accessor builds the tables on first
// use.
#pragma once

#include <cstdint>

inline constexpr uint32_t kSinCosTableSize = 4001;  // one turn, both ends included
inline constexpr uint32_t kAtanTableSize = 1001;    // ratios 0, 1/1000, ..., 1
inline constexpr uint32_t kSqrtTableSize = 256;     // 128 even-exponent, 128 odd

const float* GetSineTable();
const float* GetCosineTable();
const float* GetAtanTable();
// Top 7 mantissa bits of the root, 0..127.
const uint8_t* GetSqrtMantissaTable();

// Index of the sine and cosine entries for an angle, in [0, 4000].
uint32_t SinCosTableIndex(float angle);
// Index of the arctangent entry for num / den, in [0, 1000].
uint32_t AtanTableIndex(float den, float num);
