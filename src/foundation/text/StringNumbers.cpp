// Number text of CJString: integers and floats substituted into localised
// templates, grouped thousands, and text-to-number reading.
#include "foundation/text/NumberTexts.h"
#include "foundation/text/String.h"
#include "foundation/text/WideCString.h"
#include "platform/AsciiCrt.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Replaces the first of the placeholders (tried in order) by text.
bool ReplaceFirstPlaceholder(CJString& target, const char* const* placeholders, const CJString& text)
{
    // List order decides, not position in the text: with "%d" listed first, "%u of %d" has its
    // "%d" filled. A null ends the list.
    for (; *placeholders; ++placeholders) {
        if (target.ReplaceFirstChars(*placeholders, text))
            return true;
    }
    return false;
}

}  // namespace

void CJString::CollapseFirstDoublePercent()
{
    static const CJString percent("%");
    ReplaceFirstChars("%%", percent);
}

bool CJString::SubstituteInt(int32_t value, int32_t flagMode, int32_t width)
{
    CollapseFirstDoublePercent();
    CJString number;
    if (flagMode == 0 && width == 0) {
        number.Format("%d", value);
    } else {
        // Builds the printf conversion piece by piece: flagMode 1 and width 5 give "%05d", so 42
        // becomes "00042". A negative width brings its own minus sign and aligns left, as in
        // "%-5d".
        CJString conversion("%");
        if (flagMode == 1)
            conversion.AppendChar('0');
        if (width != 0)
            conversion.AppendFormat("%d", width);
        conversion.AppendChar('d');
        number.Format(conversion.GetCString(), value);
    }
    static const char* const placeholders[] = {"%d", "%u", "%i", nullptr};
    return ReplaceFirstPlaceholder(*this, placeholders, number);
}

bool CJString::SubstituteFloat(double value, int32_t flagMode, int32_t width, int32_t precision)
{
    CollapseFirstDoublePercent();
    CJString number;
    if (flagMode == 0 && width == 0 && precision == 0) {
        number.Format("%g", value);
    } else {
        // The sign of width picks the style. Width 8 with precision 2 gives "%8.2f"; width -1 with
        // precision 3 gives "%.3g", turning 3.14159 into "3.14". The negative width itself is not
        // written.
        CJString conversion("%");
        if (flagMode == 1)
            conversion.AppendChar('0');
        if (width >= 0) {
            conversion.AppendFormat("%d", width);
            // A bare '.' means precision 0 to printf: width 5 gives "%5.f" and no decimals, where
            // leaving it out would give six.
            if (precision != 0)
                conversion.AppendFormat(".%d", precision);
            else
                conversion.AppendChar('.');
        } else if (precision != 0) {
            conversion.AppendFormat(".%d", precision);
        }
        conversion.AppendChar(width < 0 ? 'g' : 'f');
        number.Format(conversion.GetCString(), value);
    }
    static const char* const placeholders[] = {"%f", "%g", nullptr};
    return ReplaceFirstPlaceholder(*this, placeholders, number);
}

void CJString::AppendFormattedInt(int32_t value, int32_t flagMode, int32_t width)
{
    AppendChars("%d");
    SubstituteInt(value, flagMode, width);
}

void CJString::AppendFormattedFloat(float value, int32_t flagMode, int32_t width, int32_t precision)
{
    AppendChars("%f");
    SubstituteFloat(value, flagMode, width, precision);
}

void CJString::SetInt(int32_t value, int32_t base)
{
    // Room for a sign and 32 binary digits; other bases than 10 read the
    // value as unsigned, as the run-time library did.
    char digits[34];
    // The cast through uint32_t drops the sign before widening: -1 becomes 4294967295, whose 32
    // binary digits fit the buffer with a terminator.
    int64_t wide = base == 10 ? int64_t{value} : int64_t{static_cast<uint32_t>(value)};
    platform::Int64ToText(wide, digits, base);
    AssignChars(digits);
}

void CJString::FormatIntGrouped(int32_t value)
{
    Format("%d", value);
    // Only the digits are grouped: a minus sign never gets a separator after it.
    int32_t firstDigit = value < 0 ? 1 : 0;
    const CJString& separator = GetThousandsSeparatorText();
    // Works from the right, so an insertion leaves the smaller positions still to come unmoved.
    // For -1234567 the length is 8 and p takes 5 and 2, giving "-1,234,567" with a comma; for -123
    // p starts at 1, which is not past firstDigit, and nothing is inserted.
    for (int32_t p = static_cast<int32_t>(GetLength()) - 3; p > firstDigit; p -= 3)
        ReplaceRange(static_cast<uint32_t>(p), 0, separator);
}

int32_t CJString::ToInt() const
{
    if (IsWide())
        return WideToInt(GetWideCString());
    return static_cast<int32_t>(platform::TextToInt64(GetCString()));
}

float CJString::ToFloat() const
{
    if (IsWide())
        return WideToFloat(GetWideCString());
    // strtod stops at the first character that cannot belong to the number, so trailing text is
    // ignored, and yields 0 when there is no number.
    return static_cast<float>(std::strtod(GetCString(), nullptr));
}
