// The on-screen message over the data's "Big White": the box and the text
// at full opacity, the fade of the last half second (0.3 s left: opacity
// 0.6, background alpha 76), and nothing once its time has run out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <vector>

#include "foundation/math/Color.h"
#include "game/BuiltDataScene.h"
#include "game/RecordingFrame.h"
#include "game/frontend/OnScreenMessage.h"
#include "graphics/blit/BlitType.h"
#include "ui/fonts/Font.h"

using namespace game_test;

namespace {

std::array<int32_t, 4> Edges(const CRect& r)
{
    return { r.left, r.top, r.right, r.bottom };
}

// Notes the opacity of the mode of every blit (the glyphs).
class OpacityFrame : public RecordingFrame {
public:
    bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override
    {
        m_Opacities.push_back(type ? type->GetOpacity() : -1.0f);
        return RecordingFrame::Blit(source, sourceRect, destRect, type);
    }
    std::vector<float> m_Opacities;
};

class OnScreenMessageTest : public BuiltDataScene {
protected:
    void SetUp() override
    {
        BuiltDataScene::SetUp();
        COnScreenMessage::Access().Update(1e9f);
        COnScreenMessage::Access().SetArea(CRect {});
    }

    // The message drawn over opaque white.
    OpacityFrame& Draw()
    {
        m_Target.Forget();
        m_Target.m_Opacities.clear();
        m_Target.m_Pixels.FillWithColor(CColor(255, 255, 255, 255));
        COnScreenMessage::Access().Draw(&m_Target);
        return m_Target;
    }
    CColor Pixel(int32_t x, int32_t y) const
    {
        CColor color;
        m_Target.m_Pixels.GetPixelColor(x, y, color);
        return color;
    }

    OpacityFrame m_Target;
    const CRect m_Box { 300, 200, 500, 240 };
};

TEST_F(OnScreenMessageTest, ShowsTheTextOverAHalfTransparentBoxAndFadesOutAtTheEnd)
{
    COnScreenMessage& message = COnScreenMessage::Access();
    ASSERT_EQ(message.GetFont(), BigWhite());
    message.Show(CJString("Screen Shot 01.TGA"), 2.0f, m_Box);

    OpacityFrame& drawn = Draw();
    ASSERT_FALSE(drawn.m_Opacities.empty()) << "the glyphs";
    for (float opacity : drawn.m_Opacities)
        EXPECT_EQ(opacity, 1.0f);
    // Black at alpha 128 over white, 5 pixels round the text box.
    EXPECT_NEAR(Pixel(295, 195).GetRed(), 127, 1);
    EXPECT_NEAR(Pixel(504, 244).GetRed(), 127, 1);
    EXPECT_EQ(Pixel(294, 220).GetRed(), 255);
    EXPECT_EQ(Pixel(505, 220).GetRed(), 255);
    EXPECT_EQ(Pixel(400, 194).GetRed(), 255);
    EXPECT_EQ(Pixel(400, 245).GetRed(), 255);
    // The text from the box's top, centred across it.
    CRect glyphs = drawn.m_Blits.front().destRect;
    for (const auto& blit : drawn.m_Blits) {
        glyphs.left = std::min(glyphs.left, blit.destRect.left);
        glyphs.top = std::min(glyphs.top, blit.destRect.top);
        glyphs.right = std::max(glyphs.right, blit.destRect.right);
    }
    EXPECT_GE(glyphs.top, 200);
    EXPECT_NEAR((glyphs.left + glyphs.right) / 2, 400, 2);
    EXPECT_EQ(Edges(message.GetArea()), Edges(CRect { 0, 0, 800, 600 })) << "an empty area became the target's";
    EXPECT_EQ(BigWhite()->GetBlitType()->GetOpacity(), 1.0f) << "put back";

    message.Update(1.7f);
    EXPECT_FLOAT_EQ(message.GetOpacity(), 0.6f);
    Draw();
    for (float opacity : m_Target.m_Opacities)
        EXPECT_FLOAT_EQ(opacity, 0.6f);
    // Alpha trunc(128 x 0.6) = 76 over white: 255 x (255 - 76) / 255.
    EXPECT_NEAR(Pixel(295, 195).GetRed(), 179, 1);

    message.Update(0.31f);
    EXPECT_TRUE(message.GetText().IsEmpty());
    EXPECT_EQ(message.GetSecondsLeft(), 0.0f);
    Draw();
    EXPECT_TRUE(m_Target.m_Opacities.empty());
    EXPECT_EQ(Pixel(295, 195).GetRed(), 255) << "nothing drawn after its time";
}

} // namespace
