/*
 * Checks a clipboard store that holds one named block at a time, converts between its two text
 * formats, and can be mirrored to a desktop clipboard. The mirror is a pair of callbacks over a
 * fake desktop: putting a block calls the setter, and lookups take account of what the getter
 * reports. Store and mirror outlive a single test, so the fixture resets both before and after
 * each one.
 */
#include "platform/Clipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The desktop clipboard as the window layer would present it.
struct FakeDesktop {
    std::string m_Text;
    bool m_HasText = false;
    int m_Sets = 0;
};

void DesktopSet(const char* utf8, void* context)
{
    FakeDesktop& desktop = *static_cast<FakeDesktop*>(context);
    desktop.m_Text = utf8;
    // Empty text counts as no text, which is how the desktop shows that it was emptied.
    desktop.m_HasText = *utf8 != 0;
    ++desktop.m_Sets;
}

bool DesktopGet(std::string& utf8, void* context)
{
    const FakeDesktop& desktop = *static_cast<FakeDesktop*>(context);
    utf8 = desktop.m_Text;
    return desktop.m_HasText;
}

class Clipboard : public testing::Test {
protected:
    void SetUp() override
    {
        // The mirror goes first, so that emptying the store does not call into a fake desktop.
        platform::SetClipboardTextMirror(nullptr);
        platform::EmptyClipboard();
    }
    void TearDown() override
    {
        platform::SetClipboardTextMirror(nullptr);
        platform::EmptyClipboard();
    }
    void InstallMirror()
    {
        const platform::ClipboardTextMirror mirror = { DesktopSet, DesktopGet, &m_Desktop };
        platform::SetClipboardTextMirror(&mirror);
    }
    std::vector<uint8_t> Get(const char* format)
    {
        std::vector<uint8_t> out;
        EXPECT_TRUE(platform::GetClipboardBlock(format, out)) << format;
        return out;
    }

    FakeDesktop m_Desktop;
};

TEST_F(Clipboard, NamedBlockReplacesEverythingAndNamesIgnoreCase)
{
    // Length 4 includes the terminating zero of "old".
    platform::PutClipboardBlock("Text", "old", 4);
    platform::PutClipboardBlock("CObject 2.0", "\x01\x00\x02", 3);
    EXPECT_EQ(Get("cobject 2.0"), Bytes(std::string("\x01\x00\x02", 3)));
    EXPECT_FALSE(platform::ClipboardHasFormat("Text"));
    EXPECT_FALSE(platform::ClipboardHasFormat("UnicodeText"));

    // Starts filled, to show that a failed lookup clears it.
    std::vector<uint8_t> out = { 9 };
    EXPECT_FALSE(platform::GetClipboardBlock("CObject", out));
    EXPECT_TRUE(out.empty());

    platform::EmptyClipboard();
    EXPECT_FALSE(platform::ClipboardHasFormat("CObject 2.0"));
}

TEST_F(Clipboard, TextFormatsStandInForEachOther)
{
    platform::PutClipboardBlock("Text", "Gr\xFC\xDF" "e", 6);
    // Each Latin-1 byte becomes one little-endian 16-bit unit, so FC turns into FC 00 and 6 bytes
    // become 12.
    EXPECT_EQ(Get("UnicodeText"), Bytes(std::string("G\0r\0\xFC\0\xDF\0e\0\0\0", 12)));

    // Characters above Latin-1 narrow to '?'; an odd last byte is no unit.
    platform::PutClipboardBlock("UnicodeText", "A\0\x3A\x04" "B\0\x7F", 7);
    EXPECT_EQ(Get("Text"), Bytes(std::string("A?B\0", 4)));
}

TEST_F(Clipboard, WithoutAMirrorTheStoreIsAllThereIs)
{
    platform::PutClipboardBlock("Text", "kept", 5);
    EXPECT_EQ(m_Desktop.m_Sets, 0);
    EXPECT_EQ(Get("Text"), Bytes(std::string("kept\0", 5)));
}

TEST_F(Clipboard, MirrorCarriesTextBothWays)
{
    platform::PutClipboardBlock("Text", "before window", 14);
    InstallMirror();
    // Installing a mirror hands over text that was stored earlier.
    EXPECT_EQ(m_Desktop.m_Text, "before window");

    platform::PutClipboardBlock("Text", "Gr\xFC\xDF" "e", 6);
    EXPECT_EQ(m_Desktop.m_Text, "Gr\xC3\xBC\xC3\x9F" "e");
    // Our own text comes back as we put it.
    EXPECT_EQ(Get("Text"), Bytes(std::string("Gr\xFC\xDF" "e\0", 6)));

    // A block that is no text empties the desktop clipboard.
    platform::PutClipboardBlock("CObject 2.0", "x", 1);
    EXPECT_FALSE(m_Desktop.m_HasText);
    EXPECT_TRUE(platform::ClipboardHasFormat("CObject 2.0"));

    // Another program copies: its text replaces the object block.
    m_Desktop.m_Text = "\xD0\x96 \xF0\x9F\x98\x80 \xFF";  // Cyrillic Zhe, an emoji, a stray byte
    m_Desktop.m_HasText = true;
    EXPECT_FALSE(platform::ClipboardHasFormat("CObject 2.0"));
    // Zhe becomes 16 04, the emoji the surrogate pair 3D D8 00 DE, and the stray byte U+FFFD; with
    // two spaces and the terminator that makes 14 bytes.
    EXPECT_EQ(Get("UnicodeText"),
              Bytes(std::string("\x16\x04 \0\x3D\xD8\x00\xDE \0\xFD\xFF\0\0", 14)));
}

}  // namespace
