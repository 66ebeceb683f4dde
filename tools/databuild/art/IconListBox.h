// The list boxes' row icons: "Folder Open Icon", "Folder Closed Icon" and
// "File Icon", 16 x 16, drawn centred on their point.
#pragma once

#include <cstdint>
#include <memory>

class CFrame;

namespace skin_art {

inline constexpr const char* kFolderOpenIconName = "Folder Open Icon";
inline constexpr const char* kFolderClosedIconName = "Folder Closed Icon";
inline constexpr const char* kFileIconName = "File Icon";
constexpr uint32_t kListIconSize = 16;

std::unique_ptr<CFrame> DrawFolderIcon(bool open);
std::unique_ptr<CFrame> DrawFileIcon();

} // namespace skin_art
