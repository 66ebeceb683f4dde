// Checks shared by the object fuzz targets.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/memory/SmallBlockPool.h"
#include "objects/reflection/Object.h"

namespace fuzz {

// A message-box presenter that shows nothing, so reports cost no output.
inline bool ShowNothing(const char*, const char*, void*)
{
    return true;
}

// The object's text image, as a paste or save writes it.
inline std::string TextImageOf(CObject& object)
{
    uint32_t size = 0;
    uint8_t* block = object.WriteToMemory(size);
    if (!block)
        __builtin_trap();
    std::string text(reinterpret_cast<const char*>(block), size);
    std::free(block);
    return text;
}

// Objects and strings live in the small-block pool, out of the leak
// checker's sight, so a leak shows as a growing count.
inline int64_t PoolBlocksInUse()
{
    const CSmallBlockPool& pool = *GetSmallBlockPool();
    int64_t total = 0;
    for (uint32_t bin = 0; bin < pool.GetBinCount(); ++bin)
        total += pool.GetItemsInUse(bin);
    return total;
}

}  // namespace fuzz
