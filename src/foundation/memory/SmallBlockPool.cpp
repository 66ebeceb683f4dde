/*
 * Builds the bins, carves chunks into their free lists and holds the process-wide pool. Allocate
 * carves a chunk only when its bin has no free item, and Free just pushes the item back, so chunks
 * return to the heap only in the destructor.
 */
#include "foundation/memory/SmallBlockPool.h"

#include <cstdlib>
#include <new>

#include "platform/FatalExit.h"

namespace {

// A link code keeps the chunk index in its top 20 bits.
constexpr uint32_t kMaxChunksPerBin = 1u << 20;

} // namespace

CSmallBlockPool::CSmallBlockPool(uint32_t maxPooledSize)
{
    // The cap is tested first, so adding 3 cannot overflow. A maximum of 498 becomes 500, which
    // gives 126 bins, 0 to 125.
    uint32_t rounded = maxPooledSize > kChunkPayload ? kChunkPayload : (maxPooledSize + 3) & ~3u;
    m_MaxPooledSize = rounded;
    m_BinCount = rounded / 4 + 1;
    // Zeroed memory already means no chunks, no table and no free item; the loop sets only the
    // fields that start otherwise.
    m_pBins = static_cast<Bin*>(std::calloc(m_BinCount, sizeof(Bin)));
    if (!m_pBins)
        platform::AbortWithMessage("Out of memory creating the small-block pool.");
    for (uint32_t i = 0; i < m_BinCount; ++i) {
        Bin& bin = m_pBins[i];
        // Bin 0 still needs 4 bytes, since a free item must hold its 32-bit link. Bin 125 has
        // 500-byte items, 8 to a chunk.
        bin.m_ItemSize = i == 0 ? 4 : 4 * i;
        bin.m_ItemsPerChunk = kChunkPayload / bin.m_ItemSize;
        bin.m_FreeHeadCode = kNoItem;
    }
}

CSmallBlockPool::~CSmallBlockPool()
{
    for (uint32_t i = 0; i < m_BinCount; ++i) {
        Bin& bin = m_pBins[i];
        if (bin.m_ItemsInUse == 0) {
            ChunkHeader* chunk = bin.m_pChunkList;
            while (chunk) {
                // Read before the free, because the link lives inside the chunk itself.
                ChunkHeader* previous = chunk->m_pPrevious;
                std::free(chunk);
                chunk = previous;
            }
        }
        std::free(bin.m_ppChunks);
    }
    std::free(m_pBins);
}

void CSmallBlockPool::CarveChunk(Bin& bin)
{
    if (bin.m_ChunkCount == kMaxChunksPerBin)
        platform::AbortWithMessage("Small-block pool: too many chunks in one size class.");
    if (bin.m_ChunkCount == bin.m_ChunkTableCapacity) {
        // Capacity goes 8, 16, 32 and so on. Only the table moves; the chunks stay where they are,
        // so blocks handed out remain valid.
        uint32_t capacity = bin.m_ChunkTableCapacity ? bin.m_ChunkTableCapacity * 2 : 8;
        void* table = std::realloc(bin.m_ppChunks, capacity * sizeof(unsigned char*));
        if (!table)
            platform::AbortWithMessage("Out of memory growing the small-block pool.");
        bin.m_ppChunks = static_cast<unsigned char**>(table);
        bin.m_ChunkTableCapacity = capacity;
    }

    // Alignment equal to the size is what lets CodeOf reach the header by clearing the low 12
    // address bits.
    void* memory = std::aligned_alloc(kChunkSize, kChunkSize);
    if (!memory)
        platform::AbortWithMessage("Out of memory allocating a small-block pool chunk.");
    ChunkHeader* chunk = new (memory) ChunkHeader { bin.m_pChunkList, bin.m_ChunkCount, 0 };
    unsigned char* base = static_cast<unsigned char*>(memory);
    bin.m_pChunkList = chunk;
    bin.m_ppChunks[bin.m_ChunkCount++] = base;

    // Thread the items lowest address first, so a fresh chunk hands out its
    // items in ascending order; the last item links to whatever was free.
    uint32_t code = (chunk->m_Index << 12) | kChunkHeaderSize;
    uint32_t itemSize = bin.m_ItemSize;
    unsigned char* item = base + kChunkHeaderSize;
    for (uint32_t i = 1; i < bin.m_ItemsPerChunk; ++i, item += itemSize) {
        // For chunk 2 with 8-byte items, the first item has code 8208 and links to 8216. Offsets
        // stay below 4096, so the sum never carries into the chunk index.
        uint32_t next = code + i * itemSize;
        std::memcpy(item, &next, sizeof(next));
    }
    std::memcpy(item, &bin.m_FreeHeadCode, sizeof(bin.m_FreeHeadCode));
    // Pointer and code must always name the same item: Allocate hands out the pointer, and Free
    // stores the code as the next link.
    bin.m_pFreeHead = base + kChunkHeaderSize;
    bin.m_FreeHeadCode = code;
    bin.m_ItemsCarved += bin.m_ItemsPerChunk;
}

void* CSmallBlockPool::AllocateFromHeap(uint32_t size)
{
    void* block = std::malloc(size);
    if (!block)
        platform::AbortWithMessage("Out of memory allocating a large block.");
    return block;
}

void CSmallBlockPool::FreeToHeap(void* block)
{
    std::free(block);
}

namespace {

// Static storage that is never destructed: the pool outlives every other
// static object whatever order the files' destructors run in.
alignas(CSmallBlockPool) unsigned char g_poolStorage[sizeof(CSmallBlockPool)];
constinit CSmallBlockPool* g_pool = nullptr;
constinit bool g_poolDestroyed = false;

} // namespace

CSmallBlockPool* GetSmallBlockPool()
{
    // The flag keeps a late caller from building a second pool after the explicit release.
    if (!g_pool && !g_poolDestroyed)
        g_pool = new (g_poolStorage) CSmallBlockPool(CSmallBlockPool::kDefaultMaxPooledSize);
    return g_pool;
}

void DestroySmallBlockPool()
{
    if (g_pool)
        g_pool->~CSmallBlockPool();
    g_pool = nullptr;
    g_poolDestroyed = true;
}
