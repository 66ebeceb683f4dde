// The sound options window through pushed SDL events, with the null audio
// output and a configuration file of its own: dragging a slider writes and
// applies its setting at once and unmutes its row, the mute boxes write
// and apply theirs, a muted row's slider is drawn dimmed and still moves,
// and "DONE" closes the window. Then its picture under the alpha look.
#include "ui/dialogs/SoundOptions.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/FileNames.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/system/IniSettings.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "sound/MusicPlayer.h"
#include "sound/SoundDevice.h"
#include "sound/SoundDeviceDS.h"
#include "sound/SoundTestSupport.h"
#include "support/GoldenImage.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Slider.h"
#include "ui/skins/AlphaSkinBorder.h"
#include "ui/skins/AlphaTheme.h"
#include "ui/support/UiScene.h"
#include "ui/windows/ScreenWindow.h"

namespace ui_test {
namespace {

class SoundOptionsTest : public UiSceneTest {
protected:
    void SetUp() override
    {
        UiSceneTest::SetUp();
        m_SavedIni = GetOptionsIniSection();
        GetOptionsIniSection().SetFileName((m_Work.Path() + "/Game.CFG").c_str());
        // Refills on this thread, from the player's updates.
        Write("Use Threaded Stream", "0");
        m_Work.Write("Data/Music/Theme.wav", soundtest::PcmWave(1, 44100, std::vector<int16_t>(44100, 1000)));
        SetDataFolder("Data");
        CSoundDeviceDS::SetBackendKind(platform::audio::BackendKind::NullManual);
        m_Device.SetMasterLevel(0);
        m_Device.SetEffectsFactor(1.0f);
        ASSERT_TRUE(m_Device.Open());
    }
    void TearDown() override
    {
        UiSceneTest::TearDown();
        m_Device.StopAllSounds();
        m_Device.Close();
        m_Device.SetMasterLevel(0);
        m_Device.SetEffectsFactor(1.0f);
        GetOptionsIniSection() = m_SavedIni;
    }

    void Write(const char* key, const char* value)
    {
        WriteIniString(GetOptionsIniSection().m_Path, GetOptionsIniSection().m_Section, key, value);
    }
    std::string Stored(const char* key)
    {
        char value[64] = "<none>";
        ReadIniString(GetOptionsIniSection().m_Path, GetOptionsIniSection().m_Section, key, value, sizeof value);
        return value;
    }
    CSoundOptions* Open()
    {
        auto* window = new CSoundOptions(Screen());
        Place(window, { 20, 20, 20 + window->GetWidth(), 20 + window->GetHeight() });
        RunFrame();
        return window;
    }
    static CPoint Centre(const CRect& rect) { return { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 }; }
    void ClickOn(CJWindow* window)
    {
        const CPoint centre = Centre(window->GetScreenRect());
        Click(centre.x, centre.y);
    }
    // Press on the thumb, move by dx, release; a frame after each.
    void DragThumb(CJSlider* slider, int32_t dx)
    {
        CRect thumb = slider->GetThumbRect();
        const CRect& screen = slider->GetScreenRect();
        const CPoint from = Centre({ screen.left + thumb.left, screen.top + thumb.top, screen.left + thumb.right,
            screen.top + thumb.bottom });
        MoveTo(from.x, from.y);
        PressButton();
        RunFrame();
        MoveTo(from.x + dx, from.y);
        RunFrame();
        ReleaseButton();
        RunFrame();
    }
    bool IsOnScreen(const CJWindow* window) const
    {
        for (CJWindow* child = Screen()->GetFirstChild(); child; child = child->GetNextSibling())
            if (child == window)
                return true;
        return false;
    }
    // The slider's pixels on the last frame.
    std::vector<uint32_t> PixelsOf(CJWindow* window)
    {
        std::vector<uint32_t> pixels;
        const CRect& rect = window->GetScreenRect();
        for (int32_t y = rect.top; y < rect.bottom; ++y)
            for (int32_t x = rect.left; x < rect.right; ++x)
                pixels.push_back(Pixel(x, y));
        return pixels;
    }

    zipfixture::ScopedWorkFolder m_Work;
    CIniSection m_SavedIni;
    CSoundDevice& m_Device = GetSoundDevice();
};

TEST_F(SoundOptionsTest, ReadsTheSettingsIntoItsRows)
{
    Write("Master Volume", "2000");
    Write("SFx Voume", "0.75");
    Write("SFx Mute", "1");
    CSoundOptions* window = Open();
    EXPECT_STREQ(window->GetTitleText(), "Sound Options");
    EXPECT_EQ(window->GetMasterSlider()->GetValue(), 2000u);
    EXPECT_EQ(window->GetEffectsSlider()->GetValue(), 1667u) << "round(0.25 x 6666)";
    EXPECT_EQ(window->GetMusicSlider()->GetValue(), 2221u) << "the default -1112 + 3333";
    EXPECT_EQ(window->GetMasterSlider()->GetCount(), 3334u) << "0..3333";
    EXPECT_EQ(window->GetEffectsMuteBox()->GetChecked(), 1);
    EXPECT_EQ(window->GetMasterMuteBox()->GetChecked(), 0);
    EXPECT_TRUE(window->GetEffectsSlider()->IsDimmed());
    EXPECT_FALSE(window->GetMasterSlider()->IsDimmed());
    for (CJSlider* slider : { window->GetMasterSlider(), window->GetEffectsSlider(), window->GetMusicSlider() })
        EXPECT_EQ(slider->GetWidth(), 125);
    EXPECT_EQ(window->GetDefaultButton(), window->GetDoneButton());
    EXPECT_EQ(window->GetCancelButton(), window->GetDoneButton());
    window->Close();

    // Stored values outside the sliders' ranges put the thumbs at the ends.
    Write("Master Volume", "-50");
    Write("SFx Voume", "0.2");
    Write("Music Volume", "900");
    window = Open();
    EXPECT_EQ(window->GetMasterSlider()->GetValue(), 0u);
    EXPECT_EQ(window->GetEffectsSlider()->GetValue(), 0u);
    EXPECT_EQ(window->GetMusicSlider()->GetValue(), 3333u);
}

TEST_F(SoundOptionsTest, DraggingTheMusicSliderWritesUnmutesAndIsHeardAtOnce)
{
    CMusicPlayer* player = GetMusicPlayer();
    player->SetTargetVolume(-1112);
    player->SetNextTrack(nullptr);
    player->Update();
    ASSERT_TRUE(player->GetStream().IsActive());
    CSoundOptions* window = Open();
    CJSlider* slider = window->GetMusicSlider();

    // Muted: the target drops to silence and the slider is drawn dimmed.
    const std::vector<uint32_t> plain = PixelsOf(slider);
    ClickOn(window->GetMusicMuteBox());
    EXPECT_EQ(Stored("Music Mute"), "1");
    EXPECT_EQ(player->GetTargetVolume(), -3333);
    EXPECT_TRUE(slider->IsDimmed());
    EXPECT_NE(PixelsOf(slider), plain) << "a dimmed slider looks different";

    // It still moves; the move unmutes the row and is heard in the same update.
    const uint32_t before = slider->GetValue();
    DragThumb(slider, -30);
    const uint32_t value = slider->GetValue();
    EXPECT_LT(value, before);
    const int32_t volume = int32_t(value) - 3333;
    EXPECT_EQ(Stored("Music Volume"), std::to_string(volume));
    EXPECT_EQ(Stored("Music Mute"), "0");
    EXPECT_EQ(window->GetMusicMuteBox()->GetChecked(), 0);
    EXPECT_FALSE(slider->IsDimmed());
    EXPECT_EQ(player->GetTargetVolume(), volume);
    EXPECT_EQ(player->GetStream().GetVolume(), volume);
    EXPECT_EQ(player->GetStream().GetBufferLevel(), volume) << "master level 0";
    EXPECT_TRUE(player->GetStream().IsActive());
    EXPECT_EQ(PixelsOf(slider).size(), plain.size());
}

TEST_F(SoundOptionsTest, EffectsAtZeroAreHalfLoudAndMasterMuteSilences)
{
    CSoundOptions* window = Open();
    DragThumb(window->GetEffectsSlider(), -400);
    EXPECT_EQ(window->GetEffectsSlider()->GetValue(), 0u);
    EXPECT_EQ(m_Device.GetEffectsFactor(), 0.5f);
    EXPECT_EQ(Stored("SFx Voume"), "0.5");
    EXPECT_EQ(Stored("SFx Volume"), "<none>") << "the key keeps its spelling";
    EXPECT_EQ(Stored("SFx Mute"), "0");

    ClickOn(window->GetEffectsMuteBox());
    EXPECT_EQ(m_Device.GetEffectsFactor(), 0.0f);
    EXPECT_EQ(Stored("SFx Mute"), "1");

    DragThumb(window->GetMasterSlider(), -20);
    const int32_t level = int32_t(window->GetMasterSlider()->GetValue()) - 3333;
    EXPECT_LT(level, 0);
    EXPECT_EQ(m_Device.GetMasterLevel(), level);
    EXPECT_EQ(Stored("Master Volume"), std::to_string(level + 3333));
    ClickOn(window->GetMasterMuteBox());
    EXPECT_EQ(m_Device.GetMasterLevel(), -10000);
    EXPECT_EQ(Stored("Master Mute"), "1");
    ClickOn(window->GetMasterMuteBox());
    EXPECT_EQ(m_Device.GetMasterLevel(), level) << "unmuted: the slider's level again";
    EXPECT_EQ(Stored("Master Mute"), "0");
}

TEST_F(SoundOptionsTest, DoneClosesTheWindowAndPlaceBelowCentresIt)
{
    CSoundOptions* window = Open();
    auto* reference = new CJWindow(Screen());
    Place(reference, { 100, 30, 300, 60 });
    window->PlaceBelow(reference);
    EXPECT_EQ(window->GetRect().left, (640 - window->GetWidth()) / 2);
    EXPECT_EQ(window->GetRect().top, 60 + Screen()->GetVerticalSpacing());

    ClickOn(window->GetDoneButton());
    EXPECT_FALSE(IsOnScreen(window));

    // Escape presses "DONE" as the cancel button.
    window = Open();
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(IsOnScreen(window));
}

// The alpha look of the scene with a window frame, and the sound icon as a
// sequence of its own data folder.
class SoundOptionsPictureTest : public SoundOptionsTest {
protected:
    SoundOptionsPictureTest()
    {
        m_SceneOptions.m_Theme = UiTheme::Alpha;
        m_SceneOptions.m_Width = 320;
        m_SceneOptions.m_Height = 240;
    }
    void SetUp() override
    {
        SoundOptionsTest::SetUp();
        CAlphaSkinData* options = AlphaTheme()->m_pOptions.Get();
        auto* frame = new CAlphaSkinBorder();
        frame->m_BackgroundTexture = m_Images.m_Texture;
        frame->m_TopLeftAlpha = frame->m_BottomRightAlpha = m_Images.m_CornerAlpha;
        frame->m_TopCenterDecal = m_Images.m_Decal;
        options->m_pWindowBorder.Reset(frame);
        // The sequence's hot spot is the icon's centre: it sits in the title bar.
        options->m_IconOffset = CPoint { 12, 10 };

        // Sequence 0 stands for "no icon": a placeholder takes that index.
        std::filesystem::create_directories(m_Work.Path() + "/Data/Resources/-0 Placeholder");
        const std::string folder = m_Work.Path() + "/Data/Resources/-MenuScreen_Button_Sound";
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(golden::WritePng(SoundIcon(), folder + "/Sound.png"));
        InitialiseSequenceList();
    }
    void TearDown() override
    {
        SoundOptionsTest::TearDown();
        GetSequenceList().RemoveAll();
    }
    // 16 x 16: a speaker and two sound waves on a clear ground.
    static golden::Picture SoundIcon()
    {
        golden::Picture icon { 16, 16, std::vector<uint32_t>(256, 0) };
        auto set = [&icon](int x, int y, uint32_t argb) { icon.pixels[size_t(y * 16 + x)] = argb; };
        for (int y = 6; y < 10; ++y)
            for (int x = 1; x < 4; ++x)
                set(x, y, 0xFFE0E0E0);
        for (int x = 4; x < 8; ++x)
            for (int y = 6 - (x - 3); y < 10 + (x - 3); ++y)
                set(x, y, 0xFFE0E0E0);
        for (int y = 5; y < 11; ++y)
            set(10, y, 0xFFFFC040);
        for (int y = 3; y < 13; ++y)
            set(13, y, 0xFFFFC040);
        return icon;
    }
};

TEST_F(SoundOptionsPictureTest, Golden)
{
    CSoundOptions* window = new CSoundOptions(Screen());
    ASSERT_GT(window->GetSkinFrameIndex(), 0) << "the icon sequence was found";
    Place(window, { 16, 12, 16 + window->GetWidth(), 12 + window->GetHeight() });
    RunFrame();
    // The music row muted (dimmed), the effects slider moved, the pointer on "DONE".
    ClickOn(window->GetMusicMuteBox());
    DragThumb(window->GetEffectsSlider(), -40);
    const CPoint done = Centre(window->GetDoneButton()->GetScreenRect());
    MoveTo(done.x, done.y);
    RunFrame();
    // The speaker's body (icon pixels 1..3, 6..9) at window (12, 10) less the centre (8, 8).
    EXPECT_EQ(Pixel(16 + 12 - 8 + 2, 12 + 10 - 8 + 7), 0xE0E0E0u);
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "ui/sound_options"));
}

} // namespace
} // namespace ui_test
