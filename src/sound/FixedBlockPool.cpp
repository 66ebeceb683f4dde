#include "sound/FixedBlockPool.h"

#include <cstdlib>

#include <vorbis/vorbisfile.h>

#include "platform/FatalExit.h"

CFixedBlockPool::CFixedBlockPool(size_t blockSize)
    : m_BlockSize(blockSize)
{
}

// A block still taken belongs to its holder, which may outlive the pool: a
// process that exits with a stream open destroys the pools before the
// stream, and the decoder state still points at what the decoder allocated.
CFixedBlockPool::~CFixedBlockPool()
{
    for (size_t i = 0; i < m_Blocks.size(); ++i) {
        if (m_Free[i])
            std::free(m_Blocks[i]);
    }
}

void* CFixedBlockPool::NewBlock()
{
    void* block = std::calloc(1, m_BlockSize);
    if (!block)
        platform::AbortWithMessage("Out of memory for a sound block.");
    return block;
}

void* CFixedBlockPool::Acquire()
{
    std::lock_guard lock(m_Mutex);
    if (m_Blocks.empty()) {
        for (int i = 0; i < 3; ++i) {
            m_Blocks.push_back(NewBlock());
            m_Free.push_back(1);
        }
    }
    for (size_t i = 0; i < m_Blocks.size(); ++i) {
        if (m_Free[i]) {
            m_Free[i] = 0;
            return m_Blocks[i];
        }
    }
    m_Blocks.push_back(NewBlock());
    m_Free.push_back(0);
    return m_Blocks.back();
}

void CFixedBlockPool::Release(void* block)
{
    std::lock_guard lock(m_Mutex);
    for (size_t i = 0; i < m_Blocks.size(); ++i) {
        if (m_Blocks[i] == block) {
            m_Free[i] = 1;
            return;
        }
    }
}

uint32_t CFixedBlockPool::GetBlockCount() const
{
    std::lock_guard lock(m_Mutex);
    return static_cast<uint32_t>(m_Blocks.size());
}

uint32_t CFixedBlockPool::GetFreeCount() const
{
    std::lock_guard lock(m_Mutex);
    uint32_t count = 0;
    for (uint8_t free : m_Free)
        count += free;
    return count;
}

CFixedBlockPool& GetSoundScratchPool()
{
    static CFixedBlockPool pool(kSoundScratchBytes);
    return pool;
}

CFixedBlockPool& GetDecoderStatePool()
{
    static CFixedBlockPool pool(sizeof(OggVorbis_File));
    return pool;
}
