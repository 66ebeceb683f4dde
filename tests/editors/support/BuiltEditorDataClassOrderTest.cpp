// The built-data fixture reads the libraries in the sorted class registry,
// as after the framework's start-up, and gives the program's later tests
// the order they had: tests that look classes up by index or list them in
// order must not depend on which tests ran first.
#include "editors/support/BuiltEditorData.h"

#include <algorithm>
#include <vector>

#include "objects/reflection/ClassInfoList.h"
#include "objects/support/ScopedClassOrder.h"

namespace editors_test {
namespace {

std::vector<CClassInfo*> RegistryOrder()
{
    std::vector<CClassInfo*> order;
    const CClassInfoList& registry = CClassInfoList::GetInstance();
    for (uint32_t i = 0; i < registry.GetCount(); ++i)
        order.push_back(registry.GetAt(i));
    return order;
}

class BuiltDataClassOrder : public BuiltEditorDataTest {
protected:
    void SetUp() override
    {
        // An order no sort gives, whatever ran before; the outer scope puts
        // the program's own back after the check.
        m_Outer.emplace();
        CClassInfoList& registry = CClassInfoList::GetInstance();
        std::vector<CClassInfo*> reversed = RegistryOrder();
        std::reverse(reversed.begin(), reversed.end());
        while (registry.GetCount() > 0)
            registry.RemoveAt(registry.GetCount() - 1);
        for (CClassInfo* record : reversed)
            registry.Register(record);
        m_Before = RegistryOrder();
        ASSERT_GT(m_Before.size(), 2u);
        BuiltEditorDataTest::SetUp();
    }
    void TearDown() override
    {
        BuiltEditorDataTest::TearDown();
        EXPECT_FALSE(CClassInfoList::GetInstance().IsSorted());
        EXPECT_TRUE(RegistryOrder() == m_Before) << "the registry's order is put back";
        m_Outer.reset();
    }

    std::optional<ScopedClassOrder> m_Outer;
    std::vector<CClassInfo*> m_Before;
};

TEST_F(BuiltDataClassOrder, LibrariesOpenInTheSortedRegistryAndItsOrderIsPutBack)
{
    EXPECT_TRUE(CClassInfoList::GetInstance().IsSorted());
    EXPECT_FALSE(RegistryOrder() == m_Before);
    CClassInfo* frame = CClassInfoList::GetInstance().FindByName("CStandAloneFrame");
    EXPECT_NE(frame, nullptr) << "found by binary search in the sorted registry";
}

} // namespace
} // namespace editors_test
