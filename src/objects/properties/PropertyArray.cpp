#include "objects/PropertyArray.h"

#include "foundation/SmallBlockPool.h"

void ReleasePropertyArrayBlock(void* block, uint32_t bytes)
{
    GetSmallBlockPool()->Free(block, bytes);
}
