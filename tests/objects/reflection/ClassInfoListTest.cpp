/*
 * Tests the global registry of class records: lookup by name, replacement by version, creation of
 * objects by class name, and the list of records derived from a base. Most tests make their own
 * records, register them, and compare answers before and after the registry changes. The registry
 * is shared by the tests in this program and does not delete what it drops, so a test removes its
 * records first and deletes them afterwards. Lookups and family lists are asked twice in a row, so
 * that an answer kept from an earlier state would be noticed.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "foundation/lists/VirtualArray.h"
#include "foundation/text/String.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"
#include "objects/support/ScopedClassOrder.h"
#include "objects/support/TestClasses.h"

namespace {

// The record is not registered yet, and it stays the caller's to delete even after it has been
// registered and removed.
CClassInfo* MakeRecord(const char* name, double version, CClassInfo* parent = nullptr)
{
    return new CNormalClassInfo(nullptr, name, version, parent, 8, false, nullptr, nullptr, nullptr);
}

// What GetRecordsDerivedFrom must answer: the registry read through.
std::vector<CClassInfo*> ScanForRecordsDerivedFrom(const CClassInfo* base)
{
    const CClassInfoList& list = CClassInfoList::GetInstance();
    std::vector<CClassInfo*> found;
    // Walks in registry order, so a comparison with this result checks the order as well as the
    // members.
    for (uint32_t i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i)->IsDerivedFrom(base))
            found.push_back(list.GetAt(i));
    return found;
}

// "CFrame" is a real class once the frames exist; a very old record then
// loses to it, and the lookups below still find a "CFrame".
void EnsureFrameRegistered()
{
    // One record per process is enough. It is left in the registry, where a CFrame of higher
    // version may already hold the name; the result of Register is therefore not checked.
    static CClassInfo* s_pFrame = nullptr;
    if (!s_pFrame) {
        s_pFrame = MakeRecord("CFrame", -1000.0);
        CClassInfoList::GetInstance().Register(s_pFrame);
    }
}

} // namespace

TEST(ClassInfoListTest, FindByNameRetriesWithCAndIgnoresCase)
{
    EnsureFrameRegistered();
    CClassInfoList& list = CClassInfoList::GetInstance();
    // The same lookups run on the registry as it stands and again after sorting, since both states
    // must give the same answers.
    for (bool sorted : { false, true }) {
        if (sorted)
            list.SortByName();
        // -2 is neither a position nor the -1 of a miss, so a lookup that leaves the index unset
        // is noticed.
        int32_t index = -2;
        CClassInfo* frame = list.FindByName("Frame", &index);
        ASSERT_NE(frame, nullptr) << sorted;
        EXPECT_STREQ(frame->GetName(), "CFrame");
        EXPECT_EQ(list.GetAt(static_cast<uint32_t>(index)), frame);
        EXPECT_EQ(list.FindByName("cframe"), frame);
        EXPECT_EQ(list.FindByName("TestRecord"), CTestRecord::SGetClassInfo());
        // A name beginning with 'C' gets no retry.
        EXPECT_EQ(list.FindByName("CNoSuchClass", &index), nullptr);
        EXPECT_EQ(index, -1);
    }
    // Longer than any fixed buffer would take.
    EXPECT_EQ(list.FindByName(std::string(300, 'x').c_str()), nullptr);
}

TEST(ClassInfoListTest, DuplicateNameKeepsTheHigherVersion)
{
    CClassInfoList& list = CClassInfoList::GetInstance();
    CClassInfo* first = MakeRecord("CDuplicateTestRecord", 2.0);
    // An equal version is refused, so this record does not enter the registry and can be owned
    // here throughout.
    std::unique_ptr<CClassInfo> same(MakeRecord("CDuplicateTestRecord", 2.0));
    CClassInfo* higher = MakeRecord("CDuplicateTestRecord", 3.0);

    ASSERT_TRUE(list.Register(first));
    EXPECT_FALSE(list.Register(same.get()));
    EXPECT_EQ(list.FindByName("DuplicateTestRecord"), first);

    // The higher version takes over the name, and the registry no longer counts as sorted.
    EXPECT_TRUE(list.Register(higher));
    EXPECT_FALSE(list.IsSorted());
    EXPECT_EQ(list.FindByName("DuplicateTestRecord"), higher);
    EXPECT_EQ(list.IndexOf(first), -1);  // removed, not deleted
    // The replaced record cannot come back while version 3.0 holds its name.
    EXPECT_FALSE(list.Register(first));
    delete first;

    // Taken out before it is deleted, or the registry would keep a dangling pointer for later
    // tests.
    list.RemoveAt(static_cast<uint32_t>(list.IndexOf(higher)));
    delete higher;
}

TEST(ClassInfoListTest, CreateObjectByClassName)
{
    CClassInfoList& list = CClassInfoList::GetInstance();
    // With false as the second argument, a name that cannot be created gives null; with true it
    // ends the program. The lookup adds the missing 'C' here too.
    std::unique_ptr<CObject> object(list.CreateObjectByClassName("TestRecord", false));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetClassInfo(), CTestRecord::SGetClassInfo());
    EXPECT_EQ(list.CreateObjectByClassName("CObject", false), nullptr);  // abstract
    EXPECT_EQ(list.CreateObjectByClassName("NoSuch", false), nullptr);
}

TEST(ClassInfoListDeathTest, UnknownClassIsFatal)
{
    using testing::HasSubstr;
    using testing::AllOf;
    // An empty source file name gives the "unknown location" wording. The change happens in the
    // child process and does not last.
    EXPECT_EXIT(
        {
            CurrentSourceFileName().Empty();
            CClassInfoList::GetInstance().CreateObjectByClassName("NoSuch", true);
        },
        testing::ExitedWithCode(255),
        AllOf(HasSubstr("FATAL ERROR!"),
              HasSubstr("Tried to use a class named \"NoSuch\" but there is no class with that name."),
              HasSubstr("  Problem originates in an unknown location."), HasSubstr("Add a reference to the file in ForceLink.")));
    // An abstract class is found but cannot be created, so it has a message of its own, which also
    // names the file being read.
    EXPECT_EXIT(
        {
            CurrentSourceFileName() = "Data/Ships.txt";
            CClassInfoList::GetInstance().CreateObjectByClassName("CObject", true);
        },
        testing::ExitedWithCode(255),
        AllOf(HasSubstr("Tried to use a class named \"CObject\" but that class is an Abstract Base Class (ABC)"),
              HasSubstr("  The bad class name is used in the file \"Data/Ships.txt\""),
              HasSubstr("accidentally typed \"CObject\"")));
}

TEST(ClassInfoListTest, RepeatedLookupsFollowRemovalsAndSorting)
{
    // Files name the same class many times in a row; the answer must still
    // follow every change of the registry.
    CClassInfoList& list = CClassInfoList::GetInstance();
    CClassInfo* first = MakeRecord("CLookupTestFirst", 1.0);
    CClassInfo* second = MakeRecord("CLookupTestSecond", 1.0);
    ASSERT_TRUE(list.Register(first));
    ASSERT_TRUE(list.Register(second));

    // Looks a name up twice and checks that the returned index leads back to the same record.
    auto expectFound = [&list](const char* name, CClassInfo* record) {
        for (int repeat = 0; repeat < 2; ++repeat) {
            int32_t index = -2;
            EXPECT_EQ(list.FindByName(name, &index), record) << name;
            EXPECT_EQ(list.GetAt(static_cast<uint32_t>(index)), record) << name;
        }
    };
    expectFound("LookupTestSecond", second);
    expectFound("clookuptestsecond", second);
    expectFound("CLOOKUPTESTFIRST", first);

    // Removing an earlier record moves the later one down.
    list.RemoveAt(static_cast<uint32_t>(list.IndexOf(first)));
    // A position remembered from before the removal would now be one too high.
    expectFound("LookupTestSecond", second);
    int32_t index = -2;
    EXPECT_EQ(list.FindByName("CLookupTestFirst", &index), nullptr);
    EXPECT_EQ(index, -1);

    // A removed record can be registered again, and the miss found just above must not be
    // remembered.
    ASSERT_TRUE(list.Register(first));
    expectFound("CLookupTestFirst", first);
    list.SortByName();
    expectFound("CLookupTestSecond", second);
    expectFound("CLookupTestFirst", first);

    // Positions shift with each removal, so IndexOf is asked afresh for the second record.
    list.RemoveAt(static_cast<uint32_t>(list.IndexOf(second)));
    list.RemoveAt(static_cast<uint32_t>(list.IndexOf(first)));
    EXPECT_EQ(list.FindByName("CLookupTestFirst"), nullptr);
    EXPECT_EQ(list.FindByName("CLookupTestSecond"), nullptr);
    delete first;
    delete second;
}

TEST(ClassInfoListTest, RecordsDerivedFromFollowEveryChangeOfTheRegistry)
{
    const ScopedClassOrder keepOrder;
    CClassInfoList& list = CClassInfoList::GetInstance();
    CClassInfo* base = MakeRecord("CFamilyTestBase", 1.0);
    CClassInfo* child = MakeRecord("CFamilyTestChild", 1.0, base);
    CClassInfo* grandchild = MakeRecord("CFamilyTestGrandchild", 1.0, child);
    CClassInfo* stranger = MakeRecord("CFamilyTestStranger", 1.0);
    // Registered with the grandchild ahead of its ancestors, so that registry order and family
    // order differ.
    for (CClassInfo* record : { grandchild, stranger, base, child })
        ASSERT_TRUE(list.Register(record));

    // Asked twice after each change: once to build the answer, once kept.
    const auto expectFamily = [&list](const CClassInfo* of, const char* step) {
        for (int repeat = 0; repeat < 2; ++repeat)
            EXPECT_EQ(list.GetRecordsDerivedFrom(of), ScanForRecordsDerivedFrom(of)) << step;
    };
    // The base counts as a member of its own family, the stranger does not, and the order is that
    // of registration.
    EXPECT_EQ(list.GetRecordsDerivedFrom(base), (std::vector<CClassInfo*> { grandchild, base, child }));
    expectFamily(child, "registered");
    expectFamily(stranger, "registered");
    expectFamily(nullptr, "registered");

    CClassInfo* late = MakeRecord("CFamilyTestLate", 1.0, base);
    ASSERT_TRUE(list.Register(late));
    EXPECT_EQ(list.GetRecordsDerivedFrom(base).back(), late);
    expectFamily(base, "a late registration");

    // A newer record of the same name takes the old one's place in the family.
    CClassInfo* newerChild = MakeRecord("CFamilyTestChild", 2.0, base);
    // The old child leaves the registry but is still the grandchild's parent, so it must stay
    // alive until the end of the test. Its family is asked for below although it is no longer
    // registered.
    ASSERT_TRUE(list.Register(newerChild));
    expectFamily(base, "a replaced record");
    expectFamily(child, "a replaced record");

    list.SortByName();
    expectFamily(base, "sorted");

    list.RemoveAt(static_cast<uint32_t>(list.IndexOf(grandchild)));
    expectFamily(base, "a removal");
    expectFamily(nullptr, "a removal");

    // Four of the six records are left to remove: the grandchild has just gone, and the old child
    // was replaced.
    for (CClassInfo* record : { late, newerChild, stranger, base })
        list.RemoveAt(static_cast<uint32_t>(list.IndexOf(record)));
    EXPECT_TRUE(list.GetRecordsDerivedFrom(base).empty());
    // All six are deleted here, derived records before the parents they were made with.
    for (CClassInfo* record : { grandchild, newerChild, child, late, stranger, base })
        delete record;
}
