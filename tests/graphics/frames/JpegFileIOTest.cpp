/*
 * Encodes synthetic pictures to JPEG and decodes them again, mostly in memory and once through a
 * file on disk. One colour formula serves both ends: it paints the source frame and later gives
 * the expected value for each decoded pixel, so no reference image is needed. Encoded streams pass
 * between the helpers as byte vectors, which lets the tests shorten or damage them before
 * decoding. Lossy results are judged by signal-to-noise ratio or a small tolerance, while refused
 * input must return false and leave the output empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/files/File.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/MemFileBuf.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/images/JpegFileCodec.h"
#include "graphics/frames/images/JpegFileIO.h"
#include "TgaTestSupport.h"

namespace {

constexpr uint32_t kWidth = 160;
constexpr uint32_t kHeight = 120;

// A smooth picture, as frames mostly are: JPEG keeps it well at quality 90.
void ColorOf(uint32_t x, uint32_t y, uint8_t bgr[3])
{
    // Blue climbs from 40 to 199 over the 160 columns, so it fits a byte without wrapping.
    bgr[0] = uint8_t(40 + x);
    bgr[1] = uint8_t(30 + y * 2 - (x & 15));
    bgr[2] = uint8_t((x + y) / 2 + 60);
}

void FillFrame(CFrame& frame, uint32_t depth)
{
    frame.Create(kWidth, kHeight, depth);
    const uint32_t bytes = depth / 8;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            // Row offsets count pixels, not bytes, so x is added before the sum is multiplied by
            // the pixel size.
            uint8_t* p = frame.GetPixels() + (uintptr_t(frame.GetRowOffsets()[y]) + x) * bytes;
            ColorOf(x, y, p);
            // Alpha changes from column to column, yet the round trip is compared with ColorOf
            // alone, so a 32-bit source shows that alpha does not disturb the encoded colours.
            if (bytes == 4)
                p[3] = uint8_t(x * 4);
        }
}

std::vector<uint8_t> BytesOf(CFile& file)
{
    // The cast is unchecked: the file must have been given a CMemFileBuf. The bytes are copied out
    // because the callers' CFile may end before the vector does.
    auto* buffer = static_cast<CMemFileBuf*>(file.GetBuffer());
    return std::vector<uint8_t>(buffer->GetData(), buffer->GetData() + buffer->GetSize());
}

// Encodes the frame into memory through SaveFrameAsJpeg.
std::vector<uint8_t> EncodeFrame(CFrame& frame, int32_t quality)
{
    CFile out;
    out.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite);
    // A failed save turns into an empty vector, so callers must check for emptiness before they
    // use the bytes.
    if (!SaveFrameAsJpeg(frame, out, quality, true))
        return {};
    return BytesOf(out);
}

bool DecodeBytes(std::vector<uint8_t>& bytes, CFrame& frame)
{
    CFile in;
    in.AttachBuffer(new CMemFileBuf(bytes.data(), uint32_t(bytes.size()), false), kFileRead);
    return ReadJpegIntoFrame(frame, in);
}

// Peak signal-to-noise ratio of the colour bytes of rows [0, rows) against ColorOf.
double PsnrAgainstSource(const CFrame& frame, uint32_t rows)
{
    double squares = 0;
    uint32_t count = 0;
    for (uint32_t y = 0; y < rows; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            // Steps three bytes per pixel, so the frame must be 24 bits deep, kWidth wide and at
            // least rows high. Callers check this before asking for the ratio.
            const uint8_t* p = frame.GetPixels() + (uintptr_t(frame.GetRowOffsets()[y]) + x) * 3;
            uint8_t expected[3];
            ColorOf(x, y, expected);
            for (int c = 0; c < 3; ++c, ++count) {
                const double d = double(p[c]) - double(expected[c]);
                squares += d * d;
            }
        }
    const double mse = squares / count;
    // An exact match would divide by zero, so it reports 99. The 30 decibels the tests ask for
    // allow a mean square error of about 65 (65025 / 1000), roughly 8 levels per byte.
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

TEST(JpegFileIO, FramesOfEveryDepthRoundTripAtQuality90AboveThirtyDecibels)
{
    for (uint32_t depth : {24u, 32u}) {
        SCOPED_TRACE(depth);
        CFrame source;
        FillFrame(source, depth);
        std::vector<uint8_t> bytes = EncodeFrame(source, CJPEGFileIO::kSaveQuality);
        ASSERT_GT(bytes.size(), 2u);
        // 0xFF 0xD8 is the start-of-image marker that opens a JPEG stream.
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xD8);
        CFrame decoded;
        ASSERT_TRUE(DecodeBytes(bytes, decoded));
        // JPEG output has no alpha here: a 32-bit source also comes back with 24 bits.
        ASSERT_EQ(decoded.GetBitDepth(), 24u);
        ASSERT_EQ(decoded.GetWidth(), kWidth);
        ASSERT_EQ(decoded.GetHeight(), kHeight);
        EXPECT_EQ(decoded.GetOffsetX(), 0);
        EXPECT_GE(PsnrAgainstSource(decoded, kHeight), 30.0);
    }
}

TEST(JpegFileIO, AStreamCutAtSixtyPercentStillDecodesItsFirstRows)
{
    CFrame source;
    FillFrame(source, 24);
    std::vector<uint8_t> bytes = EncodeFrame(source, 90);
    ASSERT_FALSE(bytes.empty());
    ASSERT_GT(bytes.size(), 3000u) << "the cut must fall after the tables";
    // More than 3000 bytes went in, so at least 1800 remain after the cut.
    bytes.resize(bytes.size() * 60 / 100);
    CFrame decoded;
    // A stream that ends early still counts as decoded, and the frame keeps its full size; only
    // the first 8 rows are then compared.
    ASSERT_TRUE(DecodeBytes(bytes, decoded));
    EXPECT_EQ(decoded.GetWidth(), kWidth);
    EXPECT_EQ(decoded.GetHeight(), kHeight);
    // The rows that were in the cut stream are still the picture.
    EXPECT_GE(PsnrAgainstSource(decoded, 8), 30.0);
}

TEST(JpegFileIO, GreyImagesGiveEqualBytes)
{
    std::vector<uint8_t> grey(kWidth * kHeight * 3);
    for (uint32_t i = 0; i < kWidth * kHeight; ++i)
        grey[i * 3] = grey[i * 3 + 1] = grey[i * 3 + 2] = uint8_t(i * 3);
    CFile out;
    out.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite);
    ASSERT_TRUE(EncodeJpeg(out, grey.data(), kWidth, kHeight, 90));
    std::vector<uint8_t> bytes = BytesOf(out);
    // Red, green and blue equal encode as colour; the decoder still must
    // hand back equal bytes for a picture without colour.
    CFrame decoded;
    ASSERT_TRUE(DecodeBytes(bytes, decoded));
    uint32_t unequal = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            const uint8_t* p = decoded.GetPixels() + (uintptr_t(decoded.GetRowOffsets()[y]) + x) * 3;
            // Counts pixels whose neighbouring channels differ by more than 2, which leaves room
            // for rounding in the colour conversion.
            unequal += std::abs(int(p[0]) - int(p[1])) > 2 || std::abs(int(p[1]) - int(p[2])) > 2;
        }
    EXPECT_EQ(unequal, 0u);
}

TEST(JpegFileIO, BadInputsAndRefusedEncodesFail)
{
    uint8_t pixel[3] = {1, 2, 3};
    // Each row breaks one argument and keeps the others valid, so a refusal can only come from
    // that one.
    struct {
        const char* m_pName;
        const uint8_t* m_pPixels;
        uint32_t m_Width;
        uint32_t m_Height;
    } encodes[] = {{"no pixels", nullptr, 1, 1}, {"width 0", pixel, 0, 1}, {"height 0", pixel, 1, 0}};
    for (const auto& c : encodes) {
        SCOPED_TRACE(c.m_pName);
        CFile out;
        out.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite);
        EXPECT_FALSE(EncodeJpeg(out, c.m_pPixels, c.m_Width, c.m_Height, 90));
        EXPECT_EQ(out.GetSize(), 0u);
    }

    CFrame source;
    FillFrame(source, 24);
    CFile out;
    out.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite);
    EXPECT_FALSE(SaveFrameAsJpeg(source, out, 65, false));
    EXPECT_EQ(out.GetSize(), 0u);

    std::vector<uint8_t> good = EncodeFrame(source, 90);
    // In order: nothing at all, a start marker with no image behind it, bytes that are not JPEG,
    // and a good stream without its two marker bytes.
    std::vector<std::vector<uint8_t>> decodes = {
        {}, {0xFF, 0xD8}, {1, 2, 3, 4, 5}, std::vector<uint8_t>(good.begin() + 2, good.end())};
    for (auto& bytes : decodes) {
        CFrame decoded;
        EXPECT_FALSE(DecodeBytes(bytes, decoded)) << bytes.size();
        EXPECT_EQ(decoded.GetPixels(), nullptr);
    }
}

TEST(JpegFileIO, SaveWritesAFileThatDecodeReadsBack)
{
    const std::string folder = tga_test::MakeScratchFolder();
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "/frame.JPG";
    CFrame source;
    FillFrame(source, 32);
    CJPEGFileIO io;
    ASSERT_TRUE(io.Save(source, path.c_str(), 0));
    std::vector<uint8_t> bytes = tga_test::ReadWholeFile(path);
    ASSERT_FALSE(bytes.empty());
    // The header check answers with the bit depth, 24 although the saved frame had 32.
    EXPECT_EQ(io.CheckHeader(bytes.data(), uint32_t(bytes.size())), 24u);
    CFrame decoded;
    // Decode returns the width on success and 0 on failure.
    EXPECT_EQ(io.Decode(decoded, bytes.data(), uint32_t(bytes.size()), path.c_str(), 24), int32_t(kWidth));
    EXPECT_GE(PsnrAgainstSource(decoded, kHeight), 30.0);
    // The named file must exist for a decode.
    CFrame missing;
    EXPECT_EQ(io.Decode(missing, bytes.data(), uint32_t(bytes.size()), (folder + "/none.JPG").c_str(), 24), 0);
    // The file goes first, because a folder that still holds something cannot be removed.
    std::remove(path.c_str());
    std::remove(folder.c_str());
}

}  // namespace
