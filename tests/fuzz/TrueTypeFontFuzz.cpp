// TrueType files come with the data and from installed archives; a font
// names one by its place in "Resources/". The input is the font file: it is
// loaded as the engine loads a font's face (the font library's file list,
// the face opened on first use) by two fonts at two sizes, both open at
// once as a game's fonts of one family are, and each font renders,
// measures, wraps, lays out and draws text with it. A file that is not a
// font, or has no Unicode character map, gets the face's fatal report,
// caught here as a clean failure (the game ends there, so the second font
// does not try the file again); anything else must give glyph frames that
// fit the face and drawing that stays on its target.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzWorkFolder.h"
#include "ObjectFuzzSupport.h"
#include "foundation/text/String.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/StandAloneFrame.h"
#include "platform/FatalExit.h"
#include "platform/MessageBox.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontFileList.h"
#include "ui/fonts/TrueTypeFace.h"

namespace {

constexpr const char* kFontName = "Fuzz.ttf";

void UseFont(CFont& font, float points)
{
    font.ResetToDefaults();
    const int32_t family = GetFontFileList().Find(kFontName, -1);
    if (family < 0)
        __builtin_trap();
    font.SetFontFamily(uint32_t(family));
    font.SetPointSize(points);

    CStandAloneFrame target;
    target.Create(96, 48, 32);
    const CJString text("Ag1 \xe9\xff~");
    const char16_t wide[] = { 0x41, 0x2022, 0x3042, 0xFFFD, 0xD800, 0 };
    // A glyph the face rendered has pixels.
    for (uint32_t code : { 0x41u, 0x31u, 0x20u, 0xE9u, 0x2022u, 0xFFFFu }) {
        if (CFrame* glyph = font.GetGlyphFrame(code)) {
            if (glyph->GetWidth() == 0 || glyph->GetHeight() == 0)
                __builtin_trap();
        }
    }
    font.GetLineHeight();
    font.GetTextHeight();
    font.GetStringWidth(text);
    font.GetTextWidthWide(wide);
    font.DrawString(&target, 2, 2, text, CFont::kCentered);
    font.DrawMultiLineString(&target, 90, -4, CJString("one\ntwo"), 2, CFont::kRight, nullptr);
    CJString wrapped;
    font.WrapText(wrapped, CJString("a few words to wrap"), 40, false);
    CFontLayoutArgs args;
    args.m_Width = 80;
    args.m_FirstIndent = 4;
    int32_t y = 0;
    font.DrawTextInBounds(&target, 0, y, CJString("\x95 bullet and words"), args);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_bReady = [] {
        platform::SetMessageBoxPresenter(&fuzz::ShowNothing, nullptr);
        SetFrameBitDepth(32);
        // A font's defaults name "!default.ttf": it must be in the list,
        // though no face is opened on it here.
        for (const char* name : { "!default.ttf", kFontName })
            fuzz::WorkFolder::Get().Write(std::string("Data/") + CFontFileList::kFolder + name, "", 0);
        GetFontFileList().Enumerate();
        return true;
    }();
    (void)s_bReady;
    // FreeType reads what it needs; beyond this a run only copies bytes.
    if (size > (256u << 10))
        return 0;
    // Nothing holds the file open between runs (every face is closed below).
    fuzz::WorkFolder::Get().WriteOver(std::string("Data/") + CFontFileList::kFolder + kFontName, data, size);
    {
        CFont fonts[2];
        const float points[2] = { 12.0f, 3.0f + float(size % 142) };
        for (int i = 0; i < 2; ++i) {
            try {
                platform::RecoverableFatalScope scope;
                UseFont(fonts[i], points[i]);
            } catch (const platform::RecoverableFatal&) {
                // The report ends the game: no font of it opens the file
                // again, and the other size would meet the same report.
                break;
            }
        }
    }
    if (CTrueTypeFace::GetOpenFaceCount() != 0)
        __builtin_trap();
    return 0;
}
