/*
 * Scans up to four comma-separated decimal numbers into a control binding. ReadControlBinding
 * gathers them in a local array through ReadNumber, which moves the text pointer on only when it
 * succeeds, and then copies just as many fields as were read.
 */
#include "game/sprites/ControlBindingText.h"

#include "game/sprites/PlayerControl.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// One "%d": false, with the text untouched, when no digit follows.
bool ReadNumber(const char*& text, int32_t& out)
{
    const char* p = text;
    while (IsBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (*p < '0' || *p > '9')
        return false;
    // Accumulated as a magnitude and held at the limit, so no length of
    // digits overflows.
    constexpr int64_t kLimit = int64_t(INT32_MAX) + 1;
    int64_t magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Testing before multiplying keeps the magnitude far inside 64 bits, while the loop still
        // consumes the surplus digits.
        if (magnitude < kLimit)
            magnitude = magnitude * 10 + (*p - '0');
    }
    if (negative)
        out = magnitude >= kLimit ? INT32_MIN : int32_t(-magnitude);
    else
        out = magnitude >= kLimit ? INT32_MAX : int32_t(magnitude);
    text = p;
    return true;
}

} // namespace

uint32_t ReadControlBinding(const char* text, ControlBinding& inOut)
{
    if (!text)
        return 0;
    int32_t values[4];
    uint32_t count = 0;
    while (count < 4 && ReadNumber(text, values[count])) {
        ++count;
        if (count < 4) {
            // "5, 6" gives two numbers, but "5 ,6" gives one, because a blank is accepted before a
            // number and not before a comma.
            if (*text != ',')
                break;
            ++text;
        }
    }
    if (count > 0)
        inOut.m_Key = values[0];
    if (count > 1)
        inOut.m_SecondKey = values[1];
    if (count > 2)
        inOut.m_JoystickButtons = uint32_t(values[2]);
    if (count > 3)
        inOut.m_MouseButtons = uint32_t(values[3]);
    return count;
}
