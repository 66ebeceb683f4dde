/*
 * Covers searching, counting and cutting substrings in CJString, for 8-bit and 16-bit text and
 * mixtures of both. Searches return a character index, or -1 when there is no match, and compare
 * character values whatever the storage width. The substring methods write into a string given by
 * the caller and return it, sharing the source's buffer when the result is the whole text.
 */
#include "foundation/text/String.h"

#include <gtest/gtest.h>

#include "StringTestSupport.h"

namespace {

TEST(StringSearch, FindCharBothDirections)
{
    struct Case {
        CJString text;
        char16_t ch;
        uint32_t start;
        bool forward;
        int32_t expected;
    };
    // A backward search includes the start position and runs down to index 0: from 3 it passes "a"
    // and "c" and finds "b" at 1. Bytes above 0x7F must compare as unsigned values, or 0xE9 would
    // not match U+00E9. A character beyond 8 bits must not be narrowed before comparing with 8-bit
    // text.
    const Case cases[] = {
        {"abcabc", u'b', 0, true, 1},
        {"abcabc", u'b', 2, true, 4},
        {"abcabc", u'b', 3, false, 1},
        {"abcabc", u'b', 5, false, 4},
        {"abcabc", u'a', 0, false, 0},
        {"abcabc", u'c', 6, true, -1},   // start == length
        {"abcabc", u'c', 6, false, -1},  // also backward
        {"abcabc", u'z', 0, true, -1},
        {"a\xE9", u'\u00E9', 0, true, 1},
        {"a\xE9", u'\u0100', 0, true, -1},
        {u"a\u0100a", u'\u0100', 0, true, 1},
        {u"a\u0100a", u'a', 2, false, 2},
        {"", u'a', 0, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text.FindChar(c.ch, c.start, c.forward), c.expected)
            << testing::PrintToString(c.text) << " start " << c.start << (c.forward ? " forward" : " backward");
}

TEST(StringSearch, CountsCharactersAndLines)
{
    EXPECT_EQ(CJString("a\nb\nc").CountLines(), 3u);
    // The result is one more than the newlines at or after the start. From index 2 only the
    // newline at index 3 remains, which gives 2.
    EXPECT_EQ(CJString("a\nb\nc").CountLines(2), 2u);
    EXPECT_EQ(CJString().CountLines(), 1u);
    EXPECT_EQ(CJString("banana").CountChar(u'a'), 3u);
    EXPECT_EQ(CJString("banana").CountChar(u'a', 4), 1u);
    EXPECT_EQ(CJString(u"\u0100x\u0100").CountChar(u'\u0100'), 2u);
}

TEST(StringSearch, FindAtOrAfterStart)
{
    struct Case {
        const char* name;
        CJString text;
        CJString pattern;
        uint32_t start;
        int32_t expected;
    };
    // An empty pattern matches at the start position, but only while that lies inside the text: 2
    // gives 2, and 4, the length, gives -1.
    const Case cases[] = {
        {"empty pattern at start", "abcd", "", 2, 2},
        {"empty pattern at the end", "abcd", "", 4, -1},
        {"found", "abcdcd", "cd", 0, 2},
        {"found after start", "abcdcd", "cd", 3, 4},
        {"start past the end", "abcd", "a", 9, -1},
        {"not found", "abcd", "ce", 0, -1},
        {"case matters", "abcd", "BC", 0, -1},
        {"wide text, 8-bit pattern", u"x\u0100bc", "bc", 0, 2},
        {"wide text and pattern", u"x\u0100bc", u"\u0100b", 0, 1},
        {"8-bit text, wide pattern", "x\xE9y", u"\u00E9y", 0, 1},
        {"8-bit text, wide pattern beyond bytes", "x\xE9y", u"\u0100", 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text.Find(c.pattern, c.start), c.expected) << c.name;
        // FindChars takes an 8-bit pattern, so the 16-bit rows go through Find alone.
        if (!c.pattern.IsWide()) {
            EXPECT_EQ(c.text.FindChars(c.pattern.GetCString(), c.start), c.expected) << c.name;
        }
    }
}

TEST(StringSearch, FindNoCaseFoldsAsciiLetters)
{
    EXPECT_EQ(CJString("BigShip").FindNoCase("SHIP"), 3);
    // The match begins at index 3, so a search from 4 must miss it.
    EXPECT_EQ(CJString("BigShip").FindNoCase("ship", 4), -1);
    EXPECT_EQ(CJString(u"Big\u0100Ship").FindNoCase("sHiP"), 4);
    EXPECT_EQ(CJString(u"Big\u0100Ship").FindNoCase(u"\u0100S"), 3);
    EXPECT_EQ(CJString("BigShip").FindNoCase(u"GSH"), 2);
    EXPECT_EQ(CJString("abc").FindNoCase("", 1), 1);
    EXPECT_EQ(CJString("\xC9").FindNoCase("\xE9"), -1);  // only ASCII letters fold
}

TEST(StringSubstring, LeftMidRightClampAndShare)
{
    const CJString abc("abc");
    CJString out;
    EXPECT_TRUE(IsNarrowText(abc.Left(out, 2), "ab"));
    // A count beyond the length is clamped to the whole text, which is then shared and not copied.
    // The returned reference is the output itself, so calls can be nested in an expectation.
    EXPECT_EQ(&abc.Left(out, 10), &out);
    EXPECT_EQ(out.GetBufferIdentity(), abc.GetBufferIdentity());
    EXPECT_TRUE(abc.Left(out, 0).IsEmpty());

    EXPECT_TRUE(IsNarrowText(abc.Mid(out, 1), "bc"));
    // A start past the end gives an empty string, just as a start equal to the length does.
    EXPECT_TRUE(abc.Mid(out, 5).IsEmpty());
    EXPECT_TRUE(abc.Mid(out, 3).IsEmpty());
    abc.Mid(out, 0);
    EXPECT_EQ(out.GetBufferIdentity(), abc.GetBufferIdentity());

    // Only two characters remain after index 1, so the count of 10 is cut to 2.
    EXPECT_TRUE(IsNarrowText(abc.MidN(out, 1, 10), "bc"));
    EXPECT_TRUE(IsNarrowText(abc.MidN(out, 1, 1), "b"));
    EXPECT_TRUE(abc.MidN(out, 3, 1).IsEmpty());
    EXPECT_TRUE(abc.MidN(out, 5, 1).IsEmpty());

    EXPECT_TRUE(IsNarrowText(abc.Right(out, 2), "bc"));
    abc.Right(out, 10);
    EXPECT_EQ(out.GetBufferIdentity(), abc.GetBufferIdentity());

    CJString wide(u"\u0100xy");
    EXPECT_TRUE(IsWideText(wide.MidN(out, 0, 2), u"\u0100x"));
    // The part stays 16-bit like its source, although "y" alone would fit in 8 bits.
    EXPECT_TRUE(IsWideText(wide.Right(out, 1), u"y"));
}

TEST(StringSubstring, OutMayBeTheStringItself)
{
    CJString text("abcdef");
    // Source and output are the same object, so the characters must be taken before the old text
    // is replaced. Each step works on the result of the one before: "cdef", then "cde", then "de".
    text.Mid(text, 2);
    EXPECT_TRUE(IsNarrowText(text, "cdef"));
    text.Left(text, 3);
    EXPECT_TRUE(IsNarrowText(text, "cde"));
    text.Right(text, 2);
    EXPECT_TRUE(IsNarrowText(text, "de"));
}

}  // namespace
