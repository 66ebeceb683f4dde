/*
 * Checks smart pointers that turn null when their target dies. The target owns a list of its
 * holders: pointing at it enters the holder, pointing elsewhere or destroying the holder takes it
 * out, and the end of the list nulls those that remain. Two kinds of target are used, a plain
 * struct with the list as a member and a reflected object that keeps it as a dynamic value. The
 * tests mostly destroy targets and holders in a chosen order and then look at what is left.
 */
#include "objects/reflection/PointerToBeNulled.h"

#include "objects/properties/Property.h"
#include "objects/reflection/DynamicProperties.h"
#include "objects/support/TestClasses.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A target that is not a reflected object, as windows are.
struct CPanel {
    // Has no list until the first holder arrives. As a member it ends with the panel, and that is
    // what clears the holders.
    CPointerToBeNulledArrayOwner m_Holders;
};

using CPanelPointer = CSmartPointerToBeNulledTemplate<CPanel>;

TEST(PointerToBeNulled, EveryHolderIsClearedWhenTheTargetDies)
{
    auto panel = std::make_unique<CPanel>();
    CPanelPointer first(panel.get());
    CPanelPointer second;
    second = panel.get();
    ASSERT_NE(panel->m_Holders.Get(), nullptr);
    // Construction and assignment both enter their holder, hence 2.
    EXPECT_EQ(panel->m_Holders.Get()->GetCount(), 2u);

    panel.reset();
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(second.Get(), nullptr);
    // Pointing at nothing after the target's death touches no list.
    second = nullptr;
}

TEST(PointerToBeNulled, HolderThatDiesFirstLeavesTheList)
{
    auto panel = std::make_unique<CPanel>();
    CPanelPointer stays(panel.get());
    {
        CPanelPointer leaves(panel.get());
        EXPECT_EQ(panel->m_Holders.Get()->GetCount(), 2u);
    }
    // The inner holder took itself off the list at the end of its scope. Otherwise the reset below
    // would write to a holder that no longer exists.
    ASSERT_EQ(panel->m_Holders.Get()->GetCount(), 1u);
    EXPECT_EQ(panel->m_Holders.Get()->GetAt(0), &stays);
    panel.reset();
    EXPECT_EQ(stays.Get(), nullptr);
}

TEST(PointerToBeNulled, MovedHolderIsClearedOnlyByItsNewTarget)
{
    auto a = std::make_unique<CPanel>();
    auto b = std::make_unique<CPanel>();
    CPanelPointer holder(a.get());
    // The holder has to leave the list of a before it joins that of b. If it stayed on both, the
    // end of a would null a pointer that now refers to b.
    holder = b.get();
    EXPECT_EQ(a->m_Holders.Get()->GetCount(), 0u);  // the list stays, empty
    a.reset();
    EXPECT_EQ(holder.Get(), b.get());
    b.reset();
    EXPECT_EQ(holder.Get(), nullptr);
}

TEST(PointerToBeNulled, PointingAgainMovesTheHolderToTheEnd)
{
    CPanel panel;
    CPanelPointer first(&panel);
    CPanelPointer second(&panel);
    // Assigning the same target again is not skipped: the holder is removed and added at the end.
    // The order first, second becomes second, first, and the count stays 2.
    first = &panel;
    const CBasePointerToBeNulledArray& list = *panel.m_Holders.Get();
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetAt(0), &second);
    EXPECT_EQ(list.GetAt(1), &first);
}

TEST(PointerToBeNulled, TargetWithoutHoldersHasNoList)
{
    CPanel panel;
    CPanelPointer none;
    none = nullptr;
    // Assigning null creates no list, so a target nobody points at does not pay for one.
    EXPECT_EQ(panel.m_Holders.Get(), nullptr);
}

// Records the order in which the list clears its holders.
class CRecordingHolder : public CGenericPointerToBeNulled {
public:
    CRecordingHolder(std::string& log, char name)
        : m_Log(log)
        , m_Name(name)
    {
    }
    // Only writes its letter to the log, so the log shows the order of the calls. There is no
    // pointer here to clear.
    void SetToNull() override { m_Log += m_Name; }

private:
    std::string& m_Log;
    char m_Name;
};

TEST(PointerToBeNulled, ListClearsLastToFirstAndIgnoresUnknownHolders)
{
    // Declared before the holders and the list because all of them lead back to it: the holders
    // keep a reference, and the list calls them when it ends.
    std::string log;
    CRecordingHolder a(log, 'a'), b(log, 'b'), c(log, 'c'), stranger(log, 'x');
    auto list = std::make_unique<CPointerToBeNulledArray>();
    list->Add(&a);
    list->Add(&b);
    list->Add(&c);
    list->Remove(&stranger);
    EXPECT_EQ(list->GetCount(), 3u);
    list->Remove(&b);
    list->Add(&b);
    // Removing and adding b has turned a, b, c into a, c, b. Clearing from the end therefore gives
    // b, c, a.
    list.reset();
    EXPECT_EQ(log, "bca");
}

TEST(PointerToBeNulled, ReflectedTargetKeepsItsListAsAHiddenDynamicValue)
{
    using CRecordPointer
        = CSmartPointerToBeNulledTemplate<CTestRecord, CPointerToBeNulledArray,
                                          CObjectPointerToBeNulledArrayAccessor<CTestRecord>>;
    // Made with new so that the object can die before its holders, which are locals of this test.
    CTestRecord* record = new CTestRecord;
    EXPECT_EQ(GetPointerToBeNulledArrayOf(*record), nullptr);
    CRecordPointer first(record);
    CRecordPointer second(record);
    // The first pointer made the accessor create the list, and the second one joined it.
    ASSERT_NE(GetPointerToBeNulledArrayOf(*record), nullptr);
    EXPECT_EQ(GetPointerToBeNulledArrayOf(*record)->GetCount(), 2u);

    CProperty* property = CObject::SGetClassInfo()->GetDynamicPropertyRegistry().FindByName("PointerToBeNulledArray");
    ASSERT_NE(property, nullptr);
    EXPECT_TRUE(record->HasDynamicPropertyValue(*property));

    // The list is one of the object's dynamic values and goes with them, which nulls both holders.
    delete record;
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(second.Get(), nullptr);
}

// What the holders of an object are not: part of its value. Copies and
// comparisons ignore them, files leave them out, resets and copies into
// the object keep them.
TEST(PointerToBeNulled, TheHoldersAreNoPartOfTheObjectsValue)
{
    using CRecordPointer
        = CSmartPointerToBeNulledTemplate<CTestRecord, CPointerToBeNulledArray,
                                          CObjectPointerToBeNulledArrayAccessor<CTestRecord>>;
    // WriteToMemory() hands over a buffer that the caller must release with free(), so the bytes
    // are copied into a string first.
    const auto text = [](CObject& object) {
        uint32_t size = 0;
        uint8_t* bytes = object.WriteToMemory(size);
        std::string out(reinterpret_cast<const char*>(bytes), size);
        std::free(bytes);
        return out;
    };
    CTestRecord record;
    record.ResetToDefaults();
    record.m_Name = "Held";
    CRecordPointer holder(&record);

    // The list of holders is the only dynamic value here, so not even the heading for dynamic
    // values may appear in the text.
    EXPECT_EQ(text(record).find("Dynamic Properties"), std::string::npos);
    std::unique_ptr<CObject> clone(record.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->IsEqual(record));
    EXPECT_TRUE(record.IsEqual(*clone));
    // The holder points at record and not at the clone. With a copied list, the end of the clone
    // would null a pointer whose target is still alive.
    EXPECT_EQ(GetPointerToBeNulledArrayOf(*clone), nullptr);

    // A reset drops dynamic values of data, but dropping this list would null the holder while its
    // target lives on.
    record.ResetToDefaults();
    EXPECT_EQ(holder.Get(), &record);
    record.CopyPropertiesFrom(*clone);
    EXPECT_EQ(holder.Get(), &record);
    // The reset had replaced the name. "Held" comes back from the clone, which was made before it.
    EXPECT_EQ(record.m_Name, "Held");

    // A value of data beside them counts as ever.
    CProperty* comment = CObject::SGetClassInfo()->GetDynamicPropertyRegistry().FindByName("Comment");
    ASSERT_NE(comment, nullptr);
    // AddDynamicPropertyValue() returns the memory of the new value, and the property writes the
    // text straight into it.
    comment->SetValueFromText(record.AddDynamicPropertyValue(*comment), CJString("noted"), nullptr);
    EXPECT_FALSE(record.IsEqual(*clone));
    EXPECT_NE(text(record).find("Comment=noted"), std::string::npos);
    clone->CopyPropertiesFrom(record);
    EXPECT_TRUE(clone->IsEqual(record));
    // The comment was copied over, but the list beside it was not.
    EXPECT_EQ(GetPointerToBeNulledArrayOf(*clone), nullptr);
    // One reset treats the two values differently: the comment goes and the list stays.
    record.ResetToDefaults();
    EXPECT_FALSE(record.HasDynamicPropertyValue(*comment));
    EXPECT_EQ(holder.Get(), &record);
}

TEST(PointerToBeNulled, ClassRecords)
{
    CClassInfo* base = CBasePointerToBeNulledArray::SGetClassInfo();
    CClassInfo* list = CPointerToBeNulledArray::SGetClassInfo();
    EXPECT_STREQ(base->GetName(), "CBasePointerToBeNulledArray");
    EXPECT_TRUE(base->IsAbstract());
    EXPECT_EQ(base->GetParent(), CObject::SGetClassInfo());
    EXPECT_STREQ(list->GetName(), "CPointerToBeNulledArray");
    EXPECT_FALSE(list->IsAbstract());
    EXPECT_EQ(list->GetParent(), base);
    EXPECT_EQ(CClassInfoList::GetInstance().FindByName("CPointerToBeNulledArray"), list);

    // Only the derived list class can be created from its record, since its base is abstract. The
    // caller owns the new object.
    std::unique_ptr<CObject> created(list->CreateObject());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetClassInfo(), list);
}

} // namespace
