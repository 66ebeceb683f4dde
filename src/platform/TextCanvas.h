// A surface that plain lines of text are drawn on before the renderer runs
// (the start-up log). The window layer provides one that draws into the main
// window; until then the console backend writes the text to stderr.
#pragma once

#include <cstdint>

namespace platform {

class ITextCanvas {
public:
    virtual ~ITextCanvas() = default;

    // The size of the text's box in pixels in the canvas font. False when the
    // canvas has no font, in which case nothing is drawn.
    virtual bool MeasureText(const char* text, uint32_t& width, uint32_t& height) = 0;
    virtual void FillBlack(int32_t x, int32_t y, uint32_t width, uint32_t height) = 0;
    // Draws the text with its box's top-left corner at (x, y).
    virtual void DrawText(int32_t x, int32_t y, const char* text) = 0;
    // The writer moved on to a new line (the console backend ends its line).
    virtual void LineEnded() { }
    // Makes what was drawn visible.
    virtual void Flush() { }
};

// The console backend: measures 8 by 16 pixels a character, ignores fills and
// writes each text to stderr, a line break at each line end.
ITextCanvas& GetConsoleTextCanvas();

} // namespace platform
