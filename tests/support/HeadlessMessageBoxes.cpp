// A test program never waits for a click: its message boxes go to stderr
// alone, also when it is started by hand on a desktop without CTest's
// headless video driver. Tests of the desktop boxes set CI themselves.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool g_BoxesOnStderr = setenv("CI", "1", 0) == 0;

} // namespace
