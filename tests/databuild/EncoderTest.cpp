// The builder's PNG and WAVE writers, read back by the engine's own readers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PngEncoder.h"
#include "WaveEncoder.h"
#include "foundation/files/FileBuf.h"
#include "foundation/math/Color.h"
#include "foundation/memory/LittleEndian.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/images/PngFileIO.h"
#include "platform/TempFolder.h"
#include "sound/SoundReader.h"
#include "DataWriter.h"

namespace {

// Every pixel different, alpha from 0 to 255 across the picture.
std::unique_ptr<CFrame> MakeGradient(uint32_t width, uint32_t height, bool opaque)
{
    // 13 and 29 share no factor with 256, so red differs between the columns and green between the
    // rows at the sizes used here; a swapped or shifted row or column is noticed. Alpha counts
    // pixels and wraps: at width 37, pixel (34, 6) is number 256 and gets alpha 0.
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(width, height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            frame->SetPixel(int32_t(x), int32_t(y),
                CColor(x * 13 % 256, y * 29 % 256, (x * y) % 256, opaque ? 255 : (x + y * width) % 256));
    return frame;
}

// The chunk types of a PNG file in order.
std::vector<std::string> ChunkTypes(const std::vector<uint8_t>& png)
{
    std::vector<std::string> types;
    // Skips the 8-byte PNG signature.
    size_t at = 8;
    // Each chunk has 12 bytes besides its data: length, type and checksum of 4 bytes each. The
    // walk ends when fewer than that are left.
    while (at + 12 <= png.size()) {
        // The length is big-endian and counts the data alone. IHDR with its 13 bytes of data
        // therefore moves the position from 8 to 33.
        const uint32_t length = uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8
            | png[at + 3];
        types.emplace_back(reinterpret_cast<const char*>(png.data() + at + 4), 4);
        at += 12 + size_t(length);
    }
    return types;
}

TEST(DataBuildPng, RoundTripsThroughTheEngineReaderWithTheRightColourType)
{
    struct Case {
        bool opaque;
        uint8_t colourType;
        uint32_t depth;
    };
    // Colour type 6 is RGB with alpha and 2 is plain RGB. The two frames differ in nothing but
    // alpha, so the encoder has to choose the type from the pixels.
    for (const Case& c : { Case { false, 6, 32 }, Case { true, 2, 24 } }) {
        SCOPED_TRACE(c.opaque ? "opaque" : "with alpha");
        // With 37 pixels a row of RGB takes 111 bytes, no multiple of four, so a mistake in row
        // padding would shift the picture.
        const std::unique_ptr<CFrame> frame = MakeGradient(37, 11, c.opaque);
        const std::vector<uint8_t> png = EncodePng(*frame);
        // 33 bytes are the signature and the IHDR chunk, which also makes the two reads below
        // valid: IHDR's data starts at byte 16, after 8 bytes of width and height come the bit
        // depth at 24 and the colour type at 25.
        ASSERT_GT(png.size(), 33u);
        EXPECT_EQ(png[25], c.colourType);
        EXPECT_EQ(png[24], 8) << "bits per sample";
        // No time, text or other ancillary chunk: the bytes depend on the
        // pixels alone.
        for (const std::string& type : ChunkTypes(png))
            EXPECT_TRUE(type == "IHDR" || type == "IDAT" || type == "IEND") << type;
        EXPECT_EQ(ChunkTypes(png).back(), "IEND");
        EXPECT_EQ(EncodePng(*frame), png);

        CPNGFileIO reader;
        EXPECT_EQ(reader.CheckHeader(png.data(), uint32_t(png.size())), c.depth);
        CFrame decoded;
        ASSERT_EQ(reader.Decode(decoded, png.data(), uint32_t(png.size()), "x.PNG", 0), 37);
        ASSERT_EQ(decoded.GetHeight(), 11);
        for (int32_t y = 0; y < 11; ++y) {
            for (int32_t x = 0; x < 37; ++x) {
                CColor want;
                CColor got;
                frame->GetPixelColor(x, y, want);
                decoded.GetPixelColor(x, y, got);
                // The colour must survive even where alpha is 0, so the encoder may neither blank
                // transparent pixels nor multiply the colour by alpha.
                ASSERT_EQ(got.GetRed(), want.GetRed()) << x << "," << y;
                ASSERT_EQ(got.GetGreen(), want.GetGreen()) << x << "," << y;
                ASSERT_EQ(got.GetBlue(), want.GetBlue()) << x << "," << y;
                // An RGB file carries no alpha to compare.
                if (!c.opaque) {
                    ASSERT_EQ(got.GetAlpha(), want.GetAlpha()) << x << "," << y;
                }
            }
        }
    }
}

TEST(DataBuildPng, RefusesFramesItCannotWriteFaithfully)
{
    // An empty vector is how the encoder refuses, here for a frame without pixels and below for
    // one of 24 bits.
    CFrame empty;
    EXPECT_TRUE(EncodePng(empty).empty());
    CFrame rgb;
    rgb.Create(4, 4, 24);
    EXPECT_TRUE(EncodePng(rgb).empty());
}

TEST(DataBuildWave, HeaderIsPlainPcmMonoAndReadsBackThroughTheEngineReader)
{
    // Holds both ends of the 16-bit range and values of either sign, so a clamped or wrongly
    // signed sample is noticed.
    const std::vector<int16_t> samples = { 0, 1, -1, 32767, -32768, 1234, -4321 };
    const std::vector<uint8_t> wave = EncodeWave(samples);
    ASSERT_EQ(wave.size(), 44 + samples.size() * 2);
    EXPECT_EQ(std::memcmp(wave.data(), "RIFF", 4), 0);
    // The RIFF size leaves out its own 8-byte header: 7 samples make 58 bytes in all and 50 here.
    EXPECT_EQ(LoadLittleU32(&wave[4]), wave.size() - 8);
    EXPECT_EQ(std::memcmp(&wave[8], "WAVEfmt ", 8), 0);
    EXPECT_EQ(LoadLittleU32(&wave[16]), 16u);
    EXPECT_EQ(LoadLittleU16(&wave[20]), 1) << "PCM, not WAVE_FORMAT_EXTENSIBLE";
    EXPECT_EQ(LoadLittleU16(&wave[22]), 1) << "channels";
    EXPECT_EQ(LoadLittleU32(&wave[24]), 22050u);
    // Bytes per second: 22050 samples of 2 bytes.
    EXPECT_EQ(LoadLittleU32(&wave[28]), 44100u);
    EXPECT_EQ(LoadLittleU16(&wave[32]), 2) << "block align";
    EXPECT_EQ(LoadLittleU16(&wave[34]), 16) << "bits";
    EXPECT_EQ(std::memcmp(&wave[36], "data", 4), 0);
    EXPECT_EQ(LoadLittleU32(&wave[40]), samples.size() * 2);
    EXPECT_EQ(LoadLittleU32(&wave[4]) % 2, 0u) << "even chunk size";

    const TempFolder folder;
    const std::string path = folder.File("wave-test.wav");
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(wave.data()), std::streamsize(wave.size()));
    }
    std::unique_ptr<CSoundReader> reader(OpenSoundReader(path.c_str(), 0));
    ASSERT_TRUE(reader);
    platform::audio::WaveFormat format;
    ASSERT_TRUE(reader->GetFormat(format));
    EXPECT_EQ(format.formatTag, 1);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.samplesPerSec, 22050u);
    EXPECT_EQ(format.bitsPerSample, 16);
    // Offers room for four samples more than the file has, so the byte count shows that the reader
    // stops at the end of the data.
    std::vector<int16_t> read(samples.size() + 4);
    const uint32_t bytes = reader->Read(read.data(), uint32_t(read.size() * 2));
    ASSERT_EQ(bytes, samples.size() * 2);
    read.resize(samples.size());
    EXPECT_EQ(read, samples);
    // The reader goes before the file is removed, since some platforms refuse to delete a file
    // that is still open.
    reader.reset();
    std::remove(path.c_str());
}

} // namespace
