/*
 * Filters one sample at a time, taking low-pass, band-pass and high-pass outputs from the same two
 * stored states. SetCutoff must come before Process: until then the coefficients are zero and a
 * low-pass gives silence.
 */
#include "audio/SynthFilter.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
}

CStateVariableFilter::CStateVariableFilter(EFilterKind kind, double resonance)
    : m_Kind(kind)
    // A resonance (Q) of 0.5 is critically damped; tiny values would divide
    // by zero.
    , m_Damping(1.0 / std::max(0.1, resonance))
{
}

void CStateVariableFilter::SetCutoff(double hz, double sampleRate)
{
    // The tangent below runs to infinity at half the rate, so the cutoff stops at 0.45 of it:
    // 9922.5 Hz at 22050.
    const double limited = std::clamp(hz, 10.0, sampleRate * 0.45);
    const double g = std::tan(kPi * limited / sampleRate);
    m_A1 = 1.0 / (1.0 + g * (g + m_Damping));
    m_A2 = g * m_A1;
    m_A3 = g * m_A2;
}

double CStateVariableFilter::Process(double input)
{
    if (m_Kind == EFilterKind::None)
        return input;
    const double v3 = input - m_State2;
    const double v1 = m_A1 * m_State1 + m_A2 * v3;
    const double v2 = m_State2 + m_A2 * m_State1 + m_A3 * v3;
    m_State1 = 2.0 * v1 - m_State1;
    m_State2 = 2.0 * v2 - m_State2;
    switch (m_Kind) {
    case EFilterKind::LowPass:
        return v2;
    case EFilterKind::BandPass:
        return v1;
    case EFilterKind::HighPass:
        return input - m_Damping * v1 - v2;
    case EFilterKind::None:
        break;
    }
    return input;
}
