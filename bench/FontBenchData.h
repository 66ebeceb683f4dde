// The font benchmarks' data folder: a private current folder holding
// Debian's DejaVu Sans as Resources/!default.ttf, the default family.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "ui/fonts/FontFileList.h"

namespace fontbench {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Removed again when the process ends.
struct SFontDataFolder {
    std::string m_Path;
    ~SFontDataFolder()
    {
        std::error_code ignored;
        if (!m_Path.empty())
            std::filesystem::remove_all(m_Path, ignored);
    }
};

// Made once per process; the font file list is filled from it. False (with
// a message) when the font is not installed.
inline bool EnterFontDataFolder()
{
    static SFontDataFolder s_folder;
    static const bool s_ready = [] {
        if (!std::filesystem::exists(kDejaVuSans)) {
            std::fprintf(stderr, "%s is missing (package fonts-dejavu-core)\n", kDejaVuSans);
            return false;
        }
        std::string folder = (std::filesystem::temp_directory_path() / "drova-font-bench-XXXXXX").string();
        if (!mkdtemp(folder.data()))
            return false;
        s_folder.m_Path = folder;
        std::filesystem::create_directories(folder + "/Resources");
        std::filesystem::copy_file(kDejaVuSans, folder + "/Resources/!default.ttf");
        std::filesystem::current_path(folder);
        LoadFontFileList();
        return true;
    }();
    return s_ready;
}

} // namespace fontbench
