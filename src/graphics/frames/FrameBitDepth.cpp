/*
 * Keeps one process-wide depth, stored unchecked and defaulted only when read.
 */
#include "graphics/frames/FrameBitDepth.h"

namespace {

uint32_t g_frameBitDepth = 0;

} // namespace

uint32_t GetFrameBitDepth()
{
    return g_frameBitDepth ? g_frameBitDepth : 8;
}

void SetFrameBitDepth(uint32_t depth)
{
    g_frameBitDepth = depth;
}
