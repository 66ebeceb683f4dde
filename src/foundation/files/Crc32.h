// The CRC-32 of zip archives (reflected polynomial 0xEDB88320). A checksum
// starts at 0xFFFFFFFF, is updated over the bytes in any number of pieces and
// is complemented at the end.
#pragma once

#include <cstdint>

constexpr uint32_t kCrc32Start = 0xFFFFFFFFu;

uint32_t UpdateCrc32(uint32_t crc, const uint8_t* data, uint32_t size);

// The finished checksum of one run of bytes.
inline uint32_t ComputeCrc32(const uint8_t* data, uint32_t size)
{
    return ~UpdateCrc32(kCrc32Start, data, size);
}
