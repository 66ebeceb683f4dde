// What the arrays of frames and of images share: the choice they make from
// their number, and the faded draw of the next picture. A value of 2.25
// shows entry 1 in full with entry 2 at a quarter opacity on top; a value
// between 0 and 1 shows only entry 0 fading in.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"

class CFrameInterface;

struct CPictureArrayChoice {
    bool m_bDrawFull = false;
    uint32_t m_FullEntry = 0;
    bool m_bDrawFaded = false;
    uint32_t m_FadedEntry = 0;
    uint8_t m_FadedAlpha = 0; // round(fraction x 255)
};

// A substituted index text read as a float. Text that is no number, a
// negative number and one that is not finite or beyond a float all read 0.
float ReadPictureArrayValue(const CJString& text);

// What a list of count pictures shows at value (not negative). An empty
// list shows nothing.
CPictureArrayChoice ChoosePictureArrayEntries(float value, uint32_t count);

// picture drawn at position through the target's transformed blit,
// unturned and unscaled, modulated by white at alpha.
void DrawFadedPicture(
    CFrameInterface* target, CFrameInterface* picture, const CPoint& position, uint8_t alpha);
