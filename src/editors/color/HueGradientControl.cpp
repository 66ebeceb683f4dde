/*
 * Shows a field of hue and saturation and turns a pointer position into a pick. The colours are
 * computed into a frame by the constructor, and again when SetLightness gets a different value, so
 * Draw only copies pixels. A drag derives hue and saturation from the position, not from the
 * pixels, stores them and notifies the parent, which reads them back through the getters.
 */
#include "editors/color/HueGradientControl.h"

#include "foundation/math/ColorConversion.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "ui/input/MouseState.h"

namespace {

constexpr uint32_t kDefaultBitDepth = 32;

uint32_t ScreenBitDepth()
{
    const uint32_t depth = GetScreenFrame().GetBitDepth();
    // A screen frame that reports depth 0 gives 32 bits.
    return depth ? depth : kDefaultBitDepth;
}

} // namespace

void HslToTruncatedRgb(float hue, float saturation, float lightness, uint32_t& red, uint32_t& green, uint32_t& blue)
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    HslToRgb(hue, saturation, lightness, r, g, b);
    // The cast cuts the fraction, so 0.5 becomes 127 and only a full 1.0 reaches 255.
    red = uint32_t(r * 255.0f);
    green = uint32_t(g * 255.0f);
    blue = uint32_t(b * 255.0f);
}

CHueGradientControl::CHueGradientControl(CJWindow* themeParent, uint32_t bitDepth)
    : CJWindow(themeParent, "~CHueGradientControl")
{
    // The frame has to exist first: RebuildGradient takes its size and depth from it.
    m_Gradient.Create(kWidth, kHeight, bitDepth ? bitDepth : ScreenBitDepth());
    SetSize(int32_t(kWidth), int32_t(kHeight));
    RebuildGradient();
}

CHueGradientControl::~CHueGradientControl() = default;

// No rebuild is needed, since the field's pixels depend on the lightness alone.
void CHueGradientControl::SetHueAndSaturation(float hue, float saturation)
{
    m_Hue = hue;
    m_Saturation = saturation;
}

void CHueGradientControl::SetLightness(float lightness)
{
    // Skips recomputing 256 x 128 = 32768 pixels when nothing changed.
    if (lightness == m_Lightness)
        return;
    m_Lightness = lightness;
    RebuildGradient();
}

void CHueGradientControl::RebuildGradient()
{
    const uint32_t width = m_Gradient.GetWidth();
    const uint32_t height = m_Gradient.GetHeight();
    // A side of one pixel would make the divisors below zero.
    if (width < 2 || height < 2)
        return;
    const bool direct = m_Gradient.GetBitDepth() == 32;
    uint8_t* pixels = m_Gradient.GetPixels();
    // The offsets count pixels, not bytes: x is added before the multiplication by 4.
    const uint32_t* rows = m_Gradient.GetRowOffsets();
    for (uint32_t y = 0; y < height; ++y) {
        // Dividing by height - 1 lets the last row reach exactly 1: row 127 of 128 is 127 / 127.
        const float saturation = float(y) / float(height - 1);
        for (uint32_t x = 0; x < width; ++x) {
            const float hue = float(x) / float(width - 1) * 360.0f;
            uint32_t red = 0;
            uint32_t green = 0;
            uint32_t blue = 0;
            HslToTruncatedRgb(hue, saturation, m_Lightness, red, green, blue);
            if (direct) {
                // The 32-bit pixel: blue in the low byte, alpha in the high.
                uint8_t* pixel = pixels + (uintptr_t(rows[y]) + x) * 4;
                pixel[0] = uint8_t(blue);
                pixel[1] = uint8_t(green);
                pixel[2] = uint8_t(red);
                pixel[3] = 255;
            } else {
                m_Gradient.SetPixel(int32_t(x), int32_t(y), CColor(red, green, blue, 255));
            }
        }
    }
    // The pixels may have been written through the raw pointer, so anything the frame derived from
    // the old ones is dropped here.
    m_Gradient.DropDerivedCaches();
}

void CHueGradientControl::Draw(CFrameInterface* frame)
{
    if (m_bDrawGradient)
        frame->BlitAt(&m_Gradient, 0, 0, &CBlitNormal::GetInstance());
    frame->DrawRectangleOutline(0, 0, GetWidth(), GetHeight(), GetColor(5));
    CJWindow::Draw(frame);
}

bool CHueGradientControl::OnMouseDrag(const CPoint& point, const CPoint&, uint32_t buttons, CSequence** cursor)
{
    if (!(buttons & kMouseButtonLeft))
        return false;
    const CRect& screen = GetScreenRect();
    if (Contains(screen, point)) {
        // An offset of 128 in a width of 256 gives 180 degrees. Both values are stored before the
        // parent is notified, because it reads them at once.
        m_Hue = float(point.x - screen.left) / float(screen.GetWidth()) * 360.0f;
        m_Saturation = float(point.y - screen.top) / float(screen.GetHeight());
        NotifyParent(kCommandChanged);
        if (cursor)
            *cursor = GetCursorByIndex(kPickingCursor);
    }
    return true;
}

CSequence* CHueGradientControl::GetCursor(const CPoint&)
{
    return GetCursorByIndex(kIdleCursor);
}
