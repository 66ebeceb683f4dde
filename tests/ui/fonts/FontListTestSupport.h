// Fonts look their default family "!default.ttf" up in the font file list,
// which is filled once per process. Filled from the configured test font
// folder, it names "!default.ttf" whichever test asks first; a test that
// renders TrueType glyphs also needs Resources/!default.ttf in its own
// current folder (CopyDefaultFontHere).
#pragma once

#include <filesystem>

#include "ui/fonts/FontFileList.h"

namespace fontlist_test {

inline void LoadTestFontFileList()
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(DROVA_TEST_FONT_DATA_DIR);
    LoadFontFileList();
    std::filesystem::current_path(previous);
}

inline void CopyDefaultFontHere()
{
    std::filesystem::create_directories("Resources");
    std::filesystem::copy_file(DROVA_TEST_FONT_DATA_DIR "/Resources/!default.ttf", "Resources/!default.ttf",
        std::filesystem::copy_options::overwrite_existing);
    LoadTestFontFileList();
}

} // namespace fontlist_test
