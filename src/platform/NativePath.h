// Paths in the engine's data and code are written the Windows way
// (".\Config.INI", "Art\Ship.tga"). Every disk call goes through here first so
// that '\' is read as '/'.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The path with every '\' turned into '/'; nothing else changes.
std::string ToNativePath(std::string_view path);

}  // namespace platform
