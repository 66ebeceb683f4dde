// Measuring, drawing, breaking and laying out text with a font whose glyphs
// are solid boxes of chosen widths, so every position is known exactly:
// letters 10 pixels, space 5, '0' 8, '1' 4, the bullet 6, all 12 high.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "ui/fonts/Font.h"

namespace {

// Each glyph frame and the line height share this value, so without spacing the lines of a text
// drawn at y = 0 start at rows 0, 12 and 24, and one pixel row is enough to probe a line.
constexpr int kBoxHeight = 12;

// Stands in for a real font by overriding only RenderGlyph. Measuring, breaking and drawing are
// the base class's own code, fed with widths that can be added up by hand.
class CBoxFont : public CFont {
public:
    CFontGlyph* RenderGlyph(uint32_t code) override
    {
        // Counted before any return, so a request for a glyph that already exists counts too. The
        // layout cache test depends on this: an unchanged count means no glyph was asked for at
        // all.
        ++m_Lookups;
        if (code > 0xFFFF)
            return nullptr;
        code = MapAllCaps(code);
        CFontGlyph* entry = EnsureGlyphEntry(code);
        // A glyph is built once per font; later requests get the same entry with its frame.
        if (entry->m_pFrame)
            return entry;
        SetLineHeight(kBoxHeight);
        auto* frame = new CFrame;
        // The space gets a frame of its width but is never painted, so it advances the text while
        // FirstColumn and LastColumn see nothing there.
        frame->Create(uint32_t(WidthOf(code)), kBoxHeight, 32);
        // The red level names the glyph, so a drawing shows which one is where.
        if (code != ' ')
            frame->FillWithColor(CColor(code & 0xFF, 0, 0, 255));
        return SetGlyphFrame(code, frame);
    }

    // Takes the code after MapAllCaps. Expected values in the tests are sums of these widths, so
    // changing one means recalculating them.
    static int WidthOf(uint32_t code)
    {
        switch (code) {
        case ' ':
            return 5;
        case '0':
            return 8;
        case '1':
            return 4;
        case CFont::kBulletCode:
            return 6;
        default:
            return 10;
        }
    }

    uint64_t m_Lookups = 0;
};

// The first column of row y drawn in (any glyph, or the glyph of red level
// red when given); -1 when the row is empty.
int FirstColumn(const CFrame& frame, int y, int red = -1)
{
    for (int x = 0; x < frame.GetWidth(); ++x) {
        CColor pixel;
        frame.GetPixelColor(x, y, pixel);
        // Alpha decides whether a pixel was drawn. A glyph's red level is the low byte of its
        // code, so 'a' is found as 97.
        if (pixel.GetAlpha() != 0 && (red < 0 || pixel.GetRed() == red))
            return x;
    }
    return -1;
}

// The result is the last drawn column itself: text filling columns 60 to 99 gives 99, one less
// than its right edge.
int LastColumn(const CFrame& frame, int y)
{
    for (int x = frame.GetWidth() - 1; x >= 0; --x) {
        CColor pixel;
        frame.GetPixelColor(x, y, pixel);
        if (pixel.GetAlpha() != 0)
            return x;
    }
    return -1;
}

// The bit depth is a setting outside the fixture, so it is saved, set to 32 for exact colours and
// put back after each test.
class FontLayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_SavedDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
        m_Target.Create(240, 80, 32);
    }
    void TearDown() override { SetFrameBitDepth(m_SavedDepth); }

    uint32_t m_SavedDepth = 32;
    CBoxFont m_Font;
    CFrame m_Target;
};

// One row per behaviour: what is measured, and what it must be.
struct LayoutCase {
    const char* m_What;
    // Returns a single int, so a case that checks several results packs them as decimal fields,
    // such as start * 1000 + width. The multipliers must stay larger than the values below them.
    std::function<int(CBoxFont&, CFrame&)> m_Measure;
    int m_Expected;
};

// Sets only the width and the bullet indent; indents, margins, spacing and justification keep the
// defaults of CFontLayoutArgs.
CFontLayoutArgs BoxArgs(uint32_t width, int32_t bulletIndent = 0)
{
    CFontLayoutArgs args;
    args.m_Width = width;
    args.m_BulletIndent = bulletIndent;
    return args;
}

TEST_F(FontLayoutTest, LayoutTable)
{
    // The wrapping cases pin a strict limit: a line must be narrower than the width. "aaaaaa bbbb"
    // measures 60 + 5 + 40 = 105, so it breaks at 105 and fits at 106; ten letters fill 100
    // exactly, so a forced cut at 100 takes nine.
    const std::vector<LayoutCase> cases = {
        { "a 40-pixel text centred at x = 100 starts at 80",
          [](CBoxFont& f, CFrame& t) {
              f.DrawString(&t, 100, 0, CJString("abcd"), CFont::kCentered);
              return FirstColumn(t, 0);
          },
          80 },
        { "a 29-pixel text centred at 100 starts at 86 (the half rounded down)",
          [](CBoxFont& f, CFrame& t) {
              // 10 + 10 + 4 + 5 = 29, the trailing space included. Half of that is 14 in whole
              // pixels, and 100 - 14 = 86.
              f.DrawString(&t, 100, 0, CJString("ab1 "), CFont::kCentered);
              return FirstColumn(t, 0) * 1000 + f.GetStringWidth(CJString("ab1 "));
          },
          86 * 1000 + 29 },
        { "right-aligned at 100 ends at 99",
          [](CBoxFont& f, CFrame& t) {
              f.DrawString(&t, 100, 0, CJString("abcd"), CFont::kRight);
              return LastColumn(t, 0);
          },
          99 },
        { "words of 60 and 40 with a 5-pixel space at width 100: two lines",
          [](CBoxFont& f, CFrame&) { return int(f.CountWrappedLines("aaaaaa bbbb", 100)); }, 2 },
        { "... the first line takes the word and its space",
          [](CBoxFont& f, CFrame&) {
              CJString line;
              // The count returned covers the text consumed, six letters and the space, while the
              // line handed back has lost that space and measures 60.
              const uint32_t taken = f.GetLineBreak(CJString("aaaaaa bbbb"), 100, &line, false);
              return int(taken) * 100 + int(f.GetStringWidth(line));
          },
          7 * 100 + 60 },
        { "a line exactly as wide as the maximum does not take the word",
          [](CBoxFont& f, CFrame&) { return int(f.CountWrappedLines("aaaaaa bbbb", 105)); }, 2 },
        { "one pixel more and it does",
          [](CBoxFont& f, CFrame&) { return int(f.CountWrappedLines("aaaaaa bbbb", 106)); }, 1 },
        { "a word wider than the width is not cut unless allowed",
          [](CBoxFont& f, CFrame&) { return int(f.GetLineBreak(CJString("aaaaaaaaaaaa"), 100, nullptr, false)); },
          0 },
        { "... and cut below the width when allowed",
          [](CBoxFont& f, CFrame&) { return int(f.GetLineBreak(CJString("aaaaaaaaaaaa"), 100, nullptr, true)); },
          9 },
        { "a line feed ends the line and is taken, trailing blanks trimmed",
          [](CBoxFont& f, CFrame&) {
              CJString line;
              // Six characters are consumed: two letters, space, tab, carriage return and line
              // feed. Only "ab" is left in the line, giving 602.
              const uint32_t taken = f.GetLineBreak(CJString("ab \t\r\ncd"), 200, &line, false);
              return int(taken) * 100 + int(line.GetLength());
          },
          6 * 100 + 2 },
        { "with the digit 0 as cell character every character advances by the width of 0",
          [](CBoxFont& f, CFrame& t) {
              // The 8-pixel cells start at 10, 18 and 26. The first '1' therefore starts at 12,
              // the 'a' at 17, and the last '1' covers 28 to 31.
              f.DrawString(&t, 10, 0, CJString("1a1"), CFont::kLeft, '0');
              // '1' (4 wide) centred in its 8-pixel cell, 'a' (10 wide) at
              // -1 in the next, the last '1' at 2 in the third.
              return FirstColumn(t, 0, '1') * 10000 + FirstColumn(t, 0, 'a') * 100 + LastColumn(t, 0);
          },
          12 * 10000 + 17 * 100 + (10 + 16 + 2 + 3) },
        { "a paragraph starting with U+2022 starts its later lines at the bullet indent",
          [](CBoxFont& f, CFrame& t) {
              // Bullet, space, "aaaa", space and "bbbb" take 6 + 5 + 40 + 5 + 40 = 96 pixels, so
              // only "cccc" moves to the second line.
              const char16_t text[] = u"\u2022 aaaa bbbb cccc";
              int32_t y = 0;
              const int lines = f.DrawTextInBounds(&t, 0, y, CJString(text), BoxArgs(100, 20));
              return lines * 10000 + FirstColumn(t, 0) * 100 + FirstColumn(t, kBoxHeight);
          },
          2 * 10000 + 0 * 100 + 20 },
        { "without the bullet the later lines start at the next indent",
          [](CBoxFont& f, CFrame& t) {
              int32_t y = 0;
              // "aaaa bbbb" takes 85 pixels and "cccc" starts the second line. A bullet indent of
              // 20 is passed but must have no effect here.
              f.DrawTextInBounds(&t, 0, y, CJString("aaaa bbbb cccc dddd"), BoxArgs(100, 20));
              return FirstColumn(t, kBoxHeight);
          },
          0 },
        { "an empty text is one empty line",
          [](CBoxFont& f, CFrame& t) {
              // Starting at 5 shows that y is moved on from its incoming value, to 17, even though
              // nothing is drawn. The last digit is 1 when row 5 is blank.
              int32_t y = 5;
              const int lines = f.DrawTextInBounds(&t, 0, y, CJString(""), BoxArgs(100));
              return lines * 1000 + y * 10 + (FirstColumn(t, 5) < 0 ? 1 : 0);
          },
          1 * 1000 + (5 + kBoxHeight) * 10 + 1 },
        { "two line feeds give an empty line between paragraphs",
          [](CBoxFont& f, CFrame& t) {
              int32_t y = 0;
              const int lines = f.DrawTextInBounds(&t, 0, y, CJString("ab\n\ncd"), BoxArgs(100));
              return lines * 1000 + (FirstColumn(t, kBoxHeight) < 0 ? 100 : 0) + FirstColumn(t, 2 * kBoxHeight);
          },
          3 * 1000 + 100 + 0 },
        { "layout height: lines x text height + (lines - 1) x spacing",
          [](CBoxFont& f, CFrame&) {
              CFontLayoutArgs args = BoxArgs(100);
              args.m_Spacing = 3;
              return f.GetLayoutHeight(CJString("aaaa bbbb cccc"), args);
          },
          2 * kBoxHeight + 3 },
        { "layout width: centred lines reach the middle of the box plus half the text",
          [](CBoxFont& f, CFrame&) {
              // Indent and margin leave 80 pixels, whose middle lies at 10 + 40 = 50. Half the
              // text adds 20, so the width is 70 and includes the blank part on the left.
              CFontLayoutArgs args = BoxArgs(100);
              args.m_FirstJustification = args.m_NextJustification = CFont::kCentered;
              args.m_FirstIndent = 10;
              args.m_FirstRightMargin = 10;
              return f.GetLayoutWidth(CJString("abcd"), args);
          },
          10 + (40 + 80) / 2 },
        { "a right-aligned first line is drawn against its right margin",
          [](CBoxFont& f, CFrame& t) {
              // The box spans 30 to 130; a margin of 15 puts the right edge at 115, so the last
              // drawn column is 114.
              CFontLayoutArgs args = BoxArgs(100);
              args.m_FirstJustification = CFont::kRight;
              args.m_FirstRightMargin = 15;
              int32_t y = 0;
              f.DrawTextInBounds(&t, 30, y, CJString("abcd"), args);
              return LastColumn(t, 0);
          },
          30 + 100 - 15 - 1 },
        { "a first line too narrow for anything is an empty line",
          [](CBoxFont& f, CFrame& t) {
              CFontLayoutArgs args = BoxArgs(100);
              // Only 5 of the 100 pixels remain, less than one letter. The first line still counts
              // and takes its height, and "abcd" follows at the next indent.
              args.m_FirstIndent = 95;
              int32_t y = 0;
              const int lines = f.DrawTextInBounds(&t, 0, y, CJString("abcd"), args);
              return lines * 100 + FirstColumn(t, kBoxHeight);
          },
          2 * 100 + 0 },
        { "a box narrower than its indents ends the paragraph without a line",
          [](CBoxFont& f, CFrame&) {
              CFontLayoutArgs args = BoxArgs(10);
              // Both indents must exceed the width: with only the first one too large, the text
              // would move to the next line as in the case above.
              args.m_FirstIndent = args.m_NextIndent = 30;
              int32_t y = 0;
              return f.DrawTextInBounds(nullptr, 0, y, CJString("abcd"), args);
          },
          0 },
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.m_What);
        // A new font and target for each case keep drawn pixels, glyphs and remembered layouts
        // from reaching the next one.
        CBoxFont font;
        CFrame target;
        target.Create(240, 80, 32);
        EXPECT_EQ(c.m_Measure(font, target), c.m_Expected);
    }
}

TEST_F(FontLayoutTest, LayoutCacheAnswersWithoutTouchingGlyphsUntilTextOrArgumentsChange)
{
    CJString text("aaaa bbbb cccc");
    const CFontLayoutArgs args = BoxArgs(100);
    EXPECT_EQ(m_Font.GetLayoutHeight(text, args), 2 * kBoxHeight);
    const uint64_t lookups = m_Font.m_Lookups;
    EXPECT_EQ(m_Font.GetLayoutHeight(text, args), 2 * kBoxHeight);
    // Width and height come from the same remembered layout, so asking for the other measure needs
    // no glyph either.
    EXPECT_EQ(m_Font.GetLayoutWidth(text, args), 85);  // "aaaa bbbb", its space trimmed
    EXPECT_EQ(m_Font.m_Lookups, lookups);

    // The same object with other content, another object with the same
    // content, and other arguments are all laid out again.
    text = "aaaa bbbb cccc dddd eeee";
    EXPECT_EQ(m_Font.GetLayoutHeight(text, args), 3 * kBoxHeight);
    EXPECT_GT(m_Font.m_Lookups, lookups);
    // A new count is taken before each variation; compared with the first one, the later checks
    // would pass on the strength of the edit alone.
    const uint64_t afterEdit = m_Font.m_Lookups;
    const CJString copy(text);
    EXPECT_EQ(m_Font.GetLayoutHeight(copy, args), 3 * kBoxHeight);
    EXPECT_GT(m_Font.m_Lookups, afterEdit);
    const uint64_t afterCopy = m_Font.m_Lookups;
    CFontLayoutArgs spaced = args;
    // Three lines have two gaps, so the height is 36 + 8 = 44.
    spaced.m_Spacing = 4;
    EXPECT_EQ(m_Font.GetLayoutHeight(copy, spaced), 3 * kBoxHeight + 2 * 4);
    EXPECT_GT(m_Font.m_Lookups, afterCopy);
}

TEST_F(FontLayoutTest, WrapTextJoinsLinesWithLineFeeds)
{
    CJString out;
    m_Font.WrapText(out, CJString("aaaaaa bbbb cc\ndd  "), 100, false);
    EXPECT_STREQ(out.GetCString(), "aaaaaa\nbbbb cc\ndd\n");
    // With the last argument true the blanks at line ends stay, and the expected text also has a
    // space before "dd".
    m_Font.WrapText(out, CJString("aaaaaa bbbb cc\ndd  "), 100, true);
    EXPECT_STREQ(out.GetCString(), "aaaaaa \nbbbb cc\n dd  \n");
    // Nothing fits: the text is kept as one line instead of vanishing.
    m_Font.WrapText(out, CJString("abc"), 5, false);
    EXPECT_STREQ(out.GetCString(), "abc\n");
    EXPECT_EQ(m_Font.CountWrappedLines("abc", 5), 1u);
    // Counting gives no line for an empty text, whereas DrawTextInBounds counts one.
    EXPECT_EQ(m_Font.CountWrappedLines("", 100), 0u);
}

TEST_F(FontLayoutTest, MultiLineAndWrappedDrawingAdvanceByTextHeightPlusSpacing)
{
    int32_t outY = 0;
    m_Font.DrawMultiLineString(&m_Target, 0, 1, CJString("ab\n\ncd"), 3, CFont::kLeft, &outY);
    // The empty middle line takes a full step, and spacing is added after the last line too: 1 + 3
    // * 15 = 46.
    EXPECT_EQ(outY, 1 + 3 * (kBoxHeight + 3));
    EXPECT_EQ(FirstColumn(m_Target, 1), 0);
    EXPECT_EQ(FirstColumn(m_Target, 1 + kBoxHeight + 3), -1);
    EXPECT_EQ(FirstColumn(m_Target, 1 + 2 * (kBoxHeight + 3)), 0);
    EXPECT_EQ(m_Font.GetMultiLineWidth(CJString("ab\nabcd\nc")), 40);

    CFrame wrapped;
    wrapped.Create(240, 80, 32);
    // Leading spaces of each line are skipped.
    EXPECT_EQ(m_Font.DrawWrappedTextChars(&wrapped, 7, 0, "   aaaa bbbb    cccc", 100, 1, CFont::kLeft),
        2 * (kBoxHeight + 1));
    // Had the three leading spaces been kept, the first letter would start at 7 + 15 = 22.
    EXPECT_EQ(FirstColumn(wrapped, 0), 7);
    EXPECT_EQ(FirstColumn(wrapped, kBoxHeight + 1), 7);
    EXPECT_EQ(m_Font.DrawWrappedText(nullptr, 0, 0, CJString(""), 100, 1, CFont::kLeft), 0);

    CFrame number;
    number.Create(240, 20, 32);
    // "1010" measures 4 + 8 + 4 + 8 = 24 pixels.
    m_Font.DrawNumber(&number, 50, 0, 1010, CFont::kRight);
    EXPECT_EQ(FirstColumn(number, 0), 50 - 24);
}

} // namespace
