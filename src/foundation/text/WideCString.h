// C-string primitives for terminated 16-bit text (char16_t code units, no
// surrogate handling), and mixed forms whose second operand is 8-bit text
// taken as unsigned byte values. Case folding is ASCII only: the
// case-insensitive forms fold 'a'-'z' to upper case.
#pragma once

#include <cstddef>
#include <cstdint>

size_t WideStrLen(const char16_t* text);
char16_t* WideStrCpy(char16_t* dest, const char16_t* source);
// At most n characters; the rest of the n is padded with 0 (no terminator
// when source has n or more characters), like strncpy.
char16_t* WideStrNCpy(char16_t* dest, const char16_t* source, size_t n);

// Compares give the difference of the first unequal (folded) characters.
// The bounded forms stop after n characters; n = 0 gives 0.
int WideStrCmp(const char16_t* a, const char16_t* b);
int WideStrNCmp(const char16_t* a, const char16_t* b, size_t n);
int WideStrICmp(const char16_t* a, const char16_t* b);
int WideStrNICmp(const char16_t* a, const char16_t* b, size_t n);
int WideNarrowStrCmp(const char16_t* a, const char* b);
int WideNarrowStrNCmp(const char16_t* a, const char* b, size_t n);
int WideNarrowStrICmp(const char16_t* a, const char* b);
int WideNarrowStrNICmp(const char16_t* a, const char* b, size_t n);

// First occurrence of pattern in text, null when none; an empty pattern is
// found at the start of text.
const char16_t* WideStrStr(const char16_t* text, const char16_t* pattern);
const char16_t* WideStrIStr(const char16_t* text, const char16_t* pattern);
const char16_t* WideFindNarrow(const char16_t* text, const char* pattern);
const char16_t* WideFindNarrowNoCase(const char16_t* text, const char* pattern);

// strtol for 16-bit text: leading blanks, optional sign, "0x"/"0X" in base 0
// or 16, a leading 0 means octal in base 0. The result saturates at the
// 32-bit limits, as the engine's 32-bit long did. end (may be null) receives
// the first unused character, or text itself when no digit was read.
int32_t WideStrToLong(const char16_t* text, const char16_t** end, int base);
int32_t WideToInt(const char16_t* text);  // base 10
// Low bytes of at most n characters (stopping at the terminator), no
// terminator written. Returns the number written.
size_t WideToNarrowN(char* dest, const char16_t* source, size_t n);
// The low bytes of the first 255 characters, parsed as a decimal number in
// the "C" locale (0 when there is none).
double WideToFloat(const char16_t* text);
