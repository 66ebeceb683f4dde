#include "ui/fonts/FontBitmap.h"

#include <algorithm>

#include "foundation/files/PathFunctions.h"
#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "foundation/text/String.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "graphics/frames/FrameList.h"
#include "objects/properties/BoolProperty.h"
#include "objects/properties/UintProperty.h"
#include "objects/reflection/ObjectHooks.h"

DEFINE_CLASS_INFO(CFontBitmap, CFont, 3.0)

BEGIN_CLASS_PROPERTIES(CFontBitmap)
    classInfo.AddProperty(new CUintProperty("Bitmap/First ASCII", PROPERTY_FIELD(m_FirstCode), 1,
        kDefaultFirstCode, nullptr, 0, 255));
    classInfo.AddProperty(new CUintProperty("Bitmap/Last ASCII", PROPERTY_FIELD(m_LastCode), 1,
        kDefaultLastCode, nullptr, 0, 255));
    classInfo.AddProperty(new CBoolProperty("Load/Fixed Width", PROPERTY_FIELD(m_bFixedWidth), 1, 0, nullptr));
    // Spelled as the font files spell it; hidden, it carries the line height.
    classInfo.AddProperty(
        new CUintProperty("Height Without Decenders", PROPERTY_FIELD(m_LineHeight), 0, 0, nullptr, 0, 0));
END_CLASS_PROPERTIES()

namespace {

// What the font library's file type takes off the file name: ".FONT.TXT".
constexpr uint32_t kFontFileTypeLength = 9;
// Codes above this have no glyph entry.
constexpr uint32_t kLastTableCode = 0xFFFF;

// The image as an uncompressed 32-bit frame, so that markers and slices are
// read the same way whatever the library made of the image.
void CopyAs32Bit(CFrameInterface& image, CFrame& out)
{
    out.Create(image.GetWidth(), image.GetHeight(), 32);
    CRect source;
    image.GetRect(source);
    CRect destination;
    destination.Set(0, 0, image.GetWidth(), image.GetHeight());
    out.Blit(&image, &source, &destination, &CBlitNormal::GetInstance());
}

bool HasAlpha(const CFrame& image, int32_t x, int32_t y)
{
    CColor c;
    return image.GetPixelColor(x, y, c) && c.GetAlpha() != 0;
}

// Column 0 of a proportional image: the text top (first marker in the upper
// half, 0 without one) and the line height (the row of the next marker
// below, or the marker row itself when there is none).
void FindVerticalMarkers(const CFrame& image, int32_t& textTop, int32_t& lineHeight)
{
    const int32_t lastRow = int32_t(image.GetHeight()) - 1;
    const int32_t upperHalfEnd = lastRow / 2;
    int32_t row = 0;
    while (row <= upperHalfEnd && !HasAlpha(image, 0, row))
        ++row;
    const bool foundTop = row <= upperHalfEnd;
    textTop = foundTop ? row : 0;
    row = foundTop ? row + 1 : upperHalfEnd;
    while (row < lastRow && !HasAlpha(image, 0, row))
        ++row;
    lineHeight = row;
}

// A 32-bit glyph of the columns [left, right) of image's top rows, through
// the chain a cut glyph passes: screen depth, then run-length coding.
CFrame* CutSlice(CFrame& image, int32_t left, int32_t right, int32_t height)
{
    auto* glyph = new CFrame;
    glyph->Create(uint32_t(right - left), uint32_t(height), 32);
    if (right > left) {
        CRect source;
        source.Set(left, 0, right, height);
        CRect destination;
        destination.Set(0, 0, right - left, height);
        glyph->Blit(&image, &source, &destination, &CBlitNormal::GetInstance());
    }
    CFrameFilter chain(CFrameFilter::kHead);
    chain.AddFilterById(CFrameFilter::kChangeBitDepth);
    chain.AddFilterById(CFrameFilter::kRunLength);
    chain.ApplyAll(*glyph);
    return glyph;
}

} // namespace

CFontBitmap::CFontBitmap() = default;

CFontBitmap::~CFontBitmap() = default;

void CFontBitmap::ReleaseGlyphs()
{
}

CFontGlyph* CFontBitmap::RenderGlyph(uint32_t code)
{
    if (!m_bCut) {
        // A font that is no library's item has no image: its codes stay
        // empty. An image whose first load failed leaves the glyphs uncut,
        // so the next use meets the library's fatal report.
        bool hasFile = false;
        CFrameInterface* image = FindImage(hasFile);
        if (image)
            CutGlyphs(*image);
        m_bCut = image || !hasFile;
    }
    return CFont::RenderGlyph(code);
}

CFrameInterface* CFontBitmap::FindImage(bool& hasFile) const
{
    CJString path;
    hasFile = GetObjectFileNameFromHooks(this, &path) && path.GetLength() > kFontFileTypeLength;
    if (!hasFile)
        return nullptr;
    path.SetLength(path.GetLength() - kFontFileTypeLength);

    CFrameList& frames = GetFrameList();
    CJString bareName;
    path.Mid(bareName, GetFolderPartLength(path));
    int32_t index = frames.Find(bareName, -1);
    if (index < 0) {
        // The library names an image by its path below the library's folder.
        CJString folder(frames.GetFolder());
        CJString qualified(path);
        if (folder.IsNotEmpty() && path.GetLength() > folder.GetLength() + 1) {
            CJString prefix;
            path.Left(prefix, folder.GetLength());
            if (prefix.CompareNoCase(folder) == 0 && IsPathSeparator(path.GetAt(folder.GetLength())))
                path.Mid(qualified, folder.GetLength() + 1);
        }
        index = frames.Find(qualified, -1);
    }
    if (index < 0)
        index = frames.FindOrFail(bareName, -1);
    return frames.GetAt(uint32_t(index));
}

bool CFontBitmap::CutGlyphs(CFrameInterface& source)
{
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    // A proportional image needs a glyph row above its marker row.
    if (m_LastCode < m_FirstCode || width < 1 || height < (m_bFixedWidth ? 1 : 2))
        return false;
    CFrame image;
    CopyAs32Bit(source, image);

    const uint32_t lastCode = std::min(m_LastCode, kLastTableCode);
    const uint64_t codeCount = uint64_t(m_LastCode) - m_FirstCode + 1;
    const int32_t cellWidth = int32_t(uint64_t(width) / codeCount);
    int32_t glyphHeight = height;
    int32_t textTop = 0;
    int32_t x = 0;
    if (m_bFixedWidth) {
        SetLineHeight(height);
    } else {
        int32_t lineHeight = 0;
        FindVerticalMarkers(image, textTop, lineHeight);
        SetLineHeight(lineHeight);
        glyphHeight = height - 1;
        x = 1;
    }

    const int32_t markerRow = height - 1;
    for (uint32_t code = m_FirstCode; code <= lastCode; ++code) {
        CFrame* glyph = nullptr;
        int32_t end = x;
        if (x < width - 1) {
            if (m_bFixedWidth) {
                end = x + cellWidth;
            } else {
                while (end < width && !HasAlpha(image, end, markerRow))
                    ++end;
            }
            glyph = CutSlice(image, x, end, glyphHeight);
        } else {
            glyph = new CFrame;
            glyph->Create(uint32_t(cellWidth), uint32_t(glyphHeight), source.GetBitDepth());
        }
        CFontGlyph* entry = SetGlyphFrame(code, glyph);
        // Drawn raised by the text top, so that row lies on the text position.
        if (entry && entry->m_pFrame)
            entry->m_pFrame->SetOffset(entry->m_pFrame->GetOffsetX(), int16_t(-textTop));
        x = m_bFixedWidth ? end : end + 1;
    }
    m_bCut = true;
    return true;
}
