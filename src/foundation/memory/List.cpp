/*
 * Keeps the process-wide tally of list growths and warns once it passes a quiet allowance.
 */
#include "foundation/memory/List.h"

#include "platform/DebugOutput.h"

namespace {

constexpr uint32_t kQuietGrowths = 1000;
constexpr const char* kGrowthWarning
    = "Warning: A CList is bing used to store items and is causing non-pooled memory allocations. "
      "If posable, replace it with a CArrayPOD which is more efficent ";
uint32_t g_clistGrowths = 0;

} // namespace

void CountCListGrowth()
{
    // Saturates, since wrapping to 0 would silence the warning again.
    if (g_clistGrowths != UINT32_MAX)
        ++g_clistGrowths;
    if (g_clistGrowths > kQuietGrowths)
        platform::OutputDebugText(kGrowthWarning);
}

uint32_t GetCListGrowthCount()
{
    return g_clistGrowths;
}
