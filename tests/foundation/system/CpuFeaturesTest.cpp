/*
 * Checks the processor features reported by one shared object, and the scoped overrides that
 * change what it reports. An override acts from its constructor until its destructor, which brings
 * back the state before it, so overrides must end in reverse order, as locals do.
 */
#include "foundation/system/CpuFeatures.h"

#include <gtest/gtest.h>

namespace {

TEST(CpuFeatures, ProbedOnceAndMatchTheProcessor)
{
    const CCpuFeatures& features = GetCpuFeatures();
    EXPECT_EQ(&features, &GetCpuFeatures());
#if defined(__x86_64__)
    // MMX, SSE and SSE2 belong to the x86-64 baseline; AVX2 does not, so nothing is expected of it
    // here.
    EXPECT_TRUE(features.HasMMX());
    EXPECT_TRUE(features.HasSSE());
    EXPECT_TRUE(features.HasSSE2());
#elif !defined(__i386__)
    EXPECT_FALSE(features.HasMMX());
    EXPECT_FALSE(features.HasSSE());
    EXPECT_FALSE(features.HasSSE2());
    EXPECT_FALSE(features.HasAVX2());
#endif
}

TEST(CpuFeatures, OverrideSwitchesThePackedSetsTogetherAndNests)
{
    const bool probedMMX = GetCpuFeatures().HasMMX();
    const bool probedSSE2 = GetCpuFeatures().HasSSE2();
    {
        CCpuFeaturesOverride plain(false);
        EXPECT_FALSE(GetCpuFeatures().HasMMX());
        EXPECT_FALSE(GetCpuFeatures().HasSSE2());
        {
            CCpuFeaturesOverride packed(true);
            EXPECT_TRUE(GetCpuFeatures().HasMMX());
            EXPECT_TRUE(GetCpuFeatures().HasSSE2());
        }
        // The inner override gives back the outer one's answer, not the probed one.
        EXPECT_FALSE(GetCpuFeatures().HasSSE2());
    }
    EXPECT_EQ(GetCpuFeatures().HasMMX(), probedMMX);
    EXPECT_EQ(GetCpuFeatures().HasSSE2(), probedSSE2);
}

// An override can hide AVX2 but never claim it for a processor without it.
TEST(CpuFeatures, OverrideHidesAvx2)
{
    const bool has = GetCpuFeatures().HasAVX2();
    {
        CCpuFeaturesOverride without(true, false);
        EXPECT_TRUE(GetCpuFeatures().HasMMX());
        EXPECT_FALSE(GetCpuFeatures().HasAVX2());
        // Asking for AVX2 does not undo the override still alive around this one, so it stays
        // hidden.
        CCpuFeaturesOverride kept(false, true);
        EXPECT_FALSE(GetCpuFeatures().HasMMX());
        EXPECT_FALSE(GetCpuFeatures().HasAVX2());
    }
    // Both earlier overrides have ended, so the answer is the probed one again, whichever that is.
    CCpuFeaturesOverride kept(true, true);
    EXPECT_EQ(GetCpuFeatures().HasAVX2(), has);
}

} // namespace
