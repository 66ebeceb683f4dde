// The settings file lies in the player's folder and may have been edited by
// hand, cut short or replaced by anything. It is read through the profile
// layer and its values go straight into the code that uses them: the sound
// settings and the sound options window, window layouts and column widths,
// and the start-up's video settings. Whatever the file holds, nothing may
// crash or overflow, and what reaches the device, the music player, the
// screen and the windows stays within what they can take.
//
// Sections read: "Options" (sound and video), "Fuzz Window" (a window's
// layout, "Col0" and "Col1" column widths of its header), "Fuzz Tool" (a
// window without a parent).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzWorkFolder.h"
#include "ToolkitFuzzSupport.h"
#include "app/GameBaseTestSupport.h"
#include "app/VideoOptions.h"
#include "foundation/system/IniSettings.h"
#include "foundation/text/String.h"
#include "platform/IniFile.h"
#include "sound/MusicPlayer.h"
#include "sound/SoundDevice.h"
#include "sound/SoundDeviceDS.h"
#include "sound/SoundSettings.h"
#include "sound/SoundStream.h"
#include "ui/controls/Header.h"
#include "ui/controls/Slider.h"
#include "ui/dialogs/SoundOptions.h"

namespace {

// The start-up's services, checking what the video settings hand over.
class CheckingServices : public gamebase_test::RecordingServices {
public:
    void SetScreenBrightness(float brightness) override
    {
        if (!std::isfinite(brightness) || brightness < 0.0f)
            __builtin_trap();
        const uint32_t position = CVideoOptions::SliderPositionOf(brightness);
        if (position > CVideoOptions::kSliderMaximum)
            __builtin_trap();
    }
    void SetFrameBitDepth(uint32_t depth) override
    {
        if (depth != 8 && depth != 16 && depth != 24 && depth != 32)
            __builtin_trap();
    }
};

void ApplySound()
{
    CSoundDevice& device = GetSoundDevice();
    ApplySoundSettings();
    if (device.GetMasterLevel() < -10000 || device.GetMasterLevel() > 0)
        __builtin_trap();
    if (!(device.GetEffectsFactor() >= 0.0f && device.GetEffectsFactor() <= 1.0f))
        __builtin_trap();
    // A fade runs from the music volume down by a third of the range.
    CMusicPlayer& player = *GetMusicPlayer();
    player.StartFade(2.0f);
    player.Tick(1.0f);
    player.Update();
    player.StartFade(0.0f);
}

void CheckSlider(const CJSlider* slider)
{
    if (slider && slider->GetValue() > CSoundOptions::kSliderMaximum)
        __builtin_trap();
}

void UseInWindows()
{
    fuzz::ResetToolkitForFuzzing();
    const CIniSection& options = GetOptionsIniSection();
    SetToolkitSettingsFile(options.m_Path);
    fuzz::RootWindow root;

    auto* sound = new CSoundOptions(&root);
    root.AddChild(sound, kPlaceTopLeft);
    CheckSlider(sound->GetMasterSlider());
    CheckSlider(sound->GetEffectsSlider());
    CheckSlider(sound->GetMusicSlider());

    auto* window = new CJWindow(&root, "window");
    window->SetRect({ 10, 10, 200, 150 });
    root.AddChild(window, kPlaceNone);
    window->LoadLayout("Fuzz Window", true);
    auto* header = new CJHeader(window);
    window->AddChild(header, kPlaceTopLeft);
    header->AddColumn(CJString("Col0"), 60);
    header->AddColumn(CJString("Col1"), 40);
    header->SetColumnResizable(1, false);
    header->LoadColumnWidths();
    header->LayoutColumns();

    // A window of its own, held to the screen by the main window's size.
    CJWindow tool(nullptr, "tool");
    tool.SetRect({ 0, 0, 100, 80 });
    GetToolkitState().m_pMainScreenWindow = &root;
    tool.LoadLayout("Fuzz Tool", true);
    GetToolkitState().m_pMainScreenWindow = nullptr;
    const CRect& rect = tool.GetRect();
    if (rect.right < rect.left || rect.bottom < rect.top)
        __builtin_trap();
    SetToolkitSettingsFile("");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_bReady = [] {
        const std::string path = fuzz::WorkFolder::Get().Path() + "/Game.CFG";
        GetOptionsIniSection().SetFileName(path.c_str());
        CSoundDeviceDS::SetBackendKind(platform::audio::BackendKind::NullManual);
        GetSoundDevice().Open();
        // The music stream refills on this thread, whatever the inputs say.
        fuzz::WorkFolder::Get().Write("Game.CFG", std::string("[Options]\nUse Threaded Stream=0\n"));
        GetMusicPlayer();
        return true;
    }();
    (void)s_bReady;
    if (size > (64u << 10))
        return 0;
    fuzz::WorkFolder::Get().Write("Game.CFG", data, size);
    platform::ClearProfileCache();

    ApplySound();
    UseInWindows();
    // The start-up's video settings (the sizes are written back), as the
    // game applies them; the game is made once, as the program makes it.
    static CheckingServices s_Services;
    static gamebase_test::ScopedServices s_Installed(&s_Services);
    static const std::unique_ptr<gamebase_test::RecordingGame> s_pGame = [] {
        s_Services.settingsFile = GetOptionsIniSection().m_Path;
        return std::make_unique<gamebase_test::RecordingGame>();
    }();
    s_Services.calls.clear();
    s_pGame->ApplyVideoSettings(false);
    platform::ClearProfileCache();
    return 0;
}
