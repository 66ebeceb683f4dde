// Locale-free, ASCII-only replacements for the C run-time helpers the engine
// grew up with (_stricmp, _strnicmp, _i64toa, _atoi64, tolower). Only 'A'-'Z'
// and 'a'-'z' ever fold; every other byte compares as its unsigned value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

constexpr int AsciiToLower(int c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }
constexpr int AsciiToUpper(int c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }

// A copy of the text with 'A'-'Z' folded to lower case: the key under
// which names that differ only in case are kept together.
std::string AsciiLowerCopy(std::string_view text);

// Difference of the first unequal characters after folding to lower case.
int AsciiStrICmp(const char* a, const char* b);
// As above, for at most n characters; n = 0 gives 0.
int AsciiStrNICmp(const char* a, const char* b, size_t n);

// Decimal (or any radix 2..36) text of a 64-bit value; a minus sign only for
// radix 10. Returns buffer, which must hold 66 characters for radix 2.
char* Int64ToText(int64_t value, char* buffer, int radix);
// Leading blanks, optional sign, decimal digits; stops at the first other
// character. Overflow wraps like the run-time library it replaces.
int64_t TextToInt64(const char* text);

}  // namespace platform
