// Choosing a palette for an image: its colours are counted into a histogram
// of 64 x 64 x 64 cells (the top 6 bits of each channel) and the colour cube
// is cut into boxes, always splitting the box with the largest squared error
// at the plane that leaves the smallest summed error. Each box gives one
// colour, the rounded mean of its pixels.
#pragma once

#include <cstdint>

class CColorTable;

// Counters in a histogram; cell (blue6, green6, red6) is at
// blue6 x 4096 + green6 x 64 + red6.
constexpr uint32_t kBestPaletteCells = 64 * 64 * 64;

// Makes table a palette of black entries with a white entry 255, then writes
// up to count colours into the entries from first on. 0 on success, 1 when
// the working arrays cannot be allocated (the table is cleared all the same).
int32_t BuildBestPalette(CColorTable& table, const uint32_t* histogram, uint32_t first, uint32_t count);

// The quantiser: up to count colours as blue, green, red bytes into
// destination; made receives the number written. 0, or 1 when out of memory.
int32_t QuantizeHistogram(const uint32_t* histogram, uint32_t count, uint8_t* destination, uint32_t& made);
