#include "sound/SoundDeviceDS.h"

#include <memory>

#include "sound/SoundDS.h"

using namespace platform::audio;

namespace {

BackendKind g_backendKind = BackendKind::Sdl;
// Owned here but held raw on purpose: the device is a function-local static
// that may first be asked for while other files register their classes, so
// it can be destroyed after this file's own statics. A plain pointer has no
// destructor of its own and lives until the device lets it go.
AudioDevice* g_output = nullptr;
SoundBuffer* g_primary = nullptr;

// 22,100 Hz, not 22,050: the rate tried when the output refuses 44,100.
constexpr uint32_t kFallbackRate = 22100;

void ReleaseOutput()
{
    if (g_primary) {
        g_primary->Release();
        g_primary = nullptr;
    }
    delete g_output;
    g_output = nullptr;
}

}  // namespace

CSoundDevice& GetSoundDevice()
{
    static CSoundDeviceDS device;
    return device;
}

CSoundDeviceDS::~CSoundDeviceDS() { ReleaseOutput(); }

void CSoundDeviceDS::SetBackendKind(BackendKind kind) { g_backendKind = kind; }

AudioDevice* CSoundDeviceDS::GetOutput() { return g_output; }

SoundBuffer* CSoundDeviceDS::GetPrimaryBuffer() { return g_primary; }

bool CSoundDeviceDS::Open()
{
    m_pPlaying = nullptr;
    if (g_output)
        return true;
    g_output = AudioDevice::Create(g_backendKind).release();
    if (!g_output)
        return false;
    // A device half set up would answer "open" next time without a primary
    // buffer; a failure leaves it closed instead.
    if (!g_output->SetCooperativeLevel()) {
        ReleaseOutput();
        return false;
    }
    BufferDescription description;
    description.flags = kBufferPrimary | kBufferControlVolume;
    g_primary = g_output->CreateSoundBuffer(description);
    if (!g_primary)
        g_primary = g_output->CreateSoundBuffer(description);
    if (!g_primary) {
        ReleaseOutput();
        return false;
    }
    SetPrimaryFormat();
    g_primary->Play(kPlayLooping);
    return true;
}

void CSoundDeviceDS::SetPrimaryFormat()
{
    WaveFormat format;
    g_primary->GetFormat(format);
    format.formatTag = kWaveFormatPcm;
    format.channels = m_Stereo ? 2 : 1;
    format.samplesPerSec = 44100;
    format.bitsPerSample = 16;
    format.blockAlign = static_cast<uint16_t>(format.channels * 2);
    format.avgBytesPerSec = format.blockAlign * format.samplesPerSec;
    format.extraSize = 0;
    if (!g_primary->SetFormat(format)) {
        format.samplesPerSec = kFallbackRate;
        format.avgBytesPerSec = format.blockAlign * format.samplesPerSec;
        g_primary->SetFormat(format);  // nothing better to try
    }
}

void CSoundDeviceDS::Close()
{
    CSoundDevice::Close();
    ReleaseOutput();
}

CSound* CSoundDeviceDS::CreateSound()
{
    auto* sound = new CSoundDS;
    sound->Reset();
    return sound;
}

bool CSoundDeviceDS::SetStereo(bool stereo)
{
    m_Stereo = stereo;
    if (!g_primary)
        return false;
    SetPrimaryFormat();
    return true;
}
