// Test programs start no outside program of the system on their own: they
// share one program folder, where the image converter's temporary files have
// fixed names, so two programs run side by side would trade them. The tests
// of the converter turn it on for themselves.
#include "platform/OutsideTools.h"

namespace {

[[maybe_unused]] const bool g_NoSystemTools = (platform::SetSystemToolsAllowed(false), true);

} // namespace
