#include "foundation/math/Random.h"

#include "platform/Clock.h"

#include <cmath>

CRandom GameRandom;
CRandom EffectRandom;

CRandom& GetGlobalRandom()
{
    static CRandom random;
    return random;
}

CRandom::CRandom() { Seed(platform::GetTickCount32()); }

void CRandom::SeedFromTickCount() { Seed(platform::GetTickCount32()); }

void CRandom::Seed(uint32_t seed)
{
    m_drawCount = 0;
    m_seed = seed;
    m_congruentialState = seed;
    m_indexA = 0;
    m_indexB = kPartnerOffset;

    for (uint32_t i = kWordCount; i-- > 0;) {
        uint64_t product = static_cast<uint64_t>(m_congruentialState) * 1103515245u;
        uint64_t high = product >> 32;
        uint64_t low = product & 0xFFFFFFFFu;
        // The low half steps the congruential generator (+12345); the high
        // half supplies the word's top 16 bits, with the carry of that step.
        uint64_t combined = (high << 48) + low + 0x0000FFFF00003039u;
        m_congruentialState = static_cast<uint32_t>(combined);
        m_words[i] = (static_cast<uint32_t>(combined) >> 16) | (static_cast<uint32_t>(combined >> 32) & 0xFFFF0000u);
    }

    // A diagonal of words whose leading bits form an identity matrix keeps
    // the 32 bit columns linearly independent.
    for (uint32_t k = 0; k < 32; ++k) {
        uint32_t bit = 0x80000000u >> k;
        uint32_t& word = m_words[3 + 7 * k];
        word = (word | bit) & ((bit << 1) - 1);
    }
}

uint32_t CRandom::NextWord()
{
    ++m_drawCount;
    // Both indexes are always below the word count, so the remainders
    // change nothing; they step without a test, and the words are reached
    // through indexes the compiler knows to be in range, where the checked
    // builds would otherwise test every access of this hot draw.
    const uint32_t a = m_indexA % kWordCount;
    const uint32_t b = m_indexB % kWordCount;
    const uint32_t word = m_words[a] ^ m_words[b];
    m_words[a] = word;
    m_indexA = (a + 1) % kWordCount;
    m_indexB = (b + 1) % kWordCount;
    return word;
}

uint32_t CRandom::GetInt(uint32_t n)
{
    if (n == 0) {
        return 0;
    }
    return static_cast<uint32_t>((static_cast<uint64_t>(n) * NextWord()) >> 32);
}

int32_t CRandom::GetIntInRange(int32_t low, int32_t high)
{
    uint32_t range = static_cast<uint32_t>(high) - static_cast<uint32_t>(low) + 1;
    uint32_t offset = range != 0 ? GetInt(range) : NextWord();
    return static_cast<int32_t>(static_cast<uint32_t>(low) + offset);
}

float CRandom::GetFloatInRange(float low, float high)
{
    uint32_t word = NextWord();
    float span = high - low;
    float scaled = static_cast<float>(static_cast<double>(span) * static_cast<double>(word) * 0x1p-32);
    return low + scaled;
}

bool CRandom::RollChanceOverSteps(float p, float steps)
{
    float chance = 1.0f - std::pow(1.0f - p, steps);
    float bound = chance * 65535.0f;
    uint32_t draw = GetInt(65535);
    // The bound is truncated to an integer; guard the conversion for chances
    // outside [0, 1] (and NaN, which never succeeds).
    if (!(bound >= 1.0f)) {
        return false;
    }
    if (bound >= 65536.0f) {
        return true;
    }
    return draw < static_cast<uint32_t>(bound);
}
