// CJString width changes and the escaped 8-bit form in which 16-bit text is
// written to 8-bit files: "UNICODE-HEX<" + four hex digits per character,
// low byte first, + ">".
#include <cstring>

#include "foundation/text/CStringHelpers.h"
#include "foundation/text/String.h"

namespace {

constexpr char kEscapePrefix[] = "UNICODE-HEX<";
// sizeof counts the terminator, so one is taken off, which leaves 12.
constexpr uint32_t kEscapePrefixLength = sizeof(kEscapePrefix) - 1;

}  // namespace

void CJString::Widen(uint32_t n)
{
    uint32_t length = GetLength();
    // A request below the current length is raised to it, so widening never cuts the text; a
    // larger n reserves room.
    if (n < length)
        n = length;
    if (IsWide()) {
        MakeUnique(n);
        return;
    }
    // The old buffer stays in hand until the copy is done, because source points into it; it must
    // not be released earlier.
    uint8_t* old = ReplaceBuffer(n, true);
    // Read as unsigned bytes, so that 0xE9 widens to 0x00E9 and not to 0xFFE9.
    const unsigned char* source = old + kHeaderBytes;
    char16_t* dest = WideChars();
    for (uint32_t i = 0; i < length; ++i)
        dest[i] = source[i];
    dest[length] = 0;
    ReleaseBuffer(old);
}

void CJString::ConvertToWide()
{
    if (!IsWide())
        Widen(GetLength());
}

void CJString::ConvertToNarrow()
{
    if (!IsWide())
        return;
    uint32_t length = GetLength();
    if (length == 0) {
        Empty();
        return;
    }
    uint8_t* old = ReplaceBuffer(length, false);
    const char16_t* source = reinterpret_cast<const char16_t*>(old + kHeaderBytes);
    char* dest = Chars();
    // Values up to 255 keep their number as a byte, while anything above is lost to '*'. Code that
    // must not lose characters asks IsNarrowable first, as ToEightBitText does.
    for (uint32_t i = 0; i < length; ++i)
        dest[i] = source[i] > 255 ? '*' : static_cast<char>(source[i]);
    ReleaseBuffer(old);
}

bool CJString::IsNarrowable() const
{
    if (!IsWide())
        return true;
    for (const char16_t* p = GetWideCString(); *p; ++p)
        if (*p > 255)
            return false;
    return true;
}

CJString& CJString::ToEightBitText(CJString& out) const
{
    if (!IsWide())
        return out.Assign(*this);
    if (IsNarrowable()) {
        // The conversion works on a copy, so this string keeps its 16-bit form.
        CJString narrow(*this);
        narrow.ConvertToNarrow();
        return out.Assign(narrow);
    }
    uint32_t length = GetLength();
    const char16_t* text = GetWideCString();
    const char* hex = GetHexDigits();
    CJString result;  // built apart: out may be this string
    // Room for the prefix, four digits per character and the closing '>': two characters need 12 +
    // 8 + 1 = 21. The buffer that result started with holds nothing to copy, so it is released at
    // once.
    ReleaseBuffer(result.ReplaceBuffer(kEscapePrefixLength + 4 * length + 1, false));
    char* dest = result.Chars();
    std::memcpy(dest, kEscapePrefix, kEscapePrefixLength);
    dest += kEscapePrefixLength;
    for (uint32_t i = 0; i < length; ++i) {
        // The low byte's digits are written first: 0x0141 becomes "4101".
        uint8_t low = static_cast<uint8_t>(text[i] & 0xFF);
        uint8_t high = static_cast<uint8_t>(text[i] >> 8);
        *dest++ = hex[low >> 4];
        *dest++ = hex[low & 15];
        *dest++ = hex[high >> 4];
        *dest++ = hex[high & 15];
    }
    *dest = '>';
    return out.Assign(result);
}

void CJString::DecodeUnicodeHexEscapes()
{
    if (IsWide())
        return;
    // Each pass replaces the first escape and searches again from the start;
    // the text shrinks every pass, so this ends.
    for (;;) {
        int32_t at = FindChars(kEscapePrefix, 0);
        if (at < 0)
            return;
        uint32_t prefix = static_cast<uint32_t>(at);
        uint32_t digits = prefix + kEscapePrefixLength;
        // An escape without a closing '>' is left as it stands and ends the decoding.
        int32_t close = FindChar(u'>', digits);
        if (close < 0)
            return;
        uint32_t end = static_cast<uint32_t>(close);
        // For "AUNICODE-HEX<4101>B", prefix is 1, digits 13, end 17, decoded 1 and tail 1, so the
        // result has 3 characters. The division drops one to three left-over digits.
        uint32_t decoded = (end - digits) / 4;
        uint32_t tail = GetLength() - end - 1;

        CJString result;
        ReleaseBuffer(result.ReplaceBuffer(prefix + decoded + tail, true));
        result.WriteUnits(0, *this, 0, prefix);
        auto byteAt = [this](uint32_t i) {
            return static_cast<uint8_t>(HexDigitValue(GetAtOrZero(i)) * 16 + HexDigitValue(GetAtOrZero(i + 1)));
        };
        char16_t* dest = result.WideChars() + prefix;
        for (uint32_t i = 0; i < decoded; ++i) {
            uint32_t digit = digits + 4 * i;
            // Low byte first, as it was written: "4101" gives 0x41 | 0x01 << 8 = 0x0141.
            dest[i] = static_cast<char16_t>(byteAt(digit) | byteAt(digit + 2) << 8);
        }
        result.WriteUnits(prefix + decoded, *this, end + 1, tail);
        // The text is 16-bit from here on. The width test stands before the loop, not inside it,
        // so later escapes are still decoded.
        Assign(result);
    }
}
