// Zip archives come from the data and program folders and may be damaged or
// made to hurt. Reading the directory, reading every entry, rewriting an
// entry in place and appending a member must never crash, hang or read or
// write outside the archive; a rewritten archive must read back.
//
// An archive with a compressed entry ends the program by design; the target
// recognises those from the in-memory read and does not mount them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "foundation/files/FileAppendedToZipArchiveFileBuf.h"
#include "foundation/files/ZipArchive.h"
#include "foundation/files/ZipFileBuf.h"
#include "foundation/files/ZipFormat.h"
#include "foundation/text/String.h"
#include "platform/FatalExit.h"

namespace {

// Reaching a fatal report means the in-memory read missed a case.
void TrapOnFatal(int)
{
    __builtin_trap();
}

const std::string& ScratchPath()
{
    // Beside every other scratch file, wherever TMPDIR points.
    static const std::string path
        = (std::filesystem::temp_directory_path() / ("drova-zip-fuzz-" + std::to_string(getpid()) + ".zip")).string();
    return path;
}

bool WriteScratch(const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(ScratchPath().c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

std::vector<uint8_t> ReadScratch()
{
    std::vector<uint8_t> bytes;
    if (FILE* file = std::fopen(ScratchPath().c_str(), "rb")) {
        uint8_t chunk[4096];
        size_t count;
        while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0)
            bytes.insert(bytes.end(), chunk, chunk + count);
        std::fclose(file);
    }
    return bytes;
}

ZipDirectoryResult ReadInMemory(const uint8_t* data, size_t size, CZipDirectory& directory)
{
    CMemoryZipByteSource source(data, uint32_t(size));
    ZipDirectoryResult result = ReadZipDirectory(source, directory);
    if (result == ZipDirectoryResult::Read) {
        for (const CZipDirectoryEntry& entry : directory.m_Entries) {
            const CZipCentralFields& f = entry.m_Fields;
            if (f.GetDataStart() + f.m_CompressedSize > size || f.GetDataStart() + f.m_UncompressedSize > size)
                __builtin_trap();
        }
    }
    return result;
}

void ReadEveryEntry(CZipArchive& archive)
{
    uint8_t chunk[512];
    for (uint32_t i = 0; i < archive.GetEntryCount(); ++i) {
        const std::string name = archive.GetEntry(i)->m_FullName;
        const uint32_t flags = kFileRead | (i % 2 ? uint32_t(kFileOwnArchiveStream) : 0u);
        CZipFileBuf* entry = archive.OpenEntry(name.c_str(), flags);
        if (!entry)
            continue;
        uint32_t total = 0;
        while (uint32_t count = entry->Read(chunk, sizeof chunk))
            total += count;
        if (total != entry->GetSize())
            __builtin_trap();
        entry->Seek(0);
        CJString line;
        for (int lines = 0; lines < 4 && entry->ReadLine8(line); ++lines) {
        }
        delete entry;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::SetFatalSink(&TrapOnFatal);
    CZipDirectory directory;
    if (ReadInMemory(data, size, directory) != ZipDirectoryResult::Read)
        return 0;  // damaged (false) or compressed (fatal by design)
    if (!WriteScratch(data, size))
        return 0;

    {
        CZipArchive archive;
        if (!archive.Open(ScratchPath().c_str(), 1, "/", false, 0) ||
            archive.GetEntryCount() != directory.m_Entries.size())
            __builtin_trap();
        ReadEveryEntry(archive);

        // Rewrite the first entry in file order from empty; it moves last.
        if (archive.GetEntryCount() > 0) {
            const std::string name = archive.GetEntry(0)->m_FullName;
            if (CZipFileBuf* rewrite = archive.OpenEntry(name.c_str(), kFileCreate | kFileWrite)) {
                rewrite->Write(data, uint32_t(size < 300 ? size : 300));
                delete rewrite;
                CZipDirectory rewritten;
                std::vector<uint8_t> bytes = ReadScratch();
                if (ReadInMemory(bytes.data(), bytes.size(), rewritten) != ZipDirectoryResult::Read ||
                    rewritten.m_Entries.size() != archive.GetEntryCount())
                    __builtin_trap();
            }
        }
    }

    if (CFileBuf* member = OpenAppendedMember(ScratchPath().c_str(), "fuzz/appended.txt")) {
        member->Write("appended", 8);
        delete member;
        CZipDirectory appended;
        std::vector<uint8_t> bytes = ReadScratch();
        ReadInMemory(bytes.data(), bytes.size(), appended);
    }
    std::remove(ScratchPath().c_str());
    return 0;
}
