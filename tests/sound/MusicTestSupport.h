// Helpers of the music tests: a private data folder with a "Music/" folder,
// the null output driven by hand, and a pacing loop that renders the
// output a fifth of the ring at a time and lets the stream refill between
// (by Pump, by a manual timer tick, or by waiting for the timer thread).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "foundation/files/FileNames.h"
#include "foundation/files/ZipFixture.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/PeriodicTimer.h"
#include "sound/SoundDevice.h"
#include "sound/SoundDeviceDS.h"
#include "sound/SoundStream.h"
#include "sound/SoundTestSupport.h"

namespace musictest {

enum class RefillMode { MainThread, ManualTimer, TimerThread, TimerRefused };

inline const char* ModeName(RefillMode mode)
{
    switch (mode) {
    case RefillMode::MainThread:
        return "main thread";
    case RefillMode::ManualTimer:
        return "manual timer";
    case RefillMode::TimerThread:
        return "timer thread";
    case RefillMode::TimerRefused:
        return "timer refused";
    }
    return "?";
}

// Output frames per pacing step: 40,000 ring bytes of 16-bit mono at half
// the output rate, or of 16-bit mono at the output rate when rateRatio is 1.
inline uint32_t StepFrames(uint32_t rateRatio) { return 20000 * rateRatio; }

class MusicFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDataFolder("Data");
        platform::audio::SetTimersManual(false);
        platform::audio::SetTimerStartFailureForTesting(false);
        CSoundDeviceDS::SetBackendKind(platform::audio::BackendKind::NullManual);
        m_Device.SetMasterLevel(0);
        m_Device.SetEffectsFactor(1.0f);
        m_Device.SetStereo(true);
        ASSERT_TRUE(m_Device.Open());
        ASSERT_TRUE(m_Device.SetStereo(true));
    }
    void TearDown() override
    {
        m_Device.StopAllSounds();
        m_Device.Close();
        platform::audio::SetTimersManual(false);
        platform::audio::SetTimerStartFailureForTesting(false);
    }

    void PrepareMode(RefillMode mode)
    {
        platform::audio::SetTimersManual(mode == RefillMode::ManualTimer);
        platform::audio::SetTimerStartFailureForTesting(mode == RefillMode::TimerRefused);
    }
    static bool Threaded(RefillMode mode) { return mode != RefillMode::MainThread; }

    void WriteMusic(const std::string& name, const std::string& bytes) { m_Work.Write("Data/Music/" + name, bytes); }

    std::vector<int16_t> Render(uint32_t frames) { return CSoundDeviceDS::GetOutput()->RenderFrames(frames); }

    // Lets the stream catch up after a step of output: the refill runs on
    // this thread, or the timer thread is given time to run one.
    void Refill(CSoundStream& stream, RefillMode mode, uint32_t refillsBefore)
    {
        switch (mode) {
        case RefillMode::ManualTimer:
            platform::audio::TickManualTimers();
            break;
        case RefillMode::TimerThread: {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (stream.IsActive() && stream.GetRefillCount() == refillsBefore &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            break;
        }
        default:
            break;
        }
        stream.Pump();
    }

    CSoundDevice& m_Device = GetSoundDevice();
    zipfixture::ScopedWorkFolder m_Work;
};

} // namespace musictest
