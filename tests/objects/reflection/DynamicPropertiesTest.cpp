/*
 * Checks dynamic properties, whose values an object holds only once they are added, unlike its
 * ordinary fields. The helpers fetch the "Comment" property from CObject's registry or register
 * further ones, and the cases then create, copy, compare, reset and remove values and send them
 * through the text, binary and message forms. Registries belong to classes, with a global one
 * beside them, and keep their entries after a test ends. That is why the helpers hold their
 * properties in statics and register them once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "objects/messages/BitMessageBuffer.h"
#include "objects/properties/StringProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/DynamicProperties.h"
#include "objects/support/ObjectTestSupport.h"
#include "objects/support/TestClasses.h"

namespace {

// FindByName ignores case: the property spells itself "Comment", as the text form below shows.
CProperty& Comment()
{
    CProperty* comment = CObject::SGetClassInfo()->GetDynamicPropertyRegistry().FindByName("comment");
    EXPECT_NE(comment, nullptr);
    return *comment;
}

// Creates the value if the object has none yet, so a mere look through this helper can change the
// object. Checks for absence use HasDynamicPropertyValue() instead.
CJString& CommentOf(CObject& object)
{
    return *static_cast<CJString*>(object.GetOrCreateDynamicPropertyValue(Comment()));
}

// Compares addresses, not names, so the same property entered twice counts as 2.
uint32_t CountInRegistry(const CDynamicPropertyRegistry& registry, const CProperty* property)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < registry.GetCount(); ++i)
        count += registry.GetPropertyAt(i) == property ? 1 : 0;
    return count;
}

// A dynamic property of CTestRecord added long after its classes registered.
CProperty* LateProperty()
{
    // The static limits registration to the first call. Offset 0 with the size of a CJString
    // describes the value alone, because a dynamic value lives in memory of its own and not at an
    // offset inside the object.
    static CProperty* s_pProperty = RegisterDynamicPropertyAtStartup(
        new CJStringProperty("Late Remark", 0, sizeof(CJString), 1, "late"), *CTestRecord::SGetClassInfo(),
        kDynamicProgramOnly, "Added after start-up");
    return s_pProperty;
}

// A class whose objects create a dynamic value on every reset.
class CTestAutoRecord : public CObject {
    DECLARE_CLASS_INFO(CTestAutoRecord)
};

CProperty* AutoProperty()
{
    // The kDynamicCreatedOnReset mode is what makes ResetToDefaults() create this value, filled
    // with the default "auto".
    static CProperty* s_pProperty = RegisterDynamicPropertyAtStartup(
        new CJStringProperty("Auto Remark", 0, sizeof(CJString), 1, "auto"), *CTestAutoRecord::SGetClassInfo(),
        kDynamicCreatedOnReset, nullptr);
    return s_pProperty;
}

} // namespace

DEFINE_CLASS_INFO(CTestAutoRecord, CObject, 0.0)

BEGIN_CLASS_PROPERTIES(CTestAutoRecord)
END_CLASS_PROPERTIES()

TEST(DynamicPropertiesTest, NewObjectHoldsNoValues)
{
    CTestRecord record;
    EXPECT_EQ(record.GetDynamicPropertyValues(), nullptr);
    EXPECT_FALSE(record.HasDynamicPropertyValue(Comment()));
    EXPECT_TRUE(Comment().IsDynamic());
    // A property registered with CObject is found through the registry of a derived class too.
    EXPECT_NE(CTestEmpty::SGetClassInfo()->GetDynamicPropertyRegistry().FindByName("Comment"), nullptr);
}

TEST(DynamicPropertiesTest, CommentSurvivesCloneCopyAndCompare)
{
    CTestRecord record;
    record.ResetToDefaults();
    record.m_Name = "Ship";
    EXPECT_NE(record.AddDynamicPropertyValue(Comment()), nullptr);
    EXPECT_EQ(record.AddDynamicPropertyValue(Comment()), nullptr);  // already held
    CommentOf(record) = "needs a new sprite";

    std::unique_ptr<CObject> clone(record.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->IsEqual(record));
    EXPECT_STREQ(CommentOf(*clone).GetCString(), "needs a new sprite");
    EXPECT_NE(&CommentOf(*clone), &CommentOf(record));  // a value of its own

    CTestRecord copy;
    copy.CopyPropertiesFrom(record);
    EXPECT_TRUE(copy.IsEqual(record));
    CommentOf(copy) = "other";
    EXPECT_FALSE(copy.IsEqual(record));
    EXPECT_TRUE(copy.RemoveDynamicPropertyValue(Comment()));
    EXPECT_FALSE(copy.RemoveDynamicPropertyValue(Comment()));
    // The copy now has no comment while the record still has one. A value held on one side only
    // counts as a difference, just as two different texts do.
    EXPECT_FALSE(copy.IsEqual(record));

    // Reset drops every dynamic value.
    record.ResetToDefaults();
    EXPECT_FALSE(record.HasDynamicPropertyValue(Comment()));
}

TEST(DynamicPropertiesTest, LatePropertyReachesDerivedClassesAndTheGlobalRegistryOnce)
{
    CProperty* late = LateProperty();
    CClassInfo* derived = CTestDerivedRecord::SGetClassInfo();
    // The property was given to CTestRecord, yet the registry of its derived class answers with
    // the same pointer.
    EXPECT_EQ(derived->GetDynamicPropertyRegistry().FindByName("late remark"), late);
    EXPECT_EQ(CountInRegistry(CDynamicPropertyRegistry::GetGlobal(), late), 1u);
    EXPECT_STREQ(late->GetHelpText().GetCString(), "Added after start-up");

    // A second class taking the same property leaves the global entry alone.
    static bool s_addedToEmpty = false;
    // Registration outlasts the test, so when the test is repeated in one process the property is
    // already there. The guard keeps the check for absence and the registration to the first run.
    if (!s_addedToEmpty) {
        EXPECT_EQ(CTestEmpty::SGetClassInfo()->GetDynamicPropertyRegistry().FindByName("Late Remark"), nullptr);
        late->AddToClassAsDynamic(*CTestEmpty::SGetClassInfo(), kDynamicProgramOnly);
        s_addedToEmpty = true;
    }
    EXPECT_EQ(CountInRegistry(CDynamicPropertyRegistry::GetGlobal(), late), 1u);

    // A record built later inherits it from its parent.
    CNormalClassInfo later(nullptr, "CLaterRecord", 0.0, CTestRecord::SGetClassInfo(), sizeof(CTestRecord), true,
                           nullptr, nullptr, nullptr);
    EXPECT_EQ(later.GetDynamicPropertyRegistry().FindByName("Late Remark"), late);

}

TEST(DynamicPropertiesTest, ModeThreeValuesAreCreatedOnReset)
{
    CProperty* remark = AutoProperty();
    CTestAutoRecord record;
    // Construction alone creates nothing, even in this mode. The value appears with the reset
    // below.
    EXPECT_FALSE(record.HasDynamicPropertyValue(*remark));
    record.ResetToDefaults();
    auto* value = static_cast<CJString*>(record.FindDynamicPropertyValue(*remark));
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value->GetCString(), "auto");
    // A second reset makes a fresh value, not a second one.
    *value = "changed";
    record.ResetToDefaults();
    EXPECT_EQ(record.GetDynamicPropertyValues()->GetCount(), 1u);
    EXPECT_STREQ(static_cast<CJString*>(record.FindDynamicPropertyValue(*remark))->GetCString(), "auto");
}

TEST(DynamicPropertiesTest, RegistryIsSortedByName)
{
    const CDynamicPropertyRegistry& registry = CDynamicPropertyRegistry::GetGlobal();
    EXPECT_TRUE(registry.IsSorted());
    // Starts at 1 because each step compares an entry with the one before it.
    for (uint32_t i = 1; i < registry.GetCount(); ++i) {
        CJString previous(registry.GetItemName(i - 1));
        // Less or equal, so names that differ only in case may stand side by side.
        EXPECT_LE(previous.CompareNoCaseChars(registry.GetItemName(i)), 0);
    }
}

TEST(DynamicPropertiesTest, TextForm)
{
    // Property 0 is the inherited "Dynamic Properties". It stands for the whole set of dynamic
    // values, so reading or writing it handles all of them together.
    CProperty& dynamics = *CTestRecord::SGetClassInfo()->GetPropertyAt(0);
    CTestRecord record;
    CMemoryObjectStream empty;
    dynamics.WriteTextValue(&record, empty);
    // The count comes first, and at 0 no braces follow it.
    EXPECT_EQ(empty.GetText(), "0\r\n");

    CommentOf(record) = "hello";
    CMemoryObjectStream out;
    dynamics.WriteTextName(&record, out);
    dynamics.WriteTextValue(&record, out);
    EXPECT_EQ(out.GetText(), "Dynamic Properties=1\r\n{\r\n\tComment=hello\r\n}\r\n");

    // Unknown names are skipped, nested block included, and reading goes on.
    CTestRecord read;
    // The unknown entry brings a block of its own. If only its first line were skipped, the inner
    // closing brace would end the outer block early and "Comment" would be lost. "Name=after"
    // stands behind the block to show exactly where reading stops.
    CMemoryObjectStream in("{\r\n\tNo Such Thing=CThing\r\n\t{\r\n\t\tX=1\r\n\t}\r\n\tComment=hello\r\n}\r\nName=after\r\n");
    // The text passed is what follows the equals sign, here the count. The block itself comes from
    // the stream.
    dynamics.SetValueFromText(&read, CJString("1"), &in);
    EXPECT_STREQ(CommentOf(read).GetCString(), "hello");
    CJString next;
    in.ReadLine(next);
    EXPECT_STREQ(next.GetCString(), "Name=after");

    // A count of 0 drops the comment just read and leaves the object without any value set, not
    // with an empty one.
    dynamics.SetValueFromText(&read, CJString("0"), &in);
    EXPECT_EQ(read.GetDynamicPropertyValues(), nullptr);
}

TEST(DynamicPropertiesTest, BinaryForm)
{
    CProperty& dynamics = *CTestRecord::SGetClassInfo()->GetPropertyAt(0);
    CTestRecord record;
    CommentOf(record) = "binary";
    CMemoryObjectStream stream;
    dynamics.WriteBinary(&record, stream);
    // Writing leaves the position behind the data, so it has to go back to the start before the
    // read.
    stream.Seek(0);
    CTestRecord read;
    ASSERT_TRUE(dynamics.ReadBinary(&read, stream));
    EXPECT_TRUE(dynamics.IsEqual(&read, &record, dynamics));

    // An unknown name fails the read.
    CMemoryObjectStream unknown;
    // Builds the binary form by hand: a count of 1, then a name and a value, each with its length
    // in front. Unlike the text form, this one does not skip a name it cannot find.
    unknown.WriteDword(1);
    unknown.WriteLengthPrefixedString("Nope");
    unknown.WriteLengthPrefixedString("x");
    unknown.Seek(0);
    EXPECT_FALSE(dynamics.ReadBinary(&read, unknown));
}

TEST(DynamicPropertiesTest, MessageFormSendsOnlyChanges)
{
    CTestRecord record;
    record.ResetToDefaults();
    // Has to come after the reset, which would drop the comment again.
    CommentOf(record) = "peer";
    CBitMessageBuffer full;
    // With null there is no earlier state to compare with, so the message must carry enough to
    // make an untouched object equal to this one.
    record.WriteToMessage(full, nullptr);
    CTestRecord received;
    received.ReadFromMessage(full);
    EXPECT_TRUE(received.IsEqual(record));

    CBitMessageBuffer none;
    // Now the receiver's object serves as the state already known to the other side, and only
    // differences from it would be sent.
    record.WriteToMessage(none, &received);
    EXPECT_EQ(none.GetSize(), 1u);  // three "unchanged" bits
    // One set bit for each of the three properties, from the lowest bit up: 1 + 2 + 4 = 0x07. The
    // other five bits of the byte stay zero.
    EXPECT_EQ(none.GetData()[0], 0x07);
}
