/*
 * Checks small operating system helpers: finding the program's folder and making it current,
 * scaled division, a shortened tick count and debug text output. The current folder, tick source
 * and debug sink are process-wide, so each test that changes one puts it back before it ends.
 */
#include "foundation/system/ModuleFolder.h"
#include "foundation/system/OsLayer.h"
#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// KeepFolderPart cuts the path in place after its last separator; a path without one, such as
// drova, is left whole.
TEST(ModuleFolder, FolderKeepsItsTrailingSeparator)
{
    struct Case {
        const char* path;
        const char* folder;
    };
    const Case cases[] = {
        { "C:\\Games\\x.exe", "C:\\Games\\" },
        { "/opt/drova/drova", "/opt/drova/" },
        { "a/b\\c/d", "a/b\\" }, // the last '\' wins over a later '/'
        { "drova", "drova" },
    };
    for (const Case& c : cases) {
        char path[64];
        std::strcpy(path, c.path);
        KeepFolderPart(path);
        EXPECT_STREQ(path, c.folder) << c.path;
    }

    char file[4096];
    char folder[4096];
    ASSERT_TRUE(GetModuleFilePath(file, sizeof file));
    ASSERT_TRUE(GetModuleFolder(folder, sizeof folder));
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    const size_t length = std::strlen(folder);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(folder[length - 1], '/');
    // The folder must be a prefix of the module's own path.
    EXPECT_EQ(std::strncmp(file, folder, length), 0);

    // Four bytes cannot hold the full path, so the call fails and empties the buffer instead of
    // leaving old or cut text in it.
    char tiny[4] = "old";
    EXPECT_FALSE(GetModuleFilePath(tiny, sizeof tiny));
    EXPECT_STREQ(tiny, "");
}

TEST(ModuleFolder, BecomesTheCurrentFolder)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    TempFolder elsewhere;
    // Start somewhere else, so that the change made below can be seen.
    std::filesystem::current_path(elsewhere.Path());
    char folder[4096];
    ASSERT_TRUE(GetModuleFolder(folder, sizeof folder));
    EXPECT_TRUE(SetCurrentFolderToModuleFolder());
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder));
    std::filesystem::current_path(previous);
}

TEST(OsLayer, MulDivShifted)
{
    // The first number times 2 to the shift, divided by the second: 3 * 256 / 4 = 192.
    EXPECT_EQ(MulDivShifted(3, 4, 8), 192);
    EXPECT_EQ(MulDivShifted(1, 3, 1), 1); // 2/3 to the nearest integer
    EXPECT_EQ(MulDivShifted(-1, 4, 1), -1); // -1/2: halves go away from zero
    EXPECT_EQ(MulDivShifted(5, 1, 32), 5); // the shift is taken modulo 32
    EXPECT_EQ(MulDivShifted(1, 0, 4), -1); // divisor 0
    // 2^20 * 2^12 is 2^32, too big for 32 bits. The -1 returned is also a possible quotient, as
    // two lines of this test show, so it does not prove an error by itself.
    EXPECT_EQ(MulDivShifted(1 << 20, 1, 12), -1); // does not fit
    // A shift of 31 is the 32-bit factor -2^31.
    EXPECT_EQ(MulDivShifted(-1, 2, 31), 1073741824);
}

TEST(OsLayer, TickKeepsItsLow24Bits)
{
    static uint32_t tick = 0;
    platform::SetTickSource([] { return tick; });
    // The top byte is dropped, so this count restarts every 2^24 ms, about 4.7 hours.
    tick = 0x12345678u;
    EXPECT_EQ(GetTickCount24(), 0x345678u);
    tick = 0xFFFFFFFFu;
    EXPECT_EQ(GetTickCount24(), 0xFFFFFFu);
    tick = 0x01000000u;
    EXPECT_EQ(GetTickCount24(), 0u);
    platform::SetTickSource(nullptr);
}

TEST(OsLayer, DebugTextReachesTheSink)
{
    static std::string seen;
    seen.clear();
    platform::SetDebugSink([](const char* text, void*) { seen += text; }, nullptr);
    OutputDebugText("loading\n");
    // Null adds nothing, which the exact comparison below confirms.
    OutputDebugText(nullptr);
    platform::SetDebugSink(nullptr, nullptr);
    EXPECT_EQ(seen, "loading\n");
}

} // namespace
