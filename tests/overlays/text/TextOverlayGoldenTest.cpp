// The text overlays' scene, drawn as the editor shows it (guides on), and
// the layouts the overlay-file fuzz target starts from.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "TextOverlayTestSet.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/base/OverlayTestStreams.h"
#include "overlays/text/OverlayJustification.h"
#include "overlays/text/TextMadeOfImagesOverlay.h"
#include "overlays/text/TextOverlay.h"
#include "support/GoldenImage.h"

using namespace text_test;

namespace {

constexpr uint32_t kSceneWidth = 640;
constexpr uint32_t kSceneHeight = 420;
const char* const kStory = "Seven ships left the harbour at dawn, and only the smallest of them came back "
                           "before the storm.";

// Returns a new overlay that the callers here hand to AddOverlay and do not delete. A height of 0
// means a box without a lower limit.
CFrameOverlayTextOverlay* NewText(
    CPoint topLeft, uint32_t width, uint32_t height, uint32_t justification, const CJString& text)
{
    auto* overlay = new CFrameOverlayTextOverlay;
    // Has to come before the assignments, which it would overwrite. The fields not set here, such
    // as the line spacing and the margins, keep their defaults.
    overlay->ResetToDefaults();
    overlay->m_BoxTopLeft = topLeft;
    overlay->m_BoxWidth = width;
    overlay->m_BoxHeight = height;
    overlay->m_Justification = justification;
    overlay->SetText(text);
    return overlay;
}

// Builds the letters overlay in the same way. The index letterA names the picture of an A, and it
// is stored unchecked, which the extremes layout uses to pass UINT32_MAX.
CFrameOverlayTextMadeOfImagesOverlay* NewLetters(
    uint32_t letterA, CPoint topLeft, uint32_t width, uint32_t justification, const char* text)
{
    auto* overlay = new CFrameOverlayTextMadeOfImagesOverlay;
    overlay->ResetToDefaults();
    overlay->m_LetterA = letterA;
    overlay->m_TopLeft = topLeft;
    overlay->m_Width = width;
    overlay->m_Justification = justification;
    overlay->SetText(CJString(text));
    return overlay;
}

// Left, centred and right boxes without a height; a fitted, a clipped, a
// bulleted and a vertically centred box; a substituted line in the
// second font; letters centred in their width.
void BuildTextLayout(CFrameOverlayOptions& layout, uint32_t letterA, uint32_t ownFont)
{
    layout.ResetToDefaults();
    // Serves the text overlays that have no font of their own. Only the score line below is given
    // one, and with ownFont 0 it takes this font too.
    layout.m_TextFont = 3;
    layout.AddOverlay(NewText({ 20, 20 }, 180, 0, kJustifyLeft, CJString(kStory)));
    layout.AddOverlay(NewText({ 230, 20 }, 180, 0, kJustifyCenter, CJString(kStory)));
    layout.AddOverlay(NewText({ 440, 20 }, 180, 0, kJustifyRight, CJString(kStory)));
    // Same text as the columns above, but limited to 70 pixels in height, so it has to shrink. The
    // next box has 50 pixels and no fitting, so its text is cut off.
    CFrameOverlayTextOverlay* fitted = NewText({ 20, 200 }, 180, 70, kJustifyCenter, CJString(kStory));
    fitted->m_bFitToBox = true;
    layout.AddOverlay(fitted);
    layout.AddOverlay(NewText({ 230, 200 }, 180, 50, kJustifyLeft, CJString(kStory)));
    // The wide literal carries the bullet character, which is outside ASCII. The first point is
    // long enough to wrap, so the margin of its folded lines shows, and the second stays on one
    // line.
    CFrameOverlayTextOverlay* bulleted = NewText({ 440, 200 }, 180, 0, kJustifyLeft,
        CJString(u"\u2022 A point that wraps over more than one line\n\u2022 A short one"));
    bulleted->m_BulletMargin = 14;
    bulleted->m_LineSpacing = 0;
    layout.AddOverlay(bulleted);
    CFrameOverlayTextOverlay* centred
        = NewText({ 20, 320 }, 300, 80, kJustifyCenter, CJString("Centred on the box\nin two lines"));
    centred->m_bCenterVertically = true;
    layout.AddOverlay(centred);
    // The placeholder is stored as it stands and replaced only while drawing, so the same layout
    // serves the picture and the corpus files.
    CFrameOverlayTextOverlay* substituted
        = NewText({ 360, 320 }, 260, 0, kJustifyLeft, CJString("Score: %s[Score]"));
    substituted->m_Font = ownFont;
    layout.AddOverlay(substituted);
    layout.AddOverlay(NewLetters(letterA, { 360, 370 }, 260, kJustifyCenter, "quiz over"));
}

// Positions, sizes, spacings and margins at the ends of their ranges.
void BuildExtremesLayout(CFrameOverlayOptions& extremes, const pictures_test::CPictureSet& set)
{
    extremes.ResetToDefaults();
    // The right edge, 2147483647 + 4294967295 = 6442450942, fits neither a signed nor an unsigned
    // 32-bit number. Right justification makes the drawing depend on that edge.
    CFrameOverlayTextOverlay* huge = NewText({ INT32_MAX, INT32_MIN }, UINT32_MAX, 9999, kJustifyRight,
        CJString("A text at the far corner %s[Value]"));
    huge->m_bFitToBox = true;
    huge->m_bCenterVertically = true;
    huge->m_LineSpacing = UINT32_MAX;
    huge->m_InitialLeftMargin = UINT32_MAX;
    huge->m_BulletMargin = UINT32_MAX;
    extremes.AddOverlay(huge);
    CFrameOverlayTextOverlay* narrow
        = NewText({ -5, -5 }, 1, 1, kJustifyCenter, CJString("Narrow box words"));
    narrow->m_bFitToBox = true;
    extremes.AddOverlay(narrow);
    // Q lies 16 pictures after A, so an index added up in 32 bits would wrap from UINT32_MAX to 15
    // and name an unrelated picture.
    CFrameOverlayTextMadeOfImagesOverlay* far
        = NewLetters(UINT32_MAX, { INT32_MIN, INT32_MAX }, UINT32_MAX, kJustifyCenter, "qqqq zz");
    far->m_LetterSpacing = INT32_MIN;
    extremes.AddOverlay(far);
    // Between six letters lie five gaps, together 10737418235 pixels at this spacing, again more
    // than 32 bits hold.
    CFrameOverlayTextMadeOfImagesOverlay* spread
        = NewLetters(set.m_Arrow, { 0, 0 }, 0, kJustifyRight, "spread");
    spread->m_LetterSpacing = INT32_MAX;
    extremes.AddOverlay(spread);
    extremes.AddOverlay(NewLetters(set.m_Badge, { 2, 2 }, 60, kJustifyLeft, ""));
}

std::string CorpusPath(const char* name)
{
    return std::string(DROVA_TEST_DATA_DIR) + "/../fuzz/corpus/OverlayFileFuzz/" + name;
}

// Opened as binary so that the line ends are compared byte for byte. A file that cannot be opened
// gives an empty string and no error.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using TextGolden = TextOverlayTest;

TEST_F(TextGolden, SceneWithEditingGuides)
{
    CFrameOverlayOptions layout;
    // Font 5 for the score line differs from the layout's font 3, so a mix-up of the two would
    // show in the picture.
    BuildTextLayout(layout, m_LetterA, 5);
    CTextSubstitutionList substitutions;
    substitutions.Add("%s[Score]", "1200");
    // The scene needs more room than the fixture's target, so it gets its own frame with the same
    // paper colour.
    CStandAloneFrame frame;
    frame.Create(kSceneWidth, kSceneHeight, 32);
    frame.FillWithColor(kPaper);
    layout.DrawOnFrame(&frame, &substitutions, true, nullptr);
    EXPECT_TRUE(golden::MatchesGolden(golden::PictureOfFrameColors(frame), "overlays/overlays_text"));
}

// The fuzz target's libraries hold only the picture set and no font, so the
// seeds are written over those: the text overlays then take the reading
// and the font choice, the letters draw.
TEST_F(TextGolden, TheFuzzCorpusHoldsTheTextLayouts)
{
    // Has to happen before the layouts are written, because a font is stored by its library name
    // and the seeds must not name one of the fixture's fonts.
    GetFontList().RemoveAll();
    const pictures_test::CPictureSet set = pictures_test::FillPictureLibraries();
    CFrameOverlayOptions layout;
    BuildTextLayout(layout, set.m_Badge, 0);
    // Undoes the font 3 that BuildTextLayout has just set, so it must follow that call.
    layout.m_TextFont = 0;
    CFrameOverlayOptions extremes;
    BuildExtremesLayout(extremes, set);

    const struct {
        const char* m_File;
        std::string m_Bytes;
    } seeds[] = {
        { "overlay-text-layout.txt", overlaytest::TextFormOf(layout) },
        { "overlay-text-layout.bin", overlaytest::BinaryRecordOf(layout) },
        { "overlay-text-extremes.txt", overlaytest::TextFormOf(extremes) },
        { "overlay-text-extremes.bin", overlaytest::BinaryRecordOf(extremes) },
    };
    for (const auto& seed : seeds) {
        // A missing corpus file reads as empty, so an empty seed would match it and the test would
        // pass with nothing on disk.
        ASSERT_FALSE(seed.m_Bytes.empty()) << seed.m_File;
        // In an updating run the seeds are written instead of compared. Any change to the two
        // layouts or to the stored form needs such a run.
        if (golden::UpdatingGoldens()) {
            std::ofstream(CorpusPath(seed.m_File), std::ios::binary) << seed.m_Bytes;
            continue;
        }
        EXPECT_EQ(ReadWholeFile(CorpusPath(seed.m_File)), seed.m_Bytes) << seed.m_File;
    }
    // Drawn every way the fuzz target draws them, with the letters in use.
    CStandAloneFrame target;
    // Nothing is expected of the pixels here; the draws only have to return. Much of both layouts
    // lies outside this small target.
    target.Create(64, 48, 32);
    for (const bool editing : { false, true }) {
        layout.DrawOnFrame(&target, nullptr, editing, nullptr);
        extremes.DrawOnFrame(&target, nullptr, editing, nullptr);
    }
}

TEST_F(TextGolden, ExtremeLayoutsDrawWithAFont)
{
    // Unlike the corpus test, this one leaves the fixture's fonts in the list.
    const pictures_test::CPictureSet set = pictures_test::FillPictureLibraries();
    CFrameOverlayOptions extremes;
    BuildExtremesLayout(extremes, set);
    CStandAloneFrame target;
    target.Create(64, 48, 32);
    for (const bool editing : { false, true })
        extremes.DrawOnFrame(&target, nullptr, editing, nullptr);
    // Draws once more through a context built by hand, because the DrawOnFrame calls above pass no
    // rotation or opacity.
    CFrameOverlayDrawContext context;
    context.m_pTarget = &target;
    context.m_Rotation = 10.0f;
    context.m_Opacity = 0.5f;
    extremes.DrawOverlays(context);
}

} // namespace
