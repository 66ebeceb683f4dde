// Progress lines drawn straight onto the main window while the game starts,
// before the renderer runs. Lines wrap at the window's right edge; when the
// window is full it is cleared to black and the log starts again at the top
// with "*** Press Alt-F4 to exit ***", so a start-up that hangs can be left.
// Nothing is drawn until the framework enables the log with the window's
// size, nor while the developer option "Enable Loading Messages" is off.
#pragma once

#include <cstdint>

namespace platform {
class ITextCanvas;
}

class CStartupLog {
public:
    // The process-wide log.
    static CStartupLog& Get();

    // A log that draws on the console canvas until given another.
    CStartupLog();

    // Stores the drawing area's size and enables the log.
    void Enable(uint32_t width, uint32_t height);
    // Null returns to the console canvas. The canvas must outlive its use.
    void SetCanvas(platform::ITextCanvas* canvas);

    // Draws the text after what is already on the current line, indentPixels
    // further right, and ends the line when endLine is set. Returns the
    // text's width in pixels, or 0 when nothing was drawn.
    uint32_t WriteText(const char* text, bool endLine, uint32_t indentPixels);

private:
    // Moves to the next line of height pixels.
    void NewLine(uint32_t height);

    platform::ITextCanvas* m_pCanvas;
    bool m_Enabled;
    uint32_t m_Width;
    uint32_t m_Height;
    uint32_t m_Y;
    uint32_t m_X;
    uint32_t m_LeftOrigin;
};
