/*
 * Runs the disk-backed file buffer against real temp files, and the in-memory one beside it where
 * both must agree, through the CFileBuf interface they share. The fixture writes the given bytes
 * to one file, opens it and keeps the buffer, which the tests then read, write, resize and close.
 * A test that opens again deletes the earlier buffer first, because opening just replaces the
 * pointer. The closing test leaves disk files aside and follows a buffer's text name from its
 * making to the buffer's deletion.
 */
#include "foundation/files/DiskFileBuf.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/MemFileBuf.h"
#include "foundation/text/String.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A disk buffer over a temp file holding the given bytes.
class DiskFileBuf : public testing::Test {
protected:
    // Rewrites f.bin and overwrites m_pBuffer without deleting what it held, so a test that opens
    // twice must delete the first buffer itself.
    CFileBuf* Open(const std::string& bytes, uint32_t modeFlags = kFileRead)
    {
        const std::string path = m_Folder.File("f.bin");
        TempFolder::Write(path, bytes);
        m_pBuffer = OpenDiskFileBuf(path.c_str(), modeFlags);
        return m_pBuffer;
    }
    // The limit keeps a ReadLine8 that never reports the end from looping for ever. The read comes
    // first in the condition, so an eleventh line would be consumed and dropped; expected lists
    // must stay within ten lines.
    std::vector<std::string> ReadAllLines()
    {
        std::vector<std::string> lines;
        CJString line;
        while (m_pBuffer->ReadLine8(line) && lines.size() < 10)
            lines.emplace_back(line.GetCString());
        return lines;
    }
    void TearDown() override { delete m_pBuffer; }

    TempFolder m_Folder;
    // Owned by the fixture and deleted in TearDown, so a test that deletes it early must set it to
    // null or open again, or it would be deleted twice.
    CFileBuf* m_pBuffer = nullptr;
};

// A CR or LF ends the line, and up to two bytes after it may belong to the same end. So CR CR LF
// and CR LF LF count as one end, while LF LF or CR CR before plain text are two ends with an empty
// line between. An end at the very end of the file adds no empty line.
TEST_F(DiskFileBuf, LineEndsAreJudgedOnTheNextTwoBytes)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        { "a\r\nb", { "a", "b" } },
        { "a\n\rb", { "a", "b" } },
        { "a\r\r\nb", { "a", "b" } },
        { "a\r\n\nb", { "a", "b" } },
        { "a\n\nb", { "a", "", "b" } },
        { "a\r\rb", { "a", "", "b" } },
        { "last\r", { "last" } },
        { "", {} },
    };
    for (const Case& c : cases) {
        ASSERT_NE(Open(c.text), nullptr);
        EXPECT_EQ(ReadAllLines(), c.lines) << testing::PrintToString(c.text);
        delete m_pBuffer;
        m_pBuffer = nullptr;
    }
}

TEST_F(DiskFileBuf, LongLinesGrowTheChunk)
{
    const std::string longLine(300, 'x');
    ASSERT_NE(Open(longLine + "\r\nnext"), nullptr);
    EXPECT_EQ(ReadAllLines(), (std::vector<std::string>{ longLine, "next" }));
    // 300 characters, 2 bytes of line end and 4 of "next" make 306: the position stands at the end
    // of the file.
    EXPECT_EQ(m_pBuffer->Tell(), 306u);

    // Exactly one chunk of text without a line end, then the end of the file.
    const std::string chunkLine(79, 'y');
    delete m_pBuffer;
    ASSERT_NE(Open(chunkLine), nullptr);
    EXPECT_EQ(ReadAllLines(), (std::vector<std::string>{ chunkLine }));
}

TEST_F(DiskFileBuf, LineEndSplitByTheChunkIsTakenWhole)
{
    // The CR is the last byte of the first 79-byte chunk; its LF follows.
    const std::string first(78, 'p');
    ASSERT_NE(Open(first + "\r\nq"), nullptr);
    EXPECT_EQ(ReadAllLines(), (std::vector<std::string>{ first, "q" }));
    delete m_pBuffer;
    // Here two bytes of the line end, CR and LF, lie past the chunk, so a look at just one more
    // byte would yield a false empty line.
    ASSERT_NE(Open(first + "\r\r\nq"), nullptr);
    EXPECT_EQ(ReadAllLines(), (std::vector<std::string>{ first, "q" }));
}

TEST_F(DiskFileBuf, StreamOperationsAndTheClosedState)
{
    // The position runs 0, 3 after the read, 5 after "AB" replaces "34", 7 after "56", and 3 after
    // stepping back 4.
    ASSERT_NE(Open("0123456789", kFileRead | kFileWrite), nullptr);
    EXPECT_EQ(m_pBuffer->GetSize(), 10u);
    char bytes[4] = {};
    EXPECT_EQ(m_pBuffer->Read(bytes, 3), 3u);
    // Reading then writing on one stream needs no seek from the caller.
    EXPECT_EQ(m_pBuffer->Write("AB", 2), 2u);
    EXPECT_EQ(m_pBuffer->Read(bytes, 2), 2u);
    EXPECT_EQ(std::string(bytes, 2), "56");
    EXPECT_TRUE(m_pBuffer->SeekRelative(-4));
    EXPECT_EQ(m_pBuffer->Tell(), 3u);
    // Cutting to 6 bytes leaves "012AB5". The position of 3 lies inside the new size and must not
    // move.
    EXPECT_EQ(m_pBuffer->SetSize(6), 0);
    EXPECT_EQ(m_pBuffer->GetSize(), 6u);
    EXPECT_EQ(m_pBuffer->Tell(), 3u);
    EXPECT_FALSE(m_pBuffer->IsMemoryBased());
    // A disk stream has no block of memory to hand out, so the caller must be ready for null.
    EXPECT_EQ(m_pBuffer->ReserveAndAdvance(1), nullptr);
    CJString line;
    EXPECT_FALSE(m_pBuffer->ReadLineUtf16(line));

    // Close ends the stream but not the object: later calls answer with 0, false or 0xFFFFFFFF,
    // and the written bytes are in the file by now.
    m_pBuffer->Close();
    m_pBuffer->Close();  // closing twice is harmless
    EXPECT_EQ(TempFolder::Read(m_Folder.File("f.bin")), "012AB5");
    EXPECT_EQ(m_pBuffer->Write("x", 1), 0u);
    EXPECT_EQ(m_pBuffer->Read(bytes, 1), 0u);
    EXPECT_FALSE(m_pBuffer->Seek(0));
    EXPECT_FALSE(m_pBuffer->SeekRelative(0));
    EXPECT_EQ(m_pBuffer->Tell(), 0xFFFFFFFFu);
    EXPECT_EQ(m_pBuffer->GetSize(), 0u);
    // SetSize gives 0 here just as it did on success above, so its result does not reveal a closed
    // buffer.
    EXPECT_EQ(m_pBuffer->SetSize(0), 0);
    EXPECT_FALSE(m_pBuffer->ReadLine8(line));
}

TEST_F(DiskFileBuf, ReadsAtAnOffsetSeeWhatIsWrittenAndKeepThePosition)
{
    ASSERT_NE(Open("0123456789", kFileRead | kFileWrite), nullptr);
    CMemFileBuf memory;
    memory.Write("0123456789", 10);
    // One loop body for both kinds keeps their behaviour in step. The two start at different
    // positions, 0 and 10, which the first Seek evens out.
    for (CFileBuf* buffer : { m_pBuffer, static_cast<CFileBuf*>(&memory) }) {
        SCOPED_TRACE(buffer->IsMemoryBased() ? "memory" : "disk");
        ASSERT_TRUE(buffer->Seek(8));
        // Still in the stream's write buffer: a read at an offset and the
        // size must both see it.
        EXPECT_EQ(buffer->Write("abcd", 4), 4u);
        EXPECT_EQ(buffer->GetSize(), 12u);
        char bytes[8] = {};
        EXPECT_EQ(buffer->ReadAt(6, bytes, 8), 6u);  // cut at the end
        EXPECT_EQ(std::string(bytes, 6), "67abcd");
        EXPECT_EQ(buffer->Tell(), 12u);
        EXPECT_EQ(buffer->ReadAt(20, bytes, 2), 0u);
        // Position 1 is neither the start nor the end: if ReadAt moved it to 0 or left it behind
        // the byte read, the next Read could still look right in one of those cases, so Tell above
        // checks the other.
        ASSERT_TRUE(buffer->Seek(1));
        EXPECT_EQ(buffer->ReadAt(0, bytes, 1), 1u);
        EXPECT_EQ(buffer->Read(bytes + 1, 2), 2u);
        EXPECT_EQ(std::string(bytes, 3), "012");
    }
    m_pBuffer->Close();
    EXPECT_EQ(TempFolder::Read(m_Folder.File("f.bin")), "01234567abcd");
}

TEST_F(DiskFileBuf, FirstBytesReadThroughTheStreamLeaveItAtTheStart)
{
    // The text-mark check of every open: the first bytes, and then the whole
    // file as if they had never been read.
    const std::string large(10000, 'L');
    // The literal is split after \xFE because the escape would otherwise take the following "a" as
    // another hex digit. The length of 4 is given since the text ends in a zero byte that belongs
    // to it.
    const std::string cases[] = { "", "a", "\xFF\xFE", std::string("\xFF\xFE" "a\0", 4), "0123456789", large };
    for (const std::string& bytes : cases) {
        for (uint32_t mode : { uint32_t(kFileRead), uint32_t(kFileRead | kFileWrite) }) {
            SCOPED_TRACE(testing::Message() << bytes.size() << " bytes, mode " << mode);
            ASSERT_NE(Open(bytes, mode), nullptr);
            char mark[2] = { 'x', 'x' };
            const uint32_t expected = uint32_t(std::min<size_t>(2, bytes.size()));
            ASSERT_EQ(m_pBuffer->ReadFirstBytes(mark, 2), expected);
            EXPECT_EQ(std::string(mark, expected), bytes.substr(0, expected));
            EXPECT_EQ(m_pBuffer->Tell(), 0u);
            // One byte more than the file holds is asked for, so the count returned also proves
            // that the end was reached.
            std::string all(bytes.size() + 1, '\0');
            EXPECT_EQ(m_pBuffer->Read(all.data(), uint32_t(all.size())), bytes.size());
            all.resize(bytes.size());
            EXPECT_EQ(all, bytes);
            // Once the stream has moved, the bytes are read where they are.
            ASSERT_EQ(m_pBuffer->ReadFirstBytes(mark, 2), expected);
            EXPECT_EQ(std::string(mark, expected), bytes.substr(0, expected));
            EXPECT_EQ(m_pBuffer->Tell(), uint32_t(bytes.size()));
            delete m_pBuffer;
            m_pBuffer = nullptr;
        }
    }
}

// The peek must leave the start as the place for writes too: "AB" replaces "01", and the next read
// goes on with "234".
TEST_F(DiskFileBuf, AWriteAfterTheFirstBytesLandsAtTheStart)
{
    ASSERT_NE(Open("0123456789", kFileRead | kFileWrite), nullptr);
    char mark[2] = {};
    ASSERT_EQ(m_pBuffer->ReadFirstBytes(mark, 2), 2u);
    EXPECT_EQ(m_pBuffer->Write("AB", 2), 2u);
    EXPECT_EQ(m_pBuffer->Tell(), 2u);
    char next[3] = {};
    EXPECT_EQ(m_pBuffer->Read(next, 3), 3u);
    EXPECT_EQ(std::string(next, 3), "234");
    m_pBuffer->Close();
    EXPECT_EQ(TempFolder::Read(m_Folder.File("f.bin")), "AB23456789");
}

TEST_F(DiskFileBuf, SizeSeenAtOpenHoldsUntilThisBufferChangesTheFile)
{
    ASSERT_NE(Open("0123456789", kFileRead | kFileWrite), nullptr);
    EXPECT_EQ(m_pBuffer->GetSizeSeenAtOpen(), 10u);
    // Another writer: only a new question of the file sees it.
    FILE* other = std::fopen(m_Folder.File("f.bin").c_str(), "ab");
    ASSERT_NE(other, nullptr);
    std::fputs("xyz", other);
    std::fclose(other);
    EXPECT_EQ(m_pBuffer->GetSizeSeenAtOpen(), 10u);
    EXPECT_EQ(m_pBuffer->GetSize(), 13u);
    // Reads leave it; a write or a new length through the buffer ends it.
    char bytes[4] = {};
    EXPECT_EQ(m_pBuffer->ReadAt(0, bytes, 4), 4u);
    EXPECT_EQ(m_pBuffer->GetSizeSeenAtOpen(), 10u);
    // 13 is the end including the other writer's three bytes, so the two bytes written here give
    // 15. Had the remembered 10 merely been adjusted, it would read 12.
    ASSERT_TRUE(m_pBuffer->Seek(13));
    EXPECT_EQ(m_pBuffer->Write("!!", 2), 2u);
    EXPECT_EQ(m_pBuffer->GetSizeSeenAtOpen(), 15u);
    EXPECT_EQ(m_pBuffer->SetSize(4), 0);
    EXPECT_EQ(m_pBuffer->GetSizeSeenAtOpen(), 4u);
    m_pBuffer->Close();
    EXPECT_EQ(m_pBuffer->GetSizeSeenAtOpen(), 0u);

    CMemFileBuf memory;
    memory.Write("abc", 3);
    EXPECT_EQ(memory.GetSizeSeenAtOpen(), 3u);
}

TEST(FileBufName, DesignatesLiveBuffersByIdOnly)
{
    CMemFileBuf* buffer = new CMemFileBuf;
    CJString name;
    MakeFileBufName(name, buffer, "Frames/a.tga");
    const std::string text = name.GetCString();
    // The name is a 12-character prefix, eight hex digits, then a slash and the caller's text. The
    // digits differ from run to run, so the sample serves for its length alone.
    ASSERT_EQ(text.size(), std::string("~CFileBuf 0x12345678/Frames/a.tga").size());
    EXPECT_EQ(text.substr(0, 12), "~CFileBuf 0x");
    EXPECT_EQ(text.substr(20), "/Frames/a.tga");
    // The id's least significant byte comes first.
    const uint32_t id = buffer->GetNameId();
    char digits[9];
    // An id of 0x12345678 is printed as 78563412. Eight digits and the terminator fill the nine
    // characters.
    std::snprintf(digits, sizeof digits, "%02X%02X%02X%02X", id & 0xFF, (id >> 8) & 0xFF, (id >> 16) & 0xFF, id >> 24);
    EXPECT_EQ(text.substr(12, 8), digits);

    EXPECT_EQ(ParseFileBufName(text.c_str()), buffer);
    EXPECT_EQ(ParseFileBufName(text.substr(0, 20).c_str()), buffer);  // what follows is ignored
    CJString again;
    MakeFileBufName(again, buffer, "other");
    EXPECT_EQ(again.GetCString() + 12, text.substr(12, 8) + "/other");  // same id every time

    EXPECT_EQ(ParseFileBufName("~CFileBuf 0x1234"), nullptr);
    // The digits are those of the live buffer, so nothing but the prefix can make this name fail.
    const std::string otherCase = "~cfilebuf 0x" + text.substr(12);  // the prefix is case-sensitive
    EXPECT_EQ(ParseFileBufName(otherCase.c_str()), nullptr);
    EXPECT_EQ(ParseFileBufName("~CFileBuf 0xFFFFFFFF/x"), nullptr);  // never issued
    EXPECT_EQ(ParseFileBufName("~CFileBuf 0x00000000"), nullptr);
    EXPECT_EQ(ParseFileBufName("~CFileBuf 0xG0000000"), nullptr);
    DeleteFileBufByName("~CFileBuf 0xFFFFFFFF/x");  // deletes nothing
    EXPECT_EQ(ParseFileBufName(text.c_str()), buffer);

    // This frees the object behind the local pointer, which must not be used from here on.
    DeleteFileBufByName(text.c_str());
    // The id died with its buffer: the name now designates nothing.
    EXPECT_EQ(ParseFileBufName(text.c_str()), nullptr);
    DeleteFileBufByName(text.c_str());
}

}  // namespace
