/*
 * Checks arrays exposed as properties: how they grow, shrink, copy and compare, and how they
 * travel through text, binary and bit messages. The array property holds no elements itself; it
 * works on the array inside whichever composite it is given, and hands each slot to an element
 * property for text or for object pointers. The fixture supplies a freshly reset composite for
 * each test, the helpers fill its names and parts, and most round trips end by comparing a second
 * composite with the first. The properties are shared by the class, so a test that needs other
 * settings works on a clone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objects/messages/BitMessageBuffer.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/support/CompositeTestClasses.h"
#include "objects/support/ObjectTestSupport.h"

namespace {

// The cast is unchecked, so the name must belong to an array property of CTestComposite.
const CPropertyArrayProperty& ArrayProperty(const char* name)
{
    return *static_cast<CPropertyArrayProperty*>(CTestComposite::SGetClassInfo()->FindProperty(name));
}

std::vector<std::string> NamesOf(const CTestComposite& composite)
{
    std::vector<std::string> names;
    for (const CJString& name : composite.m_Names)
        names.emplace_back(name.GetCString());
    return names;
}

// The count is set first because assigning by index does not add slots. Whatever the array held
// before is replaced.
void SetNames(CTestComposite& composite, std::vector<const char*> names)
{
    ArrayProperty("Names").SetCount(&composite, static_cast<uint32_t>(names.size()));
    for (uint32_t i = 0; i < names.size(); ++i)
        composite.m_Names[i] = names[i];
}

// Takes ownership of the part. The reset comes before the label, since it would otherwise put the
// default label back.
void AddPart(CTestComposite& composite, CTestPart* part, const char* label)
{
    part->ResetToDefaults();
    part->m_Label = label;
    const CPropertyArrayProperty& parts = ArrayProperty("Parts");
    parts.SetCount(&composite, composite.m_Parts.GetCount() + 1);
    // The count is read again after growing, so this is the new last slot.
    composite.m_Parts[composite.m_Parts.GetCount() - 1].Reset(part);
}

std::string WriteTextOf(CObject& object)
{
    CMemoryObjectStream stream;
    object.WriteText(stream, true);
    return stream.GetText();
}

bool ReadTextInto(CObject& object, const std::string& text)
{
    CMemoryObjectStream stream(text);
    return object.ReadTextBody(stream) && !stream.HasError();
}

class PropertyArrayTest : public testing::Test {
protected:
    void SetUp() override { m_Object.ResetToDefaults(); }

    CTestComposite m_Object;
    // This is the property that works on arrays, while m_Object.m_Names is the array itself. Calls
    // on the property therefore name the object they act on.
    const CPropertyArrayProperty& m_Names = ArrayProperty("Names");
};

} // namespace

TEST_F(PropertyArrayTest, InsertingPastTheCapacityDoublesAndKeepsOrder)
{
    // The last argument asks for an exact capacity of 4. Dropping to 3 elements then leaves one
    // free slot, so the next insertion of two has to reallocate.
    m_Names.SetCount(&m_Object, 4, CPropertyArrayProperty::kAtEnd, true);
    m_Names.SetCount(&m_Object, 3);
    ASSERT_EQ(m_Object.m_Names.GetCapacity(), 4u);
    SetNames(m_Object, { "a", "b", "c" });

    // Two slots go in at index 1 and need 5 in all, more than the capacity of 4. The new capacity
    // is twice the new count, 10, and the added slots hold the element default "new".
    m_Names.SetCount(&m_Object, 5, 1);
    EXPECT_EQ(m_Object.m_Names.GetCapacity(), 10u);
    EXPECT_EQ(NamesOf(m_Object), (std::vector<std::string> { "a", "new", "new", "b", "c" }));

    // Within the capacity the block stays; removing from the middle closes
    // the gap.
    const void* block = m_Object.m_Names.GetData();
    // One slot at the front gives new, a, new, new, b, c. Going down to 3 from index 1 then
    // removes a and the two defaults behind it, leaving new, b, c.
    m_Names.SetCount(&m_Object, 6, 0);
    m_Names.SetCount(&m_Object, 3, 1);
    EXPECT_EQ(m_Object.m_Names.GetData(), block);
    EXPECT_EQ(NamesOf(m_Object), (std::vector<std::string> { "new", "b", "c" }));
}

// Grown slots of an object-pointer array take the element's default: empty
// without a default class, a fresh object of it (one per slot) with one; the
// slots already there keep their objects.
TEST_F(PropertyArrayTest, GrownPointerSlotsTakeTheElementDefault)
{
    for (const bool withDefaultClass : { false, true }) {
        SCOPED_TRACE(withDefaultClass ? "default class" : "no default");
        // Works on a clone, because setting a default class on the class's own property would
        // change the array for the other tests too.
        std::unique_ptr<CProperty> copy(ArrayProperty("Parts").Clone());
        auto& parts = static_cast<CPropertyArrayProperty&>(*copy);
        if (withDefaultClass)
            static_cast<CPObjectProperty&>(parts.GetElementProperty()).SetDefaultClass(CTestPart::SGetClassInfo());
        CTestComposite composite;
        composite.ResetToDefaults();
        auto* kept = new CTestPart;
        AddPart(composite, kept, "kept");
        ASSERT_TRUE(parts.SetCount(&composite, 4));
        ASSERT_EQ(composite.m_Parts.GetCount(), 4u);
        EXPECT_EQ(composite.m_Parts[0].Get(), kept);
        // Starts at 1, as slot 0 holds the part added earlier.
        for (uint32_t i = 1; i < 4; ++i) {
            CTestPart* grown = composite.m_Parts[i].Get();
            if (!withDefaultClass) {
                EXPECT_EQ(grown, nullptr) << i;
                continue;
            }
            ASSERT_NE(grown, nullptr) << i;
            EXPECT_EQ(grown->GetClassInfo(), CTestPart::SGetClassInfo());
            // Comparing with the neighbour shows that the slots do not share one object, which two
            // owning pointers would both delete.
            EXPECT_NE(grown, composite.m_Parts[i - 1].Get());
        }
    }
}

TEST_F(PropertyArrayTest, ShrinkingReleasesOnlyBelowASixteenth)
{
    struct Case {
        uint32_t n;
        uint32_t capacity;
    };
    // With a capacity of 100, a count of 5 is below a sixteenth (5 times 16 is 80), so the block
    // is cut to 5. A count of 7 is not (112), so all 100 slots stay. A count of 0 frees the block.
    for (Case c : { Case { 5, 5 }, Case { 7, 100 }, Case { 0, 0 } }) {
        m_Names.SetCount(&m_Object, 100, CPropertyArrayProperty::kAtEnd, true);
        m_Names.SetCount(&m_Object, c.n);
        EXPECT_EQ(m_Object.m_Names.GetCapacity(), c.capacity) << c.n;
        EXPECT_EQ(m_Object.m_Names.GetCount(), c.n);
    }
    // A small capacity is never cut.
    m_Names.SetCount(&m_Object, 20, CPropertyArrayProperty::kAtEnd, true);
    // Zero is below a sixteenth of 20 as well, yet the block stays, so the ratio alone does not
    // decide.
    m_Names.SetCount(&m_Object, 0);
    EXPECT_EQ(m_Object.m_Names.GetCapacity(), 20u);
}

TEST_F(PropertyArrayTest, CopyCloneAndCompareElements)
{
    SetNames(m_Object, { "x", "y" });
    AddPart(m_Object, new CTestSpecialPart, "one");
    CTestComposite copy;
    copy.ResetToDefaults();
    copy.CopyPropertiesFrom(m_Object);
    EXPECT_EQ(NamesOf(copy), NamesOf(m_Object));
    ASSERT_EQ(copy.m_Parts.GetCount(), 1u);
    // Object pointers are cloned, not shared.
    EXPECT_NE(copy.m_Parts[0].Get(), m_Object.m_Parts[0].Get());
    EXPECT_EQ(copy.m_Parts[0]->GetClassInfo(), CTestSpecialPart::SGetClassInfo());
    EXPECT_TRUE(copy.IsEqual(m_Object));
    // Changes one element of the copy, which must be enough to make the composites differ.
    copy.m_Names[1] = "z";
    EXPECT_FALSE(copy.IsEqual(m_Object));
    EXPECT_FALSE(m_Names.IsDefault(&copy));
    m_Names.SetDefault(&copy);
    EXPECT_TRUE(m_Names.IsDefault(&copy));
}

TEST_F(PropertyArrayTest, TextFormRoundTrips)
{
    SetNames(m_Object, { "only" });
    // A derived class stands between two plain parts, so each element must carry its own class
    // name for the comparison at the end to hold.
    AddPart(m_Object, new CTestPart, "p1");
    AddPart(m_Object, new CTestSpecialPart, "p2");
    AddPart(m_Object, new CTestPart, "p3");
    std::string text = WriteTextOf(m_Object);
    // One element: no count line.
    EXPECT_THAT(text, testing::HasSubstr("\tNames=Array\r\n\t{\r\n\t\tName=only\r\n\t}\r\n"));
    // With more than one element a count line comes first, and each element then follows under the
    // element property's name, "Part Item".
    EXPECT_THAT(text,
        testing::HasSubstr("\tParts=Array\r\n\t{\r\n\t\tItem Count=3\r\n\t\tPart Item=CTestPart\r\n"
                           "\t\t{\r\n\t\t\tLabel=p1\r\n"));

    CTestComposite read;
    ASSERT_TRUE(ReadTextInto(read, text));
    EXPECT_TRUE(read.IsEqual(m_Object));
}

TEST_F(PropertyArrayTest, RunsOfSharedElementsWriteAsEachElementAlone)
{
    // Copies of one text share its stored bytes, which lets the writer send
    // a run of them as one repeated line; texts made apart do not. Both must
    // come out as the same text and read back the same.
    const std::vector<std::vector<const char*>> cases = {
        { "a", "a", "a", "a" },
        { "a", "a", "b", "b", "b", "a" },
        { "", "", "" },
        { "two\nlines", "two\nlines", "two\nlines" },
        { "multi-line", "multi-line", "x", "x" },
        { "tab\there", "tab\there", "x" },
    };
    // Each list is stored twice, once with shared texts and once with separate ones. The lists
    // include runs that break off or start late, empty texts, and texts with a line break or a
    // tab, which a repeated line must write just as a single one does.
    for (const std::vector<const char*>& texts : cases) {
        SCOPED_TRACE(texts.front());
        CTestComposite shared;
        shared.ResetToDefaults();
        CTestComposite apart;
        apart.ResetToDefaults();
        const uint32_t count = static_cast<uint32_t>(texts.size());
        m_Names.SetCount(&shared, count);
        m_Names.SetCount(&apart, count);
        for (uint32_t i = 0; i < count; ++i) {
            // A text equal to the one before it is copied from that slot, so both share their
            // bytes; otherwise a new string is made. In a, a, b, b, b, a the last a is new, since
            // its neighbour is b.
            shared.m_Names[i] = (i > 0 && std::string(texts[i]) == texts[i - 1]) ? shared.m_Names[i - 1] : CJString(texts[i]);
            apart.m_Names[i] = CJString(texts[i]);
        }
        const std::string text = WriteTextOf(shared);
        EXPECT_EQ(text, WriteTextOf(apart));
        CTestComposite read;
        ASSERT_TRUE(ReadTextInto(read, text));
        EXPECT_TRUE(read.IsEqual(shared));
    }
    // Empty pointers in a run, after one that is set, and the defaults a
    // typed count leaves.
    CTestComposite parts;
    parts.ResetToDefaults();
    AddPart(parts, new CTestPart, "p1");
    // Leaves the set part in slot 0 and three empty pointers behind it.
    ArrayProperty("Parts").SetCount(&parts, 4);
    // The shown text of an array is its count, so "3" makes three elements, each holding the
    // default "new".
    m_Names.SetValueFromShownText(&parts, CJString("3"));
    const std::string text = WriteTextOf(parts);
    EXPECT_THAT(text, testing::HasSubstr("\t\tName=new\r\n\t\tName=new\r\n\t\tName=new\r\n\t}\r\n"));
    CTestComposite read;
    ASSERT_TRUE(ReadTextInto(read, text));
    EXPECT_TRUE(read.IsEqual(parts));
}

TEST_F(PropertyArrayTest, TextReadingCases)
{
    struct Case {
        const char* block;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        // A count larger than the elements that follow: only those stay.
        { "Names=Array\r\n{\r\nItem Count=5\r\nName=a\r\nName=b\r\nName=c\r\n}\r\n", { "a", "b", "c" } },
        { "Names=Array\r\n{\r\n\tArray Count=2\r\n\tName=a\r\n\tName=b\r\n}\r\n", { "a", "b" } },
        // Blank lines do not end the block; other names are ignored.
        { "Names=Array\r\n\r\n{\r\nName=a\r\n\r\n   \r\nOther=1\r\nName=b\r\n}\r\n", { "a", "b" } },
        // Element lines directly in the owner append one element each.
        { "Name=a\r\nName=b\r\n", { "a", "b" } },
        // An absurd count is bounded by what follows.
        { "Names=Array\r\n{\r\nItem Count=2000000000\r\nName=a\r\n}\r\n", { "a" } },
    };
    for (const Case& c : cases) {
        CTestComposite read;
        // The Stats block behind each case tells whether the array reader stopped at the right
        // line: one that read too far or too little would lose the name "after".
        ASSERT_TRUE(ReadTextInto(read,
            std::string("CTestComposite\r\n{\r\n") + c.block
                + "Stats=CTestRecord\r\n{\r\n"
                  "Name=after\r\n}\r\n}\r\n"))
            << c.block;
        // The count line does not decide the final length. With a count of 5 and three names, the
        // two unused slots must be gone.
        EXPECT_EQ(NamesOf(read), c.names) << c.block;
        // The owner's block continues after the array.
        EXPECT_STREQ(read.m_Stats.m_Name.GetCString(), "after") << c.block;
    }
}

TEST_F(PropertyArrayTest, TypedCountsAreHeldToTheLargestArray)
{
    struct Case {
        const char* text;
        uint32_t count;
    };
    // Negative numbers and text that is no number give 0. Numbers too large are held to the limit
    // instead of being refused or wrapping around.
    const Case cases[] = {
        { "3", 3 },
        { "-4", 0 },
        { "abc", 0 },
        { "65535", CPropertyArrayProperty::kMaxTypedCount },
        { "65536", CPropertyArrayProperty::kMaxTypedCount },
        // Past what 32 bits hold: no block of hundreds of megabytes.
        { "55555555555555", CPropertyArrayProperty::kMaxTypedCount },
    };
    for (const Case& c : cases) {
        // The count row and a paste into it take the same way in.
        m_Names.SetCount(&m_Object, 0);
        m_Names.SetValueFromShownText(&m_Object, CJString(c.text));
        EXPECT_EQ(m_Object.m_Names.GetCount(), c.count) << c.text;
        // Starts from one element, so the inputs that should give 0 must really empty the array.
        m_Names.SetCount(&m_Object, 1);
        m_Names.SetValueFromText(&m_Object, CJString(c.text), nullptr);
        EXPECT_EQ(m_Object.m_Names.GetCount(), c.count) << c.text;
    }
}

TEST_F(PropertyArrayTest, BinaryRoundTripsAndRejectsImpossibleCounts)
{
    SetNames(m_Object, { "a", "b", "c" });
    AddPart(m_Object, new CTestSpecialPart, "p");
    CMemoryObjectStream stream;
    m_Object.WriteBinary(stream);
    stream.Seek(0);
    CTestComposite read;
    read.ResetToDefaults();
    ASSERT_TRUE(read.ReadBinary(stream));
    EXPECT_TRUE(read.IsEqual(m_Object));
    EXPECT_EQ(read.m_Names.GetCapacity(), 3u); // exact

    // Counts that cannot fit in the 10 bytes that follow fail before any
    // block is allocated.
    for (uint32_t count : { 0xFFFFFFFFu, 1000u }) {
        CMemoryObjectStream bad;
        bad.WriteDword(count);
        for (int i = 0; i < 10; ++i)
            bad.WriteByte(0);
        bad.Seek(0);
        EXPECT_FALSE(m_Names.ReadBinary(&read, bad)) << count;
        // The composite held three names from the read above, so a failed read also empties the
        // array and frees its block.
        EXPECT_EQ(read.m_Names.GetCount(), 0u);
        EXPECT_EQ(read.m_Names.GetCapacity(), 0u);
    }

    // One byte is too short even for the 32-bit count, so the read has to fail before there is a
    // count to judge.
    CMemoryObjectStream truncated;
    truncated.WriteByte(1);
    truncated.Seek(0);
    EXPECT_FALSE(m_Names.ReadBinary(&read, truncated));
}

TEST_F(PropertyArrayTest, MessageRoundTrips)
{
    SetNames(m_Object, { "a", "b", "c" });
    AddPart(m_Object, new CTestSpecialPart, "p");
    CTestComposite baseline;
    baseline.ResetToDefaults();
    baseline.CopyPropertiesFrom(m_Object);
    // The first pass sends the array against nothing to a target holding defaults. The second
    // sends it against a baseline that the target also holds, with one name changed, so both the
    // difference and the unchanged elements must arrive.
    for (const CObject* reference :
        { static_cast<const CObject*>(nullptr), static_cast<const CObject*>(&baseline) }) {
        CTestComposite target;
        target.ResetToDefaults();
        if (reference)
            target.CopyPropertiesFrom(baseline);
        // The baseline was copied while this name was "b", so "changed" differs from it in exactly
        // one element.
        m_Object.m_Names[1] = reference ? "changed" : "b";
        CBitMessageBuffer buffer;
        m_Object.WriteToMessage(buffer, reference);
        CBitMessageBuffer received;
        received.SetData(buffer.GetData(), buffer.GetSize());
        target.ReadFromMessage(received);
        EXPECT_FALSE(received.HasReadFailed());
        EXPECT_TRUE(target.IsEqual(m_Object));
    }

    // A count past what any list holds fails the read.
    CBitMessageBuffer buffer;
    // A false bit followed by a 32-bit count opens the array's message here. No elements follow,
    // and the count is beyond what the reader accepts, so the buffer must end up marked as failed.
    buffer.WriteBool(false);
    buffer.WriteDword(0xFFFFFFFFu);
    m_Names.ReadFromMessage(&m_Object, buffer);
    EXPECT_TRUE(buffer.HasReadFailed());
}
