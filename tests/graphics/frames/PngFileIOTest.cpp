/*
 * Writes small PNG images in memory with libpng and feeds them to CPNGFileIO, so no stored
 * reference images are needed. MakePng fills its samples from SampleOf, and the true-colour test
 * evaluates the same formula again for the pixels it finds through PixelAt. CheckHeader runs first
 * and answers a bit depth, or 0 for a refused file; the true-colour test hands that answer on to
 * Decode. The remaining tests cover refused colour types, damaged bytes, and loading from disk
 * with a filter chain.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/frames/Frame.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "graphics/frames/images/PngFileIO.h"
#include "TgaTestSupport.h"

namespace {

struct SPngSpec {
    const char* m_pName;
    int m_ColorType;
    int m_BitDepth;
    bool m_bInterlaced;
};

uint32_t ChannelsOf(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    default: return 1;
    }
}

// Sample c of pixel (x, y) at 16 bits; 8-bit images keep the high byte, so a
// reader that keeps the high byte sees the same value at either depth.
uint16_t SampleOf(uint32_t x, uint32_t y, uint32_t c)
{
    // At x=1, y=2, c=0 the high byte is 37+118+11=166 and the low byte 5, giving 0xA605. The 83
    // per channel keeps the high bytes of a pixel's channels apart, so swapped channels show.
    return uint16_t(((x * 37 + y * 59 + c * 83 + 11) & 0xFF) << 8 | ((x * 5 + c * 3) & 0xFF));
}

void AppendToVector(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng's default flush treats the io pointer as a FILE, which here is a vector, so an empty
// callback has to replace it.
void FlushNothing(png_structp) {}

// A PNG written by libpng itself: SampleOf as samples, or indices for a
// palette image. Empty on a libpng error.
std::vector<uint8_t> MakePng(const SPngSpec& spec, uint32_t width, uint32_t height)
{
    std::vector<uint8_t> file;
    const uint32_t channels = ChannelsOf(spec.m_ColorType);
    // One or two bytes per sample; depths under 8 would come out as 0, so a spec must use 8 or 16.
    const uint32_t bytes = uint32_t(spec.m_BitDepth) / 8;
    std::vector<uint8_t> pixels(size_t(width) * height * channels * bytes);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            for (uint32_t c = 0; c < channels; ++c) {
                const uint16_t v = SampleOf(x, y, c);
                uint8_t* p = pixels.data() + ((size_t(y) * width + x) * channels + c) * bytes;
                // PNG stores 16-bit samples with the high byte first. At 8 bits this byte is the
                // whole sample.
                p[0] = uint8_t(v >> 8);
                if (bytes == 2)
                    p[1] = uint8_t(v);
            }
    std::vector<png_bytep> rows(height);
    for (uint32_t y = 0; y < height; ++y)
        rows[y] = pixels.data() + size_t(y) * width * channels * bytes;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by a longjmp to here. The vectors are built before this point, so the
    // jump passes over no destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &file, &AppendToVector, &FlushNothing);
    png_set_IHDR(png, info, width, height, spec.m_BitDepth, spec.m_ColorType,
                 spec.m_bInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = {png_byte(i), png_byte(255 - i), png_byte(i / 2)};
    if (spec.m_ColorType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette, 256);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
}

// Row offsets count pixels, not bytes: x is added first and the sum is scaled by the pixel size.
const uint8_t* PixelAt(const CFrame& frame, uint32_t x, uint32_t y)
{
    return frame.GetPixels() + (uintptr_t(frame.GetRowOffsets()[y]) + x) * frame.GetBytesPerPixel();
}

// 7 by 5 puts at least one pixel in each Adam7 pass, whose latest starts are column 4 and row 4,
// and a 24-bit row is 21 bytes, not a multiple of four.
constexpr uint32_t kWidth = 7;
constexpr uint32_t kHeight = 5;

TEST(PngFileIO, TrueColorImagesDecodeAsBlueGreenRedWithTheHighByteOfEachSample)
{
    const SPngSpec cases[] = {
        {"rgb8", PNG_COLOR_TYPE_RGB, 8, false},
        {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
        {"rgb16", PNG_COLOR_TYPE_RGB, 16, false},
        {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false},
        {"rgba8-interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
    };
    for (const SPngSpec& spec : cases) {
        SCOPED_TRACE(spec.m_pName);
        const std::vector<uint8_t> file = MakePng(spec, kWidth, kHeight);
        ASSERT_FALSE(file.empty());
        CPNGFileIO io;
        const uint32_t depth = spec.m_ColorType == PNG_COLOR_TYPE_RGB_ALPHA ? 32 : 24;
        const uint32_t info = io.CheckHeader(file.data(), uint32_t(file.size()));
        EXPECT_EQ(info, depth);
        CFrame frame;
        EXPECT_EQ(io.Decode(frame, file.data(), uint32_t(file.size()), "x.png", info), int32_t(kWidth));
        ASSERT_NE(frame.GetPixels(), nullptr);
        ASSERT_EQ(frame.GetBitDepth(), depth);
        ASSERT_EQ(frame.GetWidth(), kWidth);
        ASSERT_EQ(frame.GetHeight(), kHeight);
        for (uint32_t y = 0; y < kHeight; ++y)
            for (uint32_t x = 0; x < kWidth; ++x) {
                const uint8_t* p = PixelAt(frame, x, y);
                // Memory order is blue, green, red, alpha, while SampleOf counts channels from
                // red. Pixel (0,0) therefore reads 177, 94, 11 and, with alpha, 4.
                EXPECT_EQ(p[0], SampleOf(x, y, 2) >> 8) << x << "," << y;
                EXPECT_EQ(p[1], SampleOf(x, y, 1) >> 8) << x << "," << y;
                EXPECT_EQ(p[2], SampleOf(x, y, 0) >> 8) << x << "," << y;
                if (depth == 32) {
                    EXPECT_EQ(p[3], SampleOf(x, y, 3) >> 8) << x << "," << y;
                }
            }
    }
}

TEST(PngFileIO, PaletteAndGreyImagesAreRefused)
{
    const SPngSpec cases[] = {
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, false},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, false},
        {"grey16", PNG_COLOR_TYPE_GRAY, 16, false},
        {"grey-alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
    };
    for (const SPngSpec& spec : cases) {
        SCOPED_TRACE(spec.m_pName);
        const std::vector<uint8_t> file = MakePng(spec, kWidth, kHeight);
        ASSERT_FALSE(file.empty());
        CPNGFileIO io;
        EXPECT_EQ(io.CheckHeader(file.data(), uint32_t(file.size())), 0u);
        CFrame frame;
        // 24 is passed although the header check answered 0, so Decode has to refuse the colour
        // type by itself.
        EXPECT_EQ(io.Decode(frame, file.data(), uint32_t(file.size()), "x.png", 24), 0);
        EXPECT_EQ(frame.GetPixels(), nullptr);
    }
}

TEST(PngFileIO, DamagedDataFailsCleanly)
{
    const std::vector<uint8_t> good = MakePng({"rgb8", PNG_COLOR_TYPE_RGB, 8, false}, 16, 16);
    ASSERT_GT(good.size(), 60u);
    std::vector<uint8_t> badCrc = good;
    // The file ends with a 12-byte IEND chunk after the 4-byte CRC of the image data, so 20 from
    // the end is still payload and the CRC no longer matches.
    badCrc[good.size() - 20] ^= 0x55;  // inside the image data
    std::vector<uint8_t> notPng = good;
    notPng[1] = 'Q';
    // The signature is 8 bytes and the header chunk ends at byte 33, so a cut at 20 leaves an
    // incomplete header. Rows expecting 24 have an intact header and fail only in Decode.
    struct {
        const char* m_pName;
        std::vector<uint8_t> m_Data;
        uint32_t m_ExpectedHeader;
    } cases[] = {
        {"empty", {}, 0},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8), 0},
        {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 20), 0},
        {"pixels cut", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), 24},
        {"pixel data damaged", badCrc, 24},
        {"not a png", notPng, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pName);
        CPNGFileIO io;
        EXPECT_EQ(io.CheckHeader(c.m_Data.data(), uint32_t(c.m_Data.size())), c.m_ExpectedHeader);
        CFrame frame;
        EXPECT_EQ(io.Decode(frame, c.m_Data.data(), uint32_t(c.m_Data.size()), "x.png", 24), 0);
        EXPECT_EQ(frame.GetPixels(), nullptr);
    }
}

TEST(PngFileIO, LoadRemovesBlackBlendingRemovalFromTheGivenChainAndNeverSaves)
{
    const std::string folder = tga_test::MakeScratchFolder();
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "/image.PNG";
    ASSERT_TRUE(tga_test::WriteWholeFile(path, MakePng({"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false}, 4, 3)));
    CPNGFileIO io;
    io.SetFileName(CJString(path.c_str()));
    CFrameFilter chain(CFrameFilter::kHead);
    ASSERT_TRUE(chain.AddFilterById(CPNGFileIO::kRemoveBlackBlendingFilterId));
    CFrame frame;
    // Load takes the black-blending filter out of the caller's own chain, which is why the chain
    // is filled first and looked at afterwards.
    EXPECT_TRUE(io.Load(frame, &chain, 0));
    EXPECT_FALSE(chain.HasFilter(CPNGFileIO::kRemoveBlackBlendingFilterId));
    EXPECT_EQ(frame.GetBitDepth(), 32u);
    EXPECT_EQ(frame.GetWidth(), 4u);

    EXPECT_FALSE(io.Save(frame, (folder + "/out.PNG").c_str(), 0));
    EXPECT_TRUE(tga_test::ReadWholeFile(folder + "/out.PNG").empty());
    EXPECT_STREQ(io.GetExtension(), ".PNG");
    EXPECT_FALSE(io.IsUncompressedFile(path.c_str()));
    EXPECT_FALSE(io.NeedsRebuild());
    // The file goes first, because a folder that still holds it cannot be removed.
    std::remove(path.c_str());
    std::remove(folder.c_str());
}

}  // namespace
