#include "graphics/frames/Frame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "foundation/math/Color.h"
#include "foundation/math/ColorTable.h"
#include "foundation/math/Random.h"
#include "foundation/memory/LittleEndian.h"
#include "foundation/system/FatalDataError.h"
#include "foundation/system/FrameworkServices.h"
#include "foundation/system/PerformanceMonitor.h"
#include "foundation/text/String.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/blit/BlitNormalWrap.h"
#include "graphics/blit/BlitType.h"
#include "graphics/blit/ColorBlendRows32.h"
#include "graphics/blit/PixelBlend.h"
#include "graphics/blit/PixelFill.h"
#include "graphics/frames/Clipping.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "graphics/frames/filters/PaletteHolder.h"
#include "graphics/frames/RenderableObject.h"
#include "graphics/frames/filters/RunLengthLayer.h"
#include "graphics/shapes/AALine.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DOutlineRenderer.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/reflection/ObjectHooks.h"

DEFINE_CLASS_INFO(CFrame, CFrameInterface, 2.0)

BEGIN_CLASS_PROPERTIES(CFrame)
END_CLASS_PROPERTIES()

namespace {

CPerformanceMonitor g_frameConstructorMonitor("CFrame_CFrame");

uint8_t Log2Floor(uint32_t value)
{
    uint8_t log = 0;
    while (value >= 2) {
        value >>= 1;
        ++log;
    }
    return log;
}

// A zeroed block of bytes; without the memory the process ends.
uint8_t* NewZeroedBlock(size_t bytes)
{
    auto* block = static_cast<uint8_t*>(std::calloc(bytes, 1));
    if (!block)
        EndProcessAfterFatalError();
    return block;
}

uint32_t* NewRowTable(uint32_t height, uint32_t pitch)
{
    const uint32_t entries = height < 2 ? 2 : height;
    auto* rows = static_cast<uint32_t*>(std::malloc(entries * sizeof(uint32_t)));
    if (!rows)
        EndProcessAfterFatalError();
    // Eight rows a round: a tall frame (a world's size over the screen) makes
    // its table at every construction, and the loop's own test costs more
    // than its stores.
    uint32_t y = 0;
    for (uint32_t offset = 0; y + 8 <= entries; y += 8, offset += 8 * pitch) {
        rows[y] = offset;
        rows[y + 1] = offset + pitch;
        rows[y + 2] = offset + 2 * pitch;
        rows[y + 3] = offset + 3 * pitch;
        rows[y + 4] = offset + 4 * pitch;
        rows[y + 5] = offset + 5 * pitch;
        rows[y + 6] = offset + 6 * pitch;
        rows[y + 7] = offset + 7 * pitch;
    }
    for (; y < entries; ++y)
        rows[y] = y * pitch;
    return rows;
}

// The colour's palette index: the cached one when valid, else looked up
// (on a copy: the caller's colour is const).
uint8_t PaletteIndexOf(const CColor& color)
{
    if (color.IsPaletteIndexValid())
        return color.GetCachedPaletteIndex();
    CColor copy = color;
    return copy.GetPaletteIndex();
}

void SetRGB565(CColor& out, uint32_t value, uint32_t alpha)
{
    out.SetRGBAForCurrentPalette(Expand5Table[(value >> 11) & 31], Expand6Table[(value >> 5) & 63],
                                 Expand5Table[value & 31], alpha);
}

// The last factor and scale table of the 24-bit remap, kept for the process.
struct CRemapScale {
    bool m_bValid = false;
    float m_Factor = 0.0f;
    uint8_t m_Table[256] = {};
};

CRemapScale& GetRemapScale()
{
    static CRemapScale s_scale;
    return s_scale;
}

// The tiling modes read their source modulo its size, so their source
// rectangles may lie outside it; every other mode must be clipped to the
// source.
bool WrapsSource(const CBlitType* type)
{
    return type->WrapsSource();
}

// The power-of-two tiling mode, whose routines cannot read run-length
// sources.
const CBlitType* GetWrapPow2BlitType()
{
    return &CBlitNormalWrapPow2::GetInstance();
}

// Opaque 32-bit rows of count pixels from rowAt(top) to rowAt(bottom - 1),
// each row given as its integer address. The width picks the stores once
// for the rectangle rather than once a row: borders are many rows of one or
// two pixels and glyphs rows of a few, and the general fill weighs its run's
// length again at every row. Narrow runs are written with two stores that
// may overlap, as the general fill does. The ends of a row are summed as
// integers: the sanitized builds check every pointer sum for overflow, and
// on rows this short those checks cost more than the stores.
template <class RowAt> void FillOpaqueRows32(const RowAt& rowAt, int32_t top, int32_t bottom, uint32_t word,
    uint32_t count)
{
    const pixel_fill::Pattern pattern = pixel_fill::Repeat32(word);
    const uintptr_t bytes = 4 * uintptr_t { count };
    const auto at = [](uintptr_t address) { return reinterpret_cast<uint8_t*>(address); };
    if (count == 1) {
        for (int32_t y = top; y < bottom; ++y)
            std::memcpy(at(rowAt(y)), &word, 4);
    } else if (count <= 4) {
        for (int32_t y = top; y < bottom; ++y) {
            const uintptr_t row = rowAt(y);
            pixel_fill::Store8(at(row), pattern);
            pixel_fill::Store8(at(row + bytes - 8), pattern);
        }
    } else if (count <= 8) {
        for (int32_t y = top; y < bottom; ++y) {
            const uintptr_t row = rowAt(y);
            pixel_fill::Store16(at(row), pattern);
            pixel_fill::Store16(at(row + bytes - 16), pattern);
        }
    } else {
        for (int32_t y = top; y < bottom; ++y)
            FillPixels32(at(rowAt(y)), word, count);
    }
}

} // namespace

CFrame::CFrame()
{
    g_frameConstructorMonitor.Start();
    m_pRowOffsets = NewRowTable(2, 0);
    g_frameConstructorMonitor.Stop();
}

CFrame::~CFrame()
{
    RemovePalette();
    FreeBlocks();
}

// --- blocks ------------------------------------------------------------------------------------

void CFrame::FreeBlocks()
{
    std::free(m_pPixels);
    m_pPixels = nullptr;
    std::free(m_pRowOffsets);
    m_pRowOffsets = nullptr;
    for (uint32_t i = 0; i < 4; ++i) {
        std::free(m_pLayerData[i]);
        std::free(m_pLayerRows[i]);
        m_pLayerData[i] = nullptr;
        m_pLayerRows[i] = nullptr;
    }
}

void CFrame::FreePixels()
{
    FreeBlocks();
    // The row table is an invariant of every frame: entry 1 is the pitch.
    m_pRowOffsets = NewRowTable(2, 0);
    m_Width = 0;
    m_Height = 0;
    m_Flags &= ~(kFormatMask | kCompressionMask);
}

void CFrame::Create(uint32_t width, uint32_t height, uint32_t bitDepth)
{
    // A new block gets the row table of its size at once. Through
    // CreatePixels the old blocks are freed into a two-entry table that the
    // rebuild replaces straight away: two heap calls more for every glyph
    // and scratch frame made.
    const uint32_t format = FlagsOfBitDepth(bitDepth);
    const bool sameBlock = m_pPixels && !IsCompressed() && m_Width == width && m_Height == height
                           && GetBitDepth() == bitDepth;
    if (sameBlock || !format || height == 0 || width > 0xFFFF || height > 0xFFFF) {
        const uint32_t pitch = CreatePixels(width, height, bitDepth);
        RebuildDerived(pitch, true);
        return;
    }
    FreeBlocks();
    m_pRowOffsets = NewRowTable(height, width);
    m_Width = uint16_t(width);
    m_Height = uint16_t(height);
    m_Flags = (m_Flags & ~(kFormatMask | kCompressionMask)) | format;
    const size_t bytes = size_t(width) * height * (bitDepth / 8);
    if (bytes)
        m_pPixels = NewZeroedBlock(bytes);
    RebuildDerived(width, false);
}

uint32_t CFrame::CreatePixels(uint32_t width, uint32_t height, uint32_t bitDepth)
{
    if (width > 0xFFFF || height > 0xFFFF)
        width = height = 0;
    if (m_pPixels && !IsCompressed() && m_Width == width && m_Height == height && GetBitDepth() == bitDepth)
        return GetRowPitch();
    FreePixels();
    m_Width = uint16_t(width);
    m_Height = uint16_t(height);
    const uint32_t format = FlagsOfBitDepth(bitDepth);
    if (!format)
        return 0;
    m_Flags |= format;
    const size_t bytes = size_t(width) * height * (bitDepth / 8);
    if (bytes)
        m_pPixels = NewZeroedBlock(bytes);
    return width;
}

void CFrame::RebuildDerived(uint32_t pitch, bool makeRows)
{
    m_OffsetX = 0;
    m_OffsetY = 0;
    m_WidthLog2 = Log2Floor(m_Width);
    m_HeightLog2 = Log2Floor(m_Height);
    if (m_Height != 0 && makeRows) {
        std::free(m_pRowOffsets);
        m_pRowOffsets = NewRowTable(m_Height, pitch);
    }
}

void CFrame::AdoptPixels(uint16_t width, uint16_t height, uint32_t formatFlags, uint8_t* pixels, uint32_t* rowOffsets)
{
    FreePixels();
    std::free(m_pRowOffsets);
    m_pRowOffsets = rowOffsets ? rowOffsets : NewRowTable(height, width);
    m_pPixels = pixels;
    m_Width = width;
    m_Height = height;
    m_Flags = (m_Flags & ~(kFormatMask | kCompressionMask)) | (formatFlags & (kFormatMask | kCompressionMask));
    m_WidthLog2 = Log2Floor(width);
    m_HeightLog2 = Log2Floor(height);
}

void CFrame::AdoptLayer(uint32_t layer, uint8_t* data, uint32_t* rows)
{
    if (layer < 1 || layer > 4) {
        std::free(data);
        std::free(rows);
        return;
    }
    std::free(m_pLayerData[layer - 1]);
    std::free(m_pLayerRows[layer - 1]);
    m_pLayerData[layer - 1] = data;
    m_pLayerRows[layer - 1] = rows;
}

void CFrame::ReplacePixelBlock(uint8_t* pixels, uint32_t* rowOffsets)
{
    std::free(m_pPixels);
    m_pPixels = pixels;
    if (rowOffsets) {
        std::free(m_pRowOffsets);
        m_pRowOffsets = rowOffsets;
    }
}

void CFrame::CompactBlocks()
{
    auto compact = [](uint8_t*& block, size_t size) {
        if (!block || size == 0)
            return;
        auto* exact = static_cast<uint8_t*>(std::malloc(size));
        if (!exact)
            EndProcessAfterFatalError();
        std::memcpy(exact, block, size);
        std::free(block);
        block = exact;
    };
    if (IsCompressed()) {
        compact(m_pPixels, GetRunBlockSize(m_pPixels));
        for (uint8_t*& layer : m_pLayerData)
            compact(layer, GetRunBlockSize(layer));
    } else {
        compact(m_pPixels, size_t(GetRowPitch()) * m_Height * GetBytesPerPixel());
    }
}

uint32_t CFrame::GetMemoryUsage() const
{
    uint32_t bytes = GetClassInfo()->GetInstanceSize();
    if (IsCompressed()) {
        bytes += GetRunBlockSize(m_pPixels);
        for (const uint8_t* layer : m_pLayerData)
            bytes += GetRunBlockSize(layer);
        bytes += 4u * m_Height;
    } else {
        bytes += GetBytesPerPixel() * uint32_t(m_Height) * m_Width;
    }
    return bytes;
}

// --- hot spot ---------------------------------------------------------------------------------

void CFrame::MoveOffset(int32_t dx, int32_t dy)
{
    // The hot spot is 16 bits: a move wraps as the stored offset does, so
    // any distance a data file gives (a sequence's offsets) is defined.
    m_OffsetX = int16_t(uint16_t(m_OffsetX) + uint16_t(uint32_t(dx)));
    m_OffsetY = int16_t(uint16_t(m_OffsetY) + uint16_t(uint32_t(dy)));
    // Derived caches (texture, transformed copies, mips) depend on the hot
    // spot and are rebuilt.
    DropDerivedCaches();
}

void CFrame::DropDerivedCaches()
{
    // The caches are dynamic values; so is the palette, which is the frame's
    // own data and is put back. The bookkeeping values stay: among them are
    // the pointers that watch this frame (an open editor's), which must hear
    // only of its end.
    CColorTable palette;
    const bool hadPalette = GetPalette() != nullptr;
    if (hadPalette)
        palette.CopyFrom(*GetPalette());
    FreeDynamicPropertyData();
    if (hadPalette) {
        EnsurePaletteHolder();
        GetPalette()->CopyFrom(palette);
    }
}

// --- format ----------------------------------------------------------------------------------

uint32_t CFrame::GetBitDepth() const
{
    return BitDepthOfFlags(m_Flags);
}

uint32_t CFrame::GetBytesPerPixel() const
{
    return GetBitDepth() / 8;
}

uint8_t* CFrame::GetLevelPixels(uint32_t) const
{
    return GetPixels();
}

void CFrame::GetRect(CRect& out) const
{
    const int32_t x = m_OffsetX;
    const int32_t y = m_OffsetY;
    out.Set(x, y, x + int32_t(m_Width), y + int32_t(m_Height));
}

bool CFrame::ToPixel(int32_t x, int32_t y, int32_t& px, int32_t& py) const
{
    if (!m_pPixels)
        return false;
    px = int32_t(int64_t(x) - m_OffsetX);
    py = int32_t(int64_t(y) - m_OffsetY);
    return int64_t(x) - m_OffsetX >= 0 && int64_t(x) - m_OffsetX < m_Width && int64_t(y) - m_OffsetY >= 0 &&
           int64_t(y) - m_OffsetY < m_Height;
}

// --- blits ------------------------------------------------------------------------------------

bool CFrame::Render(CRenderableObject* object)
{
    return object->Render(this);
}

bool CFrame::Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type)
{
    if (!m_pPixels || !type)
        return false;
    const int32_t sourceX = source->GetOffsetX();
    const int32_t sourceY = source->GetOffsetY();
    sourceRect->left -= sourceX;
    sourceRect->right -= sourceX;
    sourceRect->top -= sourceY;
    sourceRect->bottom -= sourceY;
    // A rectangle beyond the source would read outside its pixels; only the
    // wrapping modes read such rectangles, modulo the source's size.
    if (!WrapsSource(type)) {
        CRect sourceBounds;
        sourceBounds.Set(0, 0, source->GetWidth(), source->GetHeight());
        if (!ClipBlitRectangles(sourceBounds, *destRect, *sourceRect))
            return false;
    }
    CRect bounds;
    GetRect(bounds);
    if (!ClipBlitRectangles(bounds, *sourceRect, *destRect))
        return false;
    destRect->left -= m_OffsetX;
    destRect->right -= m_OffsetX;
    destRect->top -= m_OffsetY;
    destRect->bottom -= m_OffsetY;
    BlitUnclipped(source, sourceRect, destRect, type);
    return true;
}

bool CFrame::BlitUnclipped(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type)
{
    if (BlitFunction routine = type->ChooseBlitFunction(source, this)) {
        routine(source, sourceRect, this, destRect, type);
        return true;
    }
    if (IsCompressed()) {
        ReportFatalDataError("Blitting To A Compressed Frame Error",
                             "The game is trying to Blit to a compressed frame.\nThis is possiblly a programming "
                             "issue, but just as likely a problem in the settings of a CFrames' property file.");
        EndProcessAfterFatalError();
    }
    if (source->IsCompressed() && type && type == GetWrapPow2BlitType()) {
        CJString text("The game is trying to Blit Wrapped (tile) a compressed frame.  This is possiblly a "
                      "programming issue, but just as likely a problem in the settings of a CFrames' property file.");
        CJString name;
        if (GetObjectFileNameFromHooks(source, &name)) {
            text += "  The frame with the problem is ";
            text += name;
        }
        ReportDataProblemToGame(text.GetCString());
    }
    return false;
}

// --- fills ------------------------------------------------------------------------------------

void CFrame::ClearRect(const CRect& rect)
{
    if (!m_pPixels)
        return;
    CRect r = rect;
    CRect bounds;
    GetRect(bounds);
    if (r.IsEmpty() || !ClipRectangle(bounds, r))
        return;
    const uint32_t bytesPerPixel = GetBytesPerPixel();
    const size_t rowBytes = size_t(r.right - r.left) * bytesPerPixel;
    for (int32_t y = r.top; y < r.bottom; ++y)
        std::memset(PixelAt(r.left - m_OffsetX, y - m_OffsetY), 0, rowBytes);
}

void CFrame::Clear()
{
    if (m_pPixels && !IsCompressed())
        std::memset(m_pPixels, 0, size_t(GetRowPitch()) * m_Height * GetBytesPerPixel());
}

void CFrame::FillWithByte(uint8_t value)
{
    if (m_pPixels && !IsCompressed())
        std::memset(m_pPixels, value, size_t(GetBytesPerPixel()) * m_Height * m_Width);
}

void CFrame::FillWithColor(const CColor& color)
{
    if (!m_pPixels || IsCompressed())
        return;
    if (GetPixelFormat() == kFormat8) {
        // One run over width x height bytes from the start of the block.
        std::memset(m_pPixels, PaletteIndexOf(color), size_t(m_Width) * m_Height);
        return;
    }
    if (m_Height == 0)
        return;
    // The first row is filled pixel by pixel and copied into the others,
    // which costs a copy per row instead of a fill loop per row. A row table
    // given with the pixels may overlap rows; every pixel is the same, so a
    // move still leaves each one the colour.
    uint8_t* first = PixelAt(0, 0);
    switch (GetPixelFormat()) {
    case kFormat16:
        FillPixels16(first, color.GetPixel16(), m_Width);
        break;
    case kFormat24:
        for (uint32_t x = 0; x < m_Width; ++x)
            std::memcpy(first + 3 * x, color.GetPixel24(), 3);
        break;
    case kFormat32:
        FillPixels32(first, color.GetPixel32(), m_Width);
        break;
    default:
        return;
    }
    const size_t rowBytes = size_t(m_Width) * GetBytesPerPixel();
    for (uint32_t y = 1; y < m_Height; ++y) {
        uint8_t* row = PixelAt(0, int32_t(y));
        if (row != first)
            std::memmove(row, first, rowBytes);
    }
}

void CFrame::FillRect(const CRect& rect, const CColor& color)
{
    if (!m_pPixels)
        return;
    CRect r = rect;
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    CRect bounds;
    GetRect(bounds);
    if (!ClipRectangle(bounds, r) || r.IsEmpty())
        return;
    const int32_t left = r.left - m_OffsetX;
    const uint32_t count = uint32_t(r.right - r.left);
    const uint32_t alpha = color.GetAlpha();
    // PixelAt with the pixel size asked once, not once a row: most fills are
    // a glyph or a border a few pixels wide.
    // The members are read once into locals: the lambda reaches them through
    // its captured this, and under the checked builds every such read is a
    // dynamic type check, once a row.
    const uintptr_t bytesPerPixel = GetBytesPerPixel();
    uint8_t* const pixels = m_pPixels;
    const uint32_t* const rowOffsets = m_pRowOffsets;
    const int32_t offsetY = m_OffsetY;
    const uintptr_t base = reinterpret_cast<uintptr_t>(pixels);
    const auto rowAddress = [=](int32_t y) {
        return base + (uintptr_t(rowOffsets[y - offsetY]) + uint32_t(left)) * bytesPerPixel;
    };
    const auto rowAt = [=](int32_t y) { return reinterpret_cast<uint8_t*>(rowAddress(y)); };
    switch (GetPixelFormat()) {
    case kFormat8: {
        const uint8_t index = PaletteIndexOf(color);
        for (int32_t y = r.top; y < r.bottom; ++y)
            std::memset(rowAt(y), index, count);
        break;
    }
    case kFormat16: {
        const uint16_t value = color.GetPixel16();
        const BlendSpan565Function blend = alpha == 255 ? nullptr : ChooseBlendSpan565WithColor();
        for (int32_t y = r.top; y < r.bottom; ++y) {
            auto* p = reinterpret_cast<uint16_t*>(rowAt(y));
            if (blend)
                blend(p, value, alpha, count);
            else
                FillPixels16(p, value, count);
        }
        break;
    }
    case kFormat24:
        for (int32_t y = r.top; y < r.bottom; ++y) {
            uint8_t* p = rowAt(y);
            for (uint32_t x = 0; x < count; ++x)
                std::memcpy(p + 3 * x, color.GetPixel24(), 3);
        }
        break;
    case kFormat32: {
        if (alpha < 8)
            return;
        if (alpha >= 248) {
            FillOpaqueRows32(rowAddress, r.top, r.bottom, color.GetPixel32(), count);
            return;
        }
        ChooseColorBlendRows32()(reinterpret_cast<uint32_t*>(rowAt(r.top)), GetRowPitch(), count,
                                 uint32_t(r.bottom - r.top), color.GetPixel32(), alpha / 2);
        break;
    }
    default:
        break;
    }
}

// --- lines ------------------------------------------------------------------------------------

void CFrame::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color)
{
    if (!m_pPixels)
        return;
    x1 = int32_t(int64_t(x1) - m_OffsetX);
    x2 = int32_t(int64_t(x2) - m_OffsetX);
    y1 = int32_t(int64_t(y1) - m_OffsetY);
    y2 = int32_t(int64_t(y2) - m_OffsetY);
    CRect bounds;
    bounds.Set(0, 0, m_Width, m_Height);
    if (!ClipLine(bounds, x1, y1, x2, y2))
        return;

    uint32_t value = 0;
    switch (GetPixelFormat()) {
    case kFormat8:
        value = PaletteIndexOf(color);
        break;
    case kFormat16:
        value = color.GetPixel16();
        break;
    case kFormat24:
    case kFormat32:
        value = color.GetPixel32();
        break;
    default:
        return;
    }
    const uint32_t bytesPerPixel = GetBytesPerPixel();
    auto plot = [&](int32_t x, int32_t y) {
        uint8_t* p = PixelAt(x, y);
        switch (bytesPerPixel) {
        case 1:
            *p = uint8_t(value);
            break;
        case 2:
            *reinterpret_cast<uint16_t*>(p) = uint16_t(value);
            break;
        case 3:
            p[0] = uint8_t(value);
            p[1] = uint8_t(value >> 8);
            p[2] = uint8_t(value >> 16);
            break;
        default:
            *reinterpret_cast<uint32_t*>(p) = value;
            break;
        }
    };

    // Both ends are inside the frame now, so the extents are small.
    const int32_t dx = x2 > x1 ? x2 - x1 : x1 - x2;
    const int32_t dy = y2 > y1 ? y2 - y1 : y1 - y2;
    const int32_t sx = x2 >= x1 ? 1 : -1;
    const int32_t sy = y2 >= y1 ? 1 : -1;
    int32_t x = x1, y = y1;
    if (dy > dx) {
        int32_t error = dy / 2;
        for (int32_t i = 0; i <= dy; ++i) {
            plot(x, y);
            error -= dx;
            if (error < 0) {
                x += sx;
                error += dy;
            }
            y += sy;
        }
    } else {
        int32_t error = dx / 2;
        for (int32_t i = 0; i <= dx; ++i) {
            plot(x, y);
            error -= dy;
            if (error < 0) {
                y += sy;
                error += dx;
            }
            x += sx;
        }
    }
}

void CFrame::DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width)
{
    if (!m_pPixels)
        return;
    if (GetPixelFormat() == kFormat32) {
        Marolvent::CShape2D path(1, 10);
        path.MoveTo(x1, y1);
        path.LineTo(x2, y2);
        CShape2DOutlineRenderer renderer;
        renderer.m_Color.SetRGBA(color.GetRed(), color.GetGreen(), color.GetBlue(), color.GetAlpha());
        renderer.m_pShape = &path;
        renderer.m_LineWidth = width;
        Render(&renderer);
        return;
    }
    DrawAALine(this, x1, y1, x2, y2, &color);
}

// --- pixels ---------------------------------------------------------------------------------

uint32_t CFrame::GetDrawnRunSets(const uint8_t* blocks[5], const uint32_t* rows[5]) const
{
    uint32_t count = 0;
    blocks[count] = m_pPixels;
    rows[count++] = m_pRowOffsets;
    switch (m_Flags & kCompressionMask) {
    case kCompressionRuns2:
        for (int32_t layer = 3; layer >= 0; --layer) {
            blocks[count] = m_pLayerData[layer];
            rows[count++] = m_pLayerRows[layer];
        }
        break;
    case kCompressionRuns4:
        blocks[count] = m_pLayerData[3];
        rows[count++] = m_pLayerRows[3];
        break;
    default:
        break;
    }
    return count;
}

bool CFrame::IsInsideRun(int32_t px, int32_t py) const
{
    const uint8_t* blocks[5];
    const uint32_t* rows[5];
    const uint32_t sets = GetDrawnRunSets(blocks, rows);
    const uint32_t bytesPerPixel = GetBytesPerPixel();
    CRunPixel run;
    for (uint32_t i = 0; i < sets; ++i)
        if (FindRunPixel(blocks[i], rows[i], uint32_t(py), uint32_t(px), bytesPerPixel, run))
            return true;
    return false;
}

bool CFrame::GetPixelColor(int32_t x, int32_t y, CColor& out) const
{
    int32_t px, py;
    if (!ToPixel(x, y, px, py)) {
        out = TransparentBlack;
        return false;
    }
    const uint32_t compression = m_Flags & kCompressionMask;
    if (compression == 0) {
        const uint8_t* p = PixelAt(px, py);
        switch (GetPixelFormat()) {
        case kFormat8:
            out.SetPaletteIndex(*p);
            return true;
        case kFormat16:
            SetRGB565(out, LoadLittleU16(p), 255);
            return true;
        case kFormat24:
            out.SetRGBAForCurrentPalette(p[2], p[1], p[0], 255);
            return true;
        case kFormat32:
            out.SetRGBAForCurrentPalette(p[2], p[1], p[0], p[3]);
            return true;
        default:
            out = TransparentBlack;
            return false;
        }
    }
    const uint32_t bytesPerPixel = GetBytesPerPixel();
    CRunPixel run;
    if (compression == kCompressionRuns2 && bytesPerPixel != 0) {
        uint8_t index = 0;
        if (FindRunPixel(m_pPixels, m_pRowOffsets, uint32_t(py), uint32_t(px), bytesPerPixel, run))
            index = *run.m_pPixel;
        for (int32_t layer = 3; layer >= 0 && index == 0; --layer)
            if (FindRunPixel(m_pLayerData[layer], m_pLayerRows[layer], uint32_t(py), uint32_t(px), bytesPerPixel, run))
                index = *run.m_pPixel;
        out.SetPaletteIndex(index);
        return true;
    }
    if (compression == kCompressionRuns4 && GetPixelFormat() == kFormat16) {
        uint32_t value = 0;
        uint32_t alpha = 255;
        if (FindRunPixel(m_pPixels, m_pRowOffsets, uint32_t(py), uint32_t(px), 2, run))
            value = LoadLittleU16(run.m_pPixel);
        if (value == 0) {
            alpha = 0;
            if (FindRunPixel(m_pLayerData[3], m_pLayerRows[3], uint32_t(py), uint32_t(px), 2, run)) {
                // Layer 3 is the alpha stream that follows layer 4's records.
                const uint8_t* alphas = m_pLayerData[2];
                const uint32_t at = m_pLayerRows[2] ? m_pLayerRows[2][py] + run.m_AlphaIndex : 0;
                if (alphas && at >= 4 && at < GetRunBlockSize(alphas))
                    alpha = alphas[at];
                if (alpha != 0)
                    value = LoadLittleU16(run.m_pPixel);
            }
        }
        SetRGB565(out, value, alpha);
        return true;
    }
    out = TransparentBlack;
    return false;
}

uint32_t CFrame::GetPixel(int32_t x, int32_t y) const
{
    int32_t px, py;
    if (!ToPixel(x, y, px, py))
        return 0;
    const uint32_t compression = m_Flags & kCompressionMask;
    if (compression == 0) {
        const uint8_t* p = PixelAt(px, py);
        switch (GetPixelFormat()) {
        case kFormat8:
            return *p;
        case kFormat16:
            return LoadLittleU16(p);
        case kFormat24:
            return p[0] + p[1] * 256u + p[2] * 65536u;
        case kFormat32:
            return LoadLittleU32(p);
        default:
            return 0;
        }
    }
    if (compression == kCompressionRuns2 || (compression == kCompressionRuns4 && GetPixelFormat() == kFormat16))
        return IsInsideRun(px, py) ? 0xFFFFFFFFu : 0;
    return 0;
}

void CFrame::SetPixel(int32_t x, int32_t y, const CColor& color)
{
    int32_t px, py;
    if (!ToPixel(x, y, px, py) || IsCompressed())
        return;
    uint8_t* p = PixelAt(px, py);
    switch (GetPixelFormat()) {
    case kFormat8:
        *p = PaletteIndexOf(color);
        break;
    case kFormat16:
        StoreLittleU16(p, color.GetPixel16());
        break;
    case kFormat24:
        std::memcpy(p, color.GetPixel24(), 3);
        break;
    case kFormat32:
        StoreLittleU32(p, color.GetPixel32());
        break;
    default:
        break;
    }
}

bool CFrame::IsPixelOpaque(int32_t x, int32_t y) const
{
    int32_t px, py;
    if (!ToPixel(x, y, px, py))
        return false;
    if (!IsCompressed())
        return (GetPixel(x, y) >> 24) > 5;
    return IsInsideRun(px, py);
}

void CFrame::RemapRect(const CRect& rect, const CColorTable& table)
{
    if (!m_pPixels || IsCompressed())
        return;
    CRect r = rect;
    CRect bounds;
    GetRect(bounds);
    if (!ClipRectangle(bounds, r) || r.IsEmpty())
        return;
    const uint8_t* remap = table.GetData();
    if (!remap || CColorTable::GetTableSize(table.GetKind()) < 256)
        return;
    const int32_t left = r.left - m_OffsetX;
    const uint32_t count = uint32_t(r.right - r.left);

    if (GetPixelFormat() == kFormat8) {
        for (int32_t y = r.top; y < r.bottom; ++y) {
            uint8_t* p = PixelAt(left, y - m_OffsetY);
            for (uint32_t x = 0; x < count; ++x)
                p[x] = remap[p[x]];
        }
        return;
    }
    if (GetPixelFormat() != kFormat16 && GetPixelFormat() != kFormat24)
        return;

    // How the remap changes the palette's grey: the ratio of the blues.
    const CColorTable& palette = *GetCurrentPalette();
    const uint8_t grey = palette.FindNearestColor(128, 128, 128, 0, 256);
    uint32_t red, green, remappedBlue, greyBlue;
    palette.GetRGB(remap[grey], red, green, remappedBlue);
    palette.GetRGB(grey, red, green, greyBlue);
    // An empty palette gives 0 / 0: no change is the sound answer.
    const float factor = greyBlue == 0 ? 1.0f : float(remappedBlue) / float(greyBlue);

    if (GetPixelFormat() == kFormat16) {
        if (factor <= 1.0f)
            FillRect(r, CColor(0, 0, 0, uint32_t((1.0f - factor) * 255.0f)));
        else
            FillRect(r, CColor(255, 255, 255, uint32_t(std::fmin(1.0f, (factor - 1.0f) * 0.2f) * 255.0f)));
        return;
    }

    CRemapScale& scale = GetRemapScale();
    if (!scale.m_bValid || scale.m_Factor != factor) {
        for (uint32_t i = 0; i < 256; ++i) {
            const float v = std::nearbyint(float(i) * factor);
            scale.m_Table[i] = v >= 255.0f ? 255 : uint8_t(v);
        }
        scale.m_Factor = factor;
        scale.m_bValid = true;
    }
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint8_t* p = PixelAt(left, y - m_OffsetY);
        for (uint32_t i = 0; i < 3 * count; ++i)
            p[i] = scale.m_Table[p[i]];
    }
}

// --- palette --------------------------------------------------------------------------------

CColorTable* CFrame::GetPalette() const
{
    CObject* holder = GetFramePaletteProperty().GetDynamicPointer(*this);
    if (!holder || !holder->IsKindOf(CPaletteHolder::SGetClassInfo()))
        return nullptr;
    return &static_cast<CPaletteHolder*>(holder)->m_Table;
}

void CFrame::EnsurePaletteHolder()
{
    CObject* holder = GetFramePaletteProperty().GetDynamicPointer(*this);
    if (holder && holder->IsKindOf(CPaletteHolder::SGetClassInfo()))
        return;
    GetFramePaletteProperty().SetDynamicPointer(*this, new CPaletteHolder());
}

void CFrame::RemovePalette()
{
    CPObjectProperty& property = GetFramePaletteProperty();
    if (HasDynamicPropertyValue(property))
        RemoveDynamicPropertyValue(property);
}

// --- copies and queries -------------------------------------------------------------------------

void CFrame::CopyRegionFrom(CFrameInterface* source, const CRect& rect)
{
    const int64_t width = int64_t(rect.right) - rect.left;
    const int64_t height = int64_t(rect.bottom) - rect.top;
    const bool sized = width > 0 && height > 0 && width <= 0xFFFF && height <= 0xFFFF;
    // Create is CreatePixels with the row table rebuilt, making the new
    // block's table at once: every frame read from a strip is a copy.
    Create(sized ? uint32_t(width) : 0, sized ? uint32_t(height) : 0, source->GetBitDepth());
    if (m_Width == 0 || m_Height == 0)
        return;

    Clear();
    CRect sourceRect = rect;
    CRect destRect;
    destRect.Set(0, 0, m_Width, m_Height);
    CRect sourceBounds;
    source->GetRect(sourceBounds);
    if (!ClipBlitRectangles(sourceBounds, destRect, sourceRect))
        return;
    sourceRect.left -= source->GetOffsetX();
    sourceRect.right -= source->GetOffsetX();
    sourceRect.top -= source->GetOffsetY();
    sourceRect.bottom -= source->GetOffsetY();
    BlitUnclipped(source, &sourceRect, &destRect, &CBlitNormal::GetInstance());

    // A 16-bit frame may carry an 8-bit alpha plane beside its pixels.
    const uint8_t* alphaPlane = source->GetLayer4Data();
    if (source->GetPixelFormat() == kFormat16 && !source->IsCompressed() && alphaPlane) {
        uint8_t* plane = NewZeroedBlock(size_t(m_Width) * m_Height);
        const uint32_t* sourceRows = source->GetRowOffsets();
        const size_t rowBytes = size_t(sourceRect.right - sourceRect.left);
        for (int32_t y = 0; y < sourceRect.bottom - sourceRect.top; ++y)
            std::memcpy(plane + size_t(destRect.top + y) * m_Width + destRect.left,
                        alphaPlane + sourceRows[sourceRect.top + y] + sourceRect.left, rowBytes);
        AdoptLayer(4, plane, nullptr);
    }

    if (auto* sourceFrame = dynamic_cast<CFrame*>(source)) {
        if (const CColorTable* palette = sourceFrame->GetPalette()) {
            EnsurePaletteHolder();
            GetPalette()->CopyFrom(*palette);
        }
    }
}

void CFrame::CopyFrom(CFrameInterface* source)
{
    CRect rect;
    source->GetRect(rect);
    CopyRegionFrom(source, rect);
    SetOffset(source->GetOffsetX(), source->GetOffsetY());
}

namespace {

// Whether the pixel at p shows: alpha 8 or more at 32 bits, any non-zero
// byte at the other depths.
inline bool IsVisiblePlainPixel(const uint8_t* p, uint32_t bytesPerPixel)
{
    if (bytesPerPixel == 4)
        return p[3] >= 8;
    for (uint32_t i = 0; i < bytesPerPixel; ++i)
        if (p[i] != 0)
            return true;
    return false;
}

// Whether any of count pixels from p shows; at 32 bits two alphas are
// tested at once, and a long row goes eight pixels a step (a glyph's empty
// rows below its ink are read whole).
bool AnyVisiblePlainPixel(const uint8_t* p, int32_t count, uint32_t bytesPerPixel)
{
    int32_t x = 0;
    if (bytesPerPixel == 4) {
        // The bits of alpha 8 and up of both pixels, laid out as in memory.
        static constexpr uint8_t kAlphaBytes[8] = { 0, 0, 0, 0xF8, 0, 0, 0, 0xF8 };
        uint64_t visibleAlpha;
        std::memcpy(&visibleAlpha, kAlphaBytes, sizeof(visibleAlpha));
        for (; x + 7 < count; x += 8) {
            const uint8_t* step = p + uint32_t(x) * 4;
            uint64_t a, b, c, d;
            std::memcpy(&a, step, sizeof(a));
            std::memcpy(&b, step + 8, sizeof(b));
            std::memcpy(&c, step + 16, sizeof(c));
            std::memcpy(&d, step + 24, sizeof(d));
            if ((a | b | c | d) & visibleAlpha)
                return true;
        }
        for (; x + 1 < count; x += 2) {
            uint64_t pair;
            std::memcpy(&pair, p + uint32_t(x) * 4, sizeof(pair));
            if (pair & visibleAlpha)
                return true;
        }
    }
    for (; x < count; ++x)
        if (IsVisiblePlainPixel(p + uint32_t(x) * bytesPerPixel, bytesPerPixel))
            return true;
    return false;
}

// The first of count pixels from p that shows, or count. Below 32 bits a
// pixel shows when any of its bytes is not 0, so the bytes are read eight at
// a time up to the word that holds the first such byte (an image's empty
// rows are read whole).
int32_t FirstVisiblePlainPixel(const uint8_t* p, int32_t count, uint32_t bytesPerPixel)
{
    int32_t x = 0;
    if (bytesPerPixel != 4 && count > 0) {
        const size_t bytes = size_t(count) * bytesPerPixel;
        size_t at = 0;
        for (; at + 8 <= bytes; at += 8) {
            uint64_t word;
            std::memcpy(&word, p + at, sizeof(word));
            if (word != 0)
                break;
        }
        x = int32_t(at / bytesPerPixel);
    }
    while (x < count && !IsVisiblePlainPixel(p + uint32_t(x) * bytesPerPixel, bytesPerPixel))
        ++x;
    return x;
}

}  // namespace

int32_t CFrame::FindContentBottom() const
{
    const uint32_t format = GetPixelFormat();
    const bool plain = !IsCompressed() &&
                       (format == kFormat8 || format == kFormat16 || format == kFormat24 || format == kFormat32);
    if (!plain || !m_pPixels) {
        CRect bounds;
        FindContentBounds(bounds);
        return bounds.bottom;
    }
    for (int32_t py = m_Height; py-- > 0;)
        if (AnyVisiblePlainPixel(PixelAt(0, py), m_Width, GetBytesPerPixel()))
            return py + 1;
    return 0;
}

bool CFrame::FindContentBounds(CRect& out) const
{
    out.Set(0, 0, 0, 0);
    const uint32_t format = GetPixelFormat();
    const bool plain = !IsCompressed() &&
                       (format == kFormat8 || format == kFormat16 || format == kFormat24 || format == kFormat32);
    int32_t left = m_Width, right = 0, top = m_Height, bottom = 0;
    if (plain && m_pPixels) {
        // A plain block is read straight from memory, and no pixel twice
        // that cannot widen the box: the top and bottom rows are found from
        // each end, and the rows between them are read only outside the
        // columns already known to show. A font pays this for every glyph
        // it makes.
        const uint32_t bytesPerPixel = GetBytesPerPixel();
        const auto visible = [&](const uint8_t* row, int32_t x) {
            return IsVisiblePlainPixel(row + uint32_t(x) * bytesPerPixel, bytesPerPixel);
        };
        // Widens left and right by the row's visible pixels outside them;
        // whether the row has any.
        const auto widen = [&](int32_t py) {
            const uint8_t* row = PixelAt(0, py);
            const int32_t first = FirstVisiblePlainPixel(row, left, bytesPerPixel);
            bool found = false;
            if (first < left) {
                left = first;
                found = true;
            }
            // From the right end down to what is known to show (nothing at
            // all before the first row with ink: then the first pixel found).
            const int32_t stop = std::max(right, found ? first : left);
            int32_t last = m_Width - 1;
            while (last >= stop && !visible(row, last))
                --last;
            if (last >= stop) {
                right = std::max(right, last + 1);
                found = true;
            }
            return found;
        };
        int32_t py = 0;
        while (py < m_Height && !widen(py))
            ++py;
        if (py < m_Height) {
            top = py;
            bottom = py + 1;
            // The bottom row needs a full look for ink inside the known
            // columns too.
            for (int32_t below = m_Height - 1; below > top && bottom == top + 1; --below) {
                const uint8_t* row = PixelAt(0, below);
                bool found = widen(below);
                for (int32_t x = left; !found && x < right; ++x)
                    found = visible(row, x);
                if (found)
                    bottom = below + 1;
            }
            for (py = top + 1; py < bottom - 1; ++py)
                widen(py);
        }
    } else {
        // Compressed blocks answer through their runs; any other format
        // has nothing visible.
        for (int32_t py = 0; py < m_Height; ++py)
            for (int32_t px = 0; px < m_Width; ++px)
                if (GetPixel(px + m_OffsetX, py + m_OffsetY) != 0) {
                    left = std::min(left, px);
                    right = std::max(right, px + 1);
                    top = std::min(top, py);
                    bottom = py + 1;
                }
    }
    if (top >= bottom)
        return false;
    out.Set(left, top, right, bottom);
    return true;
}

bool CFrame::PickRandomOpaquePoint(CPoint& out) const
{
    CRandom& random = GetGlobalRandom();
    for (int32_t attempt = 0; attempt < 30; ++attempt) {
        // A point of the frame's rectangle, in frame coordinates.
        out.x = int32_t(random.GetInt(m_Width)) + m_OffsetX;
        out.y = int32_t(random.GetInt(m_Height)) + m_OffsetY;
        if (IsPixelOpaque(out.x, out.y))
            return true;
    }
    return false;
}

bool CFrame::HasVisiblePixels() const
{
    if (!m_pPixels)
        return false;
    if (IsCompressed()) {
        const uint8_t* blocks[5];
        const uint32_t* rows[5];
        const uint32_t sets = GetDrawnRunSets(blocks, rows);
        for (uint32_t i = 0; i < sets; ++i)
            if (RunLayerCarriesPixels(blocks[i], rows[i], m_Width, m_Height, GetBytesPerPixel()))
                return true;
        return false;
    }
    const size_t count = size_t(m_Width) * m_Height;
    switch (GetPixelFormat()) {
    case kFormat8:
        for (size_t i = 0; i < count; ++i)
            if (m_pPixels[i])
                return true;
        return false;
    case kFormat24:
        for (size_t i = 0; i < 3 * count; ++i)
            if (m_pPixels[i])
                return true;
        return false;
    case kFormat32:
        for (size_t i = 0; i < count; ++i)
            if (m_pPixels[4 * i + 3])
                return true;
        return false;
    default:
        return false;
    }
}

CFrameFilter* GetDefaultFrameFilters()
{
    // Never destroyed: filters come from the small-block pool, which may be
    // gone when static destructors run.
    static CFrameFilter* const s_head = new CFrameFilter(0);
    s_head->RemoveAll();
    for (const int32_t id : {3, 6, 7, 12, 8})
        s_head->AddFilterById(id);
    return s_head;
}
