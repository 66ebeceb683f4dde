// Fixed-width little-endian values in byte buffers, written and read byte by
// byte so saved data is the same whatever the host's byte order and
// alignment.
#pragma once

#include <cstddef>
#include <cstdint>

inline uint16_t LoadLittleU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t LoadLittleU32(const uint8_t* p)
{
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// Any unsigned or signed integer type: its sizeof(T) bytes, lowest first.
template <typename T>
inline void StoreLittle(uint8_t* p, T value)
{
    for (size_t i = 0; i < sizeof(T); ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline void StoreLittleU16(uint8_t* p, uint16_t value) { StoreLittle(p, value); }
inline void StoreLittleU32(uint8_t* p, uint32_t value) { StoreLittle(p, value); }
