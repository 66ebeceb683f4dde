// The screen settings of the start-up and the activation of the application.
#include "app/GameBase.h"

#include <cmath>

#include "app/GameBaseServices.h"
#include "foundation/system/IniSettings.h"
#include "platform/IniFile.h"

namespace {
// Frames are built only at these depths; anything else would reach frame
// building from a settings file or the command line.
uint32_t ValidBitDepth(int depth)
{
    return (depth == 8 || depth == 16 || depth == 24 || depth == 32) ? uint32_t(depth) : 32;
}
}

void CGameBase::ApplyVideoSettings(bool keepFrameDepth)
{
    CGameBaseServices& services = GetGameBaseServices();
    const CIniSection& options = GetOptionsIniSection();
    const char* file = options.m_Path;
    const char* section = options.m_Section;
    const platform::ProfileReadScope readTogether;

    // Written back so the file shows them; the screen frame has its own size.
    const int width = ReadIniInt(file, section, "Screen Width", 800);
    const int height = ReadIniInt(file, section, "Screen Height", 600);
    const SIniIntValue sizes[] = { { "Screen Width", width }, { "Screen Height", height } };
    WriteIniInts(file, section, sizes, 2);

    int depth = ReadIniInt(file, section, "Screen Bit Depth", 32);
    depth = services.GetCommandLineInt("/ScreenBitDepth", depth);
    const uint32_t bitDepth = ValidBitDepth(depth);

    services.MarkDirect3DDeviceReady();
    services.SetFrameBitDepth(32);
    if (ReadIniInt(file, section, "Full Screen", 1) != 0)
        services.SetFullScreenMode();
    else
        services.SetWindowedMode();
    if (!keepFrameDepth)
        services.SetFrameBitDepth(bitDepth);

    float brightness = ReadIniFloat(file, section, "Screen Brightness", 1.0f);
    if (!std::isfinite(brightness))
        brightness = 1.0f;
    else if (brightness < 0.0f)
        brightness = 0.0f;
    services.SetScreenBrightness(brightness);
}

bool CGameBase::OnActivate(bool active)
{
    if (uint8_t(active) == m_ActivationState)
        return false;
    CGameBaseServices& services = GetGameBaseServices();
    services.ClearKeyboard();
    if (active) {
        services.UseDrawnCursor();
        services.ApplySoundSettings();
    } else {
        services.UseSystemCursor();
    }
    m_ActivationState = active;
    return true;
}
