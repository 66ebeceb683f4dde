/*
 * Parses the list in one forward pass: the string overload narrows wide text if needed, the
 * pointer overload handles the commas, and ScanInt moves the shared cursor past each number it
 * accepts.
 */
#include "objects/properties/IntListText.h"

#include "foundation/text/String.h"

namespace {

// isspace in the "C" locale.
bool IsScanSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One "%d": false (nothing stored) without a digit after the sign.
bool ScanInt(const char*& p, int32_t& value)
{
    const char* at = p;
    while (IsScanSpace(*at))
        ++at;
    bool negative = false;
    if (*at == '+' || *at == '-')
        negative = *at++ == '-';
    if (!IsDigit(*at))
        return false;
    // strtol's range: up to 2^63 - 1, or 2^63 with a minus sign.
    const uint64_t limit = negative ? uint64_t { 1 } << 63 : (uint64_t { 1 } << 63) - 1;
    uint64_t magnitude = 0;
    bool saturated = false;
    for (; IsDigit(*at); ++at) {
        const uint64_t digit = static_cast<uint64_t>(*at - '0');
        // Tests magnitude * 10 + digit > limit without overflowing: after 922337203685477580, a 7
        // still fits the positive limit but an 8 saturates.
        if (saturated || magnitude > (limit - digit) / 10)
            saturated = true;
        else
            magnitude = magnitude * 10 + digit;
    }
    if (saturated)
        magnitude = limit;
    const uint64_t bits = negative ? 0 - magnitude : magnitude;
    // Only the low 32 bits survive: 4294967297 stores 1, and a saturated positive number stores
    // -1.
    value = static_cast<int32_t>(static_cast<uint32_t>(bits));
    // The cursor moves only on success, so a failed number leaves both p and value untouched.
    p = at;
    return true;
}

} // namespace

uint32_t ScanIntList(const char* text, int32_t* values, uint32_t count)
{
    const char* p = text;
    uint32_t stored = 0;
    while (stored < count) {
        if (stored != 0) {
            if (*p != ',')
                break;
            ++p;
        }
        if (!ScanInt(p, values[stored]))
            break;
        ++stored;
    }
    return stored;
}

uint32_t ScanIntList(const CJString& text, int32_t* values, uint32_t count)
{
    if (!text.IsWide())
        return ScanIntList(text.GetCString(), values, count);
    CJString narrow(text);
    narrow.ConvertToNarrow();
    return ScanIntList(narrow.GetCString(), values, count);
}
