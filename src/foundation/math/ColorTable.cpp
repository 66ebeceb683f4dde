/*
 * Owns the byte blocks behind palettes, remaps and inverse tables, and answers colour-to-index
 * lookups from them. The kind set by Allocate fixes both the block's size and how FindNearestColor
 * reads it: a palette is searched, an inverse table is indexed by the packed colour, and a lazy
 * one passes a miss to its parent and keeps the answer. BuildLightnessRemap combines these,
 * reading colours from one palette and searching that or another table for the results.
 */
#include "foundation/math/ColorTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "foundation/math/ColorConversion.h"

// Constant initialization makes both tables usable from the constructors of other globals,
// whatever order those run in.
constinit CColorTable CurrentPalette;
constinit CColorTable DefaultColorLookup;

CColorTable* GetCurrentPalette() { return &CurrentPalette; }

namespace {

constexpr int32_t kPaletteEntries = 256;
constexpr uint32_t kMaxChannel = 255;

constexpr std::array<uint32_t, 256> MakeSquares()
{
    std::array<uint32_t, 256> squares{};
    for (uint32_t i = 0; i < squares.size(); ++i)
        squares[i] = i * i;
    return squares;
}

constexpr std::array<uint32_t, 256> kSquares = MakeSquares();

// Subtracts the smaller from the larger because the values are unsigned. Both must be at most 255
// to stay inside kSquares, which is why FindNearestColor clamps its channels first.
uint32_t SquaredDifference(uint32_t a, uint32_t b) { return kSquares[a > b ? a - b : b - a]; }

uint8_t ToChannelByte(float value)
{
    // NaN goes to 0 with the negatives.
    if (!(value >= 0.0f))
        value = 0.0f;
    else if (value > 1.0f)
        value = 1.0f;
    // Rounds to nearest: 0.5 becomes 127.5 + 0.5, so 128.
    return static_cast<uint8_t>(std::floor(static_cast<double>(value) * 255.0 + 0.5));
}

}  // namespace

CColorTable::~CColorTable() { FreeBlock(); }

void CColorTable::FreeBlock()
{
    delete[] m_data;
    m_data = nullptr;
}

uint32_t CColorTable::GetTableSize(int32_t kind)
{
    switch (kind) {
    case Palette: return 768;
    case Remap: return 256;
    case Block1024: return 1024;
    case Block65536: return 65536;
    case Inverse555: return 32768;
    case Inverse555Lazy: return 32768;
    case Inverse565: return 65536;
    default: return 0;
    }
}

void CColorTable::Allocate(int32_t kind)
{
    // Changing the kind frees the old block, so pointers taken earlier from GetData become
    // invalid. FreeBlock also nulls m_data, which is what triggers the new allocation below.
    if (kind != m_kind || kind == NoTable)
        FreeBlock();
    m_kind = kind;
    uint32_t size = GetTableSize(kind);
    // A size of 0 (kind 0 or an unknown kind) leaves the table without a
    // block rather than holding an empty one.
    if (m_data == nullptr && size > 0) {
        m_data = new uint8_t[size];
        for (uint32_t i = 0; i < size; ++i)
            m_data[i] = static_cast<uint8_t>(i);
    }
}

uint8_t CColorTable::FindInPalette(uint32_t red, uint32_t green, uint32_t blue,
                                   int32_t first, int32_t last) const
{
    first = std::max(first, 0);
    last = std::min(last, kPaletteEntries);
    // The largest possible distance is 100 x 255 x 255 = 6502500, so the sum fits 32 bits and the
    // first entry searched replaces this start value. An empty range leaves best at 0.
    uint32_t bestDistance = UINT32_MAX;
    int32_t best = 0;
    for (int32_t i = first; i < last; ++i) {
        const uint8_t* entry = m_data + 3 * i;
        // Green weighs most: being off by 1 in green costs 59, while being off by 2 in blue costs
        // only 44.
        uint32_t distance = 30 * SquaredDifference(red, entry[2]) +
                            59 * SquaredDifference(green, entry[1]) +
                            11 * SquaredDifference(blue, entry[0]);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            if (distance == 0)
                break;
        }
    }
    return static_cast<uint8_t>(best);
}

uint8_t CColorTable::FindNearestColor(uint32_t red, uint32_t green, uint32_t blue,
                                      int32_t first, int32_t last) const
{
    if (m_data == nullptr)
        return 0;
    red = std::min(red, kMaxChannel);
    green = std::min(green, kMaxChannel);
    blue = std::min(blue, kMaxChannel);
    switch (m_kind) {
    case Palette:
        return FindInPalette(red, green, blue, first, last);
    case Inverse555:
        // Inverse tables ignore first and last; the range was settled when the block was filled.
        return m_data[RGBTo555(red, green, blue)];
    case Inverse555Lazy: {
        // Colours sharing a 555 value share a slot, and the first one asked decides for the rest:
        // (0, 0, 0) and (1, 1, 1) both use slot 0. A filled slot is returned without asking the
        // parent again, even if the palette has changed since. The check for this table as its own
        // parent prevents endless recursion.
        uint8_t& slot = m_data[RGBTo555(red, green, blue)];
        if (slot != 0 || m_parent == nullptr || m_parent == this)
            return slot;
        // Entry 0 is never searched, so a stored result is never 0 and 0
        // keeps meaning "not looked up yet".
        slot = m_parent->FindNearestColor(red, green, blue, 1, 255);
        return slot;
    }
    case Inverse565:
        return m_data[RGBTo565(red, green, blue)];
    default:
        return 0;
    }
}

void CColorTable::GetRGB(uint32_t index, uint32_t& red, uint32_t& green,
                         uint32_t& blue) const
{
    if (m_kind != Palette || m_data == nullptr || index >= kPaletteEntries) {
        red = green = blue = 0;
        return;
    }
    const uint8_t* entry = m_data + 3 * index;
    blue = entry[0];
    green = entry[1];
    red = entry[2];
}

void CColorTable::CopyFrom(const CColorTable& source)
{
    if (source.m_data == nullptr || &source == this)
        return;
    // The size follows from the kind, so after this call one size holds for both blocks. The
    // parent stays as it was.
    Allocate(source.m_kind);
    if (m_data != nullptr)
        std::memcpy(m_data, source.m_data, GetTableSize(source.m_kind));
}

void CColorTable::BuildLightnessRemap(const CColorTable& palette, uint32_t brightness,
                                      int32_t first, int32_t last, int32_t searchFirst,
                                      int32_t searchLast, const CColorTable* searchTable)
{
    // This table must be neither palette nor searchTable: changing its kind would free the very
    // block that is read below.
    Allocate(Remap);
    first = std::clamp(first, 0, kPaletteEntries);
    // Clamped against the already clamped first, so a last below first gives an empty range.
    last = std::clamp(last, first, kPaletteEntries);
    // Needed even after Allocate, which keeps the old contents when the table was already a remap.
    for (int32_t i = 0; i < kPaletteEntries; ++i)
        m_data[i] = static_cast<uint8_t>(i);
    if (brightness == 128)
        return;
    const CColorTable& search = searchTable != nullptr ? *searchTable : palette;
    // The factor is 1 / 128. Brightness 192 gives 1.5, so a grey of 100 is looked up as 150.
    float scale = static_cast<float>(brightness) * 0.0078125f;
    for (int32_t i = first; i < last; ++i) {
        uint32_t r, g, b;
        palette.GetRGB(static_cast<uint32_t>(i), r, g, b);
        float hue, saturation, lightness;
        RgbToHsl(static_cast<float>(r / 255.0), static_cast<float>(g / 255.0),
                 static_cast<float>(b / 255.0), hue, saturation, lightness);
        // Not clamped: a lightness above 1 comes back as channels above 1,
        // which the clamp below turns to white.
        lightness *= scale;
        float newRed, newGreen, newBlue;
        HslToRgb(hue, saturation, lightness, newRed, newGreen, newBlue);
        m_data[i] = search.FindNearestColor(ToChannelByte(newRed), ToChannelByte(newGreen),
                                            ToChannelByte(newBlue), searchFirst, searchLast);
    }
}
