// A bitmap font is a properties file (".FONT.TXT", an object file of the
// font's class) and an image whose markers give the glyphs' widths, the
// text top and the line height. Both come with the data and from installed
// archives. The input is the image, then the properties: byte 0 is the
// image's width - 1, byte 1 its height - 1, then one byte per pixel (its
// alpha; missing bytes are 0); the rest is the properties file. The font
// read from the file is cut from the image and measures, wraps, lays out
// and draws text; codes outside its range fall back to the default face.
// A prescribed fatal report is caught as a clean failure.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzWorkFolder.h"
#include "ObjectFuzzSupport.h"
#include "foundation/files/MemFileBuf.h"
#include "foundation/math/Color.h"
#include "foundation/text/String.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/StandAloneFrame.h"
#include "objects/files/ObjectFiles.h"
#include "platform/FatalExit.h"
#include "platform/MessageBox.h"
#include "ui/fonts/FontBitmap.h"
#include "ui/fonts/FontFileList.h"

namespace {

constexpr const char* kSystemDefaultFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The image of the input: alpha from the input, colour from the place.
void MakeImage(CFrame& image, const uint8_t* data, size_t size)
{
    const uint32_t width = uint32_t(data[0]) + 1;
    const uint32_t height = uint32_t(data[1]) % 64 + 1;
    image.Create(width, height, 32);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const size_t at = 2 + size_t(y) * width + x;
            const uint32_t alpha = at < size ? data[at] : 0;
            image.SetPixel(int32_t(x), int32_t(y), CColor(x * 7 % 256, y * 13 % 256, 200, alpha));
        }
}

CMemFileBuf* CopyOf(const uint8_t* data, size_t size)
{
    auto* copy = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (size)
        std::memcpy(copy, data, size);
    return new CMemFileBuf(copy, static_cast<uint32_t>(size), true);
}

void UseFont(CFontBitmap& font)
{
    CStandAloneFrame target;
    target.Create(96, 48, 32);
    const CJString text("0123 AZaz{}~ \xe9");
    for (uint32_t code = font.GetFirstCode(); code <= font.GetLastCode() && code < 0x100; ++code) {
        const int32_t advance = font.GetGlyphAdvance(code);
        CFrame* glyph = font.GetGlyphFrame(code);
        if (advance < 0 || (glyph && glyph->GetWidth() > 0x100))
            __builtin_trap();
    }
    font.GetLineHeight();
    font.GetTextHeight();
    font.GetStringWidth(text);
    font.DrawString(&target, 2, 2, text);
    font.DrawString(&target, 40, 20, text, CFont::kRight, '0');
    CJString wrapped;
    font.WrapText(wrapped, CJString("a few words to wrap"), 30, true);
    CFontLayoutArgs args;
    args.m_Width = 60;
    args.m_Spacing = -3;
    int32_t y = 0;
    font.DrawTextInBounds(&target, 0, y, CJString("words laid out in bounds"), args);
}

void ReadAndCut(const uint8_t* data, size_t size)
{
    CFrame image;
    MakeImage(image, data, size);
    const size_t pixels = 2 + size_t(image.GetWidth()) * image.GetHeight();
    const size_t textSize = size > pixels ? size - pixels : 0;
    std::unique_ptr<CObject> object(LoadObjectFromBuffer(CopyOf(data + size - textSize, textSize), 0));
    if (!object || !object->IsKindOf(CFontBitmap::SGetClassInfo()))
        return;
    auto& font = static_cast<CFontBitmap&>(*object);
    if (font.CutGlyphs(image) != font.AreGlyphsCut())
        __builtin_trap();
    if (font.AreGlyphsCut())
        UseFont(font);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_bReady = [] {
        platform::SetMessageBoxPresenter(&fuzz::ShowNothing, nullptr);
        SetFrameBitDepth(32);
        // Codes outside the font's range are drawn with the default face.
        std::string face;
        if (std::filesystem::exists(kSystemDefaultFace))
            face = zipfixture::ReadName(kSystemDefaultFace);
        fuzz::WorkFolder::Get().Write(std::string("Data/") + CFontFileList::kFolder + "!default.ttf", face);
        GetFontFileList().Enumerate();
        return true;
    }();
    (void)s_bReady;
    if (size < 2 || size > (64u << 10))
        return 0;
    try {
        platform::RecoverableFatalScope scope;
        ReadAndCut(data, size);
    } catch (const platform::RecoverableFatal&) {
    }
    return 0;
}
