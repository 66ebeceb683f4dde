#include "overlays/choices/PictureArray.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "foundation/math/Color.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/FrameInterface.h"

float ReadPictureArrayValue(const CJString& text)
{
    CJString narrow = text;
    narrow.ConvertToNarrow();
    // Read wide and checked before narrowing: "inf", "nan" and numbers
    // beyond a float must not reach the float conversion or the entry
    // arithmetic.
    const double value = std::strtod(narrow.GetCString(), nullptr);
    return std::isfinite(value) && value > 0.0 && value <= FLT_MAX ? float(value) : 0.0f;
}

CPictureArrayChoice ChoosePictureArrayEntries(float value, uint32_t count)
{
    CPictureArrayChoice choice;
    if (count == 0 || !(value > 0.0f))
        return choice;
    // value is finite, so its whole part fits a double exactly.
    const double whole = std::floor(double(value));
    double fraction = double(value) - whole;
    fraction = fraction < 0.0 ? 0.0 : fraction > 1.0 ? 1.0 : fraction;
    if (whole >= 1.0) {
        choice.m_bDrawFull = true;
        choice.m_FullEntry = whole - 1.0 < double(count - 1) ? uint32_t(whole - 1.0) : count - 1;
    }
    if (whole < double(count) && fraction > 0.0) {
        choice.m_bDrawFaded = true;
        choice.m_FadedEntry = uint32_t(whole);
        choice.m_FadedAlpha = uint8_t(std::lround(fraction * 255.0));
    }
    return choice;
}

void DrawFadedPicture(
    CFrameInterface* target, CFrameInterface* picture, const CPoint& position, uint8_t alpha)
{
    CBlitXParams params(picture, float(position.x), float(position.y), 0.0f, 1.0f, 1.0f,
        CColor(255, 255, 255, alpha), 0, 0.0f, 0.0f, true);
    target->Render(&params);
}
