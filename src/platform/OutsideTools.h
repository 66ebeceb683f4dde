// Where the outside programs the engine starts are found. The engine names
// each by its place under the program folder, as it was installed beside
// the game ("Utilities/ImageMagick/convert.exe"); a program installed there
// is used as it is. Otherwise a tool with a counterpart on this system
// resolves to that: the image converter to Debian's ImageMagick `convert`
// (package imagemagick), by its fixed path /usr/bin/convert and never
// through PATH, so no other program of that name is started in its place.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The path to start, or "" when the tool is not installed.
std::string FindOutsideTool(const std::string& programFolder, std::string_view name);

// Test programs share one program folder, and the converter's temporary
// files there have fixed names, so they run without the system's
// counterparts unless a test asks for them. On by default.
void SetSystemToolsAllowed(bool allowed);

} // namespace platform
