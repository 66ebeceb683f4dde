// The title pictures: opaque, of the sizes the start-up centres, with their
// names lettered legibly where the lettering is placed, the same on every
// run; the badge is a translucent plate. The overlay layers of the built
// data folder name a real font (not the placeholder) and the badge, hold no
// timelines, and draw their text and picture onto the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "DataLibraries.h"
#include "DataWriter.h"
#include "art/TitleFrames.h"
#include "art/TitleOverlays.h"
#include "art/TitlePaint.h"
#include "foundation/math/Color.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameList.h"
#include "graphics/shapes/Shape2D.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/base/FrameOverlayOptionsList.h"
#include "overlays/pictures/FrameOverlayFrameOverlay.h"
#include "overlays/text/TextOverlay.h"
#include "overlays/timelines/FrameOverlayTimeline.h"
#include "support/GoldenImage.h"
#include "ui/fonts/FontList.h"

namespace {

// The weights apply to bytes 2, 1 and 0 of the pixel, so its colour lies in memory as blue, green,
// red, with alpha in byte 3. They add up to 1, which keeps the result in 0 to 255: pure white
// gives 255, pure green 149.7. Alpha takes no part, so a translucent pixel counts by its stored
// colour.
double Luminance(const uint8_t* pixel)
{
    return 0.299 * pixel[2] + 0.587 * pixel[1] + 0.114 * pixel[0];
}

// One picture under test. The drawing function and the outline function have to place the name at
// the same spot, because the test looks for bright letters in the drawn picture exactly where the
// outlines lie.
struct PictureCase {
    const char* name;
    std::unique_ptr<CFrame> (*draw)();
    void (*appendName)(Marolvent::CShape2D&);
    uint32_t width;
    uint32_t height;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the struct's raw bytes.
void PrintTo(const PictureCase& c, std::ostream* out)
{
    *out << c.name;
}

class TitlePicture : public testing::TestWithParam<PictureCase> { };

// The picture is judged against a mask made from its own name's outlines, so the lettering is
// measured where it should stand and not searched for.
TEST_P(TitlePicture, IsOpaqueOfItsSizeWithLegibleLetteringAndTheSameOnEveryRun)
{
    const PictureCase& c = GetParam();
    const std::unique_ptr<CFrame> picture = c.draw();
    ASSERT_EQ(picture->GetWidth(), c.width);
    ASSERT_EQ(picture->GetHeight(), c.height);
    ASSERT_EQ(picture->GetBitDepth(), 32u);
    uint32_t translucent = 0;
    // The pixels are counted first and checked once, so a wrongly translucent picture gives one
    // failure with a total and not one for each pixel.
    for (uint32_t y = 0; y < c.height; ++y)
        for (uint32_t x = 0; x < c.width; ++x)
            translucent += title::PixelAt(*picture, x, y)[3] != 255;
    EXPECT_EQ(translucent, 0u) << "the Normal blit would show what lies under these pixels";

    // Inside: pixels the name's outlines cover fully. Clear: pixels of the
    // name's box that even a blurred copy of the outlines does not reach.
    Marolvent::CShape2D name;
    c.appendName(name);
    // Without outline points both masks would stay blank and no pixel would count as a letter.
    ASSERT_GT(name.GetPointCount(), 0u);
    // Full alpha in this mask means that the outlines cover the whole pixel; a partly covered
    // pixel at a letter's edge has less.
    std::unique_ptr<CFrame> inside = CDataWriter::MakeFrame(c.width, c.height);
    title::FillShape(*inside, name, CColor(255, 255, 255, 255));
    std::unique_ptr<CFrame> near = CDataWriter::MakeFrame(c.width, c.height);
    title::FillShape(*near, name, CColor(255, 255, 255, 255));
    // The blur spreads the letters' alpha outwards. A pixel still at alpha 0 afterwards is far
    // enough from each letter that a soft edge or glow close to the strokes does not count as
    // ground.
    title::BlurFrame(*near, 4.0f);
    CRect box;
    name.GetBounds(box);
    double insideSum = 0.0, clearSum = 0.0;
    uint32_t insideCount = 0, clearCount = 0;
    // The name's bounds may reach past the picture, so the box is cut to it before the signed
    // coordinates are cast to unsigned for PixelAt. Right and bottom are exclusive.
    for (int32_t y = std::max(box.top, 0); y < std::min<int32_t>(box.bottom, c.height); ++y)
        for (int32_t x = std::max(box.left, 0); x < std::min<int32_t>(box.right, c.width); ++x) {
            const double luminance = Luminance(title::PixelAt(*picture, uint32_t(x), uint32_t(y)));
            // Pixels fall into three groups: fully covered ones are letter, ones the blur does not
            // reach are ground, and those between, the edges and their surroundings, go into
            // neither mean.
            if (title::PixelAt(*inside, uint32_t(x), uint32_t(y))[3] == 255) {
                insideSum += luminance;
                ++insideCount;
            } else if (title::PixelAt(*near, uint32_t(x), uint32_t(y))[3] == 0) {
                clearSum += luminance;
                ++clearCount;
            }
        }
    // These two checks stop the test before the divisions below, which would otherwise run with a
    // zero count, and they keep a mean from resting on a handful of pixels.
    ASSERT_GT(insideCount, 1000u);
    ASSERT_GT(clearCount, 1000u);
    const double insideMean = insideSum / insideCount;
    const double clearMean = clearSum / clearCount;
    EXPECT_GT(insideMean, 150.0) << "the letters are not bright";
    // Brightness alone is not enough. Letters of mean 200 on a ground of mean 140 pass the first
    // check but fail here, as the gap is 60; on a ground of 120 the gap is 80 and they pass.
    EXPECT_GT(insideMean - clearMean, 70.0) << "the letters do not stand out from the ground around them";

    const std::unique_ptr<CFrame> again = c.draw();
    bool same = true;
    // All four bytes are compared, alpha included. The flag stands in both loop conditions, so the
    // comparison ends at the first pixel that differs.
    for (uint32_t y = 0; y < c.height && same; ++y)
        for (uint32_t x = 0; x < c.width && same; ++x)
            same = std::equal(title::PixelAt(*picture, x, y), title::PixelAt(*picture, x, y) + 4,
                title::PixelAt(*again, x, y));
    EXPECT_TRUE(same) << "a second drawing differs: the picture depends on something but its seeds";
}

// The lambda turns each name into the test's suffix, so names here must be unique and hold only
// characters GoogleTest accepts in a test name, which excludes spaces.
INSTANTIATE_TEST_SUITE_P(Pictures, TitlePicture,
    testing::Values(PictureCase { "CompanyLogo", &title::DrawCompanyLogo, &title::AppendCompanyLogoName,
                        title::kCompanyLogoWidth, title::kCompanyLogoHeight },
        PictureCase { "Splash", &title::DrawSplash, &title::AppendSplashName, title::kSplashWidth,
            title::kSplashHeight }),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST(TitleBadge, IsATranslucentRoundedPlate)
{
    const std::unique_ptr<CFrame> badge = title::DrawTitleBadge();
    ASSERT_EQ(badge->GetWidth(), title::kTitleBadgeWidth);
    ASSERT_EQ(badge->GetHeight(), title::kTitleBadgeHeight);
    // The last valid column and row, as PixelAt counts from 0.
    const uint32_t right = title::kTitleBadgeWidth - 1;
    const uint32_t bottom = title::kTitleBadgeHeight - 1;
    const std::initializer_list<std::pair<uint32_t, uint32_t>> corners
        = { { 0, 0 }, { right, 0 }, { 0, bottom }, { right, bottom } };
    for (auto [x, y] : corners)
        EXPECT_EQ(title::PixelAt(*badge, x, y)[3], 0) << "rounded corner at " << x << "," << y;
    // A spot near the top edge stands for the plate itself. Its alpha has to lie between 121 and
    // 249: visible, yet letting the picture below show through.
    const uint8_t* plate = title::PixelAt(*badge, 120, 5);
    EXPECT_GT(plate[3], 120);
    EXPECT_LT(plate[3], 250);
    // The name's letters are bright and opaque somewhere along the middle row.
    bool letter = false;
    // One matching pixel is enough, and the search stops there. Full alpha tells a letter from the
    // plate, whose alpha was just held below 250, and the luminance rules out an opaque but dark
    // pixel.
    for (uint32_t x = 56; x < right && !letter; ++x) {
        const uint8_t* pixel = title::PixelAt(*badge, x, title::kTitleBadgeHeight / 2);
        letter = pixel[3] == 255 && Luminance(pixel) > 150.0;
    }
    EXPECT_TRUE(letter);
}

// The built data folder, copied so that loading it (frame caches) leaves
// the build's folder as it was.
class TitleOverlays : public testing::Test {
protected:
    // Runs once before the suite's first test, so the tests share one copied folder and one set of
    // opened libraries. The frame depth and filters are set before a test asks for a frame, since
    // frames are built to suit them.
    static void SetUpTestSuite()
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        s_Folder = std::filesystem::temp_directory_path() / ("drova-title-" + std::to_string(getpid()));
        // A folder left by an earlier process with the same id has to go first: the copy below has
        // no overwrite option and would throw on a file that already exists.
        std::filesystem::remove_all(s_Folder);
        std::filesystem::copy(DROVA_BUILT_DATA_DIR, s_Folder, std::filesystem::copy_options::recursive);
        OpenDataLibraries(s_Folder.c_str());
        // Frames built as a game with 32-bit frames builds them.
        s_SavedDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
        GetFrameList().SetFrameFilters(GetDefaultFrameFilters());
    }
    static void TearDownTestSuite()
    {
        // The depth is global to the process, so suites that run later get back the value they
        // would have seen without this one.
        SetFrameBitDepth(s_SavedDepth);
        std::error_code ignored;
        // The error code overload is used so that a folder that can't be deleted does not throw
        // out of the teardown.
        std::filesystem::remove_all(s_Folder, ignored);
    }

    // Looks up a picture's overlay layer by name. The ASSERT macros need a function that returns
    // void, so a missing name is recorded with EXPECT and the lookup goes on with item 0, rather
    // than casting -1 to index 4294967295.
    static CFrameOverlayOptions& Layer(const char* name)
    {
        const int32_t index = GetFrameOverlayOptionsList().Find(name, -1);
        EXPECT_GE(index, 0) << name;
        CFrameOverlayOptions* options = GetFrameOverlayOptionsList().GetAt(uint32_t(index < 0 ? 0 : index));
        EXPECT_NE(options, nullptr);
        return *options;
    }

    // Finds a picture in the frame list in the same way as Layer: a missing name fails the test
    // and item 0 stands in for it.
    static CFrame& Picture(const char* name)
    {
        const int32_t index = GetFrameList().Find(name, -1);
        EXPECT_GE(index, 0) << name;
        CFrame* frame = GetFrameList().GetAt(uint32_t(index < 0 ? 0 : index));
        EXPECT_NE(frame, nullptr);
        return *frame;
    }

    // How many pixels of the rectangle the layer changes when drawn onto the
    // picture; the result is written for a look when DROVA_TEST_OUTPUT_DIR
    // is set.
    static uint32_t ChangedPixels(const char* name, const CRect& rect)
    {
        // As the splash player does: a plain copy by the "Normal" blit, as
        // the library's frame is run-length encoded.
        CFrame& picture = Picture(name);
        CRect whole;
        picture.GetRect(whole);
        // Called twice to get two equal starting pictures. One gets the layer and the other stays
        // as the reference, so a difference between them can come only from the overlays.
        auto plainCopy = [&]() {
            std::unique_ptr<CFrame> copy = CDataWriter::MakeFrame(picture.GetWidth(), picture.GetHeight());
            CRect source = whole, destination = whole;
            copy->Blit(&picture, &source, &destination, &CBlitNormal::GetInstance());
            return copy;
        };
        const std::unique_ptr<CFrame> before = plainCopy();
        const std::unique_ptr<CFrame> drawn = plainCopy();
        // Guards the count below: if the blit had copied nothing, the layer would be measured
        // against a blank frame.
        EXPECT_EQ(title::PixelAt(*before, 10, 10)[3], 255) << "the picture did not copy";
        Layer(name).DrawOnFrame(drawn.get(), nullptr, false, nullptr);
        if (const char* folder = std::getenv("DROVA_TEST_OUTPUT_DIR"))
            golden::WritePng(
                golden::PictureOfFrameColors(*drawn), std::string(folder) + "/title_" + name + ".png");
        // Only the three colour bytes are compared, so a change of alpha alone does not count. The
        // rectangle's right and bottom are exclusive and it has to lie inside the picture, as
        // nothing here clips it.
        uint32_t changed = 0;
        for (int32_t y = rect.top; y < rect.bottom; ++y)
            for (int32_t x = rect.left; x < rect.right; ++x)
                changed += !std::equal(title::PixelAt(*before, uint32_t(x), uint32_t(y)),
                    title::PixelAt(*before, uint32_t(x), uint32_t(y)) + 3,
                    title::PixelAt(*drawn, uint32_t(x), uint32_t(y)));
        return changed;
    }

    static std::filesystem::path s_Folder;
    static uint32_t s_SavedDepth;
};

std::filesystem::path TitleOverlays::s_Folder;
uint32_t TitleOverlays::s_SavedDepth = 0;

TEST_F(TitleOverlays, NameARealFontAndTheBadgeWithoutTimelines)
{
    for (const char* name : { "CompanyLogo", "Splash" }) {
        SCOPED_TRACE(name);
        CFrameOverlayOptions& layer = Layer(name);
        // Searching backwards from position 0 can match only at the very start, so the first check
        // fails just for names that begin with "!". The second looks for the font's name anywhere
        // in the item name, which may hold more than that.
        auto expectRealFont = [](uint32_t index) {
            const std::string font = GetFontList().GetItemName(index);
            EXPECT_NE(font.rfind("!", 0), 0u) << "the placeholder font " << font;
            EXPECT_NE(font.find(title::kOverlayFont), std::string::npos) << font;
        };
        expectRealFont(layer.m_TextFont);
        uint32_t texts = 0, pictures = 0;
        for (uint32_t i = 0; i < layer.GetOverlayCount(); ++i) {
            CFrameOverlay* overlay = layer.GetOverlayAt(i);
            ASSERT_NE(overlay, nullptr);
            // The cast gives null for each overlay that is not a timeline, so null is the result
            // wanted here.
            EXPECT_EQ(dynamic_cast<CFrameOverlayTimeline*>(overlay), nullptr)
                << "the title must be a still picture";
            if (auto* text = dynamic_cast<CFrameOverlayTextOverlay*>(overlay)) {
                ++texts;
                expectRealFont(text->m_Font);
            }
            if (auto* picture = dynamic_cast<CFrameOverlayFrameOverlay*>(overlay)) {
                ++pictures;
                EXPECT_NE(
                    std::string(GetFrameList().GetItemName(picture->m_Image)).find(title::kTitleBadgeFrame),
                    std::string::npos);
            }
        }
        EXPECT_EQ(texts, 1u);
        // The badge belongs to the splash alone; a picture overlay on the company logo fails the
        // test too.
        EXPECT_EQ(pictures, std::string(name) == "Splash" ? 1u : 0u);
    }
}

TEST_F(TitleOverlays, DrawTheirTextAndBadgeOntoThePictures)
{
    // The text lines sit across the middle of each picture, the badge in
    // the title's bottom-right corner.
    EXPECT_GT(ChangedPixels("CompanyLogo", CRect { 200, 300, 440, 320 }), 100u);
    // Thin strokes touch few pixels, so 100 of the 4000 in this strip will do. The badge's plate
    // fills an area, so the next check asks for over 2000 of 7200.
    EXPECT_GT(ChangedPixels("Splash", CRect { 300, 298, 500, 318 }), 100u);
    EXPECT_GT(ChangedPixels("Splash", CRect { 600, 540, 780, 580 }), 2000u);
}

// The statement runs in a child process, so its exit and the nearly empty libraries it opens do
// not touch this one. GoogleTest runs suites whose names end in DeathTest ahead of the others.
TEST(TitleOverlaysDeathTest, AFontMissingFromTheLibraryEndsTheBuild)
{
    const std::filesystem::path empty
        = std::filesystem::temp_directory_path() / ("drova-title-empty-" + std::to_string(getpid()));
    // The data folder exists but holds only an empty Resources folder, so the run gets as far as
    // asking for the font and fails there.
    std::filesystem::create_directories(empty / "Resources");
    EXPECT_EXIT(
        {
            OpenDataLibraries(empty.c_str());
            CFrameOverlayOptions options;
            title::FillSplashOverlays(options);
        },
        testing::ExitedWithCode(255), "databuild: the overlay font \"Big White\" is not in the font library");
    std::error_code ignored;
    std::filesystem::remove_all(empty, ignored);
}

} // namespace
