#include "foundation/system/CpuFeatures.h"

void CCpuFeatures::Probe()
{
#if defined(__x86_64__) || defined(__i386__)
    // MMX, SSE and SSE2 belong to the base x86-64 instruction set, so every
    // x86-64 processor has them and every x86-64 kernel saves their
    // registers; no trial instruction is needed to see whether the system
    // supports them. Asking the compiler's CPU model still gives the right
    // answer on 32-bit x86 builds.
    __builtin_cpu_init();
    m_MMXUsable = __builtin_cpu_supports("mmx") != 0;
    m_SSEUsable = __builtin_cpu_supports("sse") != 0;
    m_SSE2Usable = __builtin_cpu_supports("sse2") != 0;
    // The compiler's CPU model answers yes only where the system saves the
    // wider registers too.
    m_AVX2Usable = __builtin_cpu_supports("avx2") != 0;
#else
    // Other processors have none; the blitters take their plain routines.
    m_MMXUsable = false;
    m_SSEUsable = false;
    m_SSE2Usable = false;
    m_AVX2Usable = false;
#endif
}

namespace {
const CCpuFeatures* g_pOverride = nullptr;
}

const CCpuFeatures& GetCpuFeatures()
{
    if (g_pOverride)
        return *g_pOverride;
    static const CCpuFeatures features = [] {
        CCpuFeatures probed;
        probed.Probe();
        return probed;
    }();
    return features;
}

CCpuFeaturesOverride::CCpuFeaturesOverride(bool packed)
    : m_Features(GetCpuFeatures())
    , m_pPrevious(g_pOverride)
{
    m_Features.m_MMXUsable = packed;
    m_Features.m_SSE2Usable = packed;
    g_pOverride = &m_Features;
}

CCpuFeaturesOverride::CCpuFeaturesOverride(bool packed, bool hasAVX2)
    : CCpuFeaturesOverride(packed)
{
    m_Features.m_AVX2Usable = m_Features.m_AVX2Usable && hasAVX2;
}

CCpuFeaturesOverride::~CCpuFeaturesOverride() { g_pOverride = m_pPrevious; }
