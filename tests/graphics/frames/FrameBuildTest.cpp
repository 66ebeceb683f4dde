// Building frames from source images into caches: when a cache is used,
// when it is rebuilt, and that a cache in a mounted archive always wins.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/files/ArchiveManager.h"
#include "foundation/files/DataFileFault.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/text/String.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameBuild.h"
#include "graphics/frames/FrameFileTestSupport.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "graphics/frames/images/TgaFileIO.h"

using namespace framefiles;
namespace fs = std::filesystem;

namespace {

class FrameBuildTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetDataFolder((m_Work.Path() + "/Data").c_str());
        SetFrameBitDepth(32);
        fs::create_directories(DataPath("Resources"));
    }
    void TearDown() override { SetFrameBitDepth(0); }

    std::string DataPath(const std::string& name) const { return m_Work.Path() + "/Data/" + name; }

    // Saves a 32-bit RLE TGA of the pattern, dated seconds from now.
    void WriteSource(const char* name, uint32_t seed, int seconds)
    {
        CFrame frame;
        MakePattern(frame, 6, 4, seed);
        CTGAFileIO writer;
        ASSERT_TRUE(writer.Save(frame, name, 0));
        SetTime(name, seconds);
    }
    void SetTime(const char* name, int seconds)
    {
        fs::last_write_time(DataPath(name), fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
    }

    // Loads "Resources/ship" through a chain that keeps frames plain and
    // says which pattern seed it shows (-1 for none).
    int LoadedSeed()
    {
        CFrameFilter chain(CFrameFilter::kHead);
        CFrame frame;
        if (!frame.LoadOrBuild("Resources", "ship", &chain, 0, 0))
            return -1;
        for (int seed = 0; seed < 4; ++seed) {
            CFrame expected;
            MakePattern(expected, 6, 4, uint32_t(seed));
            if (DescribeDifference(frame, expected).empty())
                return seed;
        }
        return -2;
    }

    zipfixture::ScopedWorkFolder m_Work;
};

TEST_F(FrameBuildTest, CacheIsWrittenThenUsedUntilTheSourceOrPropertyFileIsNewer)
{
    EXPECT_EQ(LoadedSeed(), -1);  // nothing there yet
    WriteSource("Resources/-ship.TGA", 1, -100);
    EXPECT_EQ(LoadedSeed(), 1);  // found under the name without "-"
    ASSERT_TRUE(fs::exists(DataPath("Cache/Resources/ship.Frame")));

    // An older source does not touch the cache; another process loads it
    // even with the source gone.
    WriteSource("Resources/-ship.TGA", 2, -50);
    EXPECT_EQ(LoadedSeed(), 1);
    fs::remove(DataPath("Resources/-ship.TGA"));
    EXPECT_EXIT(std::exit(LoadedSeed() == 1 ? 0 : 1), testing::ExitedWithCode(0), "");

    // A newer property file rebuilds from the source.
    WriteSource("Resources/ship.TGA", 2, -50);
    TempFolder::Write(DataPath("Resources/ship.txt"), "");
    SetTime("Resources/ship.txt", 100);
    EXPECT_EQ(LoadedSeed(), 2);

    // A newer source too.
    WriteSource("Resources/ship.TGA", 3, 200);
    EXPECT_EQ(LoadedSeed(), 3);
}

TEST_F(FrameBuildTest, ACacheInAMountedArchiveWinsOverANewerSource)
{
    WriteSource("Resources/ship.TGA", 1, -100);
    ASSERT_EQ(LoadedSeed(), 1);
    m_Work.Write("pack.zip", zipfixture::Build({{"Cache/Resources/ship.Frame",
                                                 TempFolder::Read(DataPath("Cache/Resources/ship.Frame"))}}));
    WriteSource("Resources/ship.TGA", 2, 100);
    fs::remove(DataPath("Cache/Resources/ship.Frame"));
    ASSERT_TRUE(CArchiveManager::Get().Mount("pack.zip", 1, 0, "/", false, kFileBaseFolder));
    SetArchivesMounted(true);
    EXPECT_EQ(LoadedSeed(), 1);
}

// Caches are derived: a damaged one is deleted and built again from the
// source, with a line on standard error; with no source left it is the
// fault, noted with its path and reason for the library's report.
TEST_F(FrameBuildTest, ADamagedCacheIsBuiltAgainFromItsSourceOrIsTheNotedFault)
{
    WriteSource("Resources/ship.TGA", 1, -100);
    ASSERT_EQ(LoadedSeed(), 1);
    const std::string cache = DataPath("Cache/Resources/ship.Frame");
    const std::string intact = TempFolder::Read(cache);
    const struct {
        const char* m_pDamage;
        std::string m_Bytes;
        const char* m_pReason;
    } damages[] = {
        { "shorter than its hot spot", "\x01\x02", "it ends before its hot spot" },
        { "an unknown packing", std::string(8, '\0') + "\x01garbage", "its packed image does not unpack" },
        { "cut short", intact.substr(0, intact.size() - 6), "it ends before the image size" },
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.m_pDamage);
        TempFolder::Write(cache, damage.m_Bytes);
        testing::internal::CaptureStderr();
        EXPECT_EQ(LoadedSeed(), 1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("The cache file \"" + cache + "\" does not read (the frame cache is damaged: "
                      + damage.m_pReason + "): it was deleted and is built again from its source."),
            std::string::npos)
            << said;
        EXPECT_EQ(TempFolder::Read(cache), intact);

        fs::rename(DataPath("Resources/ship.TGA"), DataPath("ship.TGA"));
        TempFolder::Write(cache, damage.m_Bytes);
        ClearDataFileFault();
        EXPECT_EQ(LoadedSeed(), -1);
        CJString path;
        CJString reason;
        ASSERT_TRUE(GetDataFileFault(path, reason));
        EXPECT_EQ(std::string(path.GetCString()), cache);
        EXPECT_EQ(
            std::string(reason.GetCString()), std::string("the frame cache is damaged: ") + damage.m_pReason);
        EXPECT_EQ(TempFolder::Read(cache), damage.m_Bytes) << "the only copy is kept";
        fs::rename(DataPath("ship.TGA"), DataPath("Resources/ship.TGA"));
    }
}

TEST_F(FrameBuildTest, WithoutAWritableCacheTheBuiltFrameKeepsItsSourceAndThePostCacheFiltersRun)
{
    WriteSource("Resources/ship.TGA", 1, -100);
    TempFolder::Write(DataPath("Cache"), "a file where the folder should be");
    EXPECT_EQ(LoadedSeed(), 1);

    // The chain's depth change runs after the cache: the frame ends at the
    // frame depth.
    SetFrameBitDepth(16);
    CFrame frame;
    ASSERT_TRUE(frame.LoadOrBuild("Resources", "ship", nullptr, 0, 0));
    EXPECT_EQ(frame.GetBitDepth(), 16u);
}

TEST(FrameBuildSettings, FileKindFollowsCompressionAndDepth)
{
    EXPECT_STREQ(GetFrameFileKind(), "FRAME");
    SetFrameCompression(false);
    const struct {
        uint32_t depth;
        const char* kind;
    } cases[] = {{8, "frm"}, {16, "frm16"}, {24, "frm24"}, {32, "frm32"}};
    for (const auto& c : cases) {
        SetFrameBitDepth(c.depth);
        EXPECT_STREQ(GetFrameFileKind(), c.kind);
    }
    SetFrameBitDepth(0);
    EXPECT_STREQ(GetFrameFileKind(), "frm");
    SetFrameCompression(true);
    EXPECT_STREQ(GetFrameImageFileMasks(), "TGA,RLA,PNG");
    EXPECT_EQ(GetFrameCacheJpegQuality(), 65);
}

TEST_F(FrameBuildTest, LoadFrameObjectGivesAFrameOrNull)
{
    WriteSource("Resources/ship.TGA", 1, -100);
    CFrameFilter chain(CFrameFilter::kHead);
    CFrame* frame = LoadFrameObject("Resources", "ship", &chain, 0, 0, nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetWidth(), 6);
    delete frame;
    // A plain frame does not write its defaults.
    EXPECT_FALSE(fs::exists(DataPath("Resources/ship.txt")));
    EXPECT_EQ(LoadFrameObject("Resources", "nothing", &chain, 0, 0, nullptr), nullptr);
}

}  // namespace
