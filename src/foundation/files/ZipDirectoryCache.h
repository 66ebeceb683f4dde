// The entry tables of read-only archives closed moments ago. An archive
// opened for one read and closed again (a one-off read of an entry) would
// otherwise decode, copy and sort its whole directory every time. A table is
// kept only when the archive's tail (the last bytes of the file, read anyway
// for the end record) holds the whole directory, and handed back only for
// the same mount point, file size and tail bytes: the table is made from
// nothing else, so no file time is trusted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/ZipNameIndex.h"

struct CZipEntry;

struct CZipCachedDirectory {
    std::string m_MountPoint;
    uint32_t m_FileSize = 0;
    std::vector<uint8_t> m_Tail;
    std::vector<std::unique_ptr<CZipEntry>> m_Entries;  // file order
    CZipNameIndex m_Names;
    uint32_t m_EndSignature = 0;
};

// Keeps the table (the oldest kept ones make room).
void KeepZipDirectory(CZipCachedDirectory&& directory);
// Moves out a kept table made from the same bytes; false when none.
bool TakeZipDirectory(const std::string& mountPoint, uint32_t fileSize, const uint8_t* tail, size_t tailLength,
                      CZipCachedDirectory* out);
