// Shared set-up for the frame filter tests: a known palette in both the
// current palette and the default colour lookup, restored afterwards.
#pragma once

#include <cstdint>
#include <cstring>

#include "foundation/math/ColorTable.h"
#include "graphics/frames/Frame.h"

namespace filtertest {

// Entry 0 black, 1..216 a 6x6x6 cube, then greys, 255 white.
inline void MakeTestPalette(CColorTable& table)
{
    table.Allocate(CColorTable::Palette);
    uint8_t* e = table.GetData();
    std::memset(e, 0, 768);
    uint32_t i = 1;
    for (uint32_t r = 0; r < 6; ++r)
        for (uint32_t g = 0; g < 6; ++g)
            for (uint32_t b = 0; b < 6; ++b, ++i) {
                // Entries are stored blue, green, red, and entry 1 + 36r + 6g + b holds the cube
                // colour; pure red (r = 5) is entry 181 with bytes 0, 0, 255.
                e[3 * i] = uint8_t(b * 51);
                e[3 * i + 1] = uint8_t(g * 51);
                e[3 * i + 2] = uint8_t(r * 51);
            }
    // Runs from 0 at entry 217 to 37 x 255 / 38 = 248 at entry 254, so the ramp stops short of the
    // white in entry 255.
    for (; i < 255; ++i)
        std::memset(e + 3 * i, int((i - 217) * 255 / 38), 3);
    std::memset(e + 3 * 255, 255, 3);
}

// Both tables are global, so the guard must outlive every use of the test colours in its scope.
class CScopedTestPalette {
public:
    CScopedTestPalette()
    {
        m_SavedCurrent.CopyFrom(CurrentPalette);
        m_SavedLookup.CopyFrom(DefaultColorLookup);
        MakeTestPalette(CurrentPalette);
        MakeTestPalette(DefaultColorLookup);
    }
    ~CScopedTestPalette()
    {
        Restore(CurrentPalette, m_SavedCurrent);
        Restore(DefaultColorLookup, m_SavedLookup);
    }

private:
    // A table that had no block when saved goes back to having none, instead of keeping the test
    // palette.
    static void Restore(CColorTable& table, const CColorTable& saved)
    {
        if (saved.HasBlock())
            table.CopyFrom(saved);
        else
            table.Allocate(CColorTable::NoTable);
    }
    CColorTable m_SavedCurrent;
    CColorTable m_SavedLookup;
};

inline uint8_t* Pixel32(CFrame& frame, uint32_t x, uint32_t y)
{
    // Row offsets count pixels, not bytes, hence the factor 4 after adding x; this suits 32-bit
    // frames only.
    return frame.GetPixels() + (size_t(frame.GetRowOffsets()[y]) + x) * 4;
}

inline void Put32(CFrame& frame, uint32_t x, uint32_t y, uint8_t b, uint8_t g, uint8_t r, uint8_t a)
{
    uint8_t* p = Pixel32(frame, x, y);
    p[0] = b;
    p[1] = g;
    p[2] = r;
    p[3] = a;
}

} // namespace filtertest
