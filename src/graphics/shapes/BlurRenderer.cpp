/*
 * Blurs the pixels of a 32-bit frame where they lie, rows first and then columns, so the second
 * pass works on the result of the first. Render checks the target and picks one of two methods:
 * AGG's recursive filter, reached through CBlurView and CBlurCalc, or StackBlurLine, run once for
 * each row and column. Both multiply colour by alpha before averaging and divide it out
 * afterwards. Each method keeps its working buffers in a static object shared by all renderers, so
 * two blurs must not run at the same time.
 */
#include "graphics/shapes/BlurRenderer.h"

// agg_blur.h uses renderer_base without including it.
#include <agg_renderer_base.h>

#include <agg_blur.h>
#include <agg_color_rgba.h>
#include <agg_rendering_buffer.h>
#include <vector>

#include "foundation/system/PerformanceMonitor.h"
#include "graphics/frames/FrameInterface.h"

DEFINE_CLASS_INFO(CBlurRenderer, CRenderableObject, 1.0)

BEGIN_CLASS_PROPERTIES(CBlurRenderer)
END_CLASS_PROPERTIES()

namespace {

CPerformanceMonitor g_BlurMonitor("BlurRenderer_Render", 0, 0.0f);

// Weighted channels of one pixel: blue x alpha, green x alpha, red x alpha,
// alpha. At R = 254 a sum stays below 2^32: 255 x 255 x 255² < 2^32.
struct CBlurSums {
    uint32_t v[4] = { 0, 0, 0, 0 };

    void Add(const CBlurSums& p, uint32_t times = 1)
    {
        for (int i = 0; i < 4; ++i)
            v[i] += p.v[i] * times;
    }
    void Subtract(const CBlurSums& p)
    {
        for (int i = 0; i < 4; ++i)
            v[i] -= p.v[i];
    }
};

// A pixel with alpha 0 yields four zeros, so whatever colour it stores has no influence on its
// neighbours.
CBlurSums Weigh(const uint8_t* p)
{
    CBlurSums s;
    const uint32_t a = p[3];
    s.v[0] = p[0] * a;
    s.v[1] = p[1] * a;
    s.v[2] = p[2] * a;
    s.v[3] = a;
    return s;
}

// The ring is kept between calls so that a frame's many lines do not each allocate one. It only
// grows, and may be longer than the current radius needs.
std::vector<CBlurSums>& StackRing()
{
    static std::vector<CBlurSums> ring;
    return ring;
}

// The 4-byte pixels as AGG's recursive blur sees them; its vertical pass
// goes through a transposed view, hence the vertical span.
class CBlurView {
public:
    using color_type = agg::rgba8;
    using row_data = agg::rendering_buffer::row_data;

    // Holds only a pointer, so the buffer must outlive the view.
    explicit CBlurView(agg::rendering_buffer& buffer)
        : m_pBuffer(&buffer)
    {
    }
    unsigned width() const { return m_pBuffer->width(); }
    unsigned height() const { return m_pBuffer->height(); }
    color_type pixel(int x, int y) const
    {
        const uint8_t* p = m_pBuffer->row_ptr(y) + 4 * x;
        // Memory holds blue, green, red, alpha, while the AGG colour takes red first. Store
        // reverses this swap.
        return color_type(p[2], p[1], p[0], p[3]);
    }
    void copy_color_hspan(int x, int y, unsigned len, const color_type* colors)
    {
        uint8_t* p = m_pBuffer->row_ptr(y) + 4 * x;
        for (unsigned i = 0; i < len; ++i, p += 4)
            Store(p, colors[i]);
    }
    void copy_color_vspan(int x, int y, unsigned len, const color_type* colors)
    {
        for (unsigned i = 0; i < len; ++i)
            Store(m_pBuffer->row_ptr(y + int(i)) + 4 * x, colors[i]);
    }

private:
    static void Store(uint8_t* p, const color_type& c)
    {
        p[0] = c.b;
        p[1] = c.g;
        p[2] = c.r;
        p[3] = c.a;
    }
    agg::rendering_buffer* m_pBuffer;
};

// Colour weighted by alpha on the way in, divided by the filtered alpha on
// the way out. The recursive filter over- and undershoots, so results are
// clamped to a byte.
struct CBlurCalc {
    using value_type = double;
    double r, g, b, a;

    template <class ColorT> void from_pix(const ColorT& c)
    {
        r = double(c.r) * c.a;
        g = double(c.g) * c.a;
        b = double(c.b) * c.a;
        a = c.a;
    }
    // One filter step: the four inputs are mixed by the same coefficients in every channel, alpha
    // included, which keeps colour and alpha in proportion for to_pix.
    void calc(double b1, double b2, double b3, double b4, const CBlurCalc& c1, const CBlurCalc& c2,
        const CBlurCalc& c3, const CBlurCalc& c4)
    {
        r = b1 * c1.r + b2 * c2.r + b3 * c3.r + b4 * c4.r;
        g = b1 * c1.g + b2 * c2.g + b3 * c3.g + b4 * c4.g;
        b = b1 * c1.b + b2 * c2.b + b3 * c3.b + b4 * c4.b;
        a = b1 * c1.a + b2 * c2.a + b3 * c3.a + b4 * c4.a;
    }
    static agg::int8u ToByte(double v)
    {
        // The half makes the later truncation round to nearest: 127.5 becomes 128.
        v += 0.5;
        // Also catches NaN.
        if (!(v >= 0.0))
            return 0;
        return v >= 255.0 ? agg::int8u(255) : agg::int8u(v);
    }
    template <class ColorT> void to_pix(ColorT& c) const
    {
        // Opaque 255 at half strength holds r = 32512.5 and a = 127.5, which gives back colour 255
        // with alpha 128. Without positive alpha there is nothing to divide by, so the colour
        // becomes black.
        if (a > 0.0) {
            c.r = ToByte(r / a);
            c.g = ToByte(g / a);
            c.b = ToByte(b / a);
        } else {
            c.r = c.g = c.b = 0;
        }
        c.a = ToByte(a);
    }
};

agg::recursive_blur<agg::rgba8, CBlurCalc>& RecursiveBlur()
{
    static agg::recursive_blur<agg::rgba8, CBlurCalc> blur;
    return blur;
}

} // namespace

// Slides a window of 2r + 1 pixels along the line with tent weights, 1 2 3 2 1 for r = 2. Instead
// of weighing every pixel again, each move subtracts one running sum and adds another, so the cost
// per pixel does not depend on the radius. Beyond either end the edge pixel is repeated. The ring
// holds the unblurred values, which the line itself loses as it is overwritten.
void StackBlurLine(uint8_t* first, uint32_t count, intptr_t step, uint32_t radius)
{
    const uint32_t r = radius > 254 ? 254 : radius;
    if (r == 0 || count == 0)
        return;
    const uint32_t slots = 2 * r + 1;
    std::vector<CBlurSums>& ring = StackRing();
    if (ring.size() < slots)
        ring.resize(slots);
    auto pixel = [&](uint32_t i) { return first + intptr_t(i) * step; };
    const uint32_t last = count - 1;

    CBlurSums sum, out, in;
    const CBlurSums head = Weigh(pixel(0));
    // Fills the window's left half and centre with the first pixel, at weights 1 to r + 1. "out"
    // sums the slots that lose weight at the next move.
    for (uint32_t i = 0; i <= r; ++i) {
        ring[i] = head;
        sum.Add(head, i + 1);
        out.Add(head);
    }
    // Fills the right half at weights r down to 1. "in" sums the slots that gain weight. All slots
    // in use are now set, so leftovers from an earlier line do not matter.
    for (uint32_t i = 1; i <= r; ++i) {
        const CBlurSums p = Weigh(pixel(i < last ? i : last));
        ring[r + i] = p;
        sum.Add(p, r + 1 - i);
        in.Add(p);
    }
    uint32_t sp = r;
    uint32_t xp = r < last ? r : last;
    // The tent's weights add up to this: 1 + 2 + 3 + 2 + 1 = 9 for r = 2.
    const uint32_t divisor = (r + 1) * (r + 1);
    for (uint32_t x = 0; x < count; ++x) {
        uint8_t* p = pixel(x);
        const uint32_t alpha = sum.v[3];
        for (int i = 0; i < 3; ++i)
            p[i] = alpha ? uint8_t(sum.v[i] / alpha) : 0;
        p[3] = uint8_t(alpha / divisor);

        // The order matters: "out" leaves the sum before it changes, and "in" is added only after
        // it has taken up the new pixel.
        sum.Subtract(out);
        // The slot r places behind the centre is the oldest, and the incoming pixel replaces it.
        uint32_t s = sp + slots - r;
        if (s >= slots)
            s -= slots;
        out.Subtract(ring[s]);
        if (xp < last)
            ++xp;
        // While output remains, xp is ahead of x, so this reads a pixel not yet overwritten.
        ring[s] = Weigh(pixel(xp));
        in.Add(ring[s]);
        sum.Add(in);
        if (++sp == slots)
            sp = 0;
        // The new centre moves from the gaining half to the losing half.
        out.Add(ring[sp]);
        in.Subtract(ring[sp]);
    }
}

CBlurRenderer::CBlurRenderer(float radius, uint32_t flags)
    : m_Radius(radius)
    , m_Mode(flags)
{
    // m_Flags belongs to the base class, so it cannot be set in the initialiser list.
    m_Flags = flags;
}

CBlurRenderer::~CBlurRenderer() = default;

bool CBlurRenderer::Render(CFrameInterface* target)
{
    // Written as a negation so that a NaN radius also counts as nothing to do. This comes before
    // the target checks, so even a null target answers true here.
    if (!(m_Radius > 0.0f))
        return true;
    CPerformanceMonitorScope timing(g_BlurMonitor);
    // The passes read and write 4-byte pixels.
    if (!target || !target->GetPixels() || target->IsCompressed() || target->GetBitDepth() != 32
        || target->GetBytesPerPixel() != 4)
        return false;
    const uint32_t width = target->GetWidth();
    const uint32_t height = target->GetHeight();
    // The pitch counts pixels; one below the width would make neighbouring rows overlap.
    if (width == 0 || height == 0 || target->GetRowPitch() < width)
        return false;
    const intptr_t stride = intptr_t(target->GetRowPitch()) * 4;
    uint8_t* pixels = target->GetPixels();

    if (m_Flags & 4) {
        // The buffer wraps the frame's own memory, so the filter's writes land in the frame
        // without copying back.
        agg::rendering_buffer buffer(pixels, width, height, int(stride));
        CBlurView view(buffer);
        RecursiveBlur().blur_x(view, double(m_Radius));
        RecursiveBlur().blur_y(view, double(m_Radius));
        return true;
    }
    // Truncation after adding a half; huge radii are capped by the pass.
    const float rounded = m_Radius + 0.5f;
    // 2.5 becomes 3, and 0.3 becomes 0, which leaves the frame unchanged. Comparing before
    // converting keeps huge or infinite values out of the integer cast.
    const uint32_t radius = rounded >= 255.0f ? 255u : uint32_t(rounded);
    for (uint32_t y = 0; y < height; ++y)
        StackBlurLine(pixels + intptr_t(y) * stride, width, 4, radius);
    // Columns use the same routine, with the row stride as the step from pixel to pixel.
    for (uint32_t x = 0; x < width; ++x)
        StackBlurLine(pixels + intptr_t(x) * 4, height, stride, radius);
    return true;
}
