#include "graphics/frames/filters/ColorDitherer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "foundation/math/ColorTable.h"
#include "graphics/frames/Frame.h"

namespace {

float Clamp01(float value)
{
    return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
}

// The true colours of a row: red, green, blue floats per pixel. A row's
// pixels are read through pixel i's place (At), then from one place to the
// next (Next): where the step is fixed, walking costs no multiplication.
struct FloatColours {
    explicit FloatColours(const float* colours) : m_pColours(colours) {}
    using Place = const float*;
    __attribute__((always_inline)) void operator()(uint32_t i, float& red, float& green, float& blue) const
    {
        ReadFollowedAt(At(i), red, green, blue);
    }
    __attribute__((always_inline)) Place At(uint32_t i) const { return m_pColours + 3 * size_t(i); }
    __attribute__((always_inline)) static Place Next(Place at) { return at + 3; }
    // The colour at a pixel that another of the row follows.
    __attribute__((always_inline)) static void ReadFollowedAt(Place at, float& red, float& green, float& blue)
    {
        red = at[0];
        green = at[1];
        blue = at[2];
    }
    const float* m_pColours;
};

// The true colours of a row of blue, green, red bytes, step bytes apart,
// as the floats byte / 255. kStep is the step when it is known beforehand
// (3 or 4), else 0 and the step is the one given.
template <uint32_t kStep> struct PixelColours {
    PixelColours(const uint8_t* pixels, uint32_t step) : m_pPixels(pixels), m_Step(kStep ? kStep : step) {}
    using Place = const uint8_t*;
    __attribute__((always_inline)) uint32_t Step() const { return kStep ? kStep : m_Step; }
    __attribute__((always_inline)) void operator()(uint32_t i, float& red, float& green, float& blue) const
    {
        const uint8_t* pixel = At(i);
        red = uint32_t(pixel[2]) / 255.0f;
        green = uint32_t(pixel[1]) / 255.0f;
        blue = uint32_t(pixel[0]) / 255.0f;
    }
    __attribute__((always_inline)) Place At(uint32_t i) const { return m_pPixels + size_t(i) * Step(); }
    __attribute__((always_inline)) Place Next(Place at) const { return at + Step(); }
    // The colour at a pixel that another of the row follows: its three bytes
    // and the one after them are read as one word, which lies inside the
    // row, at 24 bits as at 32.
    __attribute__((always_inline)) static void ReadFollowedAt(Place at, float& red, float& green, float& blue)
    {
        uint8_t bytes[4];
        std::memcpy(bytes, at, sizeof(bytes));
        red = uint32_t(bytes[2]) / 255.0f;
        green = uint32_t(bytes[1]) / 255.0f;
        blue = uint32_t(bytes[0]) / 255.0f;
    }
    const uint8_t* m_pPixels;
    uint32_t m_Step;
};

// Calls with(reader) with the reader of a row of pixels step bytes apart,
// its step fixed at compile time for the usual 24 and 32 bits.
template <class With> void WithPixelColours(const uint8_t* pixels, uint32_t step, With with)
{
    if (step == 3)
        with(PixelColours<3>(pixels, step));
    else if (step == 4)
        with(PixelColours<4>(pixels, step));
    else
        with(PixelColours<0>(pixels, step));
}

// Calls visit(pixel) for every pixel of a plain 32-bit frame in row order.
template <class Visit> bool ForEach32(CFrame& frame, Visit visit)
{
    if (!frame.GetPixels() || frame.IsCompressed() || frame.GetPixelFormat() != CFrame::kFormat32)
        return false;
    const uint32_t* rows = frame.GetRowOffsets();
    for (uint32_t y = 0; y < frame.GetHeight(); ++y) {
        uint8_t* pixel = frame.GetPixels() + size_t(rows[y]) * 4;
        for (uint32_t x = 0; x < frame.GetWidth(); ++x, pixel += 4)
            visit(pixel);
    }
    return true;
}

// Chooses for the wanted colour (red, green, blue in, the choice out) and
// gives the error the choice leaves, a sixteenth of it, as the single-pixel
// form does: when the first choice lies too far from the true colour, the
// choice is made once more from the true colour itself (Diffuse returning
// true).
template <class Choose>
__attribute__((always_inline)) inline void ChooseAndMeasure(Choose& choose, uint8_t* at, float strengthSquared,
    float trueRed, float trueGreen, float trueBlue, float& red, float& green, float& blue, float& errorRed,
    float& errorGreen, float& errorBlue)
{
    float targetRed = red;
    float targetGreen = green;
    float targetBlue = blue;
    choose(red, green, blue, at);
    const float dr = red - trueRed;
    const float dg = green - trueGreen;
    const float db = blue - trueBlue;
    if (dr * dr + dg * dg + db * db > strengthSquared) {
        red = targetRed = trueRed;
        green = targetGreen = trueGreen;
        blue = targetBlue = trueBlue;
        choose(red, green, blue, at);
    }
    errorRed = (red - targetRed) * 0.0625f;
    errorGreen = (green - targetGreen) * 0.0625f;
    errorBlue = (blue - targetBlue) * 0.0625f;
}

} // namespace

uint8_t DitherChannelToByte(float value)
{
    const float scaled = std::nearbyint(Clamp01(value) * 255.0f);
    return uint8_t(scaled);
}

void CColorDitherer::Init(uint32_t width, float strength, const CColorTable* palette, const CColorTable* lookup)
{
    m_Width = width ? width : 1;
    m_RingLength = m_Width + 1;
    m_Position = 0;
    m_Column = 0;
    m_Errors.assign(m_RingLength, PendingError());
    m_Strength = strength;
    m_StrengthSquared = strength * strength;
    m_bResetDone = false;
    m_pPalette = palette;
    m_pLookup = lookup;
}

void CColorDitherer::Free()
{
    std::vector<PendingError>().swap(m_Errors);
}

void CColorDitherer::BeginPixel(float& red, float& green, float& blue)
{
    // Written out channel by channel, one slot at a time: this runs for
    // every pixel of an image.
    PendingError& own = m_Errors[m_Position];
    m_True[0] = red;
    m_True[1] = green;
    m_True[2] = blue;
    red -= own.m_Red;
    green -= own.m_Green;
    blue -= own.m_Blue;
    own = PendingError();
    m_Position = m_Position + 1 == m_RingLength ? 0 : m_Position + 1;
    m_Column = m_Column + 1 == m_Width ? 0 : m_Column + 1;
    red = Clamp01(red);
    green = Clamp01(green);
    blue = Clamp01(blue);
    m_Target[0] = red;
    m_Target[1] = green;
    m_Target[2] = blue;
    m_bResetDone = false;
}

__attribute__((always_inline)) inline void CColorDitherer::SpreadError(PendingError* errors, uint32_t position,
                                                                       uint32_t ringLength, uint32_t width,
                                                                       uint32_t column, float red, float green,
                                                                       float blue)
{
    // In this order for each channel: in a ring of two or three slots some
    // of the four neighbours share a slot.
    PendingError& right = errors[position];
    right.m_Red += 7.0f * red;
    right.m_Green += 7.0f * green;
    right.m_Blue += 7.0f * blue;
    if (column != 0) {
        PendingError& belowLeft = errors[(position + ringLength + width - 2) % ringLength];
        belowLeft.m_Red += 3.0f * red;
        belowLeft.m_Green += 3.0f * green;
        belowLeft.m_Blue += 3.0f * blue;
    }
    PendingError& below = errors[(position + width - 1) % ringLength];
    below.m_Red += 5.0f * red;
    below.m_Green += 5.0f * green;
    below.m_Blue += 5.0f * blue;
    if (column != width - 1) {
        PendingError& belowRight = errors[(position + width) % ringLength];
        belowRight.m_Red += red;
        belowRight.m_Green += green;
        belowRight.m_Blue += blue;
    }
}

bool CColorDitherer::Diffuse(float& red, float& green, float& blue)
{
    if (!m_bResetDone) {
        const float dr = red - m_True[0];
        const float dg = green - m_True[1];
        const float db = blue - m_True[2];
        const float distance = dr * dr + dg * dg + db * db;
        if (distance > m_StrengthSquared) {
            m_bResetDone = true;
            red = m_Target[0] = m_True[0];
            green = m_Target[1] = m_True[1];
            blue = m_Target[2] = m_True[2];
            return true;
        }
    }
    // BeginPixel has moved on: m_Position is slot k + 1 and the pixel's own
    // column is the one before m_Column.
    const uint32_t column = m_Column == 0 ? m_Width - 1 : m_Column - 1;
    const float errorRed = (red - m_Target[0]) * 0.0625f;
    const float errorGreen = (green - m_Target[1]) * 0.0625f;
    const float errorBlue = (blue - m_Target[2]) * 0.0625f;
    SpreadError(m_Errors.data(), m_Position, m_RingLength, m_Width, column, errorRed, errorGreen, errorBlue);
    return false;
}

// Adds one pixel's error shares to the sums that run along the row, in the
// order and with the terms SpreadError uses: 7 parts become the share to
// the right, 3 go to the sum below left when the pixel has a left
// neighbour, 5 to the sum below, and 1 starts the sum below right when it
// has a right neighbour.
template <class Error>
__attribute__((always_inline)) inline void TakeShares(float errorRed, float errorGreen, float errorBlue,
    bool hasLeft, bool hasRight, Error& right, Error& belowLeft, Error& below, Error& belowRight)
{
    right.m_Red = 7.0f * errorRed;
    right.m_Green = 7.0f * errorGreen;
    right.m_Blue = 7.0f * errorBlue;
    if (hasLeft) {
        belowLeft.m_Red += 3.0f * errorRed;
        belowLeft.m_Green += 3.0f * errorGreen;
        belowLeft.m_Blue += 3.0f * errorBlue;
    }
    below.m_Red += 5.0f * errorRed;
    below.m_Green += 5.0f * errorGreen;
    below.m_Blue += 5.0f * errorBlue;
    belowRight = Error();
    if (hasRight) {
        belowRight.m_Red += errorRed;
        belowRight.m_Green += errorGreen;
        belowRight.m_Blue += errorBlue;
    }
}

template <size_t kOutStep, class Read, class Choose>
void CColorDitherer::DitherRow(Read read, uint32_t count, uint8_t* out, Choose choose)
{
    if (m_Width >= 3) {
        DitherRowCarried<kOutStep>(read, count, out, choose);
        return;
    }
    PendingError* const errors = m_Errors.data();
    const uint32_t width = m_Width;
    const uint32_t ringLength = m_RingLength;
    const float strengthSquared = m_StrengthSquared;
    uint32_t position = m_Position;
    uint32_t column = m_Column;
    for (uint32_t i = 0; i < count; ++i) {
        // BeginPixel.
        float trueRed, trueGreen, trueBlue;
        read(i, trueRed, trueGreen, trueBlue);
        PendingError& own = errors[position];
        float red = Clamp01(trueRed - own.m_Red);
        float green = Clamp01(trueGreen - own.m_Green);
        float blue = Clamp01(trueBlue - own.m_Blue);
        own = PendingError();
        const uint32_t pixelColumn = column;
        position = position + 1 == ringLength ? 0 : position + 1;
        column = column + 1 == width ? 0 : column + 1;
        float errorRed, errorGreen, errorBlue;
        ChooseAndMeasure(choose, out + size_t(i) * kOutStep, strengthSquared, trueRed, trueGreen, trueBlue, red,
            green, blue, errorRed, errorGreen, errorBlue);
        // Diffuse, in the order of the single-pixel form.
        SpreadError(errors, position, ringLength, width, pixelColumn, errorRed, errorGreen, errorBlue);
    }
    m_Position = position;
    m_Column = column;
}

template <size_t kOutStep, class Read, class Choose>
void CColorDitherer::DitherRowCarried(Read read, uint32_t count, uint8_t* out, Choose choose)
{
    if (count == 0)
        return;
    // With three columns or more the four neighbours of a pixel have slots
    // of their own, and each slot below takes its three shares from three
    // pixels in a row. Those sums are built in locals and stored once they
    // are whole, and the share to the right is added as the next pixel
    // reads its slot: every sum is made of the same terms in the same order
    // as SpreadError makes it, so the results are the same to the bit, with
    // a fifth of the memory traffic. What is still open when the call ends
    // goes back to the ring as SpreadError would have left it.
    PendingError* const errors = m_Errors.data();
    const uint32_t width = m_Width;
    const uint32_t ringLength = m_RingLength;
    const float strengthSquared = m_StrengthSquared;
    uint32_t position = m_Position;
    uint32_t column = m_Column;
    // The slots of the pixels one and two before this one: the one two
    // before is below this pixel's below-left neighbour, the one before is
    // below its below neighbour.
    uint32_t belowLeftSlot = position >= 2 ? position - 2 : position + ringLength - 2;
    uint32_t belowSlot = position >= 1 ? position - 1 : ringLength - 1;
    PendingError belowLeft = errors[belowLeftSlot];
    PendingError below = errors[belowSlot];
    PendingError right;
    bool rightPending = false;
    for (uint32_t i = 0; i < count; ++i) {
        // Past a pixel of this call, the pixels up to the one before the row's
        // last column, before the ring's last slot and before the call's last
        // pixel go through a loop of their own with none of those tests: the
        // same steps for a pixel with both neighbours below and the share to
        // its right pending.
        if (rightPending && column != 0) {
            // The slot a pixel stores its below-left sum in is the one the
            // pixel two before it read its own error from.
            const uint32_t run = std::min({width - 1 - column, ringLength - 1 - position, count - 1 - i});
            PendingError* belowLeftAt = errors + belowLeftSlot;
            PendingError* belowAt = errors + belowSlot;
            // The pixel at from, its slot at ownAt, its result at at.
            const auto walk = [&](typename Read::Place from, PendingError* ownAt, uint8_t* at)
                                  __attribute__((always_inline)) {
                float trueRed, trueGreen, trueBlue;
                read.ReadFollowedAt(from, trueRed, trueGreen, trueBlue);
                PendingError own = *ownAt;
                own.m_Red += right.m_Red;
                own.m_Green += right.m_Green;
                own.m_Blue += right.m_Blue;
                float red = Clamp01(trueRed - own.m_Red);
                float green = Clamp01(trueGreen - own.m_Green);
                float blue = Clamp01(trueBlue - own.m_Blue);
                const uint32_t ownSlot = position;
                ++position;
                float errorRed, errorGreen, errorBlue;
                ChooseAndMeasure(choose, at, strengthSquared, trueRed, trueGreen, trueBlue, red, green, blue, errorRed,
                    errorGreen, errorBlue);
                PendingError belowRight;
                TakeShares(errorRed, errorGreen, errorBlue, true, true, right, belowLeft, below, belowRight);
                *belowLeftAt = belowLeft;
                belowLeft = below;
                belowLeftSlot = belowSlot;
                belowLeftAt = belowAt;
                below = belowRight;
                belowSlot = ownSlot;
                belowAt = ownAt;
            };
            // Two pixels a step, the second found from the first: the
            // places move on once for both.
            PendingError* ownAt = errors + position;
            typename Read::Place from = read.At(i);
            uint8_t* at = out + size_t(i) * kOutStep;
            uint32_t left = run;
            for (; left >= 2; left -= 2) {
                walk(from, ownAt, at);
                walk(read.Next(from), ownAt + 1, at + kOutStep);
                from = read.Next(read.Next(from));
                ownAt += 2;
                at += 2 * kOutStep;
            }
            if (left != 0)
                walk(from, ownAt, at);
            i += run;
            column += run;
        }
        float trueRed, trueGreen, trueBlue;
        read(i, trueRed, trueGreen, trueBlue);
        PendingError own = errors[position];
        if (rightPending) {
            own.m_Red += right.m_Red;
            own.m_Green += right.m_Green;
            own.m_Blue += right.m_Blue;
        }
        float red = Clamp01(trueRed - own.m_Red);
        float green = Clamp01(trueGreen - own.m_Green);
        float blue = Clamp01(trueBlue - own.m_Blue);
        const uint32_t ownSlot = position;
        const uint32_t pixelColumn = column;
        position = position + 1 == ringLength ? 0 : position + 1;
        column = column + 1 == width ? 0 : column + 1;
        float errorRed, errorGreen, errorBlue;
        ChooseAndMeasure(choose, out + size_t(i) * kOutStep, strengthSquared, trueRed, trueGreen, trueBlue, red,
            green, blue, errorRed, errorGreen, errorBlue);
        rightPending = true;
        // This pixel's own slot, emptied, is below its below-right neighbour.
        PendingError belowRight;
        TakeShares(errorRed, errorGreen, errorBlue, pixelColumn != 0, pixelColumn != width - 1, right, belowLeft,
            below, belowRight);
        errors[belowLeftSlot] = belowLeft;
        belowLeft = below;
        belowLeftSlot = belowSlot;
        below = belowRight;
        belowSlot = ownSlot;
    }
    errors[belowLeftSlot] = belowLeft;
    errors[belowSlot] = below;
    PendingError& next = errors[position];
    next.m_Red += right.m_Red;
    next.m_Green += right.m_Green;
    next.m_Blue += right.m_Blue;
    m_Position = position;
    m_Column = column;
}

template <class Read> void CColorDitherer::DitherToPaletteFrom(Read read, uint32_t count, uint8_t* indices)
{
    // What the tables answer is settled once per row: a lookup without a
    // block finds index 0 for every colour, and GetRGB gives black for
    // every index of anything but a palette with a block, whose entries are
    // read in place.
    const CColorTable* const lookup = m_pLookup && m_pLookup->HasBlock() ? m_pLookup : nullptr;
    const uint8_t* const entries = m_pPalette && m_pPalette->GetKind() == CColorTable::Palette
        ? m_pPalette->GetData() : nullptr;
    auto run = [&](auto searched, auto coloured) __attribute__((always_inline)) {
        DitherRow<1>(read, count, indices, [=](float& red, float& green, float& blue, uint8_t* at)
                                                __attribute__((always_inline)) {
            uint8_t index = 0;
            if constexpr (decltype(searched)::value)
                index = lookup->FindNearestColor(DitherChannelToByte(red), DitherChannelToByte(green),
                                                 DitherChannelToByte(blue), 1, 255);
            uint32_t r = 0, g = 0, b = 0;
            if constexpr (decltype(coloured)::value) {
                const uint8_t* entry = entries + 3 * size_t(index);
                b = entry[0];
                g = entry[1];
                r = entry[2];
            }
            red = float(r) / 255.0f;
            green = float(g) / 255.0f;
            blue = float(b) / 255.0f;
            *at = index;
        });
    };
    if (lookup && entries)
        run(std::true_type(), std::true_type());
    else if (lookup)
        run(std::true_type(), std::false_type());
    else if (entries)
        run(std::false_type(), std::true_type());
    else
        run(std::false_type(), std::false_type());
}

void CColorDitherer::DitherRowToPalette(const float* colours, uint32_t count, uint8_t* indices)
{
    DitherToPaletteFrom(FloatColours(colours), count, indices);
}

void CColorDitherer::DitherPixelRowToPalette(const uint8_t* pixels, uint32_t step, uint32_t count, uint8_t* indices)
{
    WithPixelColours(pixels, step, [&](auto read) { DitherToPaletteFrom(read, count, indices); });
}

template <class Read> void CColorDitherer::DitherTo565GridFrom(Read read, uint32_t count, uint8_t* channels)
{
    DitherRow<3>(read, count, channels, [=](float& red, float& green, float& blue, uint8_t* at)
                                            __attribute__((always_inline)) {
        red = std::floor(red * 31.0f) / 31.0f;
        green = std::floor(green * 63.0f) / 63.0f;
        blue = std::floor(blue * 31.0f) / 31.0f;
        at[0] = DitherChannelToByte(red);
        at[1] = DitherChannelToByte(green);
        at[2] = DitherChannelToByte(blue);
    });
}

void CColorDitherer::DitherRowTo565Grid(const float* colours, uint32_t count, uint8_t* channels)
{
    DitherTo565GridFrom(FloatColours(colours), count, channels);
}

void CColorDitherer::DitherPixelRowTo565Grid(const uint8_t* pixels, uint32_t step, uint32_t count, uint8_t* channels)
{
    WithPixelColours(pixels, step, [&](auto read) { DitherTo565GridFrom(read, count, channels); });
}

uint8_t CColorDitherer::DitherToPalette(float red, float green, float blue)
{
    const float colour[3] = { red, green, blue };
    uint8_t index = 0;
    DitherRowToPalette(colour, 1, &index);
    return index;
}

void CColorDitherer::DitherTo565Grid(float red, float green, float blue, uint8_t& outRed, uint8_t& outGreen,
                                     uint8_t& outBlue)
{
    const float colour[3] = { red, green, blue };
    uint8_t channels[3] = { 0, 0, 0 };
    DitherRowTo565Grid(colour, 1, channels);
    outRed = channels[0];
    outGreen = channels[1];
    outBlue = channels[2];
}

void DitherFrameToPalette(CFrame& frame)
{
    CColorDitherer ditherer;
    ditherer.Init(frame.GetWidth(), 0.5f, &CurrentPalette, &DefaultColorLookup);
    ForEach32(frame, [&ditherer](uint8_t* pixel) {
        const uint8_t index =
            ditherer.DitherToPalette(pixel[2] / 255.0f, pixel[1] / 255.0f, pixel[0] / 255.0f);
        uint32_t red = 0, green = 0, blue = 0;
        CurrentPalette.GetRGB(index, red, green, blue);
        pixel[0] = uint8_t(blue);
        pixel[1] = uint8_t(green);
        pixel[2] = uint8_t(red);
    });
}

void DitherFrameTo565(CFrame& frame)
{
    CColorDitherer ditherer;
    ditherer.Init(frame.GetWidth(), 100.8f, nullptr, nullptr);
    ForEach32(frame, [&ditherer](uint8_t* pixel) {
        ditherer.DitherTo565Grid(pixel[2] / 255.0f, pixel[1] / 255.0f, pixel[0] / 255.0f, pixel[2], pixel[1],
                                 pixel[0]);
    });
}
