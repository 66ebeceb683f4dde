// The image converter done in this process: TGA pictures of every kind it
// takes read to the right colours in the right places, damaged ones
// refused, and a conversion that leaves a JPEG of the picture or, when it
// fails, nothing. The tool lookup prefers a program installed in the folder.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/OutsideTools.h"
#include "platform/TempFolder.h"
#include "platform/tools/ImageConverter.h"
#include "platform/tools/TgaPicture.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct TgaHeader {
    uint8_t m_ImageType = 2;
    uint8_t m_Bits = 24;
    uint8_t m_Descriptor = 0;
    uint16_t m_Width = 2;
    uint16_t m_Height = 2;
    // A colour map of m_MapLength entries of m_MapBits, from index m_MapFirst.
    uint16_t m_MapFirst = 0;
    uint16_t m_MapLength = 0;
    uint8_t m_MapBits = 0;
    uint8_t m_IdLength = 0;
};

Bytes MakeTga(const TgaHeader& header, const Bytes& map, const Bytes& pixels)
{
    Bytes out(18, 0);
    out[0] = header.m_IdLength;
    out[1] = header.m_MapLength ? 1 : 0;
    out[2] = header.m_ImageType;
    out[3] = uint8_t(header.m_MapFirst);
    out[4] = uint8_t(header.m_MapFirst >> 8);
    out[5] = uint8_t(header.m_MapLength);
    out[6] = uint8_t(header.m_MapLength >> 8);
    out[7] = header.m_MapBits;
    out[12] = uint8_t(header.m_Width);
    out[13] = uint8_t(header.m_Width >> 8);
    out[14] = uint8_t(header.m_Height);
    out[15] = uint8_t(header.m_Height >> 8);
    out[16] = header.m_Bits;
    out[17] = header.m_Descriptor;
    out.insert(out.end(), header.m_IdLength, 'i');
    out.insert(out.end(), map.begin(), map.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

std::string Describe(const platform::RgbPicture& picture)
{
    std::string text = std::to_string(picture.m_Width) + "x" + std::to_string(picture.m_Height) + ":";
    for (size_t i = 0; i < picture.m_Pixels.size(); i += 3) {
        char pixel[16];
        std::snprintf(pixel, sizeof pixel, " %02x%02x%02x", picture.m_Pixels[i], picture.m_Pixels[i + 1],
                      picture.m_Pixels[i + 2]);
        text += pixel;
    }
    return text;
}

// Every case is the same 2 x 2 picture, red 0x102030 top left, green
// 0x405060 top right, blue 0x708090 bottom left, white bottom right, stored
// in another way (five-bit colours come out widened to eight bits).
constexpr const char* kPicture = "2x2: 102030 405060 708090 f8f8f8";
constexpr const char* kFiveBitPicture = "2x2: 102131 425263 738494 ffffff";

TEST(TgaPicture, EveryStoredFormReadsAsTheSamePicture)
{
    // Pixels in stored order as blue, green, red (, alpha).
    const Bytes bottomFirst24 = { 0x90, 0x80, 0x70, 0xF8, 0xF8, 0xF8, 0x30, 0x20, 0x10, 0x60, 0x50, 0x40 };
    const Bytes topFirst32 = { 0x30, 0x20, 0x10, 0x00, 0x60, 0x50, 0x40, 0x7F,
                               0x90, 0x80, 0x70, 0xFF, 0xF8, 0xF8, 0xF8, 0x01 };
    // Right to left, top row first.
    const Bytes mirrored24 = { 0x60, 0x50, 0x40, 0x30, 0x20, 0x10, 0xF8, 0xF8, 0xF8, 0x90, 0x80, 0x70 };
    // Five bits a channel, widened again by repeating the top bits.
    auto five = [](int r, int g, int b) {
        const uint16_t value = uint16_t((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
        return Bytes { uint8_t(value), uint8_t(value >> 8) };
    };
    Bytes fiveBits;
    for (const Bytes& pixel : { five(0x70, 0x80, 0x90), five(0xF8, 0xF8, 0xF8), five(0x10, 0x20, 0x30),
                                five(0x40, 0x50, 0x60) })
        fiveBits.insert(fiveBits.end(), pixel.begin(), pixel.end());
    // A map of four colours from index 5; indices in stored order.
    const Bytes map24 = { 0x30, 0x20, 0x10, 0x60, 0x50, 0x40, 0x90, 0x80, 0x70, 0xF8, 0xF8, 0xF8 };
    const Bytes indices = { 7, 8, 5, 6 };
    // Runs: a raw packet of two top-first pixels, then the two bottom ones.
    const Bytes runs32 = { 0x01, 0x30, 0x20, 0x10, 0x00, 0x60, 0x50, 0x40, 0x00,
                           0x01, 0x90, 0x80, 0x70, 0x00, 0xF8, 0xF8, 0xF8, 0x00 };
    const struct {
        const char* m_pName;
        TgaHeader m_Header;
        Bytes m_Map;
        Bytes m_Pixels;
        const char* m_pExpected;
    } cases[] = {
        { "plain 24 bits, bottom row first", {}, {}, bottomFirst24, kPicture },
        { "plain 32 bits, top row first, with an id", { 2, 32, 0x28, 2, 2, 0, 0, 0, 3 }, {}, topFirst32, kPicture },
        { "right to left", { 2, 24, 0x30 }, {}, mirrored24, kPicture },
        { "16 bits", { 2, 16, 0 }, {}, fiveBits, kFiveBitPicture },
        { "15 bits", { 2, 15, 0 }, {}, fiveBits, kFiveBitPicture },
        { "colour-mapped", { 1, 8, 0, 2, 2, 5, 4, 24 }, map24, indices, kPicture },
        { "packets of stored pixels", { 10, 32, 0x20 }, {}, runs32, kPicture },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pName);
        const Bytes file = MakeTga(c.m_Header, c.m_Map, c.m_Pixels);
        platform::RgbPicture picture;
        ASSERT_TRUE(platform::DecodeTgaPicture(file.data(), file.size(), picture));
        EXPECT_EQ(Describe(picture), c.m_pExpected);
    }
}

TEST(TgaPicture, GreyAndRepeatedRunsSpanningRows)
{
    // One run of three greys across the row end, then a raw grey; 16-bit
    // grey carries alpha, which is dropped.
    const Bytes file = MakeTga({ 11, 8, 0x20, 2, 2 }, {}, { 0x82, 0x11, 0x00, 0x22 });
    platform::RgbPicture picture;
    ASSERT_TRUE(platform::DecodeTgaPicture(file.data(), file.size(), picture));
    EXPECT_EQ(Describe(picture), "2x2: 111111 111111 111111 222222");
    const Bytes greyAlpha = MakeTga({ 3, 16, 0x20, 1, 1 }, {}, { 0x33, 0x99 });
    ASSERT_TRUE(platform::DecodeTgaPicture(greyAlpha.data(), greyAlpha.size(), picture));
    EXPECT_EQ(Describe(picture), "1x1: 333333");
}

TEST(TgaPicture, DamagedOrForeignFilesAreRefusedAndLeaveThePictureAlone)
{
    const Bytes pixels(12, 0x40);
    auto cut = [](Bytes bytes, size_t size) {
        bytes.resize(size);
        return bytes;
    };
    const struct {
        const char* m_pName;
        Bytes m_File;
    } cases[] = {
        { "empty", {} },
        { "header only half there", cut(MakeTga({}, {}, pixels), 10) },
        { "pixels cut short", cut(MakeTga({}, {}, pixels), 18 + 11) },
        { "no width", MakeTga({ 2, 24, 0, 0, 2 }, {}, pixels) },
        { "image type 4", MakeTga({ 4, 24 }, {}, pixels) },
        { "8-bit true colour", MakeTga({ 2, 8 }, {}, pixels) },
        { "colour-mapped without a map", MakeTga({ 1, 8 }, {}, { 0, 0, 0, 0 }) },
        { "index outside the map", MakeTga({ 1, 8, 0, 2, 2, 0, 1, 24 }, { 1, 2, 3 }, { 0, 0, 1, 0 }) },
        { "index below the map's first", MakeTga({ 1, 8, 0, 1, 1, 4, 1, 24 }, { 1, 2, 3 }, { 3 }) },
        { "run longer than the picture", MakeTga({ 10, 24 }, {}, { 0x84, 1, 2, 3 }) },
        { "raw packet cut short", MakeTga({ 10, 24 }, {}, { 0x03, 1, 2, 3, 4, 5, 6 }) },
        { "packets end early", MakeTga({ 10, 24 }, {}, { 0x81, 1, 2, 3 }) },
        { "more pixels than allowed", MakeTga({ 2, 24, 0, 0xFFFF, 0xFFFF }, {}, pixels) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pName);
        platform::RgbPicture picture;
        picture.m_Width = 7;
        EXPECT_FALSE(platform::DecodeTgaPicture(c.m_File.data(), c.m_File.size(), picture));
        EXPECT_EQ(picture.m_Width, 7u);
        EXPECT_TRUE(picture.m_Pixels.empty());
    }
}

// The JPEG file's picture through libjpeg, as red, green, blue rows.
platform::RgbPicture DecodeJpegFile(const std::string& path)
{
    const std::string bytes = TempFolder::Read(path);
    platform::RgbPicture picture;
    jpeg_decompress_struct info {};
    jpeg_error_mgr error {};
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        picture.m_Width = info.output_width;
        picture.m_Height = info.output_height;
        picture.m_Pixels.resize(size_t(info.output_width) * info.output_height * 3);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = picture.m_Pixels.data() + size_t(info.output_scanline) * info.output_width * 3;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return picture;
}

// A 32 x 32 picture, its top half orange and its bottom half teal, stored
// bottom row first (with alpha), so the rows must be turned to come out
// right. The halves meet at a block edge, so JPEG keeps each flat.
Bytes TwoColourTga()
{
    Bytes pixels;
    for (int stored = 0; stored < 32; ++stored)
        for (int x = 0; x < 32; ++x) {
            const bool top = stored >= 16;
            const Bytes bgra = top ? Bytes { 0x20, 0x90, 0xF0, 0x00 } : Bytes { 0x90, 0x80, 0x10, 0xFF };
            pixels.insert(pixels.end(), bgra.begin(), bgra.end());
        }
    return MakeTga({ 2, 32, 0x08, 32, 32 }, {}, pixels);
}

TEST(ImageConverter, WritesAJpegOfThePictureAtTheQualityAsked)
{
    TempFolder folder;
    const Bytes tga = TwoColourTga();
    TempFolder::Write(folder.File("in.tga"), std::string(tga.begin(), tga.end()));
    std::vector<size_t> sizes;
    for (const char* quality : { "10", "95" }) {
        SCOPED_TRACE(quality);
        ASSERT_EQ(platform::RunImageConverter({ "-quality", quality, "in.tga", "out.jpg" }, folder.Path()),
                  platform::kImageConverterDone);
        const platform::RgbPicture picture = DecodeJpegFile(folder.File("out.jpg"));
        ASSERT_EQ(picture.m_Width, 32u);
        ASSERT_EQ(picture.m_Height, 32u);
        const uint8_t* top = &picture.m_Pixels[(4 * 32 + 20) * 3];
        const uint8_t* bottom = &picture.m_Pixels[(28 * 32 + 20) * 3];
        const int expected[2][3] = { { 0xF0, 0x90, 0x20 }, { 0x10, 0x80, 0x90 } };
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(top[c], expected[0][c], 16) << c;
            EXPECT_NEAR(bottom[c], expected[1][c], 16) << c;
        }
        sizes.push_back(std::filesystem::file_size(folder.File("out.jpg")));
    }
    EXPECT_LT(sizes[0], sizes[1]);

    // An absolute output name is used as it is; no quality means the default.
    ASSERT_EQ(platform::RunImageConverter({ folder.File("in.tga"), folder.File("plain.jpg") }, "/nowhere"),
              platform::kImageConverterDone);
    EXPECT_EQ(DecodeJpegFile(folder.File("plain.jpg")).m_Width, 32u);
}

TEST(ImageConverter, AFailedConversionLeavesNoOutput)
{
    TempFolder folder;
    const Bytes tga = TwoColourTga();
    TempFolder::Write(folder.File("in.tga"), std::string(tga.begin(), tga.end()));
    TempFolder::Write(folder.File("bad.tga"), "not a picture at all");
    const std::vector<std::string> cases[] = {
        {},
        { "in.tga" },
        { "-quality", "50", "in.tga" },
        { "-quality", "101", "in.tga", "out.jpg" },
        { "-quality", "high", "in.tga", "out.jpg" },
        { "-quality" },
        { "-resize", "50%", "in.tga", "out.jpg" },
        { "in.tga", "extra", "out.jpg" },
        { "missing.tga", "out.jpg" },
        { "bad.tga", "out.jpg" },
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        EXPECT_EQ(platform::RunImageConverter(arguments, folder.Path()), platform::kImageConverterFailed);
        EXPECT_FALSE(std::filesystem::exists(folder.File("out.jpg")));
    }
    // An output that cannot be created fails too.
    EXPECT_EQ(platform::RunImageConverter({ "in.tga", "no/such/folder/out.jpg" }, folder.Path()),
              platform::kImageConverterFailed);
}

// The converter keeps no state between calls, so conversions of different
// files may run on several threads at once.
TEST(ImageConverter, ConversionsOfDifferentFilesRunSideBySide)
{
    TempFolder folder;
    const Bytes tga = TwoColourTga();
    constexpr int kThreads = 4;
    for (int t = 0; t < kThreads; ++t)
        TempFolder::Write(folder.File("in" + std::to_string(t) + ".tga"), std::string(tga.begin(), tga.end()));
    int results[kThreads] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            const std::string name = std::to_string(t);
            for (int round = 0; round < 10 && results[t] == 0; ++round)
                results[t] = platform::RunImageConverter({ "in" + name + ".tga", "out" + name + ".jpg" }, folder.Path());
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(results[t], platform::kImageConverterDone) << t;
        EXPECT_EQ(DecodeJpegFile(folder.File("out" + std::to_string(t) + ".jpg")).m_Height, 32u) << t;
    }
}

TEST(OutsideTools, AnInstalledProgramComesFirstThenOurStandIn)
{
    TempFolder folder;
    const std::string name = "Utilities/ImageMagick/convert.exe";
    platform::SetSystemToolsAllowed(true);
    platform::OutsideTool tool = platform::FindOutsideTool(folder.Path(), name);
    EXPECT_TRUE(tool.m_Path.empty());
    EXPECT_EQ(tool.m_pInProcess, &platform::RunImageConverter);
    EXPECT_FALSE(platform::FindOutsideTool(folder.Path(), "Utilities/Other.exe").IsPresent());

    // The installed program runs in the working folder with the arguments.
    std::filesystem::create_directories(folder.File("Utilities/ImageMagick"));
    TempFolder::Write(folder.File(name), "#!/bin/sh\necho \"$1 $2\" > \"$3\"\nexit 3\n");
    ::chmod(folder.File(name).c_str(), 0755);
    tool = platform::FindOutsideTool(folder.Path() + "/", name);
    EXPECT_EQ(tool.m_Path, folder.File(name));
    EXPECT_EQ(tool.m_pInProcess, nullptr);
    EXPECT_EQ(platform::RunOutsideTool(tool, { "-quality", "40", "said.txt" }, folder.Path()), 3);
    EXPECT_EQ(TempFolder::Read(folder.File("said.txt")), "-quality 40\n");

    // Without stand-ins only the installed program is found.
    platform::SetSystemToolsAllowed(false);
    EXPECT_EQ(platform::FindOutsideTool(folder.Path(), name).m_Path, folder.File(name));
    std::filesystem::remove(folder.File(name));
    EXPECT_FALSE(platform::FindOutsideTool(folder.Path(), name).IsPresent());
    EXPECT_FALSE(platform::RunOutsideTool({}, { "x" }, folder.Path()).has_value());
}

} // namespace
