// CBitMessageBuffer: the compact binary form in which objects and properties
// are exchanged with a networked peer. A growable byte block written and read
// at bit granularity:
//   - bits fill each byte from the least significant bit up; a value of n
//     bits goes low bits first;
//   - u8, u32, u64 and strings are byte-aligned: they start a new byte (the
//     unused high bits of a partial byte stay 0 on writing and are skipped on
//     reading); numbers are little-endian;
//   - ranged integers take the fewest bits their range allows;
//   - item references send an item of a named-item array by index, with the
//     array's item count on its first use and each item's name on the first
//     use of that index, so the receiver can map it to its own index.
//
// Reading past the end: bit reads see 0xCF for every missing byte and do not
// advance; byte-aligned reads answer false and consume nothing.
//
// The bytes come from another computer, so nothing they hold may end the
// process. A damaged message (an item name the local list lacks, an absurd
// item count, a UTF-16 string where an 8-bit one belongs) makes that read
// answer false, marks the buffer failed and leaves the reason on the debug
// output; the caller discards the message.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/text/String.h"
#include "objects/messages/ItemIndexTable.h"

class CVirtualArray;

class CBitMessageBuffer {
public:
    // More items than any list of the game holds: a larger announced count
    // is damage, and would otherwise size the reader's table.
    static constexpr uint32_t kMaxAnnouncedItems = 50000;
    // What a bit read sees for a byte beyond the data.
    static constexpr uint8_t kPastEndByte = 0xCF;

    CBitMessageBuffer() = default;
    CBitMessageBuffer(const CBitMessageBuffer&) = delete;
    CBitMessageBuffer& operator=(const CBitMessageBuffer&) = delete;

    // --- setting up -------------------------------------------------------------
    // The list of message types the receiver handles; an unknown name in it
    // is reported as a missing handler rather than a missing item.
    void SetMessageTypeList(const CVirtualArray* list) { m_pMessageTypeList = list; }
    // The peer named in reports; null for none ("(NULL)").
    void SetPeerName(const char* name);
    // Replaces the content with a received message and rewinds reading. The
    // index tables stay: they describe the link, not one message.
    void SetData(const uint8_t* bytes, uint32_t size);
    // Empties the content and rewinds reading; the index tables stay.
    void Clear();
    // Reading starts again at the first byte; clears the failed mark.
    void RewindRead();
    // Forgets both index tables (a new link).
    void ResetIndexTables();

    // --- the bytes ----------------------------------------------------------------
    const uint8_t* GetData() const { return m_pData.get(); }
    uint32_t GetSize() const { return m_Size; }
    uint32_t GetCapacity() const { return m_Capacity; }
    // Capacity becomes at least size + n: the larger of capacity + n and
    // twice the capacity, in a new block.
    void Reserve(uint32_t n);

    // --- bits -----------------------------------------------------------------------
    void WriteBits(uint32_t value, uint32_t n); // n <= 32
    uint32_t ReadBits(uint32_t n); // n <= 32
    void WriteBool(bool flag) { WriteBits(flag ? 1 : 0, 1); }
    // Always true: a bit past the end reads as a bit of 0xCF.
    bool ReadBool(bool& flag);

    // --- byte-aligned numbers -------------------------------------------------------
    void WriteByte(uint8_t value);
    bool ReadByte(uint8_t& value);
    // Answers the offset of the first byte written, for OverwriteDword.
    uint32_t WriteDword(uint32_t value);
    bool ReadDword(uint32_t& value);
    void WriteQword(uint64_t value);
    bool ReadQword(uint64_t& value);
    // Puts a value into a u32 written earlier (a count known only later).
    void OverwriteDword(uint32_t offset, uint32_t value);

    // --- strings --------------------------------------------------------------------
    // The characters and a 0 byte; null is written as "".
    void WriteString8(const char* text);
    // text points into the buffer (valid until the next write). False with ""
    // when no terminator lies inside the data (nothing consumed), and false
    // with "" when the data holds a UTF-16 string here (a damaged message).
    bool ReadString8(const char*& text);
    // 8-bit text in the 8-bit form; 16-bit text as u16 0xFEFF, the
    // characters and a u16 0.
    void WriteString(const CJString& text);
    // Either form. False, with text emptied, when the string does not end
    // inside the data (nothing consumed).
    bool ReadString(CJString& text);

    // --- ranged integers --------------------------------------------------------------
    // value is clamped to [min, max]. Nothing is written when min >= max.
    void WriteRangedInt(int32_t value, int32_t min, int32_t max);
    // min when min >= max, without reading.
    int32_t ReadRangedInt(int32_t min, int32_t max);

    // --- item references ------------------------------------------------------------------
    // False, writing nothing, when index is not an item of the list as it was
    // announced on this link (or is not in the list at all).
    bool WriteItemReference(uint32_t index, const CVirtualArray& list);
    // The local index of the referenced item. False for a damaged message.
    bool ReadItemReference(const CVirtualArray& list, int32_t& localIndex);

    // --- state ----------------------------------------------------------------------------
    uint32_t GetReadPosition() const { return m_ReadPosition; }
    uint32_t GetUnreadBits() const { return m_UnreadBits; }
    uint32_t GetFreeBits() const { return m_FreeBits; }
    uint32_t GetBytesLeft() const { return m_Size - m_ReadPosition; }
    // Set by every damaged-message failure since the last rewind.
    bool HasReadFailed() const { return m_bReadFailed; }
    // For readers above the buffer that find the content inconsistent (a
    // field the receiver cannot hold): fails the read like any damage.
    void FailDamagedRead(const char* text) { FailRead("Improperly formatted network message", text); }
    // Set whenever the writer announced a list or sent an item name.
    bool HaveTablesChanged() const { return m_bTablesChanged; }
    void ClearTablesChanged() { m_bTablesChanged = false; }

private:
    void AppendByte(uint8_t value);
    void AppendWord(uint16_t value);
    bool StartsWithWideMark() const;
    // Marks the read failed and leaves the report on the debug output.
    void FailReadWithItem(const CVirtualArray& list, const char* name, const char* detail);
    void FailRead(const char* title, const char* text);
    const char* PeerNameText() const;

    std::unique_ptr<uint8_t[]> m_pData;
    uint32_t m_Capacity = 0;
    uint32_t m_Size = 0;
    uint32_t m_ReadPosition = 0;
    uint32_t m_UnreadBits = 0; // of the byte before m_ReadPosition
    uint32_t m_FreeBits = 0; // of the last byte written
    bool m_bTablesChanged = false;
    bool m_bReadFailed = false;
    bool m_bHasPeer = false;
    const CVirtualArray* m_pMessageTypeList = nullptr;
    CJString m_PeerName;
    CItemIndexTable m_ReadTable;
    CItemIndexTable m_WriteTable;
};
