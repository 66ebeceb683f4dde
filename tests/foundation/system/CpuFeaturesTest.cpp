#include "foundation/system/CpuFeatures.h"

#include <gtest/gtest.h>

namespace {

TEST(CpuFeatures, ProbedOnceAndMatchTheProcessor)
{
    const CCpuFeatures& features = GetCpuFeatures();
    EXPECT_EQ(&features, &GetCpuFeatures());
#if defined(__x86_64__)
    EXPECT_TRUE(features.HasMMX());
    EXPECT_TRUE(features.HasSSE());
#elif !defined(__i386__)
    EXPECT_FALSE(features.HasMMX());
    EXPECT_FALSE(features.HasSSE());
    EXPECT_FALSE(features.HasAVX2());
#endif
}

// An override can hide AVX2 but never claim it for a processor without it.
TEST(CpuFeatures, OverrideHidesAvx2)
{
    const bool has = GetCpuFeatures().HasAVX2();
    {
        CCpuFeaturesOverride without(true, false);
        EXPECT_TRUE(GetCpuFeatures().HasMMX());
        EXPECT_FALSE(GetCpuFeatures().HasAVX2());
        CCpuFeaturesOverride kept(false, true);
        EXPECT_FALSE(GetCpuFeatures().HasMMX());
        EXPECT_FALSE(GetCpuFeatures().HasAVX2());
    }
    CCpuFeaturesOverride kept(true, true);
    EXPECT_EQ(GetCpuFeatures().HasAVX2(), has);
}

} // namespace
