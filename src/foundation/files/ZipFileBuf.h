// CZipFileBuf: one stored entry of a mounted zip archive as a file buffer,
// read (and, after a rewrite, written) in place inside the archive file.
// Positions are absolute offsets in the archive file; the entry's data runs
// from its data start for its uncompressed size, and no read passes its end.
#pragma once

#include <cstdint>

#include "foundation/files/FileBuf.h"

class CFile;
class CZipArchive;
struct CZipEntry;

class CZipFileBuf : public CFileBuf {
public:
    CZipFileBuf() = default;
    ~CZipFileBuf() override;

    // Attaches the buffer to the entry at the absolute position. With
    // kFileOwnArchiveStream it opens a stream of its own on the archive path
    // and returns whether that worked; otherwise it uses the archive's shared
    // stream (reopening it when closed) and returns true.
    bool Init(uint32_t position, CZipEntry* entry, CFile* sharedFile, const char* archivePath,
              CZipArchive* archive, uint32_t modeFlags);

    uint32_t Write(const void* data, uint32_t size) override;
    uint32_t Read(void* buffer, uint32_t size) override;
    bool SeekRelative(int32_t offset) override;
    bool Seek(uint32_t position) override;
    uint32_t Tell() override;
    uint32_t GetSize() override;
    int32_t SetSize(uint32_t size) override;
    // A written entry gets its checksum and local header; then the entry is
    // released (the archive may rewrite its directory).
    void Close() override;
    bool ReadLine8(CJString& out) override { return ReadLine8Generic(out); }

    CZipEntry* GetEntry() const { return m_pEntry; }
    bool UsesOwnStream() const { return m_OwnFile != 0; }

private:
    uint32_t GetDataStart() const;
    uint32_t ComputeCrc();

    uint32_t m_OwnFile = 0;
    uint32_t m_Position = 0;
    CZipEntry* m_pEntry = nullptr;
    CFile* m_pFile = nullptr;
    CZipArchive* m_pArchive = nullptr;
    uint32_t m_ModeFlags = 0;
    // Small reads (a text mark, a header field) are served from the entry's
    // next bytes, read once: each read of the archive file is a system call.
    static constexpr uint32_t kReadAheadSize = 64;
    uint8_t m_Ahead[kReadAheadSize] = {};
    uint32_t m_AheadStart = 0;  // absolute, like m_Position
    uint32_t m_AheadCount = 0;
};
