// CJString: the engine's one string class.
//
// A string is one pointer to a reference-counted buffer of 8-bit or 16-bit
// characters. Copies share the buffer; every writing operation first gives
// the writer a buffer of its own (copy-on-write), so a buffer shared by two or
// more strings is never written. All empty strings share one static buffer.
//
// Buffer layout (blocks of the small-block pool):
//   offset 0  u32 reference count
//   offset 4  u32 capacity field: n for 8-bit text, 2n + 1 for 16-bit text
//   offset 8  u8  wide flag (0 = 8-bit, 1 = 16-bit)
//   offset 9  u8  room flag (1 = the buffer carries spare room, below)
//   offset 10 the characters, then one terminator
// A buffer takes capacity field + 11 bytes. Its text ends at the first
// terminator.
//
// Appends grow a buffer geometrically, so that a text built piece by piece
// costs linear time. Such a buffer carries an 8-byte prefix before offset 0:
//   offset -8 u32 room field: the characters allocated, coded as the
//             capacity field (the block is room field + 19 bytes)
//   offset -4 u32 text length, or kUnknownLength once the buffer was handed
//             out for direct writing (then the text is measured)
// Its capacity field keeps the capacity an exactly sized buffer would have
// after the same operations, so GetCharCapacity never shows the spare room.
// Construction and assignment make exactly sized buffers (or reuse one, as
// they always did); copies share.
//
// Positions and counts are characters; searches return -1 for "not found".
// Operations that produce a string write it into a caller's string and return
// it. Reference counts are plain: strings live on the main thread only.
//
// Characters are passed as char16_t; pass an 8-bit character c as
// static_cast<unsigned char>(c) so that bytes above 127 keep their value.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>

class CJString {
public:
    // --- construction, destruction, assignment -------------------------------
    CJString() { InitEmpty(); }
    CJString(const CJString& other) { CopyConstruct(other); }
    CJString(CJString&& other) noexcept : m_pBuffer(other.m_pBuffer) { other.InitEmpty(); }
    CJString(const char* text) { ConstructFromChars(text); }
    CJString(const char* text, uint32_t n) { ConstructFromCharsN(text, n); }
    CJString(const char16_t* text) { ConstructFromWideChars(text); }
    ~CJString()
    {
        if (m_pBuffer)
            ReleaseBuffer(m_pBuffer);
        m_pBuffer = nullptr;
    }

    CJString& operator=(const CJString& other) { return Assign(other); }
    CJString& operator=(CJString&& other) noexcept;
    CJString& operator=(const char* text) { return AssignChars(text); }
    CJString& operator+=(const char* text) { return AppendChars(text); }
    CJString& operator+=(const CJString& other) { return AppendString(other); }

    // The Construct* operations and InitEmpty build a string over raw storage
    // (a field placed in memory without its constructor): whatever the
    // pointer held before is not released.
    void InitEmpty();
    void CopyConstruct(const CJString& other)
    {
        m_pBuffer = other.m_pBuffer;
        ++RefCount();
    }
    void ConstructFromChars(const char* text);              // null or "" -> empty
    void ConstructFromCharsN(const char* text, uint32_t n);  // copied to the first 0, padded
    void ConstructFromWideChars(const char16_t* text);      // null -> empty
    void ConstructFromWideCharsN(const char16_t* text, uint32_t n);
    void ConstructRepeated(char16_t ch, uint32_t count);    // 16-bit when ch > 255

    CJString& Assign(const CJString& other);
    void AssignFrom(const CJString& other) { Assign(other); }
    CJString& AssignChars(const char* text);  // null empties
    void SetChars(const char* text) { AssignChars(text); }
    void AssignCharsN(const char* text, uint32_t n);
    void AssignWideChars(const char16_t* text);
    void AssignWideCharsN(const char16_t* text, uint32_t n);
    void AssignLeftOf(const CJString& other, uint32_t n);  // n clamped to other's length

    void Empty();         // back to the shared empty buffer
    void ResetToEmpty();  // the same; nothing for a destroyed or already shared-empty string
    void Clear();         // an unshared buffer keeps its memory and width

    // --- access ---------------------------------------------------------------
    // The characters: 8-bit text through GetCString, 16-bit through
    // GetWideCString (each is the same address, typed by the wide flag).
    const char* GetCString() const { return reinterpret_cast<const char*>(m_pBuffer + kHeaderBytes); }
    const char16_t* GetWideCString() const { return reinterpret_cast<const char16_t*>(m_pBuffer + kHeaderBytes); }
    bool IsWide() const { return m_pBuffer && m_pBuffer[kWideFlagOffset] != 0; }
    uint32_t GetLength() const
    {
        if (HasRoomPrefix() && StoredLength() != kUnknownLength)
            return StoredLength();
        return MeasureLength();
    }
    uint32_t GetByteLength() const { return GetLength() * (IsWide() ? 2 : 1); }
    uint32_t GetByteSize() const { return (GetLength() + 1) * (IsWide() ? 2 : 1); }
    uint32_t GetCharCapacity() const { return IsWide() ? CapacityField() / 2 : CapacityField(); }
    uint32_t GetFreeCapacity() const { return GetCharCapacity() - GetLength(); }
    bool IsEmpty() const { return IsWide() ? GetWideCString()[0] == 0 : GetCString()[0] == 0; }
    bool IsNotEmpty() const { return !IsEmpty(); }

    // Unchecked; an 8-bit character comes back sign-extended.
    int GetAt(uint32_t index) const;
    // Unchecked index; 0 for an empty string.
    char16_t GetAtOrZero(uint32_t index) const;
    char16_t CharAt(uint32_t index) const { return GetAtOrZero(index); }
    // 0 at or past the end.
    char16_t GetAtChecked(uint32_t index) const;
    // Widens the text first when ch > 255; index must lie within the capacity.
    void SetAt(uint32_t index, char16_t ch);

    // Direct writing: room for max(n, capacity) characters in an unshared
    // buffer, then SetLength once written (-1: at the first 0 found).
    char* GetBuffer(uint32_t n);
    char16_t* GetWideBuffer(uint32_t n) { return reinterpret_cast<char16_t*>(GetBuffer(n)); }
    char* GetBufferDiscard(uint32_t n);  // content not kept
    void SetLength(int32_t length);
    void Reserve(uint32_t n);
    void MakeUnique(uint32_t n);      // unshared, room for n characters, text kept
    void ReserveDiscard(uint32_t n);  // unshared, room for n characters, text not kept

    // --- comparison -----------------------------------------------------------
    // An empty string sorts first. Case-sensitive 8-bit pairs give -1, 0 or 1;
    // 16-bit or mixed pairs the difference of the first unequal characters.
    // CompareNoCase and CompareNoCaseChars on two 8-bit texts fold to lower
    // case; every other case-insensitive form folds to upper case, which
    // orders "[\]^_`" differently against letters.
    int Compare(const CJString& other) const;
    int CompareChars(const char* text) const;  // null counts as ""
    int CompareN(const CJString& other, uint32_t n) const;
    int CompareNChars(const char* text, uint32_t n) const;
    int CompareNoCase(const CJString& other) const;
    int CompareNoCaseChars(const char* text) const;
    int CompareNoCaseN(const CJString& other, uint32_t n) const;
    int CompareNoCaseNChars(const char* text, uint32_t n) const;

    bool operator==(const CJString& other) const { return Compare(other) == 0; }
    bool operator==(const char* text) const { return CompareChars(text) == 0; }

    // --- search ---------------------------------------------------------------
    // Backward (forward false) finds the last index at or before start. Both
    // directions give -1 when start is at or past the end.
    int32_t FindChar(char16_t ch, uint32_t start = 0, bool forward = true) const;
    uint32_t CountChar(char16_t ch, uint32_t start = 0) const;
    uint32_t CountLines(uint32_t start = 0) const;  // line feeds + 1
    // An empty pattern is found at start; start at or past the end gives -1.
    int32_t Find(const CJString& pattern, uint32_t start = 0) const;
    int32_t FindChars(const char* pattern, uint32_t start = 0) const;
    int32_t FindNoCase(const CJString& pattern, uint32_t start = 0) const;

    // --- sub-strings (a whole-text result shares the buffer) -------------------
    CJString& Left(CJString& out, uint32_t count) const;
    CJString& Mid(CJString& out, uint32_t start) const;
    CJString& MidN(CJString& out, uint32_t start, uint32_t count) const;
    CJString& Right(CJString& out, uint32_t count) const;

    // --- modification ---------------------------------------------------------
    CJString& AppendChars(const char* text)  // null ignored
    {
        // Inline: appending to a text being built is the hot case.
        if (text && *text) {
            uint32_t n = static_cast<uint32_t>(std::strlen(text));
            if (!AppendInRoom(text, n))
                AppendCharsOutOfRoom(text, n);
        }
        return *this;
    }
    void AppendCharsNoNullCheck(const char* text);
    void AppendCharsN(const char* text, uint32_t n);  // stops early at a 0
    void AppendChar(char ch)
    {
        if (ch != 0 && !AppendInRoom(&ch, 1))
            AppendCharsN(&ch, 1);
    }
    CJString& AppendString(const CJString& other);
    void AppendJString(const CJString& other) { AppendString(other); }
    void AppendLeftOf(const CJString& other, uint32_t n);  // n clamped to other's length
    void AppendRepeatedChar(char16_t ch, uint32_t count);
    // The separator goes in only when both this string and text are non-empty.
    void AppendWithSeparatorChars(const char* separator, const char* text);
    void AppendWithSeparator(const char* separator, const CJString& text);
    void InsertChar(uint32_t index, char16_t ch);  // index clamped to the length
    // Text = first start characters + with + the characters from start + count.
    void ReplaceRange(uint32_t start, uint32_t count, const CJString& with);
    void Delete(uint32_t start, uint32_t count);
    // Replace the first occurrence at or after start; false when there is none
    // (an empty pattern never matches). A null with inserts nothing.
    bool ReplaceFirstCharsWithChars(const char* what, const char* with, uint32_t start = 0);
    bool ReplaceFirstChars(const char* what, const CJString& with, uint32_t start = 0);
    bool ReplaceFirst(const CJString& what, const CJString& with, uint32_t start = 0);
    // Replace every occurrence at or after start; inserted text is never
    // searched again. Returns the number of replacements.
    uint32_t ReplaceAllChars(const char* what, const CJString& with, uint32_t start = 0);
    uint32_t ReplaceAll(const CJString& what, const CJString& with, uint32_t start = 0);
    uint32_t ReplaceAllNoCase(const CJString& what, const CJString& with, uint32_t start = 0);

    // --- whitespace ("\t \r\n"), case and filters -------------------------------
    void TrimLeft();
    void TrimRight();
    uint32_t CountLeadingWhitespace() const;
    bool IsAllWhitespace() const;  // true for ""
    bool HasNonWhitespace() const { return !IsAllWhitespace(); }
    void KeepOnlyChars(const char* allowed);  // narrows the text first
    void MakeLower();                         // 'A'-'Z' only
    void ReplaceChar(char oldChar, char newChar);
    bool StripPrefixNoCase(const char* prefix);
    bool StripPrefixNoCaseString(const CJString& prefix);
    bool StripSuffixNoCase(const char* suffix);  // never removes "" or a longer suffix
    bool StripSuffixNoCaseString(const CJString& suffix);

    // --- paths ('/' is inserted; '/' and '\' both end a folder) ---------------
    void AppendPathCharsN(const char* text, uint32_t n);
    void AppendPathChars(const char* text);  // null counts as ""
    void AppendPath(const CJString& component);
    void JoinPath(const CJString& a, const CJString& b);
    void JoinPathAndAppend(const CJString& a, const CJString& b, const CJString& c);
    // base/<folder of source>/-<file name of source>/<sub name><suffix>: the
    // name of a cache file derived from a source file. suffix may be null.
    void SetDerivedFilePath(const CJString& base, const CJString& source, const CJString& subName, const char* suffix);

    // --- numbers and formatting (results are 8-bit text) -----------------------
    // printf rules; the whole formatted text is kept whatever the estimate.
    CJString& Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    CJString& FormatV(const char* format, va_list arguments);
    CJString& AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    CJString& AppendFormatV(const char* format, va_list arguments);
    void SetInt(int32_t value, int32_t base = 10);
    // Decimal text with the localised thousands separator between groups.
    void FormatIntGrouped(int32_t value);
    // Append "%d" / "%f", then substitute the number into the first
    // placeholder: a text that already holds one receives the number there.
    void AppendFormattedInt(int32_t value, int32_t flagMode = 0, int32_t width = 0);
    void AppendFormattedFloat(float value, int32_t flagMode = 0, int32_t width = 0, int32_t precision = 0);
    // Put a number into the first "%d" (else "%u", else "%i") or "%f" (else
    // "%g") of a template, after collapsing its first "%%". flagMode 1 pads
    // with zeros. True when a placeholder was replaced.
    bool SubstituteInt(int32_t value, int32_t flagMode, int32_t width);
    bool SubstituteFloat(double value, int32_t flagMode, int32_t width, int32_t precision);
    void CollapseFirstDoublePercent();
    int32_t ToInt() const;  // leading sign and digits; 0 without
    float ToFloat() const;  // decimal reading in the "C" locale; 0 without

    // --- width ------------------------------------------------------------------
    void ConvertToWide();
    void ConvertToNarrow();  // characters above 255 become '*'
    bool IsNarrowable() const;
    // The form written to 8-bit files: 16-bit text that cannot be narrowed
    // becomes "UNICODE-HEX<" + four hex digits per character (low byte
    // first) + ">".
    CJString& ToEightBitText(CJString& out) const;
    // The reverse, for 8-bit text read from files; 16-bit text is left alone.
    void DecodeUnicodeHexEscapes();

    // --- diagnostics for tests ------------------------------------------------
    const void* GetBufferIdentity() const { return m_pBuffer; }
    uint32_t GetShareCount() const { return RefCount(); }
    static const void* GetSharedEmptyIdentity();
    // Buffers replaced by append growth since the process started.
    static uint64_t GetAppendGrowthCount();

private:
    static constexpr uint32_t kCapacityOffset = 4;
    static constexpr uint32_t kWideFlagOffset = 8;
    static constexpr uint32_t kHeaderBytes = 10;
    static constexpr uint32_t kOverheadBytes = kHeaderBytes + 1;  // header + 8-bit terminator
    static constexpr uint32_t kRoomFlagOffset = 9;
    static constexpr uint32_t kRoomPrefixBytes = 8;
    static constexpr uint32_t kUnknownLength = UINT32_MAX;

    uint32_t& RefCount() const { return *reinterpret_cast<uint32_t*>(m_pBuffer); }
    uint32_t CapacityField() const { return *reinterpret_cast<const uint32_t*>(m_pBuffer + kCapacityOffset); }
    char* Chars() const { return reinterpret_cast<char*>(m_pBuffer + kHeaderBytes); }
    char16_t* WideChars() const { return reinterpret_cast<char16_t*>(m_pBuffer + kHeaderBytes); }
    void SetCharCapacity(uint32_t n);

    // The spare-room prefix; StoredLength and RoomField only when it is there.
    bool HasRoomPrefix() const { return m_pBuffer[kRoomFlagOffset] != 0; }
    uint32_t StoredLength() const { return reinterpret_cast<const uint32_t*>(m_pBuffer)[-1]; }
    uint32_t RoomField() const { return reinterpret_cast<const uint32_t*>(m_pBuffer)[-2]; }
    uint32_t GetRoomCapacity() const { return IsWide() ? RoomField() / 2 : RoomField(); }
    // The length as far as it is stored (kUnknownLength otherwise).
    uint32_t KnownLength() const { return HasRoomPrefix() ? StoredLength() : kUnknownLength; }
    // Records the length of an unshared buffer; nothing without a prefix.
    void SetKnownLength(uint32_t length)
    {
        if (HasRoomPrefix())
            reinterpret_cast<uint32_t*>(m_pBuffer)[-1] = length;
    }
    void ForgetLength() { SetKnownLength(kUnknownLength); }
    uint32_t MeasureLength() const;

    // A new unshared buffer for n characters with its terminator at n.
    static uint8_t* AllocateBuffer(uint32_t n, bool wide);
    // The same with room for room (>= n) characters: the spare-room prefix
    // holds room and an unknown length.
    static uint8_t* AllocateRoomBuffer(uint32_t n, uint32_t room, bool wide);
    // Count - 1; at 0 the buffer goes back to the pool.
    static void ReleaseBuffer(uint8_t* buffer);

    // Replaces the buffer by a new one for n characters of the given width,
    // terminator at n; the old buffer is released afterwards, so the old text
    // may be the source of what is then written.
    uint8_t* ReplaceBuffer(uint32_t n, bool wide);
    // Writes count characters of source (from sourceStart) at index of this
    // buffer, widening 8-bit characters into 16-bit text. 16-bit source text
    // must not be written into an 8-bit buffer.
    void WriteUnits(uint32_t index, const CJString& source, uint32_t sourceStart, uint32_t count);
    void WriteNarrowUnits(uint32_t index, const char* text, uint32_t count);
    void WriteTerminator(uint32_t index);
    // Ends the text at length: the terminator and the stored length.
    void EndText(uint32_t length)
    {
        WriteTerminator(length);
        SetKnownLength(length);
    }
    // This = count characters of source from start, in a new buffer.
    void AssignSubText(const CJString& source, uint32_t start, uint32_t count);
    // Makes the text 16-bit in a new buffer with room for at least n characters.
    void Widen(uint32_t n);
    // An unshared buffer with room for n characters that keeps the first
    // length characters, as MakeUnique (n) would leave the capacity; the room
    // grows geometrically. The caller writes and then calls EndText.
    void MakeRoomToAppend(uint32_t length, uint32_t n);
    void GrowToAppend(uint32_t length, uint32_t n);
    // Appends exactly count characters (none of them 0).
    void AppendNarrowUnits(const char* text, uint32_t count);
    // The common case of a text being built, kept to a few loads and
    // stores: an unshared 8-bit buffer of known length with room for count
    // more. Nothing moves, so text may even lie in this buffer.
    bool AppendInRoom(const char* text, uint32_t count)
    {
        uint8_t* buffer = m_pBuffer;
        if (!buffer[kRoomFlagOffset] || buffer[kWideFlagOffset] || RefCount() > 1)
            return false;
        uint32_t length = StoredLength();
        if (length == kUnknownLength || RoomField() - length < count)
            return false;
        uint32_t total = length + count;
        char* chars = Chars();
        std::memmove(chars + length, text, count);
        chars[total] = 0;
        if (CapacityField() < total)
            std::memcpy(buffer + kCapacityOffset, &total, sizeof(total));
        reinterpret_cast<uint32_t*>(buffer)[-1] = total;
        return true;
    }
    // The rest of AppendChars: count (> 0) characters that AppendInRoom
    // could not take.
    void AppendCharsOutOfRoom(const char* text, uint32_t count);
    void AppendUnitsOf(const CJString& other, uint32_t count);
    bool PointsIntoBuffer(const void* p) const;

    uint8_t* m_pBuffer;
};

// Splits a path at its last '/' or '\': name = the text after it (the whole
// path when there is none), folder = the text before it ("" when there is
// none). Either out-pointer may be null.
void SplitPathChars(const char* path, CJString* folder, CJString* name);
void SplitPath(const CJString& path, CJString* folder, CJString* name);

// The length that formatting the arguments is expected to need: 32 per
// integer, 64 per floating-point value, the length of each string, a given
// width where it is larger. Only a reservation hint; never trusted to bound
// a write.
uint32_t EstimateFormattedLength(const char* format, va_list arguments);
