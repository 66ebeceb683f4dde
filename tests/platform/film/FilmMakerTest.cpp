// Films from bitmaps: the AVI file read back by ffprobe and ffmpeg, the
// bitmap reader's refusals, and what a film that cannot be made leaves.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FilmProbe.h"
#include "platform/film/AviFilmWriter.h"
#include "platform/film/BitmapFile.h"
#include "platform/film/FilmMaker.h"

namespace {

using film_test::DecodeFilmFrame;
using film_test::ProbeFilm;

// A bottom-up 24-bit bitmap whose pixel (x, y) from the top is
// (red, green, blue) = (x * 40 + frame, y * 50, 200 - frame).
std::string MakeBitmap(uint32_t width, uint32_t height, uint32_t frame)
{
    // Bitmap rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, stored as 16.
    const uint32_t rowBytes = platform::AviFilmWriter::GetRowBytes(width);
    // The pixels follow a 14-byte file header and a 40-byte info header. Starting from zeros
    // leaves the compression field at 0, uncompressed, and the row padding blank. A 5 x 3 image is
    // 54 + 3 * 16 = 102 bytes.
    std::string file(54 + size_t(rowBytes) * height, '\0');
    // Writes the low byte first, as the format demands, whatever the byte order of the machine.
    auto u32 = [&file](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = char(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    u32(2, uint32_t(file.size()));
    u32(10, 54);
    u32(14, 40);
    u32(18, width);
    // A positive height means that the bottom row is stored first.
    u32(22, height);
    file[26] = 1;
    file[28] = 24;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            // Row 0 is the top of the picture and so goes last in the file.
            char* pixel = file.data() + 54 + size_t(height - 1 - y) * rowBytes + size_t(x) * 3;
            // Bitmaps store blue, green, red.
            pixel[0] = char(200 - frame);
            pixel[1] = char(y * 50);
            pixel[2] = char(x * 40 + frame);
        }
    return file;
}

// The same colours as MakeBitmap, but in the form DecodeFilmFrame returns: top row first, red
// before blue, no padding. The two formulas must change together.
std::string ExpectedRgb(uint32_t width, uint32_t height, uint32_t frame)
{
    std::string rgb;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            rgb += char(x * 40 + frame);
            rgb += char(y * 50);
            rgb += char(200 - frame);
        }
    return rgb;
}

class FilmMakerTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so missing tools fail the test
    // instead of skipping it.
    void SetUp() override { ASSERT_TRUE(film_test::HaveFilmTools()) << "package ffmpeg is missing"; }

    // Image i is drawn with frame number i, so a lost or swapped frame shows in the colours. A
    // second call in the same test overwrites the images under the same names.
    platform::FilmJob WriteImages(uint32_t count, uint32_t width, uint32_t height)
    {
        platform::FilmJob job;
        for (uint32_t i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%04u.BMP", i);
            TempFolder::Write(m_Folder.File(name), MakeBitmap(width, height, i));
            job.m_ImagePaths.push_back(m_Folder.File(name));
        }
        job.m_FilmPath = m_Folder.File("film.avi");
        return job;
    }

    TempFolder m_Folder;
};

} // namespace

// An odd width pads every row; ffmpeg must see through the padding.
TEST_F(FilmMakerTest, AFilmStartedInTheBackgroundHoldsEveryFrameExactlyAndTheImagesGo)
{
    platform::FilmJob job = WriteImages(31, 5, 3);
    job.m_FramesPerSecond = 12;
    // Copied before the job is moved away, since the paths are needed at the end.
    const std::vector<std::string> images = job.m_ImagePaths;
    platform::StartFilm(std::move(job));
    // The film is made in the background, so nothing may be read from the folder before this
    // returns.
    ASSERT_TRUE(platform::WaitForFilms());

    const auto facts = ProbeFilm(m_Folder.File("film.avi"));
    // A key that ffprobe did not report compares as "" and fails the check, where at() alone would
    // throw.
    EXPECT_EQ(facts.count("codec_name") ? facts.at("codec_name") : "", "rawvideo");
    EXPECT_EQ(facts.count("nb_read_frames") ? facts.at("nb_read_frames") : "", "31");
    EXPECT_EQ(facts.count("width") ? facts.at("width") : "", "5");
    EXPECT_EQ(facts.count("height") ? facts.at("height") : "", "3");
    EXPECT_EQ(facts.count("r_frame_rate") ? facts.at("r_frame_rate") : "", "12/1");
    // The first and last of the 31 frames, and one between.
    for (int frame : { 0, 17, 30 })
        EXPECT_EQ(DecodeFilmFrame(m_Folder.File("film.avi"), frame), ExpectedRgb(5, 3, uint32_t(frame))) << frame;
    for (const std::string& image : images)
        EXPECT_FALSE(std::filesystem::exists(image)) << image;
}

TEST_F(FilmMakerTest, AFilmThatCannotBeMadeKeepsTheImagesAndLeavesNoFile)
{
    const struct {
        const char* name;
        std::string secondImage;
    } cases[] = {
        { "second image of another size", MakeBitmap(6, 3, 1) },
        { "second image cut short", MakeBitmap(5, 3, 1).substr(0, 60) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes all three images afresh, which also restores the one the previous case replaced.
        platform::FilmJob job = WriteImages(3, 5, 3);
        // The image before it is good, so the failure comes only after one image that could be
        // used.
        TempFolder::Write(job.m_ImagePaths[1], c.secondImage);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(platform::MakeFilm(job));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("was not made"), std::string::npos);
        for (const std::string& image : job.m_ImagePaths)
            EXPECT_TRUE(std::filesystem::exists(image)) << image;
        // Nothing but the images: no film and no temporary file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_Folder.Path()), {}), 3);
    }
}

TEST(BitmapFile, OnlyWholeUncompressed24BitBitmapsRead)
{
    const std::string good = MakeBitmap(3, 2, 0);
    // Returns a copy of the good file with the bytes from the given offset on replaced; the good
    // file itself stays as it is.
    auto with = [&good](size_t at, std::initializer_list<uint8_t> bytes) {
        std::string file = good;
        for (uint8_t byte : bytes)
            file[at++] = char(byte);
        return file;
    };
    // Each case spoils one thing in a 78-byte file: 54 bytes of headers and two rows of 12. The
    // height becomes 0x7FFF = 32767 rows, for instance, or the pixel offset 0xFFF0 = 65520.
    const struct {
        const char* name;
        std::string file;
    } refused[] = {
        { "empty", "" },
        { "not a bitmap", with(0, { 'P', 'N' }) },
        { "32 bits", with(28, { 32 }) },
        { "run-length coded", with(30, { 1 }) },
        { "zero width", with(18, { 0, 0, 0, 0 }) },
        { "huge height, few bytes", with(22, { 0xFF, 0x7F, 0, 0 }) },
        { "pixels past the end", with(10, { 0xF0, 0xFF, 0, 0 }) },
        { "cut in the rows", good.substr(0, good.size() - 1) },
    };
    TempFolder folder;
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        TempFolder::Write(folder.File("image.bmp"), c.file);
        // A new image for every case, so empty rows cannot be left over from an earlier one.
        platform::Bitmap24 image;
        EXPECT_FALSE(platform::ReadBitmap24(folder.File("image.bmp"), image));
        EXPECT_TRUE(image.m_Rows.empty());
    }

    // Stored top row first (negative height): read as bottom-up.
    std::string topDown = with(22, { 0xFE, 0xFF, 0xFF, 0xFF });
    const size_t row = platform::AviFilmWriter::GetRowBytes(3);
    // The height is now -2, so the two 12-byte rows trade places to keep the picture the same.
    // Reading must turn them back, giving the good file's rows and a height of 2.
    std::string swapped = topDown.substr(0, 54) + topDown.substr(54 + row, row) + topDown.substr(54, row);
    TempFolder::Write(folder.File("image.bmp"), swapped);
    platform::Bitmap24 image;
    ASSERT_TRUE(platform::ReadBitmap24(folder.File("image.bmp"), image));
    EXPECT_EQ(image.m_Height, 2u);
    EXPECT_EQ(std::string(image.m_Rows.begin(), image.m_Rows.end()), good.substr(54));
}
