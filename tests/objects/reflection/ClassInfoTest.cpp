/*
 * Checks the records that describe classes, using the shared test classes and one class defined
 * here with many properties. Each case starts from SGetClassInfo(), or builds a record directly,
 * and asks it about versions, inherited property lists, ancestry, lookups by name or alternate
 * name, and display names. The records are shared by the whole process, so a test that sets an
 * alternate name clears it again before it ends. The property that one test adds to CTestManyNames
 * does stay in its record.
 */
#include <gtest/gtest.h>

#include "objects/properties/Property.h"
#include "objects/properties/StringProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ReflectionMacros.h"
#include "objects/support/TestClasses.h"

namespace {

// Enough properties that lookups probe past their first slot, two names
// given twice in other cases; all of them over one field.
class CTestManyNames : public CObject {
    DECLARE_CLASS_INFO(CTestManyNames)
public:
    // Every property registered below describes this one field. The tests look only at names and
    // indices, so no object of the class is ever made.
    CJString m_Text;
};

} // namespace

DEFINE_CLASS_INFO(CTestManyNames, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CTestManyNames)
    for (const char* name : { "Alpha", "Beta", "ALPHA", "Gamma Ray", "Delta", "Epsilon", "Zeta", "Eta", "Theta",
             "Iota", "beta" })
        classInfo.AddProperty(new CJStringProperty(name, PROPERTY_FIELD(m_Text), 1, ""));
// The inherited "Dynamic Properties" takes index 0, so the names above start at 1: Alpha is 1,
// Beta 2, ALPHA 3, Gamma Ray 4, Iota 10 and the second beta 11.
END_CLASS_PROPERTIES()

TEST(ClassInfoTest, StoredVersionsCountPropertiesAndAncestors)
{
    EXPECT_EQ(CObject::SGetClassInfo()->GetVersion(), 7.0f);
    // Three times CObject's 7, with nothing added by the class itself. By the same sum, the two
    // own properties of CTestRecord account for 14 of the 15.5 it has above 21.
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
    // Index 0 comes from CObject, 1 and 2 from CTestRecord, so the first property of the class
    // itself is number 3.
    EXPECT_EQ(derived->GetFirstOwnPropertyIndex(), 3u);
    const char* names[] = { "Dynamic Properties", "Name", "Initial Left Margin", "Notes" };
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_STREQ(derived->GetPropertyAt(i)->GetName(), names[i]);
    // Clones, not shared: each record owns its list.
    EXPECT_NE(derived->GetPropertyAt(1), CTestRecord::SGetClassInfo()->GetPropertyAt(1));
    EXPECT_EQ(derived->GetParent(), CTestRecord::SGetClassInfo());
    EXPECT_TRUE(derived->IsDerivedFrom(root));
    // A null ancestor is answered with true, not treated as a failed match.
    EXPECT_TRUE(derived->IsDerivedFrom(nullptr));
    EXPECT_FALSE(CTestRecord::SGetClassInfo()->IsDerivedFrom(derived));
    EXPECT_EQ(derived->GetInstanceSize(), sizeof(CTestDerivedRecord));
}

TEST(ClassInfoTest, FindPropertyByNameThenAlternateName)
{
    CClassInfo* info = CTestDerivedRecord::SGetClassInfo();
    // -2 is neither a valid index nor the -1 of a failed lookup, so a call that leaves the output
    // unwritten would show.
    int32_t index = -2;
    EXPECT_EQ(info->FindProperty("notes", &index), info->GetPropertyAt(3));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(info->FindProperty("Initial LEFT margin", &index), info->GetPropertyAt(2));
    EXPECT_EQ(info->FindProperty("Left Margin", &index), info->GetPropertyAt(2));
    EXPECT_EQ(index, 2);
    // The whole text is compared. A path in front of a known name is not stripped, so the lookup
    // misses and overwrites the earlier 2 with -1.
    EXPECT_EQ(info->FindProperty("Margins and Folding/Initial Left Margin", &index), nullptr);
    EXPECT_EQ(index, -1);

    // A name wins over another property's alternate name, wherever the hint is.
    info->GetPropertyAt(3)->SetAlternateName("Name");
    // Moves the hint to property 3, which now has "Name" as its alternate name. A search that
    // tried both names of each property from there would answer 3 instead of 1.
    info->FindProperty("Notes");
    EXPECT_EQ(info->FindProperty("Name", &index), info->GetPropertyAt(1));
    // The record outlives this test, so the extra name must not stay behind for other lookups of
    // "Name".
    info->GetPropertyAt(3)->SetAlternateName("");
}

TEST(ClassInfoTest, FindPropertyGivesTheFirstPropertyOfTheName)
{
    CClassInfo* info = CTestManyNames::SGetClassInfo();
    struct Case {
        const char* name;
        int32_t index;
    };
    // Repeated names give the lowest index whatever the case of the letters: "ALPHA" is 1 and not
    // 3, "beta" is 2 and not 11. The misses cover a doubled space, a name cut short, a name with a
    // letter too many, empty text and null.
    const Case cases[] = { { "alpha", 1 }, { "ALPHA", 1 }, { "BETA", 2 }, { "beta", 2 }, { "gamma ray", 4 },
        { "Gamma  Ray", -1 }, { "Iota", 10 }, { "Iot", -1 }, { "Iotas", -1 }, { "", -1 }, { nullptr, -1 },
        { "dynamic properties", 0 }, { "theta", 9 } };
    for (const Case& c : cases) {
        // The lookup before leaves the hint on property 1.
        info->FindProperty("Dynamic Properties");
        int32_t index = -2;
        const CProperty* found = info->FindProperty(c.name, &index);
        EXPECT_EQ(index, c.index) << (c.name ? c.name : "(null)");
        EXPECT_EQ(found, c.index < 0 ? nullptr : info->GetPropertyAt(uint32_t(c.index)));
    }

    // A property added to the finished record is found; so is an alternate
    // name given to one afterwards.
    info->AddProperty(new CJStringProperty("Kappa", 0, sizeof(CJString), 1, ""));
    int32_t index = -2;
    // Indices 0 to 11 were taken, so the added property becomes 12.
    EXPECT_EQ(info->FindProperty("KAPPA", &index), info->GetPropertyAt(12));
    EXPECT_EQ(index, 12);
    info->GetPropertyAt(5)->SetAlternateName("Omega");
    EXPECT_EQ(info->FindProperty("omega", &index), info->GetPropertyAt(5));
    EXPECT_EQ(index, 5);
    info->GetPropertyAt(5)->SetAlternateName("");
}

TEST(ClassInfoTest, IgnoredNamesAreInherited)
{
    EXPECT_TRUE(CTestDerivedRecord::SGetClassInfo()->IsIgnoredPropertyName("old notes"));
    // The ignored name is known to the derived class but not to its parent, so such names do not
    // travel upwards.
    EXPECT_FALSE(CTestRecord::SGetClassInfo()->IsIgnoredPropertyName("Old Notes"));
}

TEST(ClassInfoTest, FriendlyNames)
{
    struct Case {
        const char* className;
        const char* removeText;
        const char* expected;
    };
    // In effect the leading C goes if a capital follows, the given text is cut out, and later
    // words are set apart by spaces. "CMyFrameThing" without "Frame" leaves "MyThing", shown as
    // "My Thing".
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
        // Parent and callbacks can be null here because the friendly name needs only the class
        // name and the text to remove.
        CNormalClassInfo info(nullptr, c.className, 0.0, nullptr, 8, true, nullptr, nullptr, nullptr);
        CJString out;
        EXPECT_STREQ(info.GetFriendlyName(out, c.removeText).GetCString(), c.expected) << c.className;
    }
}
