#include "foundation/files/ZipDirectoryCache.h"

#include <cstring>
#include <deque>
#include <mutex>

#include "foundation/files/ZipArchive.h"

namespace {

// A few archives cover the one-off reads of a run; the entry cap bounds the
// memory a huge directory could hold on to.
constexpr size_t kKeptDirectories = 4;
constexpr size_t kMaxKeptEntries = 0x10000;

std::mutex g_lock;

// Newest first. Never destroyed: archives closed by static destructors at
// exit may still hand their tables in.
std::deque<CZipCachedDirectory>& Kept()
{
    static auto* kept = new std::deque<CZipCachedDirectory>;
    return *kept;
}

}  // namespace

void KeepZipDirectory(CZipCachedDirectory&& directory)
{
    if (directory.m_Entries.empty() || directory.m_Entries.size() > kMaxKeptEntries)
        return;
    std::lock_guard<std::mutex> guard(g_lock);
    std::deque<CZipCachedDirectory>& kept = Kept();
    kept.push_front(std::move(directory));
    if (kept.size() > kKeptDirectories)
        kept.pop_back();
}

bool TakeZipDirectory(const std::string& mountPoint, uint32_t fileSize, const uint8_t* tail, size_t tailLength,
                      CZipCachedDirectory* out)
{
    std::lock_guard<std::mutex> guard(g_lock);
    std::deque<CZipCachedDirectory>& all = Kept();
    for (auto kept = all.begin(); kept != all.end(); ++kept) {
        if (tailLength != 0 && kept->m_FileSize == fileSize && kept->m_MountPoint == mountPoint
            && kept->m_Tail.size() == tailLength
            && std::memcmp(kept->m_Tail.data(), tail, tailLength) == 0) {
            *out = std::move(*kept);
            all.erase(kept);
            return true;
        }
    }
    return false;
}
