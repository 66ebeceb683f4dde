// A pool of equal blocks that are taken and given back but never freed
// before exit: the sound readers' 200,000-byte scratch blocks and the Ogg
// decoder states. Both pools are reached from the main thread and from the
// stream timer's thread, so each takes a lock. A pool destroyed while a
// block is taken leaves that block to its holder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

class CFixedBlockPool {
public:
    explicit CFixedBlockPool(size_t blockSize);
    ~CFixedBlockPool();
    CFixedBlockPool(const CFixedBlockPool&) = delete;
    CFixedBlockPool& operator=(const CFixedBlockPool&) = delete;

    // The first free block, or a new one; never null (out of memory is
    // fatal). The first use allocates three blocks.
    void* Acquire();
    // A block not from this pool is ignored.
    void Release(void* block);

    size_t GetBlockSize() const { return m_BlockSize; }
    uint32_t GetBlockCount() const;
    uint32_t GetFreeCount() const;

private:
    void* NewBlock();

    const size_t m_BlockSize;
    mutable std::mutex m_Mutex;
    std::vector<void*> m_Blocks;
    std::vector<uint8_t> m_Free;  // parallel to m_Blocks, 1 = free
};

constexpr uint32_t kSoundScratchBytes = 200000;

CFixedBlockPool& GetSoundScratchPool();
CFixedBlockPool& GetDecoderStatePool();
