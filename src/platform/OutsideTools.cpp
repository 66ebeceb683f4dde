#include "platform/OutsideTools.h"

#include <atomic>
#include <unistd.h>

namespace platform {

namespace {

struct SystemCounterpart {
    std::string_view m_Name;
    const char* m_Path;
};

constexpr SystemCounterpart kCounterparts[] = {
    { "Utilities/ImageMagick/convert.exe", "/usr/bin/convert" },
};

std::atomic<bool> g_SystemToolsAllowed { true };

bool IsProgram(const std::string& path)
{
    return !path.empty() && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::string FindOutsideTool(const std::string& programFolder, std::string_view name)
{
    if (!programFolder.empty()) {
        std::string installed = programFolder;
        if (installed.back() != '/')
            installed += '/';
        installed += name;
        if (IsProgram(installed))
            return installed;
    }
    if (!g_SystemToolsAllowed)
        return "";
    for (const SystemCounterpart& counterpart : kCounterparts)
        if (counterpart.m_Name == name && IsProgram(counterpart.m_Path))
            return counterpart.m_Path;
    return "";
}

void SetSystemToolsAllowed(bool allowed)
{
    g_SystemToolsAllowed = allowed;
}

} // namespace platform
