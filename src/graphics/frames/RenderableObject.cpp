/*
 * Holds the state that renderers share and tests for a hit by drawing: the object renders into a
 * tiny probe frame, and the pixel left there gives the answer.
 */
#include "graphics/frames/RenderableObject.h"

#include "graphics/frames/Frame.h"

DEFINE_ABSTRACT_CLASS_INFO(CRenderableObject, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CRenderableObject)
END_CLASS_PROPERTIES()

CRenderableObject::CRenderableObject()
    : m_Color(OpaqueWhite)
{
    // The spare words are the renderers' to set; zero them rather than leave
    // them indeterminate.
    for (uint32_t& word : m_Spare)
        word = 0;
}

// The CObject part starts fresh; the fields below are copied.
CRenderableObject::CRenderableObject(const CRenderableObject& other)
    : CObject()
    , m_Flags(other.m_Flags)
    , m_Color(other.m_Color)
    , m_X(other.m_X)
    , m_Y(other.m_Y)
    , m_bDraw(other.m_bDraw)
    , m_bClip(other.m_bClip)
    , m_ClipRect(other.m_ClipRect)
{
    for (uint32_t i = 0; i < 4; ++i)
        m_Spare[i] = other.m_Spare[i];
}

CRenderableObject::~CRenderableObject() = default;

bool CRenderableObject::HitTest(int32_t x, int32_t y, CColor* out)
{
    constexpr uint8_t kKeyRed = 250, kKeyGreen = 0, kKeyBlue = 250, kKeyAlpha = 0;
    CFrame probe;
    probe.Create(1, 1, 32);
    // The offset puts the probe's single pixel at (x, y), so Render runs with its usual
    // coordinates.
    probe.SetOffset(int16_t(x), int16_t(y));
    probe.FillWithColor(CColor(kKeyRed, kKeyGreen, kKeyBlue, kKeyAlpha));
    Render(&probe);
    CColor pixel;
    probe.GetPixelColor(x, y, pixel);
    // All four channels must still match for a miss; a pixel of 250, 0, 250 with alpha 1 is a hit.
    if (pixel.GetRed() == kKeyRed && pixel.GetGreen() == kKeyGreen && pixel.GetBlue() == kKeyBlue &&
        pixel.GetAlpha() == kKeyAlpha)
        return false;
    if (out)
        out->SetRGBAForCurrentPalette(pixel.GetRed(), pixel.GetGreen(), pixel.GetBlue(), pixel.GetAlpha());
    return true;
}
