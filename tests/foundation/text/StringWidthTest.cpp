/*
 * Checks how CJString moves between 8-bit and 16-bit text. Direct conversion comes first, then the
 * UNICODE-HEX escape that carries 16-bit text through 8-bit files, and last the decoding that
 * restores it. Encoding and decoding are also run one after the other, so both must agree on digit
 * order and on where an escape ends.
 */
#include "foundation/text/String.h"

#include <gtest/gtest.h>

#include "StringTestSupport.h"

namespace {

TEST(StringWidth, ConvertBetweenWidths)
{
    CJString text("a\xE9");
    text.ConvertToWide();
    EXPECT_TRUE(IsWideText(text, u"a\u00E9"));
    EXPECT_EQ(text.GetCharCapacity(), 2u);
    EXPECT_TRUE(text.IsNarrowable());
    text.ConvertToNarrow();
    EXPECT_TRUE(IsNarrowText(text, "a\xE9"));

    // U+0100 has no 8-bit form, so narrowing loses it and puts '*' in its place. IsNarrowable
    // tells beforehand whether that would happen.
    CJString wide(u"x\u0100");
    EXPECT_FALSE(wide.IsNarrowable());
    wide.ConvertToNarrow();
    EXPECT_TRUE(IsNarrowText(wide, "x*"));
    EXPECT_TRUE(CJString("\xFF").IsNarrowable());
}

TEST(StringWidth, EightBitTextForFiles)
{
    struct Case {
        const char* name;
        CJString text;
        const char* expected;
    };
    // An escape holds four hex digits per character, low byte first: U+03A9 becomes A9 then 03.
    // One character above 0xFF puts the whole text into the escape, so the 'a' of the last case
    // appears as 6100.
    const Case cases[] = {
        {"8-bit stays", "plain", "plain"},
        {"narrowable 16-bit", u"AB", "AB"},
        {"narrowable above 127", u"\u00E9", "\xE9"},
        {"omega", u"\u03A9", "UNICODE-HEX<A903>"},
        {"low byte first", u"\u0100", "UNICODE-HEX<0001>"},
        {"every character escaped", u"a\u0100", "UNICODE-HEX<61000001>"},
    };
    for (const Case& c : cases) {
        CJString out("stale");
        EXPECT_TRUE(IsNarrowText(c.text.ToEightBitText(out), c.expected)) << c.name;
    }
    CJString plain("plain");
    CJString out;
    plain.ToEightBitText(out);
    // 8-bit text needs no conversion, so the output shares the source's buffer.
    EXPECT_EQ(out.GetBufferIdentity(), plain.GetBufferIdentity());

    CJString self(u"\u03A9\u03A9");
    // Output and source are one object here, so the source must be read before the output replaces
    // it.
    self.ToEightBitText(self);
    EXPECT_TRUE(IsNarrowText(self, "UNICODE-HEX<A903A903>"));
}

TEST(StringWidth, DecodeRestoresEscapedText)
{
    struct Case {
        const char* name;
        const char* text;
        const char16_t* expected;
    };
    // Digits are taken in groups of four. In "A9030" the first four give U+03A9 and the lone 0 is
    // dropped. Even an empty escape turns the text 16-bit.
    const Case cases[] = {
        {"omega", "UNICODE-HEX<A903>", u"\u03A9"},
        {"between 8-bit text", "x UNICODE-HEX<A903> y", u"x \u03A9 y"},
        {"two escapes", "UNICODE-HEX<0001>-UNICODE-HEX<0101>", u"\u0100-\u0101"},
        {"lower-case digits", "UNICODE-HEX<a903>", u"\u03A9"},
        {"odd digits ignored", "UNICODE-HEX<A9030>z", u"\u03A9z"},
        {"empty escape", "aUNICODE-HEX<>b", u"ab"},
    };
    for (const Case& c : cases) {
        CJString text(c.text);
        text.DecodeUnicodeHexEscapes();
        EXPECT_TRUE(IsWideText(text, c.expected)) << c.name;
    }

    // The text around the escape has angle brackets of its own, so decoding must find the exact
    // prefix and its closing '>'.
    for (const CJString& original : {CJString(u"\u0100"), CJString(u"a\u03A9b\u2022")}) {
        CJString encoded;
        original.ToEightBitText(encoded);
        CJString framed("<<");
        framed += encoded;
        framed += ">>";
        framed.DecodeUnicodeHexEscapes();
        CJString expected("<<");
        expected += original;
        expected += ">>";
        EXPECT_EQ(framed, expected);
    }
}

TEST(StringWidth, DecodeLeavesOtherTextAlone)
{
    // An escape without its closing '>' or with a lower-case prefix is ordinary text and must stay
    // 8-bit.
    for (const char* text : {"UNICODE-HEX<A903", "no escape", "unicode-hex<A903>", ""}) {
        CJString decoded(text);
        decoded.DecodeUnicodeHexEscapes();
        EXPECT_TRUE(IsNarrowText(decoded, text)) << text;
    }
    CJString wide(u"UNICODE-HEX<A903>");
    wide.DecodeUnicodeHexEscapes();
    EXPECT_TRUE(IsWideText(wide, u"UNICODE-HEX<A903>"));
}

}  // namespace
