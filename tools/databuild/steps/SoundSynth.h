// A small synthesiser for the interface sounds: one oscillator a layer with
// an exponential pitch sweep, an attack-then-decay envelope and an optional
// single echo; layers are mixed. The noise comes from a fixed-seed
// generator, so a sound is the same on every run.
#pragma once

#include <cstdint>
#include <vector>

enum class ESynthWave { Sine, Square, Saw, Noise };

struct SSynthLayer {
    ESynthWave m_Wave = ESynthWave::Sine;
    double m_StartHz = 440.0;
    double m_EndHz = 440.0;
    double m_Seconds = 0.1;
    double m_AttackSeconds = 0.0;
    double m_Volume = 0.5; // of full scale
    double m_EchoSeconds = 0.0;
    double m_EchoGain = 0.0;
};

// The layer's samples at the rate, as floats of full scale 1.0; its length
// covers the echo.
std::vector<float> RenderSynthLayer(const SSynthLayer& layer, uint32_t sampleRate);

// The layers mixed (summed) and converted to 16 bits, clipped at full scale.
std::vector<int16_t> MixSynthLayers(const std::vector<SSynthLayer>& layers, uint32_t sampleRate);
