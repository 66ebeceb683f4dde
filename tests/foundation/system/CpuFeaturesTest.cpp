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
#endif
}

} // namespace
