// Palettes for the colour tests, written entry by entry in the table's own
// byte order (blue, green, red).
#pragma once

#include <cstdint>
#include <initializer_list>

#include "foundation/math/ColorTable.h"

struct TestRgb {
    uint8_t red, green, blue;
};

inline void SetPaletteEntry(CColorTable& palette, int index, TestRgb rgb)
{
    uint8_t* entry = palette.GetData() + 3 * index;
    entry[0] = rgb.blue;
    entry[1] = rgb.green;
    entry[2] = rgb.red;
}

// Entries from 0 in order; every other entry magenta, far from the colours
// the tests look up.
inline void FillTestPalette(CColorTable& palette, std::initializer_list<TestRgb> entries)
{
    palette.Allocate(CColorTable::Palette);
    for (int i = 0; i < 256; ++i)
        SetPaletteEntry(palette, i, {255, 0, 255});
    int index = 0;
    for (const TestRgb& rgb : entries)
        SetPaletteEntry(palette, index++, rgb);
}
