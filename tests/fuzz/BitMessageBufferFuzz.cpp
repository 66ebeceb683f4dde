// A message buffer is filled by another computer and may hold anything.
// Reading must never crash or end the process, must stay inside the data,
// and whatever was read successfully must survive being written again and
// read back by a fresh receiver.
//
// Input: byte 0 says how many of the following bytes are a program of reads
// (each byte picks an element form and its parameters); the rest is the
// message.
#include "foundation/lists/SimpleVirtualArray.h"
#include "foundation/text/String.h"
#include "objects/messages/BitMessageBuffer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// A list over a fixed array of names. It keeps only the pointer, so the array must outlive it, and
// an index is not checked against the count.
class CFixedList : public CSimpleVirtualArray {
public:
    CFixedList(const char* const* names, uint32_t count)
        : m_pNames(names)
        , m_Count(count)
    {
    }
    const char* GetItemName(uint32_t index) const override { return m_pNames[index]; }
    CJString& GetItemNameString(CJString& out, uint32_t index) const override
    {
        out = m_pNames[index];
        return out;
    }
    uint32_t GetCount() const override { return m_Count; }

private:
    const char* const* m_pNames;
    uint32_t m_Count;
};

const char* const kTypeNames[] = { "Ping", "Chat", "Join" };
// Lists repeats the lengths of these arrays as plain numbers, so a name added or removed here
// needs the count there changed too.
const char* const kItemNames[] = { "Boom", "Click", "Art/Hum", "a", "b", "c", "d", "e", "f" };
const char* const kOneName[] = { "Only" };

// Covers both ends of what a range can be: { 5, 5 } allows a single value, and the full int32_t
// range has a span that does not fit in a signed 32-bit number.
const int32_t kRanges[][2] = { { 0, 1 }, { 0, 2 }, { 0, 4 }, { -3, 3 }, { 5, 5 }, { 0, 49999 },
    { INT32_MIN, INT32_MAX }, { -100000, 7 } };
constexpr uint32_t kRangeCount = sizeof kRanges / sizeof kRanges[0];

// The result of one read. The op is kept with it so that writing and reading back choose the same
// form and parameters. Numbers travel in value and strings in text; the unused one keeps its
// default, so comparing both is right for each form.
struct Read {
    uint8_t op = 0;
    uint64_t value = 0;
    CJString text;
};

struct Lists {
    CFixedList types { kTypeNames, 3 };
    CFixedList items { kItemNames, 9 };
    CFixedList one { kOneName, 1 };
    // The remainder of op by 9 selects the form and the quotient its parameter. Op 17 gives 17 % 9
    // = 8, an item reference, and 17 / 9 = 1, the items list.
    const CVirtualArray& Pick(uint8_t op) const
    {
        const CVirtualArray* lists[] = { &types, &items, &one };
        return *lists[(op / 9) % 3];
    }
};

// Performs one read; false when it failed (nothing to carry over).
bool ReadOne(CBitMessageBuffer& buffer, const Lists& lists, uint8_t op, Read& out)
{
    out.op = op;
    switch (op % 9) {
    case 0:
        // This form reports no failure, so whatever comes back, even at the end of the data, is
        // carried over. Op 45 gives 45 % 9 = 0 and 45 / 9 = 5, a read of 5 bits.
        out.value = buffer.ReadBits((op / 9) % 33);
        return true;
    case 1: {
        bool flag = false;
        // The flag starts as false and the result is not looked at, so the value is defined and
        // carried over in either case.
        buffer.ReadBool(flag);
        out.value = flag;
        return true;
    }
    case 2: {
        uint8_t value = 0;
        bool ok = buffer.ReadByte(value);
        out.value = value;
        return ok;
    }
    case 3: {
        uint32_t value = 0;
        bool ok = buffer.ReadDword(value);
        out.value = value;
        return ok;
    }
    case 4:
        return buffer.ReadQword(out.value);
    case 5: {
        const int32_t* range = kRanges[(op / 9) % kRangeCount];
        out.value = static_cast<uint32_t>(buffer.ReadRangedInt(range[0], range[1]));
        return true;
    }
    case 6: {
        const char* text = nullptr;
        bool ok = buffer.ReadString8(text);
        // The pointer must be set even when the read fails, because the assignment below uses it
        // before the result is considered.
        if (!text)
            __builtin_trap();
        out.text = text;
        return ok;
    }
    case 7:
        return buffer.ReadString(out.text);
    default: {
        int32_t local = -1;
        bool ok = buffer.ReadItemReference(lists.Pick(op), local);
        // Only a successful read promises a valid index. After a failure the value does not
        // matter, since the caller drops the entry.
        if (ok && (local < 0 || static_cast<uint32_t>(local) >= lists.Pick(op).GetCount()))
            __builtin_trap();
        out.value = static_cast<uint32_t>(local);
        return ok;
    }
    }
}

// The mirror of ReadOne: it must split op in the same way, with the same divisors and tables, or
// the second pass would read other fields than were written.
void WriteOne(CBitMessageBuffer& buffer, const Lists& lists, const Read& read)
{
    uint8_t op = read.op;
    switch (op % 9) {
    case 0:
        buffer.WriteBits(static_cast<uint32_t>(read.value), (op / 9) % 33);
        break;
    case 1:
        buffer.WriteBool(read.value != 0);
        break;
    case 2:
        buffer.WriteByte(static_cast<uint8_t>(read.value));
        break;
    case 3:
        buffer.WriteDword(static_cast<uint32_t>(read.value));
        break;
    case 4:
        buffer.WriteQword(read.value);
        break;
    case 5: {
        const int32_t* range = kRanges[(op / 9) % kRangeCount];
        // The cast restores negative values: -3 was stored as 4294967293 and becomes -3 again.
        buffer.WriteRangedInt(static_cast<int32_t>(read.value), range[0], range[1]);
        break;
    }
    case 6:
        buffer.WriteString8(read.text.GetCString());
        break;
    case 7:
        buffer.WriteString(read.text);
        break;
    default:
        // ReadOne has already checked that the index lies inside this list, so a refusal to write
        // it is an error.
        if (!buffer.WriteItemReference(static_cast<uint32_t>(read.value), lists.Pick(op)))
            __builtin_trap();
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The program has at most 32 bytes. A first byte of 35 gives 35 % 33 = 2, so the message
    // starts at offset 3. It may be empty, but an empty program is rejected because the step loop
    // divides by its size.
    size_t programSize = data[0] % 33;
    if (programSize == 0 || size < 1 + programSize)
        return 0;
    const uint8_t* program = data + 1;
    const uint8_t* message = program + programSize;
    auto messageSize = static_cast<uint32_t>(size - 1 - programSize);

    // Declared before the buffers, which are given the address of its type list, so it is
    // destroyed after them.
    Lists lists;
    CBitMessageBuffer received;
    received.SetPeerName("Fuzz");
    received.SetMessageTypeList(&lists.types);
    received.SetData(message, messageSize);

    std::vector<Read> reads;
    // The program repeats until 512 reads are done and does not stop at a failure, so short
    // messages are also read well past their end.
    for (uint32_t step = 0; step < 512; ++step) {
        Read read;
        if (ReadOne(received, lists, program[step % programSize], read))
            reads.push_back(read);
        // Holds after each read, failed or not: the position stays within the data, and fewer than
        // 8 bits are left over from a partly read byte.
        if (received.GetReadPosition() > received.GetSize() || received.GetUnreadBits() > 7)
            __builtin_trap();
    }

    // Only entries reported as successful are written, in the order they were read. The fresh
    // buffer therefore holds just those fields, without the parts that failed.
    CBitMessageBuffer resent;
    for (const Read& read : reads)
        WriteOne(resent, lists, read);
    CBitMessageBuffer again;
    again.SetMessageTypeList(&lists.types);
    again.SetData(resent.GetData(), resent.GetSize());
    // Each field was written from a value that had been read, so reading it again must succeed and
    // give exactly the same.
    for (const Read& read : reads) {
        Read back;
        if (!ReadOne(again, lists, read.op, back) || back.value != read.value || !(back.text == read.text))
            __builtin_trap();
    }
    // Leftover bytes would mean that writing produced more than reading uses, even though the
    // values agreed.
    if (again.GetBytesLeft() != 0 || again.HasReadFailed())
        __builtin_trap();
    return 0;
}
