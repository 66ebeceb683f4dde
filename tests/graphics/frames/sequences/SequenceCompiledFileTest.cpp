/*
 * Checks how a sequence is stored and read back in its compiled and binary forms, working on
 * memory files throughout. A compiled file is one compressed text block, holding the sequence
 * settings and then the frame table, followed by an image strip with the frames side by side. The
 * helpers build such files whole or piece by piece, so that a test can damage a chosen part.
 * Damage in the text or the table fails the read and leaves no frames, while a strip that does not
 * read still gives the entries as null frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "foundation/files/CompressedBlock.h"
#include "foundation/files/File.h"
#include "foundation/files/MemFileBuf.h"
#include "graphics/blit/BlitTypeList.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceFrameInfo.h"
#include "objects/files/ObjectStream.h"
#include "SequenceTestSupport.h"

using namespace sequence_test;

namespace {

void OpenMemory(CFile& file)
{
    file.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite | kFileRead);
}

// Returns a copy of everything written, whatever the current position. The cast needs a file whose
// buffer is a CMemFileBuf, as OpenMemory attaches it.
std::string BytesOf(CFile& file)
{
    auto* buffer = static_cast<CMemFileBuf*>(file.GetBuffer());
    return std::string(reinterpret_cast<const char*>(buffer->GetData()), buffer->GetSize());
}

// A file of exactly these bytes, positioned at its start.
void OpenBytes(CFile& file, const std::string& bytes)
{
    OpenMemory(file);
    file.Write(bytes.data(), uint32_t(bytes.size()));
    file.Seek(0);
}

// One compressed text block, as a compiled file starts.
std::string PackedText(const std::string& text)
{
    CFile file;
    OpenMemory(file);
    EXPECT_TRUE(WriteCompressedBlock(file, text.data(), uint32_t(text.size()), 9));
    return BytesOf(file);
}

std::string StripBlob(uint32_t width, uint32_t height)
{
    CFrame strip;
    strip.Create(width, height, 32);
    CFile file;
    OpenMemory(file);
    EXPECT_TRUE(strip.WriteImageBlob(file, 80, true));
    return BytesOf(file);
}

// Widths 10, (null), 20 and heights 5 and 8, with their own hot spots.
void FillThreeFrames(CSequence& sequence)
{
    sequence.ResetToDefaults();
    sequence.AddFrame(MakeFrame(10, 5, 1, 2, 30));
    sequence.AddFrame(nullptr);
    sequence.AddFrame(MakeFrame(20, 8, -3, -4, 220));
}

} // namespace

TEST(SequenceCompiledFile, FramesSitSideBySideInTheStripAndNullFramesTakeNoRoom)
{
    // Read back at full depth, so pixels compare exactly.
    const uint32_t oldDepth = GetFrameBitDepth();
    SetFrameBitDepth(32);
    CSequence sequence;
    FillThreeFrames(sequence);
    CFile file;
    OpenMemory(file);
    ASSERT_TRUE(sequence.WriteSequenceFile(file, 80, true, false));

    // The frame table in the text block.
    file.Seek(0);
    uint32_t size = 0;
    uint8_t* text = ReadCompressedBlock(file, &size);
    ASSERT_NE(text, nullptr);
    CObjectStream stream;
    stream.AttachBuffer(new CMemFileBuf(text, size, true), kFileRead);
    // Settings and table follow each other in one stream, so the settings are read first to bring
    // the stream to the table.
    CSequence settings;
    ASSERT_TRUE(settings.ReadTextBody(stream));
    CSequenceFrameInfoList list;
    ASSERT_TRUE(list.ReadTextBody(stream));
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_FALSE(list.m_WasRLE);
    EXPECT_EQ(list.m_Flags, 55u);
    ASSERT_NE(list.GetAt(0), nullptr);
    EXPECT_EQ(list.GetAt(1), nullptr);
    ASSERT_NE(list.GetAt(2), nullptr);
    const CFrameInfo& a = *list.GetAt(0);
    const CFrameInfo& c = *list.GetAt(2);
    // Right and bottom lie one past the cell. The first cell ends at 10, the null frame adds no
    // width, and the third runs from 10 to 10 + 20 = 30. The strip is therefore 30 wide and as
    // high as its tallest frame, 8.
    EXPECT_EQ((std::vector<int32_t> {a.m_Left, a.m_Top, a.m_Right, a.m_Bottom}), (std::vector<int32_t> {0, 0, 10, 5}));
    EXPECT_EQ((std::vector<int32_t> {c.m_Left, c.m_Top, c.m_Right, c.m_Bottom}), (std::vector<int32_t> {10, 0, 30, 8}));
    EXPECT_EQ(c.m_UpperLeftXOffset, -3);
    EXPECT_EQ(c.m_UpperLeftYOffset, -4);
    CFrame strip;
    // ReadCompressedBlock left the file right behind the text block, where the strip starts.
    ASSERT_TRUE(strip.ReadImageBlob(file));
    EXPECT_EQ(strip.GetWidth(), 30);
    EXPECT_EQ(strip.GetHeight(), 8);

    // Read back: three entries, the middle one null, pixels and hot spots kept.
    file.Seek(0);
    CSequence back;
    ASSERT_TRUE(back.ReadSequenceFile(file));
    ASSERT_EQ(back.GetFrameCount(), 3u);
    EXPECT_EQ(back.GetFrame(1), nullptr);
    for (uint32_t i : {0u, 2u}) {
        CFrame* original = sequence.GetFrame(i);
        CFrame* read = back.GetFrame(i);
        ASSERT_NE(read, nullptr) << i;
        EXPECT_EQ(read->GetWidth(), original->GetWidth()) << i;
        EXPECT_EQ(read->GetHeight(), original->GetHeight()) << i;
        EXPECT_EQ(read->GetOffsetX(), original->GetOffsetX()) << i;
        EXPECT_EQ(read->GetOffsetY(), original->GetOffsetY()) << i;
        CColor expected;
        CColor actual;
        // Pixels are addressed relative to the hot spot, so the top-left pixel of a frame is at
        // its offsets; for the last frame, (-3 + 1, -4 + 1) is one pixel in from that corner.
        ASSERT_TRUE(original->GetPixelColor(original->GetOffsetX() + 1, original->GetOffsetY() + 1, expected));
        ASSERT_TRUE(read->GetPixelColor(read->GetOffsetX() + 1, read->GetOffsetY() + 1, actual));
        EXPECT_EQ(actual.GetRed(), expected.GetRed()) << i;
        EXPECT_EQ(actual.GetGreen(), expected.GetGreen()) << i;
    }
    CRect bounds;
    back.GetBounds(bounds);
    // The bounds enclose both frames around the shared hot spot: left is the smaller of 1 and -3,
    // and bottom the larger of 2 + 5 = 7 and -4 + 8 = 4.
    EXPECT_EQ(bounds.left, -3);
    EXPECT_EQ(bounds.bottom, 7);
    SetFrameBitDepth(oldDepth);
}

TEST(SequenceCompiledFile, DamagedFilesReadAsFalseWithoutFrames)
{
    CSequence good;
    FillThreeFrames(good);
    CFile written;
    OpenMemory(written);
    ASSERT_TRUE(good.WriteSequenceFile(written, 80, true, true));
    const std::string whole = BytesOf(written);

    const std::string header = "CSequence\r\n{\r\n}\r\nCSequenceFrameInfoList\r\n{\r\nFrame Infos=Array\r\n{\r\n";
    // The strip made for these cases is 10 x 5, so a right edge of 100000 would reach far outside
    // it, and a cell from 6 to 2 would have a negative width.
    const std::string cellOutside = "Frame Info=CFrameInfo\r\n{\r\nLeft=4\r\nRight=100000\r\nBottom=5\r\n}\r\n";
    const std::string cellUpsideDown = "Frame Info=CFrameInfo\r\n{\r\nLeft=6\r\nRight=2\r\nBottom=5\r\n}\r\n";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut inside the text block", whole.substr(0, 12)},
        {"not a block", std::string(64, 'x')},
        {"text that is no sequence", PackedText("CNothing\r\n{\r\n}\r\n")},
        {"cell past the strip", PackedText(header + cellOutside + "}\r\n}\r\n") + StripBlob(10, 5)},
        {"cell upside down", PackedText(header + cellUpsideDown + "}\r\n}\r\n") + StripBlob(10, 5)},
    };
    for (const auto& c : cases) {
        CSequence sequence;
        // The sequence starts with three frames, so a count of 0 afterwards shows that a failed
        // read also drops what was there before.
        FillThreeFrames(sequence);
        CFile file;
        OpenBytes(file, c.bytes);
        EXPECT_FALSE(sequence.ReadSequenceFile(file)) << c.what;
        EXPECT_EQ(sequence.GetFrameCount(), 0u) << c.what;
        EXPECT_EQ(sequence.GetFrame(0), nullptr) << c.what;
    }
}

TEST(SequenceCompiledFile, AMissingOrDamagedStripGivesNullFramesForEveryEntry)
{
    CSequence good;
    FillThreeFrames(good);
    CFile written;
    OpenMemory(written);
    ASSERT_TRUE(good.WriteSequenceFile(written, 80, true, false));
    const std::string whole = BytesOf(written);
    uint32_t consumed = 0;
    uint32_t size = 0;
    // consumed comes back as the length of the text block, so cutting there removes the strip
    // exactly and keeps the settings and the table whole.
    uint8_t* text = ReadCompressedBlockFromMemory(reinterpret_cast<const uint8_t*>(whole.data()),
        uint32_t(whole.size()), &size, &consumed);
    ASSERT_NE(text, nullptr);
    std::free(text);

    for (const std::string& bytes : {whole.substr(0, consumed), whole.substr(0, consumed) + "\x01garbage"}) {
        CSequence sequence;
        CFile file;
        OpenBytes(file, bytes);
        // The table was readable, so this counts as success and the three entries remain, without
        // images.
        EXPECT_TRUE(sequence.ReadSequenceFile(file));
        EXPECT_EQ(sequence.GetFrameCount(), 3u);
        for (uint32_t i = 0; i < 3; ++i)
            EXPECT_EQ(sequence.GetFrame(i), nullptr) << i;
    }
}

TEST(SequenceCompiledFile, BinaryFormKeepsBoundsFramesAndNullEntries)
{
    CSequence sequence;
    FillThreeFrames(sequence);
    CObjectStream out;
    out.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite | kFileRead);
    sequence.WriteCustomBinary(out);
    const std::string bytes = BytesOf(out);

    CSequence back;
    // ReadCustomBinary takes the number of frames from the target, so it is filled with three
    // entries first; their content is replaced, as the width of 20 in place of 1 shows.
    back.AddFrame(nullptr);
    back.AddFrame(nullptr);
    back.AddFrame(MakeFrame(1, 1)); // the count the properties carry: 3
    CObjectStream in;
    in.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite | kFileRead);
    in.Write(bytes.data(), uint32_t(bytes.size()));
    in.Seek(0);
    ASSERT_TRUE(back.ReadCustomBinary(in));
    ASSERT_EQ(back.GetFrameCount(), 3u);
    EXPECT_EQ(back.GetFrame(1), nullptr);
    ASSERT_NE(back.GetFrame(2), nullptr);
    EXPECT_EQ(back.GetFrame(2)->GetWidth(), 20);
    EXPECT_EQ(back.GetFrame(2)->GetOffsetX(), -3);
    CRect expected;
    CRect read;
    sequence.GetBounds(expected);
    back.GetBounds(read);
    EXPECT_EQ(read.left, expected.left);
    EXPECT_EQ(read.bottom, expected.bottom);

    // A count the stream cannot hold, or a record of another version: no
    // frames, false. A cut record is damaged data, reported by the frame.
    std::string otherVersion = bytes;
    // Byte 17 lies in the version of the first frame's record.
    otherVersion[17] = char(0xEE);
    auto readInto = [](CSequence& target, const std::string& data) {
        CObjectStream stream;
        stream.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite | kFileRead);
        stream.Write(data.data(), uint32_t(data.size()));
        stream.Seek(0);
        return target.ReadCustomBinary(stream);
    };
    for (const std::string& damaged : {bytes.substr(0, 18), otherVersion}) {
        CSequence cut;
        FillThreeFrames(cut);
        EXPECT_FALSE(readInto(cut, damaged)) << damaged.size();
        EXPECT_EQ(cut.GetFrameCount(), 0u);
        EXPECT_EQ(cut.GetFrame(0), nullptr);
    }
    // Three bytes short, the last record breaks off, and the read ends the program instead of
    // returning false. The empty pattern accepts whatever message is written.
    EXPECT_EXIT(
        {
            CSequence cut;
            FillThreeFrames(cut);
            readInto(cut, bytes.substr(0, bytes.size() - 3));
        },
        testing::ExitedWithCode(255), "");
}

TEST(SequenceCompiledFile, EveryCutAndEveryFlippedByteReadsCleanly)
{
    CSequence good;
    FillThreeFrames(good);
    CFile written;
    OpenMemory(written);
    ASSERT_TRUE(good.WriteSequenceFile(written, 80, true, true));
    const std::string whole = BytesOf(written);

    // A damaged byte may still leave a file that reads, for example one in the strip, so success
    // is allowed but a count between 0 and 3 is not.
    auto readsCleanly = [](const std::string& bytes) {
        CSequence sequence;
        CFile file;
        OpenBytes(file, bytes);
        const bool read = sequence.ReadSequenceFile(file);
        // Either nothing, or the three entries the table names.
        return read ? sequence.GetFrameCount() == 3 : sequence.GetFrameCount() == 0;
    };
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_TRUE(readsCleanly(whole.substr(0, length))) << "cut at " << length;
    for (size_t at = 0; at < whole.size(); ++at) {
        std::string flipped = whole;
        flipped[at] = char(flipped[at] ^ 0xA5);
        EXPECT_TRUE(readsCleanly(flipped)) << "flipped at " << at;
    }
}

// Older frame tables carry the blit type as a bare index, which a damaged
// file may put anywhere: only an index of the list is taken.
TEST(SequenceCompiledFile, OldBlitTypeIndexOutsideTheListIsIgnored)
{
    const uint32_t count = CBlitTypeList::GetInstance().GetCount();
    // With more than two entries the index 2 is valid and cannot be mistaken for the 0 that a
    // refused index leaves.
    ASSERT_GT(count, 2u);
    const struct {
        // count - 1 is the last valid index and count the first one outside. 99999999999 does not
        // fit into 32 bits and must not wrap to a value that happens to be in the list.
        std::string value;
        int32_t expected;
    } cases[] = { { "2", 2 }, { std::to_string(count - 1), int32_t(count - 1) }, { std::to_string(count), 0 },
        { "-1", 0 }, { "2147483647", 0 }, { "99999999999", 0 } };
    for (const auto& c : cases) {
        const std::string text = "CSequenceFrameInfoList\r\n{\r\nBlitType=" + c.value + "\r\n}\r\n";
        CObjectStream stream;
        auto* copy = static_cast<uint8_t*>(std::malloc(text.size()));
        std::memcpy(copy, text.data(), text.size());
        stream.AttachBuffer(new CMemFileBuf(copy, uint32_t(text.size()), true), kFileRead);
        CSequenceFrameInfoList list;
        // A refused index does not fail the table; the read still succeeds.
        ASSERT_TRUE(list.ReadTextBody(stream)) << c.value;
        EXPECT_EQ(list.m_BlitTypeIndex, c.expected) << c.value;
    }
}
