/*
 * Formats the four rates as one text line and draws it centred over a box coloured by the
 * update-plus-draw rate.
 */
#include "app/PerformanceLine.h"

#include "foundation/text/String.h"
#include "graphics/frames/FrameInterface.h"
#include "ui/fonts/Font.h"

CColor GetPerformanceBoxColor(float p)
{
    // Blue 1, not 0: the box must differ from a cleared screen.
    if (p >= 40.0f)
        return CColor(0, 0, 1, 255);
    // Red climbs evenly to meet the solid red below 30: at p = 35 it is 5 * 255 / 10 = 127.5, cut
    // to 127.
    if (p >= 30.0f)
        return CColor(uint32_t((40.0f - p) * 255.0f / 10.0f), 0, 0, 255);
    return CColor(255, 0, 0, 255);
}

void DrawPerformanceLine(CFrameInterface* target, CFont* font, uint32_t line, float u, float d, float p, float a)
{
    if (!target || !font)
        return;
    CJString text;
    text.Format("U:%3.1f D:%3.1f P:%3.1f A:%3.1f FPS", double(u), double(d), double(p), double(a));
    const int32_t pointSize = font->GetPointSizeInPixels();
    const int32_t y = int32_t(line) * pointSize;
    // Sized as if each character were as wide as an X, the letter also passed to the draw call.
    const int32_t width = font->GetGlyphAdvance('X') * int32_t(text.GetLength());
    const int32_t centre = int32_t(target->GetWidth()) / 2;
    target->FillRectangle(centre - width / 2, y, centre + width / 2, y + pointSize, GetPerformanceBoxColor(p));
    font->DrawStringChars(target, centre, y, text.GetCString(), CFont::kCentered, 'X');
}
