/*
 * Keeps a pen position over a fixed pixel area and draws each text there through a text canvas.
 * Enable has to supply the area's size first, because WriteText returns 0 until then. Each text is
 * measured, moved to a new line or to a cleared area when it would not fit, then drawn, and the
 * pen moves on by its width.
 */
#include "foundation/system/StartupLog.h"

#include "foundation/system/TinkerOptions.h"
#include "platform/TextCanvas.h"

namespace {

const char* const kExitHint = "*** Press Alt-F4 to exit ***";

} // namespace

CStartupLog& CStartupLog::Get()
{
    static CStartupLog log;
    return log;
}

CStartupLog::CStartupLog()
    : m_pCanvas(&platform::GetConsoleTextCanvas())
    , m_Enabled(false)
    , m_Width(0)
    , m_Height(0)
    , m_Y(1)
    , m_X(1)
    , m_LeftOrigin(0)
{
}

void CStartupLog::Enable(uint32_t width, uint32_t height)
{
    m_Width = width;
    m_Height = height;
    m_Enabled = true;
}

void CStartupLog::SetCanvas(platform::ITextCanvas* canvas)
{
    m_pCanvas = canvas ? canvas : &platform::GetConsoleTextCanvas();
}

void CStartupLog::NewLine(uint32_t height)
{
    m_Y += height;
    m_X = 1;
    m_pCanvas->LineEnded();
}

uint32_t CStartupLog::WriteText(const char* text, bool endLine, uint32_t indentPixels)
{
    if (!m_Enabled || !GetEnableLoadingMessagesOption().GetValue() || !text)
        return 0;
    platform::ITextCanvas& canvas = *m_pCanvas;
    uint32_t width = 0;
    uint32_t height = 0;
    if (!canvas.MeasureText(text, width, height))
        return 0;

    // With a width of 640, a pen at 600 and a text 50 wide, 650 passes the edge and the text
    // starts on the next line.
    if (m_LeftOrigin + m_X + width > m_Width)
        NewLine(height);

    // Tested after the wrap, because NewLine may just have moved m_Y down.
    if (m_Y + height > m_Height) {
        // Full: start again at the top, first telling how to get out.
        canvas.FillBlack(0, 0, m_Width, m_Height);
        m_X = 1;
        m_Y = 1;
        uint32_t hintWidth = 0;
        uint32_t hintHeight = 0;
        canvas.MeasureText(kExitHint, hintWidth, hintHeight);
        canvas.FillBlack(static_cast<int32_t>(m_X), static_cast<int32_t>(m_Y), hintWidth, hintHeight);
        canvas.DrawText(static_cast<int32_t>(m_X), static_cast<int32_t>(m_Y), kExitHint);
        // The hint takes the top line, so the text that forced the restart is drawn below it.
        m_Y += hintHeight;
        canvas.LineEnded();
    }

    m_X += indentPixels;
    int32_t left = static_cast<int32_t>(m_LeftOrigin + m_X);
    canvas.FillBlack(left, static_cast<int32_t>(m_Y), width, height);
    canvas.DrawText(left, static_cast<int32_t>(m_Y), text);
    m_X += width;

    if (endLine)
        NewLine(height);
    canvas.Flush();
    return width;
}
