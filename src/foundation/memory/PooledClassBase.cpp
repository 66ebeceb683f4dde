/*
 * Routes class-level new and delete to the process-wide small-block pool, handing it the object
 * size both ways because that size alone picks the bin.
 */
#include "foundation/memory/PooledClassBase.h"

#include <cstdint>

#include "foundation/memory/SmallBlockPool.h"
#include "platform/FatalExit.h"

void* CPooledClassBase::operator new(std::size_t size)
{
    CSmallBlockPool* pool = GetSmallBlockPool();
    if (!pool)
        platform::AbortWithMessage("A pooled object was created after the small-block pool was destroyed.");
    if (size > UINT32_MAX)
        platform::AbortWithMessage("A pooled object is too large.");
    return pool->Allocate(static_cast<uint32_t>(size));
}

void CPooledClassBase::operator delete(void* block, std::size_t size)
{
    // Once the pool is destroyed, a late delete releases nothing.
    if (CSmallBlockPool* pool = GetSmallBlockPool())
        pool->Free(block, static_cast<uint32_t>(size));
}
