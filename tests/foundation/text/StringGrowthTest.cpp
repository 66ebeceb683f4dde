// Appends grow a string's room geometrically and keep its length, while every
// capacity a caller can see stays what an exactly sized buffer would show.
#include "foundation/text/String.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "StringTestSupport.h"

namespace {

// Built from pieces, so that the buffer carries spare room and a length.
CJString Appended(const char* first, const char* second)
{
    CJString text(first);
    text += second;
    return text;
}

TEST(StringGrowth, AOneMegabyteTextReallocatesLogarithmicallyOften)
{
    constexpr uint32_t kLength = 1u << 20;
    CJString text;
    std::string expected;
    const uint64_t start = CJString::GetAppendGrowthCount();
    uint64_t atLastDoubling = start;
    uint64_t atFirstCheck = start;
    uint32_t nextDoubling = 1u << 10;
    for (uint32_t i = 0; i < kLength; ++i) {
        char c = static_cast<char>('a' + i % 26);
        text.AppendChar(c);
        expected += c;
        if (i + 1 == nextDoubling) {
            // Geometric room: at most two growths per doubling of the
            // length, where exact sizing takes one per character.
            uint64_t now = CJString::GetAppendGrowthCount();
            if (nextDoubling > (1u << 10))
                EXPECT_LE(now - atLastDoubling, 2u) << "up to length " << nextDoubling;
            else
                atFirstCheck = now;
            atLastDoubling = now;
            nextDoubling *= 2;
        }
    }
    // Ten doublings from 1 KB on grew the room a few times only, and the
    // whole text took at most two growths per doubling: logarithmic.
    EXPECT_GE(CJString::GetAppendGrowthCount() - atFirstCheck, 5u);
    EXPECT_LE(CJString::GetAppendGrowthCount() - start, 2u * 20);
    ASSERT_EQ(text.GetLength(), kLength);
    EXPECT_EQ(std::memcmp(text.GetCString(), expected.data(), kLength), 0);
    EXPECT_EQ(text.GetCString()[kLength], 0);
    // The capacity seen is that of exactly sized growth.
    EXPECT_EQ(text.GetCharCapacity(), kLength);
}

// Typing: characters inserted one at a time, in the middle and at the ends,
// 8-bit and then 16-bit. The room grows as appends grow it, the stored
// length follows every insert, and the capacity seen is still exact.
TEST(StringGrowth, InsertingCharactersGrowsLikeAppending)
{
    for (const char16_t wideChar : { u'\0', u'\u0100' }) {
        CJString text("ab");
        std::u16string expected = u"ab";
        const uint64_t start = CJString::GetAppendGrowthCount();
        for (uint32_t i = 0; i < 4000; ++i) {
            const uint32_t at = i % 3 == 0 ? 0 : i % 3 == 1 ? uint32_t(expected.size()) : uint32_t(expected.size() / 2);
            const char16_t c = wideChar && i == 2000 ? wideChar : char16_t(u'a' + i % 26);
            text.InsertChar(at, c);
            expected.insert(expected.begin() + at, c);
            ASSERT_EQ(text.GetLength(), expected.size()) << "after insert " << i;
        }
        // Geometric room: a few growths per doubling, not one per character
        // and not none (an exactly sized buffer keeps no length).
        EXPECT_GE(CJString::GetAppendGrowthCount() - start, 5u);
        EXPECT_LE(CJString::GetAppendGrowthCount() - start, 2u * 12);
        if (wideChar)
            EXPECT_TRUE(IsWideText(text, expected.c_str()));
        else
            EXPECT_TRUE(IsNarrowText(text, std::string(expected.begin(), expected.end()).c_str()));
        EXPECT_EQ(text.GetCharCapacity(), expected.size());
        EXPECT_EQ(text.GetAtChecked(uint32_t(expected.size())), 0);
        EXPECT_EQ(text.GetAtChecked(uint32_t(expected.size()) - 1), expected.back());
    }
}

TEST(StringGrowth, CapacitiesSeenAreThoseOfExactSizing)
{
    CJString text("abc");
    EXPECT_EQ(text.GetCharCapacity(), 3u);
    text += "de";
    EXPECT_EQ(text.GetCharCapacity(), 5u);
    text.AppendChar('f');
    EXPECT_EQ(text.GetCharCapacity(), 6u);
    EXPECT_EQ(text.GetFreeCapacity(), 0u);

    // A copy shares; an assignment into the unshared buffer keeps it when it
    // holds the text, as before.
    CJString copy(text);
    EXPECT_EQ(copy.GetCharCapacity(), 6u);
    copy += "g";
    EXPECT_EQ(copy.GetCharCapacity(), 7u);
    EXPECT_TRUE(IsNarrowText(text, "abcdef"));
    text.Clear();
    EXPECT_EQ(text.GetCharCapacity(), 6u);
    text.AssignCharsN("xyz", 3);
    EXPECT_EQ(text.GetCharCapacity(), 6u);
    text.AssignCharsN("1234567", 7);
    EXPECT_EQ(text.GetCharCapacity(), 7u);

    // The formatting reservation: length + estimate (32 per integer).
    CJString formatted("ab");
    formatted.AppendFormat("%d", 5);
    EXPECT_EQ(formatted.GetCharCapacity(), 34u);
    formatted += "x";
    EXPECT_EQ(formatted.GetCharCapacity(), 34u);
    EXPECT_TRUE(IsNarrowText(formatted, "ab5x"));

    CJString wide(u"\u0100");
    wide += "b";
    wide += "c";
    EXPECT_EQ(wide.GetCharCapacity(), 3u);
    EXPECT_TRUE(IsWideText(wide, u"\u0100bc"));

    // Direct writing may use the capacity seen, and the text ends at its
    // first 0 there.
    CJString direct = Appended("ab", "c");
    char* buffer = direct.GetBuffer(5);
    EXPECT_EQ(direct.GetCharCapacity(), 5u);
    std::memcpy(buffer + 3, "de", 2);
    direct.SetLength(-1);
    EXPECT_TRUE(IsNarrowText(direct, "abcde"));
}

TEST(StringGrowth, CopiesOfAGrownStringStayApart)
{
    CJString text = Appended("one", "two");
    CJString copy(text);
    EXPECT_EQ(copy.GetBufferIdentity(), text.GetBufferIdentity());
    copy += "three";
    text += "four";
    EXPECT_TRUE(IsNarrowText(copy, "onetwothree"));
    EXPECT_TRUE(IsNarrowText(text, "onetwofour"));
    EXPECT_EQ(text.GetLength(), 10u);
    EXPECT_EQ(copy.GetLength(), 11u);

    // Each round appends to a copy of the last result while it is still
    // shared: the room follows the text, not the shared buffer's room (which
    // doubled each round would pass 4 GB long before the end).
    CJString chain = Appended("a", "b");
    for (int i = 0; i < 64; ++i) {
        CJString previous(chain);
        chain = previous;
        chain += ":";
        EXPECT_NE(chain.GetBufferIdentity(), previous.GetBufferIdentity());
    }
    EXPECT_EQ(chain.GetLength(), 66u);
    EXPECT_EQ(chain.GetCharCapacity(), 66u);
}

// Text that lies in the string's own buffer, appended with and without
// growth.
TEST(StringGrowth, AppendsOfTheStringsOwnText)
{
    CJString text = Appended("abc", "def");
    text += text.GetCString() + 4;  // room enough: nothing moves
    EXPECT_TRUE(IsNarrowText(text, "abcdefef"));
    for (int i = 0; i < 4; ++i)
        text += text.GetCString();  // doubles: the buffer is replaced
    EXPECT_EQ(text.GetLength(), 128u);
    EXPECT_EQ(std::string(text.GetCString(), 8), "abcdefef");
    EXPECT_EQ(std::string(text.GetCString() + 120), "abcdefef");
    text += text;
    EXPECT_EQ(text.GetLength(), 256u);
}

// Every edit of a grown string, then one more append: the stored length must
// follow whatever the edit did to the text.
TEST(StringGrowth, EditsOfAGrownStringKeepItsLengthRight)
{
    struct Case {
        const char* name;
        std::function<void(CJString&)> edit;
        const char* expected;  // after the edit and appending "Z"
    };
    const Case cases[] = {
        {"nothing", [](CJString&) {}, "Hello World  Z"},
        {"direct write, no SetLength",
         [](CJString& s) { std::strcpy(s.GetBuffer(0), "Hi"); }, "HiZ"},
        {"direct write past the length",
         [](CJString& s) {
             char* p = s.GetBuffer(20);
             std::strcpy(p + 13, "!!!");
             s.SetLength(16);
         },
         "Hello World  !!!Z"},
        {"discarding write", [](CJString& s) { std::strcpy(s.GetBufferDiscard(3), "abc"); }, "abcZ"},
        {"SetLength shorter", [](CJString& s) { s.SetLength(5); }, "HelloZ"},
        {"SetAt within", [](CJString& s) { s.SetAt(0, 'J'); }, "Jello World  Z"},
        {"SetAt 0 cuts", [](CJString& s) { s.SetAt(5, 0); }, "HelloZ"},
        {"SetAt at the terminator runs on",
         [](CJString& s) {
             s.TrimRight();
             s.SetAt(11, '_');
         },
         "Hello World_ Z"},
        {"TrimRight", [](CJString& s) { s.TrimRight(); }, "Hello WorldZ"},
        {"TrimLeft", [](CJString& s) { s.Delete(0, 5); s.TrimLeft(); }, "World  Z"},
        {"Delete", [](CJString& s) { s.Delete(1, 4); }, "H World  Z"},
        {"InsertChar", [](CJString& s) { s.InsertChar(5, ','); }, "Hello, World  Z"},
        {"MakeLower", [](CJString& s) { s.MakeLower(); }, "hello world  Z"},
        {"ReplaceChar", [](CJString& s) { s.ReplaceChar('o', '0'); }, "Hell0 W0rld  Z"},
        {"ReplaceChar to 0", [](CJString& s) { s.ReplaceChar('o', 0); }, "HellZ"},
        {"KeepOnlyChars", [](CJString& s) { s.KeepOnlyChars("lo"); }, "lloolZ"},
        {"StripSuffixNoCase", [](CJString& s) { s.StripSuffixNoCase("LD  "); }, "Hello WorZ"},
        {"StripPrefixNoCase", [](CJString& s) { s.StripPrefixNoCase("hello "); }, "World  Z"},
        {"ReplaceAll", [](CJString& s) { s.ReplaceAllChars("l", CJString("LL")); }, "HeLLLLo WorLLd  Z"},
        {"Clear", [](CJString& s) { s.Clear(); }, "Z"},
        {"AssignCharsN in place", [](CJString& s) { s.AssignCharsN("ab", 2); }, "abZ"},
        {"AppendFormat", [](CJString& s) { s.AppendFormat("%d", 42); }, "Hello World  42Z"},
        {"AppendWithSeparator", [](CJString& s) { s.AppendWithSeparatorChars("|", "x"); }, "Hello World  |xZ"},
        {"AppendPath", [](CJString& s) { s.AppendPathChars("d"); }, "Hello World  /dZ"},
    };
    for (const Case& c : cases) {
        CJString text("Hello");
        text += " ";
        text += "World  ";
        c.edit(text);
        text += "Z";
        EXPECT_TRUE(IsNarrowText(text, c.expected)) << c.name;
        EXPECT_EQ(text.GetLength(), std::strlen(c.expected)) << c.name;
    }
}

TEST(StringGrowth, SixteenBitTextGrowsAlike)
{
    CJString text(u"\u0100");
    std::u16string expected = u"\u0100";
    for (int i = 0; i < 1000; ++i) {
        if (i % 3 == 0) {
            text.AppendRepeatedChar(u'\u0101', 2);
            expected += u"\u0101\u0101";
        } else {
            text.AppendChars("ab");
            expected += u"ab";
        }
    }
    EXPECT_TRUE(IsWideText(text, expected.c_str()));
    EXPECT_EQ(text.GetLength(), expected.size());
    text.SetAt(3, 0);
    text += "z";
    EXPECT_TRUE(IsWideText(text, u"\u0100\u0101\u0101z"));
    text.ConvertToNarrow();
    EXPECT_TRUE(IsNarrowText(text, "***z"));
}

}  // namespace
