/*
 * Puts together a mixer and the backend that pulls from it, and makes the buffers that play
 * through them. Create configures the chosen backend with the mixer's output format, and the
 * constructor then attaches it to the mixer, so that format changes and start requests made
 * through the primary buffer reach it. The device, its buffers and the backend share ownership of
 * the mixer, which itself keeps only bare pointers back to them. A secondary buffer is filled in
 * before it joins the mixer's list, since a pull may read it from then on.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL2/SDL_error.h>

#include <atomic>
#include <cstdio>

#include "platform/audio/Mixer.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"

namespace platform::audio {

namespace {

// These belong to the process and not to one device: a value set here also holds for devices made
// later, until it is changed.
std::atomic<bool> g_failCreate{false};
std::atomic<bool> g_failCooperativeLevel{false};
std::atomic<uint32_t> g_failBufferCreations{0};

// Uses up one pending failure if there is one. The exchange succeeds only while the count is still
// the value read, so two threads cannot both take the last failure; otherwise left is loaded
// afresh and tested again. A count of 2 makes two calls answer true and the third false.
bool TakeInjectedBufferFailure()
{
    uint32_t left = g_failBufferCreations.load();
    while (left > 0) {
        if (g_failBufferCreations.compare_exchange_weak(left, left - 1))
            return true;
    }
    return false;
}

// Without a sound card the game plays to nowhere, at the real rate, so that
// sounds still start, run and end; the player is told once.
std::unique_ptr<AudioBackend> OpenNullInsteadOfSdl(const std::shared_ptr<Mixer>& mixer)
{
    static bool s_told = false;
    if (!s_told) {
        std::fprintf(stderr, "No audio device (%s): the game runs without sound.\n", SDL_GetError());
        s_told = true;
    }
    return std::make_unique<NullAudioBackend>(mixer, true);
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Create(BackendKind kind)
{
    if (g_failCreate)
        return nullptr;
    auto mixer = std::make_shared<Mixer>();
    std::unique_ptr<AudioBackend> backend;
    const WaveFormat output = mixer->GetOutputFormat();
    switch (kind) {
    case BackendKind::Sdl:
        backend = SdlAudioBackend::Open(mixer, output.samplesPerSec, output.channels);
        if (!backend) {
            backend = OpenNullInsteadOfSdl(mixer);
            // The kind follows the backend really in use, so GetBackendKind reports the fallback.
            kind = BackendKind::NullRealtime;
        }
        break;
    case BackendKind::NullManual:
        backend = std::make_unique<NullAudioBackend>(mixer, false);
        break;
    case BackendKind::NullRealtime:
        backend = std::make_unique<NullAudioBackend>(mixer, true);
        break;
    }
    // After a successful SDL open this finds the same rate and channels and returns at once; for
    // the null backends it is the first Configure.
    if (!backend || !backend->Configure(output.samplesPerSec, output.channels))
        return nullptr;
    return std::unique_ptr<AudioDevice>(new AudioDevice(kind, std::move(mixer), std::move(backend)));
}

AudioDevice::AudioDevice(BackendKind kind, std::shared_ptr<Mixer> mixer, std::unique_ptr<AudioBackend> backend)
    : m_Kind(kind)
    , m_Mixer(std::move(mixer))
    , m_Backend(std::move(backend))
{
    m_Mixer->AttachBackend(m_Backend.get());
}

AudioDevice::~AudioDevice()
{
    // Buffers still held elsewhere keep the mixer (and their samples) alive;
    // they simply stop being heard.
    m_Mixer->AttachBackend(nullptr);
    // Deleted only after the detach, so a primary buffer that outlives the device finds no backend
    // instead of a dangling pointer.
    m_Backend.reset();
}

bool AudioDevice::SetCooperativeLevel() { return !g_failCooperativeLevel; }

SoundBuffer* AudioDevice::CreateSoundBuffer(const BufferDescription& description)
{
    // Taken before the description is checked, so a description that would be refused anyway uses
    // up a failure too.
    if (TakeInjectedBufferFailure())
        return nullptr;
    if (description.flags & kBufferPrimary) {
        if (description.bufferBytes != 0 || description.format)
            return nullptr;
        // Not added to the mixer's list: a primary buffer has no samples to mix.
        return new SoundBuffer(m_Mixer, true, description.flags);
    }
    const WaveFormat* format = description.format;
    if (!format || !IsPlayablePcm(*format))
        return nullptr;
    const uint32_t bytes = description.bufferBytes;
    // With a blockAlign of 4, a size of 4098 leaves 2 bytes over and is refused.
    if (bytes < kMinBufferBytes || bytes > kMaxBufferBytes || bytes % format->blockAlign != 0)
        return nullptr;
    auto* buffer = new SoundBuffer(m_Mixer, false, description.flags);
    buffer->m_Format = *format;
    buffer->m_Format.extraSize = 0;
    buffer->m_Frequency = format->samplesPerSec;
    // 8-bit samples are unsigned: their silence is 128.
    buffer->m_Samples = std::make_shared<std::vector<uint8_t>>(bytes, format->bitsPerSample == 8 ? 0x80 : 0);
    // Only the insertion needs the mutex; until then no other thread knows the buffer.
    std::lock_guard lock(m_Mixer->GetMutex());
    m_Mixer->Add(buffer);
    return buffer;
}

SoundBuffer* AudioDevice::DuplicateSoundBuffer(SoundBuffer* source)
{
    // A buffer of another device is refused because this mixer's mutex does not guard its state.
    if (!source || source->IsPrimary() || source->m_Mixer != m_Mixer)
        return nullptr;
    if (TakeInjectedBufferFailure())
        return nullptr;
    auto* buffer = new SoundBuffer(m_Mixer, false, source->m_Flags);
    std::lock_guard lock(m_Mixer->GetMutex());
    buffer->m_Format = source->m_Format;
    // Shared, not copied: samples written through one buffer are heard from both, and they live
    // until the last buffer using them is gone.
    buffer->m_Samples = source->m_Samples;
    buffer->m_Volume = source->m_Volume;
    buffer->m_Pan = source->m_Pan;
    buffer->m_Frequency = source->m_Frequency;
    // The gains are derived values, so this must follow the copies of volume and pan.
    buffer->UpdateGains();
    m_Mixer->Add(buffer);
    return buffer;
}

std::vector<int16_t> AudioDevice::RenderFrames(uint32_t frames)
{
    // The other backends pull by themselves, and a second pull from here would advance the buffers
    // twice.
    if (m_Kind != BackendKind::NullManual)
        return {};
    const WaveFormat output = m_Mixer->GetOutputFormat();
    std::vector<int16_t> out(size_t{frames} * output.channels);
    m_Mixer->Mix(out.data(), frames, output.channels, output.samplesPerSec);
    return out;
}

WaveFormat AudioDevice::GetOutputFormat() const { return m_Mixer->GetOutputFormat(); }

void AudioDevice::SetCreateFailureForTesting(bool fail) { g_failCreate = fail; }

void AudioDevice::SetCooperativeLevelFailureForTesting(bool fail) { g_failCooperativeLevel = fail; }

// Replaces what is left of an earlier count; it does not add to it.
void AudioDevice::SetBufferCreationFailuresForTesting(uint32_t count) { g_failBufferCreations = count; }

void AudioDevice::SetRefusedOutputRateForTesting(uint32_t rate) { m_Mixer->SetRefusedRate(rate); }

}  // namespace platform::audio
