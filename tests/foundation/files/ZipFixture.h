// Stored-entry zip archives written byte by byte for the archive manager and
// enumeration tests, optionally appended to other bytes (a launcher copy)
// with every offset counted from the start of the whole file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <zlib.h>

#include "foundation/files/ArchiveManager.h"
#include "foundation/files/File.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/StartupMounts.h"
#include "platform/DiskNames.h"
#include "platform/TempFolder.h"

namespace zipfixture {

using Members = std::vector<std::pair<std::string, std::string>>; // name, data

inline void Put16(std::string& out, uint32_t v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

inline void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// 2021-06-15 12:30:10, local time.
constexpr uint16_t kDosDate = ((2021 - 1980) << 9) | (6 << 5) | 15;
constexpr uint16_t kDosTime = (12 << 11) | (30 << 5) | 5;

// The archive; offsets start at base (the length of what it is appended to).
inline std::string Build(const Members& members, uint32_t base = 0)
{
    std::string local;
    std::string central;
    for (const auto& [name, data] : members) {
        const uint32_t crc
            = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
        const uint32_t offset = base + uint32_t(local.size());
        Put32(local, 0x04034B50);
        Put16(local, 10);
        Put16(local, 0);
        Put16(local, 0);
        Put16(local, kDosTime);
        Put16(local, kDosDate);
        Put32(local, crc);
        Put32(local, uint32_t(data.size()));
        Put32(local, uint32_t(data.size()));
        Put16(local, uint32_t(name.size()));
        Put16(local, 0);
        local += name;
        local += data;

        Put32(central, 0x02014B50);
        Put16(central, 20);
        Put16(central, 10);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, kDosTime);
        Put16(central, kDosDate);
        Put32(central, crc);
        Put32(central, uint32_t(data.size()));
        Put32(central, uint32_t(data.size()));
        Put16(central, uint32_t(name.size()));
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put32(central, 0);
        Put32(central, offset);
        central += name;
    }
    std::string out = local + central;
    Put32(out, 0x06054B50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, uint32_t(members.size()));
    Put16(out, uint32_t(members.size()));
    Put32(out, uint32_t(central.size()));
    Put32(out, base + uint32_t(local.size()));
    Put16(out, 0);
    return out;
}

// Writes bytes to root/relative, creating the folders on the way.
inline void WriteFile(const std::string& root, const std::string& relative, const std::string& bytes)
{
    const std::filesystem::path path = std::filesystem::path(root) / relative;
    std::filesystem::create_directories(path.parent_path());
    TempFolder::Write(path.string(), bytes);
}

// A private current folder for one test: the program folder of the start-up
// mounts and the parent of its data folder. Everything the archive layer
// keeps process-wide is put back when it ends.
class ScopedWorkFolder {
public:
    ScopedWorkFolder()
        : m_Previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(m_Folder.Path());
        platform::ClearDiskNameCache();
    }
    ~ScopedWorkFolder()
    {
        UnmountAllArchives();
        SetStartupProgramPath(nullptr);
        SetDataFolder(".");
        std::filesystem::current_path(m_Previous);
        platform::ClearDiskNameCache();
    }
    ScopedWorkFolder(const ScopedWorkFolder&) = delete;
    ScopedWorkFolder& operator=(const ScopedWorkFolder&) = delete;

    const std::string& Path() const { return m_Folder.Path(); }
    void Write(const std::string& relative, const std::string& bytes) const
    {
        WriteFile(m_Folder.Path(), relative, bytes);
    }

private:
    std::filesystem::path m_Previous;
    TempFolder m_Folder;
};

// The whole content of a name as CFile reads it; "<none>" when it does not open.
inline std::string ReadName(const char* name, uint32_t modeFlags = kFileRead)
{
    CFile file;
    if (!file.Open(name, modeFlags))
        return "<none>";
    std::string bytes(file.GetSize(), '\0');
    bytes.resize(file.Read(bytes.data(), uint32_t(bytes.size())));
    file.Close();
    return bytes;
}

} // namespace zipfixture
