// printf-style formatting of CJString. Formatting measures with vsnprintf and
// writes exactly what it measured, so an estimate that is too small only
// costs a second reservation, never an overrun.
#include "foundation/text/String.h"

#include <cstdio>

namespace {

// Formats into a new 8-bit string. A separate result keeps arguments that
// point into the destination's own buffer valid while it is written.
CJString FormatToNewString(uint32_t estimate, const char* format, va_list arguments)
{
    va_list measuring;
    va_copy(measuring, arguments);
    int needed = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);

    CJString result;
    if (needed <= 0)
        return result;
    uint32_t length = static_cast<uint32_t>(needed);
    char* out = result.GetBufferDiscard(length > estimate ? length : estimate);
    std::vsnprintf(out, size_t{length} + 1, format, arguments);
    result.SetLength(static_cast<int32_t>(length));
    return result;
}

}  // namespace

CJString& CJString::Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    FormatV(format, arguments);
    va_end(arguments);
    return *this;
}

CJString& CJString::FormatV(const char* format, va_list arguments)
{
    // The estimate walks its own copy of the arguments.
    uint32_t estimate = EstimateFormattedLength(format, arguments);
    *this = FormatToNewString(estimate, format, arguments);
    return *this;
}

CJString& CJString::AppendFormat(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    AppendFormatV(format, arguments);
    va_end(arguments);
    return *this;
}

CJString& CJString::AppendFormatV(const char* format, va_list arguments)
{
    uint32_t estimate = EstimateFormattedLength(format, arguments);
    CJString formatted = FormatToNewString(0, format, arguments);
    // Reserve once for the estimate, as callers building long texts expect.
    uint32_t length = GetLength();
    MakeRoomToAppend(length, length + (estimate > formatted.GetLength() ? estimate : formatted.GetLength()));
    SetKnownLength(length);  // nothing written yet
    AppendString(formatted);
    return *this;
}
