#include "foundation/system/ClipboardBlock.h"
#include "foundation/text/String.h"
#include "platform/Clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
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
    uint32_t size = 99;
    EXPECT_EQ(block.Read("CObject 2.0", &size), nullptr);
    EXPECT_EQ(size, 0u);

    PutClipboardData("CObject 2.0", "abc", 3);
    const uint8_t* data = block.Read("CObject 2.0", &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), "abc");

    PutClipboardData("Empty", nullptr, 0);
    EXPECT_NE(block.Read("Empty", &size), nullptr);
    EXPECT_EQ(size, 0u);
}

TEST_F(ClipboardBlock, CopiedTextReadsBackInItsWidth)
{
    CClipboardBlock block;
    CJString text;
    EXPECT_FALSE(block.ReadText(text));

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

    PutClipboardData("UnicodeText", "h\0i\0!", 5);
    ASSERT_TRUE(block.ReadText(text));
    EXPECT_EQ(text, "hi");
}

}  // namespace
