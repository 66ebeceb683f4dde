// CFont: the engine's font. A reflected object naming a TrueType file, a
// point size, a colour and a blit mode; it renders each glyph on first use
// into a small frame kept in a table indexed by character code, and measures,
// draws, wraps and lays out 8-bit (Latin-1) and 16-bit text with them.
// CFontBitmap derives from it and cuts its glyphs from an image instead.
//
// Codes below 20 are control codes: no glyph, no advance, skipped by every
// measure and draw. Codes above 0xFFFF have no glyph at all.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/math/Color.h"
#include "foundation/text/String.h"
#include "objects/reflection/OwnedObjectPointer.h"
#include "objects/reflection/ReflectionMacros.h"

class CBlitType;
class CFrame;
class CFrameEffect;
class CFrameInterface;
class CTrueTypeFace;

// One slot of the glyph table.
struct CFontGlyph {
    // Owned; null while the glyph is not rendered (or cannot be).
    CFrame* m_pFrame = nullptr;
    // The width of the glyph frame as rendered, before any frame effect.
    int32_t m_Advance = 0;
    // The bottom row of the visible pixels, before any frame effect.
    int32_t m_Bottom = 0;
    // The face could not render the code: later uses answer the empty entry
    // without asking the face again. Cleared with the glyphs.
    bool m_bUnrenderable = false;
};

// The arguments of one paragraph layout (DrawTextInBounds and its measures).
struct CFontLayoutArgs {
    uint32_t m_Width = 0;
    int32_t m_Spacing = 0;
    uint32_t m_FirstJustification = 0;
    int32_t m_FirstIndent = 0;
    int32_t m_FirstRightMargin = 0;
    uint32_t m_NextJustification = 0;
    int32_t m_NextIndent = 0;
    int32_t m_NextRightMargin = 0;
    int32_t m_BulletIndent = 0;

    bool operator==(const CFontLayoutArgs&) const = default;
};

class CFont : public CObject {
    DECLARE_CLASS_INFO(CFont)

public:
    // Justification values of the draw and layout operations.
    enum Justification : uint32_t { kLeft = 0, kCentered = 1, kRight = 2 };
    // Codes below this have no glyph.
    static constexpr uint32_t kFirstGlyphCode = 20;
    static constexpr uint32_t kInitialTableSize = 256;
    static constexpr uint32_t kBulletCode = 0x2022;

    CFont();
    ~CFont() override;

    // --- CObject ----------------------------------------------------------------------------
    // Closes the face so that edits take effect, then asks the editor hook
    // for the font's custom editor.
    void CreateCustomEditors(CObjectEditor* editor) override;
    // Renders the glyph of '1', so a loaded font is ready to draw.
    void LoadReferencedItems() override;

    // --- glyphs (overridden by bitmap fonts) ---------------------------------------------------
    // Line height unknown, face closed, every frame deleted and its entry
    // zeroed; the table keeps its size.
    virtual void ReleaseGlyphs();
    // 8-bit text is Latin-1: the byte is the Unicode code.
    virtual CFontGlyph* GetGlyph(uint8_t code);
    virtual CFontGlyph* GetGlyph(char16_t code);
    // The entry of code, rendered on first use (all caps mapped, table grown
    // to code + 1). Null for codes above 0xFFFF; an entry without frame when
    // the glyph cannot be rendered.
    virtual CFontGlyph* RenderGlyph(uint32_t code);

    int32_t GetGlyphAdvance(uint32_t code);
    CFrame* GetGlyphFrame(uint32_t code);
    void SetBlitType(CBlitType* type) { m_pBlitType = type; }
    CBlitType* GetBlitType() const { return m_pBlitType; }

    // --- metrics --------------------------------------------------------------------------------
    int32_t GetLineHeight();
    // The line height plus the vertical offset of the lowest-coded rendered
    // glyph frame.
    int32_t GetTextHeight();
    int32_t GetPointSizeInPixels() const;
    // n = -1: the whole text.
    int32_t GetTextWidth(const char* text, int32_t n = -1);
    int32_t GetTextWidthWide(const char16_t* text, int32_t n = -1);
    int32_t GetStringWidth(const CJString& text, int32_t n = -1);
    // The widest of the lines between line feeds.
    int32_t GetMultiLineWidth(const CJString& text);
    int32_t GetMultiLineHeight(const CJString& text, int32_t spacing);
    // Characters of code 32 and above.
    static uint32_t CountVisibleCharacters(const CJString& text);

    // --- drawing (FontDraw.cpp); y is the top of the line --------------------------------------
    // A cell character below 20 means proportional spacing.
    void DrawString(CFrameInterface* target, int32_t x, int32_t y, const CJString& text, uint32_t justification = kLeft,
                    uint32_t cellCharacter = 0);
    void DrawStringChars(CFrameInterface* target, int32_t x, int32_t y, const char* text,
                         uint32_t justification = kLeft, uint32_t cellCharacter = 0);
    void DrawNumber(CFrameInterface* target, int32_t x, int32_t y, uint32_t number, uint32_t justification = kLeft);
    void DrawMultiLineString(CFrameInterface* target, int32_t x, int32_t y, const CJString& text, int32_t spacing,
                             uint32_t justification, int32_t* outY);
    void DrawMultiLineChars(CFrameInterface* target, int32_t x, int32_t y, const char* text, int32_t spacing,
                            uint32_t justification, int32_t* outY);

    // --- wrapping (FontWrap.cpp) ------------------------------------------------------------------
    // The characters of text that fit in maxWidth (line feed included), and
    // the trimmed line in outLine when given; 0 when nothing fits.
    uint32_t GetLineBreak(const CJString& text, uint32_t maxWidth, CJString* outLine, bool breakInsideWords);
    // target may be null (measure only); the total height.
    int32_t DrawWrappedText(CFrameInterface* target, int32_t x, int32_t y, const CJString& text, uint32_t maxWidth,
                            int32_t spacing, uint32_t justification);
    int32_t DrawWrappedTextChars(CFrameInterface* target, int32_t x, int32_t y, const char* text, uint32_t maxWidth,
                                 int32_t spacing, uint32_t justification);
    uint32_t CountWrappedLines(const char* text, uint32_t width);
    void WrapText(CJString& out, const CJString& text, uint32_t width, bool keepSpaces);

    // --- paragraph layout (FontLayout.cpp) ---------------------------------------------------------
    // Lays out text in a box of args.m_Width at x; target may be null. y is
    // advanced by the height laid out; the answer is the number of lines.
    int32_t DrawTextInBounds(CFrameInterface* target, int32_t x, int32_t& y, const CJString& text,
                             const CFontLayoutArgs& args);
    // Both answer from the one-entry cache when text is the object last laid
    // out, holds the same characters, and args are the same.
    int32_t GetLayoutHeight(const CJString& text, const CFontLayoutArgs& args);
    int32_t GetLayoutWidth(const CJString& text, const CFontLayoutArgs& args);

    // --- properties -----------------------------------------------------------------------------
    uint32_t GetFontFamily() const { return m_FontFamily; }
    float GetPointSize() const { return m_PointSize; }
    bool GetAllCaps() const { return m_bAllCaps; }
    const CColor& GetGeneratedColor() const { return m_GeneratedColor; }
    CFrameEffect* GetFrameEffect() const;
    // These release the glyphs, as an edit of the property does.
    void SetFontFamily(uint32_t index);
    void SetPointSize(float points);
    void SetAllCaps(bool on);
    // Glyphs already rendered keep their colour until released.
    void SetGeneratedColor(const CColor& color) { m_GeneratedColor = color; }
    // The font owns the effect (null: none); glyphs already rendered keep
    // the old one until released.
    void SetFrameEffect(CFrameEffect* effect);

    // How many glyphs were rendered since start-up; lets callers check that
    // a cached path touches no glyph.
    static uint64_t GetRenderedGlyphCount();

protected:
    // The code all caps draws code as.
    uint32_t MapAllCaps(uint32_t code) const;
    // The entry of code with the table grown to hold it; null above 0xFFFF.
    // Entries never move once made.
    CFontGlyph* EnsureGlyphEntry(uint32_t code);
    // The entry of code when its part of the table exists, else null; the
    // table is left as it is.
    CFontGlyph* FindGlyphEntry(uint32_t code) const;
    // Makes frame (owned from now on) the glyph of code: advance = its
    // width, bottom = its visible bottom, then the frame effect and the
    // screen-depth conversion are applied. Deletes an older frame of code.
    CFontGlyph* SetGlyphFrame(uint32_t code, CFrame* frame);
    // The highest code the table was grown to, plus one (256 at first).
    uint32_t GetGlyphTableSize() const { return m_GlyphTableSize; }
    // 0 = not yet known; a bitmap font sets it from its image.
    void SetLineHeight(int32_t height) { m_LineHeight = height; }
    // The line height field itself (the bitmap font's hidden property maps here).
    int32_t m_LineHeight = 0;

private:
    // The TrueType face's rendering of code into a new entry frame.
    CFontGlyph* RenderTrueTypeGlyph(CFontGlyph& entry, uint32_t code);
    // SetGlyphFrame with the visible bottom already known.
    CFontGlyph* SetGlyphFrame(uint32_t code, CFrame* frame, int32_t bottom);
    void FreeGlyphTable();
    void UpdateLayoutCache(const CJString& text, const CFontLayoutArgs& args);

    static void OnFontFamilyChanged(void* object, uint32_t index);
    static void OnBlitTypeChanged(void* object, uint32_t index);
    static void OnPointSizeChanged(void* object, float points);
    static void OnAllCapsChanged(void* object, bool on);

    CTrueTypeFace* m_pFace = nullptr;
    // The table is kept in pages of 256 codes, made on first use of one of
    // their codes: a text with a few high codes (a bullet, a symbol) costs a
    // page each rather than a table of every 16-bit code. The first page
    // (Latin-1) is made with the font; the list of pages when a code past
    // it is first asked for.
    static constexpr uint32_t kGlyphPageSize = 256;
    static constexpr uint32_t kGlyphPageCount = 256;
    std::unique_ptr<std::unique_ptr<CFontGlyph[]>[]> m_pGlyphPages;
    std::unique_ptr<CFontGlyph[]> m_pFirstGlyphPage;
    // The highest code asked for, plus one (up to 65,536).
    uint32_t m_GlyphTableSize = 0;
    // The codes whose entries SetGlyphFrame has written (a code may appear
    // twice): the walks over the glyphs visit these, not the whole table.
    std::vector<uint32_t> m_WrittenGlyphCodes;
    CBlitType* m_pBlitType = nullptr;
    uint32_t m_BlitTypeIndex = 0;
    float m_PointSize = 12.0f;
    uint32_t m_FontFamily = 0;
    bool m_bAllCaps = false;
    CColor m_GeneratedColor { 255, 255, 255, 255 };
    COwnedObjectPointer<CFrameEffect> m_pFrameEffect;

    // The one-entry layout cache.
    const CJString* m_pLayoutText = nullptr;
    CJString m_LayoutTextCopy;
    CFontLayoutArgs m_LayoutArgs;
    bool m_bLayoutValid = false;
    int32_t m_LayoutHeight = 0;
    int32_t m_LayoutLines = 0;
    int32_t m_LayoutWidestRight = 0;
    int32_t m_LayoutLastRight = 0;
};

// Until the editors exist the hook is empty and a font adds no custom editor.
using FontEditorFactory = void (*)(CFont* font, CObjectEditor* editor);
FontEditorFactory SetFontEditorFactory(FontEditorFactory factory);
