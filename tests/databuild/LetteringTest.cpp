// Lettering: text outlines read through FreeType into a shape and filled by
// the engine's fill renderer must cover the same pixels as FreeType's own
// rasteriser drawing the same glyphs at the same pen positions; pen travel
// includes kerning; unusable faces and sizes draw nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "DataWriter.h"
#include "art/Lettering.h"
#include "art/TitlePaint.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"
#include "graphics/shapes/Shape2D.h"

namespace {

std::string DejaVu(const char* file)
{
    return std::string("/usr/share/fonts/truetype/dejavu/") + file;
}

// A coverage picture, one byte per pixel.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> levels;
    uint8_t& At(int x, int y) { return levels[size_t(y) * size_t(width) + size_t(x)]; }
};

// FreeType alone: each glyph loaded unhinted, moved by its pen position's
// fraction of a pixel, rendered to an 8-bit bitmap and added at the pen's
// whole pixel. The pen moves by the unhinted advance and the kerning.
Coverage RasteriseWithFreeType(const std::string& fontFile, const std::string& text, int pixelSize,
    int originX, int baseline, int width, int height)
{
    Coverage out { width, height, std::vector<uint8_t>(size_t(width) * size_t(height), 0) };
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Face(library, fontFile.c_str(), 0, &face), 0);
    EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)), 0);
    // The pen in 16.16, as FreeType gives the unhinted advances.
    FT_Fixed pen = FT_Fixed(originX) << 16;
    FT_UInt previous = 0;
    for (unsigned char c : text) {
        const FT_UInt glyph = FT_Get_Char_Index(face, c);
        if (previous != 0 && glyph != 0) {
            FT_Vector kerning { 0, 0 };
            FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNFITTED, &kerning);
            pen += kerning.x << 10;
        }
        EXPECT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), 0);
        const FT_Pos pen26 = FT_Pos((pen + 512) >> 10);
        const FT_Pos whole = pen26 >= 0 ? pen26 / 64 : -((-pen26 + 63) / 64);
        FT_Outline_Translate(&face->glyph->outline, pen26 - whole * 64, 0);
        EXPECT_EQ(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL), 0);
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = int(whole) + face->glyph->bitmap_left + int(column);
                const int y = baseline - face->glyph->bitmap_top + int(row);
                if (x < 0 || y < 0 || x >= width || y >= height)
                    continue;
                const int sum = out.At(x, y) + bitmap.buffer[row * unsigned(bitmap.pitch) + column];
                out.At(x, y) = uint8_t(sum > 255 ? 255 : sum);
            }
        pen += face->glyph->linearHoriAdvance;
        previous = glyph;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return out;
}

// The lettering filled in opaque white onto a zeroed frame: its alpha is the
// fill renderer's coverage.
Coverage RasteriseLettering(const std::string& fontFile, const std::string& text, int pixelSize, int originX,
    int baseline, int width, int height)
{
    CLetteringFace face(fontFile);
    EXPECT_TRUE(face.IsOpen());
    Marolvent::CShape2D shape;
    face.AppendText(shape, text, float(pixelSize), float(originX), float(baseline));
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(uint32_t(width), uint32_t(height));
    title::FillShape(*frame, shape, CColor(255, 255, 255, 255));
    Coverage out { width, height, std::vector<uint8_t>(size_t(width) * size_t(height), 0) };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.At(x, y) = title::PixelAt(*frame, uint32_t(x), uint32_t(y))[3];
    return out;
}

struct LetteringCase {
    const char* font;
    const char* text;
    int pixelSize;
};

class LetteringAgainstFreeType : public testing::TestWithParam<LetteringCase> { };

TEST_P(LetteringAgainstFreeType, CoverageWithinFourLevelsOnNinetyNinePercentOfThePixels)
{
    const LetteringCase& c = GetParam();
    const int width = c.pixelSize * int(std::string(c.text).size()) + 40;
    const int height = c.pixelSize * 2;
    const int originX = 10;
    const int baseline = c.pixelSize * 5 / 4;
    Coverage reference
        = RasteriseWithFreeType(DejaVu(c.font), c.text, c.pixelSize, originX, baseline, width, height);
    Coverage lettering
        = RasteriseLettering(DejaVu(c.font), c.text, c.pixelSize, originX, baseline, width, height);

    // The pixels counted are those of the text's box (the bounds of what
    // either rasteriser inked), so the empty margin cannot carry the share;
    // the inked pixels alone must come close as well.
    int left = width, top = height, right = 0, bottom = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (reference.At(x, y) != 0 || lettering.At(x, y) != 0) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    size_t boxed = 0, inked = 0, off = 0, worst = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            ++boxed;
            if (reference.At(x, y) == 0 && lettering.At(x, y) == 0)
                continue;
            ++inked;
            const size_t difference = size_t(std::abs(int(reference.At(x, y)) - int(lettering.At(x, y))));
            worst = std::max(worst, difference);
            off += difference > 4;
        }
    ASSERT_GT(inked, size_t(c.pixelSize * c.pixelSize / 4)) << "the text drew (almost) nothing";
    EXPECT_LE(double(off), 0.01 * double(boxed))
        << off << " of the text box's " << boxed << " pixels differ by more than 4 levels";
    EXPECT_LE(double(off), 0.02 * double(inked))
        << off << " of " << inked << " inked pixels differ by more than 4 levels";
    // Where two contours of a glyph cross, the rasterisers part by up to 24.
    EXPECT_LE(worst, 48u) << "a glyph is out of place or misshapen";
    std::printf("%s at %d pixels: %zu of %zu pixels (%zu inked) differ by more than 4 levels, worst %zu\n",
        c.text, c.pixelSize, off, boxed, inked, worst);
}

// Straight and curved strokes, kerned pairs (AV, To, Wa), the three faces
// the data set ships, small and display sizes.
INSTANTIATE_TEST_SUITE_P(Faces, LetteringAgainstFreeType,
    testing::Values(LetteringCase { "DejaVuSans-Bold.ttf", "Drova", 120 },
        LetteringCase { "DejaVuSans-Bold.ttf", "Marolvent", 48 },
        LetteringCase { "DejaVuSans.ttf", "AVATAR To Wave g&@%", 17 },
        LetteringCase { "DejaVuSerif-Bold.ttf", "Quest 1944", 36 }));

TEST(Lettering, PenTravelIncludesKerningAndMatchesTheOutlinesAppended)
{
    CLetteringFace face(DejaVu("DejaVuSans.ttf"));
    ASSERT_TRUE(face.IsOpen());
    const float pair = face.MeasureAdvance("AV", 100.0f);
    const float apart = face.MeasureAdvance("A", 100.0f) + face.MeasureAdvance("V", 100.0f);
    EXPECT_LT(pair, apart - 1.0f) << "the A-V kerning pair was not applied";
    Marolvent::CShape2D shape;
    EXPECT_FLOAT_EQ(face.AppendText(shape, "AV", 100.0f, 5.0f, 80.0f), pair);
    EXPECT_GT(shape.GetVerbCount(), 0u);
    // Sizes scale the travel linearly.
    EXPECT_NEAR(face.MeasureAdvance("Drova", 50.0f) * 2.0f, face.MeasureAdvance("Drova", 100.0f), 0.01f);

    const SLetteringBounds ink = face.MeasureInk("H", 100.0f);
    EXPECT_GT(ink.left, 0.0f);
    EXPECT_NEAR(ink.bottom, 0.0f, 0.01f) << "H sits on the baseline";
    EXPECT_NEAR(-ink.top, 72.9f, 0.5f) << "DejaVu's cap height is 1493 of 2048 units";
    EXPECT_GT(face.GetAscender(100.0f), -ink.top);
    EXPECT_GT(face.GetDescender(100.0f), 0.0f);
}

TEST(Lettering, UnusableFacesAndSizesAppendNothing)
{
    const std::string notAFont = std::string(DROVA_TEST_DATA_DIR) + "/../CMakeLists.txt";
    for (const std::string& file : { std::string("/nonexistent/face.ttf"), notAFont }) {
        CLetteringFace face(file);
        EXPECT_FALSE(face.IsOpen()) << file;
        Marolvent::CShape2D shape;
        EXPECT_EQ(face.AppendText(shape, "Drova", 40.0f, 0.0f, 40.0f), 0.0f);
        EXPECT_EQ(shape.GetPointCount(), 0u);
        EXPECT_EQ(face.MeasureInk("Drova", 40.0f).Width(), 0.0f);
    }
    CLetteringFace face(DejaVu("DejaVuSans.ttf"));
    for (float size : { 0.0f, -12.0f, 5000.0f, std::nanf("") }) {
        Marolvent::CShape2D shape;
        EXPECT_EQ(face.AppendText(shape, "Drova", size, 0.0f, 40.0f), 0.0f) << size;
        EXPECT_EQ(shape.GetPointCount(), 0u) << size;
    }
}

} // namespace
