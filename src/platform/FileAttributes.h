// The one file attribute the engine cares about, the read-only mark, kept as
// the owner's write permission. Root ignores permissions when writing, so the
// mark is read from the mode bits rather than probed with access().
#pragma once

#include <string_view>

namespace platform {

// True when the file exists and its owner write bit is off.
bool IsReadOnly(std::string_view path);

// Clears (readOnly = true) or sets the owner write bit; the other bits stay.
// False when the file does not exist or the mode cannot be changed.
bool SetReadOnly(std::string_view path, bool readOnly);

// True when the folder exists and this process may create files in it.
bool IsPathWritable(std::string_view folder);

}  // namespace platform
