/*
 * Lets the CPropertyArray template free its block without including the pool.
 */
#include "objects/properties/PropertyArray.h"

#include "foundation/memory/SmallBlockPool.h"

void ReleasePropertyArrayBlock(void* block, uint32_t bytes)
{
    GetSmallBlockPool()->Free(block, bytes);
}
