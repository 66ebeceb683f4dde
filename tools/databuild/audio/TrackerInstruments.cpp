/*
 * Synthesises single notes as mono samples. RenderTrackerNote picks filters and decay factors for
 * the instrument once, then one loop combines oscillators, noise, filters and envelopes for each
 * sample. NoteSeconds decides the length, GateOf the attack and release. Phases count cycles from
 * 0 to 1, and the noise depends only on the seed, so equal arguments give equal samples.
 */
#include "audio/TrackerInstruments.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "audio/SynthFilter.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Samples between cutoff updates in a sweep. SetCutoff costs a tangent, and 16 samples are only
// about 0.7 ms at 22050 Hz.
constexpr size_t kCutoffStep = 16;

// A linear congruential generator: each state follows from the last, so a seed fixes the whole
// sequence.
class CNoise {
public:
    explicit CNoise(uint32_t seed)
        : m_State(seed * 2654435761u + 1u)
    {
    }
    double Next()
    {
        m_State = m_State * 1664525u + 1013904223u;
        // Reading the 32 bits as signed gives values from -1 up to just below 1.
        return double(int32_t(m_State)) / 2147483648.0;
    }

private:
    uint32_t m_State;
};

// A naive saw is harsh at high notes; a polynomial smoothing of the wrap
// (PolyBLEP) takes the worst of the aliasing away.
double Saw(double phase, double step)
{
    // The plain ramp from -1 to 1; step is the phase's advance per sample, which sets how wide the
    // smoothing below reaches.
    double value = 2.0 * phase - 1.0;
    // The first sample after the wrap. At phase 0 the ramp's -1 is corrected by +1 to 0, and the
    // branch below also nears 0 as the phase nears 1, so both sides of the jump meet.
    if (phase < step) {
        const double t = phase / step;
        value -= t + t - t * t - 1.0;
    } else if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        value -= t * t + t + t + 1.0;
    }
    return value;
}

// The difference of two saws half a cycle apart: -0.5 in the first half, 0.5 in the second. Both
// edges inherit the smoothing of Saw.
double Square(double phase, double step)
{
    return 0.5 * (Saw(phase, step) - Saw(std::fmod(phase + 0.5, 1.0), step));
}

// sin(2 pi phase) for a phase in [0, 1), from a table with linear
// interpolation: exact enough for music, and cheap.
double TableSine(double phase)
{
    constexpr size_t kSize = 4096;
    static const std::vector<double> kTable = [] {
        // One entry more than the table's size, so that the last interval has a right-hand
        // neighbour to interpolate towards.
        std::vector<double> table(kSize + 1);
        for (size_t i = 0; i <= kSize; ++i)
            table[i] = std::sin(2.0 * kPi * double(i) / kSize);
        return table;
    }();
    const double at = phase * kSize;
    // Should a phase round up to exactly 1, the index stays at 4095 and the fraction becomes 1,
    // which reads the last entry.
    const size_t index = std::min(size_t(at), kSize - 1);
    const double fraction = at - double(index);
    return kTable[index] + (kTable[index + 1] - kTable[index]) * fraction;
}

// Both times are in seconds.
struct SGated {
    double m_Attack;
    double m_Release;
};

SGated GateOf(ETrackerInstrument instrument)
{
    switch (instrument) {
    case ETrackerInstrument::Bass:
        return { 0.005, 0.08 };
    case ETrackerInstrument::Pad:
        return { 0.45, 0.9 };
    case ETrackerInstrument::Lead:
        return { 0.015, 0.2 };
    case ETrackerInstrument::Pluck:
        return { 0.002, 0.06 };
    default:
        // Reached by the bell, which uses the attack, and by the drums, whose samples use neither
        // time.
        return { 0.001, 0.05 };
    }
}

// How long a note lasts in all, ring or release included.
double NoteSeconds(ETrackerInstrument instrument, double held)
{
    switch (instrument) {
    case ETrackerInstrument::Bell:
        return 2.2;
    case ETrackerInstrument::Kick:
        return 0.45;
    case ETrackerInstrument::Snare:
        return 0.35;
    case ETrackerInstrument::Hat:
        return 0.12;
    case ETrackerInstrument::OpenHat:
        return 0.5;
    case ETrackerInstrument::Tom:
        return 0.5;
    // Gated notes grow with the hold: a pad held for 0.5 s lasts 1.4 s.
    default:
        return held + GateOf(instrument).m_Release;
    }
}

} // namespace

// Names match exactly, in lower case; out keeps its value when nothing is found.
bool FindTrackerInstrument(const std::string& name, ETrackerInstrument& out)
{
    static const std::map<std::string, ETrackerInstrument> kNames = {
        { "bass", ETrackerInstrument::Bass },
        { "pad", ETrackerInstrument::Pad },
        { "lead", ETrackerInstrument::Lead },
        { "pluck", ETrackerInstrument::Pluck },
        { "bell", ETrackerInstrument::Bell },
        { "kick", ETrackerInstrument::Kick },
        { "snare", ETrackerInstrument::Snare },
        { "hat", ETrackerInstrument::Hat },
        { "openhat", ETrackerInstrument::OpenHat },
        { "tom", ETrackerInstrument::Tom },
    };
    const auto found = kNames.find(name);
    if (found == kNames.end())
        return false;
    out = found->second;
    return true;
}

bool IsDrum(ETrackerInstrument instrument)
{
    // Rests on the order of the enum: Kick and everything declared after it are drums, so a new
    // pitched instrument belongs before Kick.
    return instrument >= ETrackerInstrument::Kick;
}

std::vector<float> RenderTrackerNote(
    ETrackerInstrument instrument, double hz, double heldSeconds, uint32_t sampleRate, uint32_t seed)
{
    // Every level and pitch below follows a recurrence (a factor a sample)
    // and every sine comes from a table: a song has tens of thousands of
    // notes, and the data build runs in every test build.
    const double rate = double(sampleRate);
    const size_t count = size_t(NoteSeconds(instrument, heldSeconds) * rate);
    std::vector<float> out(count);
    const SGated gate = GateOf(instrument);
    const size_t heldSamples = size_t(std::max(0.0, heldSeconds) * rate);
    // At least one sample, because the attack ramp divides by this.
    const size_t attackSamples = std::max<size_t>(1, size_t(gate.m_Attack * rate));
    // exp(-5 t / release): the level after the note is let go.
    const double releaseFactor = std::exp(-5.0 / (gate.m_Release * rate));
    CNoise noise(seed);
    CStateVariableFilter filter(EFilterKind::LowPass, 0.707);
    CStateVariableFilter second(EFilterKind::LowPass, 0.707);
    // Different starting points keep the pad's three saws from starting in step. The bell's
    // carrier, the kick, the snare's body and the tom use the first phase, so their sines start at
    // zero.
    double phase[3] = { 0.0, 0.37, 0.71 };
    double modPhase = 0.0;
    const double step = hz / rate;
    // Decaying quantities: value and its factor a sample.
    const auto decay = [rate](double tau) { return std::exp(-1.0 / (tau * rate)); };
    // An instrument that leaves its factor at 1 keeps that quantity constant.
    double level = 1.0, levelFactor = 1.0;
    double sweep = 1.0, sweepFactor = 1.0;
    double release = 1.0;
    switch (instrument) {
    case ETrackerInstrument::Bass:
        filter = CStateVariableFilter(EFilterKind::LowPass, 2.2);
        // No cutoff is set here: the loop sets it at sample 0, before the filter first runs. The
        // pluck does the same.
        sweepFactor = decay(0.12);
        break;
    case ETrackerInstrument::Pad:
        filter = CStateVariableFilter(EFilterKind::LowPass, 0.8);
        filter.SetCutoff(1500.0, rate);
        break;
    case ETrackerInstrument::Lead:
        filter = CStateVariableFilter(EFilterKind::LowPass, 1.4);
        filter.SetCutoff(3200.0, rate);
        break;
    case ETrackerInstrument::Pluck:
        filter = CStateVariableFilter(EFilterKind::LowPass, 1.2);
        sweepFactor = decay(0.07);
        levelFactor = decay(0.28);
        break;
    case ETrackerInstrument::Bell:
        sweepFactor = decay(0.35);
        levelFactor = decay(0.7);
        break;
    case ETrackerInstrument::Kick:
        sweepFactor = decay(0.035);
        levelFactor = decay(0.16);
        break;
    case ETrackerInstrument::Snare:
        filter = CStateVariableFilter(EFilterKind::BandPass, 0.9);
        filter.SetCutoff(2200.0, rate);
        sweepFactor = decay(0.045);
        levelFactor = decay(0.08);
        break;
    case ETrackerInstrument::Hat:
    case ETrackerInstrument::OpenHat:
        filter = CStateVariableFilter(EFilterKind::HighPass, 0.9);
        filter.SetCutoff(7000.0, rate);
        // Two high-passes in series make the slope twice as steep.
        second = CStateVariableFilter(EFilterKind::HighPass, 0.9);
        second.SetCutoff(7000.0, rate);
        levelFactor = decay(instrument == ETrackerInstrument::Hat ? 0.022 : 0.13);
        break;
    case ETrackerInstrument::Tom:
        sweepFactor = decay(0.05);
        levelFactor = decay(0.14);
        break;
    }
    // One subtraction is enough while a step stays below one cycle per sample; a note of 7902 Hz
    // (B8) at 22050 Hz advances about 0.36.
    const auto advance = [](double& p, double by) {
        p += by;
        if (p >= 1.0)
            p -= 1.0;
    };
    for (size_t i = 0; i < count; ++i) {
        // Attack, full level while held, then the release.
        double gateLevel = i < attackSamples ? double(i) / double(attackSamples) : 1.0;
        // A note let go during its attack has both ramps multiplied, so the level does not jump.
        if (i > heldSamples) {
            release *= releaseFactor;
            gateLevel *= release;
        }
        double value = 0.0;
        switch (instrument) {
        case ETrackerInstrument::Bass: {
            // The cutoff falls from 1660 Hz towards 160 Hz as the sweep decays.
            if (i % kCutoffStep == 0)
                filter.SetCutoff(160.0 + 1500.0 * sweep, rate);
            // A square an octave below the note, since its phase advances by half a step.
            const double sub = phase[1] < 0.5 ? 0.6 : -0.6;
            value = filter.Process(0.7 * Saw(phase[0], step) + 0.5 * sub) * gateLevel;
            advance(phase[0], step);
            advance(phase[1], step * 0.5);
            break;
        }
        case ETrackerInstrument::Pad: {
            // The second and third saws lie about ten cents above and below the note, so the three
            // beat slowly against each other. Dividing by 3 keeps their sum in the range of one.
            constexpr double kDetune[3] = { 1.0, 1.006, 0.9945 };
            for (int v = 0; v < 3; ++v) {
                value += Saw(phase[v], step * kDetune[v]) / 3.0;
                advance(phase[v], step * kDetune[v]);
            }
            value = filter.Process(value) * gateLevel;
            break;
        }
        case ETrackerInstrument::Lead: {
            const double t = double(i) / rate;
            // After 0.2 s the pitch sways by 0.4 percent, 5.2 times a second. It scales the
            // advance and not the phase itself, so the wave stays continuous.
            const double vibrato = 1.0 + (t > 0.2 ? 0.004 * TableSine(std::fmod(5.2 * t, 1.0)) : 0.0);
            value = 0.5 * Saw(phase[0], step) + 0.5 * Square(phase[1], step);
            value = filter.Process(value) * gateLevel;
            advance(phase[0], step * vibrato);
            advance(phase[1], step * vibrato * 1.003);
            break;
        }
        case ETrackerInstrument::Pluck: {
            if (i % kCutoffStep == 0)
                filter.SetCutoff(300.0 + 4500.0 * sweep, rate);
            value = filter.Process(Saw(phase[0], step)) * level * gateLevel;
            advance(phase[0], step);
            break;
        }
        case ETrackerInstrument::Bell: {
            // Phase modulation: the index of 2.2 radians is divided by 2 pi because phases count
            // cycles, at most 0.35 of one. It decays with the sweep, so the tone grows purer as it
            // rings.
            const double modulation = 2.2 * sweep * TableSine(modPhase) / (2.0 * kPi);
            // The added 2 keeps the sum positive, as fmod of a negative value is negative and
            // TableSine needs a phase from 0 to 1.
            value = TableSine(std::fmod(phase[0] + modulation + 2.0, 1.0)) * level;
            if (i < attackSamples)
                value *= gateLevel;
            advance(phase[0], step);
            advance(modPhase, step * 3.5);
            break;
        }
        case ETrackerInstrument::Kick: {
            value = TableSine(phase[0]) * level;
            // A burst of noise over the first 3 ms, fading linearly to nothing, gives the kick its
            // click.
            if (i < size_t(0.003 * rate))
                value += 0.5 * noise.Next() * (1.0 - double(i) / (0.003 * rate));
            // The pitch drops from 165 Hz towards 45 Hz.
            advance(phase[0], (45.0 + 120.0 * sweep) / rate);
            break;
        }
        case ETrackerInstrument::Snare: {
            // Here the sweep is a second level, not a pitch: the 190 Hz body dies away faster than
            // the noise.
            value = 0.55 * TableSine(phase[0]) * sweep + 1.2 * filter.Process(noise.Next()) * level;
            advance(phase[0], 190.0 / rate);
            break;
        }
        case ETrackerInstrument::Hat:
        case ETrackerInstrument::OpenHat:
            value = 0.8 * second.Process(filter.Process(noise.Next())) * level;
            break;
        case ETrackerInstrument::Tom: {
            value = TableSine(phase[0]) * level;
            // Starts at 1.6 times the pitch and settles on it: 176 Hz down to 110 for a pitch of
            // 110.
            advance(phase[0], hz * (1.0 + 0.6 * sweep) / rate);
            break;
        }
        }
        level *= levelFactor;
        sweep *= sweepFactor;
        out[i] = float(value);
    }
    // Every note ends at silence, so a cut tail cannot click.
    const size_t fade = std::min(count, size_t(0.005 * rate));
    // Counts back from the end: the last sample is multiplied by 0, earlier ones by more.
    for (size_t i = 0; i < fade; ++i)
        out[count - 1 - i] *= float(i) / float(fade);
    return out;
}
