#include "objects/properties/ValueConverters.h"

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

} // namespace

CJString& CStringIntConverter::Format(int32_t value, CJString& out)
{
    return out.Format("%d", value);
}

int32_t CStringIntConverter::Parse(const CJString& text)
{
    return static_cast<int32_t>(static_cast<uint32_t>(ParseInteger(text)));
}

CJString& CStringUintConverter::Format(uint32_t value, CJString& out)
{
    return out.Format("%u", value);
}

uint32_t CStringUintConverter::Parse(const CJString& text)
{
    return static_cast<uint32_t>(ParseInteger(text));
}

CJString& CStringFloatConverter::Format(float value, CJString& out)
{
    return out.Format("%.12g", static_cast<double>(value));
}

float CStringFloatConverter::Parse(const CJString& text)
{
    return text.ToFloat();
}

CJString& CStringSLongLongConverter::Format(int64_t value, CJString& out)
{
    return out.Format("%" PRId64, value);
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
