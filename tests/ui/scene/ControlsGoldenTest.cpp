// The basic controls in both looks after a scripted click, Tab and hover,
// drawn headless onto the screen and compared with their goldens; the
// focus frame and a button's bevel are checked by pixel.
#include "ui/support/UiScene.h"

#include <cstdlib>

#include "ControlsPanel.h"

namespace ui_test {
namespace {

uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return r << 16 | g << 8 | b;
}

// A colour blended over another at alpha a (0..255), per channel.
uint32_t Blend(uint32_t over, uint32_t under, uint32_t a)
{
    uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const uint32_t o = (over >> shift) & 0xFF, u = (under >> shift) & 0xFF;
        out |= ((o * a + u * (255 - a)) / 255) << shift;
    }
    return out;
}

// Within one level per channel: blends round either way.
testing::AssertionResult Near(uint32_t actual, uint32_t expected)
{
    for (int shift = 16; shift >= 0; shift -= 8)
        if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 1)
            return testing::AssertionFailure() << std::hex << actual << " is not " << expected;
    return testing::AssertionSuccess();
}

class ControlsScene : public UiSceneTest {
protected:
    explicit ControlsScene(UiTheme theme)
    {
        m_SceneOptions.m_Width = controls_panel::kPanelWidth;
        m_SceneOptions.m_Height = controls_panel::kPanelHeight;
        m_SceneOptions.m_Theme = theme;
    }
    // Click a check box, Tab to the next control, hover the growing button
    // until it is fully grown.
    void PlayScript()
    {
        m_Panel = controls_panel::BuildPanel(Screen(), m_Images);
        RunFrame();
        const CRect& music = m_Panel.m_pMusic->GetScreenRect();
        Click(music.left + 5, music.top + 5);
        PressKey(SDL_SCANCODE_TAB);
        const CRect& grow = m_Panel.m_pGrowing->GetScreenRect();
        MoveTo((grow.left + grow.right) / 2, (grow.top + grow.bottom) / 2);
        RunFrame(0.1f);
    }
    controls_panel::PanelImages m_Images = controls_panel::MakePanelImages();
    controls_panel::Panel m_Panel;
};

class ClassicControls : public ControlsScene {
protected:
    ClassicControls()
        : ControlsScene(UiTheme::Classic)
    {
    }
};

class AlphaControls : public ControlsScene {
protected:
    AlphaControls()
        : ControlsScene(UiTheme::Alpha)
    {
    }
};

TEST_F(ClassicControls, Panel)
{
    PlayScript();
    EXPECT_EQ(m_Panel.m_pMusic->GetChecked(), 1);
    ASSERT_FLOAT_EQ(m_Panel.m_pGrowing->GetHoverScale(), 1.5f);
    ASSERT_TRUE(m_Panel.m_pSound->HasFocus());
    ASSERT_TRUE(IsFocusVisible());

    // The focus frame: one pixel around the control in the parent's colour 3.
    const CRect& sound = m_Panel.m_pSound->GetScreenRect();
    const CColor& focus = Screen()->GetColor(3);
    const uint32_t focusRgb = Rgb(focus.GetRed(), focus.GetGreen(), focus.GetBlue());
    EXPECT_EQ(Pixel(sound.left - 1, sound.top + 3), focusRgb);
    EXPECT_EQ(Pixel(sound.right, sound.top + 3), focusRgb);
    EXPECT_EQ(Pixel(sound.left + 3, sound.bottom), focusRgb);

    // The normal button's raised bevel, two lines for line height 10: white
    // at alpha 24 on the top and left, black at alpha 128 on the right and
    // bottom, over the paper; its frame in the parent's colour 5 around it.
    const CRect& normal = m_Panel.m_pNormal->GetScreenRect();
    EXPECT_TRUE(Near(Pixel(normal.left + 5, normal.top), Blend(0xFFFFFF, kScenePaperRgb, 24)));
    EXPECT_TRUE(Near(Pixel(normal.left + 1, normal.top + 5), Blend(0xFFFFFF, kScenePaperRgb, 24)));
    EXPECT_TRUE(Near(Pixel(normal.right - 1, normal.top + 5), Blend(0, kScenePaperRgb, 128)));
    EXPECT_TRUE(Near(Pixel(normal.left + 5, normal.bottom - 2), Blend(0, kScenePaperRgb, 128)));
    EXPECT_EQ(Pixel(normal.left + 5, normal.top + 2), kScenePaperRgb);
    EXPECT_EQ(Pixel(normal.left - 1, normal.top + 5), 0u);

    SavePicture("controls_classic");
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "ui/controls_classic"));
}

TEST_F(AlphaControls, Panel)
{
    PlayScript();
    EXPECT_EQ(m_Panel.m_pMusic->GetChecked(), 1);
    ASSERT_TRUE(m_Panel.m_pSound->HasFocus());
    SavePicture("controls_alpha");
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "ui/controls_alpha"));
}

} // namespace
} // namespace ui_test
