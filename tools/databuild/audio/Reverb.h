// A small stereo reverb after the classic design of parallel damped comb
// filters followed by all-pass diffusers, fed in mono; the right channel's
// delays are a little longer than the left's, which spreads the tail across
// the field. It runs at half the rate: its damped tail holds nothing the
// lower rate loses, and the music's build takes half the time.
#pragma once

#include <cstdint>
#include <vector>

struct SReverbSettings {
    double m_RoomSize = 0.84; // comb feedback, below 1
    double m_Damping = 0.25;  // high frequencies lost per echo, 0..1
    double m_Wet = 0.3;
};

// Adds the reverb of send (mono) to out (interleaved stereo of the same
// number of frames).
void AddReverb(const std::vector<float>& send, std::vector<float>& out, uint32_t sampleRate,
    const SReverbSettings& settings);
