#include "platform/TemporaryFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform {

namespace {

// Names left by a crashed run of the same pid are skipped, not reused.
constexpr int kMaxAttempts = 100;

std::atomic<unsigned> g_counter { 0 };

} // namespace

TemporaryFile CreateTemporaryFileBeside(const std::string& path, unsigned permissions)
{
    TemporaryFile file;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        file.m_Path = path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(++g_counter);
        file.m_Descriptor = open(file.m_Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
        if (file.m_Descriptor >= 0)
            return file;
        file.m_Error = errno;
        if (file.m_Error != EEXIST)
            break;
    }
    file.m_Path.clear();
    return file;
}

} // namespace platform
