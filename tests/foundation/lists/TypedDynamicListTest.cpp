/*
 * Covers a list that pairs each name with a value of a chosen type: 32-bit numbers, floats, 64-bit
 * integers and pointers. Adding returns the new index, and lookups go from name or value back to
 * an index, with -1 for no match. The tests follow names and values together through removal,
 * swapping and copying, and check that wide values are stored and compared in full.
 */
#include "foundation/lists/DynamicList.h"
#include "foundation/lists/TypedDynamicList.h"
#include "foundation/text/String.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(TypedDynamicList, AddFindAndValues)
{
    CDynamicList list;
    EXPECT_EQ(list.Add("Unlimited", 0), 0);
    EXPECT_EQ(list.FindValue(0), 0);
    // A miss is -1, which cannot be confused with the valid index 0 returned just above.
    EXPECT_EQ(list.FindValue(5), -1);

    EXPECT_EQ(list.AddWithValue(CJString("Art/Ten.tga"), 10), 1);
    EXPECT_EQ(list.AddItem("Zero"), 2);
    EXPECT_EQ(list.GetValueAt(1), 10u);
    EXPECT_EQ(list.GetValueAt(2), 0u) << "an item made by name has value 0";
    EXPECT_EQ(list.GetItemDescription(2), "");
    EXPECT_TRUE(list.IsItemEnabled(2));

    EXPECT_EQ(list.Find("unlimited", -1), 0);
    // The hint points at "Art/Ten.tga", so the search has to go on and find index 2.
    EXPECT_EQ(list.Find("zero", 1), 2);
    // No whole name matches, so the part after the folder decides: "ten.TGA" equals "Ten.tga" when
    // case is ignored.
    EXPECT_EQ(list.Find(CJString("Other/ten.TGA"), -1), 1) << "file-name fallback";
    EXPECT_EQ(list.Find("Missing", -1), -1);

    EXPECT_STREQ(list.GetItemName(1), "Art/Ten.tga");
    EXPECT_EQ(list.GetItemName(3), nullptr);
    CJString name;
    EXPECT_EQ(list.GetItemNameString(name, 2), "Zero");
}

TEST(TypedDynamicList, RemoveSwapAndRemoveAll)
{
    CDynamicList list;
    for (uint32_t i = 0; i < 5; ++i)
        list.Add(("N" + std::to_string(i)).c_str(), i * 10);
    // Leaves N0, N2, N3, N4: the later items move down one place, so their old indices no longer
    // hold.
    list.RemoveAt(1);
    list.RemoveAt(7); // ignored
    ASSERT_EQ(list.GetCount(), 4u);
    EXPECT_STREQ(list.GetItemName(1), "N2");
    // Names and values swap together, giving N4, N2, N3, N0. Value 40 is then at index 0 and value
    // 0 at index 3.
    list.Swap(0, 3);
    EXPECT_STREQ(list.GetItemName(0), "N4");
    EXPECT_EQ(list.GetValueAt(3), 0u);
    EXPECT_EQ(list.FindValue(40), 0);

    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.Add("Again", 1), 0) << "the list is usable after RemoveAll";
}

TEST(TypedDynamicList, CopyTakesNamesAndValuesOnly)
{
    CTypedDynamicList<float> source;
    source.Add("Half", 0.5f);
    source.Add("Quarter", 0.25f);
    // Both settings are changed from their defaults so the copy can show that neither is carried
    // over.
    source.SetItemEnabled(0, false);
    source.SetItemDescription(0, CJString("one half"));
    EXPECT_EQ(source.GetItemDescription(0), "one half");

    CTypedDynamicList<float> copy;
    copy.CopyConstruct(source);
    ASSERT_EQ(copy.GetCount(), 2u);
    EXPECT_STREQ(copy.GetItemName(0), "Half");
    // 0.5 and 0.25 are exact in binary floating point, so plain equality is reliable here.
    EXPECT_EQ(copy.GetValueAt(0), 0.5f);
    EXPECT_TRUE(copy.IsItemEnabled(0));
    EXPECT_EQ(copy.GetItemDescription(0), "");
    EXPECT_EQ(copy.FindValue(0.5f), 0);
    EXPECT_EQ(copy.FindValue(0.25f), 1);
    EXPECT_EQ(copy.FindValue(0.3f), -1);
}

TEST(TypedDynamicList, SixtyFourBitValuesCompareBothHalves)
{
    CTypedDynamicList<int64_t> list;
    list.Add("Low", 5);
    // Shares its low 32 bits with the value 5 above; a comparison of the low half alone would
    // return index 0 for both.
    list.Add("High", (int64_t { 1 } << 32) | 5);
    list.Add("Negative", -1);
    EXPECT_EQ(list.FindValue(5), 0);
    EXPECT_EQ(list.FindValue((int64_t { 1 } << 32) | 5), 1);
    // As a 64-bit value this is 4294967295, not -1, although the low halves are equal.
    EXPECT_EQ(list.FindValue(0xFFFFFFFF), -1);
    EXPECT_EQ(list.FindValue(-1), 2);

    CTypedDynamicList<int64_t> copy;
    copy.CopyConstruct(list);
    EXPECT_EQ(copy.GetValueAt(1), (int64_t { 1 } << 32) | 5);
}

TEST(TypedDynamicList, PointerValuesKeepTheirFullWidth)
{
    // Addresses above 4 GB must survive: the values are pointers, not 32-bit words.
    CBlitType* const normal = reinterpret_cast<CBlitType*>(uintptr_t { 0x7F0012345678 });
    // These addresses are made up and must not be dereferenced; the list just stores and compares
    // them.
    CBlitType* const trans = reinterpret_cast<CBlitType*>(uintptr_t { 0x7F0012345680 });
    CTypedDynamicList<CBlitType*> list;
    list.Add("Transparent Mask", trans);
    list.Add("Normal", normal);
    EXPECT_EQ(list.GetValueAt(1), normal);
    EXPECT_EQ(list.FindValue(normal), 1);
    EXPECT_EQ(list.FindValue(nullptr), -1);
    EXPECT_EQ(list.FindOrFail("normal", -1), 1);
}

} // namespace
