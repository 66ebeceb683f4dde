// Small-block pool: serves the engine's many small objects, string buffers and
// short arrays from per-size free lists so that they rarely reach the heap.
//
// Sizes up to the maximum pooled size (500 for the process-wide pool) fall
// into bins of 4-byte steps: bin i serves sizes 4i-3..4i with items of 4i
// bytes (bin 0 serves size 0 with 4-byte items). Larger sizes go to the heap.
// Blocks carry no header; the caller passes the allocation size back on
// release and the size alone picks the bin.
//
// Layout: each chunk is one 4096-byte, 4096-aligned heap block with a 16-byte
// header, followed by 4000 / item size items. A free 4-byte item cannot hold
// a 64-bit pointer, so the free-list link kept inside a free item is a 32-bit
// code (chunk index in the bin's chunk table << 12 | byte offset in the
// chunk). A released block finds its chunk by masking its address. Items
// whose size is a multiple of 8 (16) are 8- (16-) byte aligned.
//
// Not thread-safe: every allocation and release happens on the main thread.
#pragma once

#include <cstdint>
#include <cstring>

class CSmallBlockPool {
public:
    static constexpr uint32_t kDefaultMaxPooledSize = 500;
    static constexpr uint32_t kChunkSize = 4096;
    static constexpr uint32_t kChunkHeaderSize = 16;
    static constexpr uint32_t kChunkPayload = 4000;

    // The maximum is rounded up to a multiple of 4 and capped at the chunk
    // payload, so every bin holds at least one item per chunk.
    explicit CSmallBlockPool(uint32_t maxPooledSize = kDefaultMaxPooledSize);
    // Frees every chunk of a bin with nothing in use. A bin that still has
    // blocks handed out keeps its chunks, so late releases and reads of those
    // blocks never touch freed memory.
    ~CSmallBlockPool();

    CSmallBlockPool(const CSmallBlockPool&) = delete;
    CSmallBlockPool& operator=(const CSmallBlockPool&) = delete;

    void* Allocate(uint32_t size)
    {
        if (size > m_MaxPooledSize)
            return AllocateFromHeap(size);
        Bin& bin = m_pBins[BinIndexForSize(size)];
        if (!bin.m_pFreeHead)
            CarveChunk(bin);
        unsigned char* item = bin.m_pFreeHead;
        uint32_t next;
        std::memcpy(&next, item, sizeof(next));
        bin.m_FreeHeadCode = next;
        bin.m_pFreeHead = next == kNoItem ? nullptr : bin.m_ppChunks[next >> 12] + (next & 0xFFF);
        ++bin.m_ItemsInUse;
        return item;
    }

    // A null block is ignored. size must be the size given to Allocate.
    void Free(void* block, uint32_t size)
    {
        if (!block)
            return;
        if (size > m_MaxPooledSize) {
            FreeToHeap(block);
            return;
        }
        Bin& bin = m_pBins[BinIndexForSize(size)];
        unsigned char* item = static_cast<unsigned char*>(block);
        std::memcpy(item, &bin.m_FreeHeadCode, sizeof(bin.m_FreeHeadCode));
        bin.m_FreeHeadCode = CodeOf(item);
        bin.m_pFreeHead = item;
        --bin.m_ItemsInUse;
    }

    static constexpr uint32_t BinIndexForSize(uint32_t size) { return (size + 3) / 4; }

    // Queries, for diagnostics and tests. bin must be below GetBinCount().
    uint32_t GetMaxPooledSize() const { return m_MaxPooledSize; }
    uint32_t GetBinCount() const { return m_BinCount; }
    uint32_t GetBinItemSize(uint32_t bin) const { return m_pBins[bin].m_ItemSize; }
    uint32_t GetItemsPerChunk(uint32_t bin) const { return m_pBins[bin].m_ItemsPerChunk; }
    uint32_t GetChunkCount(uint32_t bin) const { return m_pBins[bin].m_ChunkCount; }
    uint32_t GetItemsCarved(uint32_t bin) const { return m_pBins[bin].m_ItemsCarved; }
    int32_t GetItemsInUse(uint32_t bin) const { return m_pBins[bin].m_ItemsInUse; }

private:
    static constexpr uint32_t kNoItem = 0xFFFFFFFFu; // offset 0xFFF is never an item

    struct ChunkHeader {
        ChunkHeader* m_pPrevious; // the bin's chunk list, most recent first
        uint32_t m_Index; // position in the bin's chunk table
        uint32_t m_Unused; // keeps the items 16-byte aligned
    };
    static_assert(sizeof(ChunkHeader) == kChunkHeaderSize);

    struct Bin {
        unsigned char* m_pFreeHead; // first free item, null when none
        uint32_t m_FreeHeadCode; // link code of m_pFreeHead, kNoItem when none
        uint32_t m_ItemSize;
        uint32_t m_ItemsPerChunk;
        uint32_t m_ItemsCarved;
        int32_t m_ItemsInUse;
        uint32_t m_ChunkCount;
        uint32_t m_ChunkTableCapacity;
        ChunkHeader* m_pChunkList;
        unsigned char** m_ppChunks; // decodes link codes back to addresses
    };

    static uint32_t CodeOf(const unsigned char* item)
    {
        uintptr_t address = reinterpret_cast<uintptr_t>(item);
        const ChunkHeader* chunk
            = reinterpret_cast<const ChunkHeader*>(address & ~uintptr_t { kChunkSize - 1 });
        return (chunk->m_Index << 12) | static_cast<uint32_t>(address & (kChunkSize - 1));
    }

    void CarveChunk(Bin& bin);
    static void* AllocateFromHeap(uint32_t size);
    static void FreeToHeap(void* block);

    Bin* m_pBins;
    uint32_t m_MaxPooledSize;
    uint32_t m_BinCount;
};

// The process-wide pool, created on first use (maximum pooled size 500). It is
// never destroyed at exit: objects destroyed by late static destructors in any
// file must still find it. Null only after DestroySmallBlockPool.
CSmallBlockPool* GetSmallBlockPool();

// Explicit release of the process-wide pool (bins with blocks still in use
// keep their chunks). Nothing may allocate or release pool blocks afterwards.
void DestroySmallBlockPool();
