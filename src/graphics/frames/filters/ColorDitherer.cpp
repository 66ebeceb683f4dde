#include "graphics/frames/filters/ColorDitherer.h"

#include <cmath>

#include "foundation/math/ColorTable.h"
#include "graphics/frames/Frame.h"

namespace {

float Clamp01(float value)
{
    return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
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
    for (std::vector<float>& errors : m_Errors)
        errors.assign(m_RingLength, 0.0f);
    m_Strength = strength;
    m_StrengthSquared = strength * strength;
    m_bResetDone = false;
    m_pPalette = palette;
    m_pLookup = lookup;
}

void CColorDitherer::Free()
{
    for (std::vector<float>& errors : m_Errors)
        std::vector<float>().swap(errors);
}

void CColorDitherer::BeginPixel(float& red, float& green, float& blue)
{
    m_True[0] = red;
    m_True[1] = green;
    m_True[2] = blue;
    float* channels[3] = {&red, &green, &blue};
    for (int c = 0; c < 3; ++c) {
        *channels[c] -= m_Errors[c][m_Position];
        m_Errors[c][m_Position] = 0.0f;
    }
    m_Position = m_Position + 1 == m_RingLength ? 0 : m_Position + 1;
    m_Column = m_Column + 1 == m_Width ? 0 : m_Column + 1;
    for (int c = 0; c < 3; ++c) {
        *channels[c] = Clamp01(*channels[c]);
        m_Target[c] = *channels[c];
    }
    m_bResetDone = false;
}

bool CColorDitherer::Diffuse(float& red, float& green, float& blue)
{
    float* channels[3] = {&red, &green, &blue};
    if (!m_bResetDone) {
        float distance = 0.0f;
        for (int c = 0; c < 3; ++c)
            distance += (*channels[c] - m_True[c]) * (*channels[c] - m_True[c]);
        if (distance > m_StrengthSquared) {
            m_bResetDone = true;
            for (int c = 0; c < 3; ++c)
                *channels[c] = m_Target[c] = m_True[c];
            return true;
        }
    }
    // BeginPixel has moved on: m_Position is slot k + 1 and the pixel's own
    // column is the one before m_Column.
    const uint32_t column = m_Column == 0 ? m_Width - 1 : m_Column - 1;
    const uint32_t right = m_Position;
    const uint32_t belowLeft = (m_Position + m_RingLength + m_Width - 2) % m_RingLength;
    const uint32_t below = (m_Position + m_Width - 1) % m_RingLength;
    const uint32_t belowRight = (m_Position + m_Width) % m_RingLength;
    for (int c = 0; c < 3; ++c) {
        const float error = (*channels[c] - m_Target[c]) * 0.0625f;
        std::vector<float>& errors = m_Errors[c];
        errors[right] += 7.0f * error;
        if (column != 0)
            errors[belowLeft] += 3.0f * error;
        errors[below] += 5.0f * error;
        if (column != m_Width - 1)
            errors[belowRight] += error;
    }
    return false;
}

uint8_t CColorDitherer::DitherToPalette(float red, float green, float blue)
{
    BeginPixel(red, green, blue);
    uint8_t index = 0;
    for (;;) {
        index = m_pLookup ? m_pLookup->FindNearestColor(DitherChannelToByte(red), DitherChannelToByte(green),
                                                        DitherChannelToByte(blue), 1, 255)
                          : 0;
        uint32_t r = 0, g = 0, b = 0;
        if (m_pPalette)
            m_pPalette->GetRGB(index, r, g, b);
        red = float(r) / 255.0f;
        green = float(g) / 255.0f;
        blue = float(b) / 255.0f;
        if (!Diffuse(red, green, blue))
            return index;
    }
}

void CColorDitherer::DitherTo565Grid(float red, float green, float blue, uint8_t& outRed, uint8_t& outGreen,
                                     uint8_t& outBlue)
{
    BeginPixel(red, green, blue);
    do {
        red = std::floor(red * 31.0f) / 31.0f;
        green = std::floor(green * 63.0f) / 63.0f;
        blue = std::floor(blue * 31.0f) / 31.0f;
    } while (Diffuse(red, green, blue));
    outRed = DitherChannelToByte(red);
    outGreen = DitherChannelToByte(green);
    outBlue = DitherChannelToByte(blue);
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
