/*
 * Builds three volume rows from the options section of the configuration file and turns later
 * changes of a box or slider into a device or player call plus a write to that file. The
 * constructor converts the stored values to slider positions from 0 to 3333; HandleControl
 * converts back with LevelOf or EffectsFactor. OnCommand is the way in: it closes on the button,
 * otherwise lets HandleControl act, refreshes the dimming if that reports a change, and passes the
 * command on to CMenuWindow. Settings are written as they change, so closing saves nothing.
 */
#include "ui/dialogs/SoundOptions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/system/IniSettings.h"
#include "foundation/text/LocalizableString.h"
#include "platform/IniFile.h"
#include "sound/MusicPlayer.h"
#include "sound/SoundDevice.h"
#include "sound/SoundSettings.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Slider.h"
#include "ui/controls/Static.h"
#include "ui/windows/ToolkitState.h"

namespace {

CLocalizableString g_Title("Sound Options");
CLocalizableString g_MasterVolume("Master Volume");
CLocalizableString g_Mute("Mute");
CLocalizableString g_EffectsVolume("Sfx Volume", "sound effects volume");
CLocalizableString g_MusicVolume("Music Volume");
CLocalizableString g_Done("DONE");
// Registered with the others for the translators; no window shows them.
CLocalizableString g_Voiceovers("Voiceovers", "should the voiceovers play during gameplay");
CLocalizableString g_On("On");
CLocalizableString g_Off("Off");
CLocalizableString g_StereoSelection("Stereo", "stereo/monophonic selection");
CLocalizableString g_Stereo("Stereo", "Stereophonic");
CLocalizableString g_Mono("Mono", "monophonic");
CLocalizableString g_SoundMixing("Sound Mixing", "Sound mixing quality selection");
CLocalizableString g_Best("Best", "more accurate, but more sluggish");
CLocalizableString g_Faster("Faster", "less accurate, but less sluggish");

constexpr const char* kSkinFrameName = "MenuScreen_Button_Sound";
// Master level and music volume are slider - 3333; the effects factor is
// slider / 6666 + 0.5.
constexpr int32_t kLevelOffset = 3333;
constexpr float kEffectsScale = 6666.0f;
// Lies below -3333, the lowest level the slider can give, so a muted master differs from a thumb
// at 0.
constexpr int32_t kMasterMuteLevel = -10000;
constexpr int32_t kDoneButtonGapUnits = 8;

const char* IniFile()
{
    return GetOptionsIniSection().m_Path;
}

const char* IniSection()
{
    return GetOptionsIniSection().m_Section;
}

// Stored values outside the slider's range (a hand-edited file, or a factor
// not yet clamped at start-up) put the thumb at the nearer end.
uint32_t SliderPosition(double value)
{
    // Written as a negated test so that a NaN also ends up at 0.
    if (!(value > 0.0))
        return 0;
    // lround returns long and std::min needs two arguments of one type, hence the cast. A value of
    // 1666.5 becomes 1667, and 4000 becomes 3333.
    return uint32_t(std::min(std::lround(value), long(CSoundOptions::kSliderMaximum)));
}

float EffectsFactor(uint32_t sliderValue)
{
    // Inverse of the effects conversion in the constructor: position 0 gives 0.5 and 3333 gives
    // 1.0.
    return float(sliderValue) / kEffectsScale + kMinEffectsFactor;
}

int32_t LevelOf(uint32_t sliderValue)
{
    // The cast comes first to keep the subtraction signed: 0 gives -3333, 2333 gives -1000 and
    // 3333 gives 0.
    return int32_t(sliderValue) - kLevelOffset;
}

bool IsChecked(const CJCheckBox* box)
{
    return box && box->GetChecked() != 0;
}

} // namespace

CSoundOptions::CSoundOptions(CJWindow* parent)
    : CMenuWindow(parent, g_Title.GetText())
{
    SetSkinFrameByName(kSkinFrameName);
    // Stays open until the constructor ends, so it also spans the mute flags read in the row loop.
    const platform::ProfileReadScope readTogether;
    const char* file = IniFile();
    const char* section = IniSection();

    // Holds the addresses of the member pointers, so one loop can create a row's children and
    // store them in the right members.
    struct Row {
        const CLocalizableString& m_Label;
        CJStatic** m_ppLabel;
        CJCheckBox** m_ppMute;
        CJSlider** m_ppSlider;
        const char* m_MuteKey;
        double m_Value;
    };
    // The three values are stored in different units. Master is already a slider position, effects
    // is a factor (0.75 becomes 1666.5), and music is a level (-1000 becomes 2333). HandleControl
    // must write each in the same unit.
    const double master = ReadIniInt(file, section, kMasterVolumeKey, kDefaultMasterVolume);
    const double effects
        = (double(ReadIniFloat(file, section, kEffectsVolumeKey, kDefaultEffectsFactor)) - kMinEffectsFactor) * kEffectsScale;
    const double music = double(ReadIniInt(file, section, kMusicVolumeKey, kDefaultMusicVolume)) + kLevelOffset;
    const Row rows[] = {
        { g_MasterVolume, &m_pMasterLabel, &m_pMasterMute, &m_pMasterSlider, kMasterMuteKey, master },
        { g_EffectsVolume, &m_pEffectsLabel, &m_pEffectsMute, &m_pEffectsSlider, kEffectsMuteKey, effects },
        { g_MusicVolume, &m_pMusicLabel, &m_pMusicMute, &m_pMusicSlider, kMusicMuteKey, music },
    };
    CJStatic* previousLabel = nullptr;
    for (const Row& row : rows) {
        CJStatic* label = new CJStatic(this, row.m_Label.GetText());
        // Later labels are placed against the label above, because the child added last is that
        // row's slider.
        if (previousLabel)
            AddChild(label, kPlaceBelowRightAligned, previousLabel);
        else
            AddChild(label, kPlaceTopLeft);
        CJCheckBox* mute = new CJCheckBox(this, g_Mute.GetText(), nullptr);
        mute->SetChecked(ReadIniBool(file, section, row.m_MuteKey, false) ? 1 : 0);
        AddChild(mute, kPlaceRightOfPrevious);
        CJSlider* slider = new CJSlider(this, kSliderMaximum + 1, 0);
        // The members are set only after the box and slider have their values; until then
        // HandleControl would recognise neither as a sender.
        slider->SetValue(SliderPosition(row.m_Value), true);
        AddChild(slider, kPlaceRightOfPrevious);
        *row.m_ppLabel = label;
        *row.m_ppMute = mute;
        *row.m_ppSlider = slider;
        previousLabel = label;
    }

    m_pMasterSlider->SetWidth(kSliderWidth);
    ExpandToFitChild(m_pMasterSlider, kDefaultOffset);
    m_pEffectsSlider->SetWidth(kSliderWidth);
    m_pMusicSlider->SetWidth(kSliderWidth);

    // Added after the sliders have their final width, since it is placed relative to the previous
    // child, the music slider.
    m_pDoneButton = new CJButton(this, g_Done.GetText(), nullptr);
    AddChild(m_pDoneButton, kPlaceBelowCentredPrevious, nullptr, kDefaultOffset, kDoneButtonGapUnits);
    // One button fills both roles, so Escape presses it, and Enter does too when the focused
    // control does not take the key.
    SetDefaultButton(m_pDoneButton);
    SetCancelButton(m_pDoneButton);
    AssignShortcutKeys();
    UpdateSliderStates();
}

void CSoundOptions::UpdateSliderStates()
{
    const std::pair<CJCheckBox*, CJSlider*> rows[] = { { m_pMasterMute, m_pMasterSlider },
        { m_pEffectsMute, m_pEffectsSlider }, { m_pMusicMute, m_pMusicSlider } };
    // Works from the boxes alone, not the file, so a box must have its new state before this runs.
    for (const auto& [mute, slider] : rows)
        if (slider)
            slider->SetDimmed(IsChecked(mute));
}

void CSoundOptions::PlaceBelow(CJWindow* reference)
{
    Place(kPlaceBelowCentred, reference, kDefaultOffset, kDefaultOffset, 0);
}

void CSoundOptions::OnCommand(CJWindow* sender, uint32_t code)
{
    // Closing from the "DONE" button is deferred while the scope is open.
    CToolkitDispatchScope scope(this);
    if (sender && sender == m_pDoneButton && code == kCommandActivated) {
        ProcessClose();
        return;
    }
    // Handled commands still go on to the base class; only the closing button returns early.
    if (HandleControl(sender, code))
        UpdateSliderStates();
    CMenuWindow::OnCommand(sender, code);
}

bool CSoundOptions::HandleControl(CJWindow* sender, uint32_t code)
{
    if (!sender)
        return false;
    const char* file = IniFile();
    const char* section = IniSection();
    CSoundDevice& device = GetSoundDevice();

    if (code == kCommandActivated) {
        if (sender == m_pMasterMute) {
            const bool mute = IsChecked(m_pMasterMute);
            WriteIniBool(file, section, kMasterMuteKey, mute);
            // Muting leaves the stored volume and the slider alone, so unmuting can take the level
            // from the thumb again.
            device.SetMasterLevel(mute ? kMasterMuteLevel : LevelOf(m_pMasterSlider->GetValue()));
            return true;
        }
        if (sender == m_pEffectsMute) {
            const bool mute = IsChecked(m_pEffectsMute);
            WriteIniBool(file, section, kEffectsMuteKey, mute);
            // Zero is out of the slider's reach, whose lowest factor is 0.5.
            device.SetEffectsFactor(mute ? 0.0f : EffectsFactor(m_pEffectsSlider->GetValue()));
            return true;
        }
        if (sender == m_pMusicMute) {
            const bool mute = IsChecked(m_pMusicMute);
            WriteIniBool(file, section, kMusicMuteKey, mute);
            GetMusicPlayer()->SetTargetVolume(
                mute ? CSoundStream::kSilentVolume : LevelOf(m_pMusicSlider->GetValue()));
            return true;
        }
        return false;
    }
    if (code != kCommandChanged)
        return false;

    if (sender == m_pMasterSlider) {
        const uint32_t value = m_pMasterSlider->GetValue();
        device.SetMasterLevel(LevelOf(value));
        // Stores the raw position, not the level sent to the device, because the constructor reads
        // it back without an offset.
        WriteIniInt(file, section, kMasterVolumeKey, int32_t(value));
        WriteIniBool(file, section, kMasterMuteKey, false);
        // Clearing the box before returning true lets UpdateSliderStates remove the dimming.
        m_pMasterMute->SetChecked(0);
        return true;
    }
    if (sender == m_pEffectsSlider) {
        const float factor = EffectsFactor(m_pEffectsSlider->GetValue());
        device.SetEffectsFactor(factor);
        WriteIniFloat(file, section, kEffectsVolumeKey, factor);
        WriteIniBool(file, section, kEffectsMuteKey, false);
        m_pEffectsMute->SetChecked(0);
        return true;
    }
    if (sender == m_pMusicSlider) {
        const int32_t volume = LevelOf(m_pMusicSlider->GetValue());
        CMusicPlayer* player = GetMusicPlayer();
        player->SetTargetVolume(volume);
        WriteIniInt(file, section, kMusicVolumeKey, volume);
        WriteIniBool(file, section, kMusicMuteKey, false);
        m_pMusicMute->SetChecked(0);
        // The mute box sets only the target volume; here the stream's own volume is set as well
        // and the player updated in the same call.
        player->GetStream().SetVolume(volume);
        player->Update();
        return true;
    }
    return false;
}
