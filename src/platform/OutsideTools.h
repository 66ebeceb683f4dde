// Where the outside programs the engine starts are found, and running them.
// The engine names each by its place under the program folder, as it was
// installed beside the game ("Utilities/ImageMagick/convert.exe"); a program
// installed there is started as it is. Otherwise a tool this system does
// itself stands in for it: the image converter is done in this process
// (tools/ImageConverter.h), with no program started.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A stand-in for an outside program run in this process: the arguments
// after the program name, relative names taken from the working folder.
// Returns the exit status the program would have.
using InProcessTool = int (*)(const std::vector<std::string>& arguments, const std::string& workingFolder);

struct OutsideTool {
    // The installed program to start, or "" when there is none.
    std::string m_Path;
    // Ours, when no program is installed.
    InProcessTool m_pInProcess = nullptr;

    bool IsPresent() const { return !m_Path.empty() || m_pInProcess; }
};

// The tool of that name: the program installed in the folder, else our
// stand-in when there is one and stand-ins are allowed, else none.
OutsideTool FindOutsideTool(const std::string& programFolder, std::string_view name);

// Runs the tool to its end in the working folder: an installed program is
// started hidden and waited for, a stand-in is called on this thread. The
// exit status; empty when there is no tool or it could not be started.
std::optional<int> RunOutsideTool(const OutsideTool& tool, const std::vector<std::string>& arguments,
                                  const std::string& workingFolder);

// Whether the stand-ins may be used (on by default). Test programs turn
// them off: they share one program folder, where the converter's temporary
// files go, and their caches are to stay lossless unless a test asks.
void SetSystemToolsAllowed(bool allowed);

} // namespace platform
