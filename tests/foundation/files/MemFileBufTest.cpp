/*
 * Checks a byte buffer in memory by the sizes, positions and return values it reports after
 * writes, seeks, reads and resizes. Several tests start from BufferOver, which hands out a filled
 * and rewound buffer that the test must delete. The block is either the buffer's own, which can
 * grow, or one lent through Attach, which keeps its size. The line readers go on from the buffer's
 * position, so a test calls them until they return false.
 */
#include "foundation/files/MemFileBuf.h"
#include "foundation/text/String.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The read comes first in the loop condition, so after ten stored lines an eleventh is still taken
// from the buffer and dropped. The cap ends the loop even if the reader kept returning true.
std::vector<std::string> ReadAllLines(CFileBuf& buffer)
{
    std::vector<std::string> lines;
    CJString line;
    while (buffer.ReadLine8(line) && lines.size() < 10)
        lines.emplace_back(line.GetCString());
    return lines;
}

// Write leaves the position behind the last byte, so without the Seek a reader would start at the
// end and get nothing.
CMemFileBuf* BufferOver(const std::string& bytes)
{
    CMemFileBuf* buffer = new CMemFileBuf;
    buffer->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    buffer->Seek(0);
    return buffer;
}

TEST(MemFileBuf, GrowsByHalfAtLeastFourOrToTheNeed)
{
    CMemFileBuf buffer;
    EXPECT_EQ(buffer.GetCapacity(), 0u);
    EXPECT_EQ(buffer.Write("abc", 3), 3u);
    EXPECT_EQ(buffer.GetCapacity(), 4u);
    EXPECT_TRUE(buffer.OwnsBlock());
    // Half again of the capacity 4 is 6, too little for 3 + 10 bytes, so the block grows to
    // exactly 13.
    EXPECT_EQ(buffer.Write("0123456789", 10), 10u);
    EXPECT_EQ(buffer.GetCapacity(), 13u);
    EXPECT_EQ(buffer.Write("x", 1), 1u);
    EXPECT_EQ(buffer.GetCapacity(), 19u);  // 13 + 13 / 2
    EXPECT_EQ(buffer.GetSize(), 14u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.GetData()), 14), "abc0123456789x");
}

TEST(MemFileBuf, SeekPastTheEndReadsNothingAndWritesZeroTheGap)
{
    CMemFileBuf* buffer = BufferOver("0123456789");
    char out[4] = { 'q', 'q', 'q', 'q' };
    EXPECT_TRUE(buffer->Seek(20));
    EXPECT_EQ(buffer->Read(out, 4), 0u);
    EXPECT_EQ(buffer->Tell(), 20u);
    EXPECT_EQ(out[0], 'q');

    // Z lands at 20, bytes 10 to 19 become zeros, and the position ends at 21, which is why a step
    // of -21 gives 0.
    EXPECT_EQ(buffer->Write("Z", 1), 1u);
    EXPECT_EQ(buffer->GetSize(), 21u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer->GetData()), 21),
              std::string("0123456789") + std::string(10, '\0') + "Z");

    EXPECT_TRUE(buffer->SeekRelative(-21));
    EXPECT_EQ(buffer->Tell(), 0u);
    delete buffer;
}

TEST(MemFileBuf, SetSizeReallyResizes)
{
    CMemFileBuf* buffer = BufferOver("abcdef");
    EXPECT_EQ(buffer->SetSize(3), 0);
    EXPECT_EQ(buffer->GetSize(), 3u);
    // The cut-off d, e and f must not come back when the size grows from 3 to 8: the five new
    // bytes read as zeros.
    EXPECT_EQ(buffer->SetSize(8), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer->GetData()), 8), std::string("abc\0\0\0\0\0", 8));
    delete buffer;

    // A lent block never grows: writes stop at its end, SetSize refuses.
    char lent[4] = { '1', '2', '3', '4' };
    CMemFileBuf view;
    view.Attach(reinterpret_cast<uint8_t*>(lent), 4);
    view.Seek(2);
    // Two bytes are left from position 2, so only "ab" is stored; the next write has no room and
    // returns 0.
    EXPECT_EQ(view.Write("abc", 3), 2u);
    EXPECT_EQ(view.Write("abc", 3), 0u);
    EXPECT_EQ(view.SetSize(5), -1);
    EXPECT_EQ(std::string(lent, 4), "12ab");
    EXPECT_EQ(view.GetData(), reinterpret_cast<uint8_t*>(lent));
}

TEST(MemFileBuf, ReserveStaysInsideTheData)
{
    CMemFileBuf* buffer = BufferOver("abcdef");
    const uint8_t* first = buffer->ReserveAndAdvance(4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first[0], 'a');
    EXPECT_EQ(buffer->Tell(), 4u);
    EXPECT_EQ(buffer->GetSize(), 6u);
    // Two bytes are left after position 4. Asking for 3 gives null and leaves the position alone,
    // while 2 fits exactly.
    EXPECT_EQ(buffer->ReserveAndAdvance(3), nullptr);
    EXPECT_EQ(buffer->Tell(), 4u);
    EXPECT_NE(buffer->ReserveAndAdvance(2), nullptr);
    delete buffer;
}

TEST(MemFileBuf, DetachBlockHandsOverTheMemory)
{
    CMemFileBuf* buffer = BufferOver("hello");
    // The caller now owns the block and has to release it with std::free.
    uint8_t* block = buffer->DetachBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(buffer->GetSize(), 0u);
    EXPECT_EQ(buffer->GetData(), nullptr);
    delete buffer;
    EXPECT_EQ(std::memcmp(block, "hello", 5), 0);  // still valid after the buffer is gone
    std::free(block);

    // A closed buffer grows a new block on the next write.
    CMemFileBuf again;
    again.Write("ab", 2);
    again.Close();
    EXPECT_EQ(again.Write("c", 1), 1u);
    EXPECT_EQ(again.GetSize(), 1u);
}

TEST(MemFileBuf, LineReaderEndsOneCrThenOneLf)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A break is a CR, an LF, or a CR directly followed by an LF. So "\n\r" is two breaks with an
    // empty line between them, and a break at the very end starts no further line.
    const Case cases[] = {
        { "a\r\nb", { "a", "b" } },
        { "a\n\rb", { "a", "", "b" } },
        { "a\r\r\nb", { "a", "", "b" } },
        { "a\r\n\nb", { "a", "", "b" } },
        { "a\rb\n", { "a", "b" } },
        { "", {} },
        { "\n", { "" } },
    };
    for (const Case& c : cases) {
        CMemFileBuf* buffer = BufferOver(c.text);
        EXPECT_EQ(ReadAllLines(*buffer), c.lines) << testing::PrintToString(c.text);
        delete buffer;
    }
}

TEST(MemFileBuf, NonBlankLinesInPlaceSkipBlanksLeadAndStopTheTextAtZero)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;  // with the start of each and the lines read to reach it
        std::vector<uint32_t> starts;
        std::vector<uint32_t> linesRead;
    };
    const std::string longLine(700, 'x');
    // In "line ends" the second line starts at 3, at its tab, though its text b is at 5. The CR at
    // 7 ends an empty line, so c at 8 is reached after 2 lines. In "zero first" only a space
    // precedes the zero, so that line counts as blank.
    const Case cases[] = {
        { "line ends", "a\r\n\t b\n\rc\r", { "a", "b", "c" }, { 0, 3, 8 }, { 1, 1, 2 } },
        { "blank lines", "\r\n  \t\r\n\t\tkey=1\r\n \n", { "key=1" }, { 7 }, { 3 } },
        { "zero ends the text", std::string("ab\0cd\r\nef", 9), { "ab", "ef" }, { 0, 7 }, { 1, 1 } },
        { "zero first", std::string(" \0x\ny", 5), { "y" }, { 4 }, { 2 } },
        { "CR alone", "one\rtwo\rthree", { "one", "two", "three" }, { 0, 4, 8 }, { 1, 1, 1 } },
        { "long lines", longLine + "\r" + longLine + "\n\n" + longLine, { longLine, longLine, longLine },
            { 0, 701, 1403 }, { 1, 1, 2 } },
        { "no break", "\t\tlast", { "last" }, { 0 }, { 1 } },
        { "nothing", "", {}, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemFileBuf* buffer = BufferOver(c.text);
        std::vector<std::string> lines;
        std::vector<uint32_t> starts;
        std::vector<uint32_t> linesRead;
        const char* text = nullptr;
        uint32_t length = 0;
        uint32_t start = 0;
        uint32_t read = 0;
        while (buffer->ReadNonBlankLine8InPlace(text, length, start, read) && lines.size() < 10) {
            lines.emplace_back(text, length);
            starts.push_back(start);
            linesRead.push_back(read);
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(linesRead, c.linesRead);
        // The last, failing call has also passed the trailing blank lines, so the position is at
        // the end.
        EXPECT_EQ(buffer->Tell(), c.text.size());
        delete buffer;
    }
}

TEST(MemFileBuf, Utf16LinesSkipTheMarkOnEveryLine)
{
    // FEFF "ab" CRLF FEFF "c" LF 263A; then a stray odd byte.
    const uint8_t bytes[] = { 0xFF, 0xFE, 'a', 0, 'b', 0, '\r', 0, '\n', 0, 0xFF, 0xFE, 'c', 0, '\n', 0, 0x3A, 0x26, 'x' };
    CMemFileBuf buffer;
    buffer.Write(bytes, sizeof bytes);
    buffer.Seek(0);
    CJString line;
    ASSERT_TRUE(buffer.ReadLineUtf16(line));
    ASSERT_TRUE(line.IsWide());
    EXPECT_EQ(std::u16string(line.GetWideCString()), u"ab");
    ASSERT_TRUE(buffer.ReadLineUtf16(line));
    EXPECT_EQ(std::u16string(line.GetWideCString()), u"c");
    ASSERT_TRUE(buffer.ReadLineUtf16(line));
    EXPECT_EQ(std::u16string(line.GetWideCString()), u"\u263A");
    EXPECT_FALSE(buffer.ReadLineUtf16(line));
    // The three lines take 10, 6 and 2 of the 19 bytes; the failing read leaves the odd one
    // unread.
    EXPECT_EQ(buffer.Tell(), sizeof bytes - 1);
}

TEST(MemFileBuf, ContentsEqualNeedsTwoBlocks)
{
    CMemFileBuf first;
    CMemFileBuf second;
    // Two buffers without a block do not compare equal, though both are empty.
    EXPECT_FALSE(first.ContentsEqual(second));
    first.Write("abc", 3);
    second.CopyFrom(first);
    EXPECT_TRUE(first.ContentsEqual(second));
    EXPECT_EQ(second.Tell(), 3u);
    second.Seek(1);
    second.Write("X", 1);
    // Here second holds "aXc" and first still "abc", so the copy has a block of its own.
    EXPECT_FALSE(first.ContentsEqual(second));
    second.SetSize(2);
    EXPECT_FALSE(first.ContentsEqual(second));
}

}  // namespace
