// TrueType faces: the size FreeType is given, the glyph frame geometry, the
// coverage against FreeType rendering the same code on its own, faces read
// from a mounted archive, and the fatal report for a file that is no font.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "foundation/files/ArchiveManager.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/Frame.h"
#include "ui/fonts/TrueTypeFace.h"

// Under the address checker every allocation FreeType makes can be watched
// (the runtime's hook; its header is not always installed).
#if defined(__SANITIZE_ADDRESS__)
#define DROVA_TRACKS_ALLOCATIONS 1
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*mallocHook)(const volatile void*, size_t), void (*freeHook)(const volatile void*));
#endif

namespace {

#if DROVA_TRACKS_ALLOCATIONS
bool g_watching = false;
size_t g_largestAllocation = 0;

void NoteAllocation(const volatile void*, size_t size)
{
    if (g_watching)
        g_largestAllocation = std::max(g_largestAllocation, size);
}

void NoteFree(const volatile void*) { }
#endif

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kDejaVuOblique = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";

std::string ReadWholeFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// FreeType on its own, set up as the face promises to set it up.
class ReferenceFace {
public:
    ReferenceFace(const char* path, float points)
    {
        FT_Init_FreeType(&m_Library);
        FT_New_Face(m_Library, path, 0, &m_Face);
        FT_Set_Char_Size(m_Face, long(points * 64), long(points * 64), 72, 72);
    }
    ~ReferenceFace()
    {
        FT_Done_Face(m_Face);
        FT_Done_FreeType(m_Library);
    }
    // Renders code into the slot; false when FreeType refuses.
    bool Render(uint32_t code)
    {
        return FT_Load_Char(m_Face, code, FT_LOAD_NO_BITMAP | FT_LOAD_RENDER) == 0;
    }
    FT_GlyphSlot Slot() const { return m_Face->glyph; }
    int Ascender() const { return int(m_Face->size->metrics.ascender >> 6); }
    int Descender() const { return -int(m_Face->size->metrics.descender >> 6); }

private:
    FT_Library m_Library = nullptr;
    FT_Face m_Face = nullptr;
};

class TrueTypeFaceTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories("Resources");
        std::filesystem::copy_file(kDejaVu, "Resources/!default.ttf");
        std::filesystem::copy_file(kDejaVuOblique, "Resources/Oblique.ttf");
    }

    zipfixture::ScopedWorkFolder m_Work;
    const CColor m_Color { 200, 100, 50, 255 };
};

TEST_F(TrueTypeFaceTest, TwelvePointsIsCharSize768AtSeventyTwoDpiSoOnePointIsOnePixel)
{
    EXPECT_EQ(CTrueTypeFace::ToCharSize(12.0f), 768);
    EXPECT_EQ(CTrueTypeFace::ToCharSize(12.9f), 825);  // truncated, not rounded
    EXPECT_EQ(CTrueTypeFace::kDotsPerInch, 72u);
    CTrueTypeFace face("Resources/!default.ttf", 12.0f);
    EXPECT_EQ(face.GetPixelsPerEm(), 12u);
}

TEST_F(TrueTypeFaceTest, GlyphFramesMatchFreeTypeCoverageWithRowZeroOnTheAscenderLine)
{
    CTrueTypeFace face("Resources/!default.ttf", 18.0f);
    ReferenceFace reference(kDejaVu, 18.0f);
    EXPECT_EQ(face.GetAscender(), 0);  // unknown before the first glyph
    const int lineHeight = reference.Ascender() + reference.Descender();

    for (uint32_t code : { uint32_t('A'), uint32_t('g'), uint32_t('j'), 0xE9u, 0x2022u }) {
        SCOPED_TRACE(code);
        CFrame frame;
        ASSERT_TRUE(face.RenderGlyph(frame, code, m_Color));
        ASSERT_TRUE(reference.Render(code));
        const FT_GlyphSlot slot = reference.Slot();
        const FT_Bitmap& bitmap = slot->bitmap;
        const int advance = int(slot->advance.x >> 6);

        EXPECT_EQ(frame.GetBitDepth(), 32u);
        EXPECT_EQ(frame.GetHeight(), std::max(lineHeight, int(bitmap.rows)));
        EXPECT_EQ(frame.GetWidth(), std::max({ int(bitmap.width), advance, 1 }));
        EXPECT_EQ(frame.GetOffsetX(), 0);
        EXPECT_EQ(frame.GetOffsetY(), 0);

        // Every pixel: the bitmap's coverage where FreeType placed it
        // relative to the ascender line, transparent elsewhere.
        const int left = slot->bitmap_left;
        const int top = reference.Ascender() - slot->bitmap_top;
        int mismatches = 0;
        for (int y = 0; y < frame.GetHeight(); ++y) {
            for (int x = 0; x < frame.GetWidth(); ++x) {
                const int bx = x - left;
                const int by = y - top;
                const bool inside = bx >= 0 && by >= 0 && bx < int(bitmap.width) && by < int(bitmap.rows);
                const int expected = inside ? bitmap.buffer[by * bitmap.pitch + bx] : 0;
                CColor pixel;
                ASSERT_TRUE(frame.GetPixelColor(x, y, pixel));
                if (pixel.GetAlpha() != expected)
                    ++mismatches;
                if (expected != 0 && (pixel.GetRed() != 200 || pixel.GetGreen() != 100 || pixel.GetBlue() != 50))
                    ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
    EXPECT_EQ(face.GetAscender(), reference.Ascender());
}

// A glyph frame's size and every pixel, for comparing renderings.
std::vector<uint32_t> GlyphPixels(CTrueTypeFace& face, uint32_t code, const CColor& color)
{
    CFrame frame;
    if (!face.RenderGlyph(frame, code, color))
        return {};
    std::vector<uint32_t> pixels { uint32_t(frame.GetWidth()), uint32_t(frame.GetHeight()) };
    for (int y = 0; y < frame.GetHeight(); ++y)
        for (int x = 0; x < frame.GetWidth(); ++x)
            pixels.push_back(frame.GetPixel(x, y));
    return pixels;
}

TEST_F(TrueTypeFaceTest, SizesOfOneFileOpenAtOnceRenderAsEachAlone)
{
    // The sizes of one file share FreeType's face, each with a size of its
    // own: taking turns at it, and one closing while the others stay, must
    // change no pixel of theirs.
    const float sizes[] = { 9.0f, 18.0f, 31.0f };
    const uint32_t codes[] = { 'A', 'g', 'W', '1', 0xE9u, 0x2022u };
    std::vector<std::vector<uint32_t>> alone;
    uint32_t alonePixelsPerEm[3] = {};
    for (int i = 0; i < 3; ++i) {
        CTrueTypeFace face("Resources/!default.ttf", sizes[i]);
        alonePixelsPerEm[i] = face.GetPixelsPerEm();
        for (uint32_t code : codes)
            alone.push_back(GlyphPixels(face, code, m_Color));
    }

    const uint32_t before = CTrueTypeFace::GetOpenFaceCount();
    auto small = std::make_unique<CTrueTypeFace>("Resources/!default.ttf", sizes[0]);
    CTrueTypeFace middle("Resources/!default.ttf", sizes[1]);
    CTrueTypeFace large("Resources/!default.ttf", sizes[2]);
    CTrueTypeFace other("Resources/Oblique.ttf", sizes[1]);
    EXPECT_EQ(CTrueTypeFace::GetOpenFaceCount(), before + 4);
    CTrueTypeFace* faces[3] = { small.get(), &middle, &large };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(faces[i]->GetPixelsPerEm(), alonePixelsPerEm[i]) << i;
    for (size_t c = 0; c < std::size(codes); ++c) {
        for (int i = 2; i >= 0; --i) {
            EXPECT_EQ(GlyphPixels(*faces[i], codes[c], m_Color), alone[i * std::size(codes) + c])
                << "size " << sizes[i] << " code " << codes[c];
        }
        GlyphPixels(other, codes[c], m_Color);
    }
    small.reset();
    EXPECT_EQ(CTrueTypeFace::GetOpenFaceCount(), before + 3);
    for (size_t c = 0; c < std::size(codes); ++c) {
        EXPECT_EQ(GlyphPixels(large, codes[c], m_Color), alone[2 * std::size(codes) + c]) << codes[c];
        EXPECT_EQ(GlyphPixels(middle, codes[c], m_Color), alone[std::size(codes) + c]) << codes[c];
    }
}

TEST_F(TrueTypeFaceTest, SpaceIsATransparentFrameAsWideAsItsAdvance)
{
    CTrueTypeFace face("Resources/!default.ttf", 12.0f);
    ReferenceFace reference(kDejaVu, 12.0f);
    ASSERT_TRUE(reference.Render(' '));
    CFrame frame;
    ASSERT_TRUE(face.RenderGlyph(frame, ' ', m_Color));
    EXPECT_EQ(frame.GetWidth(), reference.Slot()->advance.x >> 6);
    EXPECT_EQ(frame.GetHeight(), reference.Ascender() + reference.Descender());
    EXPECT_FALSE(frame.HasVisiblePixels());
}

TEST_F(TrueTypeFaceTest, ItalicOverhangWidensTheFrameToTheBitmap)
{
    CTrueTypeFace face("Resources/Oblique.ttf", 24.0f);
    ReferenceFace reference(kDejaVuOblique, 24.0f);
    // The first letter whose slanted bitmap is wider than its advance.
    uint32_t overhanging = 0;
    for (uint32_t code = 'a'; code <= 'z' && !overhanging; ++code) {
        ASSERT_TRUE(reference.Render(code));
        if (int(reference.Slot()->bitmap.width) > int(reference.Slot()->advance.x >> 6))
            overhanging = code;
    }
    ASSERT_NE(overhanging, 0u);
    ASSERT_TRUE(reference.Render(overhanging));
    CFrame frame;
    ASSERT_TRUE(face.RenderGlyph(frame, overhanging, m_Color));
    EXPECT_EQ(frame.GetWidth(), reference.Slot()->bitmap.width);
    EXPECT_GT(frame.GetWidth(), reference.Slot()->advance.x >> 6);
}

TEST_F(TrueTypeFaceTest, CodesAreLookedUpByTheirLowSixteenBits)
{
    CTrueTypeFace face("Resources/!default.ttf", 12.0f);
    CFrame wide;
    CFrame plain;
    ASSERT_TRUE(face.RenderGlyph(wide, 0x10041, m_Color));
    ASSERT_TRUE(face.RenderGlyph(plain, 'A', m_Color));
    EXPECT_EQ(wide.GetWidth(), plain.GetWidth());
    CRect a;
    CRect b;
    wide.FindContentBounds(a);
    plain.FindContentBounds(b);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.bottom, b.bottom);
}

TEST_F(TrueTypeFaceTest, FaceLoadsFromAMountedArchiveAndFacesAreCountedWhileOpen)
{
    m_Work.Write("fonts.zip", zipfixture::Build({ { "Resources/Packed.ttf", ReadWholeFile(kDejaVu) } }));
    ASSERT_TRUE(CArchiveManager::Get().Mount("fonts.zip", 1, 0, "/", false, kFileBaseFolder));
    SetArchivesMounted(true);

    const uint32_t before = CTrueTypeFace::GetOpenFaceCount();
    CTrueTypeFace* packed = nullptr;
    CTrueTypeFace* onDisk = nullptr;
    OpenTrueTypeFace(packed, "Resources/Packed.ttf", 12.0f);
    OpenTrueTypeFace(onDisk, "Resources/!default.ttf", 12.0f);
    EXPECT_EQ(CTrueTypeFace::GetOpenFaceCount(), before + 2);

    CFrame fromArchive;
    CFrame fromDisk;
    ASSERT_TRUE(packed->RenderGlyph(fromArchive, 'Q', m_Color));
    ASSERT_TRUE(onDisk->RenderGlyph(fromDisk, 'Q', m_Color));
    ASSERT_EQ(fromArchive.GetWidth(), fromDisk.GetWidth());
    ASSERT_EQ(fromArchive.GetHeight(), fromDisk.GetHeight());
    for (int y = 0; y < fromDisk.GetHeight(); ++y) {
        for (int x = 0; x < fromDisk.GetWidth(); ++x)
            ASSERT_EQ(fromArchive.GetPixel(x, y), fromDisk.GetPixel(x, y)) << x << "," << y;
    }

    CloseTrueTypeFace(packed);
    EXPECT_EQ(packed, nullptr);
    CloseTrueTypeFace(packed);  // an empty holder is left alone
    CloseTrueTypeFace(onDisk);
    EXPECT_EQ(CTrueTypeFace::GetOpenFaceCount(), before);

    // With every face closed, the next one still opens and renders.
    CTrueTypeFace again("Resources/Packed.ttf", 12.0f);
    CFrame frame;
    EXPECT_TRUE(again.RenderGlyph(frame, 'Q', m_Color));
}

// The face with the 16-bit big-endian field at offset in the named table
// replaced.
std::string WithTableField(std::string font, const char* tag, size_t offset, int16_t value)
{
    const auto u16 = [&](size_t at) { return uint32_t(uint8_t(font[at])) << 8 | uint8_t(font[at + 1]); };
    const auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
    for (uint32_t table = 0; table < u16(4); ++table) {
        const size_t record = 12 + 16 * size_t(table);
        if (font.compare(record, 4, tag) != 0)
            continue;
        const size_t field = u32(record + 8) + offset;
        font[field] = char(uint16_t(value) >> 8);
        font[field + 1] = char(value & 0xFF);
    }
    return font;
}

// The face with its line metrics (hhea ascender and descender) replaced.
std::string WithLineMetrics(const std::string& font, int16_t ascender, int16_t descender)
{
    return WithTableField(WithTableField(font, "hhea", 4, ascender), "hhea", 6, descender);
}

// A damaged face may claim lines hundreds of ems high; its glyph frames would
// be scanned pixel by pixel. No glyph is made beyond eight ems a side.
TEST_F(TrueTypeFaceTest, GlyphsOfFacesWithLinesBeyondEightEmsAreNotMade)
{
    m_Work.Write("Resources/Tall.ttf", WithLineMetrics(ReadWholeFile(kDejaVu), 32767, -32768));
    m_Work.Write("Resources/Normal.ttf", WithLineMetrics(ReadWholeFile(kDejaVu), 1901, -483));
    CFrame frame;
    CTrueTypeFace tall("Resources/Tall.ttf", 12.0f);
    EXPECT_FALSE(tall.RenderGlyph(frame, 'A', m_Color));
    EXPECT_EQ(frame.GetWidth(), 0u);
    CTrueTypeFace normal("Resources/Normal.ttf", 12.0f);
    ASSERT_TRUE(normal.RenderGlyph(frame, 'A', m_Color));
    ReferenceFace reference("Resources/Normal.ttf", 12.0f);
    EXPECT_EQ(frame.GetHeight(), uint32_t(reference.Ascender() + reference.Descender()));
}

// With an em of 16 units (head unitsPerEm) the capital A spans some 90 ems:
// FreeType would fill a bitmap of a million pixels for a frame that is then
// refused, and again at every use of the code. The outline is refused first.
TEST_F(TrueTypeFaceTest, OutlinesBeyondEightEmsAreRefusedBeforeFreeTypeRendersThem)
{
#if DROVA_TRACKS_ALLOCATIONS
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree) != 0;
    ASSERT_TRUE(hooked);
#endif
    m_Work.Write("Resources/Huge.ttf", WithTableField(ReadWholeFile(kDejaVu), "head", 18, 16));
    CTrueTypeFace huge("Resources/Huge.ttf", 12.0f);
    CFrame frame;
#if DROVA_TRACKS_ALLOCATIONS
    g_largestAllocation = 0;
    g_watching = true;
#endif
    EXPECT_FALSE(huge.RenderGlyph(frame, 'A', m_Color));
#if DROVA_TRACKS_ALLOCATIONS
    g_watching = false;
    // The largest frame of a 12-pixel em is 8 x 12 + 16 pixels a side.
    EXPECT_LT(g_largestAllocation, size_t(112 * 112));
#endif
    EXPECT_EQ(frame.GetWidth(), 0u);
}

// The face finds a glyph's visible bottom as it copies the coverage; it must
// be the frame's own answer, also where the frame cuts the bitmap off (a
// face whose lines are shorter than its letters), for empty glyphs and at
// sizes where a glyph is a few faint pixels.
TEST_F(TrueTypeFaceTest, VisibleBottomIsTheFramesContentBottom)
{
    m_Work.Write("Resources/Short.ttf", WithLineMetrics(ReadWholeFile(kDejaVu), 700, -60));
    const uint32_t codes[] = { 'A', 'g', 'j', '.', ' ', '_', 0xC7u, 0xC5u, 0x2022u, 0xFFFDu };
    int clipped = 0;
    for (const char* file : { "Resources/!default.ttf", "Resources/Oblique.ttf", "Resources/Short.ttf" }) {
        for (float points : { 3.0f, 12.0f, 40.0f }) {
            CTrueTypeFace face(file, points);
            for (uint32_t code : codes) {
                SCOPED_TRACE(testing::Message() << file << " " << points << " " << code);
                CFrame frame;
                int32_t bottom = -1;
                ASSERT_TRUE(face.RenderGlyph(frame, code, m_Color, &bottom));
                EXPECT_EQ(bottom, frame.FindContentBottom());
                if (bottom == frame.GetHeight())
                    ++clipped;
            }
        }
    }
    // The short face's letters run past its frames, whose last row then shows.
    EXPECT_GT(clipped, 0);
}

// Codes the face has no glyph for all draw its missing-glyph box, which the
// face renders once per size and colour: every later one must be the same
// frame a face meeting that code first makes, whatever came between.
TEST_F(TrueTypeFaceTest, CodesWithoutAGlyphAllGetTheMissingGlyphAsFirstMade)
{
    const uint32_t missing[] = { 0x3042u, 0xE000u, 0x0378u };
    const CColor other(10, 250, 90, 255);
    for (float points : { 5.0f, 12.0f, 33.0f }) {
        SCOPED_TRACE(points);
        std::vector<uint32_t> first;
        {
            CTrueTypeFace alone("Resources/!default.ttf", points);
            first = GlyphPixels(alone, missing[0], m_Color);
        }
        ASSERT_FALSE(first.empty());
        CTrueTypeFace face("Resources/!default.ttf", points);
        for (uint32_t code : missing) {
            EXPECT_EQ(GlyphPixels(face, code, m_Color), first) << code;
            GlyphPixels(face, 'A', m_Color);
            std::vector<uint32_t> recoloured;
            {
                CTrueTypeFace fresh("Resources/!default.ttf", points);
                recoloured = GlyphPixels(fresh, code, other);
            }
            EXPECT_EQ(GlyphPixels(face, code, other), recoloured) << code;
            EXPECT_NE(recoloured, first);
        }
        // The visible bottom comes with the copy.
        CFrame frame;
        int32_t bottom = -1;
        ASSERT_TRUE(face.RenderGlyph(frame, missing[1], other, &bottom));
        EXPECT_EQ(bottom, frame.FindContentBottom());
        EXPECT_GT(bottom, 0);
    }
}

// A target that already holds a frame of the glyph's size is drawn into
// over its old pixels, as for any glyph.
TEST_F(TrueTypeFaceTest, MissingGlyphIntoAUsedTargetKeepsItsPixelsOutsideTheInk)
{
    CTrueTypeFace face("Resources/!default.ttf", 12.0f);
    CFrame clean;
    ASSERT_TRUE(face.RenderGlyph(clean, 0x3042u, m_Color));
    CFrame used;
    used.Create(clean.GetWidth(), clean.GetHeight(), 32);
    used.FillWithColor(CColor(1, 2, 3, 4));
    ASSERT_TRUE(face.RenderGlyph(used, 0x3043u, m_Color));
    CTrueTypeFace alone("Resources/!default.ttf", 12.0f);
    CFrame reference;
    reference.Create(clean.GetWidth(), clean.GetHeight(), 32);
    reference.FillWithColor(CColor(1, 2, 3, 4));
    ASSERT_TRUE(alone.RenderGlyph(reference, 0x3043u, m_Color));
    int32_t differing = 0;
    for (int y = 0; y < reference.GetHeight(); ++y)
        for (int x = 0; x < reference.GetWidth(); ++x)
            differing += used.GetPixel(x, y) != reference.GetPixel(x, y);
    EXPECT_EQ(differing, 0);
}

using TrueTypeFaceDeathTest = TrueTypeFaceTest;

TEST_F(TrueTypeFaceDeathTest, FilesThatAreNoFontEndWithTheFatalReportNamingTheFileAndTheFault)
{
    m_Work.Write("Resources/Broken.ttf", "this is not a font");
    std::filesystem::create_directories(std::filesystem::path(m_Work.Path()) / "Resources/Folder.ttf");
    EXPECT_EXIT(CTrueTypeFace("Resources/Broken.ttf", 12.0f), testing::ExitedWithCode(1),
        "FATAL ERROR.*Error loading file \"[^\"]*Resources/Broken.ttf\": it is not a font file, or it is cut short");
    EXPECT_EXIT(CTrueTypeFace("Resources/Missing.ttf", 12.0f), testing::ExitedWithCode(1),
        "Error loading file \"[^\"]*Resources/Missing.ttf\": it is missing or does not open");
    EXPECT_EXIT(CTrueTypeFace("Resources/Folder.ttf", 12.0f), testing::ExitedWithCode(1),
        "Error loading file \"[^\"]*Resources/Folder.ttf\": it is a folder, not a file");
}

} // namespace
