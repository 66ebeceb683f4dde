#include "platform/TemporaryFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/DiskNames.h"

namespace platform {

namespace {

// Names left by a crashed run of the same pid are skipped, not reused.
constexpr int kMaxAttempts = 100;

std::atomic<unsigned> g_counter { 0 };

bool IsAllDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

std::optional<long> LeftoverWriterOf(std::string_view fileName, std::string_view entry)
{
    constexpr std::string_view kMark = ".tmp";
    if (entry.size() <= fileName.size() + kMark.size() || entry.substr(0, fileName.size()) != fileName
        || entry.substr(fileName.size(), kMark.size()) != kMark)
        return std::nullopt;
    const std::string_view tail = entry.substr(fileName.size() + kMark.size());
    const size_t dash = tail.find('-');
    if (dash == std::string_view::npos || !IsAllDigits(tail.substr(0, dash)) || !IsAllDigits(tail.substr(dash + 1))
        || dash > 9)
        return std::nullopt;
    return std::strtol(std::string(tail.substr(0, dash)).c_str(), nullptr, 10);
}

void RemoveLeftoverTemporaryFiles(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    // The folder's cached listing stands in for reading it: a folder of
    // many files written one after another would otherwise be read once per
    // file. A listing is read again whenever the folder changed other than
    // through this layer.
    const long self = getpid();
    for (const std::string& entry : ListDiskNamesStartingWith(folder, fileName + ".tmp")) {
        const std::optional<long> writer = LeftoverWriterOf(fileName, entry);
        // A file of a live process may be a save in progress (ours on
        // another thread, or a tool's): only a dead writer's file is left
        // over.
        if (!writer || *writer == self || *writer <= 0 || kill(static_cast<pid_t>(*writer), 0) == 0
            || errno != ESRCH)
            continue;
        const std::string leftover = folder + entry;
        if (unlink(leftover.c_str()) == 0)
            NoteDiskChange(leftover);
    }
}

TemporaryFile CreateTemporaryFileBeside(const std::string& path, unsigned permissions)
{
    RemoveLeftoverTemporaryFiles(path);
    return CreateTemporaryFileInNewFolder(path, permissions);
}

TemporaryFile CreateTemporaryFileInNewFolder(const std::string& path, unsigned permissions)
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
