/*
 * Pulls periods from the mixer on a clock and throws them away, or does nothing by itself when not
 * realtime. Configure and SetRunning only store state under the mutex; the thread reads it anew
 * for each period, so a change takes effect with the next one.
 */
#include "platform/audio/NullAudioBackend.h"

#include <chrono>
#include <vector>

#include "platform/audio/Mixer.h"

namespace platform::audio {

NullAudioBackend::NullAudioBackend(std::shared_ptr<Mixer> mixer, bool realtime)
    : m_Mixer(std::move(mixer))
    , m_Realtime(realtime)
{
    if (m_Realtime)
        m_Thread = std::thread([this] { Run(); });
}

NullAudioBackend::~NullAudioBackend()
{
    if (m_Thread.joinable()) {
        {
            std::lock_guard lock(m_Mutex);
            m_Quit = true;
        }
        m_Wake.notify_all();
        m_Thread.join();
    }
}

bool NullAudioBackend::Configure(uint32_t rate, uint16_t channels)
{
    std::lock_guard lock(m_Mutex);
    m_Rate = rate;
    m_Channels = channels;
    return true;
}

void NullAudioBackend::SetRunning(bool running)
{
    {
        std::lock_guard lock(m_Mutex);
        m_Running = running;
    }
    m_Wake.notify_all();
}

void NullAudioBackend::Run()
{
    using Clock = std::chrono::steady_clock;
    std::vector<int16_t> scratch;
    auto due = Clock::now();
    std::unique_lock lock(m_Mutex);
    while (!m_Quit) {
        if (!m_Running) {
            m_Wake.wait(lock, [this] { return m_Quit || m_Running; });
            // Time spent paused is not owed: with the old due time the thread would rush through
            // periods to catch up.
            due = Clock::now();
            continue;
        }
        const uint32_t rate = m_Rate;
        const uint16_t channels = m_Channels;
        // Configure and SetRunning need not wait while the mix runs.
        lock.unlock();
        scratch.resize(size_t{kPeriodFrames} * channels);
        m_Mixer->Mix(scratch.data(), kPeriodFrames, channels, rate);
        // Added to the last due time and not to now, so the time spent mixing does not slow the
        // rate. 512 frames at 44100 Hz last 11609 microseconds.
        due += std::chrono::microseconds(uint64_t{kPeriodFrames} * 1000000u / rate);
        lock.lock();
        m_Wake.wait_until(lock, due, [this] { return m_Quit; });
    }
}

}  // namespace platform::audio
