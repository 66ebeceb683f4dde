// The heads-up gauge and the pickup notice over fixture pictures: the
// step-limited bar, the cap cut from the bar's right end and drawn at the
// end of any length, values outside the range and an empty range, and the
// notice's five seconds with the fade over the last half second.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "foundation/math/Color.h"
#include "game/RecordingFrame.h"
#include "game/frontend/HudGauge.h"
#include "game/frontend/HudNotice.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/sequences/Sequence.h"
#include "overlays/pictures/PictureLibraries.h"
#include "platform/TempFolder.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontListTestSupport.h"

using game_test::RecordingFrame;
using pictures_test::MakeFrame;
using pictures_test::SolidFrame;

namespace {

const CColor kBackground { 40, 40, 60, 255 };
const CColor kCapColor { 255, 255, 255, 255 };
constexpr int32_t kCapWidth = 4;
constexpr int32_t kBarX = 6;
constexpr int32_t kBarY = 3;

// Bar column i (below its last four) has red i % 200 + 50; its last four
// are the white rounded end.
CColor BarColumn(int32_t i)
{
    return i >= CHudGauge::kFullLength - kCapWidth ? kCapColor : CColor(uint32_t(i % 200 + 50), 90, 30, 255);
}

class HudGaugeTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_SavedDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
        CFrameList& frames = GetFrameList();
        frames.RemoveAll();
        frames.AddEntry(SolidFrame(4, 4, pictures_test::kPlaceholder), "Placeholder");
        frames.AddEntry(SolidFrame(800, 14, kBackground), "Shield Bar Frame");
        frames.AddEntry(MakeFrame(790, 8, [](int32_t x, int32_t) { return BarColumn(x); }), "Shield Bar Light");
        m_Gauge.Init("Shield Bar Frame", "Shield Bar Light", kCapWidth, kBarX, kBarY);
        m_Gauge.SetRange(0.0f, 500.0f, 15);
    }
    void TearDown() override
    {
        GetFrameList().RemoveAll();
        SetFrameBitDepth(m_SavedDepth);
    }

    // Jumps to the value (step 0), then restores step 15.
    void JumpTo(float value)
    {
        m_Gauge.SetRange(0.0f, 500.0f, 0);
        m_Gauge.SetValue(value);
        m_Gauge.SetRange(0.0f, 500.0f, 15);
    }
    // The gauge drawn at (0, 0) into a fresh 1000 x 20 frame.
    CColor DrawnAt(int32_t x, int32_t y)
    {
        CFrame target;
        target.Create(1000, 20, 32);
        m_Gauge.Draw(&target, 0, 0);
        CColor color;
        target.GetPixelColor(x, y, color);
        return color;
    }
    static bool Same(const CColor& a, const CColor& b)
    {
        return a.GetRed() == b.GetRed() && a.GetGreen() == b.GetGreen() && a.GetBlue() == b.GetBlue()
            && a.GetAlpha() == b.GetAlpha();
    }

    CHudGauge m_Gauge;
    uint32_t m_SavedDepth = 32;
};

TEST_F(HudGaugeTest, MovesAtMostTheStepPerValueAndRoundsTheTarget)
{
    JumpTo(500.0f);
    ASSERT_EQ(m_Gauge.GetLength(), 790);
    int calls = 0;
    while (m_Gauge.GetLength() > 0 && calls < 1000) {
        const int32_t before = m_Gauge.GetLength();
        m_Gauge.SetValue(0.0f);
        EXPECT_LE(before - m_Gauge.GetLength(), 15);
        ++calls;
    }
    EXPECT_EQ(calls, 53) << "790 pixels at 15 a call";
    EXPECT_EQ(m_Gauge.GetLength(), 0) << "the last call stops at the target";

    // round((v - min) x 790 / (max - min)): the full shield 350 is 553.
    const struct {
        float value;
        int32_t length;
    } cases[] = { { 350.0f, 553 }, { 500.0f, 790 }, { 1.0f, 2 }, { 0.3f, 0 }, { 600.0f, 948 }, { -50.0f, -79 } };
    for (const auto& c : cases) {
        JumpTo(c.value);
        EXPECT_EQ(m_Gauge.GetLength(), c.length) << c.value;
    }
    JumpTo(100.0f);
    m_Gauge.SetValue(105.0f);
    EXPECT_EQ(m_Gauge.GetLength(), 166) << "a move shorter than the step lands on the target";
}

TEST_F(HudGaugeTest, TheCapIsTheBarsRightEndAndEndsEveryLength)
{
    ASSERT_NE(m_Gauge.GetCap(), nullptr);
    EXPECT_EQ(m_Gauge.GetCap()->GetWidth(), kCapWidth);
    EXPECT_EQ(m_Gauge.GetCap()->GetHeight(), 8);
    EXPECT_EQ(m_Gauge.GetWidth(), 800);
    EXPECT_EQ(m_Gauge.GetHeight(), 14);

    JumpTo(100.0f); // 158 pixels
    ASSERT_EQ(m_Gauge.GetLength(), 158);
    // The bar's own columns up to the cap, then the cap, then background.
    EXPECT_TRUE(Same(DrawnAt(kBarX, kBarY), BarColumn(0)));
    EXPECT_TRUE(Same(DrawnAt(kBarX + 153, kBarY + 7), BarColumn(153)));
    for (int32_t x = 154; x < 158; ++x)
        EXPECT_TRUE(Same(DrawnAt(kBarX + x, kBarY + 4), kCapColor)) << x;
    EXPECT_TRUE(Same(DrawnAt(kBarX + 158, kBarY + 4), kBackground));
    EXPECT_TRUE(Same(DrawnAt(kBarX + 20, kBarY - 1), kBackground)) << "above the bar";
    EXPECT_TRUE(Same(DrawnAt(kBarX + 20, kBarY + 8), kBackground)) << "below the bar";
}

TEST_F(HudGaugeTest, ValuesOutsideTheRangeAndAnEmptyRangeDrawSafely)
{
    // Above the maximum: the whole bar, then the cap at the length's end.
    JumpTo(600.0f); // 948 pixels
    EXPECT_TRUE(Same(DrawnAt(kBarX + 500, kBarY + 2), BarColumn(500)));
    EXPECT_TRUE(Same(DrawnAt(kBarX + 789, kBarY + 2), kCapColor)) << "the bar's own end";
    EXPECT_TRUE(Same(DrawnAt(kBarX + 944, kBarY + 2), kCapColor));
    EXPECT_TRUE(Same(DrawnAt(kBarX + 947, kBarY + 2), kCapColor));
    EXPECT_EQ(DrawnAt(kBarX + 948, kBarY + 2).GetAlpha(), 0) << "nothing past the length";

    // Below the minimum (a Kids Mode shield): no bar at all.
    JumpTo(-50.0f);
    for (int32_t x : { -4, -1, 0, 3 })
        EXPECT_TRUE(Same(DrawnAt(kBarX + x, kBarY + 2), kBackground)) << x;

    // min = max: length 0, and nothing but the background is drawn.
    m_Gauge.SetRange(250.0f, 250.0f, 0);
    m_Gauge.SetValue(250.0f);
    EXPECT_EQ(m_Gauge.GetLength(), 0);
    m_Gauge.SetValue(1e30f);
    EXPECT_EQ(m_Gauge.GetLength(), 0);
    EXPECT_TRUE(Same(DrawnAt(kBarX, kBarY), kBackground));
}

// The notice over a two-frame icon and the test font: what it draws and at
// which opacity of its own blit mode.
class HudNoticeTest : public testing::Test {
protected:
    struct Drawn {
        CBlitType* type;
        float opacity;
        CRect rect;
    };
    // Notes each blit with its mode's opacity at that moment.
    class OpacityFrame : public RecordingFrame {
    public:
        bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override
        {
            m_Drawn.push_back({ type, type ? type->GetOpacity() : -1.0f, *destRect });
            return RecordingFrame::Blit(source, sourceRect, destRect, type);
        }
        std::vector<Drawn> m_Drawn;
    };

    void SetUp() override
    {
        m_Previous = std::filesystem::current_path();
        std::filesystem::current_path(m_Folder.Path());
        fontlist_test::CopyDefaultFontHere();
        m_Font.SetPointSize(12.0f);
        m_Font.SetBlitType(&CBlitTrans::GetInstance());
        m_Icon.AddFrame(SolidFrame(20, 16, CColor(0, 200, 0, 255)));
        m_Icon.AddFrame(SolidFrame(20, 16, CColor(0, 0, 200, 255)));
    }
    void TearDown() override { std::filesystem::current_path(m_Previous); }

    std::vector<Drawn> DrawNotice()
    {
        OpacityFrame target;
        m_Notice.Draw(&target, 100, 200);
        return target.m_Drawn;
    }

    TempFolder m_Folder;
    std::filesystem::path m_Previous;
    CFont m_Font;
    CSequence m_Icon;
    CHudNotice m_Notice;
};

TEST_F(HudNoticeTest, IsOpaqueForFourAndAHalfSecondsThenFadesAndIsGoneAtFive)
{
    m_Notice.SetFromSequence(&m_Icon, "Spread Gun", &m_Font);
    EXPECT_EQ(m_Notice.GetHeight(), 16 + m_Font.GetPointSizeInPixels());
    m_Notice.Update(4.5f);
    std::vector<Drawn> drawn = DrawNotice();
    ASSERT_GT(drawn.size(), 1u) << "the icon and the text's glyphs";
    for (const Drawn& d : drawn) {
        EXPECT_EQ(d.type, &CHudNotice::GetBlitType()) << "the notices' own mode, for the text too";
        EXPECT_EQ(d.opacity, 1.0f);
    }
    EXPECT_EQ(m_Font.GetBlitType(), &CBlitTrans::GetInstance()) << "the font's own mode is put back";
    // The icon at (x, y - half the font's size), the text half the icon's
    // height and 2 pixels below that.
    const int32_t top = 200 - m_Font.GetPointSizeInPixels() / 2;
    EXPECT_EQ(drawn.front().rect.left, 100);
    EXPECT_EQ(drawn.front().rect.top, top);
    for (size_t i = 1; i < drawn.size(); ++i)
        EXPECT_GE(drawn[i].rect.top, top + 16 / 2 + 2);

    m_Notice.Update(0.25f);
    for (const Drawn& d : DrawNotice())
        EXPECT_FLOAT_EQ(d.opacity, 0.5f);
    EXPECT_FLOAT_EQ(m_Notice.GetOpacity(), 0.5f);
    m_Notice.Update(0.25f);
    EXPECT_TRUE(DrawNotice().empty()) << "gone at five seconds";
    EXPECT_FALSE(m_Notice.IsShown());
    EXPECT_EQ(m_Notice.GetHeight(), 0);
    m_Notice.Update(1.0f);
    EXPECT_EQ(m_Notice.GetTimeLeft(), 0.0f);
}

TEST_F(HudNoticeTest, TheIconMovesOnAThirdOfAFramePerUpdateAndWraps)
{
    m_Notice.SetFromSequence(&m_Icon, "Mine", &m_Font);
    std::vector<uint32_t> frames;
    for (int update = 0; update < 7; ++update) {
        frames.push_back(m_Icon.IndexOfFrame(m_Notice.GetIconFrame()));
        m_Notice.Update(0.001f);
    }
    EXPECT_EQ(frames, (std::vector<uint32_t> { 0, 0, 0, 1, 1, 1, 0 })) << "per update, whatever the seconds";
}

} // namespace
