/*
 * Packs values into a growable byte block and unpacks them. Writing appends at m_Size, with
 * m_FreeBits counting the open bits of the last byte; reading advances m_ReadPosition, with
 * m_UnreadBits counting what is left of the byte before it. Aligned calls drop such partial bits,
 * so a reader must repeat the writer's calls, with the same ranges, in the same order. Item
 * references also rely on the index tables, which outlive one message, so the messages of a link
 * must be read in the order they were written.
 */
#include "objects/messages/BitMessageBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/lists/VirtualArray.h"
#include "foundation/math/FastMath.h"
#include "platform/DebugOutput.h"

namespace {

constexpr uint16_t kWideMark = 0xFEFF;

// The low n bits (n <= 32).
constexpr uint64_t LowBits(uint64_t value, uint32_t n)
{
    // The mask is built in 64 bits because a 32-bit 1 cannot be shifted by 32; n = 32 gives
    // 0xFFFFFFFF and n = 0 gives 0.
    return value & ((uint64_t { 1 } << n) - 1);
}

// A message-type name that could be real: two or more printable characters.
bool LooksLikeTypeName(const char* name)
{
    size_t length = std::strlen(name);
    if (length < 2)
        return false;
    for (size_t i = 0; i < length; ++i) {
        auto ch = static_cast<unsigned char>(name[i]);
        if (ch < 32 || ch > 126)
            return false;
    }
    return true;
}

} // namespace

// --- setting up ------------------------------------------------------------------------

void CBitMessageBuffer::SetPeerName(const char* name)
{
    m_bHasPeer = name != nullptr;
    m_PeerName = name;
}

void CBitMessageBuffer::SetData(const uint8_t* bytes, uint32_t size)
{
    // With m_Size back at 0, Reserve makes room for the new bytes alone and copies none of the
    // old. bytes must not point into this buffer.
    Clear();
    if (size == 0)
        return;
    Reserve(size);
    std::memcpy(m_pData.get(), bytes, size);
    m_Size = size;
}

void CBitMessageBuffer::Clear()
{
    m_Size = 0;
    // An open byte must not survive: WriteBits would go on filling m_pData[m_Size - 1], which lies
    // outside the block once m_Size is 0.
    m_FreeBits = 0;
    RewindRead();
}

void CBitMessageBuffer::RewindRead()
{
    m_ReadPosition = 0;
    m_UnreadBits = 0;
    m_bReadFailed = false;
}

void CBitMessageBuffer::ResetIndexTables()
{
    // Both ends have to forget together: a writer with a record leaves out the count, and a reader
    // without one would take the next bytes for it.
    m_ReadTable.Clear();
    m_WriteTable.Clear();
}

void CBitMessageBuffer::Reserve(uint32_t n)
{
    uint64_t needed = uint64_t { m_Size } + n;
    if (needed <= m_Capacity)
        return;
    // Messages are built by this program; one of 4 GB is a runaway writer.
    if (needed > UINT32_MAX)
        std::abort();
    // Doubling saves copies when bytes are appended singly: a full block of 100 asked for 1 more
    // becomes 200, asked for 300 more it becomes 400.
    uint64_t capacity = std::max(uint64_t { m_Capacity } + n, uint64_t { m_Capacity } * 2);
    capacity = std::min<uint64_t>(capacity, UINT32_MAX);
    auto block = std::make_unique<uint8_t[]>(capacity);
    if (m_Size)
        std::memcpy(block.get(), m_pData.get(), m_Size);
    // The old block is freed here, which ends pointers got from GetData or ReadString8.
    m_pData = std::move(block);
    m_Capacity = static_cast<uint32_t>(capacity);
}

void CBitMessageBuffer::AppendByte(uint8_t value)
{
    Reserve(1);
    m_pData[m_Size++] = value;
}

void CBitMessageBuffer::AppendWord(uint16_t value)
{
    AppendByte(static_cast<uint8_t>(value));
    AppendByte(static_cast<uint8_t>(value >> 8));
}

// --- bits -----------------------------------------------------------------------------------

void CBitMessageBuffer::WriteBits(uint32_t value, uint32_t n)
{
    // Tops up the open byte, then adds whole bytes, then opens a new one for the rest. Writing 5
    // in 3 bits appends 0x05 with 5 bits free; 0x3F in 6 bits then turns it into 0xFD and appends
    // 0x01 with 7 free.
    n = std::min(n, 32u);
    uint64_t bits = LowBits(value, n);
    if (m_FreeBits && n) {
        uint32_t k = std::min(m_FreeBits, n);
        // The free bits are the high ones, so the new bits go above the 8 - m_FreeBits already
        // used. The OR counts on the free bits being 0.
        m_pData[m_Size - 1] |= static_cast<uint8_t>(LowBits(bits, k) << (8 - m_FreeBits));
        m_FreeBits -= k;
        bits >>= k;
        n -= k;
    }
    while (n >= 8) {
        AppendByte(static_cast<uint8_t>(bits));
        bits >>= 8;
        n -= 8;
        m_FreeBits = 0;
    }
    if (n > 0) {
        AppendByte(static_cast<uint8_t>(bits));
        m_FreeBits = 8 - n;
    }
}

uint32_t CBitMessageBuffer::ReadBits(uint32_t n)
{
    // Mirrors WriteBits, with shift counting the bits already placed in result. Reading FD 01 as 3
    // and then 6 bits gives 5, then 0xFD >> 3 = 31 plus 1 << 5, which is 63.
    n = std::min(n, 32u);
    uint64_t result = 0;
    uint32_t shift = 0;
    if (m_UnreadBits && n) {
        uint32_t k = std::min(m_UnreadBits, n);
        uint8_t byte = m_pData[m_ReadPosition - 1];
        result = LowBits(byte >> (8 - m_UnreadBits), k);
        shift = k;
        m_UnreadBits -= k;
        n -= k;
    }
    // Past the end each missing byte reads as kPastEndByte and the position
    // stays, so a short message yields the same filler however it is read.
    while (n >= 8) {
        uint8_t byte = m_ReadPosition < m_Size ? m_pData[m_ReadPosition++] : kPastEndByte;
        result |= uint64_t { byte } << shift;
        shift += 8;
        n -= 8;
    }
    if (n > 0) {
        // Past the end no unread bits are recorded, so each short read starts again at the
        // filler's low bits: two 4-bit reads both give 15.
        uint8_t byte = kPastEndByte;
        if (m_ReadPosition < m_Size) {
            byte = m_pData[m_ReadPosition++];
            m_UnreadBits = 8 - n;
        }
        result |= LowBits(byte, n) << shift;
    }
    return static_cast<uint32_t>(result);
}

bool CBitMessageBuffer::ReadBool(bool& flag)
{
    flag = ReadBits(1) != 0;
    return true;
}

// --- byte-aligned numbers ---------------------------------------------------------------------

void CBitMessageBuffer::WriteByte(uint8_t value)
{
    m_FreeBits = 0;
    AppendByte(value);
}

bool CBitMessageBuffer::ReadByte(uint8_t& value)
{
    // Tested before m_UnreadBits is dropped, so a failed read leaves even a partly read byte as it
    // was. GetBytesLeft does not count that byte.
    if (GetBytesLeft() < 1)
        return false;
    m_UnreadBits = 0;
    value = m_pData[m_ReadPosition++];
    return true;
}

uint32_t CBitMessageBuffer::WriteDword(uint32_t value)
{
    // Closing the open byte makes the value start at a byte boundary, which is where ReadDword
    // looks and what the returned offset can express.
    m_FreeBits = 0;
    uint32_t offset = m_Size;
    Reserve(4);
    for (uint32_t i = 0; i < 4; ++i)
        AppendByte(static_cast<uint8_t>(value >> (8 * i)));
    return offset;
}

bool CBitMessageBuffer::ReadDword(uint32_t& value)
{
    // On failure value keeps what the caller put there; ReadItemReference relies on this to see a
    // count of 0.
    if (GetBytesLeft() < 4)
        return false;
    m_UnreadBits = 0;
    value = 0;
    for (uint32_t i = 0; i < 4; ++i)
        value |= uint32_t { m_pData[m_ReadPosition++] } << (8 * i);
    return true;
}

void CBitMessageBuffer::WriteQword(uint64_t value)
{
    m_FreeBits = 0;
    Reserve(8);
    for (uint32_t i = 0; i < 8; ++i)
        AppendByte(static_cast<uint8_t>(value >> (8 * i)));
}

bool CBitMessageBuffer::ReadQword(uint64_t& value)
{
    if (GetBytesLeft() < 8)
        return false;
    m_UnreadBits = 0;
    value = 0;
    for (uint32_t i = 0; i < 8; ++i)
        value |= uint64_t { m_pData[m_ReadPosition++] } << (8 * i);
    return true;
}

void CBitMessageBuffer::OverwriteDword(uint32_t offset, uint32_t value)
{
    // Written as a subtraction because offset + 4 could wrap: 0xFFFFFFFE would give 2 and pass. An
    // offset that does not fit is ignored silently.
    if (offset > m_Size || m_Size - offset < 4)
        return;
    for (uint32_t i = 0; i < 4; ++i)
        m_pData[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// --- strings ----------------------------------------------------------------------------------

bool CBitMessageBuffer::StartsWithWideMark() const
{
    return GetBytesLeft() >= 2 && m_pData[m_ReadPosition] == (kWideMark & 0xFF)
        && m_pData[m_ReadPosition + 1] == (kWideMark >> 8);
}

void CBitMessageBuffer::WriteString8(const char* text)
{
    m_FreeBits = 0;
    if (!text)
        text = "";
    auto length = static_cast<uint32_t>(std::strlen(text));
    // The extra byte is the terminator, which memcpy takes along. text must not point into this
    // buffer, since Reserve may free the block it lies in.
    Reserve(length + 1);
    std::memcpy(m_pData.get() + m_Size, text, length + 1);
    m_Size += length + 1;
}

bool CBitMessageBuffer::ReadString8(const char*& text)
{
    text = "";
    if (StartsWithWideMark()) {
        FailRead("Programming BUG",
            "Error 368:  A UNICODE string was found where the code was expecting an ASCII string. "
            "This is a bug in ht e programming.");
        return false;
    }
    uint32_t left = GetBytesLeft();
    // Also keeps memchr away from a buffer that never held data, whose m_pData is null.
    if (left == 0)
        return false;
    const uint8_t* start = m_pData.get() + m_ReadPosition;
    const void* end = std::memchr(start, 0, left);
    if (!end)
        return false;
    m_UnreadBits = 0;
    text = reinterpret_cast<const char*>(start);
    // Steps over the terminator too: "abc" at position 10 has its 0 at 13, and reading goes on at
    // 14.
    m_ReadPosition += static_cast<uint32_t>(static_cast<const uint8_t*>(end) - start) + 1;
    return true;
}

void CBitMessageBuffer::WriteString(const CJString& text)
{
    const char* narrow = text.GetCString();
    // 8-bit text that itself begins with the bytes of the mark would read
    // back as UTF-16, so it travels in the UTF-16 form too.
    bool lookLikeMark = static_cast<uint8_t>(narrow[0]) == (kWideMark & 0xFF)
        && static_cast<uint8_t>(narrow[1]) == (kWideMark >> 8);
    if (!text.IsWide() && !lookLikeMark) {
        WriteString8(narrow);
        return;
    }
    m_FreeBits = 0;
    uint32_t length = text.GetLength();
    Reserve(2 * (length + 2));
    AppendWord(kWideMark);
    // Going through uint8_t keeps a narrow 0xFF at 0x00FF; a signed char would be extended to
    // 0xFFFF.
    for (uint32_t i = 0; i < length; ++i)
        AppendWord(text.IsWide() ? text.GetWideCString()[i] : static_cast<uint8_t>(narrow[i]));
    AppendWord(0);
}

bool CBitMessageBuffer::ReadString(CJString& text)
{
    if (!StartsWithWideMark()) {
        const char* narrow = nullptr;
        bool ok = ReadString8(narrow);
        text = narrow;
        return ok;
    }
    const uint8_t* data = m_pData.get();
    // The mark's two bytes are known to be there, so first is at most m_Size and m_Size - end
    // below cannot wrap. For FF FE 41 00 00 00 at position 0, first is 2, end stops at 4 and
    // reading goes on at 6.
    uint32_t first = m_ReadPosition + 2;
    uint32_t end = first;
    while (m_Size - end >= 2 && (data[end] | data[end + 1]) != 0)
        end += 2;
    if (m_Size - end < 2) {
        text.Empty();
        return false;
    }
    std::vector<char16_t> chars;
    chars.reserve((end - first) / 2 + 1);
    for (uint32_t p = first; p < end; p += 2)
        chars.push_back(static_cast<char16_t>(data[p] | (data[p + 1] << 8)));
    chars.push_back(0);
    text.AssignWideChars(chars.data());
    m_UnreadBits = 0;
    m_ReadPosition = end + 2;
    return true;
}

// --- ranged integers ------------------------------------------------------------------------------
//
// With b the significant bits of the range: a range of 2^b - 1 takes b bits.
// Otherwise the low b - 1 bits go first, and one more bit only where those
// bits leave the value ambiguous; the values in [range - h, h] never need it.

void CBitMessageBuffer::WriteRangedInt(int32_t value, int32_t min, int32_t max)
{
    if (min >= max)
        return;
    value = std::clamp(value, min, max);
    // The differences are taken unsigned because a span such as INT32_MIN to INT32_MAX does not
    // fit in int32_t.
    uint32_t v = static_cast<uint32_t>(value) - static_cast<uint32_t>(min);
    uint32_t range = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    uint32_t b = CountSignificantBits(range);
    if (range == LowBits(UINT32_MAX, b)) {
        WriteBits(v, b);
        return;
    }
    // For 0 to 5, b is 3, h is 3 and range - h is 2. The values 2 and 3 take two bits; 0 and 4
    // both begin as 00, 1 and 5 as 01, so a third bit tells them apart.
    uint32_t h = (1u << (b - 1)) - 1;
    WriteBits(v & h, b - 1);
    if (!(range - h <= v && v <= h))
        WriteBits(v > h ? 1 : 0, 1);
}

int32_t CBitMessageBuffer::ReadRangedInt(int32_t min, int32_t max)
{
    if (min >= max)
        return min;
    uint32_t range = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    uint32_t b = CountSignificantBits(range);
    uint32_t v = 0;
    if (range == LowBits(UINT32_MAX, b)) {
        v = ReadBits(b);
    } else {
        uint32_t h = (1u << (b - 1)) - 1;
        v = ReadBits(b - 1);
        // Only low bits below range - h have a second candidate: for 0 to 5, 00 followed by a 1
        // gives 0 + 4 = 4. Whatever bits arrive, v never exceeds range, which ReadItemReference
        // needs for its slot index.
        if (v < range - h && ReadBits(1))
            v += h + 1;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(min) + v);
}

// --- item references ----------------------------------------------------------------------------------

bool CBitMessageBuffer::WriteItemReference(uint32_t index, const CVirtualArray& list)
{
    // Item 1 of a 3-item list, named "ab", takes 8 bytes at first in an empty buffer: 4 for the
    // count, one bit in its own byte and 3 for the name. Later it takes just the bit.
    CItemIndexTable::SRecord* record = m_WriteTable.Find(list);
    if (!record) {
        uint32_t count = list.GetCount();
        if (index >= count)
            return false;
        WriteDword(count);
        record = &m_WriteTable.Add(list, count);
        m_bTablesChanged = true;
    } else if (index >= record->m_Count) {
        return false;
    }
    // The announced count sets the range, not the list's present one, because it is the number the
    // reader has. A one-item list needs no index.
    if (record->m_Count > 1)
        WriteRangedInt(static_cast<int32_t>(index), 0, static_cast<int32_t>(record->m_Count - 1));
    if (record->m_Slots[index] == CItemIndexTable::kUnknown) {
        WriteString8(list.GetItemName(index));
        record->m_Slots[index] = CItemIndexTable::kSent;
        m_bTablesChanged = true;
    }
    return true;
}

bool CBitMessageBuffer::ReadItemReference(const CVirtualArray& list, int32_t& localIndex)
{
    localIndex = 0;
    CItemIndexTable::SRecord* record = m_ReadTable.Find(list);
    if (!record) {
        uint32_t count = 0;
        // The answer needs no test: a failed read leaves count at 0, which is rejected below.
        ReadDword(count);
        if (count > kMaxAnnouncedItems) {
            CJString detail;
            if (platform::IsDebugOutputHeard())
                detail.Format("The list was announced with %u items.", count);
            FailReadWithItem(list, "", detail.GetCString());
            return false;
        }
        // A reference into a list announced empty has nothing to name.
        if (count == 0) {
            FailReadWithItem(list, "", "The list was announced with no items.");
            return false;
        }
        record = &m_ReadTable.Add(list, count);
    }
    uint32_t index = 0;
    if (record->m_Count > 1)
        index = static_cast<uint32_t>(ReadRangedInt(0, static_cast<int32_t>(record->m_Count - 1)));
    int32_t& slot = record->m_Slots[index];
    if (slot == CItemIndexTable::kUnknown) {
        const char* name = "";
        // Noted before ReadString8 moves the position. That call already reports a wide string, so
        // returning early avoids a second report.
        bool wide = StartsWithWideMark();
        ReadString8(name);
        if (wide)
            return false;
        int32_t found = list.Find(name, -1);
        if (found < 0) {
            FailReadWithItem(list, name, nullptr);
            return false;
        }
        // If the peer's item 2 is the local item 5, slot 2 now holds 5, and later references to it
        // carry no name.
        slot = found;
    }
    localIndex = slot;
    return true;
}

// --- damaged messages ----------------------------------------------------------------------------------

const char* CBitMessageBuffer::PeerNameText() const
{
    return m_bHasPeer ? m_PeerName.GetCString() : "(NULL)";
}

void CBitMessageBuffer::FailRead(const char* title, const char* text)
{
    // Set before the output test, so the caller learns of the failure even when nobody hears the
    // report.
    m_bReadFailed = true;
    if (!platform::IsDebugOutputHeard())
        return;
    CJString line;
    // The text goes in as an argument, so a percent sign in a received name is not taken for a
    // format.
    line.Format("%s: %s\n", title, text);
    platform::OutputDebugText(line.GetCString());
}

void CBitMessageBuffer::FailReadWithItem(const CVirtualArray& list, const char* name, const char* detail)
{
    // A damaged message fails read after read; its report is long and only
    // worth its words where the debug output is heard.
    if (!platform::IsDebugOutputHeard()) {
        m_bReadFailed = true;
        return;
    }
    CJString text;
    const char* title = nullptr;
    // Compares addresses, not contents, so callers must pass the very object given to
    // SetMessageTypeList. While none is set, this branch is never taken.
    if (&list == m_pMessageTypeList) {
        text = "Encountered fatal error while trying to process a message from a networked computer.  ";
        if (LooksLikeTypeName(name)) {
            title = "Missing network message handler";
            text.AppendFormat(
                "A message of type \"%s\" was received but no handler for such a message could be "
                "found.  This usually means you do not have the same version of the game as the "
                "other networked computer.  But this could also mean there is an error in the "
                "\"%s\" message handler code.",
                name, PeerNameText());
        } else {
            title = "Improperly formatted network message";
            text.AppendFormat(
                "Received an improperly formatted message of type \"%s\"  This usually means there "
                "is a bug in the code that generates and/or handles message of that type.",
                PeerNameText());
        }
        text.AppendChars("\r\n\r\nThis error could also be caused by a disruption in the network link.");
    } else {
        // The words of the named-item arrays' "not found" report, naming the
        // peer as the source of the reference.
        title = "Fatal Not Found Error";
        text.Format(
            "The game is looking for some data or a file but can not find it.  The item we are looking "
            "for is \"%s\"",
            name);
        CJString listName;
        list.GetListName(listName);
        // The %s below expects 8-bit characters.
        listName.ConvertToNarrow();
        if (listName.IsNotEmpty())
            text.AppendFormat(" which should be in the \"%s\" list", listName.GetCString());
        text.AppendFormat("\r\n\r\nThe item was referenced by \"Networked Computer %s\"", PeerNameText());
    }
    if (detail)
        text.AppendFormat("\r\n\r\n%s", detail);
    FailRead(title, text.GetCString());
}
