// CMemFileBuf: a file buffer over a block of heap memory. Scratch streams,
// whole-file loads and compressed blocks live in it. The block grows while
// the buffer owns it; a block lent by a caller is never replaced.
#pragma once

#include <cstdint>

#include "foundation/files/FileBuf.h"

class CFile;

class CMemFileBuf : public CFileBuf {
public:
    // Empty: no block, not owning; the first write allocates one.
    CMemFileBuf() = default;
    // Over an existing block (malloc'd when owned): size = capacity = size.
    CMemFileBuf(uint8_t* data, uint32_t size, bool owns) { ConstructOnBlock(data, size, owns); }
    ~CMemFileBuf() override;

    bool IsMemoryBased() const override { return true; }
    uint32_t Write(const void* data, uint32_t size) override;
    uint32_t Read(void* buffer, uint32_t size) override;
    bool SeekRelative(int32_t offset) override;
    bool Seek(uint32_t position) override;
    uint32_t Tell() override { return m_Position; }
    uint32_t GetSize() override { return m_Size; }
    // Really resizes: grows (zero-filled) or cuts; -1 when a lent block
    // would have to grow or the memory cannot be had.
    int32_t SetSize(uint32_t size) override;
    void Close() override;
    bool HasContiguousBlock() const override { return true; }
    // Null when the count would run past the block.
    uint8_t* ReserveAndAdvance(uint32_t count) override;
    uint8_t* DetachBlock() override;
    bool ReadLine8(CJString& out) override;
    bool ReadLineUtf16(CJString& out) override;
    bool ReadNonBlankLine8(CJString& out, uint32_t& lineStart, uint32_t& linesRead) override;
    bool ReadsLinesInPlace() const override { return true; }
    bool ReadNonBlankLine8InPlace(const char*& text, uint32_t& length, uint32_t& lineStart,
                                  uint32_t& linesRead) override;

    void ConstructOnBlock(uint8_t* data, uint32_t size, bool owns);
    // Closes, then wraps the block without owning it.
    void Attach(uint8_t* data, uint32_t size);
    // Size and position 0; the block stays.
    void Empty() { m_Size = 0; m_Position = 0; }
    // A block of at least capacity bytes for the writes to come, without
    // changing the size or filling it; false as GrowCapacity.
    bool Reserve(uint32_t capacity) { return GrowCapacity(capacity); }
    void CopyFrom(CMemFileBuf& other);
    // Equal sizes, both blocks present, equal bytes.
    bool ContentsEqual(const CMemFileBuf& other) const;

    const uint8_t* GetData() const { return m_pData; }
    uint8_t* GetData() { return m_pData; }
    uint32_t GetCapacity() const { return m_Capacity; }
    bool OwnsBlock() const { return m_Owns != 0; }

private:
    // False when a lent block would have to grow or allocation failed.
    bool GrowCapacity(uint32_t need);

    uint32_t m_Position = 0;
    uint32_t m_Size = 0;
    uint32_t m_Capacity = 0;
    uint8_t* m_pData = nullptr;
    uint8_t m_Owns = 0;
};

// No data file the game reads whole comes near this: a larger one is a
// damaged size or a sparse file, and reading it would only stall the game.
constexpr uint32_t kMaxWholeFileBytes = 256u << 20;

// Reads the file from its position to its end into a new owning buffer;
// null when the memory cannot be had or the file is larger than the cap.
CMemFileBuf* LoadFileIntoMemFileBuf(CFile& file, uint32_t cap = kMaxWholeFileBytes);
// Opens the name and loads it as above; null when it cannot be opened or is
// too large (noted as the name's data-file fault).
CMemFileBuf* OpenFileIntoMemFileBuf(const char* name, uint32_t modeFlags);
