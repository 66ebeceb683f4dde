#include "foundation/system/CpuFeatures.h"

void CCpuFeatures::Probe()
{
#if defined(__x86_64__) || defined(__i386__)
    // MMX and SSE belong to the base x86-64 instruction set, so every x86-64
    // processor has them and every x86-64 kernel saves their registers; no
    // trial instruction is needed to see whether the system supports them.
    // Asking the compiler's CPU model still gives the right answer on 32-bit
    // x86 builds.
    __builtin_cpu_init();
    m_MMXUsable = __builtin_cpu_supports("mmx") != 0;
    m_SSEUsable = __builtin_cpu_supports("sse") != 0;
#else
    // Other processors have neither; the blitters take their plain routines.
    m_MMXUsable = false;
    m_SSEUsable = false;
#endif
}

const CCpuFeatures& GetCpuFeatures()
{
    static const CCpuFeatures features = [] {
        CCpuFeatures probed;
        probed.Probe();
        return probed;
    }();
    return features;
}
