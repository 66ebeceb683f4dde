// A two-pole state-variable filter (the trapezoidal form), which stays
// stable while its cutoff moves from sample to sample: the sound effects
// sweep it, the music's instruments open and close it per note.
#pragma once

#include <cstdint>

enum class EFilterKind : uint8_t { None, LowPass, HighPass, BandPass };

class CStateVariableFilter {
public:
    CStateVariableFilter(EFilterKind kind, double resonance);

    // Sets the cutoff in Hz at the rate; clamped below the Nyquist limit.
    void SetCutoff(double hz, double sampleRate);
    // One sample in, one filtered sample out.
    double Process(double input);

private:
    EFilterKind m_Kind;
    double m_Damping;
    double m_A1 = 0.0, m_A2 = 0.0, m_A3 = 0.0;
    double m_State1 = 0.0, m_State2 = 0.0;
};
