// Reading "a,b,c" integer lists (colours, points) from file text without
// going through the C library's scanf, which was most of the cost of
// reading such a line.
#pragma once

#include <cstdint>

class CJString;

// Reads up to count comma-separated decimal integers from text exactly as
// sscanf with "%d,%d,..." (count conversions) does in the "C" locale: each
// number may follow whitespace and carry a sign; the comma must follow the
// number directly; reading stops at the first mismatch, and values not
// reached keep what they held. A number beyond the range of a 64-bit long
// saturates and is then cut to 32 bits, as the C library stores it. Returns
// the number of values stored.
uint32_t ScanIntList(const char* text, int32_t* values, uint32_t count);
// The same over a string; 16-bit text is narrowed first (characters above
// 255 become '*', which no number contains).
uint32_t ScanIntList(const CJString& text, int32_t* values, uint32_t count);
