#include "BuildSteps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "DataLibraries.h"
#include "DataWriter.h"
#include "objects/reflection/ClassInfoList.h"

namespace {

std::vector<SBuildStep>& Registry()
{
    static std::vector<SBuildStep> steps;
    return steps;
}

bool RunsBefore(const SBuildStep& a, const SBuildStep& b)
{
    if (a.m_Phase != b.m_Phase)
        return a.m_Phase < b.m_Phase;
    if (a.m_Order != b.m_Order)
        return a.m_Order < b.m_Order;
    return std::strcmp(a.m_pName, b.m_pName) < 0;
}

} // namespace

bool RegisterBuildStep(EBuildPhase phase, int order, const char* name, BuildStepFunction run)
{
    Registry().push_back({ phase, order, name ? name : "", run });
    return true;
}

std::vector<SBuildStep> GetBuildSteps()
{
    std::vector<SBuildStep> steps = Registry();
    std::sort(steps.begin(), steps.end(), &RunsBefore);
    return steps;
}

void RunBuildSteps(const std::string& root, std::vector<std::string>* writtenFiles)
{
    const std::vector<SBuildStep> steps = GetBuildSteps();
    for (size_t i = 0; i < steps.size(); ++i)
        for (size_t j = i + 1; j < steps.size(); ++j)
            if (std::strcmp(steps[i].m_pName, steps[j].m_pName) == 0)
                FailBuild("two build steps are named \"%s\"", steps[i].m_pName);

    CClassInfoList::GetInstance().SortByName();
    CDataWriter writer(root);
    const char* times = std::getenv("DROVA_DATABUILD_TIMES");
    const bool timed = times && std::strcmp(times, "1") == 0;
    bool opened = false;
    EBuildPhase openedFor = EBuildPhase::Files;
    for (const SBuildStep& step : steps) {
        // Each later phase names items of the earlier ones, so the libraries
        // are opened anew once the phase begins.
        if (step.m_Phase != EBuildPhase::Files && (!opened || openedFor != step.m_Phase)) {
            OpenDataLibraries(writer.GetRoot().c_str());
            opened = true;
            openedFor = step.m_Phase;
        }
        // DROVA_DATABUILD_TIMES=1 lists each step's processor time on stderr
        // (steadier than the clock's on a busy machine), to keep the build
        // fast where it runs on every test build.
        const std::clock_t start = std::clock();
        step.m_pRun(writer);
        if (timed)
            std::fprintf(stderr, "databuild: %-32s %6.0f ms\n", step.m_pName,
                1000.0 * double(std::clock() - start) / CLOCKS_PER_SEC);
    }

    // A step that loaded a frame or a sequence made its cache; the data
    // folder ships without caches, which the game makes on its first start.
    std::error_code error;
    std::filesystem::remove_all(std::filesystem::path(writer.GetRoot()) / "Cache", error);
    if (error)
        FailBuild("cannot remove %s/Cache: %s", writer.GetRoot().c_str(), error.message().c_str());

    if (writtenFiles)
        *writtenFiles = writer.GetWrittenFiles();
}
