// Per-user folders (settings, the single-instance lock) are made on first use
// with every missing parent, private to the user as the XDG folders are.
#pragma once

#include <string>

namespace platform {

// Makes each folder along the absolute path up to its last '/' with mode
// 0700; folders that exist are left as they are. A missing $HOME is not
// made (ENOENT): the settings would go where the account never looks. False, with errno from the
// step that failed, when one cannot be made.
bool MakePrivateFolders(const std::string& folder);

} // namespace platform
