// The text form pinned byte for byte: a fixture tree with every kind of
// value saves exactly as the checked-in file, and that file loads back into
// an equal tree.
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/math/Color.h"
#include "objects/files/ObjectFiles.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/DynamicProperties.h"
#include "objects/support/FixtureTestClasses.h"
#include "platform/TempFolder.h"

namespace {

// Serves both as the expected bytes of a save and as the input of the load, so one file pins both
// directions.
const std::string kGoldenPath = std::string(DROVA_TEST_DATA_DIR) + "/objects/FixtureTree.txt";

// The name must be that of an array property of CFixtureTree: the result is dereferenced and cast
// without a check.
CPropertyArrayProperty& ArrayProperty(const char* name)
{
    return *static_cast<CPropertyArrayProperty*>(CFixtureTree::SGetClassInfo()->FindProperty(name));
}

// Every value set here ends up in the golden comparison, so changing one means changing the golden
// file with it. The function is void because ASSERT macros return from it.
void BuildFixture(CFixtureTree& tree)
{
    tree.ResetToDefaults();
    tree.m_Title = "Harbour Gate";
    tree.m_Notes = "Opens at dawn.\nCloses at dusk.\n\tKeeps its tab.";
    tree.m_Count = 12;
    tree.m_Enabled = 1;
    tree.m_Tint.SetRGBA(10, 200, 30, 128);
    tree.m_Anchor = CPoint { -3, 48 };
    tree.m_Stats.m_Name = "Stone";
    tree.m_Stats.m_LeftMargin = "6";
    auto* part = new CTestSpecialPart();
    part->ResetToDefaults();
    part->m_Label = "hinge";
    part->m_Extra = "oiled";
    tree.m_pPart.Reset(part);

    CPropertyArrayProperty& tags = ArrayProperty("Tags");
    // The count comes first, since GetElement needs the element to exist before it is written.
    ASSERT_TRUE(tags.SetCount(&tree, 1));
    *static_cast<CJString*>(tags.GetElement(&tree, 0)) = "coastal";
    CPropertyArrayProperty& levels = ArrayProperty("Levels");
    ASSERT_TRUE(levels.SetCount(&tree, 3));
    // Gives 1, 6 and 11, so a lost or swapped element shows.
    for (uint32_t i = 0; i < 3; ++i)
        *static_cast<int32_t*>(levels.GetElement(&tree, i)) = static_cast<int32_t>(i * 5 + 1);

    CProperty* comment = tree.GetDynamicPropertyRegistry().FindByName("Comment");
    ASSERT_NE(comment, nullptr);
    *static_cast<CJString*>(tree.GetOrCreateDynamicPropertyValue(*comment)) = "Checked against the map";
}

} // namespace

TEST(ObjectGoldenFile, TheFixtureTreeSavesAsTheGoldenFileAndLoadsBackEqual)
{
    CFixtureTree tree;
    BuildFixture(tree);
    const std::string golden = TempFolder::Read(kGoldenPath);
    ASSERT_FALSE(golden.empty()) << kGoldenPath;

    TempFolder folder;
    const std::string path = folder.File("FixtureTree.txt");
    ASSERT_TRUE(tree.SaveToFile(path.c_str(), 0));
    EXPECT_EQ(TempFolder::Read(path), golden);

    // Loads the golden file rather than the one just saved, so loading is judged on its own even
    // if the byte comparison failed.
    std::unique_ptr<CObject> loaded(LoadObjectFromFile(kGoldenPath.c_str(), 0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetClassInfo(), CFixtureTree::SGetClassInfo());
    EXPECT_TRUE(loaded->IsEqual(tree));
}
