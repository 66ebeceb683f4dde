#include "platform/input/PointerMapping.h"

#include <gtest/gtest.h>

namespace {

using platform::PointerGeometry;

std::pair<int32_t, int32_t> ToFrame(const PointerGeometry& g, int32_t x, int32_t y)
{
    platform::MapWindowToFrame(g, x, y);
    return { x, y };
}

std::pair<int32_t, int32_t> ToWindow(const PointerGeometry& g, int32_t x, int32_t y)
{
    platform::MapFrameToWindow(g, x, y);
    return { x, y };
}

// 640 x 480 shown in a 1280 x 720 window: 1.5 times, 160 px bars left and right.
constexpr PointerGeometry kWide = { 1280, 720, 1280, 720, 640, 480 };

TEST(PointerMapping, WindowPixelsMapIntoTheLetterboxedBackBuffer)
{
    EXPECT_EQ(ToFrame(kWide, 160, 0), std::make_pair(0, 0));
    EXPECT_EQ(ToFrame(kWide, 1119, 719), std::make_pair(639, 479));
    EXPECT_EQ(ToFrame(kWide, 640, 360), std::make_pair(320, 240));
    EXPECT_EQ(ToFrame(kWide, 100, 10).first, -40) << "the left bar lies left of the picture";
    EXPECT_EQ(ToFrame(kWide, 1270, 10).first, 740);

    // A high-density output of twice the window's pixels maps the same.
    const PointerGeometry dense = { 1280, 720, 2560, 1440, 640, 480 };
    EXPECT_EQ(ToFrame(dense, 640, 360), std::make_pair(320, 240));
    EXPECT_EQ(ToFrame(dense, 160, 0), std::make_pair(0, 0));
}

// The back buffer shown whole in the drawable the renderer reports, at the
// largest scale that fits, centred: bars where the shapes differ, none where
// they match, and never a picture larger than the drawable (which would be
// cropped).
TEST(PointerMapping, TheLetterboxFitsTheBackBufferWholeIntoTheDrawable)
{
    struct Case {
        const char* name;
        int32_t outputWidth, outputHeight;
        uint32_t frameWidth, frameHeight;
        platform::LetterboxRect expected;
    };
    const Case cases[] = {
        {"same size", 800, 600, 800, 600, {0, 0, 800, 600}},
        {"same shape, larger", 1024, 768, 800, 600, {0, 0, 1024, 768}},
        {"wider display: bars left and right", 1280, 720, 800, 600, {160, 0, 960, 720}},
        {"taller display: bars above and below", 800, 800, 800, 600, {0, 100, 800, 600}},
        {"smaller window than the back buffer", 400, 400, 800, 600, {0, 50, 400, 300}},
        {"full screen over 16:10", 1680, 1050, 1024, 768, {140, 0, 1400, 1050}},
    };
    for (const Case& c : cases) {
        const platform::Letterbox box
            = platform::ComputeLetterbox(c.outputWidth, c.outputHeight, c.frameWidth, c.frameHeight);
        const platform::LetterboxRect place = platform::PlaceLetterbox(box, c.frameWidth, c.frameHeight);
        EXPECT_FLOAT_EQ(place.m_X, c.expected.m_X) << c.name;
        EXPECT_FLOAT_EQ(place.m_Y, c.expected.m_Y) << c.name;
        EXPECT_FLOAT_EQ(place.m_Width, c.expected.m_Width) << c.name;
        EXPECT_FLOAT_EQ(place.m_Height, c.expected.m_Height) << c.name;
        EXPECT_LE(place.m_X + place.m_Width, float(c.outputWidth) + 0.01f) << c.name;
        EXPECT_LE(place.m_Y + place.m_Height, float(c.outputHeight) + 0.01f) << c.name;
    }
}

// The pointer on the window's outermost pixels over the picture reaches the
// picture's corner pixels, whether the picture is shrunk into a window a
// window manager made smaller, grown, or letterboxed between bars.
TEST(PointerMapping, TheCornersOfThePictureAreReachedFromTheWindowsCorners)
{
    struct Case {
        const char* name;
        PointerGeometry geometry;
        int32_t left, top, right, bottom;
    };
    const Case cases[] = {
        {"800x600 shrunk to 686x514", {686, 514, 686, 514, 800, 600}, 0, 0, 685, 513},
        {"640x480 shrunk to 549x411", {549, 411, 549, 411, 640, 480}, 0, 0, 548, 410},
        {"800x600 grown to 1024x768", {1024, 768, 1024, 768, 800, 600}, 0, 0, 1023, 767},
        {"800x600 between bars in 1280x720", {1280, 720, 1280, 720, 800, 600}, 160, 0, 1119, 719},
        {"high density, shrunk", {686, 514, 1372, 1028, 800, 600}, 0, 0, 685, 513},
    };
    for (const Case& c : cases) {
        const int32_t lastX = int32_t(c.geometry.m_FrameWidth) - 1;
        const int32_t lastY = int32_t(c.geometry.m_FrameHeight) - 1;
        EXPECT_EQ(ToFrame(c.geometry, c.left, c.top), std::make_pair(0, 0)) << c.name;
        EXPECT_EQ(ToFrame(c.geometry, c.right, c.bottom), std::make_pair(lastX, lastY)) << c.name;
        EXPECT_EQ(ToFrame(c.geometry, c.left, c.bottom), std::make_pair(0, lastY)) << c.name;
        EXPECT_EQ(ToFrame(c.geometry, c.right, c.top), std::make_pair(lastX, 0)) << c.name;
    }
}

TEST(PointerMapping, AWarpLandsOnAWindowPixelThatMapsBack)
{
    const PointerGeometry tall = { 300, 900, 300, 900, 640, 480 };
    for (const PointerGeometry& g : { kWide, tall }) {
        for (auto [x, y] : { std::make_pair(0, 0), std::make_pair(639, 479), std::make_pair(320, 17) }) {
            const auto window = ToWindow(g, x, y);
            const auto back = ToFrame(g, window.first, window.second);
            if (g.m_WindowWidth >= int32_t(g.m_FrameWidth)) {
                EXPECT_EQ(back, std::make_pair(x, y));
            } else {
                // Shrunk: a window pixel spans several back-buffer pixels.
                EXPECT_NEAR(back.first, x, 3);
                EXPECT_NEAR(back.second, y, 3);
            }
        }
    }
}

TEST(PointerMapping, UnknownSizesMapOneToOne)
{
    EXPECT_EQ(ToFrame({ 1280, 720, 1280, 720, 0, 0 }, 5, 6), std::make_pair(5, 6));
    EXPECT_EQ(ToWindow({ 0, 0, 0, 0, 640, 480 }, 5, 6), std::make_pair(5, 6));
    EXPECT_EQ(ToWindow(kWide, INT32_MAX, INT32_MIN), std::make_pair(INT32_MAX, INT32_MIN)) << "far points saturate";
}

} // namespace
