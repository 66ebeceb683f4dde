// Transformed blits: the pixel formats' per-pixel rules, the choice of
// path, the drawn rectangle, and whole drawings compared with cairo's
// bilinear scaling. DROVA_SHAPE_PICTURES=1 writes the picture pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "../shapes/CairoReference.h"
#include "foundation/math/Color.h"
#include "graphics/blit/BlitType.h"
#include "graphics/blit/BlitTypeList.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/blit/BlitXPipelines.h"
#include "graphics/blit/BlitXPixfmt.h"
#include "graphics/frames/Frame.h"

namespace {

// ---- pixel formats -------------------------------------------------------------------------------

struct CBlendCase {
    const char* name;
    EBlitXPipeline format;
    uint32_t color; // modulation, 0xAARRGGBB
    // Byte order as in the frame, blue first; BlendOne swaps it into the r, g, b, a order that
    // agg::rgba8 takes.
    uint8_t source[4]; // b, g, r, a
    uint8_t target[4];
    // -2 also occurs: the loop in PerPixelRules handles it itself, with null covers and a span
    // cover of 4. BlendOne would take it for -1, since it reads any negative value as full cover.
    int cover; // -1: null covers at full cover
    uint8_t expected[4];
};

// Wraps the caller's four bytes as a 1 x 1 buffer and blends a one-pixel span into them in place,
// so pixel must hold the target on entry and holds the result on return.
void BlendOne(const CBlendCase& c, uint8_t* pixel)
{
    agg::rendering_buffer buffer(pixel, 1, 1, 4);
    agg::rgba8 span(c.source[2], c.source[1], c.source[0], c.source[3]);
    const agg::int8u cover = agg::int8u(c.cover < 0 ? 255 : c.cover);
    // With a covers array the format takes the cover per pixel; with null it falls back on the
    // single cover argument, which is 255 here.
    const agg::int8u* covers = c.cover < 0 ? nullptr : &cover;
    // There is no default, so a pipeline without a case here leaves the pixel as it was, and its
    // test case then compares the target with the expected bytes.
    switch (c.format) {
    case EBlitXPipeline::Plain:
        CBlitXPixfmtPlain(buffer, c.color).blend_color_hspan(0, 0, 1, &span, covers, cover);
        break;
    case EBlitXPipeline::Modulated:
        CBlitXPixfmtModulated(buffer, c.color).blend_color_hspan(0, 0, 1, &span, covers, cover);
        break;
    case EBlitXPipeline::Additive:
        CBlitXPixfmtAdditive(buffer, c.color).blend_color_hspan(0, 0, 1, &span, covers, cover);
        break;
    case EBlitXPipeline::AlphaOver:
        CBlitXPixfmtAlphaOver(buffer, c.color).blend_color_hspan(0, 0, 1, &span, covers, cover);
        break;
    case EBlitXPipeline::AlphaAdditive:
        CBlitXPixfmtAlphaAdditive(buffer, c.color).blend_color_hspan(0, 0, 1, &span, covers, cover);
        break;
    case EBlitXPipeline::PremulAlphaOver:
        CBlitXPixfmtPremulAlphaOver(buffer, c.color).blend_color_hspan(0, 0, 1, &span, covers, cover);
        break;
    case EBlitXPipeline::PremulOver:
        CBlitXPixfmtPremulOver(buffer, c.color).blend_color_hspan(0, 0, 1, &span, covers, cover);
        break;
    }
}

// Each case pins one integer rule. A is source alpha times cover: at 255 x 4 = 1020 the plain
// format leaves the pixel alone, although blending would have raised blue from 10 to 12; at 255 x
// 5 = 1275 it blends to 13, 21, 30. Null covers round differently: 200 at alpha 128 gives (200 x
// 128) >> 8 = 100, where A = 128 x 255 over 16 bits would give 99.
TEST(BlitXPixfmt, PerPixelRules)
{
    // White is not quite neutral in the additive formats: (100 x 255) >> 8 = 99, the 99 in the
    // alpha-additive expectations. There blue becomes (100 x 200 + 99 x 64) / 200 = 131, and the
    // alpha stays at 200, the larger of 200 and 64.
    const uint32_t white = 0xFFFFFFFF;
    // Expected values worked by hand from the integer rules.
    const CBlendCase cases[] = {
        { "plain A=1020 unchanged", EBlitXPipeline::Plain, white, { 200, 100, 50, 255 }, { 10, 20, 30, 40 },
            4, { 10, 20, 30, 40 } },
        // A = 1275: 10 + (190 x 1275) >> 16 = 13 (floor of 13.69 after the exact formula)
        { "plain A=1275 blends", EBlitXPipeline::Plain, white, { 200, 100, 50, 255 }, { 10, 20, 30, 40 }, 5,
            { uint8_t(((200 - 10) * 1275 + 10 * 65536) >> 16),
                uint8_t(((100 - 20) * 1275 + 20 * 65536) >> 16),
                uint8_t(((50 - 30) * 1275 + 30 * 65536) >> 16), 40 } },
        { "plain full copies alpha", EBlitXPipeline::Plain, white, { 200, 100, 50, 255 }, { 10, 20, 30, 40 },
            255, { 200, 100, 50, 255 } },
        { "plain no cover half", EBlitXPipeline::Plain, white, { 200, 100, 50, 128 }, { 0, 0, 0, 7 }, -1,
            { 100, 50, 25, 7 } },
        { "modulated full writes alpha 0", EBlitXPipeline::Modulated, 0xFF808080, { 200, 100, 50, 255 },
            { 10, 20, 30, 40 }, 255, { 100, 50, 25, 0 } },
        { "additive saturates", EBlitXPipeline::Additive, white, { 100, 100, 100, 255 }, { 200, 0, 10, 9 },
            -1, { 255, 98, 108, 9 } },
        { "alpha-over onto alpha 0", EBlitXPipeline::AlphaOver, white, { 200, 100, 50, 128 }, { 9, 9, 9, 0 },
            255, { 200, 100, 50, uint8_t((((128 * 255 * 255 + 255) >> 8) + 255) >> 8) } },
        { "alpha-over onto alpha 255", EBlitXPipeline::AlphaOver, white, { 255, 255, 255, 255 },
            { 0, 0, 0, 255 }, 128,
            { uint8_t((255 * ((255 * 255 * 128 + 255) >> 8)) >> 16),
                uint8_t((255 * ((255 * 255 * 128 + 255) >> 8)) >> 16),
                uint8_t((255 * ((255 * 255 * 128 + 255) >> 8)) >> 16), 255 } },
        { "alpha-additive keeps larger alpha", EBlitXPipeline::AlphaAdditive, white, { 100, 100, 100, 64 },
            { 100, 0, 0, 200 }, -1,
            { uint8_t((100 * 200 + 99 * 64) / 200), uint8_t((99 * 64) / 200), uint8_t((99 * 64) / 200),
                200 } },
        { "premul over half cover", EBlitXPipeline::PremulOver, white, { 200, 100, 50, 255 }, { 0, 0, 0, 0 },
            127, { uint8_t((200 * 127) >> 8), uint8_t((100 * 127) >> 8), uint8_t((50 * 127) >> 8), 255 } },
        { "premul alpha-over opaque", EBlitXPipeline::PremulAlphaOver, white, { 200, 100, 50, 255 },
            { 1, 2, 3, 4 }, 255, { 200, 100, 50, 255 } },
        { "premul alpha-over transparent source", EBlitXPipeline::PremulAlphaOver, white, { 0, 0, 0, 0 },
            { 1, 2, 3, 4 }, 255, { 1, 2, 3, 4 } },
        // A single span cover below full is applied (scanline_p8's solid spans).
        { "plain null covers, cover 4", EBlitXPipeline::Plain, white, { 200, 100, 50, 255 },
            { 10, 20, 30, 40 }, -2, { 10, 20, 30, 40 } },
    };
    for (const CBlendCase& c : cases) {
        uint8_t pixel[4];
        // Blending works in place, so each case gets its own copy of the target and the table
        // stays constant.
        std::memcpy(pixel, c.target, 4);
        // BlendOne ties null covers to full cover, so the combination of null covers and a cover
        // of 4 has to be called directly. A = 255 x 4 = 1020 again leaves the pixel unchanged,
        // which shows that the single cover is not ignored.
        if (c.cover == -2) {
            agg::rendering_buffer buffer(pixel, 1, 1, 4);
            agg::rgba8 span(c.source[2], c.source[1], c.source[0], c.source[3]);
            CBlitXPixfmtPlain(buffer, c.color).blend_color_hspan(0, 0, 1, &span, nullptr, 4);
        } else {
            BlendOne(c, pixel);
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(int(pixel[i]), int(c.expected[i])) << c.name << " byte " << i;
    }
}

// Bit 1 (additive) outranks bit 16 (premultiplied), and bit 2 picks the variant that keeps a
// target alpha. The colour is looked at last: a tint does not move flag 16 away from PremulOver,
// while with no flags any step below 0xFFFFFFFF, here alpha 0xFE, turns Plain into Modulated.
TEST(BlitXPipelines, ChoiceOrder)
{
    EXPECT_EQ(ChooseBlitXPipeline(16 | 2, 0xFFFFFFFF), EBlitXPipeline::PremulAlphaOver);
    EXPECT_EQ(ChooseBlitXPipeline(16, 0x80102030), EBlitXPipeline::PremulOver);
    EXPECT_EQ(ChooseBlitXPipeline(16 | 2 | 1, 0xFFFFFFFF), EBlitXPipeline::AlphaAdditive);
    EXPECT_EQ(ChooseBlitXPipeline(2, 0xFFFFFFFF), EBlitXPipeline::AlphaOver);
    EXPECT_EQ(ChooseBlitXPipeline(16 | 1, 0xFFFFFFFF), EBlitXPipeline::Additive);
    EXPECT_EQ(ChooseBlitXPipeline(0, 0xFFFFFFFF), EBlitXPipeline::Plain);
    EXPECT_EQ(ChooseBlitXPipeline(0, 0xFEFFFFFF), EBlitXPipeline::Modulated);
}

TEST(BlitXPipelines, BlackmanPremultiplication)
{
    uint8_t source[8] = { 200, 100, 50, 128, 255, 255, 255, 255 };
    agg::rendering_buffer buffer(source, 2, 1, 8);
    // Shared by both calls below, so the first result is read before the second call reuses the
    // vector.
    std::vector<uint8_t> scratch;
    agg::rendering_buffer white = PremultiplyForBlackman(buffer, 0xFFFFFFFF, scratch);
    const uint8_t* w = white.row_ptr(0);
    // (200 x 128 + 255) >> 8 = 100. The added 255 rounds up, so that a full alpha returns the
    // channel unchanged: (200 x 255 + 255) >> 8 = 200.
    EXPECT_EQ(w[0], (200 * 128 + 255) >> 8);
    EXPECT_EQ(w[3], 128);
    // Half-alpha red tint: a' = (255 x 128 + 255) >> 8 = 128; blue and green go to 0.
    agg::rendering_buffer tinted = PremultiplyForBlackman(buffer, 0x80FF0000, scratch);
    // Four bytes on is the second source pixel, opaque white, so the result shows the tint alone.
    const uint8_t* t = tinted.row_ptr(0) + 4;
    EXPECT_EQ(t[3], 128);
    // This comes to 128, equal to the alpha: a premultiplied channel must not exceed its alpha.
    EXPECT_EQ(t[2], (255 * 255 * 128 + 65535) >> 16);
    EXPECT_EQ(t[0], 0);
}

// ---- whole draws ---------------------------------------------------------------------------------

uint32_t PixelAt(const CFrame& frame, int x, int y)
{
    // The row pitch counts pixels, not bytes, so the factor 4 applies to the whole sum. This holds
    // for 32-bit frames only, and x and y are not checked against the size.
    const uint8_t* p = frame.GetPixels() + (size_t(y) * frame.GetRowPitch() + size_t(x)) * 4;
    // Put together byte by byte, the value is 0xAARRGGBB whatever the byte order of the machine.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The inverse of PixelAt, with the same preconditions: a 32-bit frame and a position inside it.
void PutPixel(CFrame& frame, int x, int y, uint32_t argb)
{
    uint8_t* p = frame.GetPixels() + (size_t(y) * frame.GetRowPitch() + size_t(x)) * 4;
    p[0] = uint8_t(argb);
    p[1] = uint8_t(argb >> 8);
    p[2] = uint8_t(argb >> 16);
    p[3] = uint8_t(argb >> 24);
}

// A smooth opaque gradient with a few hard features, so filtering and
// orientation both show.
void MakeTestFrame(CFrame& frame, int width, int height)
{
    // PutPixel writes four bytes per pixel, so the depth has to be 32.
    frame.Create(uint32_t(width), uint32_t(height), 32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Red runs from 0 at the left to 255 at the right, green likewise from top to bottom.
            // The divisors require a width and height of at least 2.
            uint32_t r = uint32_t(x * 255 / (width - 1)), g = uint32_t(y * 255 / (height - 1));
            // A checkerboard of 4 x 4 pixel squares, whose hard edges expose a shift or a wrong
            // filter that the gradients alone would hide.
            uint32_t b = ((x / 4 + y / 4) & 1) ? 200 : 40;
            PutPixel(frame, x, y, 0xFF000000 | r << 16 | g << 8 | b);
        }
}

void FillFrame(CFrame& frame, uint32_t argb)
{
    for (int y = 0; y < frame.GetHeight(); ++y)
        for (int x = 0; x < frame.GetWidth(); ++x)
            PutPixel(frame, x, y, argb);
}

TEST(BlitXParams, NinetyDegreeDrawnRectangleIsExact)
{
    CFrame source, target;
    MakeTestFrame(source, 32, 16);
    target.Create(200, 200, 32);
    // The last argument false asks for measuring without drawing. The 32 x 16 source at scale 2 is
    // 64 x 32, a quarter turn makes it 32 x 64, and the hot spot (16, 8) is its centre. Around
    // (100, 100) that spans 84 to 116 across and 68 to 132 down; right and bottom are exclusive.
    CBlitXParams params(&source, 100, 100, 90, 2, 2, CColor(255, 255, 255, 255), 0, 16, 8, false);
    // On the transformed path measuring answers true; on the fast path it answers false, as
    // FastPathAndItsLimits expects.
    EXPECT_TRUE(params.Render(&target));
    const CRect drawn = params.GetDrawnRect();
    EXPECT_EQ(drawn.left, 84);
    EXPECT_EQ(drawn.top, 68);
    EXPECT_EQ(drawn.right, 116);
    EXPECT_EQ(drawn.bottom, 132);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(PixelAt(target, x, y), 0u) << "measuring drew at " << x << "," << y;
    // Measuring into a frame without pixels (the cache's first pass) works too.
    CFrame empty;
    CBlitXParams atOrigin(&source, 0, 0, 30, 1.5f, 1.5f, CColor(255, 255, 255, 255), 0, 0, 0, false);
    EXPECT_TRUE(atOrigin.Render(&empty));
    EXPECT_FALSE(atOrigin.GetDrawnRect().IsEmpty());
}

TEST(BlitXParams, RotatingThereAndBackRestoresTheFrame)
{
    CFrame source, turned, back;
    MakeTestFrame(source, 40, 24);
    turned.Create(24, 40, 32);
    back.Create(40, 24, 32);
    // Turn about the centre onto the middle of a 24 x 40 frame, then back.
    CBlitXParams there(&source, 12, 20, 90, 1, 1, CColor(255, 255, 255, 255), 0, 20, 12, true);
    ASSERT_TRUE(there.Render(&turned));
    // (12, 20) is the centre of the turned 24 x 40 frame and (20, 12) that of the 40 x 24 one, so
    // the second turn undoes the first without a shift.
    CBlitXParams home(&turned, 20, 12, -90, 1, 1, CColor(255, 255, 255, 255), 0, 12, 20, true);
    ASSERT_TRUE(home.Render(&back));
    int worst = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            const uint32_t a = PixelAt(source, x, y), b = PixelAt(back, x, y);
            // Shifts 0, 8 and 16 compare blue, green and red; the alpha byte is left out.
            for (int s = 0; s < 24; s += 8)
                worst = std::max(worst, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
        }
    EXPECT_LE(worst, 1);
    // A quarter turn clockwise puts the source's top-left corner at the top right.
    EXPECT_EQ(PixelAt(turned, 23, 0) & 0xFFFFFF, PixelAt(source, 0, 0) & 0xFFFFFF);
}

void CompareScaleWithCairo(float scale, const char* name)
{
    CFrame source, target;
    MakeTestFrame(source, 32, 32);
    // Room for the scaled image and a margin of 10 on each side: 84 at scale 2, 36 at scale 0.5.
    const int size = int(32 * scale) + 20;
    target.Create(uint32_t(size), uint32_t(size), 32);
    // The same opaque black that the cairo reference starts from, so that pixels outside the image
    // agree as well.
    FillFrame(target, 0xFF000000);
    CBlitXParams params(&source, 10, 10, 0, scale, scale, CColor(255, 255, 255, 255), 0, 0, 0, true);
    ASSERT_TRUE(params.Render(&target));
    EXPECT_EQ(params.GetDrawnRect().left, 10);
    EXPECT_EQ(params.GetDrawnRect().right, 10 + int(32 * scale));

    // Kept in a local because the cairo surface below uses these pixels without copying them; they
    // must live until the drawing is done.
    CTestPicture sourcePicture = PictureOfFrame(source);
    CTestPicture reference = DrawWithCairo(
        size, size, 0xFF000000,
        [&](cairo_t* cr) {
            // ARGB32 expects premultiplied colours. The test frame is opaque, so its straight
            // values are already right.
            cairo_surface_t* image = cairo_image_surface_create_for_data(
                reinterpret_cast<unsigned char*>(sourcePicture.pixels.data()), CAIRO_FORMAT_ARGB32, 32, 32,
                32 * 4);
            // Translating before scaling keeps the offset at 10 target pixels; the other way round
            // it would be multiplied by the scale.
            cairo_translate(cr, 10, 10);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, image, 0, 0);
            // The filter belongs to the source pattern, which cairo_set_source_surface creates
            // anew, so it can only be set after that call.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
            cairo_rectangle(cr, 0, 0, 32, 32);
            cairo_fill(cr);
            cairo_surface_destroy(image);
        },
        1);
    // Inside the image only: at its border AGG blends towards transparent
    // samples outside the source, cairo pads differently.
    int worst = 0;
    // The inset is one source pixel in target size, rounded up, plus one more. Scale 2 compares 13
    // to 70, scale 0.5 compares 12 to 23.
    const int inner0 = 10 + int(std::ceil(scale)) + 1,
              inner1 = 10 + int(32 * scale) - int(std::ceil(scale)) - 1;
    for (int y = inner0; y < inner1; ++y)
        for (int x = inner0; x < inner1; ++x) {
            const uint32_t a = PictureOfFrame(target).At(x, y), b = reference.At(x, y);
            for (int s = 0; s < 24; s += 8)
                worst = std::max(worst, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
        }
    EXPECT_LE(worst, 4) << name;
    ComparePictures(PictureOfFrame(target), reference, 4, 0.0, name, 0xFF000000);
}

TEST(BlitXParams, BilinearScalingMatchesCairo)
{
    CompareScaleWithCairo(2.0f, "blitx-scale-2");
    CompareScaleWithCairo(0.5f, "blitx-scale-half");
}

TEST(BlitXParams, BlackmanCompositionOfTheFrameCache)
{
    // The cache's second pass: flags 2 and 16 into a transparent frame. At
    // whole-pixel positions the windowed sinc samples exactly, so the
    // opaque interior comes through within a level.
    CFrame source;
    // All channels are opaque at the source, so premultiplied and straight values agree and the
    // result can be compared directly.
    MakeTestFrame(source, 24, 24);
    // With a white colour these flags choose PremulAlphaOver and PremulOver, in that order.
    for (uint32_t flags : { 2u | 16u, 16u }) {
        CFrame target;
        target.Create(40, 40, 32);
        CBlitXParams params(&source, 8, 8, 0, 1, 1, CColor(255, 255, 255, 255), flags, 0, 0, true);
        ASSERT_TRUE(params.Render(&target));
        int worst = 0;
        // Keeps 4 pixels away from each edge of the 24 x 24 source, where the filter would reach
        // transparent samples outside it.
        for (int y = 4; y < 20; ++y)
            for (int x = 4; x < 20; ++x) {
                const uint32_t a = PixelAt(source, x, y), b = PixelAt(target, x + 8, y + 8);
                // Unlike the scaling test this runs up to 32, so the alpha must survive too.
                for (int s = 0; s < 32; s += 8)
                    worst = std::max(worst, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
            }
        EXPECT_LE(worst, 1) << flags;
        EXPECT_EQ(PixelAt(target, 2, 2), 0u) << flags; // outside the polygon
    }
    // Rotated with the opaque-result format: every touched pixel is opaque.
    CFrame target;
    target.Create(40, 40, 32);
    // Turned about its centre at the middle of the target. A corner is 12 x 1.414 = 17 pixels away
    // from it, less than 20, so no angle pushes the image over the edge.
    CBlitXParams turned(&source, 20, 20, 30, 1, 1, CColor(255, 255, 255, 255), 16, 12, 12, true);
    ASSERT_TRUE(turned.Render(&target));
    int touched = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (PixelAt(target, x, y) != 0) {
                ++touched;
                ASSERT_EQ(PixelAt(target, x, y) >> 24, 255u) << x << "," << y;
            }
    // Without a lower bound the opacity check above would also pass on an empty target. The square
    // covers 576 pixels, and half of that is a loose minimum.
    EXPECT_GT(touched, 24 * 24 / 2);
}

// Flag 4 mirrors across, flag 8 mirrors down, and 12 does both. The hot spot (8, 4) is the centre
// of the source, so the image stays on the same 16 x 8 rectangle and only its content flips.
TEST(BlitXParams, MirrorsAboutTheHotSpot)
{
    CFrame source, target;
    MakeTestFrame(source, 16, 8);
    struct CMirror {
        uint32_t flags;
        int sx, sy;
    } mirrors[] = { { 4, -1, 1 }, { 8, 1, -1 }, { 12, -1, -1 } };
    for (const CMirror& m : mirrors) {
        target.Create(40, 40, 32);
        CBlitXParams params(&source, 20, 20, 0, 1, 1, CColor(255, 255, 255, 255), m.flags, 8, 4, true);
        ASSERT_TRUE(params.Render(&target));
        // Source pixel (x, y) lands at 20 + sx (x + 0.5 - 8) - 0.5.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                // For sx = -1 the formula gives 20 - (x - 7.5) - 0.5 = 27 - x, so column 0 lands
                // on 27 and column 15 on 12. The results are whole numbers, which is why the
                // pixels can be compared for equality, alpha included.
                const int tx = m.sx > 0 ? 12 + x : 27 - x, ty = m.sy > 0 ? 16 + y : 23 - y;
                ASSERT_EQ(PixelAt(target, tx, ty), PixelAt(source, x, y))
                    << m.flags << " at " << x << "," << y;
            }
    }
}

TEST(BlitXParams, TintedDrawsOfWhite)
{
    CFrame source;
    source.Create(8, 8, 32);
    FillFrame(source, 0xFFFFFFFF);
    struct CTint {
        uint32_t flags;
        float x, rotation;
        CColor color;
        // For the fast-path rows just the low 24 bits of expected count.
        uint32_t background, expected;
    } tints[] = {
        // Fast path, multiply: (white x colour) >> 8.
        { 0, 4, 0, CColor(255, 128, 0, 255), 0xFF000000, 0xFE7F00 },
        // Fast path, add onto black: the tint rows' own rounding.
        { 1, 4, 0, CColor(60, 0, 200, 255), 0xFF000000, 0x3A00C5 },
        // Transformed (half-pixel position), multiply: A = 64770 replaces the
        // pixel, and the modulated format writes alpha 0.
        { 0, 4.5f, 0, CColor(255, 128, 0, 255), 0xFF000000, 0x00FE7F00 },
        // Transformed, additive onto grey: 80 + ((99 x 64770) >> 16) = 177.
        { 1, 4.5f, 0, CColor(100, 0, 50, 255), 0xFF505050, 0xFFB15080 },
    };
    for (const CTint& t : tints) {
        CFrame target;
        target.Create(16, 16, 32);
        FillFrame(target, t.background);
        // The 8 x 8 source starts at (4, 4) or (4.5, 4). The whole-pixel position takes the fast
        // path, the half-pixel one forces the transformed path without any rotation.
        CBlitXParams params(&source, t.x, 4, t.rotation, 1, 1, t.color, t.flags, 0, 0, true);
        ASSERT_TRUE(params.Render(&target));
        // (8, 8) is well inside the image, so every sample the filter takes there is white and the
        // value depends on the tint alone. In the last row blue is 80 + ((49 x 64770) >> 16) =
        // 128, the 0x80 in the expected value.
        const uint32_t got = PixelAt(target, 8, 8);
        if (t.x == 4)
            EXPECT_EQ(got & 0xFFFFFF, t.expected) << std::hex << got;
        else
            EXPECT_EQ(got, t.expected) << std::hex << got;
    }
}

TEST(BlitXParams, FastPathAndItsLimits)
{
    CFrame source, target;
    MakeTestFrame(source, 8, 8);
    target.Create(32, 32, 32);
    // Rotation 0.4 degrees is not a rotation: exact copy at the hot spot.
    CBlitXParams fast(&source, 10, 20, 0.4f, 1, 1, CColor(255, 255, 255, 255), 0, 2, 3, true);
    EXPECT_TRUE(fast.Render(&target));
    // The hot spot (2, 3) is subtracted from (10, 20), giving (8, 17).
    EXPECT_EQ(fast.GetDrawnRect().left, 8);
    EXPECT_EQ(fast.GetDrawnRect().top, 17);
    EXPECT_EQ(PixelAt(target, 8, 17) & 0xFFFFFF, PixelAt(source, 0, 0) & 0xFFFFFF);

    // The transparent mode's opacity is put back as it was.
    CBlitType* mask = CBlitTypeList::GetInstance().GetValueAt(0);
    // The blit type belongs to a list shared by the whole process, so the value is saved here and
    // put back at the end; otherwise later draws would inherit 0.4.
    const float before = mask->GetOpacity();
    // 0.4 differs from the opacity that alpha 128 stands for, so a draw that left its own value
    // behind would show.
    mask->SetOpacity(0.4f);
    CBlitXParams faded(&source, 10, 20, 0, 1, 1, CColor(255, 255, 255, 128), 0, 0, 0, true);
    EXPECT_TRUE(faded.Render(&target));
    EXPECT_EQ(mask->GetOpacity(), 0.4f);
    mask->SetOpacity(before);

    // Measuring on the fast path answers false with the moved rectangle.
    CBlitXParams measure(&source, 10, 20, 0, 1, 1, CColor(255, 255, 255, 255), 0, 0, 0, false);
    // False here does not mean a refusal: the drawn rectangle is still filled in, with right = 10
    // + 8 = 18.
    EXPECT_FALSE(measure.Render(&target));
    EXPECT_EQ(measure.GetDrawnRect().right, 18);
}

TEST(BlitXParams, RefusalsAndInvisibleDraws)
{
    CFrame source, target, target16;
    MakeTestFrame(source, 8, 8);
    target.Create(32, 32, 32);
    target16.Create(32, 32, 16);
    const CColor white(255, 255, 255, 255);
    // A frame cannot be drawn into itself.
    CBlitXParams self(&source, 1, 1, 45, 1, 1, white, 0, 0, 0, true);
    EXPECT_FALSE(self.Render(&source));
    for (float scale : { 0.0f, -1.0f, NAN }) {
        CBlitXParams bad(&source, 1, 1, 0, scale, 1, white, 0, 0, 0, true);
        // A scale that is zero, negative or not a number fails the draw, leaves the rectangle
        // empty and makes the hit test miss as well.
        EXPECT_FALSE(bad.Render(&target));
        EXPECT_TRUE(bad.GetDrawnRect().IsEmpty());
        EXPECT_FALSE(bad.HitTest(1, 1, nullptr));
    }
    // Drawing (either path) into a 16-bit frame is refused.
    for (float rotation : { 0.0f, 30.0f }) {
        // Rotation 0 takes the fast path and 30 the transformed one, so both have to check the
        // target's depth.
        CBlitXParams into16(&source, 4, 4, rotation, 1, 1, white, 0, 0, 0, true);
        EXPECT_FALSE(into16.Render(&target16));
        EXPECT_TRUE(into16.GetDrawnRect().IsEmpty());
    }
    // Alpha 8 is invisible (true, nothing drawn); alpha 10 draws.
    CBlitXParams faint(&source, 4.5f, 4, 0, 1, 1, CColor(255, 255, 255, 8), 0, 0, 0, true);
    // Nothing to see counts as success, so the empty rectangle is what tells this apart from a
    // real draw. The half-pixel x keeps both alphas on the transformed path.
    EXPECT_TRUE(faint.Render(&target));
    EXPECT_TRUE(faint.GetDrawnRect().IsEmpty());
    CBlitXParams visible(&source, 4.5f, 4, 0, 1, 1, CColor(255, 255, 255, 10), 0, 0, 0, true);
    EXPECT_TRUE(visible.Render(&target));
    EXPECT_FALSE(visible.GetDrawnRect().IsEmpty());
    // Far away and small: culled.
    CBlitXParams far(&source, 1000, 4, 30, 1, 1, white, 0, 0, 0, true);
    // A finite position off the frame is still a success. Positions that cannot become a pixel
    // answer false instead, as the next test shows.
    EXPECT_TRUE(far.Render(&target));
    EXPECT_TRUE(far.GetDrawnRect().IsEmpty());
}

// A position past the drawable range lands on no frame and cannot become a
// pixel: on either path the blit draws nothing and says so.
TEST(BlitXParams, PositionsPastTheDrawableRangeDrawNothing)
{
    CFrame source, target;
    MakeTestFrame(source, 8, 8);
    target.Create(32, 32, 32);
    const struct {
        const char* name;
        // The hot spot is part of the position: with (4, 4) and a hot spot of -2147483000 the left
        // edge moves to about 2147483000, so the limit has to be applied after the subtraction.
        float x, y, rotation, hotSpotX;
    } cases[] = {
        { "2^31 on the fast path", 2147483648.0f, 4, 0, 0 },
        { "-2^31 on the fast path", 4, -2147483648.0f, 0, 0 },
        { "the hot spot carrying it past", 4, 4, 0, -2147483000.0f },
        { "1e30 turned", 1e30f, 4, 30, 0 },
        { "not a number", NAN, 4, 0, 0 },
        { "infinity turned", 4, INFINITY, 30, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBlitXParams params(
            &source, c.x, c.y, c.rotation, 1, 1, CColor(255, 255, 255, 255), 0, c.hotSpotX, 0, true);
        EXPECT_FALSE(params.Render(&target));
        EXPECT_TRUE(params.GetDrawnRect().IsEmpty());
    }
    // The cases share one target, so a single scan at the end covers them all.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(PixelAt(target, x, y), 0u) << x << "," << y;
}

TEST(BlitXParams, ClipRectangleKeepsPixelsOutside)
{
    CFrame source, target;
    MakeTestFrame(source, 16, 16);
    target.Create(32, 32, 32);
    // A 24 x 24 square turned about (16, 16). Its sides stay 12 pixels from the centre, and the
    // farthest clip corner, (10, 10), is only 8.5 away, so the clip rectangle lies wholly inside
    // the image at any angle.
    CBlitXParams params(&source, 16, 16, 30, 1.5f, 1.5f, CColor(255, 255, 255, 255), 0, 8, 8, true);
    params.m_bClip = true;
    params.m_ClipRect.Set(10, 10, 20, 20);
    ASSERT_TRUE(params.Render(&target));
    const CRect drawn = params.GetDrawnRect();
    // The drawn rectangle is the clipped one, not the bounds of the turned image.
    EXPECT_EQ(drawn.left, 10);
    EXPECT_EQ(drawn.bottom, 20);
    int inside = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool in = x >= 10 && x < 20 && y >= 10 && y < 20;
            if (!in) {
                ASSERT_EQ(PixelAt(target, x, y), 0u) << x << "," << y;
            }
            inside += in && PixelAt(target, x, y) != 0;
        }
    // All 10 x 10 clip pixels must be painted, so clipping may not lose a row or column at its own
    // border.
    EXPECT_EQ(inside, 100);
}

TEST(BlitXParams, HitTestReadsTheSourceUnderThePoint)
{
    CFrame source;
    source.Create(8, 8, 32);
    // The one visible pixel of the source; the rest stay at the zero that Create leaves.
    PutPixel(source, 2, 5, 0xFF112233);
    CBlitXParams params(&source, 50, 50, 90, 2, 2, CColor(255, 255, 255, 255), 0, 0, 0, true);
    // Source (2, 5) -> scaled (4, 10) -> quarter turn (-10, 4) -> (40, 54).
    CColor out;
    // No Render comes first: the hit test works from the parameters alone, undoing the turn and
    // then the scale. It hands back the source's own colour.
    EXPECT_TRUE(params.HitTest(40, 54, &out));
    EXPECT_EQ(out.GetPixel32(), 0xFF112233u);
    // (50, 50) is the hot spot itself and maps to source pixel (0, 0), whose alpha is 0.
    EXPECT_FALSE(params.HitTest(50, 50, nullptr)); // transparent pixel
    EXPECT_FALSE(params.HitTest(0, 0, nullptr)); // outside the source
}

TEST(BlitXParams, SixteenBitSourceBecomes32BitKeepingOffsets)
{
    CFrame source, target;
    source.Create(8, 8, 16);
    source.FillWithColor(CColor(255, 0, 0, 255));
    // Set before the draw because the conversion replaces the frame's pixels and must not reset
    // the offsets with them.
    source.SetOffset(-3, -2);
    target.Create(32, 32, 32);
    CBlitXParams params(&source, 10.5f, 10, 20, 1, 1, CColor(255, 255, 255, 255), 0, 0, 0, true);
    EXPECT_TRUE(params.Render(&target));
    // Rendering converts the caller's source frame in place, so it stays 32-bit after the draw.
    EXPECT_EQ(source.GetBitDepth(), 32u);
    EXPECT_EQ(source.GetOffsetX(), -3);
    EXPECT_EQ(source.GetOffsetY(), -2);
    // Readable through PixelAt only because the frame is 32-bit by now. Full red in 16 bits must
    // widen to 255, not to a slightly darker value.
    EXPECT_EQ(PixelAt(source, 4, 4) & 0xFFFFFF, 0xFF0000u);
}

} // namespace
