// The private program folder of the fuzz targets whose readers open files by
// name: a temporary folder made the current one for the whole process, with
// "Data" as the data folder. Each run writes its input where the reader looks
// for it; the folder goes when the process ends normally.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/files/FileNames.h"
#include "foundation/files/ZipFixture.h"
#include "platform/DiskNames.h"
#include "platform/OutsideTools.h"

namespace fuzz {

// Writes all of data into an open file from where it stands (the start, for
// a file just opened) and cuts the file to that length, then closes it. A
// write that fails leaves a run nothing to read, so it stops the process.
inline void WriteAllAndCut(int file, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    size_t written = 0;
    while (written < size) {
        const ssize_t step = ::write(file, bytes + written, size - written);
        if (step <= 0)
            __builtin_trap();
        written += size_t(step);
    }
    if (::ftruncate(file, off_t(size)) != 0)
        __builtin_trap();
    ::close(file);
}

class WorkFolder {
public:
    static WorkFolder& Get()
    {
        static WorkFolder s_Folder;
        return s_Folder;
    }

    // Writes relative (below the program folder), creating its folders.
    void Write(const std::string& relative, const void* data, size_t size) const
    {
        // A new file rather than a truncated one: ext4 flushes a file
        // truncated and rewritten at its close, which costs a run more than
        // its reading.
        std::error_code ignored;
        std::filesystem::remove(std::filesystem::path(m_Work.Path()) / relative, ignored);
        m_Work.Write(relative, std::string(static_cast<const char*>(data), size));
        platform::ClearDiskNameCache();
    }
    void Write(const std::string& relative, const std::string& bytes) const { Write(relative, bytes.data(), bytes.size()); }
    // The same, but a file already there (the last run's) is written over
    // and cut to the new length rather than removed and made anew, which
    // costs a run more than its reading; it is never cut to nothing before
    // the writing, which ext4 would flush at its close. The cached listings
    // are dropped all the same, so that names are looked up as after Write.
    // Only for a file nothing holds open between runs: an open handle would
    // see the new bytes, where after Write it keeps the old file.
    void WriteOver(const std::string& relative, const void* data, size_t size) const
    {
        const int file = ::open((m_Work.Path() + "/" + relative).c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
        struct stat status {};
        if (file < 0 || ::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
            if (file >= 0)
                ::close(file);
            Write(relative, data, size);
            return;
        }
        WriteAllAndCut(file, data, size);
        platform::ClearDiskNameCache();
    }
    // Removes a file or a whole folder; nothing when it is missing.
    void Remove(const std::string& relative) const
    {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(m_Work.Path()) / relative, ignored);
        platform::ClearDiskNameCache();
    }
    const std::string& Path() const { return m_Work.Path(); }

private:
    WorkFolder()
    {
        // A fuzz run converts nothing to JPEG: caches stay loss-less.
        platform::SetSystemToolsAllowed(false);
        std::filesystem::create_directories(std::filesystem::path(m_Work.Path()) / "Data");
        SetDataFolder("Data");
    }

    zipfixture::ScopedWorkFolder m_Work;
};

}  // namespace fuzz
