/*
 * Exercises the colour, point, string and list properties of CTestValueRecord in their text,
 * binary and message forms. A test looks a property up by name in the class info, writes a field
 * of m_Record through it, and reads the result into m_Other or compares the exact bytes. Several
 * properties often share one stream, so reads must follow the order of the writes, after a rewind
 * or a delivery to a second buffer. Other cases feed in short or damaged data, or text the reader
 * could mistake. The running game and the current source file name are global, so tests that
 * change them set them again before they end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/lists/VirtualArray.h"
#include "foundation/system/FrameworkServices.h"
#include "objects/files/ObjectTextReader.h"
#include "objects/messages/BitMessageBuffer.h"
#include "objects/properties/ColorProperty.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/StringProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/PropertyTreeVisitor.h"
#include "objects/support/ObjectTestSupport.h"
#include "objects/support/ValueTestClasses.h"

namespace {

// T must be the type the property was declared with, because the cast is unchecked.
template <class T> const T& PropertyNamed(const char* name)
{
    const CProperty* property = CTestValueRecord::SGetClassInfo()->FindProperty(name);
    EXPECT_NE(property, nullptr) << name;
    return *static_cast<const T*>(property);
}

// The text is copied into a std::string so that it outlives the local CJString and compares by
// content.
std::string TextOf(const CProperty& property, const void* object)
{
    CJString text;
    property.GetValueText(object, text);
    return text.GetCString();
}

std::string BytesOf(CMemoryObjectStream& stream)
{
    return stream.GetText();
}

// The bytes written by one property, read back from the start.
CMemoryObjectStream& Rewound(CMemoryObjectStream& stream)
{
    stream.Seek(0);
    return stream;
}

// Moves what one buffer wrote into a second one, as a peer receives it.
void Deliver(const CBitMessageBuffer& from, CBitMessageBuffer& to)
{
    to.SetData(from.GetData(), from.GetSize());
}

// Keeps the programming errors a save reports so that a test can count them and look at their
// wording.
class CRecordingGame : public IRunningGame {
public:
    bool IsFeatureEnabled(const char*) override { return false; }
    void ReportProgrammingError(const CJString& text) override { m_Errors.push_back(text.GetCString()); }
    void ReportDataProblem(const CJString&) override { }
    std::vector<std::string> m_Errors;
};

class ValuePropertyTest : public testing::Test {
protected:
    // m_Record alone is reset to the declared defaults; m_Other stays as constructed and serves as
    // the target of reads.
    void SetUp() override { m_Record.ResetToDefaults(); }
    CTestValueRecord m_Record;
    CTestValueRecord m_Other;
};

} // namespace

// --- colours -------------------------------------------------------------------------------------

TEST_F(ValuePropertyTest, ColourTextForms)
{
    const auto& fill = PropertyNamed<CColorProperty>("Fill Color"); // with alpha
    const auto& text = PropertyNamed<CColorProperty>("Text Color"); // without
    // Both defaults are opaque, but the alpha shows just in the four-number form.
    EXPECT_EQ(TextOf(fill, &m_Record), "0,0,0,255");
    EXPECT_EQ(TextOf(text, &m_Record), "255,255,255");

    struct Case {
        const CColorProperty* property;
        const char* text;
        int red, green, blue, alpha;
        const char* written;
    };
    // The cases run in order on the same record, so they also show that missing numbers are reset,
    // not kept: "7" after "10,20,30" gives 7,0,0. A missing alpha becomes 255, even after the 40
    // of the case before.
    const Case cases[] = {
        { &text, "10,20,30", 10, 20, 30, 255, "10,20,30" },
        { &text, "10,20,30,40", 10, 20, 30, 255, "10,20,30" }, // the three-number format stops after blue
        { &text, "7", 7, 0, 0, 255, "7,0,0" },
        { &fill, "10,20,30", 10, 20, 30, 255, "10,20,30,255" },
        { &fill, "10,20,30,40", 10, 20, 30, 40, "10,20,30,40" },
        { &fill, "", 0, 0, 0, 255, "0,0,0,255" },
    };
    for (const Case& c : cases) {
        c.property->SetValueFromText(&m_Record, CJString(c.text), nullptr);
        // The property's address tells which field the case has changed.
        const CColor& color = c.property == &fill ? m_Record.m_FillColor : m_Record.m_TextColor;
        EXPECT_EQ(color.GetRed(), c.red) << c.text;
        EXPECT_EQ(color.GetGreen(), c.green) << c.text;
        EXPECT_EQ(color.GetBlue(), c.blue) << c.text;
        EXPECT_EQ(color.GetAlpha(), c.alpha) << c.text;
        EXPECT_EQ(TextOf(*c.property, &m_Record), c.written) << c.text;
    }
}

// Equality looks at red, green and blue: alpha 4 against 200 still counts as equal, while blue 3
// against 4 does not.
TEST_F(ValuePropertyTest, ColoursDifferingOnlyInAlphaAreEqualAndAlwaysSaved)
{
    const auto& fill = PropertyNamed<CColorProperty>("Fill Color");
    m_Record.m_FillColor.SetRGBA(1, 2, 3, 4);
    m_Other.m_FillColor.SetRGBA(1, 2, 3, 200);
    EXPECT_TRUE(fill.IsEqual(&m_Record, &m_Other, fill));
    m_Other.m_FillColor.SetRGBA(1, 2, 4, 4);
    EXPECT_FALSE(fill.IsEqual(&m_Record, &m_Other, fill));

    fill.SetDefault(&m_Record);
    // Even a value just set to the default does not report itself as default, which is why the
    // colour gets saved.
    EXPECT_FALSE(fill.IsDefault(&m_Record));
    EXPECT_TRUE(fill.ShouldSave(&m_Record));
}

// Fill Color takes four bytes and Text Color three, so the stream holds seven. The 0x88 alpha of
// the text colour is not written.
TEST_F(ValuePropertyTest, ColourBinaryIsBlueGreenRedThenAlpha)
{
    const auto& fill = PropertyNamed<CColorProperty>("Fill Color");
    const auto& text = PropertyNamed<CColorProperty>("Text Color");
    m_Record.m_FillColor.SetRGBA(0x11, 0x22, 0x33, 0x44);
    m_Record.m_TextColor.SetRGBA(0x55, 0x66, 0x77, 0x88);
    CMemoryObjectStream stream;
    fill.WriteBinary(&m_Record, stream);
    text.WriteBinary(&m_Record, stream);
    EXPECT_EQ(BytesOf(stream), std::string("\x33\x22\x11\x44\x77\x66\x55"));

    // The stream is rewound for the first read alone; the second goes on at byte 4, where the text
    // colour starts.
    ASSERT_TRUE(fill.ReadBinary(&m_Other, Rewound(stream)));
    ASSERT_TRUE(text.ReadBinary(&m_Other, stream));
    // GetPixel32 has alpha in the top byte, then red, green and blue, so the bytes 33 22 11 44
    // come back as 0x44112233.
    EXPECT_EQ(m_Other.m_FillColor.GetPixel32(), 0x44112233u);
    EXPECT_EQ(m_Other.m_TextColor.GetPixel32(), 0xFF556677u); // three bytes read as opaque

    // The bytes are not there: false, and the field keeps its value.
    CMemoryObjectStream shortStream(std::string("\x01\x02\x03"));
    EXPECT_FALSE(fill.ReadBinary(&m_Other, shortStream));
    EXPECT_EQ(m_Other.m_FillColor.GetPixel32(), 0x44112233u);
    CMemoryObjectStream twoBytes(std::string("\x01\x02"));
    // Two bytes are one short of the three this property needs.
    EXPECT_FALSE(text.ReadBinary(&m_Other, twoBytes));
}

// The message order is the reverse of the binary one for the three colours, so the two forms
// cannot be read with each other's code. The length is again 4 + 3 bytes.
TEST_F(ValuePropertyTest, ColourMessageIsRedGreenBlueThenAlpha)
{
    const auto& fill = PropertyNamed<CColorProperty>("Fill Color");
    const auto& text = PropertyNamed<CColorProperty>("Text Color");
    m_Record.m_FillColor.SetRGBA(1, 2, 3, 4);
    m_Record.m_TextColor.SetRGBA(5, 6, 7, 8);
    CBitMessageBuffer out;
    fill.WriteToMessage(&m_Record, out, nullptr);
    text.WriteToMessage(&m_Record, out, nullptr);
    ASSERT_EQ(out.GetSize(), 7u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.GetData()), 7),
        std::string("\x01\x02\x03\x04\x05\x06\x07"));

    CBitMessageBuffer in;
    Deliver(out, in);
    fill.ReadFromMessage(&m_Other, in);
    text.ReadFromMessage(&m_Other, in);
    EXPECT_EQ(m_Other.m_FillColor.GetPixel32(), 0x04010203u);
    // Alpha 8 was not sent, so the receiver fills in 0xFF.
    EXPECT_EQ(m_Other.m_TextColor.GetPixel32(), 0xFF050607u);
}

// --- points ----------------------------------------------------------------------------------------

TEST_F(ValuePropertyTest, PointTextForms)
{
    const auto& position = PropertyNamed<CPointProperty>("Position");
    const auto& anchor = PropertyNamed<CFPointProperty>("Anchor");
    EXPECT_EQ(TextOf(position, &m_Record), "300,300");
    // Float coordinates are written without trailing zeros: 2, not 2.0.
    EXPECT_EQ(TextOf(anchor, &m_Record), "0.5,2");
    EXPECT_TRUE(position.IsDefault(&m_Record));
    EXPECT_TRUE(anchor.IsDefault(&m_Record));

    position.SetValueFromText(&m_Record, CJString("-12,40"), nullptr);
    EXPECT_EQ(m_Record.m_Position.x, -12);
    EXPECT_EQ(m_Record.m_Position.y, 40);
    // The new value differs from the default 300,300 set up by the fixture.
    EXPECT_FALSE(position.IsDefault(&m_Record));
    position.SetValueFromText(&m_Record, CJString("7"), nullptr); // a missing coordinate is 0
    EXPECT_EQ(TextOf(position, &m_Record), "7,0");

    anchor.SetValueFromText(&m_Record, CJString("0.1,-3.25"), nullptr);
    EXPECT_EQ(m_Record.m_Anchor.x, 0.1f);
    // 0.1 has no exact float, so the text shows the stored value to eleven digits; -3.25 is exact
    // and stays short.
    EXPECT_EQ(TextOf(anchor, &m_Record), "0.10000000149,-3.25");
    EXPECT_TRUE(position.ShouldSave(&m_Record));
}

TEST_F(ValuePropertyTest, PointBinaryAndMessageRoundTrips)
{
    const auto& position = PropertyNamed<CPointProperty>("Position");
    const auto& anchor = PropertyNamed<CFPointProperty>("Anchor");
    // The negative number and the four different bytes make sign and byte order visible in the
    // stream.
    m_Record.m_Position = CPoint { -2, 0x01020304 };
    m_Record.m_Anchor.x = -0.75f;
    m_Record.m_Anchor.y = 1e30f;

    CMemoryObjectStream stream;
    position.WriteBinary(&m_Record, stream);
    anchor.WriteBinary(&m_Record, stream);
    // Coordinates are 32-bit with the low byte first: -2 is FE FF FF FF and 0x01020304 is 04 03 02
    // 01. The first eight bytes are the position, the rest the anchor.
    EXPECT_EQ(BytesOf(stream).substr(0, 8), std::string("\xFE\xFF\xFF\xFF\x04\x03\x02\x01", 8));
    ASSERT_TRUE(position.ReadBinary(&m_Other, Rewound(stream)));
    ASSERT_TRUE(anchor.ReadBinary(&m_Other, stream));
    EXPECT_TRUE(position.IsEqual(&m_Record, &m_Other, position));
    EXPECT_TRUE(anchor.IsEqual(&m_Record, &m_Other, anchor));

    // Seven bytes are not a point: false, the field unchanged.
    CMemoryObjectStream shortStream(std::string(7, '\x01'));
    EXPECT_FALSE(position.ReadBinary(&m_Other, shortStream));
    EXPECT_EQ(m_Other.m_Position.x, -2);
    // Rewound so that this read, too, starts with all seven bytes ahead of it and fails for being
    // one short.
    EXPECT_FALSE(anchor.ReadBinary(&m_Other, Rewound(shortStream)));

    CTestValueRecord received;
    CBitMessageBuffer out;
    position.WriteToMessage(&m_Record, out, nullptr);
    anchor.WriteToMessage(&m_Record, out, nullptr);
    // Two points of two four-byte coordinates: 2 * 2 * 4 = 16.
    EXPECT_EQ(out.GetSize(), 16u);
    CBitMessageBuffer in;
    Deliver(out, in);
    position.ReadFromMessage(&received, in);
    anchor.ReadFromMessage(&received, in);
    EXPECT_TRUE(position.IsEqual(&m_Record, &received, position));
    EXPECT_TRUE(anchor.IsEqual(&m_Record, &received, anchor));
}

// --- strings ---------------------------------------------------------------------------------------

TEST_F(ValuePropertyTest, TwoLineStringWritesABlockAndReadsBack)
{
    const auto& caption = PropertyNamed<CJStringProperty>("Caption");
    m_Record.m_Caption = "first line\nsecond line";
    CMemoryObjectStream stream;
    stream.IncreaseIndent(); // inside an object block
    caption.WriteTextName(&m_Record, stream);
    caption.WriteTextValue(&m_Record, stream);
    // The opening brace and the text lines carry no tab, since a tab there would become part of
    // the text or need stripping. The closing brace is indented, which the reader allows by
    // trimming. The last tab already belongs to the line after the block.
    EXPECT_EQ(stream.GetText(), "\tCaption=multi-line\r\n{\r\nfirst line\nsecond line\r\n\t}\r\n\t");
    EXPECT_FALSE(stream.HasError());

    // The mark that announces a block is recognised in any mix of cases.
    for (const char* mark : { "multi-line", "MULTI-Line" }) {
        CMemoryObjectStream in(stream.GetText());
        CJString line;
        // The header line has to be consumed first: SetValueFromText expects the stream to stand
        // at the opening brace.
        ASSERT_TRUE(in.ReadLine(line));
        EXPECT_STREQ(line.GetCString(), "\tCaption=multi-line");
        caption.SetValueFromText(&m_Other, CJString(mark), &in);
        EXPECT_STREQ(m_Other.m_Caption.GetCString(), "first line\nsecond line") << mark;
        // Emptied so that the second mark cannot pass on the text read for the first.
        m_Other.m_Caption.Empty();
    }
}

// Spaces and tabs around the brace are ignored, but anything else on the line, as in "}}", "} b"
// or "b }", makes it ordinary text. The lines read are joined with a single "\n", so an empty
// block and a block of one blank line both give the empty string.
TEST_F(ValuePropertyTest, MultiLineBlockEndsAtTheFirstLineThatTrimsToABrace)
{
    const auto& caption = PropertyNamed<CJStringProperty>("Caption");
    const struct {
        std::string block;  // the lines after "Caption=multi-line"
        const char* read;
    } cases[] = {
        { "{\r\na\r\n}\r\nb\r\n}\r\n", "a" },
        { "{\r\na\r\n \t}\t \r\nb\r\n", "a" },
        { "{\r\na\r\n}}\r\n{\r\n}\r\n", "a\n}}\n{" },
        { "{\r\na\r\n} b\r\nb }\r\n }\r\n", "a\n} b\nb }" },
        { "{\r\n}\r\n", "" },
        { "{\r\n\r\n}\r\n", "" },
        { std::string("{\r\na\r\n}") + '\0' + "x\r\nb\r\n", "a" },  // read as text, the line is "}"
        { "{\r\na\r\nb", "a\nb" },  // no closing line: the rest is the text
    };
    for (const auto& c : cases) {
        CMemoryObjectStream in(c.block);
        // The stream starts at the brace; the header line is represented by the "multi-line"
        // argument.
        caption.SetValueFromText(&m_Other, CJString("multi-line"), &in);
        EXPECT_STREQ(m_Other.m_Caption.GetCString(), c.read) << c.block;
        // The first two cases both read "a", so the second could otherwise pass on a leftover
        // value.
        m_Other.m_Caption.Empty();
    }
}

// A value equal to the block mark would make the reader look for a block, and a bare CR would end
// the line and turn "Name=b" into a property of its own. Both are therefore written as blocks, and
// the CR comes back as "\n". The mark must match exactly apart from case: with a trailing space it
// is plain text and stays on one line.
TEST_F(ValuePropertyTest, OneLineTextsTheReaderWouldMistakeGoAsABlock)
{
    const auto& caption = PropertyNamed<CJStringProperty>("Caption");
    // For the blank-line cases, "\n\n" followed by the block's own "\r\n" makes three empty lines,
    // and joining three empty lines gives "\n\n" again.
    const struct {
        const char* text;
        const char* written;  // after "Caption="
        const char* read;
    } cases[] = {
        { "multi-line", "multi-line\r\n{\r\nmulti-line\r\n}\r\n", "multi-line" },
        { "Multi-Line", "multi-line\r\n{\r\nMulti-Line\r\n}\r\n", "Multi-Line" },
        { "a\rName=b", "multi-line\r\n{\r\na\rName=b\r\n}\r\n", "a\nName=b" },
        { "multi-line ", "multi-line \r\n", "multi-line " },
        { "a \"b\" \\c = d", "a \"b\" \\c = d\r\n", "a \"b\" \\c = d" },
        { "  {", "  {\r\n", "  {" },
        // Blank lines at the head of a block are part of the text.
        { "\nsecond", "multi-line\r\n{\r\n\nsecond\r\n}\r\n", "\nsecond" },
        { "\n\n", "multi-line\r\n{\r\n\n\n\r\n}\r\n", "\n\n" },
    };
    for (const auto& c : cases) {
        m_Record.m_Caption = c.text;
        CMemoryObjectStream stream;
        caption.WriteTextName(&m_Record, stream);
        caption.WriteTextValue(&m_Record, stream);
        EXPECT_EQ(stream.GetText(), std::string("Caption=") + c.written) << c.text;
        CMemoryObjectStream in(stream.GetText());
        CJString line;
        CJString name;
        CJString value;
        ASSERT_TRUE(in.ReadLine(line));
        // Goes through the same split as a real file line, so a trailing space in the value has to
        // survive it too.
        ASSERT_TRUE(SplitObjectTextLine(line, name, value));
        // The stream now stands after the header line, where a block follows if one was written;
        // for a plain line the value itself is enough.
        caption.SetValueFromText(&m_Other, value, &in);
        EXPECT_STREQ(m_Other.m_Caption.GetCString(), c.read) << c.text;
    }
}

// Such a line would end the block early on reading and cut the text, here to "a", leaving "b" to
// be taken for the next file line. CanWriteMultiLine finds these texts beforehand, at the start,
// middle or end.
TEST_F(ValuePropertyTest, ALineReadingAsTheClosingBraceRefusesTheSave)
{
    const auto& caption = PropertyNamed<CJStringProperty>("Caption");
    struct Case {
        const char* text;
        bool writable;
    };
    const Case cases[] = {
        { "a\n}\nb", false },
        { "a\n  }\t", false },
        { "a\r}", false }, // CR ends a line for the reader too
        { "}\nb", false },
        { "a\n}}\n{", true },
        { "a\n} b", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CJStringProperty::CanWriteMultiLine(CJString(c.text)), c.writable) << c.text;
    // 16-bit text is looked at the same way; a unit above 255 is no blank.
    const char16_t wideBrace[] = { u'\x416', u'\n', u' ', u'}', u'\t', 0 };
    // The brace is followed by another character on its line, so the line does not trim to a brace
    // and the text can be written.
    const char16_t wideBraceAndUnit[] = { u'\x416', u'\r', u'}', u'\x416', 0 };
    EXPECT_FALSE(CJStringProperty::CanWriteMultiLine(CJString(wideBrace)));
    EXPECT_TRUE(CJStringProperty::CanWriteMultiLine(CJString(wideBraceAndUnit)));

    // The game must be registered before the write, as the refusal is reported through it.
    CRecordingGame game;
    SetRunningGame(&game);
    m_Record.m_Caption = "a\n}\nb";
    CMemoryObjectStream stream;
    caption.WriteTextName(&m_Record, stream);
    caption.WriteTextValue(&m_Record, stream);
    // Unregistered before the checks, because a failing ASSERT leaves the test at once and the
    // global would then point to a dead object.
    SetRunningGame(nullptr);
    EXPECT_TRUE(stream.HasError());
    // The name is already out when the value is refused, so the line is completed with an empty
    // value and the stream's error flag marks the save as failed.
    EXPECT_EQ(stream.GetText(), "Caption=\r\n");
    ASSERT_EQ(game.m_Errors.size(), 1u);
    // The report quotes the property's name so that the bad text can be found.
    EXPECT_THAT(game.m_Errors[0], testing::HasSubstr("\"Caption\""));
}

TEST_F(ValuePropertyTest, LocalisedStringKeepsItsTranslationBeside)
{
    // No translation file is loaded: a translation is the text itself, so
    // the copy shows when it is remade.
    const auto& title = PropertyNamed<CJStringProperty>("Title");
    // A localised string fills two neighbouring CJStrings: element 0 is the stored text, element 1
    // its translation.
    ASSERT_TRUE(title.IsLocalized());
    EXPECT_STREQ(m_Record.m_Title[0].GetCString(), "Untitled");
    EXPECT_STREQ(m_Record.m_Title[1].GetCString(), "Untitled");

    // Setting through the property remakes element 1, which a direct assignment to element 0 would
    // not do.
    title.SetValueFromText(&m_Record, CJString("Hello"), nullptr);
    EXPECT_STREQ(m_Record.m_Title[1].GetCString(), "Hello");
    title.CopyValue(&m_Other, &m_Record, title);
    EXPECT_STREQ(m_Other.m_Title[1].GetCString(), "Hello");

    CMemoryObjectStream stream;
    // Assigned directly, so m_Record's translation still says "Hello". The binary form carries
    // element 0, and reading it replaces the "Hello" in m_Other's translation with "Binary".
    m_Record.m_Title[0] = "Binary";
    title.WriteBinary(&m_Record, stream);
    ASSERT_TRUE(title.ReadBinary(&m_Other, Rewound(stream)));
    EXPECT_STREQ(m_Other.m_Title[0].GetCString(), "Binary");
    EXPECT_STREQ(m_Other.m_Title[1].GetCString(), "Binary");

    // The message form carries the stored text only and leaves the copy.
    CBitMessageBuffer out;
    m_Record.m_Title[0] = "Sent";
    title.WriteToMessage(&m_Record, out, nullptr);
    CBitMessageBuffer in;
    Deliver(out, in);
    title.ReadFromMessage(&m_Other, in);
    EXPECT_STREQ(m_Other.m_Title[0].GetCString(), "Sent");
    // Element 1 is still that of the binary read, so after a message the two strings can differ
    // until something remakes the translation.
    EXPECT_STREQ(m_Other.m_Title[1].GetCString(), "Binary");

    // The default goes through the translation again and brings the pair back in step.
    title.SetDefault(&m_Other);
    EXPECT_STREQ(m_Other.m_Title[1].GetCString(), "Untitled");

    // As an array element (declared at offset 0), each element is a pair.
    CJStringProperty element(CJStringProperty::kLocalized, "Title", 0, 2 * sizeof(CJString), 1, "Untitled");
    void* block = element.AllocateValueArray(2, 0, 0xFFFFFFFF);
    auto* strings = static_cast<CJString*>(block);
    // Two elements of two strings make four, and the allocation has already constructed them as
    // empty strings.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(strings[i].IsEmpty());
    // Elements are two strings apart, so strings + 2 is the second element and strings[3] its
    // translation.
    element.SetDefault(strings + 2);
    EXPECT_STREQ(strings[3].GetCString(), "Untitled");
    // DestroyValue is called once per pair, not per string, and before the block itself is freed.
    element.DestroyValue(strings);
    element.DestroyValue(strings + 2);
    element.FreeValueArray(block);
}

// A string is stored as a four-byte length, low byte first, and then its characters without a
// terminator. "two\nlines" has 9 characters, so 13 bytes in all. The line break needs no block
// here.
TEST_F(ValuePropertyTest, StringBinaryRejectsALengthPastTheData)
{
    const auto& caption = PropertyNamed<CJStringProperty>("Caption");
    m_Record.m_Caption = "two\nlines";
    CMemoryObjectStream stream;
    caption.WriteBinary(&m_Record, stream);
    EXPECT_EQ(BytesOf(stream), std::string("\x09\0\0\0two\nlines", 13));
    ASSERT_TRUE(caption.ReadBinary(&m_Other, Rewound(stream)));
    EXPECT_STREQ(m_Other.m_Caption.GetCString(), "two\nlines");

    // The length says 10 but 9 characters follow, so the read fails instead of taking a shortened
    // text.
    CMemoryObjectStream damaged(std::string("\x0A\0\0\0two\nlines", 13));
    EXPECT_FALSE(caption.ReadBinary(&m_Other, damaged));
    // Two bytes cannot hold the four-byte length.
    CMemoryObjectStream noLength(std::string("\x01\0", 2));
    EXPECT_FALSE(caption.ReadBinary(&m_Other, noLength));
}

// --- list choices ----------------------------------------------------------------------------------

TEST_F(ValuePropertyTest, ListTextLooksNamesUp)
{
    const auto& justification = PropertyNamed<CListProperty>("Justification");
    // The field stores a position in the list counted from 0, while the text form shows the item's
    // name.
    EXPECT_EQ(m_Record.m_Justification, 1u); // "Justify Left" is the second item
    EXPECT_EQ(TextOf(justification, &m_Record), "Justify Left");
    EXPECT_TRUE(justification.IsDefault(&m_Record));
    EXPECT_TRUE(justification.ShouldSave(&m_Record)); // always saved

    struct Case {
        const char* text;
        uint32_t index;
    };
    // Blank text selects item 0 instead of failing, and names match without regard to case.
    const Case cases[] = { { "Justify Right", 2 }, { "", 0 }, { "   ", 0 }, { "justify left", 1 } };
    // The lookup uses this global name for its error message, so it must still be the caller's
    // afterwards.
    CurrentSourceFileName() = "Scene.txt";
    for (const Case& c : cases) {
        justification.SetValueFromText(&m_Record, CJString(c.text), nullptr);
        EXPECT_EQ(m_Record.m_Justification, c.index) << '"' << c.text << '"';
    }
    EXPECT_STREQ(CurrentSourceFileName().GetCString(), "Scene.txt"); // restored after the lookup
    // The name outlives the test, so "Scene.txt" must not linger for the tests that follow.
    CurrentSourceFileName() = "Program.EXE";

    // The valid positions are 0 to 2. A bad one yields empty text and does not stop the program,
    // unlike an unknown name.
    m_Record.m_Justification = 3; // past the end
    EXPECT_EQ(TextOf(justification, &m_Record), "");
    EXPECT_FALSE(justification.IsDefault(&m_Record));
}

TEST(ValuePropertyDeathTest, UnknownListNamesAreFatalAndNameTheirSource)
{
    CTestValueRecord record;
    const auto& justification = PropertyNamed<CListProperty>("Justification");
    // The block runs in a child process, so neither the exit nor the changed source file name
    // reaches this one.
    EXPECT_EXIT(
        {
            CurrentSourceFileName() = "Scene.txt";
            justification.SetValueFromText(&record, CJString("Justify Sideways"), nullptr);
        },
        testing::ExitedWithCode(255),
        testing::AllOf(testing::HasSubstr("\"Justify Sideways\""),
            testing::HasSubstr("The item was referenced by \"Scene.txt:Justification\"")));

    // Building the property with an unknown default does no harm: the name is looked up when
    // SetDefault is called.
    CListProperty missingDefault(
        "Justification", 0, sizeof(uint32_t), &GetTestJustifyTable(), 1, "Justify Nowhere");
    uint32_t index = 0;
    // A default comes from the code and not from a data file, so the message names the program
    // instead of the current source file. The backslashes keep the parentheses literal in the
    // regular expression.
    EXPECT_EXIT(missingDefault.SetDefault(&index), testing::ExitedWithCode(255),
        "referenced by \"The Program EXE \\(C\\+\\+ Source Code's default value\\):Justification\"");
}

// Storing the name lets a saved value keep its meaning when items move within the list. "Justify
// Right" has 13 characters, hence 0x0D and 4 + 13 = 17 bytes.
TEST_F(ValuePropertyTest, ListBinaryHoldsTheNameAndToleratesUnknownOnes)
{
    const auto& justification = PropertyNamed<CListProperty>("Justification");
    m_Record.m_Justification = 2;
    CMemoryObjectStream stream;
    justification.WriteBinary(&m_Record, stream);
    EXPECT_EQ(BytesOf(stream), std::string("\x0D\0\0\0Justify Right", 17));
    ASSERT_TRUE(justification.ReadBinary(&m_Other, Rewound(stream)));
    EXPECT_EQ(m_Other.m_Justification, 2u);

    // An item the list no longer holds: no index, and an empty text value.
    CMemoryObjectStream removed(std::string("\x0C\0\0\0Justify Fill", 16));
    // An unknown name is well-formed data, so the read succeeds and whatever follows in the stream
    // can still be read. In text the same name would be fatal.
    ASSERT_TRUE(justification.ReadBinary(&m_Other, removed));
    EXPECT_EQ(m_Other.m_Justification, CListPropertyABC::kNoItem);
    EXPECT_EQ(TextOf(justification, &m_Other), "");
    CMemoryObjectStream rewritten;
    justification.WriteTextValue(&m_Other, rewritten);
    EXPECT_EQ(rewritten.GetText(), "\r\n");

    struct Damaged {
        std::string bytes;
        const char* why;
    };
    // In the second case the 256 characters are really there, so it is the limit on names that
    // rejects them, not missing data.
    const Damaged damaged[] = {
        { std::string("\x05\0\0\0Just", 8), "length past the data" },
        { std::string("\x00\x01\0\0", 4) + std::string(256, 'x'), "name over 255 characters" },
        { std::string("\x01\0", 2), "no length" },
    };
    for (const Damaged& d : damaged) {
        CMemoryObjectStream in(d.bytes);
        EXPECT_FALSE(justification.ReadBinary(&m_Other, in)) << d.why;
    }
    // 255 characters are just within the limit. The name is unknown, yet the read still succeeds.
    CMemoryObjectStream longest(std::string("\xFF\0\0\0", 4) + std::string(255, 'x'));
    EXPECT_TRUE(justification.ReadBinary(&m_Other, longest));
}

TEST_F(ValuePropertyTest, ListMessageSendsItemReferences)
{
    const auto& justification = PropertyNamed<CListProperty>("Justification");
    CTestValueRecord second;
    // Two different items are sent one after the other; if the first read took too much or too
    // little, the second would not give 0.
    m_Record.m_Justification = 2;
    second.m_Justification = 0;
    CBitMessageBuffer out;
    justification.WriteToMessage(&m_Record, out, nullptr);
    justification.WriteToMessage(&second, out, nullptr);
    CBitMessageBuffer in;
    Deliver(out, in);
    justification.ReadFromMessage(&m_Other, in);
    EXPECT_EQ(m_Other.m_Justification, 2u);
    justification.ReadFromMessage(&m_Other, in);
    EXPECT_EQ(m_Other.m_Justification, 0u);
    EXPECT_FALSE(in.HasReadFailed());
}

TEST_F(ValuePropertyTest, ListSetterAlwaysSaveAndVisitor)
{
    // Static, so that a lambda without captures can store to it.
    static uint32_t s_setterIndex;
    // Set again on every run, to a number no list item has, so that a setter that was not called
    // would show.
    s_setterIndex = 99;
    CListProperty property("Justification", 0, sizeof(uint32_t), &GetTestJustifyTable(), 1, "Justify Right",
        [](void*, uint32_t index) { s_setterIndex = index; });
    uint32_t value = 0;
    property.SetValueFromText(&value, CJString("Justify Left"), nullptr);
    EXPECT_EQ(s_setterIndex, 1u);
    EXPECT_EQ(value, 0u); // the setter decides where the value goes
    // Defaults take the same way through the setter: "Justify Right" is item 2.
    property.SetDefault(&value);
    EXPECT_EQ(s_setterIndex, 2u);

    // Without the flag, saving depends on the value: 2 is the default and is skipped, 0 differs
    // and is saved.
    property.SetAlwaysSave(false);
    value = 2;
    EXPECT_FALSE(property.ShouldSave(&value));
    value = 0;
    EXPECT_TRUE(property.ShouldSave(&value));

    struct CListVisitor : CPropertyTreeVisitor {
        void EnterObject(CObject&) override { }
        void LeaveObject(CObject&) override { }
        void VisitListValue(uint32_t index, const CListPropertyABC& visited, void*) override
        {
            // The visitor receives the bare index and asks the visited property's list for the
            // name.
            m_Names.push_back(visited.GetList(nullptr)->GetItemName(index));
        }
        std::vector<std::string> m_Names;
    } visitor;
    m_Record.m_Justification = 2;
    m_Record.VisitPropertyTree(visitor);
    // The record has a single list value, so exactly one name arrives.
    EXPECT_THAT(visitor.m_Names, testing::ElementsAre("Justify Right"));
}

TEST_F(ValuePropertyTest, RecordCopiesAndComparesEveryKind)
{
    m_Record.m_Caption = "a\nb";
    m_Record.m_FillColor.SetRGBA(9, 8, 7, 6);
    m_Record.m_Position = CPoint { 1, 2 };
    m_Record.m_Justification = 0;
    std::unique_ptr<CObject> copy(m_Record.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsEqual(m_Record));
    auto* typed = static_cast<CTestValueRecord*>(copy.get());
    // Alpha needs its own check, because colour equality ignores it and IsEqual above would pass
    // with the alpha lost.
    EXPECT_EQ(typed->m_FillColor.GetAlpha(), 6);
    EXPECT_STREQ(typed->m_Caption.GetCString(), "a\nb");
    // One differing field is enough to make the records unequal.
    typed->m_Justification = 2;
    EXPECT_FALSE(copy->IsEqual(m_Record));
}
