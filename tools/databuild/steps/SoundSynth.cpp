#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The envelope reaches -60 dB at the layer's end.
const double kDecayToEnd = std::log(1000.0);
// The filter's cutoff is recomputed this often; a sweep needs no more.
constexpr size_t kCutoffStep = 16;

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

// phase in [0, 1); wrapped tells that it has just passed 1.
double Oscillate(ESynthWave wave, double phase, bool wrapped, CNoise& noise, double& held)
{
    switch (wave) {
    case ESynthWave::Sine:
        return std::sin(2.0 * kPi * phase);
    case ESynthWave::Square:
        return phase < 0.5 ? 1.0 : -1.0;
    case ESynthWave::Saw:
        return 2.0 * phase - 1.0;
    case ESynthWave::Triangle:
        return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case ESynthWave::Noise:
        return noise.Next();
    case ESynthWave::Crunch:
        if (wrapped)
            held = noise.Next();
        return held;
    }
    return 0.0;
}

} // namespace

std::vector<float> RenderSynthLayer(const SSynthLayer& layer, uint32_t sampleRate)
{
    const size_t count = size_t(std::max(0.0, layer.m_Seconds) * sampleRate + 0.5);
    const size_t delay = size_t(std::max(0.0, layer.m_DelaySeconds) * sampleRate + 0.5);
    const size_t echo = size_t(std::max(0.0, layer.m_EchoSeconds) * sampleRate + 0.5);
    std::vector<float> out(delay + count + (layer.m_EchoGain != 0.0 ? echo : 0), 0.0f);
    if (count == 0)
        return out;
    CNoise noise;
    CStateVariableFilter filter(layer.m_Filter, layer.m_Resonance);
    const double attack = std::max(0.0, layer.m_AttackSeconds) * sampleRate;
    const double fade = std::max(0.0, layer.m_FadeSeconds) * sampleRate;
    const double startHz = std::max(1.0, layer.m_StartHz);
    const double sweep = std::log(std::max(1.0, layer.m_EndHz) / startHz);
    const double filterStart = std::max(1.0, layer.m_FilterStartHz);
    const double filterSweep = std::log(std::max(1.0, layer.m_FilterEndHz) / filterStart);
    double phase = 0.0;
    bool wrapped = true;
    double held = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / double(count);
        const double hz = startHz * std::exp(sweep * t);
        double envelope = layer.m_bHold ? 1.0 : std::exp(-kDecayToEnd * t);
        if (double(i) < attack)
            envelope *= double(i) / attack;
        if (double(count - i) < fade)
            envelope *= double(count - i) / fade;
        if (layer.m_TremoloHz > 0.0) {
            const double wobble = 0.5 - 0.5 * std::cos(2.0 * kPi * layer.m_TremoloHz * double(i) / sampleRate);
            envelope *= 1.0 - layer.m_TremoloDepth * wobble;
        }
        double sample = Oscillate(layer.m_Wave, phase, wrapped, noise, held);
        if (layer.m_RingHz > 0.0)
            sample *= std::sin(2.0 * kPi * layer.m_RingHz * double(i) / sampleRate);
        if (i % kCutoffStep == 0)
            filter.SetCutoff(filterStart * std::exp(filterSweep * t), sampleRate);
        sample = filter.Process(sample);
        out[delay + i] = float(layer.m_Volume * envelope * sample);
        phase += hz / sampleRate;
        wrapped = phase >= 1.0;
        phase -= std::floor(phase);
    }
    // Last first, so an echo shorter than the layer repeats only the dry sound.
    if (layer.m_EchoGain != 0.0)
        for (size_t i = delay + count; i-- > delay;)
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
    float peak = 0.0f;
    for (const float sample : mixed)
        peak = std::max(peak, std::fabs(sample));
    const double scale = peak > kSynthPeakLimit ? kSynthPeakLimit / peak : 1.0;
    std::vector<int16_t> out(mixed.size());
    for (size_t i = 0; i < mixed.size(); ++i)
        out[i] = int16_t(std::lround(std::clamp(mixed[i] * scale, -1.0, 1.0) * 32767.0));
    return out;
}

std::vector<int16_t> MakeSeamlessLoop(const std::vector<int16_t>& sound, double seconds, uint32_t sampleRate)
{
    const size_t length = std::min(sound.size(), size_t(seconds * sampleRate + 0.5));
    if (length < 2)
        return std::vector<int16_t>(sound.begin(), sound.begin() + std::ptrdiff_t(length));
    std::vector<int16_t> loop(sound.begin(), sound.begin() + std::ptrdiff_t(length));
    // The sound after the loop's end carries on from its last sample: fading
    // it in over the beginning joins the end to the start.
    const size_t fade = std::min(sound.size() - length, length);
    for (size_t i = 0; i < fade; ++i) {
        const double in = double(i) / double(fade);
        loop[i] = int16_t(std::lround(in * loop[i] + (1.0 - in) * sound[length + i]));
    }
    // Turned to an upward zero crossing (a rotation keeps it seamless): the
    // new first sample is the one at or just above zero, the last just below.
    size_t start = 0;
    int best = 65536;
    for (size_t i = 0; i < length; ++i) {
        const int16_t before = loop[(i + length - 1) % length];
        if (before < 0 && loop[i] >= 0 && loop[i] - before < best) {
            best = loop[i] - before;
            start = i;
        }
    }
    std::rotate(loop.begin(), loop.begin() + std::ptrdiff_t(start), loop.end());
    return loop;
}
