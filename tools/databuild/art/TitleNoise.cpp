#include "art/TitleNoise.h"

#include <cmath>

#include "foundation/math/Random.h"

namespace title {

CValueNoise::CValueNoise(uint32_t seed, uint32_t size)
    : m_Size(size == 0 ? 1 : size)
    , m_Mask((m_Size & (m_Size - 1)) == 0 ? m_Size - 1 : 0)
{
    CRandom random;
    random.Seed(seed);
    m_Values.resize(size_t(m_Size) * m_Size);
    for (float& value : m_Values)
        value = random.GetFloatInRange(0.0f, 1.0f);
}

float CValueNoise::Lattice(int32_t ix, int32_t iy) const
{
    // The pictures sample millions of points: a power-of-two lattice wraps
    // with a mask (the same cell as the remainder, negatives included).
    if (m_Mask != 0)
        return m_Values[size_t(uint32_t(iy) & m_Mask) * m_Size + size_t(uint32_t(ix) & m_Mask)];
    const int32_t size = int32_t(m_Size);
    const int32_t x = ((ix % size) + size) % size;
    const int32_t y = ((iy % size) + size) % size;
    return m_Values[size_t(y) * m_Size + size_t(x)];
}

float CValueNoise::At(float x, float y) const
{
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int32_t ix = int32_t(fx);
    const int32_t iy = int32_t(fy);
    auto fade = [](float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); };
    const float tx = fade(x - fx);
    const float ty = fade(y - fy);
    const float top = Lattice(ix, iy) + (Lattice(ix + 1, iy) - Lattice(ix, iy)) * tx;
    const float bottom = Lattice(ix, iy + 1) + (Lattice(ix + 1, iy + 1) - Lattice(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

float CValueNoise::Fractal(float x, float y, uint32_t octaves) const
{
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    float frequency = 1.0f;
    for (uint32_t i = 0; i < octaves; ++i) {
        // Each octave is shifted off the lattice of the one before, so the
        // cell corners do not line up into a visible grid.
        sum += At(x * frequency + 17.31f * float(i), y * frequency + 41.17f * float(i)) * weight;
        total += weight;
        weight *= 0.5f;
        frequency *= 2.0f;
    }
    return total > 0.0f ? sum / total : 0.0f;
}

float SmoothStep(float edge0, float edge1, float x)
{
    if (edge1 == edge0)
        return x < edge0 ? 0.0f : 1.0f;
    float t = (x - edge0) / (edge1 - edge0);
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace title
