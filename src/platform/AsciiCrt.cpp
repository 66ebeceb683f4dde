/*
 * Folds ASCII letters and converts between 64-bit integers and text without consulting the locale.
 * The two comparisons walk both strings as unsigned bytes and fold a pair only when its bytes
 * differ, while the number routines work in unsigned arithmetic. Nothing here keeps state.
 */
#include "platform/AsciiCrt.h"

namespace platform {

std::string AsciiLowerCopy(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded)
        c = static_cast<char>(AsciiToLower(static_cast<unsigned char>(c)));
    return folded;
}

int AsciiStrICmp(const char* a, const char* b)
{
    const unsigned char* pa = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* pb = reinterpret_cast<const unsigned char*>(b);
    // Equal bytes need no folding: most of a matching name is compared
    // with one test a character.
    for (;; ++pa, ++pb) {
        if (*pa == *pb) {
            if (*pa == 0)
                return 0;
            continue;
        }
        // Bytes that differ only in case fold alike and the loop goes on. A terminator folds to 0,
        // which no other byte does, so the shorter string ends the comparison.
        int ca = AsciiToLower(*pa);
        int cb = AsciiToLower(*pb);
        if (ca != cb)
            return ca - cb;
    }
}

int AsciiStrNICmp(const char* a, const char* b, size_t n)
{
    const unsigned char* pa = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* pb = reinterpret_cast<const unsigned char*>(b);
    for (; n > 0; --n, ++pa, ++pb) {
        if (*pa == *pb) {
            if (*pa == 0)
                return 0;
            continue;
        }
        int ca = AsciiToLower(*pa);
        int cb = AsciiToLower(*pb);
        if (ca != cb)
            return ca - cb;
    }
    return 0;
}

char* Int64ToText(int64_t value, char* buffer, int radix)
{
    if (radix < 2 || radix > 36) {
        buffer[0] = 0;
        return buffer;
    }
    bool negative = radix == 10 && value < 0;
    // Work in unsigned so INT64_MIN negates cleanly.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // Radix 2 needs at most 64 digits. They come out lowest first: -10 leaves "01" here, and the
    // copy below writes "-10".
    char reversed[66];
    int n = 0;
    do {
        unsigned digit = static_cast<unsigned>(magnitude % static_cast<unsigned>(radix));
        reversed[n++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
        magnitude /= static_cast<unsigned>(radix);
    } while (magnitude != 0);
    char* out = buffer;
    if (negative)
        *out++ = '-';
    while (n > 0)
        *out++ = reversed[--n];
    *out = 0;
    return buffer;
}

int64_t TextToInt64(const char* text)
{
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    // Unsigned digits wrap on overflow without undefined behaviour, and "-9223372036854775808"
    // reaches 2^63, which negates to INT64_MIN.
    uint64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10 + static_cast<uint64_t>(*p - '0');
    return static_cast<int64_t>(negative ? 0 - value : value);
}

}  // namespace platform
