// The order the steps run in, which makes the folder the same on every run,
// and the refusal of two steps of one name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "BuildSteps.h"
#include "platform/TempFolder.h"

namespace {

TEST(DataBuildSteps, RunByPhaseThenOrderThenName)
{
    const std::vector<SBuildStep> steps = GetBuildSteps();
    ASSERT_GE(steps.size(), 5u);
    for (size_t i = 1; i < steps.size(); ++i) {
        const SBuildStep& a = steps[i - 1];
        const SBuildStep& b = steps[i];
        EXPECT_LT(std::make_tuple(int(a.m_Phase), a.m_Order, std::string(a.m_pName)),
            std::make_tuple(int(b.m_Phase), b.m_Order, std::string(b.m_pName)))
            << a.m_pName << " before " << b.m_pName;
    }
    // The fonts name the TrueType files, so they come after the copies.
    auto phaseOf = [&](const char* name) {
        for (const SBuildStep& step : steps)
            if (std::string(step.m_pName) == name)
                return int(step.m_Phase);
        return -1;
    };
    EXPECT_EQ(phaseOf("font files"), int(EBuildPhase::Files));
    EXPECT_EQ(phaseOf("fonts"), int(EBuildPhase::Fonts));
}

void DoNothing(CDataWriter&) { }

TEST(DataBuildSteps, TwoStepsOfOneNameEndTheBuildBeforeAnythingIsWritten)
{
    const TempFolder folder;
    const std::filesystem::path root = std::filesystem::path(folder.Path()) / "Data";
    // The death test's child registers the second step; this process never
    // holds it.
    EXPECT_EXIT(
        {
            RegisterBuildStep(EBuildPhase::Objects, 99, "sounds", &DoNothing);
            RunBuildSteps(root.string());
        },
        testing::ExitedWithCode(255), "two build steps are named \"sounds\"");
    EXPECT_FALSE(std::filesystem::exists(root));
}

} // namespace
