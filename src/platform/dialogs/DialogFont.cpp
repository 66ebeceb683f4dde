/*
 * Turns UTF-8 text into glyphs with FreeType, either to add up its width or to blend it into a
 * pixel target, and looks up which system font files to use. Measuring and drawing step through
 * the text with the same decoder and the same glyph advances, so line widths agree with where the
 * pen goes. Both need a successful Open first; without it the width is 0 and nothing is drawn.
 */
#include "platform/dialogs/DialogFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <unistd.h>

namespace platform {

namespace {

FT_Library Library(void* handle)
{
    return static_cast<FT_Library>(handle);
}
FT_Face Face(void* handle)
{
    return static_cast<FT_Face>(handle);
}

// 26.6 fixed point to whole pixels, rounded up so nothing is cut.
int CeilPixels(FT_Pos value)
{
    // 65 is just over one pixel and gives 128 >> 6 = 2, while exactly 64 gives 127 >> 6 = 1.
    return int((value + 63) >> 6);
}

// What is drawn for a character: control characters take a space's place.
char32_t Printable(char32_t character)
{
    return character < 0x20 || character == 0x7F ? U' ' : character;
}

bool IsContinuationByte(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

// The caller keeps pos below text.size(), because the first byte is read unchecked. Every path
// moves pos on by at least one, so loops over a text end.
char32_t NextDialogCharacter(std::string_view text, size_t& pos)
{
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    size_t length = 0;
    char32_t character = 0;
    // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 upwards only values past U+10FFFF,
    // so they keep length 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07;
    }
    // Plain ASCII, stray continuation bytes and sequences cut off by the end of the text all leave
    // here as a single byte.
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return lead;
    }
    for (size_t i = 1; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuationByte(byte)) {
            // Only the lead byte is used up, so the byte that broke the sequence is decoded afresh
            // on the next call.
            ++pos;
            return lead;
        }
        // E2 82 AC grows from 0x02 to 0x82 to 0x20AC, the euro sign.
        character = (character << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kSmallest[5] = { 0, 0, 0x80, 0x800, 0x10000 };
    // E0 80 AF decodes to 0x2F, below the 0x800 that three bytes must reach, so it is refused.
    if (character < kSmallest[length] || (character >= 0xD800 && character <= 0xDFFF)
        || character > 0x10FFFF) {
        ++pos;
        return lead;
    }
    pos += length;
    return character;
}

DialogFont::~DialogFont()
{
    // The face goes first: closing the library also destroys its faces, and the handle would then
    // be dead.
    if (m_pFace)
        FT_Done_Face(Face(m_pFace));
    if (m_pLibrary)
        FT_Done_FreeType(Library(m_pLibrary));
}

bool DialogFont::Open(const std::string& path, int pixelSize)
{
    // One object opens one face; a second Open is refused, so the handles held are not overwritten
    // and lost.
    if (m_pFace || pixelSize <= 0)
        return false;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0
        || FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) {
        // Not null when the file opened but the size was refused.
        if (face)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
        return false;
    }
    // The members are set only after every step has worked, so a failed Open leaves the object
    // closed and it can be tried again.
    m_pLibrary = library;
    m_pFace = face;
    m_Ascent = CeilPixels(face->size->metrics.ascender);
    m_LineHeight = CeilPixels(face->size->metrics.height);
    return true;
}

int DialogFont::Measure(std::string_view text)
{
    if (!m_pFace)
        return 0;
    FT_Face face = Face(m_pFace);
    FT_Pos width = 0;
    for (size_t pos = 0; pos < text.size();) {
        if (FT_Load_Char(face, Printable(NextDialogCharacter(text, pos)), FT_LOAD_DEFAULT) == 0)
            width += face->glyph->advance.x;
    }
    // Rounded once for the whole text; rounding each glyph would add up to a visible error.
    return CeilPixels(width);
}

void DialogFont::Draw(DialogPixels& target, int x, int baselineY, std::string_view text, uint32_t colour)
{
    if (!m_pFace)
        return;
    FT_Face face = Face(m_pFace);
    // The pen stays in 26.6 so fractions of an advance carry over to the next glyph.
    FT_Pos penX = FT_Pos(x) << 6;
    for (size_t pos = 0; pos < text.size();) {
        if (FT_Load_Char(face, Printable(NextDialogCharacter(text, pos)), FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            // Adding 32 rounds to the nearest pixel: a pen at 100 (about 1.56) gives 132 >> 6 = 2.
            const int left = int((penX + 32) >> 6) + glyph->bitmap_left;
            // bitmap_top counts upwards from the baseline while rows count downwards, hence the
            // subtraction.
            const int top = baselineY - glyph->bitmap_top;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                const unsigned char* line = bitmap.pitch >= 0
                    ? bitmap.buffer + size_t(row) * size_t(bitmap.pitch)
                    : bitmap.buffer + size_t(bitmap.rows - 1 - row) * size_t(-bitmap.pitch);
                for (unsigned column = 0; column < bitmap.width; ++column)
                    target.Blend(left + int(column), top + int(row), colour, line[column]);
            }
        }
        penX += glyph->advance.x;
    }
}

DialogFontFiles FindDialogFontFiles()
{
    // Sans-serif families at the places Debian and other distributions keep
    // them, most common first.
    static constexpr const char* kCandidates[][2] = {
        { "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" },
        { "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
            "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans-Bold.ttf" },
        { "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf" },
        { "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
            "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf" },
        { "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
            "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf" },
    };
    for (const auto& candidate : kCandidates) {
        // Only read access is tested, so Open can still fail on the path returned.
        if (access(candidate[0], R_OK) != 0)
            continue;
        DialogFontFiles files { candidate[0], candidate[1] };
        if (access(candidate[1], R_OK) != 0)
            files.m_Bold = files.m_Regular;
        return files;
    }
    return {};
}

} // namespace platform
