// The sound output device: it makes the primary buffer (the output) and the
// secondary buffers the sounds and the music play from, and mixes them in
// software. Backends: SDL audio (its callback pulls from the mixer), a null
// output that tests advance by hand for exact, repeatable samples, and a
// null output with its own thread that consumes at the output rate.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/SoundBuffer.h"
#include "platform/audio/WaveFormat.h"

namespace platform::audio {

class AudioBackend;
class Mixer;

enum class BackendKind { Sdl, NullManual, NullRealtime };

// What a buffer is made from. A primary buffer has flags with kBufferPrimary
// and neither size nor format; a secondary one has both.
struct BufferDescription {
    uint32_t structSize = 36;
    uint32_t flags = 0;
    uint32_t bufferBytes = 0;
    uint32_t reserved = 0;
    const WaveFormat* format = nullptr;
};

class AudioDevice {
public:
    // The device on the chosen output, or null when it cannot be opened.
    // SDL audio that finds no device gives the null output with its own
    // thread instead (and one line on standard error saying so).
    static std::unique_ptr<AudioDevice> Create(BackendKind kind);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Always granted (there is no window to cooperate with) unless a test
    // asks for a refusal.
    bool SetCooperativeLevel();

    // Null when the description is refused: sizes outside kMinBufferBytes..
    // kMaxBufferBytes or not whole frames, formats that are not playable PCM.
    // The samples start silent. Released with SoundBuffer::Release.
    SoundBuffer* CreateSoundBuffer(const BufferDescription& description);
    // A stopped buffer sharing the source's samples, with the source's
    // volume, pan and frequency to start from; null for a primary buffer.
    SoundBuffer* DuplicateSoundBuffer(SoundBuffer* source);

    // Null manual backend only: mixes the next frames now and answers them
    // (interleaved at the output's channel count); empty for other backends.
    std::vector<int16_t> RenderFrames(uint32_t frames);
    WaveFormat GetOutputFormat() const;
    BackendKind GetBackendKind() const { return m_Kind; }
    Mixer& GetMixer() { return *m_Mixer; }

    // --- failure injection for tests -----------------------------------------------
    static void SetCreateFailureForTesting(bool fail);
    static void SetCooperativeLevelFailureForTesting(bool fail);
    // The next count buffer creations fail.
    static void SetBufferCreationFailuresForTesting(uint32_t count);
    // The output refuses this rate (0: none).
    void SetRefusedOutputRateForTesting(uint32_t rate);

private:
    AudioDevice(BackendKind kind, std::shared_ptr<Mixer> mixer, std::unique_ptr<AudioBackend> backend);

    BackendKind m_Kind;
    std::shared_ptr<Mixer> m_Mixer;
    std::unique_ptr<AudioBackend> m_Backend;
};

}  // namespace platform::audio
