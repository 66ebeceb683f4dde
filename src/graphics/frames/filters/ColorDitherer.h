// CColorDitherer: Floyd-Steinberg error diffusion (7/16 right, 3/16
// below-left, 5/16 below, 1/16 below-right) for conversions that lose
// colour depth. The pending error of one image row lives in a ring of
// width + 1 slots, each holding the three channels: pixel k (counted over
// the whole image) keeps its error in slot k mod (width + 1), which makes
// its neighbours k + 1, k + width - 1, k + width and k + width + 1. A strength limit stops the
// error from dragging a pixel to a colour far from its own. Colours are
// floats 0..1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CColorTable;
class CFrame;

class CColorDitherer {
public:
    CColorDitherer() = default;
    CColorDitherer(const CColorDitherer&) = delete;
    CColorDitherer& operator=(const CColorDitherer&) = delete;

    // palette: where chosen colours are read; lookup: where indices are
    // searched. Either may be null for ditherers that never pick indices.
    void Init(uint32_t width, float strength, const CColorTable* palette, const CColorTable* lookup);
    void Free();

    // In: the pixel's true colour. Out: the target to quantise (pending
    // error applied, clamped to 0..1).
    void BeginPixel(float& red, float& green, float& blue);
    // In: the colour chosen for the target. True: the choice lay too far
    // from the true colour, which the arguments now hold; choose again and
    // call again. False: the error is spread and the pixel is done.
    bool Diffuse(float& red, float& green, float& blue);
    // The whole loop for palette output; the chosen index (1 to 254 of the
    // lookup table).
    uint8_t DitherToPalette(float red, float green, float blue);
    // The whole loop onto the RGB565 grid; the channels come back as bytes.
    void DitherTo565Grid(float red, float green, float blue, uint8_t& outRed, uint8_t& outGreen, uint8_t& outBlue);
    // The same for count pixels in a row, as many calls of the above would
    // do them: colours holds red, green, blue per pixel; indices one byte
    // per pixel, channels red, green, blue bytes per pixel.
    void DitherRowToPalette(const float* colours, uint32_t count, uint8_t* indices);
    void DitherRowTo565Grid(const float* colours, uint32_t count, uint8_t* channels);
    // The same for a row of frame pixels, blue, green, red bytes step bytes
    // apart, whose colours are the floats byte / 255. Pixel i is read before
    // its result is written, so indices may lie over the row's first bytes.
    void DitherPixelRowToPalette(const uint8_t* pixels, uint32_t step, uint32_t count, uint8_t* indices);
    void DitherPixelRowTo565Grid(const uint8_t* pixels, uint32_t step, uint32_t count, uint8_t* channels);

private:
    // BeginPixel, the choices and Diffuse for each pixel of a row, the state
    // kept in locals meanwhile (a whole image passes through here).
    // read(i, red, green, blue) gives pixel i's true colour; pixel i's result
    // goes to out + i * kOutStep, where choose(red, green, blue, at) stores it.
    template <size_t kOutStep, class Read, class Choose>
    void DitherRow(Read read, uint32_t count, uint8_t* out, Choose choose);
    // The same for rings of four slots or more, the error sums kept in
    // locals until they are whole.
    template <size_t kOutStep, class Read, class Choose>
    void DitherRowCarried(Read read, uint32_t count, uint8_t* out, Choose choose);
    template <class Read> void DitherToPaletteFrom(Read read, uint32_t count, uint8_t* indices);
    template <class Read> void DitherTo565GridFrom(Read read, uint32_t count, uint8_t* channels);

    uint32_t m_Width = 0;
    uint32_t m_RingLength = 0;
    uint32_t m_Position = 0;
    uint32_t m_Column = 0;
    struct PendingError {
        float m_Red = 0.0f;
        float m_Green = 0.0f;
        float m_Blue = 0.0f;
    };
    // Hands a pixel's error, already divided by 16, to the neighbours still
    // to come: 7 parts to the right, 3 below left, 5 below, 1 below right,
    // leaving out those beyond the row's ends. position is the slot after
    // the pixel's own, column the pixel's own column.
    static void SpreadError(PendingError* errors, uint32_t position, uint32_t ringLength, uint32_t width,
                            uint32_t column, float red, float green, float blue);
    std::vector<PendingError> m_Errors;
    float m_Target[3] = {0.0f, 0.0f, 0.0f};
    float m_True[3] = {0.0f, 0.0f, 0.0f};
    float m_Strength = 0.0f;
    float m_StrengthSquared = 0.0f;
    bool m_bResetDone = false;
    const CColorTable* m_pPalette = nullptr;
    const CColorTable* m_pLookup = nullptr;
};

// A float channel 0..1 as a byte, rounded to nearest (halves to even).
uint8_t DitherChannelToByte(float value);

// Plain 32-bit frames, in place, alpha unchanged: every colour becomes the
// current palette's colour that dithering picks for it (strength 0.5,
// indices from DefaultColorLookup).
void DitherFrameToPalette(CFrame& frame);
// Plain 32-bit frames, in place, alpha unchanged: every colour is moved onto
// the RGB565 grid with dithering (strength 100.8) and stays 32-bit.
void DitherFrameTo565(CFrame& frame);
