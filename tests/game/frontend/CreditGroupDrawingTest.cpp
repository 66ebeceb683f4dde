// A credit group drawn where its enemies died: the first line at point A,
// the others stacked and centred at point B, the two logos in place of
// their lines, and nothing of a part not yet shown.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/math/Color.h"
#include "game/RecordingFrame.h"
#include "game/frontend/CreditGroupDrawing.h"
#include "game/frontend/GroupedTextFile.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/sequences/Sequence.h"
#include "overlays/pictures/PictureLibraries.h"
#include "platform/TempFolder.h"
#include "support/GoldenImage.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontListTestSupport.h"

using game_test::RecordingFrame;
using pictures_test::SolidFrame;

namespace {

class CreditGroupDrawingTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_Previous = std::filesystem::current_path();
        std::filesystem::current_path(m_Folder.Path());
        fontlist_test::CopyDefaultFontHere();
        m_Font.SetPointSize(14.0f);
        m_Font.SetBlitType(&CBlitTrans::GetInstance());
        // Two frames of different sizes, hot spot at the centre of each.
        for (int i = 0; i < 2; ++i) {
            m_CompanyLogo.AddFrame(pictures_test::MakeFrame(
                20 + 10 * i, 10, [](int32_t, int32_t) { return CColor(0, 200, 0, 255); }, int16_t(10 + 5 * i), 5));
        }
        m_GameLogo.AddFrame(SolidFrame(40, 16, CColor(200, 0, 0, 255)));
        m_Logos = { &m_CompanyLogo, &m_GameLogo };
    }
    void TearDown() override { std::filesystem::current_path(m_Previous); }

    static CTextGroup Group(std::initializer_list<const char*> lines)
    {
        CTextGroup group;
        for (const char* line : lines)
            group.m_Lines.emplace_back(line);
        group.m_PointA = { 200, 150 };
        group.m_PointB = { 500, 400 };
        return group;
    }
    // The group drawn alone into a fresh frame.
    golden::Picture Drawn(const CTextGroup& group, uint32_t updateCount = 0)
    {
        RecordingFrame target;
        DrawCreditGroup(&target, group, &m_Font, m_Logos, updateCount);
        m_Blits = target.m_Blits;
        return golden::PictureOfFrame(target.m_Pixels);
    }
    // The lines drawn with their tops at the given heights, centred on x.
    golden::Picture Expected(std::initializer_list<std::pair<const char*, int32_t>> lines, int32_t x)
    {
        RecordingFrame target;
        for (const auto& [text, top] : lines)
            m_Font.DrawString(&target, x, top, CJString(text), CFont::kCentered);
        return golden::PictureOfFrame(target.m_Pixels);
    }

    TempFolder m_Folder;
    std::filesystem::path m_Previous;
    CFont m_Font;
    CSequence m_CompanyLogo;
    CSequence m_GameLogo;
    CCreditLogos m_Logos;
    std::vector<RecordingFrame::BlitCall> m_Blits;
};

TEST_F(CreditGroupDrawingTest, TheFirstLineIsCentredOnPointAAndTheRestStackedAroundPointB)
{
    const int32_t p = m_Font.GetPointSizeInPixels();
    CTextGroup group = Group({ "Free software", "Programming", "SDL2, zlib", "FreeType, AGG" });
    const golden::Picture nothing = Expected({}, 0);
    EXPECT_EQ(Drawn(group).pixels, nothing.pixels);

    group.m_bPartAShown = 1;
    EXPECT_EQ(Drawn(group).pixels, Expected({ { "Free software", 150 - p / 2 } }, 200).pixels);

    // Three lines below the heading: their tops at B.y - p x 3 / 2, then a
    // line height apart.
    group.m_bPartAShown = 0;
    group.m_bPartBShown = 1;
    const int32_t top = 400 - p * 3 / 2;
    EXPECT_EQ(Drawn(group).pixels,
        Expected({ { "Programming", top }, { "SDL2, zlib", top + p }, { "FreeType, AGG", top + 2 * p } }, 500)
            .pixels);
    for (const auto& blit : m_Blits)
        EXPECT_EQ(blit.type, &CBlitTrans::GetInstance());
}

TEST_F(CreditGroupDrawingTest, AOneLineGroupHasNothingBelowItsHeading)
{
    CTextGroup group = Group({ "Thank you" });
    group.m_bPartBShown = 1;
    Drawn(group);
    EXPECT_TRUE(m_Blits.empty());
}

TEST_F(CreditGroupDrawingTest, TheOpeningGroupsShowTheLogosInPlaceOfTheirLines)
{
    CTextGroup company = Group({ "Marolvent", "presents" });
    company.m_bPartAShown = 1;
    // Frame: the update counter modulo the frame count, its hot spot on A.
    Drawn(company, 7);
    ASSERT_EQ(m_Blits.size(), 1u);
    EXPECT_EQ(m_Blits[0].source, m_CompanyLogo.GetFrame(1));
    EXPECT_EQ(m_Blits[0].destRect.left, 200 - 15);
    EXPECT_EQ(m_Blits[0].destRect.top, 150 - 5);
    Drawn(company, 8);
    ASSERT_EQ(m_Blits.size(), 1u);
    EXPECT_EQ(m_Blits[0].source, m_CompanyLogo.GetFrame(0));

    // The game's logo is the second line of its group; its first is text.
    CTextGroup title = Group({ "A journey home", "Drova Prime" });
    title.m_bPartBShown = 1;
    Drawn(title, 3);
    ASSERT_EQ(m_Blits.size(), 1u);
    EXPECT_EQ(m_Blits[0].source, m_GameLogo.GetFrame(0));
    EXPECT_EQ(m_Blits[0].destRect.left, 500);
    EXPECT_EQ(m_Blits[0].destRect.top, 400);

    // Only the exact words, in their places.
    CTextGroup other = Group({ "Drova Prime", "marolvent" });
    other.m_bPartAShown = 1;
    other.m_bPartBShown = 1;
    Drawn(other);
    for (const auto& blit : m_Blits)
        EXPECT_TRUE(blit.source != m_GameLogo.GetFrame(0) && blit.source != m_CompanyLogo.GetFrame(0));
    EXPECT_FALSE(m_Blits.empty());
}

} // namespace
