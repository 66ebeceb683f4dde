// A machine without a sound card: the SDL output falls back to the null
// output with its own thread, says so in one line, and ALSA's own error
// printer (which SDL's probe of ALSA sets off) stays off standard error.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/QuietAlsa.h"

using namespace platform::audio;

namespace {

size_t CountLines(const std::string& text)
{
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* name)
    {
        if (const char* old = std::getenv("SDL_AUDIODRIVER"))
            m_Old = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~ScopedAudioDriver()
    {
        if (m_Old.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", m_Old.c_str(), 1);
    }

private:
    std::string m_Old;
};

TEST(NoSoundCard, TheSdlOutputFallsBackToTheNullOutputWithOneLine)
{
    // SDL knows no such driver, as it finds no device on a machine without
    // a sound card.
    ScopedAudioDriver driver("drova-no-such-driver");
    testing::internal::CaptureStderr();
    std::unique_ptr<AudioDevice> first = AudioDevice::Create(BackendKind::Sdl);
    std::unique_ptr<AudioDevice> second = AudioDevice::Create(BackendKind::Sdl);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->GetBackendKind(), BackendKind::NullRealtime);
    EXPECT_EQ(CountLines(said), 1u) << said;
    EXPECT_NE(said.find("No audio device"), std::string::npos) << said;

    // The null output takes buffers and plays them like a card.
    WaveFormat format;
    format.formatTag = kWaveFormatPcm;
    format.channels = 1;
    format.samplesPerSec = 22050;
    format.bitsPerSample = 16;
    format.blockAlign = 2;
    format.avgBytesPerSec = 44100;
    BufferDescription description;
    description.bufferBytes = 4096;
    description.format = &format;
    SoundBuffer* buffer = first->CreateSoundBuffer(description);
    ASSERT_NE(buffer, nullptr);
    buffer->Release();
}

using OpenPcm = int (*)(void** pcm, const char* name, int stream, int mode);

// What ALSA prints when it is asked for a device it does not know.
std::string AlsaErrorsOfABadOpen(OpenPcm open)
{
    testing::internal::CaptureStderr();
    void* pcm = nullptr;
    const int result = open(&pcm, "drova_no_such_pcm", 0, 0);
    EXPECT_LT(result, 0);
    return testing::internal::GetCapturedStderr();
}

TEST(NoSoundCard, AlsasErrorLinesStayOffStandardError)
{
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa)
        GTEST_SKIP() << "ALSA is not installed (libasound2): SDL cannot probe it either";
    const auto open = reinterpret_cast<OpenPcm>(dlsym(alsa, "snd_pcm_open"));
    ASSERT_NE(open, nullptr);

    // ALSA's own printer, for comparison: the line the player used to see.
    RestoreAlsaErrors();
    EXPECT_NE(AlsaErrorsOfABadOpen(open).find("ALSA lib"), std::string::npos);

    ASSERT_TRUE(QuietenAlsaErrors());
    EXPECT_EQ(AlsaErrorsOfABadOpen(open), "");
    dlclose(alsa);
}

} // namespace
