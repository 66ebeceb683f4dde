// Test programs run without our stand-ins for outside programs: the image
// converter would write its temporary files into the program folder all the
// test programs share, and the caches the tests build stay lossless, so
// their pixels are exact. The tests of the converter turn it on for
// themselves.
#include "platform/OutsideTools.h"

namespace {

[[maybe_unused]] const bool g_NoSystemTools = (platform::SetSystemToolsAllowed(false), true);

} // namespace
