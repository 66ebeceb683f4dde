/*
 * Draws a reference picture with cairo, reads a frame into the same form, and measures how far the
 * two differ pixel by pixel. Both sides meet as row-by-row ARGB pictures whose colours are not
 * multiplied by alpha, while cairo's own surfaces hold premultiplied ones, so pixels are converted
 * on the way out of cairo and again before a picture is saved. The comparison only reports numbers
 * and picture paths; passing or failing is left to the caller.
 */
#include "CairoReference.h"

#include <cstdlib>
#include <filesystem>

#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"

namespace {

// Dividing by alpha with half of it added rounds to nearest: alpha 128 with a stored 64 gives
// (16320 + 64) / 128 = 128. No channel may exceed alpha, or its result would pass 255 and spill
// into the neighbouring channel.
uint32_t Unpremultiply(uint32_t p)
{
    const uint32_t a = p >> 24;
    if (a == 0)
        return 0;
    auto channel = [a](uint32_t c) { return (c * 255 + a / 2) / a; };
    return a << 24 | channel((p >> 16) & 255) << 16 | channel((p >> 8) & 255) << 8 | channel(p & 255);
}

uint32_t Premultiply(uint32_t p)
{
    const uint32_t a = p >> 24;
    auto channel = [a](uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | channel((p >> 16) & 255) << 16 | channel((p >> 8) & 255) << 8 | channel(p & 255);
}

// Takes the worst of the four channels, alpha included, not their sum: 0xFF102040 against
// 0xFF132038 differs by 3, 0 and 8, so the result is 8.
int ChannelDifference(uint32_t a, uint32_t b)
{
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = std::abs(int((a >> shift) & 255) - int((b >> shift) & 255));
        largest = d > largest ? d : largest;
    }
    return largest;
}

void WritePng(const CTestPicture& picture, const std::string& path)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = Premultiply(picture.At(x, y));
    // The pixels were written behind cairo's back, so it must be told before it reads the surface
    // again.
    cairo_surface_mark_dirty(surface);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

} // namespace

CTestPicture DrawWithCairo(int width, int height, uint32_t background, const std::function<void(cairo_t*)>& draw,
                           int supersample)
{
    const int k = supersample < 1 ? 1 : supersample;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * k, height * k);
    cairo_t* cr = cairo_create(surface);
    // SOURCE stores the background with its own alpha instead of blending it; OVER is put back so
    // the callback starts from cairo's default.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, ((background >> 16) & 255) / 255.0, ((background >> 8) & 255) / 255.0,
                          (background & 255) / 255.0, (background >> 24) / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // The callback keeps working in picture coordinates, whatever the supersampling.
    cairo_scale(cr, k, k);
    draw(cr);
    cairo_destroy(cr);
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);
    CTestPicture picture;
    picture.width = width;
    picture.height = height;
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint32_t samples = uint32_t(k * k);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Averages the k x k samples while still premultiplied, so transparent samples add no
            // colour of their own. With k = 2, samples 255, 255, 0, 0 give (510 + 2) / 4 = 128.
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < k; ++sy) {
                const uint32_t* row = reinterpret_cast<const uint32_t*>(data + (y * k + sy) * stride);
                for (int sx = 0; sx < k; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += (row[x * k + sx] >> (8 * c)) & 255;
            }
            uint32_t premultiplied = 0;
            for (int c = 0; c < 4; ++c)
                premultiplied |= ((sum[c] + samples / 2) / samples) << (8 * c);
            picture.pixels.push_back(Unpremultiply(premultiplied));
        }
    cairo_surface_destroy(surface);
    return picture;
}

CTestPicture PictureOfFrame(const CFrame& frame)
{
    CTestPicture picture;
    picture.width = frame.GetWidth();
    picture.height = frame.GetHeight();
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            CColor c;
            // Frame coordinates include the offset: at offset (-5, 2), picture pixel (0, 0) is
            // read from (-5, 2).
            frame.GetPixelColor(x + frame.GetOffsetX(), y + frame.GetOffsetY(), c);
            picture.pixels.push_back(uint32_t(c.GetAlpha()) << 24 | uint32_t(c.GetRed()) << 16 |
                                     uint32_t(c.GetGreen()) << 8 | c.GetBlue());
        }
    return picture;
}

CComparison ComparePictures(const CTestPicture& ours, const CTestPicture& reference, int tolerance,
                            double minimumFraction, const std::string& name, uint32_t background)
{
    CComparison result;
    if (ours.width != reference.width || ours.height != reference.height)
        return result;
    CTestPicture difference = ours;
    // Our background as the frame stores it (16 bits round it): the corner
    // pixel, which no test draws on.
    const uint32_t oursBackground = ours.pixels.empty() ? background : ours.pixels[0];
    size_t within = 0, changed = 0;
    double sum = 0.0;
    for (size_t i = 0; i < ours.pixels.size(); ++i) {
        const int d = ChannelDifference(ours.pixels[i], reference.pixels[i]);
        within += d <= tolerance;
        result.largestDifference = d > result.largestDifference ? d : result.largestDifference;
        // The mean covers only pixels where either picture left its background, so empty area
        // cannot dilute it: ten drawn pixels off by 2 among a hundred give 2, not 0.2. The
        // fraction within tolerance still counts every pixel.
        if (ours.pixels[i] != oursBackground || reference.pixels[i] != background) {
            ++changed;
            sum += d;
        }
        // Differences shown bright on black, beyond the tolerance in red.
        const uint32_t level = uint32_t(d * 4 > 255 ? 255 : d * 4);
        // With tolerance 4, a difference of 3 becomes grey 0xFF0C0C0C and one of 20 becomes
        // 0xFFFF5000, the green channel carrying the level.
        difference.pixels[i] = d > tolerance ? 0xFFFF0000u | level << 8 : 0xFF000000u | level * 0x010101u;
    }
    result.fractionWithin = double(within) / double(ours.pixels.size());
    result.meanDifference = changed ? sum / double(changed) : 0.0;
    // Only the variable's presence counts, so even a value of 0 writes the pictures.
    if (result.fractionWithin < minimumFraction || std::getenv("DROVA_SHAPE_PICTURES")) {
        std::filesystem::create_directories("shape-pictures");
        const std::string base = "shape-pictures/" + name;
        WritePng(ours, base + "-ours.png");
        WritePng(reference, base + "-cairo.png");
        WritePng(difference, base + "-difference.png");
        result.pictures = std::filesystem::absolute(base).string() + "-{ours,cairo,difference}.png";
    }
    return result;
}
