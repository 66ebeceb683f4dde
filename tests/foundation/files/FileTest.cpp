/*
 * Tests CFile, the layer that adds text, indentation, binary values, line reading and open modes
 * to a file buffer. Most tests attach a memory buffer, call the writers and compare the raw bytes
 * left in it. The fixture tests go through real files under a temporary data folder, where the
 * mode flags decide whether a file is streamed, loaded whole or packed. Two rules run through
 * them: a CFile owns the buffer it holds, and packed output reaches the disk at Close, so its
 * success can be asked for only afterwards.
 */
#include "foundation/files/File.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/MemFileBuf.h"
#include "platform/DebugOutput.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Valid only for files set up by AttachMemory, as the cast is not checked. It takes the whole
// buffer and does not move the position.
std::string Bytes(CFile& file)
{
    CMemFileBuf* buffer = static_cast<CMemFileBuf*>(file.GetBuffer());
    return std::string(reinterpret_cast<const char*>(buffer->GetData()), buffer->GetSize());
}

void AttachMemory(CFile& file, const std::string& bytes = std::string())
{
    CMemFileBuf* buffer = new CMemFileBuf;
    if (!bytes.empty())
        buffer->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // The initial write leaves the position at the end; tests expect to start reading, or
    // overwriting, at 0.
    buffer->Seek(0);
    file.AttachBuffer(buffer, kFileRead | kFileWrite);
}

// Tabs are written ahead of the text: raising the level adds one at once, and each line end is
// followed by tabs for the next line. Lowering the level therefore has to take a tab back.
TEST(File, IndentationFollowsEachLineEnd)
{
    CFile file;
    AttachMemory(file);
    file.IncreaseIndent();
    file.IncreaseIndent();
    file.WriteLine("a");
    EXPECT_EQ(Bytes(file), "\t\ta\r\n\t\t");
    // The two tabs after the first line become one, so the closing brace lands one level further
    // out.
    file.DecreaseIndent();
    file.WriteLine("}");
    EXPECT_EQ(Bytes(file).substr(2), "a\r\n\t}\r\n\t");
    EXPECT_EQ(file.GetLineCount(), 2u);

    file.DecreaseIndent();
    file.DecreaseIndent();  // already at 0: nothing moves
    file.WriteText("x");
    EXPECT_EQ(Bytes(file).substr(2), "a\r\n\t}\r\nx");

    CFile plain;
    AttachMemory(plain);
    // With indentation off, raising and lowering the level neither adds nor removes a byte.
    plain.DisableIndent();
    plain.IncreaseIndent();
    plain.WriteLine("a");
    plain.DecreaseIndent();
    EXPECT_EQ(Bytes(plain), "a\r\n");
}

// Deeper than the line end writes at once, in both text widths.
TEST(File, DeepIndentationFollowsEachLineEnd)
{
    for (const uint32_t depth : { 31u, 32u, 33u, 70u }) {
        for (const bool utf16 : { false, true }) {
            CFile file;
            AttachMemory(file);
            file.SetUtf16(utf16);
            for (uint32_t i = 0; i < depth; ++i)
                file.IncreaseIndent();
            file.WriteLine("a");
            // The first run of tabs comes from the IncreaseIndent calls, the second from the line
            // end.
            const std::string narrow = std::string(depth, '\t') + "a\r\n" + std::string(depth, '\t');
            std::string expected;
            // In a 16-bit file each of these characters is its own byte followed by a zero byte.
            for (const char c : narrow)
                expected += utf16 ? std::string { c, '\0' } : std::string(1, c);
            EXPECT_EQ(Bytes(file), expected) << depth << (utf16 ? " UTF-16" : "");
            EXPECT_EQ(file.GetLineCount(), 1u);
        }
    }
}

TEST(File, Utf16FilesWriteSixteenBitUnits)
{
    CFile file;
    AttachMemory(file);
    file.SetUtf16(true);
    file.WriteText("ab");
    EXPECT_EQ(Bytes(file), std::string("a\0b\0", 4));
    file.WriteChar('c');  // always one byte
    file.IncreaseIndent();
    file.WriteLine("");
    // The tab after the line end takes two bytes here, and both must go; removing one would shift
    // everything that follows.
    file.DecreaseIndent();
    file.WriteStringChars(CJString(u"\u263A"));
    // 4 bytes for "ab", 1 for "c", 2 for the tab, 4 for the line end and 2 for U+263A, low byte
    // first: 13.
    EXPECT_EQ(Bytes(file), std::string("a\0b\0c\t\0\r\0\n\0\x3A\x26", 13));

    // An 8-bit file gets the escaped 8-bit form of 16-bit text.
    CFile narrow;
    AttachMemory(narrow);
    narrow.WriteStringLine(CJString(u"\u263A"));
    EXPECT_EQ(Bytes(narrow), "UNICODE-HEX<3A26>\r\n");
}

// A repeated value line must come out byte for byte as that many single
// value lines: indentation of any depth, texts that overflow one block or the
// single-line buffer, 16-bit files and 16-bit texts, none and many repeats.
TEST(File, RepeatedValueLineIsThatManySingleLines)
{
    const CJString texts[] = { CJString(""), CJString("Item=5"), CJString(std::string(300, 'x').c_str()),
        CJString(std::string(2500, 'y').c_str()), CJString(u"\u263A") };
    for (const bool utf16 : { false, true }) {
        for (const uint32_t depth : { 0u, 3u, 40u }) {
            for (const CJString& text : texts) {
                // Zero repeats must leave the file untouched, line end included.
                for (const uint32_t times : { 0u, 1u, 2u, 700u }) {
                    CFile repeated;
                    CFile single;
                    AttachMemory(repeated);
                    AttachMemory(single);
                    for (CFile* file : { &repeated, &single }) {
                        file->SetUtf16(utf16);
                        // Text already on the line makes sure that the first value continues it
                        // and is not treated as the start of a fresh line.
                        file->WriteText("Name=");
                        for (uint32_t i = 0; i < depth; ++i)
                            file->IncreaseIndent();
                    }
                    repeated.WriteStringLineRepeated(text, times);
                    for (uint32_t i = 0; i < times; ++i)
                        single.WriteStringLine(text);
                    const std::string what = std::to_string(text.GetLength()) + " chars, depth "
                        + std::to_string(depth) + ", " + std::to_string(times) + " times" + (utf16 ? ", UTF-16" : "");
                    EXPECT_EQ(Bytes(repeated), Bytes(single)) << what;
                    EXPECT_EQ(repeated.GetLineCount(), single.GetLineCount()) << what;
                    EXPECT_EQ(repeated.GetLineCount(), times) << what;
                }
            }
        }
    }
}

TEST(File, LengthPrefixedStringsAreChecked)
{
    CFile file;
    AttachMemory(file);
    file.WriteLengthPrefixedString("abc");
    // The count takes four bytes, low byte first, and no terminator is stored.
    EXPECT_EQ(Bytes(file), std::string("\x03\0\0\0abc", 7));

    char text[8] = "zzzzzzz";
    file.Seek(0);
    file.ReadLengthPrefixedString(text, sizeof text);
    // The call reports through errno: 0 for success, ERANGE when the string is refused.
    EXPECT_EQ(errno, 0);
    EXPECT_STREQ(text, "abc");

    // The buffer is too small for the string and its terminator.
    char small[3] = { 'q', 'q', 'q' };
    file.Seek(0);
    // "abc" needs four bytes with its terminator. With three the call writes nothing at all, not
    // even a shortened string.
    file.ReadLengthPrefixedString(small, sizeof small);
    EXPECT_EQ(errno, ERANGE);
    EXPECT_EQ(std::string(small, 3), "qqq");

    // A count of 1000 in a 10-byte file.
    CFile broken;
    // The count bytes E8 03 00 00 give 0x3E8, which is 1000.
    AttachMemory(broken, std::string("\xE8\x03\0\0abcdef", 10));
    char out[16] = "untouched";
    broken.ReadLengthPrefixedString(out, sizeof out);
    EXPECT_EQ(errno, ERANGE);
    EXPECT_STREQ(out, "untouched");
    // The count has been read, but the refused string has not: the position stays just behind the
    // four count bytes.
    EXPECT_EQ(broken.Tell(), 4u);
}

TEST(File, BinaryValuesAreLittleEndian)
{
    CFile file;
    AttachMemory(file);
    // The writers return the file, so calls can be chained; 1, 4 and 8 bytes make the 13 expected
    // below.
    file.WriteByte(0x12).WriteDword(0x44332211u).WriteQword(0x8877665544332211ull);
    EXPECT_EQ(Bytes(file), std::string("\x12\x11\x22\x33\x44\x11\x22\x33\x44\x55\x66\x77\x88", 13));
    file.Seek(0);
    uint8_t byte = 0;
    uint32_t dword = 0;
    uint64_t qword = 0;
    file.ReadByte(&byte).ReadDword(&dword).ReadQword(&qword);
    EXPECT_EQ(byte, 0x12);
    EXPECT_EQ(dword, 0x44332211u);
    EXPECT_EQ(qword, 0x8877665544332211ull);

    // A short read replaces only the bytes that came.
    file.Seek(11);
    dword = 0xAABBCCDDu;
    file.ReadDword(&dword);
    // Only 0x77 and 0x88 are left to read. They replace the two low bytes, DD and CC, and the
    // upper AABB stays.
    EXPECT_EQ(dword, 0xAABB8877u);
}

TEST(File, CopyToReportsShortTransfers)
{
    // One and a half blocks of 0x80000, so the copy needs a full and a partial step.
    std::string source(0x80000 + 0x80000 / 2, '\0');
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<char>(i * 7);
    CFile from;
    AttachMemory(from, source);
    CFile to;
    AttachMemory(to);
    std::vector<float> steps;
    // The progress callback cannot capture, so a static pointer leads it to the local list.
    static std::vector<float>* s_steps;
    s_steps = &steps;
    EXPECT_TRUE(from.CopyTo(to, [](float fraction) { s_steps->push_back(fraction); }));
    EXPECT_EQ(Bytes(to), source);
    // The fraction is 0 twice, then 0x80000 / 0xC0000, or two thirds, once the first block is
    // over, and 1 at the end.
    EXPECT_EQ(steps, (std::vector<float>{ 0.0f, 0.0f, 0x80000 / static_cast<float>(source.size()), 1.0f }));
    EXPECT_TRUE(from.ContentsEqual(to));

    // The destination is a lent block of 4 bytes: the write comes up short.
    uint8_t lent[4] = {};
    CMemFileBuf* small = new CMemFileBuf;
    // A lent block cannot grow. It is declared ahead of the file that uses it and so outlives it.
    small->Attach(lent, sizeof lent);
    CFile tooSmall;
    tooSmall.AttachBuffer(small, kFileWrite);
    EXPECT_FALSE(from.CopyTo(tooSmall, nullptr));

    CFile none;
    EXPECT_FALSE(from.CopyTo(none, nullptr));
}

TEST(File, ContentsEqualComparesSizesAndBytes)
{
    CFile a, b, c, emptyA, emptyB;
    AttachMemory(a, "0123456789");
    AttachMemory(b, "0123456789");
    // Differs in the last byte alone, so a comparison that stops early would miss it.
    AttachMemory(c, "0123456788");
    AttachMemory(emptyA);
    AttachMemory(emptyB);
    EXPECT_TRUE(a.ContentsEqual(b));
    EXPECT_FALSE(a.ContentsEqual(c));
    EXPECT_FALSE(a.ContentsEqual(emptyA));
    EXPECT_TRUE(emptyA.ContentsEqual(emptyB));
}

TEST(File, MoveBytesDownInChunks)
{
    std::string bytes(0x10000 * 2 + 300, '\0');
    // 251 does not divide the chunk size, so a chunk copied to the wrong place would show up as
    // different bytes.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i % 251);
    CFile file;
    AttachMemory(file, bytes);
    // The arguments are target, source and count. A target above the source is refused before a
    // byte moves.
    EXPECT_FALSE(file.MoveBytesDown(10, 5, 3));
    EXPECT_EQ(Bytes(file), bytes);
    EXPECT_TRUE(file.MoveBytesDown(7, 7, 100));
    EXPECT_TRUE(file.MoveBytesDown(0, 100, 0));

    // Source and target are 100 bytes apart and overlap for nearly their whole length, so the
    // chunks must be moved from the low end upwards or unread bytes would be overwritten.
    const uint32_t count = static_cast<uint32_t>(bytes.size()) - 100;
    EXPECT_TRUE(file.MoveBytesDown(0, 100, count));
    // The move does not shorten the file: the last 100 bytes stay behind, so only the first count
    // bytes are compared.
    EXPECT_EQ(Bytes(file).substr(0, count), bytes.substr(100));
    EXPECT_FALSE(file.MoveBytesDown(0, 100, count + 1));  // runs past the end

    CFile none;
    EXPECT_FALSE(none.MoveBytesDown(0, 1, 1));
}

TEST(File, ClosedFileAnswersNeutrally)
{
    CFile file;
    char byte = 0;
    CJString line;
    EXPECT_EQ(file.Write("x", 1), 0u);
    EXPECT_EQ(file.Read(&byte, 1), 0u);
    EXPECT_FALSE(file.Seek(0));
    EXPECT_FALSE(file.SeekRelative(1));
    EXPECT_EQ(file.Tell(), 0xFFFFFFFFu);
    EXPECT_EQ(file.GetSize(), 0u);
    EXPECT_EQ(file.ReserveBytes(1), nullptr);
    EXPECT_FALSE(file.ReadLine(line));
    file.SetSize(3);
    // Closing a file that was never opened must do no harm.
    file.Close();
}

TEST(File, LinesIntoBuffersAndNonEmptyLines)
{
    CFile file;
    AttachMemory(file, "  \r\n\t\nfirst\r\na much longer line\r\nend");
    CJString line;
    // Lines holding nothing but blanks and tabs are passed over, but they still count as lines
    // read.
    EXPECT_TRUE(file.ReadNonEmptyLine(line));
    EXPECT_STREQ(line.GetCString(), "first");
    char small[8];
    EXPECT_FALSE(file.ReadLineInto(small, sizeof small));  // consumed all the same
    // Four bytes are just enough for "end" and its terminator.
    EXPECT_TRUE(file.ReadLineInto(small, 4));
    EXPECT_STREQ(small, "end");
    EXPECT_FALSE(file.ReadLineInto(small, sizeof small));
    // Two blank lines, "first", the line that did not fit and "end" make five; the failed read at
    // the end adds none.
    EXPECT_EQ(file.GetLineCount(), 5u);
}

class FileOnDisk : public testing::Test {
protected:
    // Plain names in these tests resolve to the temp folder, and TearDown sets the shared data
    // folder back.
    void SetUp() override { SetDataFolder(m_Folder.Path().c_str()); }
    void TearDown() override { SetDataFolder("."); }
    std::string Path(const std::string& name) const { return m_Folder.File(name); }

    TempFolder m_Folder;
};

TEST_F(FileOnDisk, Utf16MarkIsDetectedAndSkipped)
{
    TempFolder::Write(Path("u.txt"), std::string("\xFF\xFE" "a\0b\0\r\0\n\0" "c\0", 12));
    // Shorter than the mark: a single matching byte must not pass for it.
    TempFolder::Write(Path("one.txt"), "\xFF");
    CFile file;
    ASSERT_TRUE(file.Open("u.txt", kFileRead | kFileLoadIntoMemory));
    EXPECT_TRUE(file.IsUtf16());
    CJString line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_FALSE(line.IsWide());  // narrowed: every character fits in 8 bits
    EXPECT_STREQ(line.GetCString(), "ab");
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_STREQ(line.GetCString(), "c");
    EXPECT_FALSE(file.ReadLine(line));

    ASSERT_TRUE(file.Open("u.txt", kFileRead));
    EXPECT_TRUE(file.IsUtf16());
    EXPECT_EQ(file.Tell(), 0u);  // the test keeps the position
    ASSERT_TRUE(file.Open("one.txt", kFileRead));
    EXPECT_FALSE(file.IsUtf16());
}

TEST_F(FileOnDisk, CompressedWritePacksAtClose)
{
    CFile file;
    // Written data is gathered in memory, and the open itself leaves the disk alone.
    ASSERT_TRUE(file.Open("packed.bin", kFileCompressed | kFileWrite | kFileCreate));
    EXPECT_FALSE(std::filesystem::exists(Path("packed.bin")));  // nothing on disk before Close
    for (int i = 0; i < 200; ++i)
        file.WriteLine("the same line again");
    file.Close();
    EXPECT_FALSE(file.LastCloseFailed());
    const std::string stored = TempFolder::Read(Path("packed.bin"));
    ASSERT_GT(stored.size(), 9u);
    EXPECT_EQ(stored[0], 1);
    // 19 characters and the line end make 21 bytes a line, 4200 in all; the repeated text must
    // pack to less.
    EXPECT_LT(stored.size(), 200u * 21);

    ASSERT_TRUE(file.Open("PACKED.BIN", kFileCompressed | kFileRead));
    EXPECT_TRUE(file.GetBuffer()->IsMemoryBased());
    EXPECT_EQ(file.GetSize(), 200u * 21);
    CJString line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_STREQ(line.GetCString(), "the same line again");

    // Closed without a write: a block of empty input.
    ASSERT_TRUE(file.Open("empty.bin", kFileCompressed | kFileWrite | kFileCreate));
    file.Close();
    ASSERT_TRUE(file.Open("empty.bin", kFileCompressed | kFileRead));
    // An empty packed file must come back as an unpacked memory buffer of size 0, not as a plain
    // stream over the stored bytes.
    EXPECT_TRUE(file.GetBuffer()->IsMemoryBased());
    EXPECT_EQ(file.GetSize(), 0u);
}

TEST_F(FileOnDisk, CompressedReadOfAPlainFileReadsItAsItIs)
{
    TempFolder::Write(Path("plain.txt"), std::string("\xFF\xFEx\0", 4));
    CFile file;
    ASSERT_TRUE(file.Open("plain.txt", kFileCompressed | kFileRead));
    EXPECT_FALSE(file.GetBuffer()->IsMemoryBased());
    // Looking for packed data must not use up the plain file's first bytes.
    EXPECT_EQ(file.Tell(), 0u);
    ASSERT_TRUE(file.Open("plain.txt", kFileCompressed | kFileRead | kFileLoadIntoMemory));
    EXPECT_TRUE(file.GetBuffer()->IsMemoryBased());
    EXPECT_EQ(file.GetSize(), 4u);
    EXPECT_TRUE(file.IsUtf16());
    EXPECT_FALSE(file.Open("missing.txt", kFileCompressed | kFileRead));
}

TEST_F(FileOnDisk, AFolderInAFilesPlaceIsNotLoadedIntoMemory)
{
    // A folder opens as a stream that cannot tell its size: loading it
    // whole must fail rather than allocate the 4 GB its size reads as.
    std::filesystem::create_directories(Path("Sub"));
    CFile file;
    EXPECT_FALSE(file.Open("Sub", kFileRead | kFileLoadIntoMemory));
    EXPECT_FALSE(file.Open("Sub", kFileRead | kFileCompressed | kFileLoadIntoMemory));
}

TEST_F(FileOnDisk, CompressedWriteThatCannotBeStoredIsReported)
{
    std::filesystem::create_directories(Path("target"));
    std::string debug;
    // The sink gets its string through the context pointer, as its function cannot capture.
    platform::SetDebugSink([](const char* text, void* context) { *static_cast<std::string*>(context) += text; }, &debug);
    CFile file;
    // This succeeds although the target is a folder, because the disk is not touched until Close.
    // That is why the failure shows up in LastCloseFailed and in the debug text.
    ASSERT_TRUE(file.Open("target", kFileCompressed | kFileWrite | kFileCreate));  // a folder: cannot be opened
    file.WriteText("data");
    file.Close();
    // The sink points at a local string, so it is removed before that string goes away.
    platform::SetDebugSink(nullptr, nullptr);
    EXPECT_TRUE(file.LastCloseFailed());
    EXPECT_NE(debug.find("target"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(Path("target")));

    ASSERT_TRUE(file.Open("fine.bin", kFileCompressed | kFileWrite | kFileCreate));
    file.Close();
    // A later good close clears the failure remembered from the one before.
    EXPECT_FALSE(file.LastCloseFailed());
}

TEST_F(FileOnDisk, BufferNamesOpenOnlyLiveBuffers)
{
    CMemFileBuf* buffer = new CMemFileBuf;
    buffer->Write("line one\r\n", 10);
    CJString name;
    MakeFileBufName(name, buffer, "a.txt");
    CFile file;
    ASSERT_TRUE(file.Open(name.GetCString(), kFileRead));
    EXPECT_EQ(file.GetBuffer(), buffer);
    EXPECT_EQ(file.Tell(), 10u);  // attached as it stands
    file.Close();  // the file owned and deleted it
    // The name still reads the same, but its buffer is gone, so the open fails rather than
    // reaching freed memory.
    EXPECT_FALSE(file.Open(name.GetCString(), kFileRead));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Open("~CFileBuf 0x7F7F7F7F/x", kFileRead));
}

TEST_F(FileOnDisk, EmptyNameKeepsThePreviousBuffer)
{
    TempFolder::Write(Path("a.txt"), "abc");
    CFile file;
    ASSERT_TRUE(file.Open("a.txt", kFileRead));
    // An empty name is turned down before the current buffer is let go. A name that is merely not
    // found, as below, closes the file first.
    EXPECT_FALSE(file.Open("", kFileRead));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_FALSE(file.Open("nothing.txt", kFileRead));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Open("nothing.txt", kFileRead | kFileLoadIntoMemory));
}

}  // namespace
