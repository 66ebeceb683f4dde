// Output through SDL audio. SDL's callback pulls each period from the mixer;
// the device is opened with no allowed changes, so SDL converts to whatever
// the hardware (or the dummy and disk drivers of headless runs) wants, and
// every format the mixer asks for is granted.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace platform::audio {

class Mixer;

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr uint32_t kPeriodFrames = 1024;

    // Null when SDL audio cannot be started.
    static std::unique_ptr<SdlAudioBackend> Open(std::shared_ptr<Mixer> mixer, uint32_t rate, uint16_t channels);
    ~SdlAudioBackend() override;

    bool Configure(uint32_t rate, uint16_t channels) override;
    void SetRunning(bool running) override;
    uint32_t GetPeriodFrames() const override { return kPeriodFrames; }

private:
    explicit SdlAudioBackend(std::shared_ptr<Mixer> mixer);
    static void Callback(void* user, uint8_t* stream, int length);
    void CloseDevice();

    std::shared_ptr<Mixer> m_Mixer;
    uint32_t m_Device = 0;
    uint32_t m_Rate = 0;
    uint16_t m_Channels = 0;
    bool m_Running = false;
};

}  // namespace platform::audio
