/*
 * Checks the TGA reader and writer byte by byte: rows are packed, images are read at each
 * supported frame depth, frames are saved and read back, and malformed files are refused. Most
 * inputs are built in memory and passed straight to the static read and encode functions. The
 * tests that need files use a fixture that gives each test a scratch folder of its own. Two kinds
 * of bad input are kept apart: a bad header or missing data makes the read return false, while a
 * packet that overruns its row ends the process.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/math/ColorConversion.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/images/TgaFileIO.h"
#include "TgaTestSupport.h"

using namespace tga_test;

namespace {

// Each test gets a new folder, so file names such as "two.tga" can be used again in another test
// without meeting old files.
class TgaFileIOTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_Folder = MakeScratchFolder();
        // A fatal failure here skips the test body, so no test runs with an empty folder name and
        // writes to "/two.tga".
        ASSERT_FALSE(m_Folder.empty());
    }
    // Runs even when SetUp failed; the name is then empty and the command has nothing to remove.
    // The quotes keep the path a single shell word.
    void TearDown() override { std::system(("rm -rf '" + m_Folder + "'").c_str()); }
    std::string PathOf(const char* name) const { return m_Folder + "/" + name; }

    std::string m_Folder;
};

// Even two different pixels are not put in one raw packet: the row's last pixel gets a packet of
// its own, so the header 0x00 appears twice. The 18 bytes before them give type 10, width 2,
// height 1, 24 bits and a zero descriptor.
TEST_F(TgaFileIOTest, TwoPixelFrameSavesAsTwoRawPackets)
{
    CFrame frame;
    frame.Create(2, 1, 24);
    const uint8_t left[3] = {0x11, 0x22, 0x33}, right[3] = {0x44, 0x55, 0x66};
    std::memcpy(frame.GetPixels(), left, 3);
    std::memcpy(frame.GetPixels() + 3, right, 3);
    CTGAFileIO io;
    ASSERT_TRUE(io.Save(frame, PathOf("two.tga").c_str(), 0));
    const std::vector<uint8_t> expected = {0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                           0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x18, 0x00, 0x00, 0x11,
                                           0x22, 0x33, 0x00, 0x44, 0x55, 0x66};
    EXPECT_EQ(ReadWholeFile(PathOf("two.tga")), expected);
}

struct RowCase {
    const char* name;
    std::vector<uint32_t> pixels;  // one value per pixel, stored as 3 bytes
    std::vector<uint8_t> headers;  // packet headers in order
};

// A header's low seven bits hold the pixel count less one, and the top bit marks a run. So 200
// equal pixels give 0xFF (128) and 0xC7 (72). 130 different ones give 0x7E (127), 0x01 (2) and
// 0x00 (the last pixel alone). Here a pair is already enough for a run, unlike in index rows.
TEST(TgaRowEncoding, PacketHeadersFollowTheRunsAndRawStretches)
{
    const std::vector<RowCase> cases = {
        {"200 equal", std::vector<uint32_t>(200, 0x123456), {0xFF, 0xC7}},
        {"3 different", {1, 2, 3}, {0x01, 0x00}},
        {"1 pixel", {7}, {0x00}},
        {"pair then raw", {5, 5, 6, 7}, {0x81, 0x00, 0x00}},
        {"130 different", [] {
             std::vector<uint32_t> v;
             for (uint32_t i = 0; i < 130; ++i)
                 v.push_back(i + 1);
             return v;
         }(), {0x7E, 0x01, 0x00}},  // raw packets stop at 127 pixels
    };
    for (const RowCase& c : cases) {
        std::vector<uint8_t> row;
        for (uint32_t p : c.pixels)
            row.insert(row.end(), {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16)});
        // At worst each 3-byte pixel has a header of its own, four bytes for three, so twice the
        // row leaves room to spare.
        std::vector<uint8_t> out(row.size() * 2 + 2);
        const uint32_t n = uint32_t(c.pixels.size());
        const uint32_t length = CTGAFileIO::EncodeRow(row.data(), n, 3, out.data());
        std::vector<uint8_t> headers;
        std::vector<uint8_t> decoded;
        // Unpacks the result independently of the reader, so an encoder error cannot be hidden by
        // a matching decoder error. The headers are collected on the way to check how the row was
        // split, not just that it decodes.
        for (uint32_t pos = 0; pos < length;) {
            const uint8_t h = out[pos++];
            headers.push_back(h);
            const uint32_t count = (h & 0x7F) + 1;
            for (uint32_t i = 0; i < count; ++i) {
                // A run reads the same three bytes for every pixel, while a raw packet steps on by
                // three. The header 0x81 thus yields two pixels from three bytes, and 0x01 two
                // pixels from six.
                const uint32_t at = (h & 0x80) ? pos : pos + i * 3;
                decoded.insert(decoded.end(), out.begin() + at, out.begin() + at + 3);
            }
            pos += (h & 0x80) ? 3 : count * 3;
        }
        EXPECT_EQ(headers, c.headers) << c.name;
        EXPECT_EQ(decoded, row) << c.name;
    }
}

// With one byte per pixel, a run of two costs as much as two raw bytes, so {4, 4, 5} stays raw. In
// {1, 2, 2, 2} the raw packet takes 1, 2, 2 and the last pixel follows alone, although three equal
// values end the row.
TEST(TgaRowEncoding, IndexRowsRunOnlyFromThreeEqualPixels)
{
    struct Case {
        std::vector<uint8_t> row;
        std::vector<uint8_t> encoded;
    };
    const std::vector<Case> cases = {
        {{4, 4, 4, 4}, {0x83, 4}},
        {{4, 4, 5}, {0x01, 4, 4, 0x00, 5}},
        {{9}, {0x00, 9}},
        {{1, 2, 2, 2}, {0x02, 1, 2, 2, 0x00, 2}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out(c.row.size() * 2);
        const uint32_t length = CTGAFileIO::EncodeIndexRow(c.row.data(), uint32_t(c.row.size()), out.data());
        out.resize(length);
        EXPECT_EQ(out, c.encoded);
    }
}

// PixelOf is addressed by frame position, so both files must give the same frame although their
// rows are stored in opposite orders.
TEST_F(TgaFileIOTest, ThirtyTwoBitImagesRoundTripInBothRowOrders)
{
    for (bool topRowFirst : {false, true}) {
        const std::vector<uint8_t> file = RawImage(5, 3, 32, topRowFirst);
        CFrame frame;
        ASSERT_TRUE(CTGAFileIO::Read(frame, file.data(), uint32_t(file.size()), "x", nullptr, 32));
        // The comparisons below read four bytes per pixel, so another depth must stop the test
        // here.
        ASSERT_EQ(frame.GetBitDepth(), 32u);
        for (uint32_t y = 0; y < 3; ++y)
            for (uint32_t x = 0; x < 5; ++x) {
                uint8_t p[4];
                PixelOf(x, y, p);
                EXPECT_EQ(std::memcmp(PixelPointer(frame, x, y), p, 4), 0) << x << "," << y << " top " << topRowFirst;
            }
        CTGAFileIO io;
        const std::string path = PathOf(topRowFirst ? "top.tga" : "bottom.tga");
        ASSERT_TRUE(io.Save(frame, path.c_str(), 0));
        const std::vector<uint8_t> saved = ReadWholeFile(path);
        ASSERT_GE(saved.size(), 18u);
        // Saving does not keep the source's layout: an uncompressed file in either row order comes
        // out as type 10 with descriptor 0, which means bottom row first.
        EXPECT_EQ(saved[2], 10);
        EXPECT_EQ(saved[17], 0);
        CFrame again;
        ASSERT_TRUE(CTGAFileIO::Read(again, saved.data(), uint32_t(saved.size()), "x", nullptr, 32));
        for (uint32_t y = 0; y < 3; ++y)
            EXPECT_EQ(std::memcmp(PixelPointer(again, 0, y), PixelPointer(frame, 0, y), 5 * 4), 0) << y;
    }
}

TEST(TgaRead, TwentyFourBitSourcesConvertIntoEveryDepth)
{
    // Row order bottom first: the file's first row is the frame's bottom row.
    std::vector<uint8_t> file = Header(2, 2, 2, 24, 0);
    // Bytes are in blue, green, red order. The first pixel is pure black, to show what alpha it
    // gets.
    const uint8_t pixels[] = {0, 0, 0, 10, 20, 30, /* top row: */ 200, 100, 50, 1, 2, 3};
    file.insert(file.end(), pixels, pixels + sizeof(pixels));
    const uint32_t size = uint32_t(file.size());

    CFrame f32;
    ASSERT_TRUE(CTGAFileIO::Read(f32, file.data(), size, "x", nullptr, 32));
    // Going from 24 to 32 bits, black becomes fully transparent with alpha 0, and the other
    // colours get alpha 255.
    const uint8_t black[4] = {0, 0, 0, 0}, grey[4] = {10, 20, 30, 255}, top[4] = {200, 100, 50, 255};
    EXPECT_EQ(std::memcmp(PixelPointer(f32, 0, 1), black, 4), 0);
    EXPECT_EQ(std::memcmp(PixelPointer(f32, 1, 1), grey, 4), 0);
    EXPECT_EQ(std::memcmp(PixelPointer(f32, 0, 0), top, 4), 0);

    CFrame f24;
    ASSERT_TRUE(CTGAFileIO::Read(f24, file.data(), size, "x", nullptr, 24));
    // The last six bytes in the file are the frame's top row, and at 24 bits they are copied
    // unchanged.
    EXPECT_EQ(std::memcmp(PixelPointer(f24, 0, 0), pixels + 6, 6), 0);
    EXPECT_EQ(std::memcmp(PixelPointer(f24, 0, 1), pixels, 6), 0);

    CFrame f16;
    ASSERT_TRUE(CTGAFileIO::Read(f16, file.data(), size, "x", nullptr, 16));
    uint16_t value = 0;
    std::memcpy(&value, PixelPointer(f16, 1, 0), 2);
    // The file's bytes 1, 2, 3 are blue, green, red, so the arguments go in reverse.
    EXPECT_EQ(value, RGBTo565(3, 2, 1));
    std::memcpy(&value, PixelPointer(f16, 1, 1), 2);
    EXPECT_EQ(value, RGBTo565(30, 20, 10));
}

TEST(TgaRead, BlackIsIndexZeroInEightBitFramesWhateverItsAlpha)
{
    std::vector<uint8_t> file = Header(2, 1, 1, 32, 0);
    file.insert(file.end(), {0, 0, 0, 200});
    CFrame frame;
    frame.Create(1, 1, 8);
    // A non-zero index beforehand, so that the 0 expected below cannot be a leftover.
    frame.GetPixels()[0] = 77;
    ASSERT_TRUE(CTGAFileIO::Read(frame, file.data(), uint32_t(file.size()), "x", nullptr, 8));
    EXPECT_EQ(frame.GetBitDepth(), 8u);
    EXPECT_EQ(frame.GetPixels()[0], 0);
}

TEST(TgaRead, RunLengthRowsDecodeAndTypeNineReadsAsRows)
{
    std::vector<uint8_t> runs = Header(10, 3, 1, 24, 0);
    // 0x81 repeats 1, 2, 3 twice and 0x00 adds 4, 5, 6 raw, which gives the same nine bytes that
    // the type 9 file stores plainly.
    runs.insert(runs.end(), {0x81, 1, 2, 3, 0x00, 4, 5, 6});
    std::vector<uint8_t> nine = Header(9, 3, 1, 24, 0);
    nine.insert(nine.end(), {1, 2, 3, 1, 2, 3, 4, 5, 6});
    for (const auto* file : {&runs, &nine}) {
        CFrame frame;
        ASSERT_TRUE(CTGAFileIO::Read(frame, file->data(), uint32_t(file->size()), "x", nullptr, 24));
        const uint8_t expected[] = {1, 2, 3, 1, 2, 3, 4, 5, 6};
        EXPECT_EQ(std::memcmp(frame.GetPixels(), expected, 9), 0);
    }
}

TEST(TgaRead, InvalidHeadersAndShortDataAreRefused)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    std::vector<uint8_t> colorMapped = Header(2, 1, 1, 24, 0);
    colorMapped[1] = 1;
    colorMapped.insert(colorMapped.end(), {1, 2, 3});
    std::vector<uint8_t> shortRow = Header(2, 2, 1, 24, 0);
    // Two 24-bit pixels need six bytes; only five are there.
    shortRow.insert(shortRow.end(), {1, 2, 3, 4, 5});
    std::vector<uint8_t> shortRun = Header(10, 2, 1, 24, 0);
    // The run's pixel needs three bytes but the file ends after two.
    shortRun.insert(shortRun.end(), {0x81, 1, 2});
    std::vector<uint8_t> noPackets = Header(10, 2, 1, 24, 0);
    // One packet cannot describe 65535 x 65535 pixels: refused before any
    // frame is made for it.
    std::vector<uint8_t> hugeRuns = Header(10, 65535, 65535, 32, 0);
    // 0xFF is the longest packet there is and still covers only 128 pixels.
    hugeRuns.insert(hugeRuns.end(), {0xFF, 1, 2, 3, 4});
    std::vector<uint8_t> longId = Header(2, 1, 1, 24, 0, 40);
    // The header announces 40 id bytes, so pixels would start at offset 58, beyond the 30 bytes
    // kept.
    longId.resize(30);
    const std::vector<Case> cases = {
        {"too short", {0, 0, 2, 0}},
        {"colour map", colorMapped},
        {"type 1", [] { auto h = Header(1, 1, 1, 24, 0); h.insert(h.end(), {1, 2, 3}); return h; }()},
        {"16 bits", [] { auto h = Header(2, 1, 1, 16, 0); h.insert(h.end(), {1, 2}); return h; }()},
        {"zero width", Header(2, 0, 1, 24, 0)},
        {"short row", shortRow},
        {"short run", shortRun},
        {"no packets", noPackets},
        {"id past end", longId},
        {"more pixels than the runs hold", hugeRuns},
    };
    for (const Case& c : cases) {
        CFrame frame;
        EXPECT_FALSE(CTGAFileIO::Read(frame, c.file.data(), uint32_t(c.file.size()), "x", nullptr, 24)) << c.name;
    }
    CTGAFileIO io;
    EXPECT_EQ(io.CheckHeader(colorMapped.data(), uint32_t(colorMapped.size())), 0u);
    EXPECT_EQ(io.CheckHeader(shortRow.data(), 17), 0u);
    // CheckHeader returns the bit depth, or 0 for a header it refuses. It does not look at the
    // pixel data: the short row passes here with 24 and is refused only by Read.
    EXPECT_EQ(io.CheckHeader(shortRow.data(), uint32_t(shortRow.size())), 24u);
}

TEST(TgaReadDeathTest, PacketPastTheRowEndIsFatalNamingTheFrameRow)
{
    // Width 10, bottom row first: the file's first row is frame row 1.
    std::vector<uint8_t> file = Header(10, 10, 2, 24, 0);
    // 0x8B is a run of 12 pixels, two more than the row holds.
    file.insert(file.end(), {0x8B, 1, 2, 3});
    // The block runs in a child process, so the exit with code 255 does not end the test program.
    EXPECT_EXIT(
        {
            CFrame frame;
            CTGAFileIO::Read(frame, file.data(), uint32_t(file.size()), "bad.tga", nullptr, 24);
        },
        testing::ExitedWithCode(255), "The TGA you loaded 'bad.tga' is corrupt \\(line 1\\)\\.");
}

TEST_F(TgaFileIOTest, EightBitFramesSaveColourMappedWithAGreyRamp)
{
    CFrame frame;
    frame.Create(4, 1, 8);
    const uint8_t indices[] = {3, 3, 3, 9};
    std::memcpy(frame.GetPixels(), indices, 4);
    CTGAFileIO io;
    ASSERT_TRUE(io.Save(frame, PathOf("eight.tga").c_str(), 0));
    const std::vector<uint8_t> saved = ReadWholeFile(PathOf("eight.tga"));
    // The header, then 256 colour map entries of three bytes, then two packets of two bytes each.
    ASSERT_EQ(saved.size(), 18u + 768u + 4u);
    EXPECT_EQ(saved[1], 1);
    EXPECT_EQ(saved[2], 9);
    EXPECT_EQ(saved[5] | (saved[6] << 8), 256);
    EXPECT_EQ(saved[7], 24);
    EXPECT_EQ(saved[16], 8);
    // Steps of 51 sample the ramp at 0, 51, 102, 153, 204 and 255, so both ends are covered.
    for (uint32_t i = 0; i < 256; i += 51)
        EXPECT_TRUE(saved[18 + i * 3] == i && saved[19 + i * 3] == i && saved[20 + i * 3] == i) << i;
    const std::vector<uint8_t> packets(saved.end() - 4, saved.end());
    // Three equal indices make the run 0x82, and the last pixel follows raw.
    EXPECT_EQ(packets, (std::vector<uint8_t>{0x82, 3, 0x00, 9}));
    CFrame again;
    // The reader refuses colour maps, so an 8-bit frame that was saved cannot be loaded again this
    // way.
    EXPECT_FALSE(CTGAFileIO::Read(again, saved.data(), uint32_t(saved.size()), "x", nullptr, 8));
}

TEST_F(TgaFileIOTest, SixteenBitFramesSaveAsTwentyFourBits)
{
    CFrame frame;
    frame.Create(2, 2, 16);
    const uint16_t white = 0xFFFF;
    for (uint32_t i = 0; i < 4; ++i)
        std::memcpy(frame.GetPixels() + i * 2, &white, 2);
    CTGAFileIO io;
    ASSERT_TRUE(io.Save(frame, PathOf("sixteen.tga").c_str(), 0));
    const std::vector<uint8_t> saved = ReadWholeFile(PathOf("sixteen.tga"));
    ASSERT_GE(saved.size(), 18u);
    EXPECT_EQ(saved[16], 24);
    CFrame again;
    ASSERT_TRUE(CTGAFileIO::Read(again, saved.data(), uint32_t(saved.size()), "x", nullptr, 24));
    // A full five-bit channel, 31, gives 0xF8 when only shifted up and 0xFF when its bits are
    // repeated; either is accepted. The 12 bytes are four pixels of three channels.
    for (uint32_t i = 0; i < 12; ++i)
        EXPECT_GE(again.GetPixels()[i], 0xF8) << i;
}

TEST_F(TgaFileIOTest, EmptyFramesAreNotSaved)
{
    CFrame frame;
    CTGAFileIO io;
    EXPECT_FALSE(io.Save(frame, PathOf("empty.tga").c_str(), 0));
    // ReadWholeFile returns nothing for a missing file and for an empty one, so either outcome
    // passes.
    EXPECT_TRUE(ReadWholeFile(PathOf("empty.tga")).empty());
}

// "Uncompressed" is the answer for whatever is not a valid type 10 file, including text and a file
// that does not exist.
TEST_F(TgaFileIOTest, OnlyValidTypeTenFilesCountAsCompressed)
{
    std::vector<uint8_t> ten = Header(10, 1, 1, 24, 0);
    ten.insert(ten.end(), {0x00, 1, 2, 3});
    ASSERT_TRUE(WriteWholeFile(PathOf("ten.tga"), ten));
    ASSERT_TRUE(WriteWholeFile(PathOf("two.tga"), RawImage(1, 1, 24, false)));
    ASSERT_TRUE(WriteWholeFile(PathOf("text.tga"), std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    const struct {
        const char* name;
        bool uncompressed;
    } files[] = {{"ten.tga", false}, {"two.tga", true}, {"text.tga", true}, {"missing.tga", true}};
    CTGAFileIO io;
    for (const auto& f : files) {
        EXPECT_EQ(CTGAFileIO::IsUncompressed(PathOf(f.name).c_str()), f.uncompressed) << f.name;
        // The bytes a load already holds give the file's answer.
        const std::vector<uint8_t> bytes = ReadWholeFile(PathOf(f.name));
        // For the missing file this passes a length of 0, and the answer must still be true.
        EXPECT_EQ(io.IsUncompressedData(bytes.data(), uint32_t(bytes.size()), PathOf(f.name).c_str()), f.uncompressed)
            << f.name;
    }
    // A header cut short is no type-ten file.
    EXPECT_TRUE(CTGAFileIO::IsUncompressedHeader(ten.data(), 17));
}

}  // namespace
