/*
 * Exercises the clipboard as named blocks of bytes, read back through a CClipboardBlock or as an
 * owned copy from GetClipboardBytes. Text takes the same path with CopyTextToClipboard on one side
 * and ReadText on the other, in an 8-bit or a UTF-16 format. The clipboard outlives a single test,
 * so the fixture empties it before and after each one.
 */
#include "foundation/system/ClipboardBlock.h"
#include "foundation/text/String.h"
#include "platform/Clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

class ClipboardBlock : public testing::Test {
protected:
    void SetUp() override { platform::EmptyClipboard(); }
    void TearDown() override { platform::EmptyClipboard(); }
};

TEST_F(ClipboardBlock, ReadGivesTheExactBlockUntilTheNextRead)
{
    CClipboardBlock block;
    // Starts non-zero so that the 0 expected below proves a failed read writes the size.
    uint32_t size = 99;
    EXPECT_EQ(block.Read("CObject 2.0", &size), nullptr);
    EXPECT_EQ(size, 0u);

    PutClipboardData("CObject 2.0", "abc", 3);
    const uint8_t* data = block.Read("CObject 2.0", &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), "abc");

    PutClipboardData("Empty", nullptr, 0);
    // A block that exists but is empty gives a non-null pointer and size 0; only the pointer tells
    // it from a missing block.
    EXPECT_NE(block.Read("Empty", &size), nullptr);
    EXPECT_EQ(size, 0u);
}

TEST_F(ClipboardBlock, CopiedTextReadsBackInItsWidth)
{
    CClipboardBlock block;
    CJString text;
    EXPECT_FALSE(block.ReadText(text));

    // The literal is split because a hex escape swallows every hex digit after it, so \xDF
    // followed directly by e would become one escape.
    CopyTextToClipboard(CJString("Gr\xFC\xDF" "e"));
    ASSERT_TRUE(block.ReadText(text));
    EXPECT_FALSE(text.IsWide());
    EXPECT_EQ(text, "Gr\xFC\xDF" "e");

    const char16_t wide[] = { u'\x416', u'x', 0 };
    CopyTextToClipboard(CJString(wide));
    ASSERT_TRUE(block.ReadText(text));
    ASSERT_TRUE(text.IsWide());
    EXPECT_EQ(text.GetLength(), 2u);
    EXPECT_EQ(text.GetWideCString()[0], u'\x416');
}

TEST_F(ClipboardBlock, TextWithoutTerminatorIsReadNoFurtherThanTheBlock)
{
    CClipboardBlock block;
    CJString text;
    PutClipboardData("Text", "abc", 3);
    ASSERT_TRUE(block.ReadText(text));
    EXPECT_EQ(text, "abc");

    // Five bytes make two whole UTF-16 units, h and i, and half of a third; the odd last byte is
    // dropped.
    PutClipboardData("UnicodeText", "h\0i\0!", 5);
    ASSERT_TRUE(block.ReadText(text));
    EXPECT_EQ(text, "hi");

    // Either form ends at its first terminator.
    PutClipboardData("Text", "ab\0cd", 5);
    ASSERT_TRUE(block.ReadText(text));
    EXPECT_EQ(text, "ab");
    // The little-endian units are 0x0061, 0x0416, 0 and 0x007A. Reading ends at the zero unit, so
    // the length is 2; the single zero byte after a is only the high half of its unit and ends
    // nothing.
    PutClipboardData("UnicodeText", "a\0\x16\x04\0\0z\0", 8);
    ASSERT_TRUE(block.ReadText(text));
    ASSERT_TRUE(text.IsWide());
    EXPECT_EQ(text.GetLength(), 2u);
    EXPECT_EQ(text.GetWideCString()[1], u'\x416');
}

TEST_F(ClipboardBlock, CopiedTextCarriesItsTerminator)
{
    uint32_t size = 0;
    ASSERT_TRUE(CopyTextToClipboard(CJString("abc")));
    // The odd spelling still finds the block, so format names match regardless of case.
    std::unique_ptr<uint8_t[]> bytes = GetClipboardBytes("tEXT", &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.get()), size), std::string("abc", 4));

    const char16_t wide[] = { u'\x416', u'b', u'c', 0 };
    ASSERT_TRUE(CopyTextToClipboard(CJString(wide)));
    EXPECT_NE(GetClipboardBytes("UnicodeText", &size), nullptr);
    // Three characters and the terminator at 2 bytes each: 4 * 2 = 8.
    EXPECT_EQ(size, 8u);
    // The text is the clipboard's only block: the old 8-bit one is gone.
    EXPECT_EQ(GetClipboardBytes("CObject 2.0", &size), nullptr);
    EXPECT_EQ(size, 0u);
}

TEST_F(ClipboardBlock, AFailedPutSaysSoAndKeepsTheOldContents)
{
    ASSERT_TRUE(PutClipboardBytes("CObject 2.0", "old", 3));
    const struct {
        const char* m_Format;
        const void* m_Data;
        uint32_t m_Size;
    } refused[] = {
        { nullptr, "new", 3 },
        { "", "new", 3 },
        { "Text", nullptr, 3 },
    };
    for (const auto& put : refused) {
        EXPECT_FALSE(PutClipboardData(put.m_Format, put.m_Data, put.m_Size));
        uint32_t size = 0;
        // Read again after each refusal, since a put that emptied the clipboard before checking
        // its arguments would lose the old block.
        const uint8_t* kept = GetClipboardBlock().Read("CObject 2.0", &size);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept), size), "old");
    }
    // No data is fine for an empty block.
    EXPECT_TRUE(PutClipboardBytes("Marker", nullptr, 0));
    EXPECT_NE(GetClipboardBytes("Marker", nullptr), nullptr);
    EXPECT_EQ(GetClipboardBlock().Read("CObject 2.0", nullptr), nullptr);
}

}  // namespace
