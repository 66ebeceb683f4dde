// Value noise for the title backgrounds: a square lattice of random values
// from a fixed seed, smoothly interpolated, and its fractal sum over
// octaves. The lattice wraps, so any coordinate is valid; the same seed
// gives the same field on every run.
#pragma once

#include <cstdint>
#include <vector>

namespace title {

class CValueNoise {
public:
    // A lattice of size x size cells.
    explicit CValueNoise(uint32_t seed, uint32_t size = 256);

    // In [0, 1]: the lattice values around (x, y) blended with a smooth
    // (quintic) curve, so the field has no creases at the cell borders.
    float At(float x, float y) const;
    // In [0, 1]: octaves of At, each at twice the frequency and half the
    // weight of the one before, normalised by the total weight.
    float Fractal(float x, float y, uint32_t octaves) const;

private:
    float Lattice(int32_t ix, int32_t iy) const;

    uint32_t m_Size;
    // m_Size - 1 when the size is a power of two above 1, else 0.
    uint32_t m_Mask;
    std::vector<float> m_Values;
};

// 0 below edge0, 1 above edge1, a smooth step between.
float SmoothStep(float edge0, float edge1, float x);

} // namespace title
