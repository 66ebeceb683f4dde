// The private program folder of the fuzz targets whose readers open files by
// name: a temporary folder made the current one for the whole process, with
// "Data" as the data folder. Each run writes its input where the reader looks
// for it; the folder goes when the process ends normally.
#pragma once

#include <filesystem>
#include <string>

#include "foundation/files/FileNames.h"
#include "foundation/files/ZipFixture.h"
#include "platform/DiskNames.h"
#include "platform/OutsideTools.h"

namespace fuzz {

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
