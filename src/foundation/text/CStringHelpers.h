// Small helpers over terminated 8-bit C strings, shared by the string class,
// the file and settings code and the command-line parser. Case folding is
// ASCII only; nothing depends on the locale.
#pragma once

#include <cstddef>
#include <cstdint>

// The whitespace set "\t \r\n", shared by every whitespace helper and the
// string class.
const char* GetWhitespaceChars();
// "0123456789ABCDEF".
const char* GetHexDigits();

// True when c is in the whitespace set. The terminator counts too (the set is
// searched like a C string), so loops over text test for 0 before this.
bool IsWhitespaceChar(char c);
// True when every character is whitespace, and for "".
bool IsAllWhitespace(const char* text);
// First character not in the whitespace set, or the terminator.
const char* SkipWhitespace(const char* text);
// First whitespace character, or the terminator.
const char* SkipToWhitespace(const char* text);
inline char* SkipWhitespace(char* text)
{
    return const_cast<char*>(SkipWhitespace(static_cast<const char*>(text)));
}
inline char* SkipToWhitespace(char* text)
{
    return const_cast<char*>(SkipToWhitespace(static_cast<const char*>(text)));
}

// When text starts with prefix (ignoring case), removes it in place and
// returns true; an empty prefix gives true and no change.
bool StripPrefixNoCase(char* text, const char* prefix);
// When text ends with a non-empty suffix (ignoring case), cuts it off and
// returns true.
bool StripSuffixNoCase(char* text, const char* suffix);

// Keeps, in order, only the characters found in allowed.
void KeepOnlyCharsInPlace(char* text, const char* allowed);
// 'A'-'Z' become 'a'-'z'; every other byte is unchanged.
void MakeLowerChars(char* text);
// Every oldChar becomes newChar.
void ReplaceCharInPlace(char* text, char oldChar, char newChar);

// First position where what occurs in text ignoring case; null when there is
// none or text is empty. An empty what matches at the start.
const char* FindNoCase(const char* text, const char* what);
inline char* FindNoCase(char* text, const char* what)
{
    return const_cast<char*>(FindNoCase(static_cast<const char*>(text), what));
}

// Difference of the first unequal characters after folding to lower case, 0
// when equal. Bytes compare as unsigned values.
int CompareNoCaseChars(const char* a, const char* b);

// 0 when the texts are equal ignoring case, leading and trailing whitespace,
// and the length of inner whitespace runs (a run still has to match a run).
// Used to match names typed in data files with built-in names.
int CompareNoCaseIgnoringWhitespace(const char* a, const char* b);
// As above, each text also ending after its given length.
int CompareNoCaseIgnoringWhitespaceN(const char* a, const char* b, size_t lengthA, size_t lengthB);

// Writes 2n upper-case hex digits (high nibble first) and a terminator.
void HexEncode(char* dest, const uint8_t* src, size_t n);
// Writes min(strlen(hex) / 2, n) bytes from pairs of digits of either case;
// an odd trailing digit is ignored. Digits are not validated.
void HexDecode(uint8_t* dest, const char* hex, size_t n);
// The value of one digit as the decoders read it: below 'A' as c - '0',
// below 'a' as c - 'A' + 10, else c - 'a' + 10. Nothing is validated.
int HexDigitValue(int c);

// Decimal text of value; buffer holds at least 21 characters. Returns buffer.
char* Int64ToDecimalText(int64_t value, char* buffer);
// Leading blanks, an optional sign and decimal digits.
int64_t DecimalTextToInt64(const char* text);

// Heap copy of text (release with free), null for null.
char* AllocateDString(const char* text);
