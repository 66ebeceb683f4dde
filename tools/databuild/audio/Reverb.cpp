/*
 * Adds a stereo reverb tail to an interleaved buffer from a mono send. AddReverb halves the send's
 * rate to save work, runs ReverbChannel once per side, and interpolates the result back up onto
 * what out already holds. Within a side, parallel combs build the decaying echoes and all-passes
 * in series then thicken them. The filters are created anew per side, so no tail carries over
 * between calls.
 */
#include "audio/Reverb.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// Delays in samples at 44.1 kHz, scaled to the rate.
constexpr std::array<double, 4> kCombDelays = { 1116, 1277, 1356, 1491 };
constexpr std::array<double, 2> kAllPassDelays = { 556, 441 };
constexpr double kStereoSpread = 23;
constexpr float kAllPassFeedback = 0.5f;

// A delay line whose output is smoothed by a one-pole low-pass before being fed back, so high
// frequencies die away sooner. With damping between 0 and 1, feedback must stay below 1 for the
// echoes to decay.
class CComb {
public:
    explicit CComb(size_t length)
        : m_Buffer(length, 0.0f)
    {
    }
    float Process(float input, float feedback, float damping)
    {
        const float output = m_Buffer[m_Index];
        m_Store = output * (1.0f - damping) + m_Store * damping;
        m_Buffer[m_Index] = float(input + m_Store * feedback);
        if (++m_Index == m_Buffer.size())
            m_Index = 0;
        return output;
    }

private:
    std::vector<float> m_Buffer;
    size_t m_Index = 0;
    float m_Store = 0.0f;
};

class CAllPass {
public:
    explicit CAllPass(size_t length)
        : m_Buffer(length, 0.0f)
    {
    }
    float Process(float input)
    {
        // The old value is read before its slot is overwritten, which makes the delay the full
        // buffer length. A single 1 comes out as -1 at once, then 1, 0.5 and 0.25, one buffer
        // length apart.
        const float delayed = m_Buffer[m_Index];
        m_Buffer[m_Index] = input + delayed * kAllPassFeedback;
        if (++m_Index == m_Buffer.size())
            m_Index = 0;
        return delayed - input;
    }

private:
    std::vector<float> m_Buffer;
    size_t m_Index = 0;
};

// One side of the reverb over the half-rate send, into wet.
void ReverbChannel(const std::vector<float>& send, std::vector<float>& wet, bool right, double halfRate,
    const SReverbSettings& settings)
{
    // At 44.1 kHz output the half rate gives a scale of 0.5: the first comb is 558 samples long on
    // the left and 569 on the right, and that difference sets the sides apart.
    const double scale = halfRate / 44100.0;
    const double spread = right ? kStereoSpread : 0.0;
    std::vector<CComb> combs;
    for (const double delay : kCombDelays)
        combs.emplace_back(size_t((delay + spread) * scale));
    std::vector<CAllPass> allPasses;
    for (const double delay : kAllPassDelays)
        allPasses.emplace_back(size_t((delay + spread) * scale));
    const float gain = float(settings.m_Wet / double(kCombDelays.size()));
    const float feedback = float(settings.m_RoomSize);
    const float damping = float(settings.m_Damping);
    wet.assign(send.size(), 0.0f);
    for (size_t i = 0; i < send.size(); ++i) {
        float sum = 0.0f;
        for (CComb& comb : combs)
            sum += comb.Process(send[i], feedback, damping);
        for (CAllPass& allPass : allPasses)
            sum = allPass.Process(sum);
        wet[i] = sum * gain;
    }
}

} // namespace

void AddReverb(const std::vector<float>& send, std::vector<float>& out, uint32_t sampleRate,
    const SReverbSettings& settings)
{
    // Every two samples averaged into one, and the wet signal drawn back up
    // by linear interpolation.
    std::vector<float> half((send.size() + 1) / 2);
    // An odd last sample is averaged with silence.
    for (size_t i = 0; i < half.size(); ++i)
        half[i] = 0.5f * (send[i * 2] + (i * 2 + 1 < send.size() ? send[i * 2 + 1] : 0.0f));
    std::vector<float> wet;
    for (size_t channel = 0; channel < 2; ++channel) {
        ReverbChannel(half, wet, channel == 1, sampleRate / 2.0, settings);
        const size_t frames = std::min(send.size(), out.size() / 2);
        for (size_t i = 0; i < frames; ++i) {
            // Even frames take a wet sample directly and odd ones the mean of two: frame 3 lies
            // between wet 1 and wet 2. At the end the last sample is repeated.
            const size_t at = i / 2;
            const float value = (i % 2 == 0 || at + 1 >= wet.size()) ? wet[at] : 0.5f * (wet[at] + wet[at + 1]);
            out[i * 2 + channel] += value;
        }
    }
}
