// CJString buffers: allocation, sharing, construction, assignment and access.
#include "foundation/text/String.h"

#include <cstring>
#include <utility>

#include "foundation/memory/SmallBlockPool.h"
#include "foundation/text/WideCString.h"
#include "platform/FatalExit.h"

namespace {

// {count 1, capacity 0, 8-bit, no room, terminator}. Constant-initialised, so it
// is ready before any static constructor runs. Every string pointing at it
// holds a count, so the count never falls back to 0 and it is never written.
uint32_t s_SharedEmptyBuffer[3] = {1, 0, 0};

// The three words cover the 11 bytes an empty 8-bit buffer needs: count, capacity 0, then two zero
// flags and the terminator in the last word.
uint8_t* SharedEmpty() { return reinterpret_cast<uint8_t*>(s_SharedEmptyBuffer); }

CSmallBlockPool* Pool()
{
    CSmallBlockPool* pool = GetSmallBlockPool();
    if (!pool)
        platform::AbortWithMessage("A string was used after the small-block pool was destroyed.");
    return pool;
}

}  // namespace

const void* CJString::GetSharedEmptyIdentity() { return SharedEmpty(); }

// --- buffers -------------------------------------------------------------------

namespace {

// Example: n = 5 gives 5 for 8-bit text and 11 for 16-bit text; 11 + 11 overhead bytes = 22, which
// is header 10, text 10, terminator 2. Halving 11 gives back 5. The 64-bit result cannot wrap
// before the caller checks the limit.
uint64_t CapacityFieldFor(uint32_t n, bool wide) { return wide ? uint64_t{n} * 2 + 1 : n; }

void WriteCharacter(uint8_t* buffer, uint32_t headerBytes, uint32_t index, bool wide, char16_t ch)
{
    if (wide)
        std::memcpy(buffer + headerBytes + size_t{index} * 2, &ch, 2);
    else
        buffer[headerBytes + index] = static_cast<uint8_t>(ch);
}

}  // namespace

uint8_t* CJString::AllocateBuffer(uint32_t n, bool wide)
{
    uint64_t capacityField = CapacityFieldFor(n, wide);
    if (capacityField + kOverheadBytes > UINT32_MAX)
        platform::AbortWithMessage("String too long for a buffer.");
    uint8_t* buffer = static_cast<uint8_t*>(Pool()->Allocate(static_cast<uint32_t>(capacityField + kOverheadBytes)));
    uint32_t header[2] = {1, static_cast<uint32_t>(capacityField)};
    std::memcpy(buffer, header, sizeof(header));
    buffer[kWideFlagOffset] = wide ? 1 : 0;
    buffer[kRoomFlagOffset] = 0;
    // Only the terminator at n is set; the n characters before it are left unset, so a caller must
    // fill them or end the text earlier.
    WriteCharacter(buffer, kHeaderBytes, n, wide, 0);
    return buffer;
}

// Example for 8-bit text with n = 20 and room = 40: the block takes 40 + 11 + 8 = 59 bytes, the
// returned pointer lies 8 bytes into it and the capacity field says 20. Only room is checked
// against the limit, so n must not exceed it.
uint8_t* CJString::AllocateRoomBuffer(uint32_t n, uint32_t room, bool wide)
{
    uint64_t roomField = CapacityFieldFor(room, wide);
    if (roomField + kOverheadBytes + kRoomPrefixBytes > UINT32_MAX)
        platform::AbortWithMessage("String too long for a buffer.");
    uint8_t* block = static_cast<uint8_t*>(
        Pool()->Allocate(static_cast<uint32_t>(roomField + kOverheadBytes + kRoomPrefixBytes)));
    uint32_t prefix[2] = {static_cast<uint32_t>(roomField), kUnknownLength};
    std::memcpy(block, prefix, sizeof(prefix));
    uint8_t* buffer = block + kRoomPrefixBytes;
    uint32_t header[2] = {1, static_cast<uint32_t>(CapacityFieldFor(n, wide))};
    std::memcpy(buffer, header, sizeof(header));
    buffer[kWideFlagOffset] = wide ? 1 : 0;
    buffer[kRoomFlagOffset] = 1;
    // A terminator at the capacity, as in an exactly sized buffer, and one at
    // the end of the room.
    WriteCharacter(buffer, kHeaderBytes, n, wide, 0);
    WriteCharacter(buffer, kHeaderBytes, room, wide, 0);
    return buffer;
}

// The pool needs the block size on release, so it is rebuilt from the field that sized the
// allocation: the room field when there is a prefix, otherwise the capacity field. That field must
// therefore stay as allocated.
void CJString::ReleaseBuffer(uint8_t* buffer)
{
    uint32_t* words = reinterpret_cast<uint32_t*>(buffer);
    if (--words[0] != 0)
        return;
    if (buffer[kRoomFlagOffset])
        Pool()->Free(buffer - kRoomPrefixBytes, words[-2] + kOverheadBytes + kRoomPrefixBytes);
    else
        Pool()->Free(buffer, words[1] + kOverheadBytes);
}

void CJString::SetCharCapacity(uint32_t n)
{
    uint32_t field = static_cast<uint32_t>(CapacityFieldFor(n, IsWide()));
    std::memcpy(m_pBuffer + kCapacityOffset, &field, sizeof(field));
}

uint8_t* CJString::ReplaceBuffer(uint32_t n, bool wide)
{
    uint8_t* old = m_pBuffer;
    m_pBuffer = AllocateBuffer(n, wide);
    return old;
}

// A string on the shared empty buffer sees a count of at least 2, the buffer's own 1 plus its
// share, so it takes the copying path too. The copy has no spare room, and longer text is cut: n =
// 4 turns a shared "abcdef" into "abcd".
void CJString::MakeUnique(uint32_t n)
{
    if (GetCharCapacity() >= n && RefCount() < 2) {
        ForgetLength();  // the caller writes next
        return;
    }
    uint32_t length = GetLength();
    if (length > n)
        length = n;
    bool wide = IsWide();
    uint8_t* old = ReplaceBuffer(n, wide);
    std::memcpy(m_pBuffer + kHeaderBytes, old + kHeaderBytes, size_t{length} * (wide ? 2 : 1));
    WriteTerminator(length);
    ReleaseBuffer(old);
}

void CJString::ReserveDiscard(uint32_t n)
{
    if (GetCharCapacity() >= n && RefCount() < 2) {
        ForgetLength();
        return;
    }
    ReleaseBuffer(ReplaceBuffer(n, IsWide()));
}

// A shared buffer that is large enough stays shared, so Reserve alone does not entitle the caller
// to write.
void CJString::Reserve(uint32_t n)
{
    if (GetCharCapacity() < n)
        MakeUnique(n);
}

void CJString::WriteTerminator(uint32_t index)
{
    if (IsWide())
        WideChars()[index] = 0;
    else
        Chars()[index] = 0;
}

void CJString::WriteNarrowUnits(uint32_t index, const char* text, uint32_t count)
{
    if (count == 0)
        return;  // text may be null then
    if (IsWide()) {
        char16_t* dest = WideChars() + index;
        // The cast keeps the value of bytes above 127: 0xE9 becomes 0x00E9, not 0xFFE9.
        for (uint32_t i = 0; i < count; ++i)
            dest[i] = static_cast<unsigned char>(text[i]);
    } else {
        std::memmove(Chars() + index, text, count);
    }
}

void CJString::WriteUnits(uint32_t index, const CJString& source, uint32_t sourceStart, uint32_t count)
{
    if (source.IsWide())
        std::memmove(WideChars() + index, source.GetWideCString() + sourceStart, size_t{count} * 2);
    else
        WriteNarrowUnits(index, source.GetCString() + sourceStart, count);
}

// start + count must lie within the source text; nothing here clamps it.
void CJString::AssignSubText(const CJString& source, uint32_t start, uint32_t count)
{
    // source may be this string: the extra share keeps its text alive until
    // it has been copied.
    CJString keep(source);
    uint8_t* old = ReplaceBuffer(count, keep.IsWide());
    WriteUnits(0, keep, start, count);
    ReleaseBuffer(old);
}

// Addresses are compared as integers because the order of pointers into unrelated objects is
// unspecified. The range takes in the spare room and the terminator, but not the prefix.
bool CJString::PointsIntoBuffer(const void* p) const
{
    uintptr_t address = reinterpret_cast<uintptr_t>(p);
    uintptr_t begin = reinterpret_cast<uintptr_t>(m_pBuffer);
    uint32_t field = HasRoomPrefix() ? RoomField() : CapacityField();
    return address >= begin && address < begin + field + kOverheadBytes;
}

// --- construction ----------------------------------------------------------------

void CJString::InitEmpty()
{
    m_pBuffer = SharedEmpty();
    ++RefCount();
}

void CJString::ConstructFromChars(const char* text)
{
    if (!text || !*text) {
        InitEmpty();
        return;
    }
    uint32_t n = static_cast<uint32_t>(std::strlen(text));
    m_pBuffer = AllocateBuffer(n, false);
    std::memcpy(Chars(), text, n);
}

// strncpy stops at the first 0 and fills up to n with zeros: "ab" with n = 5 gives length 2 and
// capacity 5. A null text gives n zeros, so an empty string that still has its own buffer.
void CJString::ConstructFromCharsN(const char* text, uint32_t n)
{
    if (n == 0) {
        InitEmpty();
        return;
    }
    m_pBuffer = AllocateBuffer(n, false);
    std::strncpy(Chars(), text ? text : "", n);
}

// Unlike the 8-bit form, an empty but non-null text gets a 16-bit buffer of its own, so the string
// is already wide.
void CJString::ConstructFromWideChars(const char16_t* text)
{
    if (!text) {
        InitEmpty();
        return;
    }
    uint32_t n = static_cast<uint32_t>(WideStrLen(text));
    m_pBuffer = AllocateBuffer(n, true);
    std::memcpy(WideChars(), text, size_t{n} * 2);
}

void CJString::ConstructFromWideCharsN(const char16_t* text, uint32_t n)
{
    if (n == 0) {
        InitEmpty();
        return;
    }
    m_pBuffer = AllocateBuffer(n, true);
    WideStrNCpy(WideChars(), text ? text : u"", n);
}

void CJString::ConstructRepeated(char16_t ch, uint32_t count)
{
    if (count == 0) {
        InitEmpty();
        return;
    }
    m_pBuffer = AllocateBuffer(count, ch > 255);
    if (IsWide()) {
        for (uint32_t i = 0; i < count; ++i)
            WideChars()[i] = ch;
    } else {
        std::memset(Chars(), ch, count);
    }
}

// --- assignment ------------------------------------------------------------------

CJString& CJString::operator=(CJString&& other) noexcept
{
    // Without this test, moving a string onto itself would release the buffer it goes on using.
    // The source ends on the shared empty buffer and stays usable.
    if (this != &other) {
        ReleaseBuffer(m_pBuffer);
        m_pBuffer = other.m_pBuffer;
        other.InitEmpty();
    }
    return *this;
}

CJString& CJString::Assign(const CJString& other)
{
    if (m_pBuffer != other.m_pBuffer) {
        ++other.RefCount();
        ReleaseBuffer(m_pBuffer);
        m_pBuffer = other.m_pBuffer;
    }
    return *this;
}

CJString& CJString::AssignChars(const char* text)
{
    if (!text)
        Empty();
    else
        AssignCharsN(text, static_cast<uint32_t>(std::strlen(text)));
    return *this;
}

void CJString::AssignCharsN(const char* text, uint32_t n)
{
    if (!text || n == 0) {
        Empty();
        return;
    }
    uint32_t length = static_cast<uint32_t>(strnlen(text, n));
    // The test uses n, not the measured length, so the capacity is at least n on both paths. The
    // raw field can be compared because in 8-bit text it is the character count.
    if (RefCount() < 2 && !IsWide() && CapacityField() >= n) {
        // text may lie inside this very buffer.
        std::memmove(Chars(), text, length);
        EndText(length);
        return;
    }
    // The old buffer is released last because text may lie in it. With "abc" and n = 5, characters
    // 3 and 4 are zeroed and the terminator stands at 5.
    uint8_t* old = ReplaceBuffer(n, false);
    std::memcpy(Chars(), text, length);
    std::memset(Chars() + length, 0, n - length);
    ReleaseBuffer(old);
}

void CJString::AssignWideChars(const char16_t* text)
{
    if (!text)
        Empty();
    else
        AssignWideCharsN(text, static_cast<uint32_t>(WideStrLen(text)));
}

// Takes a new buffer even when the present one would fit, and releases the old one only after the
// copy, since text may lie in it.
void CJString::AssignWideCharsN(const char16_t* text, uint32_t n)
{
    if (!text || n == 0) {
        Empty();
        return;
    }
    uint8_t* old = ReplaceBuffer(n, true);
    WideStrNCpy(WideChars(), text, n);
    ReleaseBuffer(old);
}

void CJString::AssignLeftOf(const CJString& other, uint32_t n)
{
    // The length is compared first, so a request for the whole text shares other's buffer and only
    // a true part is copied.
    uint32_t length = other.GetLength();
    if (n >= length)
        Assign(other);
    else if (n == 0)
        Empty();
    else
        AssignSubText(other, 0, n);
}

void CJString::Empty()
{
    if (m_pBuffer == SharedEmpty())
        return;
    ReleaseBuffer(m_pBuffer);
    InitEmpty();
}

void CJString::ResetToEmpty()
{
    if (!m_pBuffer || m_pBuffer == SharedEmpty())
        return;
    ReleaseBuffer(m_pBuffer);
    InitEmpty();
}

void CJString::Clear()
{
    // The shared empty buffer has a count of at least 2 here, so it is not written; Empty then
    // returns at once.
    if (RefCount() < 2)
        EndText(0);
    else
        Empty();
}

// --- access ------------------------------------------------------------------------

uint32_t CJString::MeasureLength() const
{
    return static_cast<uint32_t>(IsWide() ? WideStrLen(GetWideCString()) : std::strlen(GetCString()));
}

// In 8-bit text the byte 0xE9 comes back as -23, while GetAtOrZero gives 233; 16-bit text gives 0
// to 65535.
int CJString::GetAt(uint32_t index) const
{
    return IsWide() ? static_cast<int>(GetWideCString()[index]) : static_cast<int>(static_cast<signed char>(GetCString()[index]));
}

char16_t CJString::GetAtOrZero(uint32_t index) const
{
    if (IsEmpty())
        return 0;
    return IsWide() ? GetWideCString()[index] : static_cast<unsigned char>(GetCString()[index]);
}

char16_t CJString::GetAtChecked(uint32_t index) const
{
    // A stored length answers at once; otherwise walk only as far as index:
    // the string may be long.
    const uint32_t known = KnownLength();
    if (known != kUnknownLength) {
        if (index >= known)
            return 0;
        return IsWide() ? GetWideCString()[index] : static_cast<unsigned char>(GetCString()[index]);
    }
    if (IsWide()) {
        const char16_t* text = GetWideCString();
        for (uint32_t i = 0; i < index; ++i)
            if (!text[i])
                return 0;
        return text[index];
    }
    // Looking at index + 1 characters is enough: in "abc", index 3 measures 3 and gives 0, while
    // index 2 measures 3 and gives 'c'.
    if (strnlen(GetCString(), size_t{index} + 1) <= index)
        return 0;
    return static_cast<unsigned char>(GetCString()[index]);
}

void CJString::SetAt(uint32_t index, char16_t ch)
{
    if (ch > 255 && !IsWide())
        Widen(GetCharCapacity());
    // Read before MakeUnique, which forgets the stored length. With 5 stored, writing 0 at index 2
    // stores 2, and any other character there keeps 5. If the buffer was shared, the copy has no
    // prefix and nothing is stored.
    uint32_t length = KnownLength();
    MakeUnique(GetCharCapacity());
    if (IsWide())
        WideChars()[index] = ch;
    else
        Chars()[index] = static_cast<char>(ch);
    // Within the text a character keeps the length and a 0 cuts it; at the
    // terminator the text runs on to the next 0, so it is measured again.
    if (length != kUnknownLength && index < length)
        SetKnownLength(ch != 0 ? length : index);
}

char* CJString::GetBuffer(uint32_t n)
{
    uint32_t capacity = GetCharCapacity();
    MakeUnique(n > capacity ? n : capacity);
    return Chars();
}

char* CJString::GetBufferDiscard(uint32_t n)
{
    uint32_t capacity = GetCharCapacity();
    // This pointer may lead into the shared empty buffer, so a caller that asked for 0 characters
    // must not write through it.
    if (n == 0 && capacity == 0)
        return Chars();
    ReserveDiscard(n > capacity ? n : capacity);
    return Chars();
}

void CJString::SetLength(int32_t length)
{
    // Direct writes went before: the stored length is measured again.
    if (RefCount() < 2)
        ForgetLength();
    // -1: the text already ends at its first 0; nothing to write.
    if (length < 0)
        return;
    uint32_t at = static_cast<uint32_t>(length);
    uint32_t capacity = GetCharCapacity();
    if (at > capacity)
        at = capacity;
    // A 0 already in place needs no write, so a shared buffer stays shared. Otherwise the string
    // gets its own buffer first: "hello" with length 2 becomes "he".
    bool terminated = IsWide() ? GetWideCString()[at] == 0 : GetCString()[at] == 0;
    if (terminated)
        return;
    MakeUnique(capacity);
    WriteTerminator(at);
}
