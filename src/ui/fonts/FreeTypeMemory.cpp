#include "ui/fonts/FreeTypeMemory.h"

#include <cstdlib>
#include <cstring>

namespace {

// Blocks from this size up are kept; smaller ones come and go through the
// heap's own free lists already.
constexpr size_t kSmallestKept = 32u << 10;
// At most this many blocks and bytes are kept: a face and two sizes of it
// ask for a few dozen large arrays.
constexpr size_t kMaxKeptBlocks = 32;
constexpr size_t kMaxKeptBytes = 64u << 20;

// Each block carries its length in front, as FreeType's free does not say
// it; the header keeps the block's alignment that of malloc.
struct alignas(std::max_align_t) SBlockHeader {
    size_t m_Size;
};

struct SKeptBlocks {
    SBlockHeader* m_pBlocks[kMaxKeptBlocks] = {};
    size_t m_Count = 0;
    size_t m_Bytes = 0;
};

SKeptBlocks g_Kept;

void* Allocate(FT_Memory, long size)
{
    if (size <= 0)
        return nullptr;
    const size_t bytes = size_t(size);
    if (bytes >= kSmallestKept) {
        // The smallest kept block that holds the request, up to twice its
        // size: fonts differ in their maxima, and a block a little larger
        // serves as well as one of the exact length.
        size_t best = g_Kept.m_Count;
        for (size_t i = g_Kept.m_Count; i-- > 0;) {
            const size_t size = g_Kept.m_pBlocks[i]->m_Size;
            if (size >= bytes && size / 2 <= bytes && (best == g_Kept.m_Count || size < g_Kept.m_pBlocks[best]->m_Size))
                best = i;
        }
        if (best < g_Kept.m_Count) {
            SBlockHeader* block = g_Kept.m_pBlocks[best];
            std::memmove(g_Kept.m_pBlocks + best, g_Kept.m_pBlocks + best + 1,
                         (g_Kept.m_Count - best - 1) * sizeof(SBlockHeader*));
            --g_Kept.m_Count;
            g_Kept.m_Bytes -= block->m_Size;
            return block + 1;
        }
    }
    auto* block = static_cast<SBlockHeader*>(std::malloc(sizeof(SBlockHeader) + bytes));
    if (!block)
        return nullptr;
    block->m_Size = bytes;
    return block + 1;
}

void Free(FT_Memory, void* pointer)
{
    if (!pointer)
        return;
    SBlockHeader* block = static_cast<SBlockHeader*>(pointer) - 1;
    const size_t bytes = block->m_Size;
    if (bytes < kSmallestKept || bytes > kMaxKeptBytes) {
        std::free(block);
        return;
    }
    // The newest blocks are the ones the next face asks for again: the
    // oldest make room.
    while (g_Kept.m_Count == kMaxKeptBlocks || g_Kept.m_Bytes + bytes > kMaxKeptBytes) {
        SBlockHeader* oldest = g_Kept.m_pBlocks[0];
        g_Kept.m_Bytes -= oldest->m_Size;
        std::memmove(g_Kept.m_pBlocks, g_Kept.m_pBlocks + 1, (g_Kept.m_Count - 1) * sizeof(SBlockHeader*));
        --g_Kept.m_Count;
        std::free(oldest);
    }
    g_Kept.m_pBlocks[g_Kept.m_Count++] = block;
    g_Kept.m_Bytes += bytes;
}

void* Reallocate(FT_Memory memory, long, long newSize, void* pointer)
{
    if (!pointer)
        return Allocate(memory, newSize);
    if (newSize <= 0)
        return nullptr;
    SBlockHeader* block = static_cast<SBlockHeader*>(pointer) - 1;
    const size_t had = block->m_Size;
    const size_t wanted = size_t(newSize);
    // Between small sizes the heap may grow or shrink the block in place.
    if (had < kSmallestKept && wanted < kSmallestKept) {
        auto* resized = static_cast<SBlockHeader*>(std::realloc(block, sizeof(SBlockHeader) + wanted));
        if (!resized)
            return nullptr;
        resized->m_Size = wanted;
        return resized + 1;
    }
    void* moved = Allocate(memory, newSize);
    if (!moved)
        return nullptr;
    std::memcpy(moved, pointer, had < wanted ? had : wanted);
    Free(memory, pointer);
    return moved;
}

FT_MemoryRec_ g_Memory = { nullptr, &Allocate, &Free, &Reallocate };

} // namespace

FT_Memory GetFreeTypeMemory()
{
    return &g_Memory;
}

size_t GetKeptFreeTypeBlockCount()
{
    return g_Kept.m_Count;
}

size_t GetKeptFreeTypeBytes()
{
    return g_Kept.m_Bytes;
}

void ReleaseKeptFreeTypeBlocks()
{
    for (size_t i = 0; i < g_Kept.m_Count; ++i)
        std::free(g_Kept.m_pBlocks[i]);
    g_Kept.m_Count = 0;
    g_Kept.m_Bytes = 0;
}
