// Reading the run-length layers of a compressed frame. A layer block starts
// with its size in bytes (u32, little-endian, these 4 bytes included); the row
// table gives the byte offset of each row's first record. Records: 0x80 + n
// skips n pixels, n (1..63) repeats one pixel n times, 0x40 + n carries n
// literal pixels. Blocks may come from files, so every read is checked
// against the stored size.
#pragma once

#include <cstdint>

struct CRunPixel {
    // The payload pixel covering the asked position.
    const uint8_t* m_pPixel = nullptr;
    // Alpha bytes of the row before this pixel in a parallel alpha stream:
    // one per repeat record, one per literal pixel.
    uint32_t m_AlphaIndex = 0;
};

// The stored size of a layer block; 0 for null.
uint32_t GetRunBlockSize(const uint8_t* block);

// True when pixel x of row y lies inside a repeat or literal record; out
// then describes it. False inside a skip, past the records, or for a damaged
// or absent layer.
bool FindRunPixel(const uint8_t* block, const uint32_t* rows, uint32_t y, uint32_t x, uint32_t bytesPerPixel,
                  CRunPixel& out);

// True when some row of the first height rows carries a pixel: a repeat or
// literal record whose payload lies inside the block. Damaged rows carry
// nothing from the damage on.
bool RunLayerCarriesPixels(const uint8_t* block, const uint32_t* rows, uint32_t width, uint32_t height,
                           uint32_t bytesPerPixel);

// How one row's records lie in their block.
struct CRunRowExtent {
    // Offset just past the row's last record.
    uint32_t m_End = 0;
    // Pixels the records carry (one per repeat record, each literal pixel):
    // the length of the row in a parallel alpha stream.
    uint32_t m_Carried = 0;
};

// Whether the records starting at offset at (at least 4) of a block of size
// bytes cover exactly width pixels, every record and payload inside the
// block; out describes the row when they do.
bool WalkRunRow(const uint8_t* block, uint32_t size, uint32_t at, uint32_t width, uint32_t bytesPerPixel,
                CRunRowExtent& out);
