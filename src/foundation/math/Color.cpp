/*
 * Turns channel values into a colour's stored pixel forms and resolves its palette index on
 * request. Each setter ends in StoreChannels, which leaves the flags alone; the setters differ in
 * the flags they set around it. Those flags later decide which table GetPaletteIndex searches.
 */
#include "foundation/math/Color.h"

#include "foundation/math/ColorConversion.h"
#include "foundation/math/ColorTable.h"

CColor& CColor::InitRGBA(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha)
{
    m_flags = 0;
    SetRGBA(red, green, blue, alpha);
    return *this;
}

uint16_t CColor::StoreChannels(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha)
{
    // The casts keep the low byte and do not saturate: 256 is stored as 0. The pixel forms are
    // built from the stored bytes, so they agree with the channels.
    m_blue = static_cast<uint8_t>(blue);
    m_green = static_cast<uint8_t>(green);
    m_red = static_cast<uint8_t>(red);
    m_alpha = static_cast<uint8_t>(alpha);
    m_pixel24[0] = m_blue;
    m_pixel24[1] = m_green;
    m_pixel24[2] = m_red;
    m_pixel16 = static_cast<uint16_t>(RGBTo565(m_red, m_green, m_blue));
    return m_pixel16;
}

uint16_t CColor::SetRGBA(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha)
{
    m_flags = (m_flags & ~PaletteIndexValid) | UseDefaultLookup;
    return StoreChannels(red, green, blue, alpha);
}

uint16_t CColor::SetRGBAForCurrentPalette(uint32_t red, uint32_t green, uint32_t blue,
                                          uint32_t alpha)
{
    m_flags &= ~(PaletteIndexValid | UseDefaultLookup);
    return StoreChannels(red, green, blue, alpha);
}

uint16_t CColor::SetPaletteIndex(uint8_t index)
{
    uint32_t red, green, blue;
    GetCurrentPalette()->GetRGB(index, red, green, blue);
    StoreChannels(red, green, blue, 255);
    // Set after StoreChannels, which knows nothing of the index. A later GetPaletteIndex still
    // searches by colour and may replace it with another entry.
    m_paletteIndex = index;
    m_flags |= PaletteIndexValid | UseDefaultLookup;
    return m_pixel16;
}

uint8_t CColor::GetPaletteIndex()
{
    const CColorTable* palette = GetCurrentPalette();
    if ((m_flags & UseDefaultLookup) == 0 && palette->HasBlock())
        m_paletteIndex = palette->FindNearestColor(m_pixel24[2], m_pixel24[1], m_pixel24[0], 1, 256);
    else
        m_paletteIndex = DefaultColorLookup.FindNearestColor(m_pixel24[2], m_pixel24[1],
                                                             m_pixel24[0], 0, 256);
    m_flags |= PaletteIndexValid;
    return m_paletteIndex;
}

void CColor::Multiply(const CColor& other)
{
    // The arguments are computed before anything is stored, so other may be this colour. 128 x 128
    // / 255 gives 64.
    SetRGBA(uint32_t(m_red) * other.m_red / 255, uint32_t(m_green) * other.m_green / 255,
            uint32_t(m_blue) * other.m_blue / 255, uint32_t(m_alpha) * other.m_alpha / 255);
}
