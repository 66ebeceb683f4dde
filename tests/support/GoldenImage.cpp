/*
 * Turns drawn frames or raw screen buffers into Pictures and compares them with PNG files kept in
 * the test data. The PictureOf functions bring each source to one pixel layout, which ReadPng and
 * WritePng share, so pixels can be compared word by word. MatchesGolden ties these together: it
 * either rewrites the golden, or reads it, counts the differing pixels and leaves pictures of a
 * failure in the output folder. The environment is read again on each call, so no state is kept
 * between checks.
 */
#include "support/GoldenImage.h"

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "foundation/math/Color.h"
#include "graphics/frames/FrameInterface.h"

namespace golden {

namespace {

// A difference of exactly 2 still passes and 3 counts. With a fraction of 0.005, a 100x100 picture
// may have 50 differing pixels and fails at 51.
constexpr int kTolerance = 2;
constexpr double kAllowedFraction = 0.005;

// Takes the four bytes one by one and returns the largest gap, not the sum: 0xFF102030 against
// 0xFF112533 gives 5. The casts to int keep a negative difference from wrapping as unsigned.
int LargestChannelDifference(uint32_t a, uint32_t b)
{
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = std::abs(int((a >> shift) & 255) - int((b >> shift) & 255));
        largest = d > largest ? d : largest;
    }
    return largest;
}

std::string GoldenPath(const std::string& name)
{
    return std::string(DROVA_TEST_DATA_DIR) + "/golden/" + name + ".png";
}

std::filesystem::path OutputFolder()
{
    const char* folder = std::getenv("DROVA_TEST_OUTPUT_DIR");
    // A variable that is set but empty counts as unset; the fallback is relative to the working
    // folder.
    return folder && *folder ? std::filesystem::path(folder) : std::filesystem::path("golden-output");
}

} // namespace

bool UpdatingGoldens()
{
    const char* update = std::getenv("DROVA_UPDATE_GOLDEN");
    return update && std::strcmp(update, "1") == 0;
}

Picture PictureOfFrame(const CFrameInterface& frame)
{
    Picture picture;
    picture.width = frame.GetWidth();
    picture.height = frame.GetHeight();
    picture.pixels.reserve(size_t(picture.width) * size_t(picture.height));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            CColor c;
            // Pixel coordinates start at the frame's offset, while the picture is filled from 0,0
            // row by row, so pixel x,y lands at index y * width + x.
            frame.GetPixelColor(x + frame.GetOffsetX(), y + frame.GetOffsetY(), c);
            picture.pixels.push_back(uint32_t(c.GetAlpha()) << 24 | uint32_t(c.GetRed()) << 16 |
                                     uint32_t(c.GetGreen()) << 8 | c.GetBlue());
        }
    return picture;
}

Picture PictureOfFrameColors(const CFrameInterface& frame)
{
    Picture picture = PictureOfFrame(frame);
    for (uint32_t& pixel : picture.pixels)
        pixel |= 0xFF000000u;
    return picture;
}

Picture PictureOfOpaquePixels(const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height)
{
    Picture picture;
    // A buffer that is too short gives an empty 0x0 picture, which then fails the size check
    // against the golden instead of reading past the end. Surplus pixels are ignored. Widening to
    // size_t keeps the product from wrapping at 32 bits.
    if (pixels.size() < size_t(width) * height)
        return picture;
    picture.width = int(width);
    picture.height = int(height);
    picture.pixels.assign(pixels.begin(), pixels.begin() + ptrdiff_t(size_t(width) * height));
    for (uint32_t& p : picture.pixels)
        p |= 0xFF000000u;
    return picture;
}

bool ReadPng(const std::string& path, Picture& out)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // BGRA bytes are 0xAARRGGBB words on a little-endian machine.
    image.format = PNG_FORMAT_BGRA;
    // One 32-bit word holds one BGRA pixel, and the row stride of 0 passed below tells libpng that
    // rows are packed without gaps. The result goes to a local vector first, so out stays
    // unchanged when reading fails.
    std::vector<uint32_t> pixels(size_t(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.width = int(image.width);
    out.height = int(image.height);
    out.pixels = std::move(pixels);
    return true;
}

// The pixels must hold at least width * height words, because libpng takes the size from the image
// fields and not from the vector.
bool WritePng(const Picture& picture, const std::string& path)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    image.format = PNG_FORMAT_BGRA;
    return png_image_write_to_file(&image, path.c_str(), 0, picture.pixels.data(), 0, nullptr) != 0;
}

testing::AssertionResult MatchesGolden(const Picture& picture, const std::string& name, const std::string& variant)
{
    const std::string goldenPath = GoldenPath(name);
    if (UpdatingGoldens()) {
        // A name may contain folders, as in "ui/text_sheet", so the golden's parent folder may
        // have to be created first.
        std::filesystem::create_directories(std::filesystem::path(goldenPath).parent_path());
        if (!WritePng(picture, goldenPath))
            return testing::AssertionFailure() << "could not write the golden " << goldenPath;
        return testing::AssertionSuccess() << "golden written: " << goldenPath;
    }

    Picture expected;
    const bool haveGolden = ReadPng(goldenPath, expected);
    const bool sameSize = haveGolden && expected.width == picture.width && expected.height == picture.height;
    size_t differing = picture.pixels.size();
    // Starts as a copy to get the right size; its pixels are replaced only when the sizes match,
    // and only then is it written out.
    Picture difference = picture;
    if (sameSize) {
        differing = 0;
        for (size_t i = 0; i < picture.pixels.size(); ++i) {
            const int d = LargestChannelDifference(picture.pixels[i], expected.pixels[i]);
            differing += d > kTolerance;
            // A shift by 2 quarters each channel, and the mask drops the bits that slide in from
            // the channel above: 0xFF80C040 becomes 0x203010, made opaque below.
            const uint32_t dim = (picture.pixels[i] >> 2) & 0x3F3F3F;
            difference.pixels[i] = d > kTolerance ? 0xFFFF0000u : 0xFF000000u | dim;
        }
        if (double(differing) <= kAllowedFraction * double(picture.pixels.size()))
            return testing::AssertionSuccess();
    }

    const std::filesystem::path folder = OutputFolder();
    std::filesystem::create_directories(folder);
    // Only the last part of the name is used, so the output folder stays flat: "ui/text_sheet"
    // with variant "screen" gives text_sheet.screen.actual.png.
    std::string base = (folder / std::filesystem::path(name).filename()).string();
    if (!variant.empty())
        base += "." + variant;
    WritePng(picture, base + ".actual.png");
    if (sameSize)
        WritePng(difference, base + ".diff.png");
    testing::AssertionResult failure = testing::AssertionFailure();
    if (!haveGolden)
        failure << "no readable golden " << goldenPath;
    else if (!sameSize)
        failure << "golden " << goldenPath << " is " << expected.width << "x" << expected.height << ", the scene "
                << picture.width << "x" << picture.height;
    else
        failure << differing << " of " << picture.pixels.size() << " pixels differ from " << goldenPath
                << " by more than " << kTolerance << " levels";
    return failure << "; see " << std::filesystem::absolute(base).string() << ".actual.png"
                   << " (DROVA_UPDATE_GOLDEN=1 rewrites the golden)";
}

} // namespace golden
