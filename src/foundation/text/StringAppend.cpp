// CJString appends. Each makes room once for the final length and copes with
// text that lies inside this string's own buffer. When the room runs out the
// new room is twice the text, as std::string grows, so building a long text
// piece by piece copies it about twice in all (growing by half again copies
// it three times over and measured a quarter slower for 40-character
// pieces). The stored length spares measuring the text at each append.
#include <cstring>

#include "foundation/text/String.h"

namespace {

uint64_t s_AppendGrowthCount = 0;

// Below this an append-grown buffer is not worth its prefix.
constexpr uint32_t kMinimumRoom = 16;

}  // namespace

uint64_t CJString::GetAppendGrowthCount() { return s_AppendGrowthCount; }

void CJString::MakeRoomToAppend(uint32_t length, uint32_t n)
{
    if (RefCount() < 2) {
        if (GetCharCapacity() >= n)
            return;
        if (HasRoomPrefix() && GetRoomCapacity() >= n) {
            // Where an exactly sized buffer would have been replaced by one
            // for n characters, with its terminator at n.
            SetCharCapacity(n);
            WriteTerminator(n);
            return;
        }
    }
    GrowToAppend(length, n);
}

void CJString::GrowToAppend(uint32_t length, uint32_t n)
{
    bool wide = IsWide();
    // Twice the text, not twice the old room: a shared buffer's room says
    // nothing of this text, and copies appended to in turn would otherwise
    // double it each time.
    uint64_t room = uint64_t{length} * 2;
    if (room < n)
        room = n;
    if (room < kMinimumRoom)
        room = kMinimumRoom;
    // Round the block up to the pool's 4-byte steps: 8-bit blocks take
    // room + 19 bytes, 16-bit ones 2 * room + 20.
    room = wide ? (room + 1) & ~uint64_t{1} : ((room + 19 + 3) & ~uint64_t{3}) - 19;
    // Past what a block can hold, fall back to exactly n (which aborts
    // in the allocation when even that is too long).
    uint64_t limit = wide ? (UINT32_MAX - kOverheadBytes - kRoomPrefixBytes - 1) / 2
                          : UINT32_MAX - kOverheadBytes - kRoomPrefixBytes;
    if (room > limit)
        room = n;

    uint8_t* old = m_pBuffer;
    m_pBuffer = AllocateRoomBuffer(n, static_cast<uint32_t>(room), wide);
    std::memcpy(m_pBuffer + kHeaderBytes, old + kHeaderBytes, size_t{length} * (wide ? 2 : 1));
    ReleaseBuffer(old);
    ++s_AppendGrowthCount;
}

void CJString::AppendNarrowUnits(const char* text, uint32_t count)
{
    if (count == 0)
        return;
    uint32_t length = KnownLength();
    if (length != kUnknownLength && RefCount() < 2 && GetRoomCapacity() - length >= count) {
        // The common case of a text being built: nothing moves, so text may
        // even lie in this buffer.
        WriteNarrowUnits(length, text, count);
        if (GetCharCapacity() < length + count)
            SetCharCapacity(length + count);
        EndText(length + count);
        return;
    }
    if (PointsIntoBuffer(text)) {
        // Making room may move or free the buffer text lives in.
        CJString copy;
        copy.AssignCharsN(text, count);
        AppendNarrowUnits(copy.GetCString(), count);
        return;
    }
    length = GetLength();
    MakeRoomToAppend(length, length + count);
    WriteNarrowUnits(length, text, count);
    EndText(length + count);
}

void CJString::AppendUnitsOf(const CJString& other, uint32_t count)
{
    CJString keep(other);  // other may be this string
    uint32_t length = GetLength();
    if (keep.IsWide() && !IsWide())
        Widen(length + count);
    MakeRoomToAppend(length, length + count);
    WriteUnits(length, keep, 0, count);
    EndText(length + count);
}

void CJString::AppendCharsOutOfRoom(const char* text, uint32_t count)
{
    if (IsEmpty())
        AssignCharsN(text, count);
    else
        AppendNarrowUnits(text, count);
}

void CJString::AppendCharsNoNullCheck(const char* text) { AppendCharsN(text, static_cast<uint32_t>(std::strlen(text))); }

void CJString::AppendCharsN(const char* text, uint32_t n)
{
    if (!text || n == 0)
        return;
    n = static_cast<uint32_t>(strnlen(text, n));
    if (n == 0 || AppendInRoom(text, n))
        return;
    if (IsEmpty())
        AssignCharsN(text, n);
    else
        AppendNarrowUnits(text, n);
}

CJString& CJString::AppendString(const CJString& other)
{
    if (other.IsEmpty())
        return *this;
    if (IsEmpty())
        Assign(other);
    else
        AppendUnitsOf(other, other.GetLength());
    return *this;
}

void CJString::AppendLeftOf(const CJString& other, uint32_t n)
{
    uint32_t length = other.GetLength();
    if (n > length)
        n = length;
    if (n == 0)
        return;
    if (IsEmpty())
        AssignLeftOf(other, n);
    else
        AppendUnitsOf(other, n);
}

void CJString::AppendRepeatedChar(char16_t ch, uint32_t count)
{
    if (count == 0 || ch == 0)
        return;
    uint32_t length = GetLength();
    if (ch > 255 && !IsWide())
        Widen(length + count);
    MakeRoomToAppend(length, length + count);
    if (IsWide()) {
        char16_t* dest = WideChars() + length;
        for (uint32_t i = 0; i < count; ++i)
            dest[i] = ch;
    } else {
        std::memset(Chars() + length, ch, count);
    }
    EndText(length + count);
}

void CJString::AppendWithSeparatorChars(const char* separator, const char* text)
{
    if (!text || !*text)
        return;
    CJString textCopy;
    CJString separatorCopy;
    if (PointsIntoBuffer(text))
        text = textCopy.AssignChars(text).GetCString();
    if (separator && PointsIntoBuffer(separator))
        separator = separatorCopy.AssignChars(separator).GetCString();

    uint32_t length = GetLength();
    uint32_t separatorLength = (length > 0 && separator) ? static_cast<uint32_t>(std::strlen(separator)) : 0;
    uint32_t textLength = static_cast<uint32_t>(std::strlen(text));
    MakeRoomToAppend(length, length + separatorLength + textLength);
    WriteNarrowUnits(length, separator, separatorLength);
    WriteNarrowUnits(length + separatorLength, text, textLength);
    EndText(length + separatorLength + textLength);
}

void CJString::AppendWithSeparator(const char* separator, const CJString& text)
{
    if (text.IsEmpty())
        return;
    CJString keep(text);  // text may be this string
    CJString separatorCopy;
    if (separator && PointsIntoBuffer(separator))
        separator = separatorCopy.AssignChars(separator).GetCString();

    uint32_t length = GetLength();
    uint32_t separatorLength = (length > 0 && separator) ? static_cast<uint32_t>(std::strlen(separator)) : 0;
    uint32_t textLength = keep.GetLength();
    uint32_t total = length + separatorLength + textLength;
    if (keep.IsWide() && !IsWide())
        Widen(total);
    MakeRoomToAppend(length, total);
    WriteNarrowUnits(length, separator, separatorLength);
    WriteUnits(length + separatorLength, keep, 0, textLength);
    EndText(total);
}
