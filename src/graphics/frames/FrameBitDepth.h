// The depth in which frames are built and cached (8, 16, 24 or 32), set by
// the video settings. The filter chains convert every frame to it.
#pragma once

#include <cstdint>

// 8 while nothing was set (a stored 0 reads as 8).
uint32_t GetFrameBitDepth();
void SetFrameBitDepth(uint32_t depth);
