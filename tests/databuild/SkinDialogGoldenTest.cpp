// The built "Drova" theme as the player sees it: a menu window with its
// icon, a label and buttons in each look (normal, under the pointer, held
// down, disabled), drawn by the toolkit from the built data alone: the
// theme file, its images, the "Big White" font and the icon sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "SkinBuiltData.h"
#include "art/IconMenuWindows.h"
#include "art/SkinDrovaImages.h"
#include "art/SkinThemes.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "objects/libraries/SkinThemeList.h"
#include "support/GoldenImage.h"
#include "ui/controls/Button.h"
#include "ui/controls/Static.h"
#include "ui/dialogs/MenuWindow.h"
#include "ui/fonts/FontList.h"
#include "ui/windows/ScreenWindow.h"
#include "ui/windows/ToolkitState.h"

namespace {

using namespace skin_art;

// A button the pointer rests on.
class CHoveredButton : public CJButton {
public:
    using CJButton::CJButton;
    bool IsHover() const override { return true; }
};

class SkinDrovaDialog : public skin_test::SkinBuiltDataTest {
protected:
    void SetUp() override
    {
        ResetToolkitState();
        CFontList& fonts = GetFontList();
        m_pFont = fonts.GetAt(uint32_t(fonts.FindOrFail(kHeadingFontName, -1)));
        ASSERT_NE(m_pFont, nullptr);
        // As the game's set-up: the default font and the frame lists first,
        // then the root window.
        SetDefaultFont(m_pFont);
        SetToolkitFrameLists(&GetFrameList(), &GetFrameList());
        GetToolkitState().m_pSkinThemes = &CSkinThemeList::GetInstance();
        CSkinThemeList& themes = CSkinThemeList::GetInstance();
        m_pTheme = themes.GetAt(uint32_t(themes.FindOrFail(kDrovaThemeName, -1)));
        ASSERT_NE(m_pTheme, nullptr);
    }
    void TearDown() override
    {
        ResetToolkitState();
        SetToolkitFrameLists(nullptr, nullptr);
    }

    // A night-sky ground, darker at the top, so the panel's translucency
    // and shadow show.
    static void PaintGround(CStandAloneFrame& canvas)
    {
        for (int32_t y = 0; y < canvas.GetHeight(); ++y) {
            const uint32_t t = uint32_t(y * 60 / canvas.GetHeight());
            canvas.FillRect({ 0, y, canvas.GetWidth(), y + 1 }, CColor(10 + t / 2, 14 + t / 2, 30 + t, 255));
        }
    }

    CFont* m_pFont = nullptr;
    CSkinTheme* m_pTheme = nullptr;
};

TEST_F(SkinDrovaDialog, MenuWindowWithButtonsLooksFinished)
{
    CStandAloneFrame canvas;
    canvas.Create(360, 270, 32);
    PaintGround(canvas);
    auto* screen = new CScreenWindow(&canvas, m_pFont);
    screen->SetTheme(m_pTheme);

    auto* menu = new CMenuWindow(screen, "Game Options");
    ASSERT_GT(menu->SetSkinFrameByName(kDisplayIconName), 0);
    menu->AddCloseButton();
    auto* label = new CJStatic(menu, "What do you want to change?");
    menu->AddChild(label, kPlaceTopLeft);
    CJButton* buttons[4] = {
        new CJButton(menu, "Sound", nullptr),
        new CHoveredButton(menu, "Display", nullptr),
        new CJButton(menu, "Controls", nullptr),
        new CJButton(menu, "Back", nullptr),
    };
    // Held down looks like checked; the last one cannot be used now.
    buttons[2]->SetChecked(1);
    buttons[3]->SetEnabled(false);
    int32_t widest = 0;
    for (CJButton* button : buttons)
        widest = std::max(widest, button->GetWidth());
    for (CJButton* button : buttons) {
        button->SetWidth(widest + 40);
        menu->AddChild(button, button == buttons[0] ? kPlaceBelowCentred : kPlaceBelowCentredPrevious,
            button == buttons[0] ? label : nullptr);
    }
    screen->AddChild(menu, kPlaceCentred);
    screen->DrawToScreen();

    // The panel's corners land on the window's corners, moved out by the
    // overhang: the image's opaque rim pixels reach the screen unchanged.
    const CRect& rect = menu->GetRect();
    const std::unique_ptr<CFrame> panel = DrawSkinPanel();
    const int32_t size = int32_t(kSkinPanelSize);
    const int32_t overhang = kSkinPanelMetrics.m_Overhang;
    const struct {
        int32_t m_ImageX;
        int32_t m_ImageY;
        int32_t m_ScreenX;
        int32_t m_ScreenY;
    } corners[] = {
        { 5, 50, rect.left - overhang + 5, rect.bottom + overhang - size + 50 },
        { 58, 50, rect.right + overhang - size + 58, rect.bottom + overhang - size + 50 },
        { 58, 9, rect.right + overhang - size + 58, rect.top - overhang + 9 },
    };
    for (const auto& corner : corners) {
        const uint32_t image = panel->GetPixel(corner.m_ImageX, corner.m_ImageY);
        ASSERT_EQ(image >> 24, 255u);
        EXPECT_EQ(canvas.GetPixel(corner.m_ScreenX, corner.m_ScreenY) & 0xFFFFFFu, image & 0xFFFFFFu)
            << "image pixel " << corner.m_ImageX << "," << corner.m_ImageY;
    }
    CColor body;
    ASSERT_TRUE(canvas.GetPixelColor((rect.left + rect.right) / 2, rect.bottom - 6, body));
    EXPECT_LT(body.GetBlue(), 60) << "the panel's navy body";
    EXPECT_TRUE(golden::MatchesGolden(golden::PictureOfFrameColors(canvas), "databuild/skin_drova_dialog"));
    delete screen;
}

} // namespace
