#include "foundation/files/DiskFileBuf.h"

#include "foundation/files/DataFileFault.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/PathQueries.h"
#include "foundation/system/PerformanceMonitor.h"
#include "platform/DiskFiles.h"

#include <climits>
#include <cstring>
#include <sys/stat.h>

void CFileBuf::PrepareTransfer(uint8_t kind)
{
    if (m_LastTransfer != kNoTransfer && m_LastTransfer != kind)
        std::fseek(m_pStream, 0, SEEK_CUR);
    m_LastTransfer = kind;
}

uint32_t CFileBuf::Write(const void* data, uint32_t size)
{
    if (!m_pStream || size == 0)
        return 0;
    PrepareTransfer(kLastWrite);
    return static_cast<uint32_t>(std::fwrite(data, 1, size, m_pStream));
}

uint32_t CFileBuf::Read(void* buffer, uint32_t size)
{
    if (!m_pStream || size == 0)
        return 0;
    PrepareTransfer(kLastRead);
    return static_cast<uint32_t>(std::fread(buffer, 1, size, m_pStream));
}

bool CFileBuf::SeekRelative(int32_t offset)
{
    if (!m_pStream)
        return false;
    m_LastTransfer = kNoTransfer;
    return std::fseek(m_pStream, offset, SEEK_CUR) == 0;
}

bool CFileBuf::Seek(uint32_t position)
{
    if (!m_pStream)
        return false;
    m_LastTransfer = kNoTransfer;
    return std::fseek(m_pStream, static_cast<long>(position), SEEK_SET) == 0;
}

uint32_t CFileBuf::Tell()
{
    if (!m_pStream)
        return 0xFFFFFFFFu;
    const long position = std::ftell(m_pStream);
    if (position < 0 || static_cast<unsigned long>(position) > 0xFFFFFFFFul)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(position);
}

uint32_t CFileBuf::GetSize()
{
    if (!m_pStream)
        return 0;
    const long position = std::ftell(m_pStream);
    m_LastTransfer = kNoTransfer;
    std::fseek(m_pStream, 0, SEEK_END);
    const long size = std::ftell(m_pStream);
    if (position >= 0)
        std::fseek(m_pStream, position, SEEK_SET);
    if (size < 0 || static_cast<unsigned long>(size) > 0xFFFFFFFFul)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(size);
}

int32_t CFileBuf::SetSize(uint32_t size)
{
    if (!m_pStream)
        return 0;
    return platform::SetStreamLength(m_pStream, size) ? 0 : -1;
}

void CFileBuf::Close()
{
    if (m_pStream && m_CloseOnClose) {
        std::fflush(m_pStream);
        std::fclose(m_pStream);
    }
    m_pStream = nullptr;
    m_CloseOnClose = 0;
    m_LastTransfer = kNoTransfer;
}

bool CFileBuf::OpenDiskFile(const char* name, uint32_t modeFlags)
{
    static CPerformanceMonitor monitor("fopen");
    monitor.Start();
    CFileBuf::Close();

    char path[1024];
    FILE* stream = nullptr;
    if (name && MakeFullPathChars(path, name, modeFlags)) {
        const bool writing = (modeFlags & kFileWrite) != 0;
        if ((modeFlags & kFileClearReadOnly) && writing && IsFileReadOnly(path))
            SetFileReadOnly(path, false);

        if (writing && (modeFlags & (kFileCreate | kFileAppend))) {
            const char* mode = (modeFlags & kFileAppend) ? "ab" : "wb";
            stream = platform::OpenDiskStream(path, mode);
            if (!stream && (modeFlags & kFileCreateFolders) && !FileExistsOnDisk(path)) {
                char folder[1024];
                std::strcpy(folder, path);
                char* slash = std::strrchr(folder, '/');
                char* backslash = std::strrchr(folder, '\\');
                if (backslash > slash)
                    slash = backslash;
                if (slash) {
                    *slash = 0;
                    CreateFolderPath(folder);
                    stream = platform::OpenDiskStream(path, mode);
                }
            }
        } else {
            const char* mode = writing ? "r+b" : "rb";
            stream = platform::OpenDiskStream(path, mode);
            if (!stream)
                stream = platform::OpenDiskStream(name, mode);
            // A folder opens like a file and reads as empty: say what it is.
            struct stat status;
            if (stream && fstat(fileno(stream), &status) == 0 && S_ISDIR(status.st_mode)) {
                std::fclose(stream);
                stream = nullptr;
                NoteDataFileFault(name, modeFlags, "it is a folder, not a file");
            }
        }
    }
    m_pStream = stream;
    m_CloseOnClose = stream ? 1 : 0;
    monitor.Stop();
    return stream != nullptr;
}

CFileBuf* OpenDiskFileBuf(const char* name, uint32_t modeFlags)
{
    CFileBuf* buffer = new CFileBuf;
    if (buffer->OpenDiskFile(name, modeFlags))
        return buffer;
    delete buffer;
    return nullptr;
}
