/*
 * Checks numeric properties, the descriptions through which fields of an object are read and
 * written as text, binary data, message bits and shown values. Most tests look up a property of
 * CTestNumbers by name, apply it to a local object, then compare the field or its text. Text input
 * is clamped into the declared range, while shown input passes through a formula and is not.
 * Binary data and messages are read back in the order in which they were written, so the round
 * trips walk the same property list both ways.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/system/FrameworkServices.h"
#include "objects/messages/BitMessageBuffer.h"
#include "objects/properties/NumericProperties.h"
#include "objects/properties/ValueConverters.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/support/NumericTestClasses.h"
#include "objects/support/ObjectTestSupport.h"

namespace {

const CProperty& PropertyOf(const char* name)
{
    CProperty* property = CTestNumbers::SGetClassInfo()->FindProperty(name);
    EXPECT_NE(property, nullptr) << name;
    return *property;
}

// The cast also checks the kind of the property, and gives access to what only the typed classes
// offer, such as the range, the formula and shown values.
template <class P> const P& TypedPropertyOf(const char* name)
{
    const P* property = dynamic_cast<const P*>(&PropertyOf(name));
    EXPECT_NE(property, nullptr) << name;
    return *property;
}

std::string TextOf(const CProperty& property, const void* object)
{
    // The buffer is local, so its characters are copied into the returned std::string before it
    // goes away.
    CJString text;
    return property.GetValueText(object, text).GetCString();
}

// The class's own properties, without "Dynamic Properties".
std::vector<const CProperty*> OwnProperties()
{
    // Inherited properties come first in the class info, so starting at the first own index leaves
    // them out. The order is stable, and the round-trip tests depend on it for their byte
    // positions.
    CClassInfo* info = CTestNumbers::SGetClassInfo();
    std::vector<const CProperty*> properties;
    for (uint32_t i = info->GetFirstOwnPropertyIndex(); i < info->GetPropertyCount(); ++i)
        properties.push_back(info->GetPropertyAt(i));
    return properties;
}

// Every field away from its default and from 0.
void FillWithOddValues(CTestNumbers& numbers)
{
    numbers.m_Count = 4;
    numbers.m_Layer = -77;
    numbers.m_Signed = INT_MIN;
    // Here 0 is the value named "Unlimited", so this covers the named value as well.
    numbers.m_TextBoundsHeight = 0;
    numbers.m_Limit = 0xFFFFFFFEu;
    numbers.m_RawLimit = 0xFFFFFFFFu;
    numbers.m_NextSetIndex = 12;
    numbers.m_Volume = 0.1f;
    numbers.m_Angle = -3.5f;
    // This is -(2^53 + 1), which a double cannot hold. A path that went through a double would
    // change it and be noticed.
    numbers.m_Serial = -9007199254740993;
    numbers.m_bVisible = false;
    // Bits 2, 8 and 32 belong to properties. The top bit belongs to none and must not travel with
    // a copy. Bit 16, which is on by default, is left off so that it differs too.
    numbers.m_Flags = 0x80000000u | 2 | 8 | 32;
}

} // namespace

TEST(NumericPropertyTest, TextFormsOfEachKind)
{
    struct Case {
        const char* property;
        const char* input;
        const char* written;
    };
    // Each input is set as text and the field is written back as text. For Count, "9" is cut to 5,
    // "-4" is raised to 0, and "abc" reads as 0. For Text Bounds Height, "abc" also reads as 0,
    // which is then written by its name. For Volume, "0.1" comes back as 0.10000000149 because
    // that is the nearest float, seen with twelve digits.
    const Case cases[] = {
        // int, range 0..5, and long without a range (10..10)
        { "Count", "3", "3" },
        { "Count", "9", "5" },
        { "Count", "-4", "0" },
        { "Count", "abc", "0" },
        { "Layer", "-123456", "-123456" },
        { "Layer", "2147483647", "2147483647" },
        { "Signed", "-2147483648", "-2147483648" },
        // uint with a named value: numbers naming a value are kept, names read
        // as their value, the rest is clamped
        { "Text Bounds Height", "0", "Unlimited" },
        { "Text Bounds Height", "Unlimited", "Unlimited" },
        { "Text Bounds Height", "12000", "9999" },
        { "Text Bounds Height", "abc", "Unlimited" },
        { "Text Bounds Height", "250", "250" },
        // uint declared without a range, with and without units
        { "Limit", "4294967295", "4294967294" },
        { "Raw Limit", "4294967295", "4294967295" },
        { "Raw Limit", "-1", "4294967295" },
        // float: %.12g of the value widened to double, clamped into its range
        { "Volume", "0.1", "0.10000000149" },
        { "Volume", "7", "5" },
        { "Volume", "-1", "0" },
        { "Angle", "57.29578", "57.2957801819" },
        { "Angle", "-1e30", "-1.00000001505e+30" },
        // 64-bit: exact decimal
        { "Serial", "9007199254740993", "9007199254740993" },
        { "Serial", "-9223372036854775808", "-9223372036854775808" },
        // bool and bit: any number but 0 is true
        { "Visible", "1", "1" },
        { "Visible", "7", "1" },
        { "Visible", "0", "0" },
        { "Do Dither", "5", "1" },
        { "Do Dither", "0", "0" },
    };
    for (const Case& c : cases) {
        // A new object for each case keeps one value from hiding that the next was not stored.
        CTestNumbers numbers;
        const CProperty& property = PropertyOf(c.property);
        property.SetValueFromText(&numbers, CJString(c.input), nullptr);
        EXPECT_EQ(TextOf(property, &numbers), c.written) << c.property << " = " << c.input;
    }
}

TEST(NumericPropertyTest, TextValuesLandInTheirFields)
{
    CTestNumbers numbers;
    PropertyOf("Serial").SetValueFromText(&numbers, CJString("9007199254740993"), nullptr);
    EXPECT_EQ(numbers.m_Serial, 9007199254740993);
    PropertyOf("Text Bounds Height").SetValueFromText(&numbers, CJString("Unlimited"), nullptr);
    EXPECT_EQ(numbers.m_TextBoundsHeight, 0u);
    PropertyOf("Volume").SetValueFromText(&numbers, CJString("0.1"), nullptr);
    EXPECT_EQ(numbers.m_Volume, 0.1f);

    // 16-bit text reads as its digits.
    CJString wide("-42");
    wide.ConvertToWide();
    PropertyOf("Layer").SetValueFromText(&numbers, wide, nullptr);
    EXPECT_EQ(numbers.m_Layer, -42);

    // Bits of one word leave each other alone.
    numbers.m_Flags = 0xFFF0u;
    // From 0xFFF0, setting bit 8 gives 0xFFF8, and clearing bit 16 then gives 0xFFE8. The other
    // bits must come through both steps unchanged.
    PropertyOf("Crop Color 0").SetValueFromText(&numbers, CJString("1"), nullptr);
    PropertyOf("Do Dither").SetValueFromText(&numbers, CJString("0"), nullptr);
    EXPECT_EQ(numbers.m_Flags, 0xFFE8u);
}

TEST(NumericPropertyTest, UnsignedRangeWhenNoneIsDeclared)
{
    const auto& limit = TypedPropertyOf<CUintProperty>("Limit");
    EXPECT_EQ(limit.GetMinimum(), 0u);
    // One less than the largest uint. Raw Limit, also declared without a range, reaches the
    // largest value itself, so the two must not be treated alike.
    EXPECT_EQ(limit.GetMaximum(), 4294967294u);
    const auto& raw = TypedPropertyOf<CUintProperty>("Raw Limit");
    EXPECT_EQ(raw.GetMaximum(), 4294967295u);
    const auto& layer = TypedPropertyOf<CIntProperty>("Layer");
    EXPECT_FALSE(layer.HasRange());

    // Too wide for the ranged code, and a named value forces the word too.
    EXPECT_FALSE(limit.UsesRangedCode());
    EXPECT_FALSE(TypedPropertyOf<CUintProperty>("Text Bounds Height").UsesRangedCode());
    // A range of this width without a named value does use the ranged code. A name for 0 would lie
    // below the minimum of 1, where an offset from the minimum cannot express it.
    CUintProperty small("Small", 0, 4, 1, 0, nullptr, 1, 9999);
    EXPECT_TRUE(small.UsesRangedCode());
}

TEST(NumericPropertyTest, RangedBitCodeSizes)
{
    struct Case {
        int32_t minimum;
        int32_t maximum;
        int32_t value;
        uint32_t bits;
        int32_t read;
    };
    // In 0..5, the values 0 and 4 share their two low bits, as do 1 and 5, so these take a third
    // bit. The partners of 2 and 3 would be 6 and 7, which cannot occur, so two bits settle them.
    // In 0..7 every value has a partner and takes three bits. For -3..2, the value -1 is sent as
    // offset 2 and takes two bits.
    const Case cases[] = {
        { 0, 5, 0, 3, 0 }, { 0, 5, 1, 3, 1 }, { 0, 5, 2, 2, 2 }, { 0, 5, 3, 2, 3 }, { 0, 5, 4, 3, 4 },
        { 0, 5, 5, 3, 5 }, { 0, 5, 9, 3, 5 }, // clamped on the way out
        { 0, 7, 0, 3, 0 }, { 0, 7, 6, 3, 6 }, { 0, 7, 7, 3, 7 },
        { -3, 2, -1, 2, -1 }, // 0..5 shifted by the minimum
        { INT_MIN, INT_MAX, INT_MIN, 32, INT_MIN }, { INT_MIN, INT_MAX, -1, 32, -1 },
        { INT_MIN, INT_MAX, INT_MAX, 32, INT_MAX },
        { 10, 10, 1234567, 32, 1234567 }, // no range: a whole word
    };
    for (const Case& c : cases) {
        // The property sits at offset 0, so a plain int32_t can stand in for the object in both
        // directions.
        CIntProperty property("Value", 0, sizeof(int32_t), 1, 0, nullptr, c.minimum, c.maximum);
        CBitMessageBuffer buffer;
        property.WriteToMessage(&c.value, buffer, nullptr);
        // The buffer counts whole bytes, so the unused bits of the last one are subtracted: one
        // byte with 5 bits free means 3 bits were written.
        EXPECT_EQ(buffer.GetSize() * 8 - buffer.GetFreeBits(), c.bits)
            << c.minimum << ".." << c.maximum << ": " << c.value;
        // Preset to a pattern that no case expects, so a read that stores nothing fails the check.
        int32_t read = 0x5A5A5A5A;
        property.ReadFromMessage(&read, buffer);
        EXPECT_EQ(read, c.read) << c.minimum << ".." << c.maximum << ": " << c.value;
    }
}

TEST(NumericPropertyTest, SharedFormulas)
{
    // Forward turns a stored value into the shown one, Inverse turns it back: 0.25 is shown as 25,
    // and an entered 50 is stored as 0.5.
    EXPECT_EQ(g_PercentFormula.Forward(0.25f), 25.0f);
    EXPECT_EQ(g_PercentFormula.Inverse(50.0f), 0.5f);
    EXPECT_EQ(g_ThousandFormula.Forward(0.5f), 500.0f);
    // This is one float step below the float nearest to 180/pi, so it pins the exact result of the
    // formula. Comparing as double keeps the literal from being rounded to float.
    EXPECT_EQ(static_cast<double>(g_DegreesFormula.Forward(1.0f)), 57.2957763671875);
    EXPECT_EQ(g_OneBasedFormula.Forward(0), 1u);
    EXPECT_EQ(g_OneBasedFormula.Inverse(1), 0u);
    // 0 - 1 wraps around in unsigned arithmetic.
    EXPECT_EQ(g_OneBasedFormula.Inverse(0), 4294967295u);
    EXPECT_EQ(g_SquareRootFormula.Forward(16.0f), 4.0f);
    EXPECT_EQ(g_SquareRootFormula.Inverse(3.0f), 9.0f);
    EXPECT_EQ(g_SquareFormula.Forward(3.0f), 9.0f);
    // The exact root begins 1.41421, so this inverse is an approximation, and replacing it with an
    // exact root would change stored values.
    EXPECT_EQ(g_SquareFormula.Inverse(2.0f), 1.4140625f); // the table root
    EXPECT_EQ(g_ReciprocalFormula.Forward(4.0f), 0.25f);
    // Division by zero gives infinity in IEEE arithmetic, and the formula passes it on.
    EXPECT_TRUE(std::isinf(g_ReciprocalFormula.Inverse(0.0f)));
    EXPECT_EQ(GetIdentityFormula<int64_t>()->Inverse(INT64_MIN), INT64_MIN);
}

TEST(NumericPropertyTest, ShownValuesGoThroughTheFormulaWithoutRangeCheck)
{
    CTestNumbers numbers;
    const auto& volume = TypedPropertyOf<CFloatProperty>("Volume");
    numbers.m_Volume = 0.25f;
    EXPECT_EQ(volume.GetShownValue(&numbers), 25.0f);
    volume.SetValueFromShownText(&numbers, CJString("50"));
    EXPECT_EQ(numbers.m_Volume, 0.5f);
    // 900 / 100 is stored as 9. The same property cuts the text "7" to 5 when it is set through
    // SetValueFromText.
    volume.SetValueFromShownText(&numbers, CJString("900"));
    EXPECT_EQ(numbers.m_Volume, 9.0f); // past the range of 0..5

    const auto& nextSet = TypedPropertyOf<CUintProperty>("Next Set Index");
    EXPECT_STREQ(nextSet.GetGroup(), "Debug");
    EXPECT_EQ(nextSet.GetShownValue(&numbers), 1u);
    // The one-based formula subtracts 1 from what is entered, so 0 wraps to the largest uint,
    // while 1 stores 0.
    nextSet.SetValueFromShownText(&numbers, CJString("0"));
    EXPECT_EQ(numbers.m_NextSetIndex, 4294967295u);
    nextSet.SetValueFromShownText(&numbers, CJString("1"));
    EXPECT_EQ(numbers.m_NextSetIndex, 0u);

    const auto& angle = TypedPropertyOf<CFloatProperty>("Angle");
    numbers.m_Angle = 1.0f;
    EXPECT_EQ(static_cast<double>(angle.GetShownValue(&numbers)), 57.2957763671875);

    const auto& count = TypedPropertyOf<CIntProperty>("Count");
    count.SetValueFromShownText(&numbers, CJString("-8"));
    EXPECT_EQ(numbers.m_Count, -8);

    // The 64-bit entry goes through a double: the odd neighbour is lost.
    const auto& serial = TypedPropertyOf<CInt64Property>("Serial");
    // 2^53 + 1 lies halfway between two doubles and rounds to the even one, 2^53.
    serial.SetValueFromShownText(&numbers, CJString("9007199254740993"));
    EXPECT_EQ(numbers.m_Serial, 9007199254740992);
    // The fraction is cut off toward zero: -12, not -13.
    serial.SetValueFromShownText(&numbers, CJString("-12.9"));
    EXPECT_EQ(numbers.m_Serial, -12);
    // 1e30 is far beyond 64 bits. The expected result is the smallest value, not the largest.
    serial.SetValueFromShownText(&numbers, CJString("1e30"));
    EXPECT_EQ(numbers.m_Serial, INT64_MIN);

    CUintProperty squared("Root", 0, 4, 1, 0, nullptr, 0, 0);
    EXPECT_EQ(squared.GetFormula(), GetIdentityFormula<uint32_t>());
    CFloatProperty root("Root", 0, 4, 1, 0.0f, nullptr, 0.0f, 0.0f, 1.0f);
    root.SetFormula(&g_SquareRootFormula);
    float stored = 16.0f;
    EXPECT_EQ(root.GetShownValue(&stored), 4.0f);
    // Passing null brings back the identity formula, so the property still has a formula to work
    // with.
    root.SetFormula(nullptr);
    EXPECT_EQ(root.GetFormula(), GetIdentityFormula<float>());
}

TEST(NumericPropertyTest, SetterServesCopiesTextAndTypingOnly)
{
    CTestNumbers numbers;
    const CProperty& count = PropertyOf("Count");

    // Defaults, binary reads and message reads store straight into the field. Count goes from 2 to
    // 5 to 3 in this half, and the setter's call counter must still be 0 at the end of it.
    count.SetDefault(&numbers);
    EXPECT_EQ(numbers.m_Count, 2);
    CMemoryObjectStream stream;
    stream.WriteDword(5);
    // Go back to the start, so that the read finds the word just written.
    stream.Seek(0);
    EXPECT_TRUE(count.ReadBinary(&numbers, stream));
    CBitMessageBuffer buffer;
    CTestNumbers sent;
    sent.m_Count = 3;
    count.WriteToMessage(&sent, buffer, nullptr);
    count.ReadFromMessage(&numbers, buffer);
    EXPECT_EQ(numbers.m_Count, 3);
    EXPECT_EQ(numbers.m_CountSetterCalls, 0);

    // Three routes that do use the setter follow: text, shown text and a copy from another object.
    // Each accounts for one of the three calls expected at the end.
    count.SetValueFromText(&numbers, CJString("1"), nullptr);
    TypedPropertyOf<CIntProperty>("Count").SetValueFromShownText(&numbers, CJString("4"));
    CTestNumbers source;
    source.m_Count = 5;
    count.CopyValue(&numbers, &source, count);
    EXPECT_EQ(numbers.m_Count, 5);
    EXPECT_EQ(numbers.m_CountSetterCalls, 3);
}

TEST(NumericPropertyTest, DefaultsEqualityAndCopies)
{
    CTestNumbers numbers;
    numbers.ResetToDefaults();
    EXPECT_TRUE(numbers.AreAllPropertiesDefault());
    EXPECT_EQ(TextOf(PropertyOf("Volume"), &numbers), "1");
    EXPECT_EQ(TextOf(PropertyOf("Layer"), &numbers), "10");
    EXPECT_TRUE(numbers.m_bVisible);
    // Of the bit properties, only the one with mask 16 is on by default.
    EXPECT_EQ(numbers.m_Flags, 16u);

    CTestNumbers other;
    FillWithOddValues(other);
    // This also guards the round-trip tests: a field that already had its default value would look
    // restored even if nothing had been read.
    for (const CProperty* property : OwnProperties())
        EXPECT_FALSE(property->IsDefault(&other)) << property->GetName();
    EXPECT_FALSE(numbers.IsEqual(other));
    numbers.CopyPropertiesFrom(other);
    EXPECT_TRUE(numbers.IsEqual(other));
    // Bit 16 was on in the target and is cleared by the copy, while the top bit of the source
    // stays behind: 16 becomes 42.
    EXPECT_EQ(numbers.m_Flags, 2u | 8u | 32u); // only the owned bits travel

    // A bit compares only its own bits; a NaN equals nothing.
    other.m_Flags ^= 0x80000000u;
    // The top bit has just been switched in one object only. No property owns it, so the
    // comparison does not see it.
    EXPECT_TRUE(numbers.IsEqual(other));
    numbers.m_Volume = other.m_Volume = std::nanf("");
    EXPECT_FALSE(PropertyOf("Volume").IsEqual(&numbers, &other, PropertyOf("Volume")));
}

TEST(NumericPropertyTest, BinaryRoundTripOfEveryKind)
{
    CTestNumbers source;
    FillWithOddValues(source);
    CMemoryObjectStream stream;
    // Values are written one after another without names or positions, so the reader has to ask
    // for them in this same order.
    for (const CProperty* property : OwnProperties())
        property->WriteBinary(&source, stream);
    // 9 four-byte kinds, one 8-byte, then 5 one-byte truth values.
    EXPECT_EQ(stream.GetSize(), 9u * 4 + 8 + 5);

    stream.Seek(0);
    CTestNumbers copy;
    // Start from the defaults, which differ from the source in each property, so equality
    // afterwards can only come from the stream.
    copy.ResetToDefaults();
    for (const CProperty* property : OwnProperties())
        EXPECT_TRUE(property->ReadBinary(&copy, stream)) << property->GetName();
    EXPECT_TRUE(copy.IsEqual(source));
    EXPECT_EQ(copy.m_Serial, -9007199254740993);

    // 64-bit: low word first; a float: its IEEE bits; a bit: one byte.
    std::string bytes = stream.GetText();
    // Serial is preceded by nine four-byte values and therefore starts at byte 36.
    const uint32_t serialAt = 4 * 9;
    // Made unsigned so that the shifts below pick out plain bytes: i = 0 gives the lowest eight
    // bits, i = 7 the highest.
    const uint64_t expected = static_cast<uint64_t>(int64_t { -9007199254740993 });
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(static_cast<uint8_t>(bytes[serialAt + i]), static_cast<uint8_t>(expected >> (8 * i))) << i;
    // Volume is the eighth value, after seven of four bytes, so it starts at byte 28.
    const uint32_t volumeAt = 4 * 7;
    EXPECT_EQ(bytes.substr(volumeAt, 4), std::string("\xCD\xCC\xCC\x3D", 4)); // 0.1f
    // Visible is off, then come the bits 2, 8, 16 and 32, of which only 16 is off. The length is
    // given because the text starts with a zero byte, at which a plain C string would end.
    EXPECT_EQ(bytes.substr(serialAt + 8), std::string("\x00\x01\x01\x00\x01", 5));
}

TEST(NumericPropertyTest, MessageRoundTripOfEveryKind)
{
    CTestNumbers source;
    FillWithOddValues(source);
    CBitMessageBuffer buffer;
    for (const CProperty* property : OwnProperties())
        property->WriteToMessage(&source, buffer, nullptr);

    CBitMessageBuffer received;
    // The reader gets only the bytes, as a receiver would, and none of the writing buffer's state.
    received.SetData(buffer.GetData(), buffer.GetSize());
    CTestNumbers copy;
    copy.ResetToDefaults();
    for (const CProperty* property : OwnProperties())
        property->ReadFromMessage(&copy, received);
    EXPECT_TRUE(copy.IsEqual(source));
    // Nothing is left over, so reading used up as many bytes as writing produced.
    EXPECT_EQ(received.GetBytesLeft(), 0u);

    // A word past the end of the message leaves the field as it was.
    CBitMessageBuffer empty;
    copy.m_Serial = 77;
    copy.m_Volume = 0.5f;
    PropertyOf("Serial").ReadFromMessage(&copy, empty);
    PropertyOf("Volume").ReadFromMessage(&copy, empty);
    EXPECT_EQ(copy.m_Serial, 77);
    EXPECT_EQ(copy.m_Volume, 0.5f);
}

namespace {

// Stands in for the running game while a test provokes an error. It keeps the programming errors
// for inspection and drops reports of data problems.
class CErrorCollector : public IRunningGame {
public:
    bool IsFeatureEnabled(const char*) override { return false; }
    void ReportProgrammingError(const CJString& text) override { m_Errors.push_back(text.GetCString()); }
    void ReportDataProblem(const CJString&) override { }
    std::vector<std::string> m_Errors;
};

} // namespace

TEST(NumericPropertyTest, ClonesArraysAndBitElements)
{
    auto* original = new CUintProperty("Height", 0, 4, 1, 9999, nullptr, 1, 9999);
    original->AddNamedValue(0, "Unlimited");
    original->SetFormula(&g_OneBasedFormula);
    std::unique_ptr<CProperty> clone(original->Clone());
    // Deleted before the clone is used, so a clone that still pointed into the original would be
    // caught by the checks below.
    delete original; // the clone owns its own named values
    auto* copy = dynamic_cast<CUintProperty*>(clone.get());
    ASSERT_NE(copy, nullptr);
    uint32_t zero = 0;
    EXPECT_EQ(TextOf(*copy, &zero), "Unlimited");
    EXPECT_EQ(copy->GetFormula(), &g_OneBasedFormula);
    std::unique_ptr<CProperty> longClone(PropertyOf("Layer").Clone());
    // A long property also passes as an int property, so the cast asks for the more derived type:
    // the clone has to keep its exact kind.
    EXPECT_NE(dynamic_cast<CLongProperty*>(longClone.get()), nullptr);

    // Element arrays stop before 4 GB of values.
    EXPECT_EQ(copy->AllocateValueArray(1u << 30, 0, 0), nullptr);
    // 2^29 values of 8 bytes make 2^32 bytes, the same total as 2^30 values of 4 bytes above. It
    // is the first size that 32 bits cannot count.
    EXPECT_EQ(PropertyOf("Serial").AllocateValueArray(1u << 29, 0, 0), nullptr);
    void* block = PropertyOf("Serial").AllocateValueArray(3, 0, 2);
    ASSERT_NE(block, nullptr);
    // The block goes back to the property that allocated it.
    PropertyOf("Serial").FreeValueArray(block);

    CErrorCollector game;
    SetRunningGame(&game);
    // A single bit shares its word with others and cannot be an array element, so the request
    // yields null and an error that names the property.
    EXPECT_EQ(PropertyOf("Do Dither").AllocateValueArray(2, 0, 1), nullptr);
    // The collector is a local object, so it must be unregistered before it goes out of scope.
    SetRunningGame(nullptr);
    ASSERT_EQ(game.m_Errors.size(), 1u);
    EXPECT_NE(game.m_Errors[0].find("Do Dither"), std::string::npos);
    EXPECT_EQ(PropertyOf("Do Dither").GetBitMask(), 16u);
}

// A float's text is "%.12g" of the value widened to double, as printf writes
// it: checked against printf itself for the special values and a sweep of
// bit patterns through every exponent, subnormals, infinities and NaNs.
TEST(NumericPropertyTest, FloatTextIsPrintfOfTheWidenedValue)
{
    std::vector<uint32_t> patterns = { 0x00000000u, 0x80000000u, 0x00000001u, 0x807FFFFFu, 0x3F800000u,
        0xBF800000u, 0x3DCCCCCDu, 0x7F7FFFFFu, 0xFF7FFFFFu, 0x7F800000u, 0xFF800000u, 0x7FC00000u, 0xFFC00000u,
        0x7F800001u, 0x4B189680u, 0x49742400u, 0x358637BDu };
    // The counter has 64 bits because a 32-bit one would wrap before it could pass the limit, and
    // the loop would not end. Each exponent covers 2^23 patterns, so this step lands in it about
    // 128 times, and an odd step also varies the low bits.
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65521)
        patterns.push_back(uint32_t(bits));
    CJString text;
    for (const uint32_t bits : patterns) {
        float value = 0.0f;
        // Copying the bytes gives the float with exactly these bits; a cast would convert the
        // number instead.
        std::memcpy(&value, &bits, sizeof value);
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.12g", static_cast<double>(value));
        // Text is compared, not numbers, so the sign of a zero and the spelling of infinities and
        // NaNs count as well.
        EXPECT_STREQ(CStringFloatConverter::Format(value, text).GetCString(), expected) << std::hex << bits;
    }
}
