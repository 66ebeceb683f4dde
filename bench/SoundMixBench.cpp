// Mixing cost of 32 voices, the most the sound device plays at once: our
// mixer (resampling 22050 Hz mono to 44100 Hz stereo, with volume and pan)
// against SDL's own SDL_MixAudioFormat adding the same number of ready-made
// output-rate buffers. CorePercent is the share of one core the mix takes
// in real time (goal: under 1%);
// VsSdl is our time over SDL's for the same periods, the two timed in turns.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "InterleavedTimer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

using namespace platform::audio;

namespace {

constexpr uint32_t kVoices = 32;
constexpr uint32_t kPeriod = 1024;
constexpr uint32_t kOutputRate = 44100;

std::vector<int16_t> Sine(uint32_t frames, double hz, uint32_t rate, int channels)
{
    std::vector<int16_t> out(frames * channels);
    for (uint32_t i = 0; i < frames * channels; ++i)
        out[i] = int16_t(8000 * std::sin(2 * M_PI * hz * (i / channels) / rate));
    return out;
}

using Clock = std::chrono::steady_clock;

// Percent of one core: mixing time over the playing time it produces.
double CorePercent(double seconds, uint64_t periods)
{
    return 100.0 * seconds / (double(periods) * kPeriod / kOutputRate);
}

struct SdlBaseline {
    std::vector<std::vector<int16_t>> voices;
    std::vector<int16_t> out = std::vector<int16_t>(kPeriod * 2);

    SdlBaseline()
    {
        for (uint32_t v = 0; v < kVoices; ++v)
            voices.push_back(Sine(kPeriod, 440 + v, kOutputRate, 2));
    }
    void MixOnce()
    {
        std::memset(out.data(), 0, out.size() * 2);
        for (auto& voice : voices)
            SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()), reinterpret_cast<const Uint8*>(voice.data()),
                               AUDIO_S16SYS, Uint32(out.size() * 2), SDL_MIX_MAXVOLUME * 3 / 4);
        benchmark::DoNotOptimize(out.data());
    }
};

void BM_OurMixer32Voices(benchmark::State& state)
{
    auto device = AudioDevice::Create(BackendKind::NullManual);
    WaveFormat f;
    f.formatTag = kWaveFormatPcm;
    f.channels = 1;
    f.samplesPerSec = 22050;
    f.bitsPerSample = 16;
    f.blockAlign = 2;
    f.avgBytesPerSec = 44100;
    std::vector<int16_t> samples = Sine(22050, 440, 22050, 1);
    std::vector<SoundBuffer*> buffers;
    for (uint32_t v = 0; v < kVoices; ++v) {
        BufferDescription d;
        d.bufferBytes = uint32_t(samples.size() * 2);
        d.format = &f;
        SoundBuffer* b = device->CreateSoundBuffer(d);
        uint8_t* p;
        uint32_t n;
        b->Lock(0, 0, &p, &n, nullptr, nullptr, kLockEntireBuffer);
        std::memcpy(p, samples.data(), n);
        b->SetVolume(-int32_t(v) * 50);
        b->SetPan(int32_t(v) * 300 - 4800);
        b->SetFrequency(22050 + v * 7);
        b->Play(kPlayLooping);
        buffers.push_back(b);
    }
    std::vector<int16_t> out(kPeriod * 2);
    // The baseline mixes the same periods in turns with ours.
    SdlBaseline sdl;
    bench_timing::CInterleavedTimer<2> timer({ [&] {
                                                  device->GetMixer().Mix(out.data(), kPeriod, 2, kOutputRate);
                                                  benchmark::DoNotOptimize(out.data());
                                              },
        [&] { sdl.MixOnce(); } });
    int64_t periods = 0;
    for (auto _ : state) {
        timer.Round(state);
        ++periods;
    }
    state.counters["CorePercent"] = CorePercent(timer.PerCall(0) * double(periods), uint64_t(periods));
    state.counters["SdlCorePercent"] = CorePercent(timer.PerCall(1) * double(periods), uint64_t(periods));
    state.counters["VsSdl"] = timer.OursOver(1);
    for (SoundBuffer* b : buffers)
        b->Release();
}
BENCHMARK(BM_OurMixer32Voices)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SdlMixAudioFormat32Voices(benchmark::State& state)
{
    // SDL mixes bytes already at the output format: no resampling, no pan.
    SdlBaseline sdl;
    const auto start = Clock::now();
    for (auto _ : state)
        sdl.MixOnce();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["CorePercent"] = CorePercent(seconds, state.iterations());
}
BENCHMARK(BM_SdlMixAudioFormat32Voices)->Unit(benchmark::kMicrosecond);

}  // namespace
