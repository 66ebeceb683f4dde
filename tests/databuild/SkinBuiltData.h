// The data folder the build made, copied once per suite into a temporary
// folder (loading frames and sequences writes caches beside them) with the
// engine's libraries opened over the copy as the game opens them, and every
// frame built at 32 bits as on a normal screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "DataLibraries.h"
#include "graphics/frames/FrameBitDepth.h"
#include "platform/TempFolder.h"

namespace skin_test {

class SkinBuiltDataTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(std::filesystem::is_directory(DROVA_BUILT_DATA_DIR))
            << "the build makes " DROVA_BUILT_DATA_DIR;
        s_pFolder = std::make_unique<TempFolder>();
        s_Data = s_pFolder->Path() + "/Data";
        std::filesystem::copy(DROVA_BUILT_DATA_DIR, s_Data, std::filesystem::copy_options::recursive);
        s_SavedDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
        OpenDataLibraries(s_Data.c_str());
    }
    static void TearDownTestSuite()
    {
        SetFrameBitDepth(s_SavedDepth);
        s_pFolder.reset();
    }

    static const std::string& Data() { return s_Data; }

private:
    inline static std::unique_ptr<TempFolder> s_pFolder;
    inline static std::string s_Data;
    inline static uint32_t s_SavedDepth = 32;
};

} // namespace skin_test
