#include <gtest/gtest.h>

#include "objects/properties/Property.h"
#include "objects/properties/StringProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/support/TestClasses.h"

TEST(ClassInfoTest, StoredVersionsCountPropertiesAndAncestors)
{
    EXPECT_EQ(CObject::SGetClassInfo()->GetVersion(), 7.0f);
    EXPECT_EQ(CTestEmpty::SGetClassInfo()->GetVersion(), 21.0f);
    EXPECT_EQ(CTestRecord::SGetClassInfo()->GetVersion(), 36.5f);
    // 1 + 7 x 1, plus 3 x 36.5.
    EXPECT_EQ(CTestDerivedRecord::SGetClassInfo()->GetVersion(), 117.5f);
}

TEST(ClassInfoTest, RecordsStartWithTheirParentsProperties)
{
    CClassInfo* root = CObject::SGetClassInfo();
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_STREQ(root->GetCategory().GetCString(), "Miscellaneous");
    EXPECT_TRUE(root->IsAbstract());

    CClassInfo* derived = CTestDerivedRecord::SGetClassInfo();
    ASSERT_EQ(derived->GetPropertyCount(), 4u);
    EXPECT_EQ(derived->GetFirstOwnPropertyIndex(), 3u);
    const char* names[] = { "Dynamic Properties", "Name", "Initial Left Margin", "Notes" };
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_STREQ(derived->GetPropertyAt(i)->GetName(), names[i]);
    // Clones, not shared: each record owns its list.
    EXPECT_NE(derived->GetPropertyAt(1), CTestRecord::SGetClassInfo()->GetPropertyAt(1));
    EXPECT_EQ(derived->GetParent(), CTestRecord::SGetClassInfo());
    EXPECT_TRUE(derived->IsDerivedFrom(root));
    EXPECT_TRUE(derived->IsDerivedFrom(nullptr));
    EXPECT_FALSE(CTestRecord::SGetClassInfo()->IsDerivedFrom(derived));
    EXPECT_EQ(derived->GetInstanceSize(), sizeof(CTestDerivedRecord));
}

TEST(ClassInfoTest, FindPropertyByNameThenAlternateName)
{
    CClassInfo* info = CTestDerivedRecord::SGetClassInfo();
    int32_t index = -2;
    EXPECT_EQ(info->FindProperty("notes", &index), info->GetPropertyAt(3));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(info->FindProperty("Initial LEFT margin", &index), info->GetPropertyAt(2));
    EXPECT_EQ(info->FindProperty("Left Margin", &index), info->GetPropertyAt(2));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(info->FindProperty("Margins and Folding/Initial Left Margin", &index), nullptr);
    EXPECT_EQ(index, -1);

    // A name wins over another property's alternate name, wherever the hint is.
    info->GetPropertyAt(3)->SetAlternateName("Name");
    info->FindProperty("Notes");
    EXPECT_EQ(info->FindProperty("Name", &index), info->GetPropertyAt(1));
    info->GetPropertyAt(3)->SetAlternateName("");
}

TEST(ClassInfoTest, IgnoredNamesAreInherited)
{
    EXPECT_TRUE(CTestDerivedRecord::SGetClassInfo()->IsIgnoredPropertyName("old notes"));
    EXPECT_FALSE(CTestRecord::SGetClassInfo()->IsIgnoredPropertyName("Old Notes"));
}

TEST(ClassInfoTest, FriendlyNames)
{
    struct Case {
        const char* className;
        const char* removeText;
        const char* expected;
    };
    const Case cases[] = {
        { "CFrameOverlayTimeline", nullptr, "Frame Overlay Timeline" },
        { "CJWindowSkin", nullptr, "J Window Skin" },
        { "Cat", nullptr, "Cat" },                  // 'C' stays before a lower-case letter
        { "CStatsOverlay", "overlay", "Stats" },    // suffix, ignoring case
        { "CMyFrameThing", "Frame", "My Thing" },   // first occurrence, case-sensitive
        { "CMyFrameThing", "frame", "My Frame Thing" },
        { "CFrame", "Frame", "Frame" },             // the whole short name stays
    };
    for (const Case& c : cases) {
        CNormalClassInfo info(nullptr, c.className, 0.0, nullptr, 8, true, nullptr, nullptr, nullptr);
        CJString out;
        EXPECT_STREQ(info.GetFriendlyName(out, c.removeText).GetCString(), c.expected) << c.className;
    }
}
