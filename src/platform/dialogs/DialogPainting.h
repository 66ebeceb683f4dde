// Paints a laid-out message dialog: a light panel with a red bar on its left
// edge (the dialogs report errors), the title in bold, the text, and the OK
// button drawn as the default button, sunken while it is held down.
#pragma once

#include "platform/dialogs/DialogFont.h"
#include "platform/dialogs/DialogLayout.h"
#include "platform/dialogs/DialogPixels.h"

namespace platform {

// The font's measures as the layout takes them; the style refers to the font.
DialogTextStyle TextStyleOf(DialogFont& font);

DialogPixels PaintMessageDialog(
    const MessageDialogLayout& layout, DialogFont& titleFont, DialogFont& textFont, bool buttonHeld);

} // namespace platform
