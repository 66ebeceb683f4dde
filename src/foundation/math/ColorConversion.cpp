/*
 * Packs 8-bit channels into 15- and 16-bit pixels and converts between RGB and HSL. The packers
 * read the shared channel tables once BuildChannelTables has filled them and compute each channel
 * by shifts until then. The HSL pair works on floats and uses no tables; HslToRgb gets each
 * channel from HueToChannel with the hue shifted by a third of a turn.
 */
#include "foundation/math/ColorConversion.h"

#include <algorithm>

uint32_t Channel5Table[256];
uint32_t Green555Table[256];
uint32_t Red555Table[256];
uint32_t Red565Table[256];
uint32_t Green565Table[256];

namespace {

constexpr uint32_t kMaxChannel = 255;

// Entry 128 serves as the mark because it is 16 once built; low entries such as 0 stay 0 even
// then.
bool ChannelTablesBuilt() { return Channel5Table[128] != 0; }

// Out-of-range channels saturate, as the direct formula's clamp does, and
// never index past the tables.
uint32_t ClampChannel(uint32_t c) { return std::min(c, kMaxChannel); }

// The cap matters at the top: (255 + 4) >> 3 is 32, which would spill into the neighbouring field.
// Channel 4 gives 1 here but 0 in the tables.
uint32_t Direct5(uint32_t c) { return std::min((ClampChannel(c) + 4) >> 3, 31u); }
uint32_t Direct6(uint32_t c) { return std::min((ClampChannel(c) + 2) >> 2, 63u); }

}  // namespace

void BuildChannelTables()
{
    for (uint32_t c = 0; c <= kMaxChannel; ++c) {
        // No c x 31 / 255 or c x 63 / 255 lies exactly halfway, so adding
        // 0.5 and truncating is plain rounding to nearest.
        double x = c / 255.0;
        // For c = 128 the products are 15.56 and 31.62, so p is 16 and q is 32.
        uint32_t p = static_cast<uint32_t>(x * 31.0 + 0.5);
        uint32_t q = static_cast<uint32_t>(x * 63.0 + 0.5);
        Channel5Table[c] = p;
        Green555Table[c] = p << 5;
        Red555Table[c] = p << 10;
        Red565Table[c] = p << 11;
        Green565Table[c] = q << 5;
    }
}

uint32_t RGBTo555Direct(uint32_t red, uint32_t green, uint32_t blue)
{
    return (Direct5(red) << 10) | (Direct5(green) << 5) | Direct5(blue);
}

uint32_t RGBTo565Direct(uint32_t red, uint32_t green, uint32_t blue)
{
    return (Direct5(red) << 11) | (Direct6(green) << 5) | Direct5(blue);
}

uint32_t RGBTo555(uint32_t red, uint32_t green, uint32_t blue)
{
    if (!ChannelTablesBuilt())
        return RGBTo555Direct(red, green, blue);
    return Red555Table[ClampChannel(red)] + Green555Table[ClampChannel(green)] +
           Channel5Table[ClampChannel(blue)];
}

uint32_t RGBTo565(uint32_t red, uint32_t green, uint32_t blue)
{
    if (!ChannelTablesBuilt())
        return RGBTo565Direct(red, green, blue);
    // The fields do not overlap, so adding equals OR: (255, 128, 0) gives 63488 + 1024 + 0 =
    // 0xFC00.
    return Red565Table[ClampChannel(red)] + Green565Table[ClampChannel(green)] +
           Channel5Table[ClampChannel(blue)];
}

void RgbToHsl(float red, float green, float blue, float& hue, float& saturation,
              float& lightness)
{
    float max = std::max(red, std::max(green, blue));
    float min = std::min(red, std::min(green, blue));
    lightness = (max + min) * 0.5f;
    // Greys leave here, before delta, which would be 0, is used as a divisor.
    if (max == min) {
        saturation = 0.0f;
        hue = 0.0f;
        return;
    }
    float delta = max - min;
    saturation = lightness <= 0.5f ? delta / (max + min) : delta / (2.0f - max - min);
    // Tested in this order, so red wins a tie for the maximum, then green.
    if (max == red)
        hue = (green - blue) / delta;
    else if (max == green)
        hue = 2.0f + (blue - red) / delta;
    else
        hue = 4.0f + (red - green) / delta;
    // Until here hue counts sixths of a turn. Red 1, green 0, blue 0.5 gives -0.5, so -30 degrees,
    // wrapped to 330.
    hue *= 60.0f;
    if (hue < 0.0f)
        hue += 360.0f;
}

void HslToRgb(float hue, float saturation, float lightness, float& red, float& green,
              float& blue)
{
    float m2 = lightness <= 0.5f ? lightness * (1.0f + saturation)
                                 : lightness + saturation - lightness * saturation;
    // m2 is the largest channel and m1 the smallest, with lightness halfway between. Hue 0,
    // saturation 1, lightness 0.5 gives m2 = 1 and m1 = 0, which comes out as pure red.
    float m1 = 2.0f * lightness - m2;
    if (saturation == 0.0f) {
        red = green = blue = lightness;
        return;
    }
    red = HueToChannel(m1, m2, hue + 120.0f);
    green = HueToChannel(m1, m2, hue);
    blue = HueToChannel(m1, m2, hue - 120.0f);
}

float HueToChannel(float m1, float m2, float hue)
{
    // One turn of correction is enough, since a hue of 0..360 shifted by 120 stays within
    // -120..480. The channel then climbs from m1 to m2 over 60 degrees, holds until 180, falls
    // back by 240 and rests at m1.
    if (hue > 360.0f)
        hue -= 360.0f;
    else if (hue < 0.0f)
        hue += 360.0f;
    if (hue < 60.0f)
        return m1 + (m2 - m1) * hue / 60.0f;
    if (hue < 180.0f)
        return m2;
    if (hue < 240.0f)
        return m1 + (m2 - m1) * (240.0f - hue) / 60.0f;
    return m1;
}
