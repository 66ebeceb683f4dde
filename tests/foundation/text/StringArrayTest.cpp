#include "foundation/text/StringArray.h"

#include <gtest/gtest.h>

#include "StringTestSupport.h"

namespace {

TEST(StringArray, GrowthKeepsTheStringsShared)
{
    CJStringArray array;
    EXPECT_EQ(array.GetCapacity(), 0u);
    const uint32_t expectedCapacity[] = {1, 2, 4, 4, 8};
    CJString first("first");
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(array.Add(i == 0 ? first : CJString("more")), i);
        EXPECT_EQ(array.GetCapacity(), expectedCapacity[i]);
    }
    EXPECT_EQ(array.GetCount(), 5u);
    // Growth assigns the strings over, so they still share their buffers.
    EXPECT_EQ(array[0].GetBufferIdentity(), first.GetBufferIdentity());
    EXPECT_EQ(first.GetShareCount(), 2u);

    // Adding an element of the array itself while the storage moves.
    array.Reserve(5);
    EXPECT_EQ(array.GetCapacity(), 8u);  // never shrinks
    for (uint32_t i = 0; i < 4; ++i)
        array.Add(array[0]);
    EXPECT_EQ(array.GetCapacity(), 16u);
    EXPECT_TRUE(IsNarrowText(array[8], "first"));
    EXPECT_EQ(first.GetShareCount(), 6u);

    array.FreeMemory();
    EXPECT_EQ(array.GetData(), nullptr);
    EXPECT_EQ(array.GetCapacity(), 0u);
    EXPECT_EQ(first.GetShareCount(), 1u);
    array.m_Count = 0;  // the count is the caller's to reset
    array.Reserve(3);
    EXPECT_TRUE(array[2].IsEmpty());
}

TEST(StringArray, DeleteAllStringPointersEmptiesTheArray)
{
    CJString shared("kept");
    CArrayPOD<CJString*> pointers;
    pointers.Add(new CJString(shared));
    pointers.Add(new CJString("x"));
    pointers.Add(new CJString(shared));
    EXPECT_EQ(shared.GetShareCount(), 3u);
    DeleteAllStringPointers(pointers);
    EXPECT_EQ(pointers.GetCount(), 0u);
    EXPECT_EQ(shared.GetShareCount(), 1u);
    DeleteAllStringPointers(pointers);  // nothing left: nothing happens
}

}  // namespace
