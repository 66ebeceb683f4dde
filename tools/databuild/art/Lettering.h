// CLetteringFace: text as vector outlines. The glyphs of a TrueType file are
// read through FreeType, unhinted, and appended to a CShape2D as closed
// outlines of moves and lines (curves flattened to within 1/16 pixel), so
// titles and logos are filled, outlined and blurred by the engine's own
// shape renderers at any size.
// The pen moves by the face's advances and kerning pairs, summed in the
// font's own units and scaled once, so a text lands where FreeType's
// unhinted layout puts it.
//
//   CLetteringFace bold("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
//   Marolvent::CShape2D shape;
//   bold.AppendText(shape, "Drova", 120.0f, 40.0f, 300.0f);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Marolvent {
class CShape2D;
}

// Ink bounds of a lettered text, in pixels relative to the pen's start on
// the baseline (y grows downwards, so the top of a capital is negative).
struct SLetteringBounds {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
};

class CLetteringFace {
public:
    // Opens the font file; IsOpen tells whether that worked.
    explicit CLetteringFace(const std::string& fontFile);
    ~CLetteringFace();
    CLetteringFace(const CLetteringFace&) = delete;
    CLetteringFace& operator=(const CLetteringFace&) = delete;

    bool IsOpen() const;

    // Appends the outlines of text (one byte per character, Latin-1) set at
    // pixelSize pixels to the em, with the pen starting at (x, baselineY).
    // Characters the face lacks take its missing-glyph box, as FreeType
    // draws them. Returns the pen's travel in pixels (advances and kerning),
    // or 0 when the face is not open or the size is not a usable one.
    float AppendText(
        Marolvent::CShape2D& shape, std::string_view text, float pixelSize, float x, float baselineY) const;

    // The pen's travel for text at the size, without making outlines.
    float MeasureAdvance(std::string_view text, float pixelSize) const;
    // The ink's bounds of text at the size, relative to a pen start at
    // (0, 0); all zero for a text without ink.
    SLetteringBounds MeasureInk(std::string_view text, float pixelSize) const;
    // The face's ascender and descender (positive, below the baseline) at
    // the size, in pixels.
    float GetAscender(float pixelSize) const;
    float GetDescender(float pixelSize) const;

    // Sizes outside this range are refused: FreeType's 26.6 sizes and the
    // 16-bit frames leave nothing useful beyond it.
    static constexpr float kMinPixelSize = 1.0f;
    static constexpr float kMaxPixelSize = 2048.0f;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
