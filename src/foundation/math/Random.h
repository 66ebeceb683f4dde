// The engine's random numbers: an R250 generator (250 words combined by XOR
// with the word 103 places ahead), seeded through a linear congruential
// generator. Every generator is seeded from the millisecond tick when built,
// so sequences differ from run to run; Seed makes them repeatable.
#pragma once

#include <cstdint>

class CRandom {
public:
    static constexpr uint32_t kWordCount = 250;
    static constexpr uint32_t kPartnerOffset = 103;

    // Seeded from the tick count.
    CRandom();

    void Seed(uint32_t seed);
    void SeedFromTickCount();

    // The next word of the shift register; every draw starts with one.
    uint32_t NextWord();

    // [0, n), as the high half of n x word; 0 for n = 0 without drawing.
    uint32_t GetInt(uint32_t n);
    // [low, high], both included; the full 32-bit span gives a raw word.
    int32_t GetIntInRange(int32_t low, int32_t high);
    // low + (high - low) x word / 2^32, rounded in single precision.
    float GetFloatInRange(float low, float high);
    // True with the chance that an event of probability p per step happens
    // at least once in the given number of steps.
    bool RollChanceOverSteps(float p, float steps);

    uint32_t GetDrawCount() const { return m_drawCount; }
    uint32_t GetSeed() const { return m_seed; }
    uint32_t GetWord(uint32_t index) const { return m_words[index % kWordCount]; }

private:
    uint32_t m_constant = 1;  // kept for layout; no draw reads it
    uint32_t m_drawCount = 0;
    uint32_t m_seed = 0;
    uint32_t m_congruentialState = 0;
    uint32_t m_indexA = 0;
    uint32_t m_indexB = kPartnerOffset;
    uint32_t m_words[kWordCount] = {};
};

// The game's two generators: play decisions use the first, visual effects
// and the credits the second. Built by start-up initialisers.
extern CRandom GameRandom;
extern CRandom EffectRandom;

// The generator that the game and the frame effects share, built on first use.
CRandom& GetGlobalRandom();
