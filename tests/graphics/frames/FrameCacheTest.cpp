// Image blobs and cache files: the lossless form byte by byte, the JPEG form
// through a stand-in converter and through our own, with the planes packed
// on a thread of their own and on the calling thread, and damaged blobs that
// must only fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/files/CompressedBlock.h"
#include "foundation/files/File.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/memory/LittleEndian.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBuild.h"
#include "graphics/frames/FrameFileTestSupport.h"
#include "graphics/frames/images/JpegConverter.h"
#include "graphics/frames/images/JpegFileCodec.h"
#include "foundation/math/Color.h"
#include "platform/OutsideTools.h"
#include "platform/Process.h"

using namespace framefiles;

namespace {

// The cache writer packs the planes on a thread of its own only when the
// calling thread may use another core; fn runs both ways.
void ForEachPackingMode(const std::function<void()>& fn)
{
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    {
        SCOPED_TRACE("packed on the calling thread");
        fn();
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    SCOPED_TRACE("packed on every core there is");
    fn();
}

std::string BlobOf(CFrame& frame, bool noJpeg = false)
{
    CFile file;
    OpenMemory(file);
    EXPECT_TRUE(frame.WriteImageBlob(file, 65, noJpeg));
    return Contents(file);
}

TEST(FrameCache, LosslessBlobHoldsDeltaCodedPlanesInRedGreenBlueAlphaOrder)
{
    CFrame frame;
    MakePattern(frame, 3, 2);
    const std::string blob = BlobOf(frame);
    ASSERT_EQ(uint8_t(blob[0]), 1);

    CFile file;
    OpenMemory(file, blob);
    file.Seek(1);
    uint32_t size = 0;
    uint8_t* planes = ReadCompressedBlock(file, &size);
    ASSERT_NE(planes, nullptr);
    ASSERT_EQ(size, 4u * 6);
    uint8_t tail[8];
    ASSERT_EQ(file.Read(tail, 8), 8u);
    EXPECT_EQ(LoadLittleU32(tail), 3u);
    EXPECT_EQ(LoadLittleU32(tail + 4), 2u);
    EXPECT_EQ(file.Tell(), file.GetSize());

    const uint32_t channelOfPlane[4] = {2, 1, 0, 3};
    for (uint32_t plane = 0; plane < 4; ++plane) {
        uint8_t previous = 0;
        for (uint32_t i = 0; i < 6; ++i) {
            const uint8_t value = frame.GetPixels()[i * 4 + channelOfPlane[plane]];
            const uint8_t expected = i == 0 ? value : uint8_t(value - previous);
            EXPECT_EQ(planes[plane * 6 + i], expected) << "plane " << plane << " byte " << i;
            previous = value;
        }
    }
    std::free(planes);

    CFrame read;
    OpenMemory(file, blob);
    ASSERT_TRUE(read.ReadImageBlob(file));
    EXPECT_EQ(DescribeDifference(read, frame), "");
}

TEST(FrameCache, WithoutTheConverterEveryBlobIsLossless)
{
    ASSERT_FALSE(IsJpegConverterPresent());
    CFrame frame;
    MakePattern(frame, 64, 64);
    EXPECT_EQ(uint8_t(BlobOf(frame)[0]), 1);
    EXPECT_EQ(uint8_t(BlobOf(frame, true)[0]), 1);
}

TEST(FrameCache, DamagedBlobsFailWithoutPixels)
{
    CFrame frame;
    MakePattern(frame, 4, 4);
    const std::string good = BlobOf(frame);
    auto withU32 = [](std::string blob, size_t fromEnd, uint32_t value) {
        StoreLittleU32(reinterpret_cast<uint8_t*>(blob.data()) + blob.size() - fromEnd, value);
        return blob;
    };
    const struct {
        const char* name;
        std::string blob;
    } cases[] = {
        {"empty", ""},
        {"width unlike the planes", withU32(good, 8, 5)},
        {"height unlike the planes", withU32(good, 4, 3)},
        {"zero size", withU32(withU32(good, 8, 0), 4, 0)},
        {"cut in the planes", good.substr(0, good.size() / 2)},
        {"cut in the size", good.substr(0, good.size() - 2)},
        {"JPEG form that is no JPEG", std::string("\0\x10\0\0\0garbagegarbage", 20)},
        {"JPEG length past the end", std::string("\0\xFF\xFF\0\0", 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFile file;
        OpenMemory(file, c.blob);
        CFrame read;
        MakePattern(read, 2, 2);
        EXPECT_FALSE(read.ReadImageBlob(file));
        EXPECT_EQ(read.GetPixels(), nullptr);
    }
}

// Runs with the data folder in a private work folder.
class FrameCacheFileTest : public testing::Test {
protected:
    void SetUp() override { SetDataFolder((m_Work.Path() + "/Data").c_str()); }

    zipfixture::ScopedWorkFolder m_Work;
};

TEST_F(FrameCacheFileTest, CacheKeepsTheHotSpotAndEveryPixelOfAnyDepth)
{
    CFrame frame;
    MakePattern(frame, 5, 4);
    frame.SetOffset(-3, 2);
    ASSERT_TRUE(frame.SaveFrameCache("Resources/sub", "ship", 65, false));
    const std::string bytes = TempFolder::Read(m_Work.Path() + "/Data/Cache/Resources/sub/ship.Frame");
    ASSERT_GE(bytes.size(), 9u);
    EXPECT_EQ(int32_t(LoadLittleU32(reinterpret_cast<const uint8_t*>(bytes.data()))), -3);
    EXPECT_EQ(int32_t(LoadLittleU32(reinterpret_cast<const uint8_t*>(bytes.data()) + 4)), 2);

    CFrame read;
    ASSERT_TRUE(read.LoadFrameCache("Resources/sub", "ship"));
    EXPECT_EQ(DescribeDifference(read, frame), "");
    EXPECT_FALSE(read.LoadFrameCache("Resources/sub", "missing"));

    // A 24-bit frame is cached as opaque 32-bit pixels.
    CFrame opaque;
    opaque.Create(2, 1, 24);
    opaque.GetPixels()[0] = 7;
    ASSERT_TRUE(opaque.SaveFrameCache("Resources", "flat", 65, false));
    ASSERT_TRUE(read.LoadFrameCache("Resources", "flat"));
    ASSERT_EQ(read.GetBitDepth(), 32u);
    EXPECT_EQ(read.GetPixels()[0], 7);
    EXPECT_EQ(read.GetPixels()[3], 255);
}

// A stand-in converter installed under the work folder: it checks that the
// frame arrived as a TGA and answers with a JPEG the test encoded.
class JpegConverterTest : public FrameCacheFileTest {
protected:
    void SetUp() override
    {
        FrameCacheFileTest::SetUp();
        const std::string tool = m_Work.Path() + "/Utilities/ImageMagick/convert.exe";
        zipfixture::WriteFile(m_Work.Path(), "Utilities/ImageMagick/convert.exe",
                              "#!/bin/sh\n"
                              "[ \"$1\" = -quality ] && [ \"$2\" = 40 ] && [ -s \"$3\" ] || exit 1\n"
                              "cp prepared.jpg \"$4\"\n");
        std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
        SetJpegConverterFolder((m_Work.Path() + "/").c_str());
    }
    void TearDown() override { SetJpegConverterFolder(platform::GetProgramFolder().c_str()); }
    void CheckJpegFormOfNoise();
};

TEST_F(JpegConverterTest, JpegFormIsChosenWhenClearlySmallerAndReadsBackWithExactAlpha)
{
    ForEachPackingMode([&] { CheckJpegFormOfNoise(); });
}

void JpegConverterTest::CheckJpegFormOfNoise()
{
    // Noise packs badly without loss; the JPEG of a flat grey is tiny.
    CFrame frame;
    frame.Create(64, 64, 32);
    uint32_t seed = 12345;
    for (uint32_t i = 0; i < 64 * 64 * 4; ++i) {
        seed = seed * 1103515245 + 12345;
        frame.GetPixels()[i] = uint8_t(seed >> 16);
    }
    std::string grey(64 * 64 * 3, char(128));
    CFile jpeg;
    ASSERT_TRUE(jpeg.Open((m_Work.Path() + "/prepared.jpg").c_str(), kFileCreate | kFileWrite));
    ASSERT_TRUE(EncodeJpeg(jpeg, reinterpret_cast<const uint8_t*>(grey.data()), 64, 64, 90));
    jpeg.Close();

    ASSERT_TRUE(IsJpegConverterPresent());
    CFile file;
    OpenMemory(file);
    ASSERT_TRUE(frame.WriteImageBlob(file, 40, false));
    const std::string blob = Contents(file);
    ASSERT_EQ(uint8_t(blob[0]), 0);
    EXPECT_FALSE(std::filesystem::exists(m_Work.Path() + "/TempFrameToJPEG.TGA"));
    EXPECT_FALSE(std::filesystem::exists(m_Work.Path() + "/TempJPEGedFrame.jpg"));

    CFrame read;
    OpenMemory(file, blob);
    ASSERT_TRUE(read.ReadImageBlob(file));
    ASSERT_EQ(read.GetWidth(), 64);
    for (uint32_t i = 0; i < 64 * 64; ++i) {
        ASSERT_EQ(read.GetPixels()[i * 4 + 3], frame.GetPixels()[i * 4 + 3]) << i;
        ASSERT_NEAR(read.GetPixels()[i * 4 + 1], 128, 2) << i;
    }

    // The no-JPEG switches keep the lossless form.
    EXPECT_EQ(uint8_t(BlobOf(frame, true)[0]), 1);
    SetNoJpegFrames(true);
    EXPECT_EQ(uint8_t(BlobOf(frame)[0]), 1);
    SetNoJpegFrames(false);
}

TEST_F(JpegConverterTest, AFailingConverterLeavesTheLosslessFormAndNoFiles)
{
    // No prepared.jpg: the tool exits without a result.
    CFrame frame;
    MakePattern(frame, 8, 8);
    EXPECT_EQ(uint8_t(BlobOf(frame)[0]), 1);
    EXPECT_FALSE(std::filesystem::exists(m_Work.Path() + "/TempFrameToJPEG.TGA"));
}

// The JPEG form wins exactly when (J + 200) x 100 / 95 is below the lossless
// size L, J being the size of the JPEG form. The planes here pack in several
// slices, and packing stops early once L is sure to lose; the boundary must
// not move for that.
TEST_F(JpegConverterTest, TheMarginDecidesAtItsExactBoundary)
{
    CFrame frame;
    frame.Create(160, 120, 32);
    uint32_t seed = 4242;
    for (uint32_t i = 0; i < 160 * 120; ++i) {
        uint8_t* pixel = frame.GetPixels() + size_t(i) * 4;
        for (int c = 0; c < 3; ++c) {
            seed = seed * 1103515245 + 12345;
            pixel[c] = uint8_t(seed >> 16);
        }
        pixel[3] = 255;
    }
    const double lossless = double(BlobOf(frame, true).size());
    // The stand-in answers with any bytes; only their count matters here.
    auto blobWithStream = [&](size_t streamSize) {
        zipfixture::WriteFile(m_Work.Path(), "prepared.jpg", std::string(streamSize, 'J'));
        CFile file;
        OpenMemory(file);
        EXPECT_TRUE(frame.WriteImageBlob(file, 40, false));
        return Contents(file);
    };
    const std::string probe = blobWithStream(100);
    ASSERT_EQ(uint8_t(probe[0]), 0);
    const size_t aroundStream = probe.size() - 100;
    // The largest J that still wins, and the stream sizes on either side.
    size_t winning = size_t(lossless * 95.0 / 100.0) - 200 + 2;
    while ((double(winning) + 200.0) * 100.0 / 95.0 >= lossless)
        --winning;
    struct Case {
        size_t jpegSize;
        uint8_t kind;
    };
    ForEachPackingMode([&] {
        for (const Case& c : { Case { winning, 0 }, Case { winning + 1, 1 }, Case { winning - 1, 0 } }) {
            SCOPED_TRACE(testing::Message() << "JPEG form of " << c.jpegSize << " bytes, lossless " << lossless);
            const std::string blob = blobWithStream(c.jpegSize - aroundStream);
            ASSERT_EQ(uint8_t(blob[0]), c.kind);
            EXPECT_EQ(blob.size(), c.kind == 0 ? c.jpegSize : size_t(lossless));
        }
    });
}

// Before the alpha plane is packed the JPEG form's size is only known
// within bounds; a lossless form under the lower one, or over the upper one,
// decides without it. Either way the blob is the one the whole comparison
// picks: the lossless form byte for byte, or a JPEG form whose alpha reads
// back exactly.
TEST_F(JpegConverterTest, ChoosingBeforeTheAlphaPlaneIsPackedPicksTheSameForm)
{
    // Flat colours with a soft alpha ramp: tiny without loss.
    CFrame flat;
    flat.Create(64, 64, 32);
    for (uint32_t i = 0; i < 64 * 64; ++i) {
        uint8_t* pixel = flat.GetPixels() + size_t(i) * 4;
        pixel[0] = 40;
        pixel[1] = 80;
        pixel[2] = 120;
        pixel[3] = uint8_t(i % 64 * 4);
    }
    // Noise with noisy alpha: large without loss, and its alpha plane packs
    // to almost its own size.
    CFrame noise;
    noise.Create(64, 64, 32);
    uint32_t seed = 777;
    for (uint32_t i = 0; i < 64 * 64 * 4; ++i) {
        seed = seed * 1103515245 + 12345;
        noise.GetPixels()[i] = uint8_t(seed >> 16);
    }
    const std::string flatLossless = BlobOf(flat, true);
    const std::string noiseLossless = BlobOf(noise, true);
    struct Case {
        const char* name;
        CFrame* frame;
        size_t streamSize;
        uint8_t kind;
    };
    const Case cases[] = {
        { "a stream longer than the lossless form", &flat, flatLossless.size(), 1 },
        { "a short stream against the flat picture", &flat, 10, 1 },
        { "a short stream against noise", &noise, 100, 0 },
        // The alpha plane of noise decides: with it the JPEG form is longer.
        { "a stream that wins only without the alpha plane", &noise, noiseLossless.size() * 95 / 100 - 200 - 64 * 64 / 2, 1 },
    };
    ForEachPackingMode([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            zipfixture::WriteFile(m_Work.Path(), "prepared.jpg", std::string(c.streamSize, 'J'));
            CFile file;
            OpenMemory(file);
            ASSERT_TRUE(c.frame->WriteImageBlob(file, 40, false));
            const std::string blob = Contents(file);
            ASSERT_EQ(uint8_t(blob[0]), c.kind);
            if (c.kind == 1) {
                EXPECT_EQ(blob, c.frame == &flat ? flatLossless : noiseLossless);
                continue;
            }
            // The stream is no JPEG, so only the alpha plane can be read back.
            const uint32_t streamEnd = 1 + LoadLittleU32(reinterpret_cast<const uint8_t*>(blob.data()) + 1);
            ASSERT_EQ(streamEnd, 1 + 4 + c.streamSize);
            CFile alphaFile;
            OpenMemory(alphaFile, blob.substr(streamEnd));
            uint32_t count = 0;
            uint8_t* alpha = ReadCompressedBlock(alphaFile, &count);
            ASSERT_NE(alpha, nullptr);
            ASSERT_EQ(count, 64u * 64);
            uint8_t previous = 0;
            for (uint32_t i = 0; i < count; ++i) {
                previous = uint8_t(previous + alpha[i]);
                ASSERT_EQ(previous, c.frame->GetPixels()[i * 4 + 3]) << i;
            }
            std::free(alpha);
        }
    });
}



// Our own converter in the converter's place (no program is installed in
// the test's folder), working in that folder.
class OwnJpegConverterTest : public FrameCacheFileTest {
protected:
    void SetUp() override
    {
        FrameCacheFileTest::SetUp();
        platform::SetSystemToolsAllowed(true);
        SetJpegConverterFolder((m_Work.Path() + "/").c_str());
    }
    void TearDown() override
    {
        platform::SetSystemToolsAllowed(false);
        SetJpegConverterFolder(platform::GetProgramFolder().c_str());
    }
    std::string CacheFile(const char* name) const { return m_Work.Path() + "/Data/Cache/Art/" + name + ".Frame"; }
};

// A soft picture with grain: without loss the grain costs bits in every
// pixel, the JPEG form drops it. Alpha runs across the picture.
void MakeGrainyPicture(CFrame& frame)
{
    frame.Create(96, 64, 32);
    uint32_t seed = 99;
    for (uint32_t y = 0; y < 64; ++y)
        for (uint32_t x = 0; x < 96; ++x) {
            uint8_t* pixel = frame.GetPixels() + (size_t(y) * 96 + x) * 4;
            const double soft = 60.0 * std::sin(x / 9.0) * std::cos(y / 7.0);
            for (int c = 0; c < 3; ++c) {
                seed = seed * 1103515245 + 12345;
                pixel[c] = uint8_t(120 + 30 * c + soft + int(seed >> 16 & 7) - 3);
            }
            pixel[3] = uint8_t(x * 255 / 95);
        }
}

TEST_F(OwnJpegConverterTest, ACacheTakesTheJpegFormWhenItPaysAndReadsBackWithinJpegError)
{
    ASSERT_TRUE(IsJpegConverterPresent());
    CFrame frame;
    MakeGrainyPicture(frame);
    frame.SetOffset(-4, 6);
    ASSERT_TRUE(frame.SaveFrameCache("Art", "grain", 65, false));
    const std::string cache = TempFolder::Read(CacheFile("grain"));
    ASSERT_GT(cache.size(), 9u);
    ASSERT_EQ(uint8_t(cache[8]), 0) << "the JPEG form";
    // Chosen by the margin: (J + 200) x 100 / 95 below the loss-less size.
    const size_t lossless = BlobOf(frame, true).size();
    EXPECT_LT((double(cache.size() - 8) + 200.0) * 100.0 / 95.0, double(lossless));
    for (const char* temporary : { "TempFrameToJPEG.TGA", "TempJPEGedFrame.jpg" })
        EXPECT_FALSE(std::filesystem::exists(m_Work.Path() + "/" + temporary)) << temporary;

    CFrame read;
    ASSERT_TRUE(read.LoadFrameCache("Art", "grain"));
    ASSERT_EQ(read.GetWidth(), 96u);
    ASSERT_EQ(read.GetHeight(), 64u);
    EXPECT_EQ(read.GetOffsetX(), -4);
    EXPECT_EQ(read.GetOffsetY(), 6);
    int worst = 0;
    double total = 0.0;
    for (uint32_t i = 0; i < 96 * 64; ++i) {
        ASSERT_EQ(read.GetPixels()[i * 4 + 3], frame.GetPixels()[i * 4 + 3]) << "alpha is kept exactly, " << i;
        for (int c = 0; c < 3; ++c) {
            const int error = std::abs(int(read.GetPixels()[i * 4 + c]) - int(frame.GetPixels()[i * 4 + c]));
            worst = std::max(worst, error);
            total += error;
        }
    }
    EXPECT_LE(worst, 24);
    EXPECT_LE(total / (96 * 64 * 3), 4.0);
}

TEST_F(OwnJpegConverterTest, APictureWhereJpegDoesNotPayStaysLossless)
{
    // Flat colour with a hard edge packs to almost nothing without loss.
    CFrame frame;
    frame.Create(64, 64, 32);
    frame.FillWithColor(CColor(10, 200, 30, 255));
    for (uint32_t i = 0; i < 64 * 32; ++i)
        frame.GetPixels()[i * 4] = 250;
    ASSERT_TRUE(frame.SaveFrameCache("Art", "flat", 65, false));
    EXPECT_EQ(uint8_t(TempFolder::Read(CacheFile("flat"))[8]), 1);
    CFrame read;
    ASSERT_TRUE(read.LoadFrameCache("Art", "flat"));
    EXPECT_EQ(DescribeDifference(read, frame), "");
}

// The converter's temporary files have fixed names in its folder, so two
// processes writing caches there at the same time take turns: each cache
// still holds its own picture.
TEST_F(OwnJpegConverterTest, TwoProcessesWritingCachesInOneFolderEachKeepTheirOwnPicture)
{
    constexpr int kRounds = 25;
    // Each process writes caches of a picture of its own green and checks
    // them; the answer is how many came back wrong.
    auto writeCaches = [](uint8_t green) {
        CFrame frame;
        MakeGrainyPicture(frame);
        for (uint32_t i = 0; i < 96 * 64; ++i)
            frame.GetPixels()[i * 4 + 1] = green;
        int wrong = 0;
        for (int round = 0; round < kRounds; ++round) {
            CFile file;
            OpenMemory(file);
            CFrame read;
            if (!frame.WriteImageBlob(file, 65, false)) {
                ++wrong;
                continue;
            }
            const std::string blob = Contents(file);
            OpenMemory(file, blob);
            if (uint8_t(blob[0]) != 0 || !read.ReadImageBlob(file)) {
                ++wrong;
                continue;
            }
            double sum = 0.0;
            for (uint32_t i = 0; i < 96 * 64; ++i)
                sum += read.GetPixels()[i * 4 + 1];
            wrong += std::abs(sum / (96 * 64) - green) > 6.0 ? 1 : 0;
        }
        return wrong;
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(std::min(writeCaches(200), 100));
    const int wrongHere = writeCaches(30);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "caches of the other process that came back wrong";
    EXPECT_EQ(wrongHere, 0);
    for (const char* temporary : { "TempFrameToJPEG.TGA", "TempJPEGedFrame.jpg" })
        EXPECT_FALSE(std::filesystem::exists(m_Work.Path() + "/" + temporary)) << temporary;
}

}  // namespace
