/*
 * Checks the list that gives blit modes their names and index order. The shared list is compared
 * entry by entry with the mode singletons, then asked for a name it lacks, and a separate local
 * list shows that modes are held by pointer and not owned.
 */
#include "graphics/blit/BlitTypeList.h"

#include "graphics/blit/BlitAmplifyLight.h"
#include "graphics/blit/BlitAsShadow.h"
#include "graphics/blit/BlitBlackBias.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/blit/BlitTrans.h"

#include <gtest/gtest.h>

namespace {

TEST(BlitTypeList, SixNamedModesInIndexOrder)
{
    CBlitTypeList& list = CBlitTypeList::GetInstance();
    EXPECT_EQ(&list, &CBlitTypeList::GetInstance());
    ASSERT_EQ(list.GetCount(), 6u);

    struct Entry {
        const char* name;
        CBlitType* mode;
    } entries[] = {
        { "Transparent Mask", &CBlitTrans::GetInstance() },
        { "Normal", &CBlitNormal::GetInstance() },
        { "Blit As Shadow", &CBlitAsShadow::GetInstance() },
        { "Blend Black Bias", &CBlitBlackBias::GetInstance() },
        { "Blend Test Light", &CBlitBlackBias::GetTestLightInstance() },
        { "Blend Amplify Light", &CBlitAmplifyLight::GetInstance() },
    };
    // Name, value and both reverse lookups must agree on one index. Two entries share a class, so
    // finding by value has to tell objects apart by address.
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_STREQ(list.GetItemName(i), entries[i].name) << i;
        EXPECT_EQ(list.GetValueAt(i), entries[i].mode) << i;
        EXPECT_EQ(list.FindValue(entries[i].mode), static_cast<int32_t>(i));
        EXPECT_EQ(list.FindOrFail(entries[i].name, -1), static_cast<int32_t>(i));
    }
    EXPECT_NE(&CBlitBlackBias::GetInstance(), &CBlitBlackBias::GetTestLightInstance())
        << "two objects of one class";
}

TEST(BlitTypeList, MissingNameIsFatal)
{
    // The lookup ends the process instead of returning. The death test runs it in a child process
    // and matches the missing name against its error output.
    EXPECT_EXIT(CBlitTypeList::GetInstance().FindOrFail("Blend Nothing", -1),
                testing::ExitedWithCode(255), "Blend Nothing");
}

TEST(BlitTypeList, ListDoesNotOwnItsModes)
{
    CBlitNormal local;
    {
        // A separate list starts empty, hence index 0 for its first entry. The inner scope
        // destroys it before the mode is used again.
        CBlitTypeList list;
        EXPECT_EQ(list.Add("Local", &local), 0);
        EXPECT_EQ(list.GetValueAt(0), &local);
    }
    // The mode outlives the list that named it.
    EXPECT_GT(local.GetBlitFunctionCount(), 0u);
}

} // namespace
