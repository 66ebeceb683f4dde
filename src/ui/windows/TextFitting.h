// One line of text made to fit a width: cut at its end, with "..." after
// what is kept, so a reader sees the text was shortened.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"

class CFont;

// The text itself when it fits; else its longest start that fits with
// "..." after it; else "..." alone, or nothing when even that is too wide.
CJString ShortenToWidth(CFont* font, const CJString& text, int32_t width);
