// CTrueTypeFace: one open TrueType face at one point size, turning a
// character code into a 32-bit glyph frame coloured with the font's colour
// and carrying FreeType's coverage as alpha. The font file is read through
// CFile, so faces load from mounted archives as well as from disk. Faces of
// one file at several sizes share FreeType's reading of it.
//
// Every glyph frame is ascender + descender rows high with row 0 on the
// ascender line, so glyphs of one face line up when drawn at the same y.
// A file that is not a font, a failing FreeType or a face without a Unicode
// character map is damaged data: the fatal report, exit code 1.
#pragma once

#include <cstdint>
#include <memory>

class CColor;
class CFrame;

class CTrueTypeFace {
public:
    // Opens fileName (a data name, e.g. "Resources/!default.ttf") at the size.
    CTrueTypeFace(const char* fileName, float pointSize);
    ~CTrueTypeFace();
    CTrueTypeFace(const CTrueTypeFace&) = delete;
    CTrueTypeFace& operator=(const CTrueTypeFace&) = delete;

    // Makes target the glyph of the code's low 16 bits; false when FreeType
    // cannot load or render it, or its frame would be wider or taller than
    // eight ems (target is then left as it was). visibleBottom, when given,
    // receives what FindContentBottom() answers for the glyph made into an
    // empty target (one past the lowest row of coverage 8 or more, 0 for
    // none), found from the coverage as it is copied.
    bool RenderGlyph(CFrame& target, uint32_t code, const CColor& color, int32_t* visibleBottom = nullptr);
    // The face's ascender in pixels; 0 before the first glyph.
    int32_t GetAscender() const { return m_Ascender; }
    float GetPointSize() const { return m_PointSize; }
    // The size FreeType settled on (12 for 12 points at 72 dpi).
    uint32_t GetPixelsPerEm() const;

    // The character size handed to FreeType for a point size: 26.6 fixed
    // point, at 72 dpi, so one point is one pixel.
    static long ToCharSize(float pointSize);
    static constexpr unsigned kDotsPerInch = 72;
    // How many faces are open in the process.
    static uint32_t GetOpenFaceCount();

private:
    // RenderGlyph of a glyph index of the face.
    bool RenderGlyphIndex(CFrame& target, uint32_t index, const CColor& color, int32_t* visibleBottom);

    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
    float m_PointSize = 0.0f;
    int32_t m_Ascender = 0;
};

// The font's one-pointer holder: a face is made on first use and closed when
// the font releases its glyphs.
void OpenTrueTypeFace(CTrueTypeFace*& holder, const char* fileName, float pointSize);
// Nothing when the holder is empty.
void CloseTrueTypeFace(CTrueTypeFace*& holder);
