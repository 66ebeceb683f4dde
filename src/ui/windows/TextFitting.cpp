/*
 * Shortens a string by a binary search over prefix lengths, measuring each candidate with the
 * font.
 */
#include "ui/windows/TextFitting.h"

#include "ui/windows/ToolkitFont.h"

CJString ShortenToWidth(CFont* font, const CJString& text, int32_t width)
{
    if (GetFontStringWidth(font, text) <= width)
        return text;
    const CJString ellipsis("...");
    const int32_t room = width - GetFontStringWidth(font, ellipsis);
    if (room < 0)
        return CJString();
    // Widths grow with the count, so the longest start that fits is found
    // by halving.
    int32_t low = 0;
    int32_t high = int32_t(text.GetLength());
    while (low < high) {
        // Rounded up so the search advances: with low 3 and high 4, a middle of 3 that fits would
        // leave low unchanged and loop forever.
        const int32_t middle = (low + high + 1) / 2;
        if (GetFontStringWidth(font, text, middle) <= room)
            low = middle;
        else
            high = middle - 1;
    }
    CJString shortened;
    text.Left(shortened, uint32_t(low));
    shortened += ellipsis;
    return shortened;
}
