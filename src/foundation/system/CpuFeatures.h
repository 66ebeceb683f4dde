// The processor's instruction-set extensions that the blitters choose their
// routines by. Probed once, on first use, and constant afterwards.
#pragma once

class CCpuFeatures {
public:
    // Fills the flags from the running processor.
    void Probe();

    bool HasMMX() const { return m_MMXUsable; }
    bool HasSSE() const { return m_SSEUsable; }

private:
    bool m_MMXUsable = false;
    bool m_SSEUsable = false;
};

// The process-wide flags, probed on the first call.
const CCpuFeatures& GetCpuFeatures();
