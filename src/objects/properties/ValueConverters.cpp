#include "objects/properties/ValueConverters.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdlib>

#include "foundation/text/String.h"
#include "platform/AsciiCrt.h"

namespace {

// Number text is ASCII: 16-bit text is narrowed first (other characters
// become '*', which no number contains).
const char* NarrowText(const CJString& text, CJString& storage)
{
    if (!text.IsWide())
        return text.GetCString();
    storage = text;
    storage.ConvertToNarrow();
    return storage.GetCString();
}

int64_t ParseInteger(const CJString& text)
{
    CJString storage;
    return platform::TextToInt64(NarrowText(text, storage));
}

// The decimal text of an integer, as "%d", "%u" and "%lld" write it: object
// files write one for every number, so it is made on the stack.
template <typename Integer>
CJString& FormatDecimal(Integer value, CJString& out)
{
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof(digits), value);
    out.AssignCharsN(digits, static_cast<uint32_t>(end.ptr - digits));
    return out;
}

} // namespace

CJString& CStringIntConverter::Format(int32_t value, CJString& out)
{
    return FormatDecimal(value, out);
}

int32_t CStringIntConverter::Parse(const CJString& text)
{
    return static_cast<int32_t>(static_cast<uint32_t>(ParseInteger(text)));
}

CJString& CStringUintConverter::Format(uint32_t value, CJString& out)
{
    return FormatDecimal(value, out);
}

uint32_t CStringUintConverter::Parse(const CJString& text)
{
    return static_cast<uint32_t>(ParseInteger(text));
}

CJString& CStringFloatConverter::Format(float value, CJString& out)
{
    // "%.12g" of the value as a double, made on the stack: to_chars with
    // the same form and precision writes what printf writes in the "C"
    // locale, infinities and NaNs included, at a fraction of its cost.
    char digits[32];
    const std::to_chars_result end = std::to_chars(
        digits, digits + sizeof(digits), static_cast<double>(value), std::chars_format::general, 12);
    out.AssignCharsN(digits, static_cast<uint32_t>(end.ptr - digits));
    return out;
}

float CStringFloatConverter::Parse(const CJString& text)
{
    return text.ToFloat();
}

CJString& CStringSLongLongConverter::Format(int64_t value, CJString& out)
{
    return FormatDecimal(value, out);
}

int64_t CStringSLongLongConverter::Parse(const CJString& text)
{
    return ParseInteger(text);
}

int64_t CStringSLongLongConverter::ParseShown(const CJString& text)
{
    CJString storage;
    double value = std::strtod(NarrowText(text, storage), nullptr);
    // 2^63 is exact as a double; anything from there up does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(value >= -kLimit && value < kLimit))
        return INT64_MIN;
    return static_cast<int64_t>(value);
}
