/*
 * Checks how an object held inside another, by value or through an owned pointer, is reset,
 * copied, compared, destroyed and carried through text, binary and bit messages. The tests mostly
 * take a property from the class info of CTestComposite and run it on a composite, or send a whole
 * composite through a helper and compare both ends. Those properties belong to the class and
 * outlive a test, as do the source file name, the witness list and the pane hook, so a test that
 * changes one must restore or clear it. The witness and holder classes record which source name is
 * current while nested objects are read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/VirtualArray.h"
#include "objects/messages/BitMessageBuffer.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"
#include "objects/reflection/PropertyPaneHooks.h"
#include "objects/support/CompositeTestClasses.h"
#include "objects/support/ObjectTestSupport.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/reflection/ReflectionMacros.h"

// Records the source name its "Where" lines are read under.
class CTestSourceWitness : public CObject {
    DECLARE_CLASS_INFO(CTestSourceWitness)
public:
    // The function-local static gives one list to witnesses at any depth, so entries stand in
    // reading order. It lasts as long as the process, so a test clears it before it reads.
    static std::vector<std::string>& Seen()
    {
        static std::vector<std::string> seen;
        return seen;
    }
    // "Where" is not a registered property, so its lines arrive here instead of landing in a
    // field. Each one stores its value with the source name current at that moment, for example "3
    // Parts.txt:Item:Inner". Other names go on to the base class.
    void ReadCustomProperties(const CJString& name, const CJString& value, CObjectStream& stream) override
    {
        if (name == "Where")
            Seen().push_back(std::string(value.GetCString()) + " " + CurrentSourceFileName().GetCString());
        else
            CObject::ReadCustomProperties(name, value, stream);
    }
    // Lets one witness hold another, so a test can see the path gain a name on the way in and lose
    // it on the way out.
    COwnedObjectPointer<CTestSourceWitness> m_pInner;
};

// Reaches witnesses by two routes, as array elements and through a plain pointer, so the recorded
// paths can be checked for both.
class CTestSourceHolder : public CObject {
    DECLARE_CLASS_INFO(CTestSourceHolder)
public:
    // The element property "Item" is registered with offset 0 and the size of one pointer, because
    // its slot is found through the array and not at a fixed place in the holder.
    CPropertyArray<COwnedObjectPointer<CTestSourceWitness>> m_Items;
    COwnedObjectPointer<CTestSourceWitness> m_pSingle;
};

DEFINE_CLASS_INFO(CTestSourceWitness, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CTestSourceWitness)
    classInfo.AddProperty(new CPObjectProperty("Inner", PROPERTY_FIELD(m_pInner), 0,
        CTestSourceWitness::SGetClassInfo(), 1));
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CTestSourceHolder, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CTestSourceHolder)
    classInfo.AddProperty(new CPropertyArrayProperty("Items", PROPERTY_ARRAY_FIELD(m_Items), true,
        new CPObjectProperty("Item", 0, sizeof(COwnedObjectPointer<CTestSourceWitness>), 0,
            CTestSourceWitness::SGetClassInfo(), 1),
        1));
    classInfo.AddProperty(new CPObjectProperty("Single", PROPERTY_FIELD(m_pSingle), 0,
        CTestSourceWitness::SGetClassInfo(), 1));
END_CLASS_PROPERTIES()

namespace {

// Returns the class's own property object, not a copy, so a setting changed through the reference
// stays changed for later tests. The cast is unchecked: the name must exist in classInfo and
// belong to an object-pointer property.
CPObjectProperty& PointerProperty(const char* name, CClassInfo* classInfo = CTestComposite::SGetClassInfo())
{
    return *static_cast<CPObjectProperty*>(classInfo->FindProperty(name));
}

std::string WriteTextOf(CObject& object)
{
    CMemoryObjectStream stream;
    object.WriteText(stream, true);
    return stream.GetText();
}

// The text must open with the class name line and its brace, as WriteTextOf produces it. Success
// needs both a true result and a stream without an error.
bool ReadTextInto(CObject& object, const std::string& text)
{
    CMemoryObjectStream stream(text);
    return object.ReadTextBody(stream) && !stream.HasError();
}

// A composite with every kind of held object set away from its default.
void FillComposite(CTestComposite& composite)
{
    // The reset has to come first: it creates the object in m_pOptions through the default class,
    // and the last line of this function writes through that pointer.
    composite.ResetToDefaults();
    composite.m_Stats.m_Name = "Stats Name";
    auto* special = new CTestSpecialPart;
    special->ResetToDefaults();
    special->m_Label = "special";
    special->m_Extra = "yes";
    // The composite's pointer owns the part from here on. Its class is derived from the one the
    // property requires, so tests using this composite also show that the actual class survives.
    composite.m_pPart.Reset(special);
    composite.m_pOptions->m_Note = "optional";
}

// With a baseline, the receiver must already hold the baseline's values, since the message is
// written against them. With null it is written against nothing.
void CopyViaMessage(const CObject& from, CObject& to, const CObject* baseline)
{
    CBitMessageBuffer buffer;
    from.WriteToMessage(buffer, baseline);
    // The bytes go into a second buffer so that reading starts from the received data alone,
    // without any state left from writing.
    CBitMessageBuffer received;
    received.SetData(buffer.GetData(), buffer.GetSize());
    to.ReadFromMessage(received);
    EXPECT_FALSE(received.HasReadFailed());
}

} // namespace

TEST(ObjectPropertyTest, EmbeddedObjectForwardsValueOperations)
{
    CTestComposite a;
    a.ResetToDefaults();
    EXPECT_STREQ(a.m_Stats.m_Name.GetCString(), "Unnamed");
    const CProperty& stats = *CTestComposite::SGetClassInfo()->FindProperty("Stats");
    EXPECT_TRUE(stats.IsDefault(&a));

    CTestComposite b;
    b.ResetToDefaults();
    b.m_Stats.m_Name = "Changed";
    EXPECT_FALSE(stats.IsDefault(&b));
    EXPECT_FALSE(stats.IsEqual(&a, &b, stats));
    stats.CopyValue(&a, &b, stats);
    EXPECT_STREQ(a.m_Stats.m_Name.GetCString(), "Changed");
    EXPECT_TRUE(stats.IsEqual(&a, &b, stats));
    // The buffer starts with some text so that the empty result below proves the property returns
    // no text of its own, rather than an untouched empty buffer.
    CJString text("ignored");
    EXPECT_STREQ(stats.GetValueText(&a, text).GetCString(), "");
}

TEST(ObjectPropertyTest, PointerDefaultsCopyAndCompare)
{
    CTestComposite a;
    a.ResetToDefaults();
    const CPObjectProperty& part = PointerProperty("Part");
    const CPObjectProperty& options = PointerProperty("Options");
    EXPECT_EQ(a.m_pPart.Get(), nullptr);
    EXPECT_TRUE(part.IsDefault(&a));
    // A default class makes a fresh object, and never counts as default.
    ASSERT_NE(a.m_pOptions.Get(), nullptr);
    EXPECT_STREQ(a.m_pOptions->m_Label.GetCString(), "part");
    // Although the object was just made by the reset, it is reported as not default, unlike the
    // null "Part" above.
    EXPECT_FALSE(options.IsDefault(&a));

    CTestComposite b;
    FillComposite(b);
    CJString text;
    EXPECT_STREQ(part.GetValueText(&b, text).GetCString(), "CTestSpecialPart");
    // Null on one side and an object on the other compare as different.
    EXPECT_FALSE(part.IsEqual(&a, &b, part));

    // Different classes: the destination gets a clone of the source's object.
    a.m_pPart.Reset(new CTestPart);
    part.CopyValue(&a, &b, part);
    // Equal values at different addresses: each composite owns its own object, so destroying one
    // cannot free the other's.
    ASSERT_NE(a.m_pPart.Get(), b.m_pPart.Get());
    EXPECT_EQ(a.m_pPart->GetClassInfo(), CTestSpecialPart::SGetClassInfo());
    EXPECT_TRUE(part.IsEqual(&a, &b, part));

    // Same class: the object stays and takes the values.
    CTestPart* kept = a.m_pOptions.Get();
    options.CopyValue(&a, &b, options);
    EXPECT_EQ(a.m_pOptions.Get(), kept);
    EXPECT_STREQ(kept->m_Note.GetCString(), "optional");

    // Copying null deletes.
    CTestComposite empty;
    empty.ResetToDefaults();
    part.CopyValue(&a, &empty, part);
    EXPECT_EQ(a.m_pPart.Get(), nullptr);
}

// A child class has its own property for the inherited field. The parent's names a default class,
// while the child's carries an image of the default object instead; both must give a new composite
// the same kind of object.
TEST(ObjectPropertyTest, CloneKeepsTheDefaultAsAnImage)
{
    const CPObjectProperty& parent = PointerProperty("Options");
    const CPObjectProperty& child = PointerProperty("Options", CTestCompositeChild::SGetClassInfo());
    EXPECT_EQ(parent.GetDefaultClass(), CTestPart::SGetClassInfo());
    EXPECT_FALSE(parent.HasDefaultImage());
    EXPECT_EQ(child.GetDefaultClass(), nullptr);
    EXPECT_TRUE(child.HasDefaultImage());
    // No default at all: no image either.
    EXPECT_FALSE(PointerProperty("Part", CTestCompositeChild::SGetClassInfo()).HasDefaultImage());

    // Resetting from the image gives the same result as the parent's default class does: a
    // CTestPart whose label is "part".
    CTestCompositeChild object;
    object.ResetToDefaults();
    ASSERT_NE(object.m_pOptions.Get(), nullptr);
    EXPECT_EQ(object.m_pOptions->GetClassInfo(), CTestPart::SGetClassInfo());
    EXPECT_STREQ(object.m_pOptions->m_Label.GetCString(), "part");
    EXPECT_FALSE(child.IsDefault(&object));
}

TEST(ObjectPropertyTest, TextFormOfHeldObjects)
{
    CTestComposite composite;
    FillComposite(composite);
    std::string text = WriteTextOf(composite);
    // Lines end in CR LF and gain one tab per level of nesting. The class name follows the equals
    // sign and the object's properties stand in a block below it.
    EXPECT_THAT(text, testing::HasSubstr("\tStats=CTestRecord\r\n\t{\r\n\t\tName=Stats Name\r\n"));
    // The inherited Label and Note come before Extra, and the empty Note still gets its line.
    EXPECT_THAT(text,
        testing::HasSubstr("\tPart=CTestSpecialPart\r\n\t{\r\n\t\tLabel=special\r\n\t\tNote=\r\n"
                           "\t\tExtra=yes\r\n\t}\r\n\tOptions=CTestPart\r\n"));

    CTestComposite read;
    ASSERT_TRUE(ReadTextInto(read, text));
    EXPECT_TRUE(read.IsEqual(composite));

    // A null pointer writes an empty value and reads back as null.
    composite.m_pPart.Reset();
    text = WriteTextOf(composite);
    EXPECT_THAT(text, testing::HasSubstr("\tPart=\r\n\tOptions=CTestPart\r\n"));
    // Puts an object in place first, so the null found afterwards can only come from reading the
    // empty value.
    read.m_pPart.Reset(new CTestPart);
    ASSERT_TRUE(ReadTextInto(read, text));
    EXPECT_EQ(read.m_pPart.Get(), nullptr);
    EXPECT_TRUE(read.IsEqual(composite));
}

TEST(ObjectPropertyTest, TextReadingCases)
{
    CTestComposite composite;
    composite.ResetToDefaults();
    // Same class as the current object (any case): it stays, is reset, then
    // takes the lines of the block.
    CMemoryObjectStream stream("{\r\nNote=newer\r\n}\r\n");
    auto* part = new CTestPart;
    part->m_Label = "old";
    composite.m_pPart.Reset(part);
    // The value text supplies the class name and the stream supplies the block. The label goes
    // from "old" back to "part" through the reset, as the block does not mention it, and the note
    // becomes "newer".
    PointerProperty("Part").ReadValue(&composite, CJString("Part"), CJString("ctestpart"), &stream, 0);
    EXPECT_EQ(composite.m_pPart.Get(), part);
    EXPECT_STREQ(part->m_Label.GetCString(), "part");
    EXPECT_STREQ(part->m_Note.GetCString(), "newer");

    // An empty value leaves null and consumes no block: the next line is
    // the owner's.
    ASSERT_TRUE(ReadTextInto(composite,
        "CTestComposite\r\n{\r\nOptions=\r\nPart=\r\nStats=CTestRecord\r\n{\r\n"
        "Name=after\r\n}\r\n}\r\n"));
    EXPECT_EQ(composite.m_pOptions.Get(), nullptr);
    // Had the empty value of Options taken a block, the Stats block would have been lost and this
    // name would not be "after".
    EXPECT_STREQ(composite.m_Stats.m_Name.GetCString(), "after");

    // Short form: a line naming the required class's first own property
    // starts an object whose lines follow inline; an unknown line ends it.
    ASSERT_TRUE(
        ReadTextInto(composite, "CTestComposite\r\n{\r\n\tLabel=inline\r\n\tNote=n\r\n\tName=elem\r\n}\r\n"));
    ASSERT_NE(composite.m_pPart.Get(), nullptr);
    EXPECT_EQ(composite.m_pPart->GetClassInfo(), CTestPart::SGetClassInfo());
    EXPECT_STREQ(composite.m_pPart->m_Label.GetCString(), "inline");
    EXPECT_STREQ(composite.m_pPart->m_Note.GetCString(), "n");
    // Name is no property of CTestPart, so that line goes back to the composite. There it names
    // the element of the Names array and appends one entry.
    ASSERT_EQ(composite.m_Names.GetCount(), 1u);
    EXPECT_STREQ(composite.m_Names[0].GetCString(), "elem");
}

TEST(ObjectPropertyTest, WithoutHeaderTheLinesAreInlineAndReadAsShortForm)
{
    // This is the shared class property, so the flag changed here affects each composite written
    // until it is set back.
    CPObjectProperty& part = PointerProperty("Part");
    part.SetWritesHeader(false);
    CTestComposite composite;
    composite.ResetToDefaults();
    composite.m_pPart.Reset(new CTestPart);
    composite.m_pPart->ResetToDefaults();
    composite.m_pPart->m_Label = "headless";
    std::string text = WriteTextOf(composite);
    // Set back before the first check, so a failure cannot leak the setting into other tests. It
    // also means the text is read with the flag on, which shows that reading the short form does
    // not depend on it.
    part.SetWritesHeader(true);
    // The leading brace closes the Stats block. Label and Note then stand at the same depth as
    // Options, with no class line and no braces around them.
    EXPECT_THAT(text, testing::HasSubstr("}\r\n\tLabel=headless\r\n\tNote=\r\n\tOptions=CTestPart\r\n"));

    CTestComposite read;
    ASSERT_TRUE(ReadTextInto(read, text));
    EXPECT_TRUE(read.IsEqual(composite));
}

TEST(ObjectPropertyTest, BinaryRoundTripAndBadClassNames)
{
    CTestComposite composite;
    FillComposite(composite);
    CMemoryObjectStream stream;
    composite.WriteBinary(stream);
    // A second record follows directly behind the first, this time with a null part. Reading both
    // in turn also shows that the first read stops exactly where its record ends.
    composite.m_pPart.Reset();
    composite.WriteBinary(stream);
    stream.Seek(0);
    CTestComposite read;
    read.ResetToDefaults();
    ASSERT_TRUE(read.ReadBinary(stream));
    ASSERT_NE(read.m_pPart.Get(), nullptr);
    EXPECT_EQ(read.m_pPart->GetClassInfo(), CTestSpecialPart::SGetClassInfo());
    EXPECT_STREQ(static_cast<CTestSpecialPart*>(read.m_pPart.Get())->m_Extra.GetCString(), "yes");
    EXPECT_STREQ(read.m_pOptions->m_Note.GetCString(), "optional");
    ASSERT_TRUE(read.ReadBinary(stream));
    // The part read from the first record is still held before the second read, so null here means
    // that the read removed it.
    EXPECT_EQ(read.m_pPart.Get(), nullptr);
    EXPECT_TRUE(read.IsEqual(composite));

    // Unknown, unrelated and abstract classes fail the read (the cache gets
    // rebuilt) instead of ending the process; so does a name too long.
    const CPObjectProperty& part = PointerProperty("Part");
    // The four names cover a class that is not registered, one that is registered but is no
    // CTestPart, one that is abstract, and one of 300 characters.
    for (const std::string& name : { std::string("CNoSuchClass"), std::string("CTestRecord"),
             std::string("CTestAbstractPart"), std::string(300, 'C') }) {
        CMemoryObjectStream bad;
        bad.WriteLengthPrefixedString(name.c_str());
        bad.WriteDword(0);
        bad.Seek(0);
        EXPECT_FALSE(part.ReadBinary(&read, bad)) << name;
        EXPECT_EQ(read.m_pPart.Get(), nullptr);
    }
}

TEST(ObjectPropertyTest, MessageRoundTripsAgainstNothingAndABaseline)
{
    CTestComposite source;
    FillComposite(source);
    CTestComposite target;
    target.ResetToDefaults();
    CopyViaMessage(source, target, nullptr);
    EXPECT_TRUE(target.IsEqual(source));

    // Against a baseline the receiver also holds: same class keeps the object.
    CTestComposite baseline;
    baseline.ResetToDefaults();
    // Copied before the source changes below, so the baseline equals what the first message left
    // in the target.
    baseline.CopyPropertiesFrom(source);
    source.m_pPart->m_Note = "changed";
    // The class changes from CTestPart to CTestSpecialPart, so the receiver needs a new object
    // here, while for m_pPart only the note differs.
    source.m_pOptions.Reset(new CTestSpecialPart);
    source.m_pOptions->ResetToDefaults();
    CTestPart* kept = target.m_pPart.Get();
    CopyViaMessage(source, target, &baseline);
    EXPECT_EQ(target.m_pPart.Get(), kept);
    EXPECT_TRUE(target.IsEqual(source));
}

TEST(ObjectPropertyTest, DamagedMessagesFailTheRead)
{
    const CPObjectProperty& part = PointerProperty("Part");
    CTestComposite target;
    target.ResetToDefaults();
    {
        // "Same class" while the receiver holds nothing.
        CBitMessageBuffer buffer;
        buffer.WriteBool(true);
        buffer.WriteBool(true);
        part.ReadFromMessage(&target, buffer);
        EXPECT_TRUE(buffer.HasReadFailed());
        EXPECT_EQ(target.m_pPart.Get(), nullptr);
    }
    // A class travels as its index in the registry, so this message is well formed and is refused
    // only because of the class it names: one unrelated to CTestPart and one abstract.
    const CClassInfoList& registry = CClassInfoList::GetInstance();
    for (CClassInfo* wrong : { CTestRecord::SGetClassInfo(), CTestAbstractPart::SGetClassInfo() }) {
        CBitMessageBuffer buffer;
        buffer.WriteBool(true);
        buffer.WriteBool(false);
        buffer.WriteBool(false);
        ASSERT_TRUE(buffer.WriteItemReference(static_cast<uint32_t>(registry.IndexOf(wrong)), registry));
        CBitMessageBuffer received;
        received.SetData(buffer.GetData(), buffer.GetSize());
        part.ReadFromMessage(&target, received);
        EXPECT_TRUE(received.HasReadFailed()) << wrong->GetName();
        EXPECT_EQ(target.m_pPart.Get(), nullptr);
    }
}

TEST(ObjectPropertyTest, DeletingTellsThePropertyPanes)
{
    // Static so that the lambda, which captures nothing, can still store into it.
    static CObject* s_forgotten = nullptr;
    ForgetObjectInPropertyPanesHook previous
        = SetForgetObjectInPropertyPanesHook([](CObject* object) { s_forgotten = object; });
    CTestComposite composite;
    composite.ResetToDefaults();
    // The address is taken before the object is destroyed and afterwards is only compared, not
    // followed.
    CObject* options = composite.m_pOptions.Get();
    PointerProperty("Options").DestroyValue(&composite);
    EXPECT_EQ(s_forgotten, options);
    EXPECT_EQ(composite.m_pOptions.Get(), nullptr);
    // Puts the earlier hook back, so deletions in later tests do not end up in this lambda.
    SetForgetObjectInPropertyPanesHook(previous);
}

// A bad class name in text ends the process with code 255 and a message, unlike the binary and
// message forms, which just fail the read. The message names the class, the property, the expected
// class and the last file opened.
TEST(ObjectPropertyDeathTest, InvalidClassTypesInTextAreFatal)
{
    struct Case {
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        { "CNoSuchClass",
            "Tried to use an unknown class \"CNoSuchClass\" for a \"Part\" \\(CTestPart\\). "
            "Last file opened = \"Parts.txt\"" },
        { "CTestRecord",
            "Tried to use a CTestRecord for a Part when a CTestPart is expected. "
            "Last file opened = \"Parts.txt\"" },
        { "CTestAbstractPart",
            "Tried to use the abstract class \"CTestAbstractPart\" for a \"Part\" \\(CTestPart\\). "
            "Last file opened = \"Parts.txt\"" },
    };
    for (const Case& c : cases) {
        // The statement runs in a child process, so the file name it sets does not reach the other
        // tests. The expected text is a regular expression, which is why its parentheses are
        // escaped.
        EXPECT_EXIT(
            {
                CurrentSourceFileName() = "Parts.txt";
                CTestComposite composite;
                ReadTextInto(
                    composite, std::string("CTestComposite\r\n{\r\nPart=") + c.value + "\r\n{\r\n}\r\n}\r\n");
            },
            testing::ExitedWithCode(255), std::string("Invalid class type.*") + c.message);
    }
}

TEST(PObjectPropertyText, HeldObjectsReadUnderTheFileNameWithTheirPropertyPath)
{
    CTestSourceWitness::Seen().clear();
    CurrentSourceFileName() = "Parts.txt";
    CTestSourceHolder holder;
    ASSERT_TRUE(ReadTextInto(holder,
        "CTestSourceHolder\r\n{\r\n"
        "Items=Array\r\n{\r\n"
        "Item=CTestSourceWitness\r\n{\r\nWhere=1\r\n}\r\n"
        "Item=CTestSourceWitness\r\n{\r\nWhere=2\r\n"
        "Inner=CTestSourceWitness\r\n{\r\nWhere=3\r\n}\r\nWhere=4\r\n}\r\n"
        "Item=CTestSourceWitness\r\n{\r\nWhere=5\r\n}\r\n"
        "}\r\n"
        "Single=CTestSourceWitness\r\n{\r\nWhere=6\r\n}\r\n"
        "}\r\n"));
    EXPECT_EQ(CTestSourceWitness::Seen(),
        (std::vector<std::string> { "1 Parts.txt:Item", "2 Parts.txt:Item", "3 Parts.txt:Item:Inner",
            "4 Parts.txt:Item", "5 Parts.txt:Item", "6 Parts.txt:Single" }));
    EXPECT_STREQ(CurrentSourceFileName().GetCString(), "Parts.txt");
    // The name is global to the process, so it is emptied for the tests that follow.
    CurrentSourceFileName().Empty();
}
