// What the built interface data must be for the program to run: the skin
// themes load through the engine's theme library and name only items that
// exist, the tiled textures pass the power-of-two filter and are opaque,
// and the cursors' hot spots are where the player points.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SkinBuiltData.h"
#include "art/CursorSequences.h"
#include "art/IconListBox.h"
#include "art/IconMenuWindows.h"
#include "art/SkinDrovaImages.h"
#include "art/SkinThemes.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "objects/libraries/SkinThemeList.h"
#include "sound/SoundList.h"
#include "ui/fonts/FontList.h"
#include "ui/skins/AlphaSkinBorder.h"
#include "ui/skins/AlphaTheme.h"
#include "ui/skins/ClassicTheme.h"
#include "ui/skins/SegmentedImageSkinBorder.h"

namespace {

using namespace skin_art;

// A library item's bare name (the part after the last '/').
std::string BareName(const char* path)
{
    // A null path becomes an empty name, since a std::string must not be made from a null pointer.
    const std::string name = path ? path : "";
    const size_t slash = name.find_last_of('/');
    // "Skins/Panel" gives "Panel", "Panel" stays as it is, and a name ending in '/' gives an empty
    // string.
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Index 0 counts as no frame here, so it gives an empty name, as do negative indexes and those
// past the end. A border without an image therefore fails a name comparison instead of matching
// whatever item 0 is.
std::string FrameName(int32_t index)
{
    if (index <= 0 || uint32_t(index) >= GetFrameList().GetCount())
        return "";
    return BareName(GetFrameList().GetItemName(uint32_t(index)));
}

// Looks the frame up by name and gives nullptr when the library has no such item. Unlike FrameName
// it accepts index 0.
CFrame* LibraryFrame(const char* name)
{
    const int32_t index = GetFrameList().Find(name, -1);
    return index < 0 ? nullptr : GetFrameList().GetAt(uint32_t(index));
}

// Takes the frame's own coordinates and adds no offset, so callers walk the rectangle from
// GetRect, whose left and top can be negative. Alpha is the top byte of a 32-bit pixel: 0xFF102030
// gives 255.
uint32_t Alpha(const CFrame& frame, int32_t x, int32_t y)
{
    return frame.GetPixel(x, y) >> 24;
}

// Every image a border names exists and loads; an alpha frame sets all
// eight highlights and no texture corner.
void ExpectBorderNamesLoadableImages(const CSkinBorder* border, const char* which)
{
    SCOPED_TRACE(which);
    // A border the theme leaves unset passes; tests that need one assert it themselves.
    if (!border)
        return;
    // Gathers every index the border names, so that the loop at the end applies the same range and
    // loading checks to all of them.
    std::vector<int32_t> images;
    if (border->m_BackgroundTexture) {
        images.push_back(border->m_BackgroundTexture);
        CFilterFrameListToOnlyPowerOfTwo powerOfTwo;
        EXPECT_TRUE(powerOfTwo.AcceptsItem(GetFrameList(), uint32_t(border->m_BackgroundTexture)))
            << FrameName(border->m_BackgroundTexture);
    }
    // The border's real type decides which further fields are looked at; a border of neither kind
    // is checked for its background texture alone.
    if (auto* segmented = dynamic_cast<const CSegmentedImageSkinBorder*>(border)) {
        EXPECT_NE(segmented->m_BackgroundImage, 0) << "a segmented border without an image draws nothing";
        images.push_back(segmented->m_BackgroundImage);
        if (segmented->m_OverlayImage)
            images.push_back(segmented->m_OverlayImage);
    }
    if (auto* alpha = dynamic_cast<const CAlphaSkinBorder*>(border)) {
        const int32_t highlights[8] = { alpha->m_TopLeftHighlight, alpha->m_TopCenterHighlight,
            alpha->m_TopRightHighlight, alpha->m_CenterLeftHighlight, alpha->m_CenterRightHighlight,
            alpha->m_BottomLeftHighlight, alpha->m_BottomCenterHighlight, alpha->m_BottomRightHighlight };
        for (int32_t highlight : highlights) {
            // The top-left highlight decides: once it is set, a 0 in any of the other seven fails.
            // Without it the others may be 0, but those that are set must still load.
            if (alpha->m_TopLeftHighlight) {
                EXPECT_NE(highlight, 0) << "the top-left highlight draws a frame only with all eight";
            }
            if (highlight)
                images.push_back(highlight);
        }
        // The OR of the four values is 0 only when each of them is 0.
        EXPECT_EQ(alpha->m_TopLeftAlpha | alpha->m_TopRightAlpha | alpha->m_BottomLeftAlpha
                | alpha->m_BottomRightAlpha,
            0)
            << "texture corners are overwritten with the texture when drawn";
    }
    // The range is asserted before the index is used. A failed assertion leaves only this helper,
    // so the caller still goes on to its next border.
    for (int32_t image : images) {
        ASSERT_GT(image, 0);
        ASSERT_LT(uint32_t(image), GetFrameList().GetCount());
        EXPECT_NE(GetSkinImage(image), nullptr) << FrameName(image);
    }
}

// Gives these tests a suite of their own over the built data. The copy and the opened libraries
// are set up once for the whole suite, so a test that changed them would affect those after it.
class SkinBuiltTheme : public skin_test::SkinBuiltDataTest { };

// Follows the theme from its place in the list through its options to the borders, fonts and
// sounds they name. Indexes are turned back into names before comparing, because an item's number
// depends on what else its library holds.
TEST_F(SkinBuiltTheme, PlaceholderKeepsIndexZeroAndDrovaLoadsWithItsLook)
{
    CSkinThemeList& themes = CSkinThemeList::GetInstance();
    ASSERT_GE(themes.GetCount(), 2u);
    EXPECT_STREQ(themes.GetItemName(0), kClassicThemeName);
    EXPECT_NE(dynamic_cast<CJWindowClassicTheme*>(themes.GetAt(0)), nullptr);

    const int32_t index = themes.Find(kDrovaThemeName, -1);
    // Rejects both a failed search (-1) and index 0, which belongs to the classic theme.
    ASSERT_GT(index, 0);
    auto* drova = dynamic_cast<CJWindowAlphaTheme*>(themes.GetAt(uint32_t(index)));
    ASSERT_NE(drova, nullptr);
    const CAlphaSkinData* options = drova->GetOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->m_Margin, 8);
    EXPECT_EQ(options->m_SpaceAroundText, 2);

    auto* window = dynamic_cast<CSegmentedImageSkinBorder*>(options->m_pWindowBorder.Get());
    ASSERT_NE(window, nullptr) << "the window border is a segmented border";
    EXPECT_EQ(FrameName(window->m_BackgroundImage), kSkinPanelName);
    // The border cuts the image at this height, so it must equal the metrics the panel was drawn
    // for; otherwise the cut would miss the corners.
    EXPECT_EQ(window->m_TopBorderHeight, kSkinPanelMetrics.m_Top);
    EXPECT_EQ(drova->GetWindowBackground(nullptr), LibraryFrame(kSkinTextureName));
    const struct {
        const CSkinBorder* m_pBorder;
        const char* m_Image;
    } buttons[] = { { options->m_pButtonBorder.Get(), kSkinButtonName },
        { options->m_pHoverButtonBorder.Get(), kSkinButtonHoverName },
        { options->m_pPressedButtonBorder.Get(), kSkinButtonPressedName } };
    for (const auto& button : buttons) {
        auto* segmented = dynamic_cast<const CSegmentedImageSkinBorder*>(button.m_pBorder);
        ASSERT_NE(segmented, nullptr) << button.m_Image;
        EXPECT_EQ(FrameName(segmented->m_BackgroundImage), button.m_Image);
    }

    ExpectBorderNamesLoadableImages(options->m_pWindowBorder.Get(), "window");
    // The list box border has no check of its kind or image name above; this call is its only one.
    ExpectBorderNamesLoadableImages(options->m_pListBoxBorder.Get(), "list box");
    ExpectBorderNamesLoadableImages(options->m_pButtonBorder.Get(), "button");
    ExpectBorderNamesLoadableImages(options->m_pHoverButtonBorder.Get(), "hover button");
    ExpectBorderNamesLoadableImages(options->m_pPressedButtonBorder.Get(), "pressed button");

    // Font and sound indexes name what the theme was given (0 would mean
    // the toolkit's default font, or no sound).
    ASSERT_GT(options->m_HeadingFont, 0);
    EXPECT_EQ(BareName(GetFontList().GetItemName(uint32_t(options->m_HeadingFont))), kHeadingFontName);
    EXPECT_EQ(options->GetHeadingFont(), GetFontList().GetAt(uint32_t(options->m_HeadingFont)));
    ASSERT_GT(options->m_EnterHoverSound, 0);
    ASSERT_GT(options->m_ExitHoverSound, 0);
    // Sounds are compared by their whole item name, while the font above is compared by its bare
    // name, so a folder in front of a sound's name would fail here.
    EXPECT_STREQ(GetSoundList().GetItemName(uint32_t(options->m_EnterHoverSound)), kHoverSoundName);
    EXPECT_STREQ(GetSoundList().GetItemName(uint32_t(options->m_ExitHoverSound)), kLeaveSoundName);
}

TEST_F(SkinBuiltTheme, TiledTexturesPassThePowerOfTwoFilterAndAreOpaque)
{
    const char* names[] = { "Window Texture", "Inactive Window Texture", "Window Title Tile",
        "Inactive Window Title Tile", kSkinTextureName };
    CFilterFrameListToOnlyPowerOfTwo powerOfTwo;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const int32_t index = GetFrameList().Find(name, -1);
        ASSERT_GT(index, 0);
        EXPECT_TRUE(powerOfTwo.AcceptsItem(GetFrameList(), uint32_t(index)));
        CFrame* frame = GetFrameList().GetAt(uint32_t(index));
        ASSERT_NE(frame, nullptr);
        // Alpha reads the top byte of a pixel, which holds the opacity only in an uncompressed
        // 32-bit frame, so both are asserted before the pixels are counted.
        ASSERT_EQ(frame->GetPixelFormat(), CFrameInterface::kFormat32);
        ASSERT_FALSE(frame->IsCompressed());
        uint32_t translucent = 0;
        CRect rect;
        frame->GetRect(rect);
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.top, 0);
        // Right and bottom lie one past the last pixel. Counting first gives one failure per
        // texture instead of one per pixel.
        for (int32_t y = rect.top; y < rect.bottom; ++y)
            for (int32_t x = rect.left; x < rect.right; ++x)
                translucent += Alpha(*frame, x, y) != 255;
        EXPECT_EQ(translucent, 0u);
    }
}

TEST_F(SkinBuiltTheme, ListIconsAreFramesOfTheLibrary)
{
    for (const char* name : { kFolderOpenIconName, kFolderClosedIconName, kFileIconName }) {
        SCOPED_TRACE(name);
        CFrame* frame = LibraryFrame(name);
        ASSERT_NE(frame, nullptr);
        EXPECT_GT(frame->GetWidth(), 8u);
        // The icon is drawn exactly kListIconSize wide, but a built frame may have lost
        // transparent margins to cropping, so its size is only bounded.
        EXPECT_LE(frame->GetWidth(), kListIconSize);
        EXPECT_LE(frame->GetHeight(), kListIconSize);
    }
}

// The mouse cursor is drawn with its hot spot at the pointer: the arrow's
// tip must be that pixel, with nothing above or left of it.
TEST_F(SkinBuiltTheme, MouseCursorTipIsItsHotSpot)
{
    CSequence* cursor = GetSequenceByName(GetSequenceList(), kMouseCursorName);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->GetFrameCount(), kCursorFrameCount);
    EXPECT_FLOAT_EQ(cursor->GetFramesPerSecond(), kCursorFramesPerSecond);
    for (uint32_t i = 0; i < cursor->GetFrameCount(); ++i) {
        SCOPED_TRACE(i);
        CFrame* frame = cursor->GetFrame(i);
        ASSERT_NE(frame, nullptr);
        CRect rect;
        frame->GetRect(rect);
        // The hot spot is the frame's own (0, 0), so a rectangle starting there has no pixel above
        // or left of the pointer.
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.top, 0);
        EXPECT_GT(rect.right, 10);
        EXPECT_GT(rect.bottom, 15);
        CColor tip;
        // Asserted because the colour is only meaningful once the pixel has been read; a fully
        // opaque tip is also one that cropping keeps.
        ASSERT_TRUE(frame->GetPixelColor(0, 0, tip));
        EXPECT_EQ(tip.GetAlpha(), 255);
    }
}

// The cross-hair and the window icons are centred on their hot spots.
TEST_F(SkinBuiltTheme, CentredSequencesStraddleTheirHotSpot)
{
    const struct {
        const char* m_Name;
        uint32_t m_Frames;
    } sequences[] = { { kDirCursorName, kCursorFrameCount }, { kSoundIconName, 1 }, { kDisplayIconName, 1 },
        { kPlayerIconName, 1 } };
    for (const auto& expected : sequences) {
        SCOPED_TRACE(expected.m_Name);
        CSequence* sequence = GetSequenceByName(GetSequenceList(), expected.m_Name);
        ASSERT_NE(sequence, nullptr);
        EXPECT_EQ(sequence->GetFrameCount(), expected.m_Frames);
        for (uint32_t i = 0; i < sequence->GetFrameCount(); ++i) {
            CFrame* frame = sequence->GetFrame(i);
            ASSERT_NE(frame, nullptr);
            CRect rect;
            // Coordinates count from the hot spot, so a centred frame runs from negative to
            // positive values and its centre should come out near 0.
            frame->GetRect(rect);
            double weight = 0.0, sumX = 0.0, sumY = 0.0;
            for (int32_t y = rect.top; y < rect.bottom; ++y)
                for (int32_t x = rect.left; x < rect.right; ++x) {
                    const double a = Alpha(*frame, x, y);
                    weight += a;
                    sumX += a * x;
                    sumY += a * y;
                }
            // Guards the divisions below: a fully transparent frame has no centre.
            ASSERT_GT(weight, 0.0);
            // The tolerance leaves room for even sizes, which have no middle pixel: four equal
            // columns at -2 to 1 average -0.5 and pass, while the same columns one further left
            // average -1.5 and fail.
            EXPECT_NEAR(sumX / weight, 0.0, 0.75) << "frame " << i;
            EXPECT_NEAR(sumY / weight, 0.0, 0.75) << "frame " << i;
        }
    }
    CSequence* crossHair = GetSequenceByName(GetSequenceList(), kDirCursorName);
    ASSERT_NE(crossHair, nullptr);
    // Only the cross-hair's speed is checked, as the icons have a single frame and nothing to
    // animate.
    EXPECT_FLOAT_EQ(crossHair->GetFramesPerSecond(), kCursorFramesPerSecond);
}

} // namespace
