// Last-resort stop for states the engine cannot continue from (the heap is
// exhausted, an internal invariant broke). Writes the reason to stderr and
// ends the process with status 255, the shell's view of the engine's -1.
#pragma once

namespace platform {

[[noreturn]] void AbortWithMessage(const char* reason);

}  // namespace platform
