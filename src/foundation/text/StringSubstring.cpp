// CJString sub-strings. A result that is the whole text shares the buffer;
// out may be this string itself.
#include "foundation/text/String.h"

CJString& CJString::Left(CJString& out, uint32_t count) const
{
    out.AssignLeftOf(*this, count);
    return out;
}

CJString& CJString::Mid(CJString& out, uint32_t start) const
{
    // An empty text with start 0 takes the whole-text branch, and a start at or past the end gives
    // an empty result. With 5 characters and start 2, the last 3 are taken.
    uint32_t length = GetLength();
    if (start == 0)
        out.Assign(*this);
    else if (start >= length)
        out.Empty();
    else
        out.AssignSubText(*this, start, length - start);
    return out;
}

CJString& CJString::MidN(CJString& out, uint32_t start, uint32_t count) const
{
    uint32_t length = GetLength();
    if (start >= length || count == 0) {
        out.Empty();
        return out;
    }
    // Comparing with what remains, not testing start + count, means a huge count cannot wrap
    // round; start < length is already settled here. With length 10, start 7 and count 5, count
    // becomes 3.
    if (count > length - start)
        count = length - start;
    if (start == 0 && count == length)
        out.Assign(*this);
    else
        out.AssignSubText(*this, start, count);
    return out;
}

CJString& CJString::Right(CJString& out, uint32_t count) const
{
    uint32_t length = GetLength();
    // This test comes first so that length - count below cannot go under zero. With length 10 and
    // count 3 the copy starts at 7.
    if (count >= length)
        out.Assign(*this);
    else if (count == 0)
        out.Empty();
    else
        out.AssignSubText(*this, length - count, count);
    return out;
}
