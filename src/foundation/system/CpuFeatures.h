// The processor's instruction-set extensions that the blitters choose their
// routines by. Probed once, on first use, and constant afterwards.
#pragma once

class CCpuFeatures {
public:
    // Fills the flags from the running processor.
    void Probe();

    bool HasMMX() const { return m_MMXUsable; }
    bool HasSSE() const { return m_SSEUsable; }
    bool HasSSE2() const { return m_SSE2Usable; }
    // AVX2 with its wider registers saved by the system: the transformed
    // blit's bilinear sweep draws eight pixels at a time with it.
    bool HasAVX2() const { return m_AVX2Usable; }

private:
    friend class CCpuFeaturesOverride;

    bool m_MMXUsable = false;
    bool m_SSEUsable = false;
    bool m_SSE2Usable = false;
    bool m_AVX2Usable = false;
};

// The process-wide flags, probed on the first call, or the flags of the
// innermost live CCpuFeaturesOverride.
const CCpuFeatures& GetCpuFeatures();

// For tests: while it lives, GetCpuFeatures answers as a processor with or
// without the packed instruction sets the blitters use (MMX and SSE2), so
// both the plain and the packed blit routines can be chosen on any machine.
// Only modes built while it lives see it (they choose in their
// constructors). Nests; main thread only.
class CCpuFeaturesOverride {
public:
    explicit CCpuFeaturesOverride(bool packed);
    // hasAVX2 false also answers as a processor without AVX2; true keeps
    // the processor's own answer.
    CCpuFeaturesOverride(bool packed, bool hasAVX2);
    ~CCpuFeaturesOverride();
    CCpuFeaturesOverride(const CCpuFeaturesOverride&) = delete;
    CCpuFeaturesOverride& operator=(const CCpuFeaturesOverride&) = delete;

private:
    CCpuFeatures m_Features;
    const CCpuFeatures* m_pPrevious;
};
