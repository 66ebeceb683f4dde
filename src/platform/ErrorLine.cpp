/*
 * Prints one line to stderr; null text gives an empty line.
 */
#include "platform/ErrorLine.h"

#include <cstdio>

namespace platform {

void WriteErrorLine(const char* text)
{
    std::fprintf(stderr, "%s\n", text ? text : "");
    std::fflush(stderr);
}

} // namespace platform
