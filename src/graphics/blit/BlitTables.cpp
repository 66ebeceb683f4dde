/*
 * Builds the lookup tables that the blit routines read per pixel. The arithmetic tables are worked
 * out at compile time and need no set-up call. The 8-bit paths depend on a palette:
 * InstallBlitPalette turns it into 16-bit pixels, two nearest-index maps and two blend maps, at
 * one palette search per map entry. A later successful call overwrites the same globals, so they
 * describe the palette installed last.
 */
#include "graphics/blit/BlitTables.h"

#include "foundation/math/ColorConversion.h"
#include "foundation/math/ColorTable.h"

namespace {

// The division truncates: row 128 turns 200 into 25600 / 255 = 100.
constexpr std::array<BlendRow, 256> MakeBlendTable()
{
    std::array<BlendRow, 256> table {};
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t i = 0; i < 256; ++i)
            table[a][i] = i * a / 255;
    return table;
}

// Indices 0 to 42 give level 5, 43 gives 5 - (258 >> 8) = 4, and 214 to 255 give level 0, so level
// 0 starts well before full opacity.
constexpr std::array<uint32_t, 256> MakeOpacityLevelTable()
{
    std::array<uint32_t, 256> table {};
    for (uint32_t c = 0; c < 256; ++c)
        table[c] = 5 - ((6 * c) >> 8);
    return table;
}

constexpr std::array<uint32_t, 512> MakeSaturateTable()
{
    std::array<uint32_t, 512> table {};
    for (uint32_t c = 0; c < 512; ++c)
        table[c] = c < 255 ? c : 255;
    return table;
}

constexpr std::array<uint8_t, 64> MakeExpand6Table()
{
    // Adding 31 before the division rounds to nearest: 32 gives 8191 / 63 = 130, where 8160 / 63
    // would truncate to 129.
    std::array<uint8_t, 64> table {};
    // round(v x 255 / 63); no value lies halfway.
    for (uint32_t v = 0; v < 64; ++v)
        table[v] = static_cast<uint8_t>((v * 255 + 31) / 63);
    return table;
}

constexpr uint32_t kPaletteEntries = 256;

struct Rgb {
    uint32_t red, green, blue;
};

Rgb PaletteEntry(const CColorTable& palette, uint32_t index)
{
    Rgb c {};
    palette.GetRGB(index, c.red, c.green, c.blue);
    return c;
}

uint8_t Nearest(const CColorTable& palette, const Rgb& c)
{
    return palette.FindNearestColor(c.red, c.green, c.blue, 0, kPaletteEntries);
}

// entry a x 256 + b: the nearest index to (weightA x a + (4 - weightA) x b) / 4.
void FillBlendMap(CColorTable& map, const CColorTable& palette, uint32_t weightA)
{
    map.Allocate(CColorTable::Block65536);
    uint8_t* data = map.GetData();
    for (uint32_t a = 0; a < kPaletteEntries; ++a) {
        Rgb ca = PaletteEntry(palette, a);
        for (uint32_t b = 0; b < kPaletteEntries; ++b) {
            Rgb cb = PaletteEntry(palette, b);
            uint32_t weightB = 4 - weightA;
            // Adding 2 rounds to nearest, halves upward: with weightA 3, channels 100 and 50 give
            // (300 + 50 + 2) / 4 = 88.
            Rgb mix { (ca.red * weightA + cb.red * weightB + 2) / 4,
                      (ca.green * weightA + cb.green * weightB + 2) / 4,
                      (ca.blue * weightA + cb.blue * weightB + 2) / 4 };
            data[a * kPaletteEntries + b] = Nearest(palette, mix);
        }
    }
}

} // namespace

constinit const std::array<BlendRow, 256> BlendTable = MakeBlendTable();
constinit const std::array<uint32_t, 256> OpacityLevelTable = MakeOpacityLevelTable();
constinit const std::array<uint32_t, 512> SaturateTable = MakeSaturateTable();
constinit const std::array<uint8_t, 32> Expand5Table = {
    0,   8,   16,  25,  33,  41,  49,  58,  66,  74,  82,  91,  99,  107, 115, 123,
    132, 140, 148, 156, 165, 173, 181, 189, 197, 206, 214, 222, 230, 239, 247, 255,
};
constinit const std::array<uint8_t, 64> Expand6Table = MakeExpand6Table();

uint32_t Palette16Table[256];
constinit const uint32_t* CurrentBlendRow = BlendTable[255].data();

constinit CColorTable Rgb555IndexMap;
constinit CColorTable Rgb565IndexMap;
constinit CColorTable PaletteBlendMapA;
constinit CColorTable PaletteBlendMapB;

void BuildBlitTables(const char* /*paletteFolder*/, const char* /*paletteName*/)
{
    BuildChannelTables();
}

bool InstallBlitPalette(const CColorTable& palette)
{
    // Tested before the first write, so a refused table leaves the earlier palette's tables whole.
    if (palette.GetKind() != CColorTable::Palette || !palette.HasBlock())
        return false;
    // The index maps are keyed by packed pixels, so the packers must give
    // their final (table) values first.
    BuildChannelTables();

    for (uint32_t i = 0; i < kPaletteEntries; ++i) {
        Rgb c = PaletteEntry(palette, i);
        Palette16Table[i] = RGBTo565(c.red, c.green, c.blue);
    }

    Rgb555IndexMap.Allocate(CColorTable::Inverse555);
    uint8_t* map555 = Rgb555IndexMap.GetData();
    // The counter is itself the packed pixel: 0x7C00 splits into 31, 0, 0 and stores the index
    // nearest to 255, 0, 0.
    for (uint32_t p = 0; p < 0x8000; ++p) {
        Rgb c { Expand5Table[(p >> 10) & 31], Expand5Table[(p >> 5) & 31], Expand5Table[p & 31] };
        map555[p] = Nearest(palette, c);
    }
    Rgb565IndexMap.Allocate(CColorTable::Inverse565);
    uint8_t* map565 = Rgb565IndexMap.GetData();
    for (uint32_t p = 0; p < 0x10000; ++p) {
        // p stays below 0x10000, so its top field needs no mask; the middle field has six bits and
        // takes the 6-bit table.
        Rgb c { Expand5Table[p >> 11], Expand6Table[(p >> 5) & 63], Expand5Table[p & 31] };
        map565[p] = Nearest(palette, c);
    }

    FillBlendMap(PaletteBlendMapA, palette, 2);
    FillBlendMap(PaletteBlendMapB, palette, 3);
    return true;
}
