// The colour value every drawing call takes. Besides its channels it carries
// the colour already converted into the pixel form of each frame depth, so a
// frame of any depth writes it without converting per pixel; the 8-bit
// palette index is looked up lazily and cached.
#pragma once

#include <cstdint>

class CColor {
public:
    enum Flags : uint32_t {
        PaletteIndexValid = 1u << 0,
        // Palette lookups go to DefaultColorLookup rather than the current palette.
        UseDefaultLookup = 1u << 1,
    };

    constexpr CColor() = default;
    // The constructor form of InitRGBA.
    CColor(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha)
    {
        InitRGBA(red, green, blue, alpha);
    }

    // Flags cleared, then as SetRGBA. Global constant colours are made this way.
    CColor& InitRGBA(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);

    // The setters write the channels and every pixel form together and drop
    // a cached palette index, so an 8-bit frame never draws a stale colour.
    // They return the 16-bit pixel.
    // Lookups of this colour go to DefaultColorLookup.
    uint16_t SetRGBA(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);
    // Lookups search the current palette from entry 1 (entry 0 is the
    // transparent colour and is never chosen).
    // Each channel becomes (this x other) / 255, truncated, then as SetRGBA.
    void Multiply(const CColor& other);
    uint16_t SetRGBAForCurrentPalette(uint32_t red, uint32_t green, uint32_t blue,
                                      uint32_t alpha);
    // Channels from entry index of the current palette (black while it holds
    // no palette), opaque, with the index cached.
    uint16_t SetPaletteIndex(uint8_t index);

    // Always looks the index up and caches it; callers that can use the cache
    // test IsPaletteIndexValid first.
    uint8_t GetPaletteIndex();

    uint8_t GetBlue() const { return m_blue; }
    uint8_t GetGreen() const { return m_green; }
    uint8_t GetRed() const { return m_red; }
    uint8_t GetAlpha() const { return m_alpha; }
    // Alpha in the top byte, then red, green, blue: the 32-bit pixel.
    uint32_t GetPixel32() const
    {
        return uint32_t(m_blue) | uint32_t(m_green) << 8 | uint32_t(m_red) << 16 |
               uint32_t(m_alpha) << 24;
    }
    // Blue, green, red: the three bytes a 24-bit frame stores.
    const uint8_t* GetPixel24() const { return m_pixel24; }
    uint16_t GetPixel16() const { return m_pixel16; }
    // Meaningful only while IsPaletteIndexValid.
    uint8_t GetCachedPaletteIndex() const { return m_paletteIndex; }
    uint32_t GetFlags() const { return m_flags; }
    bool IsPaletteIndexValid() const { return (m_flags & PaletteIndexValid) != 0; }

private:
    uint16_t StoreChannels(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);

    uint8_t m_blue = 0;
    uint8_t m_green = 0;
    uint8_t m_red = 0;
    uint8_t m_alpha = 0;
    uint8_t m_pixel24[3] = {0, 0, 0};
    uint16_t m_pixel16 = 0;
    uint8_t m_paletteIndex = 0;
    uint32_t m_flags = 0;
};
