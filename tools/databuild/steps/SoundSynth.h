// A small synthesiser for the sound effects: one oscillator a layer with an
// exponential pitch sweep, an attack-then-decay envelope (or a held one),
// an optional filter whose cutoff sweeps too, ring and amplitude modulation,
// a start delay and a single echo; layers are mixed. The noise comes from a
// fixed-seed generator, so a sound is the same on every run.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/SynthFilter.h"

// Crunch is noise held for one period of the layer's pitch: a rough,
// pitched rumble.
enum class ESynthWave { Sine, Square, Saw, Noise, Triangle, Crunch };

struct SSynthLayer {
    ESynthWave m_Wave = ESynthWave::Sine;
    double m_StartHz = 440.0;
    double m_EndHz = 440.0;
    double m_Seconds = 0.1;
    double m_AttackSeconds = 0.0;
    double m_Volume = 0.5; // of full scale
    double m_EchoSeconds = 0.0;
    double m_EchoGain = 0.0;
    // Silence before the layer starts.
    double m_DelaySeconds = 0.0;
    // Held: full level after the attack until the end, no decay (loops,
    // swells).
    bool m_bHold = false;
    // The level falls in a straight line to silence over the last seconds.
    double m_FadeSeconds = 0.0;
    EFilterKind m_Filter = EFilterKind::None;
    double m_FilterStartHz = 1000.0;
    double m_FilterEndHz = 1000.0;
    double m_Resonance = 0.707;
    // Multiplied by a sine of this frequency (0: none).
    double m_RingHz = 0.0;
    // Amplitude wobble: the level dips by the depth (0..1) at this rate.
    double m_TremoloHz = 0.0;
    double m_TremoloDepth = 0.0;
};

// The layer's samples at the rate, as floats of full scale 1.0; its length
// covers the delay and the echo.
std::vector<float> RenderSynthLayer(const SSynthLayer& layer, uint32_t sampleRate);

// No sample of a mix goes above this (-1 dBFS), so nothing clips.
constexpr double kSynthPeakLimit = 0.891;

// The layers mixed (summed), scaled down when the mix peaks above the limit
// and converted to 16 bits.
std::vector<int16_t> MixSynthLayers(const std::vector<SSynthLayer>& layers, uint32_t sampleRate);

// A sound that repeats without a click: the part past seconds is faded
// into the beginning, and the loop is turned to start where it crosses
// zero upwards, so its last sample leads into its first.
std::vector<int16_t> MakeSeamlessLoop(const std::vector<int16_t>& sound, double seconds, uint32_t sampleRate);
