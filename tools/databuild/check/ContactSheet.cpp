/*
 * Gathers small copies of pictures and lays them out as one PNG. Add scales a picture into a cell
 * of its own pixels, so the source frame is not needed afterwards. Compose places the cells in the
 * order they were added, eight to a row, and blends each over a checkerboard. Write composes,
 * encodes and saves, and leaves the cells as they are, so it can be called again, for example
 * without a font.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <fstream>

#include "PngEncoder.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"
#include "ui/fonts/Font.h"

namespace {

const CColor kBackground(0x20, 0x20, 0x20, 255);
constexpr uint32_t kCheckLight = 0xFFA0A0A0;
constexpr uint32_t kCheckDark = 0xFF707070;
constexpr uint32_t kCheckSquare = 8;

// The pixel at (x, y) of a plain 24- or 32-bit frame as 0xAARRGGBB; the
// frame's bytes are blue, green, red[, alpha].
uint32_t ReadPixel(const CFrame& frame, uint32_t x, uint32_t y)
{
    // Row offsets count pixels, not bytes, so x is added before the product with the pixel size.
    const uint32_t bytes = frame.GetBytesPerPixel();
    const uint8_t* p = frame.GetPixels() + (uintptr_t(frame.GetRowOffsets()[y]) + x) * bytes;
    const uint32_t alpha = bytes == 4 ? p[3] : 255;
    return alpha << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// The factor 4 is fixed, so the frame must be 32-bit; the sheet is created that way.
void WritePixel(CFrame& frame, uint32_t x, uint32_t y, uint32_t argb)
{
    uint8_t* p = frame.GetPixels() + (uintptr_t(frame.GetRowOffsets()[y]) + x) * 4;
    p[0] = uint8_t(argb);
    p[1] = uint8_t(argb >> 8);
    p[2] = uint8_t(argb >> 16);
    p[3] = uint8_t(argb >> 24);
}

// Blends a straight-alpha pixel onto an opaque one; the alpha of bottom is ignored and the result
// is opaque. Adding 127 rounds to the nearest value: 255 at alpha 128 over 112 gives (32640 +
// 14224 + 127) / 255 = 184, where plain division would give 183.
uint32_t Over(uint32_t top, uint32_t bottom)
{
    const uint32_t alpha = top >> 24;
    uint32_t out = 0xFF000000;
    for (uint32_t shift = 0; shift < 24; shift += 8) {
        const uint32_t t = (top >> shift) & 0xFF;
        const uint32_t b = (bottom >> shift) & 0xFF;
        out |= ((t * alpha + b * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

} // namespace

CContactSheet::CContactSheet() = default;
CContactSheet::~CContactSheet() = default;

void CContactSheet::Add(const std::string& label, const CFrame& image)
{
    const uint32_t depth = image.GetBitDepth();
    // Such a picture gets no cell and no report, and GetCount does not include it.
    if (!image.GetPixels() || (depth != 24 && depth != 32) || image.GetWidth() == 0 || image.GetHeight() == 0)
        return;
    // Whole-number scaling by point sampling keeps pixel art crisp: large
    // pictures shrink into the cell, icons grow up to 4 times so they can
    // be seen at all.
    const uint32_t largest = std::max<uint32_t>(image.GetWidth(), image.GetHeight());
    // Rounded up, so the longer side always fits: 300 pixels give shrink 3 and a side of 100,
    // while rounding down would give 2 and a side of 150.
    const uint32_t shrink = (largest + kThumbnailSize - 1) / kThumbnailSize;
    // A 16-pixel icon gives 64 / 16 = 4 and fills 64 pixels; a side of 40 gives 1 and keeps its
    // size. Growth needs a side of at most 32, where shrink is 1, so the two never act together.
    const uint32_t grow = std::clamp<uint32_t>(kThumbnailSize / 2 / largest, 1, kMaxZoom);
    SCell cell;
    cell.m_Label = label;
    // A thin picture keeps at least one pixel: 300 by 2 would otherwise come out 100 by 0.
    cell.m_Width = std::max<uint32_t>(1, image.GetWidth() * grow / shrink);
    cell.m_Height = std::max<uint32_t>(1, image.GetHeight() * grow / shrink);
    cell.m_Pixels.resize(size_t(cell.m_Width) * cell.m_Height);
    for (uint32_t y = 0; y < cell.m_Height; ++y)
        for (uint32_t x = 0; x < cell.m_Width; ++x)
            cell.m_Pixels[size_t(y) * cell.m_Width + x]
                = ReadPixel(image, x * shrink / grow, y * shrink / grow);
    m_Cells.push_back(std::move(cell));
}

std::unique_ptr<CFrame> CContactSheet::Compose(CFont* labelFont) const
{
    const uint32_t cellWidth = kThumbnailSize + kGap;
    const uint32_t cellHeight = kThumbnailSize + kLabelHeight + kGap;
    // An empty sheet is laid out as if it had one cell, so the frame never has zero columns or
    // rows.
    const uint32_t count = uint32_t(std::max<size_t>(m_Cells.size(), 1));
    const uint32_t columns = std::min(kColumns, count);
    const uint32_t rows = (count + kColumns - 1) / kColumns;
    auto sheet = std::make_unique<CFrame>();
    sheet->Create(columns * cellWidth + kGap, rows * cellHeight + kGap, 32);
    sheet->FillWithColor(kBackground);

    for (size_t i = 0; i < m_Cells.size(); ++i) {
        const SCell& cell = m_Cells[i];
        // The tenth picture, i = 9, stands in column 1 of row 1: left is 8 + 136 = 144 and top is
        // 8 + 154 = 162.
        const uint32_t left = kGap + uint32_t(i % kColumns) * cellWidth;
        const uint32_t top = kGap + uint32_t(i / kColumns) * cellHeight;
        // Centred in the thumbnail square, over a checkerboard of its own size.
        const uint32_t x0 = left + (kThumbnailSize - cell.m_Width) / 2;
        // The unsigned difference cannot wrap, because Add keeps both sides within kThumbnailSize.
        const uint32_t y0 = top + (kThumbnailSize - cell.m_Height) / 2;
        for (uint32_t y = 0; y < cell.m_Height; ++y) {
            for (uint32_t x = 0; x < cell.m_Width; ++x) {
                const bool light = ((x / kCheckSquare) + (y / kCheckSquare)) % 2 == 0;
                const uint32_t pixel = cell.m_Pixels[size_t(y) * cell.m_Width + x];
                WritePixel(*sheet, x0 + x, y0 + y, Over(pixel, light ? kCheckLight : kCheckDark));
            }
        }
        if (!labelFont)
            continue;
        // Drawn into a strip of the cell's width, so a long name is cut at
        // the cell's edge instead of running into the next one.
        CFrame strip;
        strip.Create(kThumbnailSize, kLabelHeight, 32);
        strip.FillWithColor(kBackground);
        labelFont->DrawStringChars(&strip, 0, 1, cell.m_Label.c_str());
        // Setting the alpha bits makes the label area opaque whatever alpha the drawing left in
        // the strip.
        for (uint32_t y = 0; y < kLabelHeight; ++y)
            for (uint32_t x = 0; x < kThumbnailSize; ++x)
                WritePixel(*sheet, left + x, top + kThumbnailSize + y, ReadPixel(strip, x, y) | 0xFF000000);
    }
    return sheet;
}

bool CContactSheet::Write(const std::filesystem::path& file, CFont* labelFont) const
{
    const std::unique_ptr<CFrame> sheet = Compose(labelFont);
    const std::vector<uint8_t> png = EncodePng(*sheet);
    // Tested before the file is opened, since opening truncates it; a failed encoding leaves an
    // existing sheet untouched.
    if (png.empty())
        return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // Also false when the file did not open, as the write then does nothing and the stream stays
    // failed.
    return bool(out);
}
