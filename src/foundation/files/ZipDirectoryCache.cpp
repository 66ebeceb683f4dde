#include "foundation/files/ZipDirectoryCache.h"

#include <cstring>
#include <iterator>
#include <mutex>
#include <vector>

#include "foundation/files/ZipArchive.h"

namespace {

// A few archives cover the one-off reads of a run; the entry cap bounds the
// memory a huge directory could hold on to.
constexpr size_t kKeptDirectories = 4;
constexpr size_t kMaxKeptEntries = 0x10000;

std::mutex g_lock;

// Newest last, room for one more than are kept so that keeping one never
// allocates. Never destroyed: archives closed by static destructors at exit
// may still hand their tables in.
std::vector<CZipCachedDirectory>& Kept()
{
    static auto* kept = [] {
        auto* made = new std::vector<CZipCachedDirectory>;
        made->reserve(kKeptDirectories + 1);
        return made;
    }();
    return *kept;
}

}  // namespace

void KeepZipDirectory(CZipCachedDirectory&& directory)
{
    if (directory.m_Entries.empty() || directory.m_Entries.size() > kMaxKeptEntries)
        return;
    std::lock_guard<std::mutex> guard(g_lock);
    std::vector<CZipCachedDirectory>& kept = Kept();
    kept.push_back(std::move(directory));
    if (kept.size() > kKeptDirectories)
        kept.erase(kept.begin());
}

bool TakeZipDirectory(const std::string& mountPoint, uint32_t fileSize, const uint8_t* tail, size_t tailLength,
                      CZipCachedDirectory* out)
{
    std::lock_guard<std::mutex> guard(g_lock);
    std::vector<CZipCachedDirectory>& all = Kept();
    for (auto kept = all.rbegin(); kept != all.rend(); ++kept) {
        if (tailLength != 0 && kept->m_FileSize == fileSize && kept->m_MountPoint == mountPoint
            && kept->m_Tail.size() == tailLength
            && std::memcmp(kept->m_Tail.data(), tail, tailLength) == 0) {
            *out = std::move(*kept);
            all.erase(std::next(kept).base());
            return true;
        }
    }
    return false;
}
