/*
 * Looks a tool up by its relative name, then runs what was found. FindOutsideTool fills in either
 * a path or an in-process function, and RunOutsideTool tries them in that order.
 */
#include "platform/OutsideTools.h"

#include <atomic>
#include <utility>
#include <unistd.h>

#include "platform/Process.h"
#include "platform/tools/ImageConverter.h"

namespace platform {

namespace {

struct StandIn {
    std::string_view m_Name;
    InProcessTool m_pTool;
};

constexpr StandIn kStandIns[] = {
    { "Utilities/ImageMagick/convert.exe", &RunImageConverter },
};

std::atomic<bool> g_SystemToolsAllowed { true };

bool IsProgram(const std::string& path)
{
    return !path.empty() && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

OutsideTool FindOutsideTool(const std::string& programFolder, std::string_view name)
{
    OutsideTool tool;
    if (!programFolder.empty()) {
        std::string installed = programFolder;
        if (installed.back() != '/')
            installed += '/';
        installed += name;
        if (IsProgram(installed)) {
            tool.m_Path = std::move(installed);
            return tool;
        }
    }
    if (!g_SystemToolsAllowed)
        return tool;
    for (const StandIn& standIn : kStandIns)
        if (standIn.m_Name == name)
            tool.m_pInProcess = standIn.m_pTool;
    return tool;
}

std::optional<int> RunOutsideTool(const OutsideTool& tool, const std::vector<std::string>& arguments,
                                  const std::string& workingFolder)
{
    if (!tool.m_Path.empty()) {
        LaunchOptions options;
        options.m_Hidden = true;
        options.m_WorkingFolder = workingFolder;
        const ProcessId process = LaunchProcess(tool.m_Path, arguments, options);
        if (process == kNoProcess)
            return std::nullopt;
        return WaitForProcess(process);
    }
    if (tool.m_pInProcess)
        return tool.m_pInProcess(arguments, workingFolder);
    return std::nullopt;
}

void SetSystemToolsAllowed(bool allowed)
{
    g_SystemToolsAllowed = allowed;
}

} // namespace platform
