// CFontBitmap: a font whose glyphs are cut from one image of the frame
// library instead of being rendered from a TrueType file. The image has the
// name of the font's own file without ".FONT.TXT": the glyphs stand side by
// side from the first code to the last.
//
// Proportional images end each glyph with a marker (a pixel of non-zero
// alpha) in the bottom row; column 0 marks the top of the text in its upper
// half and, below that, the line height. Fixed-width images are cut into
// equal cells. Codes outside first..last fall back to the TrueType face of
// "Font Family".
#pragma once

#include <cstdint>

#include "ui/fonts/Font.h"

class CFrameInterface;

class CFontBitmap : public CFont {
    DECLARE_CLASS_INFO(CFontBitmap)

public:
    static constexpr uint32_t kDefaultFirstCode = 32;
    static constexpr uint32_t kDefaultLastCode = 125;

    CFontBitmap();
    ~CFontBitmap() override;

    // On first use cuts the glyphs from the font's image (a missing image is
    // the frame library's fatal report), then answers as CFont does.
    CFontGlyph* RenderGlyph(uint32_t code) override;
    // Cut glyphs stay until the font is destroyed: a point-size or family
    // edit changes nothing of a bitmap font.
    void ReleaseGlyphs() override;

    // Cuts every glyph of first..last from image (the font then looks up no
    // image of its own); false, cutting nothing, for an image too small to
    // hold glyphs or a last code below the first.
    bool CutGlyphs(CFrameInterface& image);

    uint32_t GetFirstCode() const { return m_FirstCode; }
    uint32_t GetLastCode() const { return m_LastCode; }
    bool IsFixedWidth() const { return m_bFixedWidth; }
    bool AreGlyphsCut() const { return m_bCut; }
    void SetCodeRange(uint32_t first, uint32_t last)
    {
        m_FirstCode = first;
        m_LastCode = last;
    }
    void SetFixedWidth(bool on) { m_bFixedWidth = on; }

private:
    // The image named after the font's file, tried bare ("Score") and then
    // with its folder ("Fonts/Score"), the name the frame library gives an
    // image kept beside the font file. Null when the font has no file
    // (hasFile false) or the image's first load failed.
    CFrameInterface* FindImage(bool& hasFile) const;

    uint32_t m_FirstCode = kDefaultFirstCode;
    uint32_t m_LastCode = kDefaultLastCode;
    bool m_bFixedWidth = false;
    bool m_bCut = false;
};
