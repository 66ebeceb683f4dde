/*
 * Sizes a box to the text in the message's font, places it in the message's area and hands text,
 * time and box to the shared COnScreenMessage.
 */
#include "game/frontend/GameMessage.h"

#include "foundation/math/Rect.h"
#include "foundation/text/String.h"
#include "game/frontend/OnScreenMessage.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "ui/fonts/Font.h"

void ShowGameMessage(const CJString& text, float seconds)
{
    COnScreenMessage& message = COnScreenMessage::Access();
    CRect area = message.GetArea();
    // An area of no width is replaced by the screen frame's rectangle.
    if (area.right == area.left)
        GetScreenFrame().GetRect(area);
    CFont* font = message.GetFont();
    const int32_t width = font ? font->GetMultiLineWidth(text) : 0;
    const int32_t height = font ? font->GetMultiLineHeight(text, COnScreenMessage::kLineSpacing) : 0;
    const int32_t left = area.left + (area.GetWidth() - width) / 2;
    const int32_t top = area.top + area.GetHeight() / 4;
    message.Show(text, seconds, CRect { left, top, left + width, top + height });
}
