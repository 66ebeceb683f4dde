/*
 * Tests the list for elements with constructors, here mostly strings: growth, emptying with and
 * without freeing, and the warning sent to the debug output once lists have grown too often. The
 * growth count belongs to the whole process, so the warning test first brings it to the limit and
 * reads the texts through a capturing sink.
 */
#include "foundation/memory/List.h"
#include "platform/DebugOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CList, AddGrowsToTwiceTheCapacityOrOneMore)
{
    CList<std::string> list;
    // Capacity after each add: a full list doubles, and an empty one goes from 0 to 1.
    const uint32_t expectedCapacity[] = { 1, 2, 4, 4, 8, 8, 8, 8, 16 };
    for (uint32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(list.Add(std::to_string(i)), i);
        EXPECT_EQ(list.GetCapacity(), expectedCapacity[i]) << "after add " << i;
    }
    for (uint32_t i = 0; i < 9; ++i)
        EXPECT_EQ(list[i], std::to_string(i));
    // Index 9 is past the count but inside the capacity of 16, so a constructed element is there
    // to read.
    EXPECT_EQ(list[9], "") << "spare elements are default-constructed";
}

TEST(CList, AddingAnElementOfTheSameListSurvivesGrowth)
{
    CList<std::string> list;
    // Text held on the heap lets a memory checker notice if growth frees the old element before
    // the new one is copied from it. The adds below grow the list three times, at counts 1, 2 and
    // 4.
    list.Add("a long enough text to live on the heap");
    for (int i = 0; i < 4; ++i)
        list.Add(list[0]);
    ASSERT_EQ(list.GetCount(), 5u);
    EXPECT_EQ(list[4], list[0]);
}

TEST(CList, ResetKeepsStorageRemoveAllFreesIt)
{
    CList<unsigned int> list;
    list.Reserve(5);
    EXPECT_EQ(list.GetCapacity(), 5u);
    list.Reserve(3);
    EXPECT_EQ(list.GetCapacity(), 5u) << "a reserve never shrinks";
    list.Add(1);
    list.Add(2);

    CList<unsigned int>& asBase = list;
    asBase.Reset();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.GetCapacity(), 5u);

    list.Add(3);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.GetCapacity(), 0u);
    // The first index is 0 again, and the list has to allocate anew.
    EXPECT_EQ(list.Add(4), 0u);
}

// Compared character for character, trailing space included, so it must change together with the
// list's message.
const std::string kGrowthWarning
    = "Warning: A CList is bing used to store items and is causing non-pooled memory allocations. "
      "If posable, replace it with a CArrayPOD which is more efficent ";

class CapturedDebugOutput {
public:
    CapturedDebugOutput() { platform::SetDebugSink(&Capture, this); }
    // The sink holds a pointer to this object, so it has to be removed before the object is gone.
    ~CapturedDebugOutput() { platform::SetDebugSink(nullptr, nullptr); }
    std::vector<std::string> m_Texts;

private:
    static void Capture(const char* text, void* self)
    {
        static_cast<CapturedDebugOutput*>(self)->m_Texts.push_back(text);
    }
};

TEST(CList, GrowthsAfterTheFirstThousandInTheProcessWarn)
{
    CapturedDebugOutput output;
    CList<int> list;
    auto grow = [&list] {
        // Dropping the storage first makes the Reserve(1) after it exactly one growth each time.
        list.RemoveAll();
        list.Reserve(1);
    };

    // The count is process-wide: other tests may already have grown lists.
    if (GetCListGrowthCount() < 1000) {
        // Stops at 999 so that the next call is growth number 1000, the last quiet one.
        while (GetCListGrowthCount() < 999)
            grow();
        grow();
        EXPECT_EQ(GetCListGrowthCount(), 1000u);
        EXPECT_TRUE(output.m_Texts.empty()) << "the first 1000 growths are quiet";
    }

    // The count is at least 1000 on either path, so the next growth must warn.
    uint32_t before = GetCListGrowthCount();
    grow();
    EXPECT_EQ(GetCListGrowthCount(), before + 1);
    ASSERT_EQ(output.m_Texts.size(), 1u);
    EXPECT_EQ(output.m_Texts[0], kGrowthWarning);

    list.Reserve(1);
    EXPECT_EQ(GetCListGrowthCount(), before + 1) << "a reserve that does not grow is not counted";

    // Fits into the capacity of 1 left by the reserve, so it adds no warning.
    list.Add(1);
    list.Add(2); // grows from 1 to 2
    EXPECT_EQ(output.m_Texts, std::vector<std::string>(2, kGrowthWarning));
}

} // namespace
