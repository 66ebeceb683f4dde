// The byte fill and copy that frame code uses for clears and row copies:
// single bytes up to a 4-aligned destination, whole 32-bit words, then the
// 0 to 3 bytes left over.
#pragma once

#include <cstddef>
#include <cstdint>

// The unaligned head and the tail get the low byte of fillWord, the aligned
// middle gets fillWord as whole words. Callers pass a byte repeated four
// times (or 0), which makes this a plain byte fill.
void FillBytes(void* destination, uint32_t fillWord, size_t count);

// Forward copy; the two ranges must not overlap.
void CopyBytes(void* destination, const void* source, size_t count);
