// The options menu and the two option windows it opens, in the game's
// dress, over the built data: the options menu's buttons and its chain, the
// display options' choices (disabled resolution in a window, applied at the
// next update through the framework's mode switches, written to the
// settings), and the sound options' picture mute boxes and nudged rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/system/IniSettings.h"
#include "game/frontend/FrontEndScene.h"
#include "game/frontend/GameDisplayOptions.h"
#include "game/frontend/GameSoundOptions.h"
#include "game/frontend/MenuImages.h"
#include "game/frontend/OptionsMenu.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/screen/DisplaySettings.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "sound/SoundDevice.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/Slider.h"
#include "ui/controls/Static.h"
#include "ui/controls/TabControl.h"

namespace game_test {
namespace {

// The framework's mode switches, noted; each sets the screen's mode flag
// as a successful switch would.
class ModeSwitchingServices : public PresentingServices {
public:
    // Besides noting the call it sets the flag, because the display options enable their
    // resolution controls by the screen's mode, and the tests check those controls after the
    // switch.
    void SetFullScreenMode() override
    {
        m_Switches.push_back("full screen");
        GetScreenFrame().m_bFullScreen = true;
    }
    void SetWindowedMode() override
    {
        m_Switches.push_back("windowed");
        GetScreenFrame().m_bFullScreen = false;
    }
    // The switches in call order, until TakeSwitches empties the list.
    std::vector<std::string> m_Switches;
};

class OptionsMenus : public FrontEndScene {
protected:
    void SetUp() override
    {
        FrontEndScene::SetUp();
        // Comes after the base SetUp, so that from here on a mode switch asked for by a window
        // lands in m_ModeServices.
        SetGameBaseServices(&m_ModeServices);
    }
    void TearDown() override
    {
        // m_ModeServices dies with this fixture, so the services pointer goes back to the base
        // scene's object before the rest of the teardown runs.
        SetGameBaseServices(&m_Services);
        // The flag belongs to the shared screen frame; left set, it would start the next test in
        // full screen.
        GetScreenFrame().m_bFullScreen = false;
        FrontEndScene::TearDown();
    }
    // Gives back otherwise when the key is not stored. The tests pass -1, which neither setting
    // uses, so a stored 0 can be told from a missing entry.
    static int ReadOption(const char* key, int otherwise)
    {
        const CIniSection& options = GetOptionsIniSection();
        return ReadIniInt(options.m_Path, options.m_Section, key, otherwise);
    }
    static void WriteOption(const char* key, int value)
    {
        const CIniSection& options = GetOptionsIniSection();
        WriteIniInt(options.m_Path, options.m_Section, key, value);
    }
    // Swapping leaves the noted list empty, so each call returns just the switches made since the
    // one before.
    std::vector<std::string> TakeSwitches()
    {
        std::vector<std::string> switches;
        switches.swap(m_ModeServices.m_Switches);
        return switches;
    }

    ModeSwitchingServices m_ModeServices;
};

constexpr const char* kDesktopKey = "Full screen uses Desktop Resolution";

TEST_F(OptionsMenus, TheOptionsMenuOpensBothWindowsInItsPlaceAndBackReturns)
{
    // A plain menu window at the bottom of the chain, there to show that leaving the options menu
    // uncovers whatever opened it.
    auto* previous = Open(new CMenuWindow(Screen(), "Before"));
    auto* options = new COptionsMenu(previous);
    previous->OpenSubMenu(options, true);
    RunFrame();
    EXPECT_EQ(options->GetTitle(), "Main Menu");
    EXPECT_EQ(options->GetDisplayOptionsButton()->GetTitle(), "Display Options");
    EXPECT_EQ(options->GetSoundOptionsButton()->GetTitle(), "Sound Options");
    EXPECT_EQ(options->GetBackButton()->GetTitle(), "Back");
    EXPECT_EQ(options->GetDisplayOptionsButton()->GetWidth(), options->GetSoundOptionsButton()->GetWidth());
    // Back is both default and cancel button, so Enter and Escape both leave the menu; the end of
    // this test relies on that for Escape.
    EXPECT_EQ(options->GetDefaultButton(), options->GetBackButton());
    EXPECT_EQ(options->GetCancelButton(), options->GetBackButton());

    ClickOn(options->GetDisplayOptionsButton());
    auto* display = Front<CGameDisplayOptions>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(Front<COptionsMenu>(), nullptr) << "held behind the display options";
    ClickOn(display->GetDoneButton());
    EXPECT_EQ(Front<CGameDisplayOptions>(), nullptr);
    ASSERT_EQ(Front<COptionsMenu>(), options);

    ClickOn(options->GetSoundOptionsButton());
    auto* sound = Front<CGameSoundOptions>();
    ASSERT_NE(sound, nullptr);
    // The display options were left by their Done button; here Escape is tried as the other way
    // out.
    PressKey(SDL_SCANCODE_ESCAPE);
    RunFrame();
    EXPECT_EQ(Front<CGameSoundOptions>(), nullptr);
    ASSERT_EQ(Front<COptionsMenu>(), options);

    // The sound options are gone by now, so this second Escape reaches the options menu itself and
    // closes it.
    PressKey(SDL_SCANCODE_ESCAPE);
    RunFrame();
    EXPECT_EQ(Front<COptionsMenu>(), nullptr);
    EXPECT_EQ(Front<CMenuWindow>(), previous);
}

TEST_F(OptionsMenus, InAWindowTheResolutionIsDisabledAndStretchedIsChecked)
{
    // Even with the desktop's resolution asked for.
    WriteOption(kDesktopKey, 1);
    // Set before the window is made, since it picks its checked and enabled controls from the
    // screen's mode as it opens.
    GetScreenFrame().m_bFullScreen = false;
    auto* display = Open(new CGameDisplayOptions(Screen()));
    EXPECT_EQ(display->GetFullScreenButton()->GetChecked(), 0);
    EXPECT_EQ(display->GetWindowedButton()->GetChecked(), 1);
    EXPECT_FALSE(display->GetResolutionLabel()->IsEnabled());
    EXPECT_FALSE(display->GetLetterboxedButton()->IsEnabled());
    EXPECT_FALSE(display->GetStretchedButton()->IsEnabled());
    // The stored 1 would select Letterboxed in full screen. In a window the radios show Stretched
    // whatever is stored.
    EXPECT_EQ(display->GetLetterboxedButton()->GetChecked(), 0);
    EXPECT_EQ(display->GetStretchedButton()->GetChecked(), 1);
    EXPECT_EQ(display->GetLetterboxedButton()->GetTitle(), "Desktop\n(Letterboxed)");
    EXPECT_EQ(display->GetStretchedButton()->GetTitle(), "800 X 600\n(Stretched)");
    // Opening the window only reads the state; showing the choices must not switch the mode.
    EXPECT_TRUE(TakeSwitches().empty());
}

TEST_F(OptionsMenus, AChangedChoiceIsWrittenAndAppliedAtTheNextUpdate)
{
    GetScreenFrame().m_bFullScreen = false;
    auto* display = Open(new CGameDisplayOptions(Screen()));
    // The choice waits for the window's update.
    display->GetFullScreenButton()->Click();
    // Click was called on the button directly, with no frame run since, so the choice can be seen
    // still pending. The ClickOn calls further down need no RunFrame before their checks.
    EXPECT_TRUE(display->IsChanged());
    EXPECT_TRUE(TakeSwitches().empty());
    RunFrame();
    EXPECT_FALSE(display->IsChanged());
    EXPECT_EQ(TakeSwitches(), std::vector<std::string> { "full screen" });
    // Stretched was the checked radio, so full screen is stored with the desktop's resolution off.
    // A result of -1 would mean that nothing had been written.
    EXPECT_EQ(ReadOption(kDesktopKey, -1), 0);
    EXPECT_TRUE(display->GetLetterboxedButton()->IsEnabled());
    EXPECT_TRUE(display->GetStretchedButton()->IsEnabled());
    EXPECT_TRUE(display->GetResolutionLabel()->IsEnabled());
    EXPECT_EQ(display->GetStretchedButton()->GetChecked(), 1);

    // Letterboxed: the desktop's resolution, in full screen again.
    ClickOn(display->GetLetterboxedButton());
    EXPECT_EQ(TakeSwitches(), std::vector<std::string> { "full screen" });
    EXPECT_EQ(ReadOption(kDesktopKey, -1), 1);
    EXPECT_EQ(display->GetLetterboxedButton()->GetChecked(), 1);
    EXPECT_EQ(display->GetStretchedButton()->GetChecked(), 0);

    // Back to a window: the setting stays; the radios show Stretched.
    ClickOn(display->GetWindowedButton());
    EXPECT_EQ(TakeSwitches(), std::vector<std::string> { "windowed" });
    EXPECT_EQ(ReadOption(kDesktopKey, -1), 1);
    EXPECT_FALSE(display->GetLetterboxedButton()->IsEnabled());
    EXPECT_EQ(display->GetStretchedButton()->GetChecked(), 1);
    // A window reopened in full screen finds Letterboxed.
    GetScreenFrame().m_bFullScreen = true;
    // The flag was set by hand, without a click, so the controls have to be told to read the mode
    // and the setting again. Full screen with the stored 1 gives Letterboxed.
    display->RefreshControls();
    EXPECT_EQ(display->GetLetterboxedButton()->GetChecked(), 1);
}

TEST_F(OptionsMenus, TheDisplayOptionsWearTheGamesSliderAndWindowIcon)
{
    // The base window is opened first as a yardstick. Its measures are copied out before
    // ProcessClose, and the checks below compare against them instead of fixed pixel positions.
    CVideoOptions* plain = Open(new CVideoOptions(Screen()));
    const CRect plainSlider = plain->GetBrightnessSlider()->GetRect();
    const int32_t plainWidth = plain->GetWidth();
    const int32_t plainPageWidth = plain->GetGeneralPage()->GetWidth();
    plain->ProcessClose();
    auto* display = Open(new CGameDisplayOptions(Screen()));
    SavePicture("game_display_options");
    CJSlider* slider = display->GetBrightnessSlider();
    EXPECT_EQ(slider->GetTrackImage(), GetMenuImage("MenuScreen_Slider"));
    EXPECT_EQ(slider->GetThumbImage(), GetMenuImage("MenuScreen_SliderBar"));
    EXPECT_EQ(slider->GetRect().top, plainSlider.top - 2);
    EXPECT_GT(display->GetSkinFrameIndex(), 0);
    // At least, not exactly, the extra width: the window may come out wider than that, but never
    // narrower.
    EXPECT_GE(display->GetWidth(), plainWidth + CGameDisplayOptions::kExtraWidth);
    EXPECT_GE(display->GetGeneralPage()->GetWidth(), plainPageWidth + CGameDisplayOptions::kExtraWidth);
    // The Resolution label under the Type label's left edge, below Full Screen.
    EXPECT_EQ(display->GetResolutionLabel()->GetRect().left, display->GetTypeLabel()->GetRect().left);
    EXPECT_GE(display->GetResolutionLabel()->GetRect().top, display->GetFullScreenButton()->GetRect().bottom);
    // Done below the tab control.
    EXPECT_GE(display->GetDoneButton()->GetRect().top, display->GetTabControl()->GetRect().bottom);
}

// The rows' labels, which the windows keep to themselves.
template <class Window> class WithLabels : public Window {
public:
    explicit WithLabels(CJWindow* parent)
        : Window(parent)
    {
    }
    // Row 0 is master, 1 effects, and any other number music; Mute and Slider follow the same
    // order. The members need this-> because the base class depends on the template parameter, and
    // a bare name would not be looked up there.
    CJStatic* Label(int row) const
    {
        return row == 0 ? this->m_pMasterLabel : row == 1 ? this->m_pEffectsLabel : this->m_pMusicLabel;
    }
    CJCheckBox* Mute(int row) const
    {
        return row == 0 ? this->m_pMasterMute : row == 1 ? this->m_pEffectsMute : this->m_pMusicMute;
    }
    CJSlider* Slider(int row) const
    {
        return row == 0 ? this->m_pMasterSlider : row == 1 ? this->m_pEffectsSlider : this->m_pMusicSlider;
    }
};

TEST_F(OptionsMenus, TheSoundOptionsMuteWithPictureBoxesInNudgedRows)
{
    const CIniSection& options = GetOptionsIniSection();
    // Stored before either window opens, so both start with only the effects row muted. The loop
    // below expects just row 1 checked.
    WriteIniBool(options.m_Path, options.m_Section, "SFx Mute", true);
    auto* plain = Open(new WithLabels<CSoundOptions>(Screen()));
    struct Row {
        CRect m_Label, m_Mute, m_Slider;
    };
    // The plain window's rectangles, kept by value so that they can still be compared once that
    // window has closed.
    Row before[3];
    for (int row = 0; row < 3; ++row)
        before[row]
            = { plain->Label(row)->GetRect(), plain->Mute(row)->GetRect(), plain->Slider(row)->GetRect() };
    const int32_t plainWidth = plain->GetWidth();
    plain->ProcessClose();

    auto* sound = Open(new WithLabels<CGameSoundOptions>(Screen()));
    SavePicture("game_sound_options");
    EXPECT_EQ(sound->GetWidth(), plainWidth + CGameSoundOptions::kExtraWidth);
    // 20 pixels less tall, then grown again to hold Done below the lowered rows.
    EXPECT_LE(sound->GetDoneButton()->GetRect().bottom, sound->GetHeight());
    // The cast counts picture boxes too, as they are check boxes themselves. If the plain boxes
    // were still children beside them, the count would be 6.
    int checkBoxes = 0;
    for (CJWindow* child = sound->GetFirstChild(); child; child = child->GetNextSibling())
        checkBoxes += dynamic_cast<CJCheckBox*>(child) ? 1 : 0;
    EXPECT_EQ(checkBoxes, 3) << "the plain boxes are gone";
    struct Nudge {
        int32_t m_LabelDown, m_MuteDown, m_SliderDown;
    };
    // Pixels each control sits lower than in the plain window, by row. In row 1, a plain mute box
    // with its top at 100 has to end up at 121, and a slider at 100 at 119.
    const Nudge nudges[3] = { { 10, 9, 7 }, { 16, 21, 19 }, { 15, 19, 17 } };
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        // Mute reads the base class's own pointer, so a successful cast shows that the pointer now
        // leads to the picture box, and that the base code working through it reaches the new box.
        auto* box = dynamic_cast<CJImageCheckBox*>(sound->Mute(row));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetTitle(), "Mute");
        EXPECT_EQ(box->GetParent(), sound);
        EXPECT_EQ(sound->Label(row)->GetRect().top, before[row].m_Label.top + nudges[row].m_LabelDown);
        // The sideways shifts are the same in all three rows, 4 pixels left for the box and 5
        // right for the slider; only the downward ones differ by row.
        EXPECT_EQ(box->GetRect().left, before[row].m_Mute.left - 4);
        EXPECT_EQ(box->GetRect().top, before[row].m_Mute.top + nudges[row].m_MuteDown);
        CJSlider* slider = sound->Slider(row);
        EXPECT_EQ(slider->GetRect().left, before[row].m_Slider.left + 5);
        EXPECT_EQ(slider->GetRect().top, before[row].m_Slider.top + nudges[row].m_SliderDown);
        EXPECT_EQ(slider->GetTrackImage(), GetMenuImage("MenuScreen_Slider"));
        EXPECT_EQ(slider->GetThumbImage(), GetMenuImage("MenuScreen_SliderBar"));
        // The stored mute comes back in the picture box.
        EXPECT_EQ(box->GetChecked(), row == 1 ? 1 : 0);
    }
    // The picture box mutes as the plain one did.
    ClickOn(sound->GetMasterMuteBox());
    // The master row was unchecked in the loop above, so one click must check it. The next two
    // checks follow the click through to the stored setting and the dimmed slider.
    EXPECT_EQ(sound->GetMasterMuteBox()->GetChecked(), 1);
    EXPECT_TRUE(ReadIniBool(options.m_Path, options.m_Section, "Master Mute", false));
    EXPECT_TRUE(sound->GetMasterSlider()->IsDimmed());
    // Music is the lowest row and its slider moved down 17 pixels, so Done has to have moved as
    // well to stay clear of it.
    EXPECT_GE(sound->GetDoneButton()->GetRect().top, sound->GetMusicSlider()->GetRect().bottom);
}

} // namespace
} // namespace game_test
