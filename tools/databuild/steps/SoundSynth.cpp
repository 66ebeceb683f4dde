#include "SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The envelope reaches -60 dB at the layer's end.
const double kDecayToEnd = std::log(1000.0);

// The classic 32-bit linear congruential generator: fixed seed, fixed
// sequence on every platform.
class CNoise {
public:
    float Next()
    {
        m_State = m_State * 1664525u + 1013904223u;
        return float(int32_t(m_State)) / 2147483648.0f;
    }

private:
    uint32_t m_State = 0x2545F491u;
};

double Oscillate(ESynthWave wave, double phase, CNoise& noise)
{
    switch (wave) {
    case ESynthWave::Sine:
        return std::sin(2.0 * kPi * phase);
    case ESynthWave::Square:
        return phase < 0.5 ? 1.0 : -1.0;
    case ESynthWave::Saw:
        return 2.0 * phase - 1.0;
    case ESynthWave::Noise:
        return noise.Next();
    }
    return 0.0;
}

} // namespace

std::vector<float> RenderSynthLayer(const SSynthLayer& layer, uint32_t sampleRate)
{
    const size_t count = size_t(std::max(0.0, layer.m_Seconds) * sampleRate + 0.5);
    const size_t echo = size_t(std::max(0.0, layer.m_EchoSeconds) * sampleRate + 0.5);
    std::vector<float> out(count + (layer.m_EchoGain != 0.0 ? echo : 0), 0.0f);
    if (count == 0)
        return out;
    CNoise noise;
    const double attack = std::max(0.0, layer.m_AttackSeconds) * sampleRate;
    const double startHz = std::max(1.0, layer.m_StartHz);
    const double sweep = std::log(std::max(1.0, layer.m_EndHz) / startHz);
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / double(count);
        const double hz = startHz * std::exp(sweep * t);
        double envelope = std::exp(-kDecayToEnd * t);
        if (double(i) < attack)
            envelope *= double(i) / attack;
        out[i] = float(layer.m_Volume * envelope * Oscillate(layer.m_Wave, phase, noise));
        phase += hz / sampleRate;
        phase -= std::floor(phase);
    }
    // Last first, so an echo shorter than the layer repeats only the dry sound.
    if (layer.m_EchoGain != 0.0)
        for (size_t i = count; i-- > 0;)
            out[i + echo] += float(layer.m_EchoGain) * out[i];
    return out;
}

std::vector<int16_t> MixSynthLayers(const std::vector<SSynthLayer>& layers, uint32_t sampleRate)
{
    std::vector<float> mixed;
    for (const SSynthLayer& layer : layers) {
        const std::vector<float> samples = RenderSynthLayer(layer, sampleRate);
        if (samples.size() > mixed.size())
            mixed.resize(samples.size(), 0.0f);
        for (size_t i = 0; i < samples.size(); ++i)
            mixed[i] += samples[i];
    }
    std::vector<int16_t> out(mixed.size());
    for (size_t i = 0; i < mixed.size(); ++i)
        out[i] = int16_t(std::lround(std::clamp(mixed[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}
