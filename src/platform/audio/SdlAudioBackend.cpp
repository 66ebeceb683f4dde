/*
 * Plays the mix through an SDL audio device whose callback pulls from the mixer on SDL's own
 * thread. Open starts the SDL audio subsystem and configures the first device; the destructor
 * undoes both in reverse order. A change of format closes the device and opens a new one, and
 * m_Running carries the running state across.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include "platform/audio/Mixer.h"
#include "platform/audio/QuietAlsa.h"

namespace platform::audio {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::shared_ptr<Mixer> mixer, uint32_t rate,
                                                       uint16_t channels)
{
    // Before SDL looks for a sound card through ALSA.
    QuietenAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;
    // Owned from here on, so when Configure fails the destructor also gives back the audio
    // subsystem.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(std::move(mixer)));
    if (!backend->Configure(rate, channels))
        return nullptr;
    return backend;
}

SdlAudioBackend::SdlAudioBackend(std::shared_ptr<Mixer> mixer)
    : m_Mixer(std::move(mixer))
{
}

SdlAudioBackend::~SdlAudioBackend()
{
    CloseDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::CloseDevice()
{
    if (m_Device != 0)
        SDL_CloseAudioDevice(m_Device);  // waits for a running callback
    m_Device = 0;
}

bool SdlAudioBackend::Configure(uint32_t rate, uint16_t channels)
{
    if (m_Device != 0 && rate == m_Rate && channels == m_Channels)
        return true;
    // The close must come before m_Rate and m_Channels change, because a callback of the old
    // device reads both. If the new open fails, m_Device stays 0 and a later Configure tries
    // again, even with the same format.
    CloseDevice();
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(rate);
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = static_cast<Uint16>(kPeriodFrames);
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    // The device opens paused, so the callback sees these before it runs.
    m_Rate = rate;
    m_Channels = channels;
    SDL_AudioSpec have{};
    m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_Device == 0)
        return false;
    // A new device starts paused, so one that replaces a running device has to be started again.
    SDL_PauseAudioDevice(m_Device, m_Running ? 0 : 1);
    return true;
}

void SdlAudioBackend::SetRunning(bool running)
{
    m_Running = running;
    if (m_Device != 0)
        SDL_PauseAudioDevice(m_Device, running ? 0 : 1);
}

void SdlAudioBackend::Callback(void* user, uint8_t* stream, int length)
{
    auto* self = static_cast<SdlAudioBackend*>(user);
    const uint32_t frameBytes = uint32_t{self->m_Channels} * 2;
    // SDL gives the length in bytes: 4096 bytes of 16-bit stereo are 1024 frames.
    const uint32_t frames = static_cast<uint32_t>(length) / frameBytes;
    self->m_Mixer->Mix(reinterpret_cast<int16_t*>(stream), frames, self->m_Channels, self->m_Rate);
}

}  // namespace platform::audio
