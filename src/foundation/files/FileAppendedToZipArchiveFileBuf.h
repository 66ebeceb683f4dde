// CFileAppendedToZipArchiveFileBuf: a new stored member appended to an
// existing archive file, independently of any mount. The member's data goes
// where the old directory was; closing it writes its local header again, the
// old directory, a central header for the member and an end record with the
// engine's "MV\5\6" signature.
#pragma once

#include <cstdint>

#include "foundation/files/File.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/ZipFormat.h"

class CFileAppendedToZipArchiveFileBuf : public CFileBuf {
public:
    CFileAppendedToZipArchiveFileBuf() = default;
    ~CFileAppendedToZipArchiveFileBuf() override;

    // Opens the archive (relative to the current folder) for reading and
    // writing and starts the member. False when the file does not end with an
    // end record or its directory does not fit in the file.
    bool Open(const char* archivePath, const char* memberName);

    uint32_t Write(const void* data, uint32_t size) override;
    uint32_t Read(void* buffer, uint32_t size) override;
    bool SeekRelative(int32_t offset) override;
    bool Seek(uint32_t position) override;
    uint32_t Tell() override;
    uint32_t GetSize() override;
    int32_t SetSize(uint32_t size) override;
    // Finishes the member (sizes, checksum, directory, end record) and
    // closes the archive file.
    void Close() override;
    bool ReadLine8(CJString& out) override { return ReadLine8Generic(out); }

    bool IsMemberOpen() const { return m_MemberOpen; }
    // False when the last Close could not write the whole directory.
    bool LastCloseSucceeded() const { return m_LastCloseSucceeded; }

private:
    bool FinishMember();

    CFile m_File;
    char m_MemberName[256] = {};
    uint8_t* m_pOldDirectory = nullptr;
    CZipEndRecord m_EndRecord;
    uint32_t m_LocalHeaderOffset = 0;
    uint32_t m_DataStart = 0;
    bool m_MemberOpen = false;
    bool m_LastCloseSucceeded = true;
};

// A new appended member opened on the archive, or null.
CFileBuf* OpenAppendedMember(const char* archiveName, const char* memberName);

// Makes "<archive>;<member>" names opened with create and write append
// members (the file lookup knows nothing of archives). Done at start-up.
void InstallAppendedMemberOpener();
