// Output to nowhere. Manual: nothing runs by itself; tests pull frames
// through AudioDevice::RenderFrames and get exactly the mix. Realtime: a
// thread pulls one period at a time at the output rate and drops it, so
// playing buffers advance as they would on a sound card.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/AudioBackend.h"

namespace platform::audio {

class Mixer;

class NullAudioBackend : public AudioBackend {
public:
    static constexpr uint32_t kPeriodFrames = 512;

    NullAudioBackend(std::shared_ptr<Mixer> mixer, bool realtime);
    ~NullAudioBackend() override;

    bool Configure(uint32_t rate, uint16_t channels) override;
    void SetRunning(bool running) override;
    uint32_t GetPeriodFrames() const override { return kPeriodFrames; }

private:
    void Run();

    std::shared_ptr<Mixer> m_Mixer;
    bool m_Realtime;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Running = false;
    bool m_Quit = false;
    uint32_t m_Rate = 44100;
    uint16_t m_Channels = 2;
    std::thread m_Thread;
};

}  // namespace platform::audio
