/*
 * Turns a finished layout into the dialog's picture. PaintMessageDialog puts down panel, edge,
 * bar, text and button in that order, later pixels covering earlier ones. TextStyleOf serves the
 * step before it: the layout is measured through these styles, so painting must get the same fonts
 * or lines and label miss their places.
 */
#include "platform/dialogs/DialogPainting.h"

namespace platform {

namespace {

constexpr uint32_t kPanel = 0xFFF6F5F4;
constexpr uint32_t kEdge = 0xFF77767B;
constexpr uint32_t kErrorBar = 0xFFC01C28;
constexpr uint32_t kTitleInk = 0xFF1E1E1E;
constexpr uint32_t kTextInk = 0xFF303030;
constexpr uint32_t kButtonFace = 0xFFE8E8E7;
constexpr uint32_t kButtonHeld = 0xFFCFCFCD;
constexpr uint32_t kDefaultRing = 0xFF3584E4;
constexpr int kErrorBarWidth = 6;

// The baseline moves on after an empty line too, so blank lines keep their height.
void DrawLines(DialogPixels& pixels, DialogFont& font, const std::vector<std::string>& lines, int left,
    int baseline, uint32_t ink)
{
    for (const std::string& line : lines) {
        font.Draw(pixels, left, baseline, line, ink);
        baseline += font.LineHeight();
    }
}

} // namespace

DialogTextStyle TextStyleOf(DialogFont& font)
{
    // The measure calls back into the font, so the font must outlive every copy of the style.
    return { font.Ascent(), font.LineHeight(),
        [&font](std::string_view text) { return font.Measure(text); } };
}

DialogPixels PaintMessageDialog(
    const MessageDialogLayout& layout, DialogFont& titleFont, DialogFont& textFont, bool buttonHeld)
{
    DialogPixels pixels(layout.m_Width, layout.m_Height, kPanel);
    // Without a window manager the window has no frame of its own.
    pixels.FrameRect(0, 0, layout.m_Width, layout.m_Height, kEdge);
    pixels.FillRect(1, 1, kErrorBarWidth, layout.m_Height - 2, kErrorBar);
    DrawLines(pixels, titleFont, layout.m_TitleLines, layout.m_TextLeft, layout.m_TitleBaseline, kTitleInk);
    DrawLines(pixels, textFont, layout.m_TextLines, layout.m_TextLeft, layout.m_TextBaseline, kTextInk);

    const DialogRect& button = layout.m_Button;
    pixels.FillRect(
        button.m_X, button.m_Y, button.m_Width, button.m_Height, buttonHeld ? kButtonHeld : kButtonFace);
    pixels.FrameRect(button.m_X, button.m_Y, button.m_Width, button.m_Height, kDefaultRing);
    // A second outline one pixel further in makes the ring two pixels thick.
    pixels.FrameRect(button.m_X + 1, button.m_Y + 1, button.m_Width - 2, button.m_Height - 2, kDefaultRing);
    const int labelWidth = textFont.Measure(kDialogButtonLabel);
    const int shift = buttonHeld ? 1 : 0;
    // In a button 80 wide a label of 20 starts 30 pixels in, or 31 while the button is held.
    textFont.Draw(pixels, button.m_X + (button.m_Width - labelWidth) / 2 + shift,
        layout.m_ButtonBaseline + shift, kDialogButtonLabel, kTitleInk);
    return pixels;
}

} // namespace platform
