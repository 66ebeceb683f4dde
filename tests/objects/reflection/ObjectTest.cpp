/*
 * Checks the operations that objects inherit from CObject and that work through their class
 * records: copying, comparing, resetting, describing, asking for the class and visiting. Values
 * are set directly in the fields, and the generic operation then reaches them through the
 * properties. Two further cases cover holders that accept only objects of a required class, and
 * the order in which a visitor sees its current object change.
 */
#include <gtest/gtest.h>

#include <memory>

#include "objects/properties/Property.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ObjectPointer.h"
#include "objects/reflection/PropertyTreeVisitor.h"
#include "objects/support/TestClasses.h"

TEST(ObjectTest, CopyBetweenBaseAndDerivedUsesTheSharedPrefix)
{
    CTestRecord base;
    base.m_Name = "Base";
    base.m_LeftMargin = "9";
    CTestDerivedRecord derived;
    derived.m_Name = "Derived";
    derived.m_Notes = "to be reset";

    // A derived record begins with its parent's properties, so the shared ones match by position
    // and are copied. Notes has no counterpart in the source and goes back to its default instead
    // of keeping the old text.
    derived.CopyPropertiesFrom(base);
    EXPECT_STREQ(derived.m_Name.GetCString(), "Base");
    EXPECT_STREQ(derived.m_LeftMargin.GetCString(), "9");
    EXPECT_STREQ(derived.m_Notes.GetCString(), "");  // its default

    derived.m_Name = "Derived";
    // In this direction Notes has no place in the target and is left out.
    base.CopyPropertiesFrom(derived);
    EXPECT_STREQ(base.m_Name.GetCString(), "Derived");

    // Equal shared values do not make different classes equal.
    EXPECT_FALSE(base.IsEqual(derived));
    EXPECT_FALSE(derived.IsEqual(base));
}

TEST(ObjectTest, ResetDescribeAndDefaults)
{
    CTestRecord record;
    EXPECT_FALSE(record.AreAllPropertiesDefault());  // members start empty
    record.ResetToDefaults();
    EXPECT_TRUE(record.AreAllPropertiesDefault());
    EXPECT_STREQ(record.m_Name.GetCString(), "Unnamed");

    CJString description;
    // The class name without its C comes first, then the values, each part followed by a space.
    // The second argument, where given, is cut from the class name only.
    EXPECT_STREQ(record.GetDescription(description, nullptr).GetCString(), "Test Record Unnamed 4 ");
    EXPECT_STREQ(record.GetDescription(description, "Record").GetCString(), "Test Unnamed 4 ");
    CTestEmpty empty;
    EXPECT_STREQ(empty.GetDescription(description, nullptr).GetCString(), "Test Empty ");
    // With no dynamic values and no fields of its own, the object uses just its instance size.
    EXPECT_EQ(empty.GetMemoryUsage(), sizeof(CTestEmpty));
}

TEST(ObjectTest, ClassQueries)
{
    CTestDerivedRecord derived;
    EXPECT_TRUE(derived.IsKindOf(CTestRecord::SGetClassInfo()));
    EXPECT_TRUE(derived.IsKindOf(CObject::SGetClassInfo()));
    EXPECT_FALSE(derived.IsKindOf(CTestEmpty::SGetClassInfo()));
    std::unique_ptr<CObject> other(derived.CreateObjectOfSameClass());
    EXPECT_EQ(other->GetClassInfo(), CTestDerivedRecord::SGetClassInfo());
}

TEST(ObjectTest, ObjectPointerHoldersCheckTheClass)
{
    CTestRecord record;
    CTestDerivedRecord derived;
    CTestEmpty empty;
    // The holder works on this variable through its address, so each Set() changes the variable
    // itself, and the variable must outlive the holder.
    CObject* variable = &record;
    CUntypedCObjectPointer holder(&variable, CTestRecord::SGetClassInfo());
    holder.Set(&derived);
    EXPECT_EQ(holder.Get(), &derived);
    // CTestEmpty does not derive from the required class. Set() then stores null and does not keep
    // the previous pointer to derived.
    holder.Set(&empty);
    EXPECT_EQ(variable, nullptr);
    // Puts a pointer back first, so that the null afterwards comes from Set(nullptr) and not from
    // the refusal above.
    holder.Set(&record);
    holder.Set(nullptr);
    EXPECT_EQ(variable, nullptr);

    CClassThatCanNotBeConstructedOrDerivedFrom* none = nullptr;
    CTypedCObjectPointer<CClassThatCanNotBeConstructedOrDerivedFrom> refusing(&none);
    // The required class is abstract and record does not derive from it, so the holder stays null.
    refusing.Set(&record);
    EXPECT_EQ(refusing.Get(), nullptr);
    EXPECT_EQ(refusing.GetRequiredClass(), CClassThatCanNotBeConstructedOrDerivedFrom::SGetClassInfo());
    EXPECT_TRUE(refusing.GetRequiredClass()->IsAbstract());
    EXPECT_EQ(refusing.GetRequiredClass()->CreateObject(), nullptr);
}

namespace {

class CRecordingVisitor : public CPropertyTreeVisitor {
public:
    // The current object is still null when the outermost object is entered, which is how the log
    // tells it from a nested one.
    void EnterObject(CObject& object) override { m_Log += m_pCurrentObject ? "nested " : "enter "; }
    // By now the visit must have put back the earlier current object. Still finding the object
    // being left would mean the restore came too late.
    void LeaveObject(CObject& object) override { m_Log += &object == m_pCurrentObject ? "bad" : "leave"; }
    std::string m_Log;
};

} // namespace

TEST(ObjectTest, VisitRestoresTheCurrentObject)
{
    CTestRecord record;
    CRecordingVisitor visitor;
    record.VisitPropertyTree(visitor);
    EXPECT_EQ(visitor.m_Log, "enter leave");
    EXPECT_EQ(visitor.m_pCurrentObject, nullptr);
}
