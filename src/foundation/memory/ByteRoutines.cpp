#include "foundation/memory/ByteRoutines.h"

#include <cstring>

namespace {

// Bytes before the first 4-aligned address at or after p, limited to count.
size_t HeadLength(const void* p, size_t count)
{
    size_t misalignment = reinterpret_cast<uintptr_t>(p) & 3;
    size_t head = misalignment == 0 ? 0 : 4 - misalignment;
    return head < count ? head : count;
}

}  // namespace

void FillBytes(void* destination, uint32_t fillWord, size_t count)
{
    auto* out = static_cast<uint8_t*>(destination);
    auto low = static_cast<uint8_t>(fillWord);
    size_t head = HeadLength(out, count);
    for (size_t i = 0; i < head; ++i)
        *out++ = low;
    count -= head;
    // Whole words are stored in memory order (little-endian), through memcpy
    // so the stores stay free of aliasing assumptions.
    for (; count >= 4; count -= 4, out += 4)
        std::memcpy(out, &fillWord, 4);
    while (count-- > 0)
        *out++ = low;
}

void CopyBytes(void* destination, const void* source, size_t count)
{
    auto* out = static_cast<uint8_t*>(destination);
    const auto* in = static_cast<const uint8_t*>(source);
    size_t head = HeadLength(out, count);
    for (size_t i = 0; i < head; ++i)
        *out++ = *in++;
    count -= head;
    for (; count >= 4; count -= 4, out += 4, in += 4)
        std::memcpy(out, in, 4);
    while (count-- > 0)
        *out++ = *in++;
}
