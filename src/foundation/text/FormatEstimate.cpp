// The length estimate that formatting reserves before it writes. Each
// argument is consumed with the type its conversion names, so the walk over
// the argument list stays in step with what printf will read.
#include "foundation/text/String.h"

#include <cstring>

namespace {

enum class LengthModifier { Default, Short, Long, LongLong, LongDouble, Size };

// Takes the list by reference so that the caller's walk moves on by one argument.
void SkipIntegerArgument(LengthModifier modifier, va_list& arguments)
{
    switch (modifier) {
    case LengthModifier::Long:
        va_arg(arguments, long);
        break;
    case LengthModifier::LongLong:
        va_arg(arguments, long long);
        break;
    case LengthModifier::Size:
        va_arg(arguments, size_t);
        break;
    // A short is promoted to int when passed through an ellipsis, so it is read like the default
    // case.
    default:
        va_arg(arguments, int);
        break;
    }
}

}  // namespace

// Adds one for each literal character and an allowance for each conversion. "%5d: %s" with "abc"
// gives 32 + 2 + 3 = 37.
uint32_t EstimateFormattedLength(const char* format, va_list arguments)
{
    va_list walk;
    // Walking a copy leaves the caller's list at its first argument, ready for the real
    // formatting.
    va_copy(walk, arguments);
    uint64_t total = 0;
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            ++total;
            ++p;
            continue;
        }
        ++p;
        uint64_t count = 0;
        int32_t width = -1;
        // -1 means not given, which must differ from 0: "%.0s" prints nothing, while "%s" prints
        // the whole text.
        int32_t precision = -1;
        bool inPrecision = false;
        LengthModifier modifier = LengthModifier::Default;
        bool ended = false;
        // Also stops at the terminator, so a format ending in a lone '%' consumes no argument.
        while (*p && !ended) {
            char c = *p++;
            switch (c) {
            case ' ':
            case '+':
            case '-':
                break;
            // Room for a prefix such as "0x".
            case '#':
                count += 2;
                break;
            case '.':
                inPrecision = true;
                precision = 0;
                break;
            case '*': {
                // The star's int comes before the converted value in the list, so it has to be
                // read here to keep later arguments in step. A negative precision then counts as
                // none given, as in printf.
                int value = va_arg(walk, int);
                (inPrecision ? precision : width) = value;
                break;
            }
            case '%':
            case 'c':
                // "%%" takes no argument, so only 'c' moves the walk on.
                if (c == 'c')
                    va_arg(walk, int);
                count += 1;
                ended = true;
                break;
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X':
            case 'o':
                SkipIntegerArgument(modifier, walk);
                // A flat allowance, above the 22 digits that a 64-bit value needs in octal.
                count += 32;
                ended = true;
                break;
            case 'p':
                va_arg(walk, void*);
                count += 10;
                ended = true;
                break;
            case 'e':
            case 'E':
            case 'f':
            case 'g':
            case 'G':
                if (modifier == LengthModifier::LongDouble)
                    va_arg(walk, long double);
                else
                    va_arg(walk, double);
                count += 64;
                ended = true;
                break;
            case 's': {
                const char* text = va_arg(walk, const char*);
                size_t length = text ? std::strlen(text) : 6;  // "(null)"
                // Precision cuts a text short: "%.3s" with "abcdef" counts 3.
                if (precision >= 0 && length > static_cast<size_t>(precision))
                    length = static_cast<size_t>(precision);
                count += length;
                ended = true;
                break;
            }
            case 'S':
                va_arg(walk, const void*);
                ended = true;
                break;
            case 'h':
                modifier = LengthModifier::Short;
                break;
            case 'l':
                // The second 'l' of "%lld" turns Long into LongLong, which selects the argument's
                // type.
                modifier = modifier == LengthModifier::Long ? LengthModifier::LongLong : LengthModifier::Long;
                break;
            case 'L':
                modifier = LengthModifier::LongDouble;
                break;
            case 'z':
            case 'j':
            case 't':
                modifier = LengthModifier::Size;
                break;
            default:
                if (c >= '0' && c <= '9') {
                    // Digits build the number on their side of the dot: "%-12.4f" gives width 12
                    // and precision 4. A leading 0 flag passes through here harmlessly, "%08x"
                    // giving 0 and then 8.
                    int32_t& target = inPrecision ? precision : width;
                    if (target < 0)
                        target = 0;
                    // Further digits are dropped from 100000000 on. The largest result is 99999999
                    // * 10 + 9 = 999999999, which fits in int32_t.
                    if (target < 100000000)
                        target = target * 10 + (c - '0');
                }
                break;  // other characters are skipped
            }
        }
        // Width is a minimum, not an addition: "%8s" with "abc" counts 8, and "%8d" stays at 32.
        if (width > 0 && count < static_cast<uint64_t>(width))
            count = static_cast<uint64_t>(width);
        total += count;
    }
    va_end(walk);
    // The sum is kept in 64 bits so that an oversized total is capped here instead of wrapping to
    // a small number.
    return total > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(total);
}
