/*
 * Pins down the byte layout, read positions and failure behaviour of CBitMessageBuffer with
 * GoogleTest cases. The hand-built cases compare exact bytes, bit counts and reports, and the last
 * one writes a long random sequence and reads it back. Data goes in through the Write calls and
 * comes out through the matching Read calls in the same order, from the same buffer or from a
 * second one loaded with SetData. The stream does not say which kind of element comes next, so a
 * reader has to ask for the same kinds, ranges and lists as the writer. Item references also rely
 * on what each buffer has already announced or learned.
 */
#include "objects/messages/BitMessageBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "foundation/lists/SimpleVirtualArray.h"
#include "foundation/text/String.h"
#include "platform/DebugOutput.h"

namespace {

// A named-item list over fixed names, in the order given.
class CNameList : public CSimpleVirtualArray {
public:
    CNameList(std::vector<std::string> names, const char* listName = "")
        : m_Names(std::move(names))
        , m_ListName(listName)
    {
    }
    // The index is not checked here, so it must be below GetCount(). The pointer stays valid only
    // while the list lives and its names are unchanged.
    const char* GetItemName(uint32_t index) const override { return m_Names[index].c_str(); }
    CJString& GetItemNameString(CJString& out, uint32_t index) const override
    {
        out = m_Names[index].c_str();
        return out;
    }
    uint32_t GetCount() const override { return static_cast<uint32_t>(m_Names.size()); }
    CJString& GetListName(CJString& out) const override
    {
        out = m_ListName.c_str();
        return out;
    }

private:
    std::vector<std::string> m_Names;
    std::string m_ListName;
};

std::vector<uint8_t> Bytes(const CBitMessageBuffer& buffer)
{
    // Two pointers in the braces cannot convert to uint8_t, so this picks the iterator-range
    // constructor and copies the whole data.
    return { buffer.GetData(), buffer.GetData() + buffer.GetSize() };
}

uint32_t BitsWritten(const CBitMessageBuffer& buffer)
{
    // The free bits are the unused ones in the last byte: after 3 + 7 bits the buffer holds 2
    // bytes with 6 free, which gives 16 - 6 = 10.
    return buffer.GetSize() * 8 - buffer.GetFreeBits();
}

// Collects the debug output for the life of the fixture.
class DebugCapture {
public:
    // The sink keeps a raw pointer to this object, so the object must stay at the same address
    // until its destructor runs. The destructor clears the sink and does not put back an earlier
    // one, so captures must not overlap.
    DebugCapture() { platform::SetDebugSink(&Collect, this); }
    ~DebugCapture() { platform::SetDebugSink(nullptr, nullptr); }
    const std::string& Text() const { return m_Text; }

private:
    static void Collect(const char* text, void* context)
    {
        static_cast<DebugCapture*>(context)->m_Text += text;
    }
    std::string m_Text;
};

} // namespace

TEST(BitMessageBuffer, GoldenBytesFillFromTheLowBit)
{
    CBitMessageBuffer flags;
    // The three flags land in bits 0, 1 and 2, which makes 1 + 4 = 0x05. WriteByte then starts on
    // the next whole byte and leaves the upper five bits zero.
    flags.WriteBool(true);
    flags.WriteBool(false);
    flags.WriteBool(true);
    flags.WriteByte(0x41);
    EXPECT_EQ(Bytes(flags), (std::vector<uint8_t> { 0x05, 0x41 }));

    CBitMessageBuffer bits;
    // The value 5 fills bits 0 to 2. The low five bits of 0x55 (10101) go above it, giving 0xA8 +
    // 0x05 = 0xAD, and its top two bits (10) start the next byte as 0x02.
    bits.WriteBits(5, 3);
    bits.WriteBits(0x55, 7);
    EXPECT_EQ(Bytes(bits), (std::vector<uint8_t> { 0xAD, 0x02 }));
    EXPECT_EQ(bits.GetFreeBits(), 6u);

    bits.RewindRead();
    EXPECT_EQ(bits.ReadBits(3), 5u);
    EXPECT_EQ(bits.ReadBits(7), 0x55u);

    // A byte-aligned read skips the rest of the partial byte.
    bool flag = false;
    uint8_t byte = 0;
    EXPECT_TRUE(flags.ReadBool(flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(flags.ReadByte(byte));
    EXPECT_EQ(byte, 0x41);
}

TEST(BitMessageBuffer, RangedIntegersTakeTheFewestBits)
{
    // The bits field is the expected cost of the value, and byte is the first byte of the buffer,
    // which holds the offset from min after clamping.
    struct Case {
        int32_t min, max, value;
        uint32_t bits;
        uint8_t byte;
    };
    // Low bits go first, and the top bit is left out when setting it would pass the maximum. In
    // 0..4, offset 0 needs a third bit because 0 + 4 still fits, while offset 1 stops after two
    // because 1 + 4 = 5 does not. In 0..7 the top bit always fits, so each value takes three. The
    // value 9 in -2..2 is clamped to 2 and stored as offset 4, and a range of one value takes no
    // bits.
    const Case cases[] = {
        { 0, 4, 0, 3, 0x00 },
        { 0, 4, 1, 2, 0x01 },
        { 0, 4, 2, 2, 0x02 },
        { 0, 4, 3, 2, 0x03 },
        { 0, 4, 4, 3, 0x04 },
        { 0, 2, 0, 2, 0x00 },
        { 0, 2, 1, 1, 0x01 },
        { 0, 2, 2, 2, 0x02 },
        { 0, 7, 0, 3, 0x00 },
        { 0, 7, 7, 3, 0x07 },
        { 10, 14, 14, 3, 0x04 },
        { -2, 2, 9, 3, 0x04 },
        { -5, -5, 3, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " value " << c.value);
        CBitMessageBuffer buffer;
        buffer.WriteRangedInt(c.value, c.min, c.max);
        EXPECT_EQ(BitsWritten(buffer), c.bits);
        // A range of one value writes nothing, so there is no first byte to look at.
        if (c.bits) {
            EXPECT_EQ(buffer.GetData()[0], c.byte);
        }
        EXPECT_EQ(buffer.ReadRangedInt(c.min, c.max), std::clamp(c.value, c.min, c.max));
        // The position counts a partly read byte as passed, so even a one-bit read moves it to 1.
        EXPECT_EQ(buffer.GetReadPosition(), c.bits ? 1u : 0u);
    }

    CBitMessageBuffer wide;
    wide.WriteRangedInt(INT32_MIN, INT32_MIN, INT32_MAX);
    wide.WriteRangedInt(-1, INT32_MIN, INT32_MAX);
    // The offset from -1 is 70001 in a span of 100001. Both lie between 65536 and 131071, so the
    // top bit is needed and the cost is 17 bits. The two values above use the full 32-bit span,
    // where the difference of the limits does not fit in an int32_t.
    wide.WriteRangedInt(70000, -1, 100000);
    EXPECT_EQ(BitsWritten(wide), 32u + 32u + 17u);
    EXPECT_EQ(wide.ReadRangedInt(INT32_MIN, INT32_MAX), INT32_MIN);
    EXPECT_EQ(wide.ReadRangedInt(INT32_MIN, INT32_MAX), -1);
    EXPECT_EQ(wide.ReadRangedInt(-1, 100000), 70000);
}

TEST(BitMessageBuffer, ReadingPastTheEnd)
{
    CBitMessageBuffer buffer;
    buffer.WriteBits(0x12, 8);
    EXPECT_EQ(buffer.ReadBits(4), 0x2u);
    // Four real bits, then the filler: the position never passes the data.
    EXPECT_EQ(buffer.ReadBits(8), 0xF1u);
    // The filler is 0xCF for each missing byte, taken from the low bit up: its low four bits gave
    // the F in 0xF1, and its low three bits give the 7 below.
    EXPECT_EQ(buffer.ReadBits(16), 0xCFCFu);
    EXPECT_EQ(buffer.ReadBits(3), 0x7u);
    EXPECT_EQ(buffer.GetReadPosition(), 1u);
    EXPECT_EQ(buffer.GetUnreadBits(), 0u);

    // The 0xAA patterns show that a failed number read leaves its output alone. The string reads
    // differ: they set their output to an empty string even when they fail.
    uint8_t byte = 0xAA;
    uint32_t dword = 0xAAAAAAAA;
    uint64_t qword = 0;
    const char* text = nullptr;
    CJString string("kept?");
    EXPECT_FALSE(buffer.ReadByte(byte));
    EXPECT_FALSE(buffer.ReadDword(dword));
    EXPECT_FALSE(buffer.ReadQword(qword));
    EXPECT_FALSE(buffer.ReadString8(text));
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(buffer.ReadString(string));
    EXPECT_TRUE(string.IsEmpty());
    EXPECT_EQ(byte, 0xAA);
    EXPECT_EQ(dword, 0xAAAAAAAAu);
    // Running out of data makes the single read return false but does not set the failed state,
    // unlike a string of the wrong width or a damaged item reference.
    EXPECT_FALSE(buffer.HasReadFailed());

    // A short byte-aligned read consumes nothing, not even the partial byte.
    CBitMessageBuffer shortData;
    shortData.WriteBits(0x3, 2);
    shortData.WriteByte(0x10);
    shortData.WriteByte(0x20);
    shortData.WriteString8("ab");
    // The source is the buffer's own storage, so SetData has to work when it is handed its current
    // data. Cutting two bytes removes 'b' and the terminator.
    shortData.SetData(shortData.GetData(), shortData.GetSize() - 2); // 03 10 20 'a'
    EXPECT_EQ(shortData.ReadBits(1), 1u);
    // After the partial byte only three whole bytes are left, too few for eight or four. Both
    // reads must fail before they align, or the second bit of 0x03 would be lost to the
    // ReadBits(1) below.
    EXPECT_FALSE(shortData.ReadQword(qword));
    EXPECT_FALSE(shortData.ReadDword(dword));
    EXPECT_EQ(shortData.GetReadPosition(), 1u);
    EXPECT_EQ(shortData.GetUnreadBits(), 7u);
    EXPECT_EQ(shortData.ReadBits(1), 1u);
    EXPECT_TRUE(shortData.ReadByte(byte));
    EXPECT_EQ(byte, 0x10);
    EXPECT_TRUE(shortData.ReadByte(byte));
    // Only 'a' is left and no terminator follows, so the string read fails and the position stays
    // at 3.
    EXPECT_FALSE(shortData.ReadString8(text));
    EXPECT_EQ(shortData.GetReadPosition(), 3u);
}

TEST(BitMessageBuffer, NumbersAreLittleEndianAndPatchable)
{
    CBitMessageBuffer buffer;
    buffer.WriteBool(true);
    // The returned offset is where the dword starts after alignment: the flag occupies byte 0, so
    // it is 1. OverwriteDword patches those four bytes in place and leaves the qword behind them
    // untouched.
    uint32_t offset = buffer.WriteDword(0x11223344);
    buffer.WriteQword(0x0102030405060708ull);
    buffer.OverwriteDword(offset, 0xA1B2C3D4);
    EXPECT_EQ(offset, 1u);
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t> { 0x01, 0xD4, 0xC3, 0xB2, 0xA1, 8, 7, 6, 5, 4, 3, 2, 1 }));
}

TEST(BitMessageBuffer, ReserveGrowsToTheLargerOfSumAndDouble)
{
    CBitMessageBuffer buffer;
    buffer.Reserve(10);
    EXPECT_EQ(buffer.GetCapacity(), 10u);
    for (int i = 0; i < 10; ++i)
        buffer.WriteByte(static_cast<uint8_t>(i));
    // The sum is the current capacity plus the request, not the used size plus the request. Here
    // 10 + 3 = 13 loses to the double, 20. The next call fits in the ten spare bytes and changes
    // nothing. The last takes 20 + 30 = 50 over the double, 40.
    buffer.Reserve(3);
    EXPECT_EQ(buffer.GetCapacity(), 20u);
    buffer.Reserve(10);
    EXPECT_EQ(buffer.GetCapacity(), 20u);
    buffer.Reserve(30);
    EXPECT_EQ(buffer.GetCapacity(), 50u);
    // Growing must carry the bytes already written over to the new storage.
    EXPECT_EQ(buffer.GetData()[9], 9);
}

TEST(BitMessageBuffer, StringsInBothWidths)
{
    // Covers one-byte and two-byte characters, a mark character in the middle that must survive as
    // text, and a surrogate pair.
    const char16_t wide[] = { u'Z', 0x00E9, 0x4E2D, 0xFEFF, 0xD83D, 0xDE00, 0 };
    CBitMessageBuffer buffer;
    buffer.WriteString(CJString(wide));
    buffer.WriteString(CJString("plain"));
    // This narrow text begins with the same two bytes that announce a wide string, so WriteString
    // must not store it in a form the reader would take for wide text.
    buffer.WriteString(CJString("\xFF\xFEnot a mark"));
    // A null pointer is written as an empty string, which the last ReadString below gets back.
    buffer.WriteString8(nullptr);

    const uint8_t head[] = { 0xFF, 0xFE, 'Z', 0 };
    EXPECT_EQ(
        std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + 4), std::vector<uint8_t>(head, head + 4));

    CJString text;
    ASSERT_TRUE(buffer.ReadString(text));
    EXPECT_TRUE(text.IsWide());
    EXPECT_EQ(std::u16string(text.GetWideCString()), std::u16string(wide));
    ASSERT_TRUE(buffer.ReadString(text));
    EXPECT_EQ(text, "plain");
    ASSERT_TRUE(buffer.ReadString(text));
    EXPECT_EQ(text, CJString("\xFF\xFEnot a mark"));
    ASSERT_TRUE(buffer.ReadString(text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(buffer.GetBytesLeft(), 0u);
}

TEST(BitMessageBuffer, WideStringWhereANarrowOneBelongsFailsTheRead)
{
    DebugCapture debug;
    CBitMessageBuffer buffer;
    buffer.WriteString(CJString(u"\x4E2D"));
    const char* text = nullptr;
    // The wide string starts with the FF FE mark. ReadString8 refuses it, sets the output to an
    // empty string, marks the whole buffer as failed and leaves the position where it was.
    EXPECT_FALSE(buffer.ReadString8(text));
    EXPECT_STREQ(text, "");
    EXPECT_TRUE(buffer.HasReadFailed());
    EXPECT_EQ(buffer.GetReadPosition(), 0u);
    EXPECT_NE(debug.Text().find("Programming BUG: Error 368:  A UNICODE string was found where the code was "
                                "expecting an ASCII string."),
        std::string::npos);
}

TEST(BitMessageBuffer, ItemReferencesAnnounceOnceAndNameOnFirstUse)
{
    CNameList sent({ "Alpha", "Beta", "Gamma" });
    CNameList single({ "Only" });
    CBitMessageBuffer writer;

    // The first use of a list writes its count, and the first use of an item writes its name after
    // the index. Either one sets the changed flag, which stays set until ClearTablesChanged.
    ASSERT_TRUE(writer.WriteItemReference(2, sent));
    EXPECT_TRUE(writer.HaveTablesChanged());
    // Count 3, index 2 of 0..2 as bits 0,1, then the name.
    const uint8_t first[] = { 3, 0, 0, 0, 0x02, 'G', 'a', 'm', 'm', 'a', 0 };
    EXPECT_EQ(Bytes(writer), std::vector<uint8_t>(first, first + sizeof first));

    writer.ClearTablesChanged();
    ASSERT_TRUE(writer.WriteItemReference(2, sent));
    EXPECT_EQ(BitsWritten(writer), sizeof first * 8 + 2); // only the index
    EXPECT_FALSE(writer.HaveTablesChanged());
    // The list is known by now but "Alpha" is not, so the name follows the index and the flag is
    // set again.
    ASSERT_TRUE(writer.WriteItemReference(0, sent));
    EXPECT_TRUE(writer.HaveTablesChanged());

    uint32_t before = writer.GetSize();
    ASSERT_TRUE(writer.WriteItemReference(0, single));
    EXPECT_EQ(writer.GetSize() - before, 4u + 5u); // count and name, no index bits
    before = writer.GetSize();
    ASSERT_TRUE(writer.WriteItemReference(0, single));
    EXPECT_EQ(writer.GetSize(), before); // a known item of a one-item list costs nothing

    // An index at or past the count is refused before anything is written. That holds for a list
    // not yet announced too: not even its count may reach the stream, or the reader would lose its
    // place.
    EXPECT_FALSE(writer.WriteItemReference(3, sent));
    CNameList unused({ "x" });
    EXPECT_FALSE(writer.WriteItemReference(1, unused));
    EXPECT_EQ(writer.GetSize(), before);

    // The receiver keeps its items in another order.
    CNameList received({ "Gamma", "Beta", "Alpha", "Delta" });
    // The sender announced one item, so its references hold no index bits. The reader has to size
    // the index by the announced count, since going by this local list of two would consume a bit
    // that was never written.
    CNameList receivedSingle({ "Zero", "Only" });
    CBitMessageBuffer reader;
    reader.SetData(writer.GetData(), writer.GetSize());
    // The names decide the result: sent index 2 is "Gamma", local index 0, and sent index 0 is
    // "Alpha", local index 2. The second reference carries no name, so the reader must remember
    // the match from the first.
    const int32_t expected[] = { 0, 0, 2 };
    for (int32_t want : expected) {
        int32_t local = -1;
        ASSERT_TRUE(reader.ReadItemReference(received, local));
        EXPECT_EQ(local, want);
    }
    for (int i = 0; i < 2; ++i) {
        int32_t local = -1;
        ASSERT_TRUE(reader.ReadItemReference(receivedSingle, local));
        EXPECT_EQ(local, 1);
    }
    EXPECT_EQ(reader.GetBytesLeft(), 0u);
    EXPECT_FALSE(reader.HasReadFailed());
}

TEST(BitMessageBuffer, DamagedItemReferencesFailWithoutEndingTheProcess)
{
    CNameList sounds({ "Boom", "Click" }, "Sounds");
    CNameList types({ "Ping", "Chat" });
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool messageTypes;
        const char* report;
    };
    // Each stream is a four-byte count, low byte first, then the index in its own byte and the
    // name. 0x51, 0xC3 is 50001, one above the accepted limit, and the stream with two bytes ends
    // before its count is complete.
    const Case cases[] = {
        { "unknown item", { 2, 0, 0, 0, 0, 'H', 'u', 'm', 0 }, false,
            "Fatal Not Found Error: The game is looking for some data or a file but can not find it.  The "
            "item we "
            "are looking for is \"Hum\" which should be in the \"Sounds\" list\r\n\r\nThe item was "
            "referenced by "
            "\"Networked Computer Bob\"" },
        { "count above the limit", { 0x51, 0xC3, 0, 0, 0 }, false,
            "The list was announced with 50001 items." },
        { "missing count", { 2, 0 }, false, "The list was announced with no items." },
        { "wide name", { 2, 0, 0, 0, 0, 0xFF, 0xFE, 'A', 0, 0, 0 }, false, "Error 368" },
        { "unknown message type", { 2, 0, 0, 0, 1, 'J', 'o', 'i', 'n', 0 }, true,
            "Missing network message handler: Encountered fatal error while trying to process a message from "
            "a "
            "networked computer.  A message of type \"Join\" was received but no handler for such a message "
            "could "
            "be found.  This usually means you do not have the same version of the game as the other "
            "networked "
            "computer.  But this could also mean there is an error in the \"Bob\" message handler "
            "code.\r\n\r\n"
            "This error could also be caused by a disruption in the network link." },
        { "garbled message type", { 2, 0, 0, 0, 1, 'J', 0x01, 0 }, true,
            "Improperly formatted network message: Encountered fatal error while trying to process a message "
            "from "
            "a networked computer.  Received an improperly formatted message of type \"Bob\"  This usually "
            "means "
            "there is a bug in the code that generates and/or handles message of that type.\r\n\r\nThis "
            "error "
            "could also be caused by a disruption in the network link." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case keeps the report of one from satisfying the check of the
        // next.
        DebugCapture debug;
        CBitMessageBuffer reader;
        reader.SetPeerName("Bob");
        // The list registered here is the one whose failures are worded as message type errors.
        // Reads through sounds get the general item wording although the same list is registered.
        reader.SetMessageTypeList(&types);
        reader.SetData(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
        int32_t local = 7;
        EXPECT_FALSE(reader.ReadItemReference(c.messageTypes ? types : sounds, local));
        EXPECT_TRUE(reader.HasReadFailed());
        EXPECT_NE(debug.Text().find(c.report), std::string::npos) << debug.Text();
    }

    // 50000 is still a believable list.
    CBitMessageBuffer reader;
    // 0x50, 0xC3 is 50000. An index in 0..49999 takes up to 16 bits, and 1 needs them all because
    // 1 + 32768 still fits, so the name starts after two index bytes.
    const uint8_t largest[] = { 0x50, 0xC3, 0, 0, 1, 0, 'C', 'l', 'i', 'c', 'k', 0 };
    reader.SetData(largest, sizeof largest);
    int32_t local = -1;
    EXPECT_TRUE(reader.ReadItemReference(sounds, local));
    EXPECT_EQ(local, 1);
}

// Every kind of element, mixed at random, must read back as written, item
// references included (mapped through a receiver whose lists are reversed).
TEST(BitMessageBuffer, RandomMixedWritesReadBackIdentically)
{
    // KindCount must stay last, because it is the bound for the random choice. A new kind needs a
    // case in both switches below.
    enum Kind { Bits, Bool, Byte, Dword, Qword, Ranged, String8, String, Item, KindCount };
    // Which fields count depends on the kind. For Bits, n is the number of bits; for Item, it is
    // the index in the sent list.
    struct Op {
        Kind kind;
        uint64_t value;
        uint32_t n;
        int32_t min, max;
        CJString text;
        uint32_t list;
    };
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back("Item" + std::to_string(i));
    const CNameList sentLists[]
        = { CNameList({ names[0] }), CNameList({ names.begin(), names.begin() + 5 }), CNameList(names) };
    // Each list holds the same names as its sent partner in reverse, so sent index n maps to count
    // - 1 - n: index 3 of 5 arrives as 1.
    const CNameList receivedLists[] = { CNameList({ names[0] }),
        CNameList({ names.rend() - 5, names.rend() }), CNameList({ names.rbegin(), names.rend() }) };

    // The fixed seed makes each run repeat the same sequence, so a failure can be reproduced.
    std::mt19937_64 random(20240607);
    auto pick = [&](uint64_t n) { return static_cast<uint32_t>(random() % n); };
    auto randomText = [&](bool wide) {
        // Lengths run from 0 to 11, so empty strings occur too. The characters start at 1 because
        // a zero would end the string early.
        std::u16string chars(pick(12), u'a');
        for (char16_t& ch : chars)
            ch = static_cast<char16_t>(1 + pick(wide ? 0xFFFE : 0xFF));
        if (wide)
            return CJString(chars.c_str());
        std::string narrow(chars.begin(), chars.end());
        return CJString(narrow.c_str());
    };

    std::vector<Op> ops(100000);
    CBitMessageBuffer writer;
    for (Op& op : ops) {
        op.kind = static_cast<Kind>(pick(KindCount));
        op.value = random();
        switch (op.kind) {
        case Bits:
            // Gives 0 to 32, so writes of no bits and of a full word are both covered.
            op.n = pick(33);
            writer.WriteBits(static_cast<uint32_t>(op.value), op.n);
            break;
        case Bool:
            writer.WriteBool(op.value & 1);
            break;
        case Byte:
            writer.WriteByte(static_cast<uint8_t>(op.value));
            break;
        case Dword:
            writer.WriteDword(static_cast<uint32_t>(op.value));
            break;
        case Qword:
            writer.WriteQword(op.value);
            break;
        case Ranged: {
            // The random shift varies the size of the limits, so narrow and very wide ranges both
            // occur. The value is drawn independently and often lies outside them, which exercises
            // the clamping.
            int32_t a = static_cast<int32_t>(random()) >> pick(32);
            int32_t b = static_cast<int32_t>(random()) >> pick(32);
            op.min = std::min(a, b);
            op.max = std::max(a, b);
            writer.WriteRangedInt(static_cast<int32_t>(op.value), op.min, op.max);
            break;
        }
        case String8:
            op.text = randomText(false);
            // Raw 8-bit strings cannot start with the bytes of the UTF-16 mark.
            if (op.text.GetCString()[0] == '\xFF')
                op.text.SetAt(0, u'x');
            writer.WriteString8(op.text.GetCString());
            break;
        case String:
            op.text = randomText(pick(2) != 0);
            writer.WriteString(op.text);
            break;
        case Item:
            op.list = pick(3);
            op.n = pick(sentLists[op.list].GetCount());
            // References must be read in the order they were written, since only the first to each
            // item carries its name.
            ASSERT_TRUE(writer.WriteItemReference(op.n, sentLists[op.list]));
            break;
        case KindCount:
            break;
        }
    }

    CBitMessageBuffer reader;
    reader.SetData(writer.GetData(), writer.GetSize());
    uint32_t mismatches = 0;
    for (const Op& op : ops) {
        bool same = false;
        switch (op.kind) {
        case Bits:
            // WriteBits keeps only the low n bits, so the expected value is masked. A width of 32
            // is handled apart because shifting a 32-bit one by 32 is undefined.
            same = reader.ReadBits(op.n)
                == (op.n == 32 ? static_cast<uint32_t>(op.value) : op.value & ((1u << op.n) - 1));
            break;
        case Bool: {
            bool flag = false;
            same = reader.ReadBool(flag) && flag == ((op.value & 1) != 0);
            break;
        }
        case Byte: {
            uint8_t value = 0;
            same = reader.ReadByte(value) && value == static_cast<uint8_t>(op.value);
            break;
        }
        case Dword: {
            uint32_t value = 0;
            same = reader.ReadDword(value) && value == static_cast<uint32_t>(op.value);
            break;
        }
        case Qword: {
            uint64_t value = 0;
            same = reader.ReadQword(value) && value == op.value;
            break;
        }
        case Ranged:
            same = reader.ReadRangedInt(op.min, op.max)
                == std::clamp(static_cast<int32_t>(op.value), op.min, op.max);
            break;
        case String8: {
            const char* text = nullptr;
            same = reader.ReadString8(text) && op.text == text;
            break;
        }
        case String: {
            CJString text;
            same = reader.ReadString(text) && text == op.text;
            break;
        }
        case Item: {
            int32_t local = -1;
            uint32_t count = receivedLists[op.list].GetCount();
            same = reader.ReadItemReference(receivedLists[op.list], local)
                && local == static_cast<int32_t>(count - 1 - op.n);
            break;
        }
        case KindCount:
            break;
        }
        // A read that takes the wrong number of bits can upset those after it, so a large count
        // may come from a single fault, and the first mismatch is the one to look for.
        mismatches += same ? 0 : 1;
    }
    EXPECT_EQ(mismatches, 0u);
    // Checks that the reads used up the whole stream, which matching values alone would not show.
    EXPECT_EQ(reader.GetBytesLeft(), 0u);
    EXPECT_FALSE(reader.HasReadFailed());
}
