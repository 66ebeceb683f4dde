// The process-wide lookup tables of the blitters. The routines and span
// kernels never multiply, divide or clamp per pixel to scale a channel by an
// opacity or to widen a 5- or 6-bit channel: they read these tables.
//
// The computed tables are constant data, so they hold their values from the
// first instruction on, whatever order static objects are built in. The 5-
// and 6-bit packing tables live with the colour packers
// (foundation/math/ColorConversion.h); BuildBlitTables fills them.
#pragma once

#include <array>
#include <cstdint>

class CColorTable;

// BlendTable[a][i] = i x a / 255 (integer division): row a scales a channel by
// the opacity index a. Row 255 is the identity, row 0 all zero.
using BlendRow = std::array<uint32_t, 256>;
extern const std::array<BlendRow, 256> BlendTable;

// Opacity index (0..255) to one of six translucency levels:
// 5 - floor(6 x c / 256). Level 0 is opaque, level 5 draws nothing.
extern const std::array<uint32_t, 256> OpacityLevelTable;

// min(c, 255) for a sum of two channel values (0..510).
extern const std::array<uint32_t, 512> SaturateTable;

// Widen a 5-bit and a 6-bit channel to 8 bits. Expand6Table[v] is
// round(v x 255 / 63); Expand5Table is round(v x 255 / 31) except entry 11,
// which is 91: pictures made with these tables depend on it.
extern const std::array<uint8_t, 32> Expand5Table;
extern const std::array<uint8_t, 64> Expand6Table;

// The 16-bit pixel of each palette index (low 16 bits). Zero until
// InstallBlitPalette fills it, so 8-bit sources draw as 0 onto 16 bits.
extern uint32_t Palette16Table[256];

// The BlendTable row of the running blit's opacity. A routine points it at
// its row before its kernels run; the kernels read it. Main-thread state of
// one blit; between blits it rests on the identity row.
extern const uint32_t* CurrentBlendRow;

// The blend row of an opacity index (clamped to 255).
inline const uint32_t* GetBlendRow(uint32_t opacityIndex)
{
    return BlendTable[opacityIndex > 255 ? 255 : opacityIndex].data();
}

// The tables of the 8-bit paths. They start empty; the routines that read
// them draw nothing while they are.
// Nearest palette index of a 15-bit pixel (32768 bytes when filled).
extern CColorTable Rgb555IndexMap;
// Nearest palette index of a 16-bit 5-6-5 pixel (65536 bytes when filled).
extern CColorTable Rgb565IndexMap;
// Translucency maps: entry a x 256 + b is the palette index of a mix of
// indices a and b (65536 bytes when filled). Map A mixes half and half, map B
// three quarters of a with a quarter of b.
extern CColorTable PaletteBlendMapA;
extern CColorTable PaletteBlendMapB;

// The engine start-up's table step. Fills the colour packing tables; every
// other table here is constant. The palette folder and name are accepted for
// the start-up's call and not read: no game palette is loaded at this step.
void BuildBlitTables(const char* paletteFolder = nullptr, const char* paletteName = nullptr);

// Derives Palette16Table, the two index maps and the two blend maps from a
// 256-colour palette (kind CColorTable::Palette). Returns false, changing
// nothing, for any other table. Costly (the index maps search the palette
// once per 15- and 16-bit colour): call it when a palette is loaded.
bool InstallBlitPalette(const CColorTable& palette);
