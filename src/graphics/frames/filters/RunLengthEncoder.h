// Writing run-length layers with colour 0 transparent. A layer is one
// malloc'd block, its little-endian u32 size (these 4 bytes included) then
// the records of row 0, row 1, ...; and a row table of byte offsets of each
// row's first record (at least 2 entries). Records: 0x80 + n skips n
// transparent pixels (n <= 127); n repeats the one pixel that follows
// (n <= 63); 0x40 + n carries n literal pixels (n <= 63). Rows are not
// terminated: their records cover exactly the width.
//
// Transparent is index 0 at 8 bits, value 0 at 16 bits, alpha 0 at 32 bits.
// 32-bit sources keep whole 4-byte pixels in their payloads; runs are formed
// by equality in the depth the bit-depth filter will convert them to, so the
// conversion never has to split a record.
#pragma once

#include <cstdint>

class CFrame;

// How pixels of the source are compared, and what the payloads hold.
enum class ERunEncoding : uint8_t {
    Bytes8,            // 8-bit source
    Words16,           // 16-bit source
    PaletteIndex32,    // 32-bit, equal DefaultColorLookup indices (entries 1 to 254)
    Rgb565Of32,        // 32-bit, equal RGBTo565 values
    LiteralOnly32,     // 32-bit, never equal: only skips and literals
    Rgb565Alpha32,     // 32-bit, equal RGBTo565 and alphas equal in their top 5 bits
    Rgb24Of32,         // 32-bit, equal blue, green, red
    Rgb24Alpha32,      // 32-bit, equal blue, green, red and alphas equal in their top 5 bits
};

// One encoded layer; the blocks are the caller's to free (or hand to a frame).
struct CRunLayerBlocks {
    uint8_t* m_pBlock = nullptr;
    uint32_t* m_pRows = nullptr;
};

// Encodes the plain pixels of source. The source must be plain and of the
// depth the encoding reads (8, 16 or 32); otherwise both pointers are null.
CRunLayerBlocks EncodeRunLayer(const CFrame& source, ERunEncoding encoding);

// Encodes frame in place: its layer 0 becomes the encoded block and its
// format gets the compression flag (0x2 or 0x4); layers 1 to 4 stay. False
// for a frame the encoding cannot read.
bool EncodeFrameLayer(CFrame& frame, ERunEncoding encoding, uint32_t compressionFlag);

// Makes destination a frame of the source's size and depth holding the
// source's 32-bit pixels with low < alpha <= high, and 0 elsewhere. low is
// at least 0 and high at most 255. destination may be the source.
void ExtractAlphaBand(CFrame& destination, const CFrame& source, int32_t low, int32_t high);

// A run of equal pixels becomes a repeat record only when it is longer than
// this (8 at start); 64 and more means literals only.
void SetRLERepeatThreshold(uint32_t value);
uint32_t GetRLERepeatThreshold();

// The switch of the run-length filter; off at start, and the filter then
// leaves frames as they are.
void SetRLEColor0Enabled(bool on);
bool IsRLEColor0Enabled();
