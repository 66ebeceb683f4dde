/*
 * Checks the editing methods of a string class: appending, inserting, replacing, trimming and
 * filtering. The text is 8-bit or 16-bit and copies can share a buffer, so the tests look at width
 * and buffer identity as well as content. Many tests chain edits on one object, and each
 * expectation builds on the text left by the step before, so the order of the lines matters.
 * Several cases pass a string, or a pointer into its buffer, to its own method.
 */
#include "foundation/text/String.h"

#include <gtest/gtest.h>

#include "StringTestSupport.h"

namespace {

TEST(StringAppend, WidthFollowsTheWiderText)
{
    CJString text("ab");
    text += "cd";
    EXPECT_TRUE(IsNarrowText(text, "abcd"));
    // U+0100 does not fit in 8 bits, so the whole text becomes wide.
    text += CJString(u"\u0100");
    EXPECT_TRUE(IsWideText(text, u"abcd\u0100"));
    // The byte must widen as unsigned, to U+00E9; a signed char would turn into U+FFE9.
    text.AppendChars("\xE9");
    EXPECT_TRUE(IsWideText(text, u"abcd\u0100\u00E9"));
    text.AppendChar('!');
    EXPECT_TRUE(IsWideText(text, u"abcd\u0100\u00E9!"));

    CJString repeated("x");
    // The argument is a 16-bit character, but '-' fits in 8 bits, so the text stays narrow.
    repeated.AppendRepeatedChar(u'-', 2);
    EXPECT_TRUE(IsNarrowText(repeated, "x--"));
    repeated.AppendRepeatedChar(u'\u0101', 1);
    EXPECT_TRUE(IsWideText(repeated, u"x--\u0101"));
    repeated.AppendRepeatedChar(u'z', 0);
    EXPECT_TRUE(IsWideText(repeated, u"x--\u0101"));

    // An empty string takes appended 8-bit text by assignment, so it turns
    // 8-bit again; appended strings are shared.
    CJString wideEmpty(u"");
    wideEmpty.AppendCharsN("abc", 2);
    EXPECT_TRUE(IsNarrowText(wideEmpty, "ab"));
    CJString empty;
    CJString other("shared");
    // Appending to an empty string takes over the other buffer instead of copying the characters.
    empty += other;
    EXPECT_EQ(empty.GetBufferIdentity(), other.GetBufferIdentity());
}

TEST(StringAppend, CountsNullsAndStops)
{
    CJString text("a");
    text.AppendChars(nullptr);
    text.AppendCharsN("bc\0de", 5);  // stops at the 0
    EXPECT_TRUE(IsNarrowText(text, "abc"));
    // Adds nothing: a stored 0 would stand between "abc" and the "d" appended next.
    text.AppendChar('\0');
    text.AppendCharsNoNullCheck("d");
    EXPECT_TRUE(IsNarrowText(text, "abcd"));

    CJString left("x");
    // Takes only the leftmost characters of the argument: one here, then all three of "123" as the
    // count of 10 is clamped.
    left.AppendLeftOf(CJString("yz"), 1);
    left.AppendLeftOf(CJString("123"), 10);  // clamped
    left.AppendLeftOf(CJString("q"), 0);
    EXPECT_TRUE(IsNarrowText(left, "xy123"));
    left.AppendLeftOf(CJString(u"\u0100\u0101"), 1);
    EXPECT_TRUE(IsWideText(left, u"xy123\u0100"));
}

TEST(StringAppend, SourceInsideTheStringItself)
{
    CJString text("abc");
    text += text;
    EXPECT_TRUE(IsNarrowText(text, "abcabc"));
    // The buffer is unique and full: making room frees the text's own copy.
    text.AppendChars(text.GetCString() + 3);
    EXPECT_TRUE(IsNarrowText(text, "abcabcabc"));
    // Offset 6 is the last "abc" of nine characters. The source lies in the buffer that has to
    // grow, so its text must be secured before that buffer is released.
    text.AppendWithSeparatorChars(", ", text.GetCString() + 6);
    EXPECT_TRUE(IsNarrowText(text, "abcabcabc, abc"));
    // Offset 11 is the "abc" after the comma and space, and the path form puts a '/' in front of
    // it.
    text.AppendPathChars(text.GetCString() + 11);
    EXPECT_TRUE(IsNarrowText(text, "abcabcabc, abc/abc"));
}

TEST(StringAppend, SeparatorOnlyBetweenTwoNonEmptyTexts)
{
    struct Case {
        const char* start;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"", "x", "x"},
        {"a", "x", "a, x"},
        {"a", "", "a"},
        {"a", nullptr, "a"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        CJString chars(c.start);
        chars.AppendWithSeparatorChars(", ", c.text);
        EXPECT_TRUE(IsNarrowText(chars, c.expected)) << c.start << " + " << (c.text ? c.text : "null");
        CJString string(c.start);
        // The row with a null text builds a string from a null pointer, which must behave as
        // empty.
        string.AppendWithSeparator(", ", CJString(c.text));
        EXPECT_TRUE(IsNarrowText(string, c.expected)) << c.start << " + " << (c.text ? c.text : "null");
    }
    CJString wide("a");
    // A null separator adds nothing, but the texts are still joined and the result widens.
    wide.AppendWithSeparator(nullptr, CJString(u"\u0100"));
    EXPECT_TRUE(IsWideText(wide, u"a\u0100"));
}

TEST(StringEdit, InsertDeleteAndReplaceRange)
{
    CJString text("ace");
    // The character goes in front of the given index: "ace" becomes "abce".
    text.InsertChar(1, u'b');
    text.InsertChar(99, u'f');  // clamped to the end
    EXPECT_TRUE(IsNarrowText(text, "abcef"));
    text.InsertChar(3, u'\u0100');
    EXPECT_TRUE(IsWideText(text, u"abc\u0100ef"));

    CJString removed("abcdef");
    removed.Delete(1, 2);
    EXPECT_TRUE(IsNarrowText(removed, "adef"));
    // The count is cut off at the end of the text.
    removed.Delete(2, 100);
    EXPECT_TRUE(IsNarrowText(removed, "ad"));
    // A start past the end and a count of 0 both leave the text alone.
    removed.Delete(5, 1);
    removed.Delete(0, 0);
    EXPECT_TRUE(IsNarrowText(removed, "ad"));

    struct Case {
        uint32_t start;
        uint32_t count;
        const char* with;
        const char* expected;
    };
    // The result is the text before start, the new text, then what follows start + count: for 1
    // and 2, "a" + "XY" + "def". The count of 100 must not run past the end.
    const Case cases[] = {
        {1, 2, "XY", "aXYdef"},
        {0, 0, ">", ">abcdef"},
        {4, 100, "!", "abcd!"},    // the tail is empty past the end
        {9, 1, "!", "abcdef!"},    // start clamped to the length
        {2, 2, "", "abef"},
    };
    for (const Case& c : cases) {
        CJString replaced("abcdef");
        replaced.ReplaceRange(c.start, c.count, CJString(c.with));
        EXPECT_TRUE(IsNarrowText(replaced, c.expected)) << c.start << "," << c.count;
    }
    CJString self("ab");
    // The replacement is the string being edited, so its old text must survive until the result is
    // built: "a" + "ab" + "b".
    self.ReplaceRange(1, 0, self);
    EXPECT_TRUE(IsNarrowText(self, "aabb"));
}

TEST(StringEdit, ReplaceFirst)
{
    CJString text("one two two");
    EXPECT_TRUE(text.ReplaceFirst("two", "2"));
    EXPECT_TRUE(IsNarrowText(text, "one 2 two"));
    EXPECT_TRUE(text.ReplaceFirstChars("two", CJString(u"\u0100")));
    EXPECT_TRUE(IsWideText(text, u"one 2 \u0100"));
    // The last argument is where the search starts; "one" stands at 0 and is not found from 1.
    EXPECT_FALSE(text.ReplaceFirst("one", "1", 1));
    // An empty search text matches nothing, so there is no replacement.
    EXPECT_FALSE(text.ReplaceFirst("", "x"));

    CJString removed("a-b-c");
    // Starting at 2 skips the first '-' and finds the one at 3. A null replacement removes it.
    EXPECT_TRUE(removed.ReplaceFirstCharsWithChars("-", nullptr, 2));
    EXPECT_TRUE(IsNarrowText(removed, "a-bc"));
    EXPECT_FALSE(removed.ReplaceFirstCharsWithChars("zz", "y"));
}

TEST(StringEdit, ReplaceAllNeverSearchesInsertedText)
{
    struct Case {
        const char* text;
        const char* what;
        const char* with;
        uint32_t start;
        bool ignoreCase;
        uint32_t count;
        const char* expected;
    };
    // In the first row each "a" becomes "aa" and the search goes on behind the inserted text;
    // searching that text again would not come to an end. In the third row the start of 2 leaves
    // the '.' at 1 alone and replaces the one at 3.
    const Case cases[] = {
        {"aaa", "a", "aa", 0, false, 3, "aaaaaa"},
        {"a.b.c", ".", "", 0, false, 2, "abc"},
        {"a.b.c", ".", "/", 2, false, 1, "a.b/c"},
        {"abc", "", "x", 0, false, 0, "abc"},
        {"abc", "d", "x", 0, false, 0, "abc"},
        {"Ab aB", "ab", "x", 0, false, 0, "Ab aB"},
        {"Ab aB", "ab", "x", 0, true, 2, "x x"},
    };
    for (const Case& c : cases) {
        CJString text(c.text);
        // The return value is the number of replacements made, 0 when the text stays as it was.
        uint32_t count = c.ignoreCase ? text.ReplaceAllNoCase(c.what, c.with, c.start)
                                      : text.ReplaceAll(c.what, c.with, c.start);
        EXPECT_EQ(count, c.count) << c.text << " " << c.what;
        EXPECT_TRUE(IsNarrowText(text, c.expected)) << c.text << " " << c.what;
    }
    CJString chars("x+y+z");
    EXPECT_EQ(chars.ReplaceAllChars("+", CJString(u"\u2022")), 2u);
    EXPECT_TRUE(IsWideText(chars, u"x\u2022y\u2022z"));
    CJString self("ab");
    // The string is searched text, search text and replacement at once, so all three must be read
    // before it changes.
    EXPECT_EQ(self.ReplaceAll(self, self), 1u);
    EXPECT_TRUE(IsNarrowText(self, "ab"));
}

TEST(StringTrim, WhitespaceIsTabSpaceReturnAndLineFeed)
{
    struct Case {
        const char* text;
        const char* left;
        const char* right;
        uint32_t leading;
        bool allWhitespace;
    };
    // Each trim works on its own end only, and the space between "a" and "b" stays. An empty text
    // counts as all whitespace, with no leading characters.
    const Case cases[] = {
        {"  a b \t", "a b \t", "  a b", 2, false},
        {"\r\n\tx\n", "x\n", "\r\n\tx", 3, false},
        {"x", "x", "x", 0, false},
        {" \t\r\n", "", "", 4, true},
        {"", "", "", 0, true},
        {"\va\f", "\va\f", "\va\f", 0, false},  // vertical tab and form feed are not in the set
    };
    for (const Case& c : cases) {
        CJString left(c.text);
        left.TrimLeft();
        EXPECT_TRUE(IsNarrowText(left, c.left)) << testing::PrintToString(c.text);
        CJString right(c.text);
        right.TrimRight();
        EXPECT_TRUE(IsNarrowText(right, c.right)) << testing::PrintToString(c.text);
        CJString text(c.text);
        EXPECT_EQ(text.CountLeadingWhitespace(), c.leading) << testing::PrintToString(c.text);
        EXPECT_EQ(text.IsAllWhitespace(), c.allWhitespace) << testing::PrintToString(c.text);
        EXPECT_EQ(text.HasNonWhitespace(), !c.allWhitespace) << testing::PrintToString(c.text);
    }

    CJString wide(u" \u3000x\u3000 ");  // an ideographic space is not whitespace here
    wide.TrimLeft();
    wide.TrimRight();
    EXPECT_TRUE(IsWideText(wide, u"\u3000x\u3000"));
}

TEST(StringTrim, UntouchedTextKeepsSharing)
{
    CJString original("abc");
    CJString copy(original);
    // None of the calls down to the last strip finds anything to change. Each must notice that
    // before it makes the buffer its own, or the copy would stop sharing with the original.
    copy.TrimLeft();
    copy.TrimRight();
    copy.MakeLower();
    copy.ReplaceChar('z', 'y');
    copy.KeepOnlyChars("abc");
    copy.StripSuffixNoCase("x");
    copy.StripPrefixNoCase("x");
    EXPECT_EQ(copy.GetBufferIdentity(), original.GetBufferIdentity());
}

TEST(StringTrim, CaseAndCharacterFilters)
{
    // Only the ASCII letters fold; byte 0xC9 keeps its value.
    CJString text("MiXed \xC9");
    text.MakeLower();
    EXPECT_TRUE(IsNarrowText(text, "mixed \xC9"));
    CJString wide(u"AB\u0100c");
    wide.MakeLower();
    EXPECT_TRUE(IsWideText(wide, u"ab\u0100c"));

    CJString replaced("a/b/c");
    replaced.ReplaceChar('/', '\\');
    EXPECT_TRUE(IsNarrowText(replaced, "a\\b\\c"));
    CJString wideReplaced(u"a/\u0100/");
    wideReplaced.ReplaceChar('/', '.');
    EXPECT_TRUE(IsWideText(wideReplaced, u"a.\u0100."));

    CJString digits(u"1\u01002x3");
    digits.KeepOnlyChars("0123456789");
    EXPECT_TRUE(IsNarrowText(digits, "123"));
    CJString starred(u"a\u0100");
    starred.KeepOnlyChars("*");  // narrowing turns U+0100 into '*'
    EXPECT_TRUE(IsNarrowText(starred, "*"));
}

TEST(StringTrim, PrefixAndSuffixIgnoreCase)
{
    struct Case {
        const char* text;
        const char* affix;
        bool prefixStripped;
        const char* afterPrefix;
        bool suffixStripped;
        const char* afterSuffix;
    };
    // As with the plain character functions, an empty prefix counts as stripped and an empty
    // suffix does not. When nothing is stripped, the text must come back unchanged, case included.
    const Case cases[] = {
        {"data/x.TGA", "DATA/", true, "x.TGA", false, "data/x.TGA"},
        {"picture.TGA", ".tga", false, "picture.TGA", true, "picture"},
        {"abc", "", true, "abc", false, "abc"},
        {"ab", "abc", false, "ab", false, "ab"},
        {"abc", "abc", true, "", true, ""},
    };
    for (const Case& c : cases) {
        CJString prefixed(c.text);
        EXPECT_EQ(prefixed.StripPrefixNoCase(c.affix), c.prefixStripped) << c.text << " " << c.affix;
        EXPECT_TRUE(IsNarrowText(prefixed, c.afterPrefix)) << c.text << " " << c.affix;
        // A fresh copy, because the prefix test has already edited the first one.
        CJString suffixed(c.text);
        EXPECT_EQ(suffixed.StripSuffixNoCase(c.affix), c.suffixStripped) << c.text << " " << c.affix;
        EXPECT_TRUE(IsNarrowText(suffixed, c.afterSuffix)) << c.text << " " << c.affix;
    }
    // The affix may differ in width from the text: an 8-bit prefix and a 16-bit suffix both come
    // off the wide string, and the rest stays wide.
    CJString wide(u"Pre\u0100.Ext");
    EXPECT_TRUE(wide.StripPrefixNoCaseString(CJString("pRE")));
    EXPECT_TRUE(wide.StripSuffixNoCaseString(CJString(u".eXT")));
    EXPECT_TRUE(IsWideText(wide, u"\u0100"));
    // A null suffix fails in the same way as an empty one.
    EXPECT_FALSE(wide.StripSuffixNoCase(nullptr));
}

}  // namespace
