#include "foundation/math/FastMath.h"

#include "foundation/math/FastMathTables.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// Separate arrays (rather than one struct) so that an out-of-range read
// would land in a sanitizer red zone instead of a neighbouring table.
float g_sine[kSinCosTableSize];
float g_cosine[kSinCosTableSize];
float g_atan[kAtanTableSize];
uint8_t g_sqrtMantissa[kSqrtTableSize];

uint8_t TopMantissaBits(float value)
{
    return static_cast<uint8_t>((std::bit_cast<uint32_t>(value) >> 16) & 0x7F);
}

bool BuildTables()
{
    for (uint32_t i = 0; i < kSinCosTableSize; ++i) {
        // i x 2pi is exact in double, so the angle is rounded only by the
        // division and the final narrowing.
        float angle = static_cast<float>(static_cast<double>(i) * static_cast<double>(kTwoPi) / 4000.0);
        g_sine[i] = static_cast<float>(std::sin(static_cast<double>(angle)));
        g_cosine[i] = static_cast<float>(std::cos(static_cast<double>(angle)));
    }
    g_atan[0] = 0.0f;
    for (uint32_t i = 1; i < kAtanTableSize; ++i) {
        float run = 10000.0f / static_cast<float>(i);
        g_atan[i] = static_cast<float>(std::atan2(10.0, static_cast<double>(run)));
    }
    for (uint32_t m = 0; m < 128; ++m) {
        // 1 + m/128 and 2 + m/64 are exact in single precision.
        g_sqrtMantissa[m] = TopMantissaBits(std::sqrt(1.0f + static_cast<float>(m) / 128.0f));
        g_sqrtMantissa[128 + m] = TopMantissaBits(std::sqrt(2.0f + static_cast<float>(m) / 64.0f));
    }
    return true;
}

// One shared flag for every table function, checked inline; the build
// itself stays out of line so the fast paths need no stack frame. The first
// caller (from any thread) builds the tables, the rest wait for it.
std::atomic<bool> g_tablesBuilt{false};

[[gnu::noinline, gnu::cold]] void BuildTablesOnce()
{
    static const bool built = BuildTables();
    g_tablesBuilt.store(built, std::memory_order_release);
}

inline void EnsureTables()
{
    if (!g_tablesBuilt.load(std::memory_order_acquire)) [[unlikely]] {
        BuildTablesOnce();
    }
}

float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

}  // namespace

const float* GetSineTable()
{
    EnsureTables();
    return g_sine;
}

const float* GetCosineTable()
{
    EnsureTables();
    return g_cosine;
}

const float* GetAtanTable()
{
    EnsureTables();
    return g_atan;
}

const uint8_t* GetSqrtMantissaTable()
{
    EnsureTables();
    return g_sqrtMantissa;
}

uint32_t SinCosTableIndex(float angle)
{
    // Kept in single precision: the index of an angle is defined by these
    // roundings (pi/2 lands exactly on 1000).
    float v = WrapAngle(angle) * 4000.0f / kTwoPi;
    if (!(v > 0.0f)) {
        return 0;
    }
    if (v >= 4000.0f) {
        return 4000;
    }
    return static_cast<uint32_t>(v);
}

uint32_t AtanTableIndex(float den, float num)
{
    den = FiniteOrZero(den);
    num = FiniteOrZero(num);
    if (den == 0.0f) {
        return num > 0.0f ? 1000 : 0;
    }
    float scaled = num / den * 1000.0f;
    if (!(scaled > 0.0f)) {
        return 0;
    }
    if (scaled >= 1000.0f) {
        return 1000;
    }
    // Adding and removing 2^23 rounds to the nearest integer, ties to even,
    // as the FPU's default conversion does.
    return static_cast<uint32_t>((scaled + 8388608.0f) - 8388608.0f);
}

float FastSqrt(float x)
{
    if (x == 0.0f) {
        return 0.0f;
    }
    uint32_t bits = std::bit_cast<uint32_t>(x);
    uint32_t exponentField = (bits >> 23) & 0xFF;
    if (exponentField == 0xFF) {
        return 0.0f;
    }
    EnsureTables();
    int32_t exponent = static_cast<int32_t>(exponentField) - 127;
    uint32_t k = (bits >> 16) & 0x7F;
    uint32_t mantissa = g_sqrtMantissa[(exponent & 1) ? 128 + k : k];
    uint32_t resultExponent = static_cast<uint32_t>((exponent >> 1) + 127);
    return std::bit_cast<float>((resultExponent << 23) | (mantissa << 16));
}

float AtanOfRatio(float den, float num)
{
    EnsureTables();
    return g_atan[AtanTableIndex(den, num)];
}

float FastAtan2(float y, float x)
{
    y = FiniteOrZero(y);
    x = FiniteOrZero(x);
    if (y == 0.0f) {
        return x > 0.0f ? 0.0f : kPi;
    }
    if (x == 0.0f) {
        return y > 0.0f ? kHalfPi : -kHalfPi;
    }
    // The table covers ratios up to 1, so each quadrant is split at its
    // diagonal and the smaller coordinate always goes on top.
    if (x > 0.0f) {
        if (y > 0.0f) {
            return y < x ? AtanOfRatio(x, y) : kHalfPi - AtanOfRatio(y, x);
        }
        return -y < x ? -AtanOfRatio(x, -y) : AtanOfRatio(-y, x) - kHalfPi;
    }
    if (y > 0.0f) {
        return y < -x ? kPi - AtanOfRatio(-x, y) : kHalfPi + AtanOfRatio(y, -x);
    }
    return -y < -x ? AtanOfRatio(-x, -y) - kPi : -kHalfPi - AtanOfRatio(-y, -x);
}

float WrapAngle(float angle)
{
    if (angle >= 0.0f && angle <= kTwoPi) {
        return angle;
    }
    float wrapped;
    if (angle > kTwoPi) {
        float turns = std::floor(angle / kTwoPi);
        wrapped = angle - turns * kTwoPi;
    } else if (angle < 0.0f) {
        float turns = std::floor(angle / -kTwoPi);
        wrapped = angle + (turns + 1.0f) * kTwoPi;
    } else {
        return 0.0f;  // NaN
    }
    // Infinite angles arrive here as NaN and count as 0 too.
    if (!(wrapped >= 0.0f)) {
        return 0.0f;
    }
    if (wrapped > kTwoPi) {
        return kTwoPi;
    }
    return wrapped;
}

float FastSin(float angle)
{
    EnsureTables();
    return g_sine[SinCosTableIndex(angle)];
}

float FastCos(float angle)
{
    EnsureTables();
    return g_cosine[SinCosTableIndex(angle)];
}

void FastSinCos(float angle, float* sinOut, float* cosOut)
{
    EnsureTables();
    uint32_t index = SinCosTableIndex(angle);
    *sinOut = g_sine[index];
    *cosOut = g_cosine[index];
}

int32_t FloorToInt(float value)
{
    float floored = std::floor(value);
    if (floored >= 2147483648.0f) {
        return INT32_MAX;
    }
    if (floored >= -2147483648.0f) {
        return static_cast<int32_t>(floored);
    }
    return std::isnan(floored) ? 0 : INT32_MIN;
}

int32_t CeilToInt(float value)
{
    float ceiled = std::ceil(value);
    if (ceiled >= 2147483648.0f) {
        return INT32_MAX;
    }
    if (ceiled >= -2147483648.0f) {
        return static_cast<int32_t>(ceiled);
    }
    return std::isnan(ceiled) ? 0 : INT32_MIN;
}

float CeilFloat(float value) { return std::ceil(value); }

uint32_t CountSignificantBits(uint32_t v) { return static_cast<uint32_t>(std::bit_width(v)); }

namespace {

uint8_t ChannelByte(double value)
{
    double scaled = value * 255.0 + 0.5;
    // Beyond the int32 range the FPU's conversion gives 0x80000000, whose low
    // byte is 0; NaN the same.
    if (!(scaled > -2147483649.0 && scaled < 2147483648.0)) {
        return 0;
    }
    return static_cast<uint8_t>(static_cast<int32_t>(scaled));
}

}  // namespace

void ColorDoublesToPixel(uint8_t* out, const double* rgba)
{
    out[0] = ChannelByte(rgba[2]);
    out[1] = ChannelByte(rgba[1]);
    out[2] = ChannelByte(rgba[0]);
    out[3] = ChannelByte(rgba[3]);
}
