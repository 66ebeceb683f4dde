// Runs one test of this test program again under xvfb-run, for tests that
// need a real X server: the child is told by an environment variable that
// it is the child, and takes the parent's environment without the variables
// that would choose another video driver or renderer.
#pragma once

#include <string>
#include <vector>

namespace gfxtest {

struct XvfbChildRun {
    std::string m_TestName;                   // "Suite.Test"
    std::string m_ChildVariable;              // set to 1 in the child
    std::string m_ServerArguments;            // "-screen 0 640x480x24"
    std::vector<std::string> m_DroppedPrefixes;  // "SDL_VIDEODRIVER=", ...
    std::string m_FirstDisplay;               // "" for xvfb-run's own first
};

// The path of xvfb-run, or "" when it is not installed.
std::string FindXvfbRun();

// The child's exit status, or -1 when it could not start or did not exit.
// Its output goes to the parent's.
int RunUnderXvfb(const std::string& xvfbRun, const XvfbChildRun& run);

} // namespace gfxtest
