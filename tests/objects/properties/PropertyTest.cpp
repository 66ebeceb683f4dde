/*
 * Checks what a property takes from its declaration and how it handles one value, with
 * CJStringProperty as the sample. The first tests build properties from a declared name and level
 * and read back group, name, visibility and save flags. The later ones clone a property, write
 * text and XML, and carry a value through raw memory. Values are passed by address with field
 * offset 0, so a bare CJString can stand where an owning object would.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/system/FrameworkServices.h"
#include "objects/properties/StringProperty.h"
#include "objects/support/ObjectTestSupport.h"
#include "objects/support/TestClasses.h"

// The name is cut at its first slash, so "A/B/C" gives group "A" and name "B/C". Level 5 is the
// special case: visibility 0, saved in neither form, and group "Debug" unless the declaration
// names one.
TEST(PropertyTest, DeclaredNameSplitsIntoGroupAndName)
{
    struct Case {
        const char* declared;
        int32_t level;
        const char* group;
        const char* name;
        int32_t visibility;
        bool saved;
    };
    const Case cases[] = {
        { "Margins and Folding/Initial Left Margin", 1, "Margins and Folding", "Initial Left Margin", 1, true },
        { "A/B/C", 2, "A", "B/C", 2, true },
        { "Plain", 0, "", "Plain", 0, true },
        { "Debug/Next Set Index", 3, "Debug", "Next Set Index", 3, true },
        { "Hidden Counter", 5, "Debug", "Hidden Counter", 0, false },
        { "Tools/Hidden Counter", 5, "Tools", "Hidden Counter", 0, false },
    };
    for (const Case& c : cases) {
        CJStringProperty property(c.declared, 0, sizeof(CJString), c.level, nullptr);
        EXPECT_STREQ(property.GetGroup(), c.group) << c.declared;
        EXPECT_STREQ(property.GetName(), c.name) << c.declared;
        EXPECT_EQ(property.GetVisibility(), c.visibility) << c.declared;
        EXPECT_EQ(property.IsTextSaved(), c.saved) << c.declared;
        EXPECT_EQ(property.IsBinarySaved(), c.saved) << c.declared;
    }
}

namespace {

class CFeatureGame : public IRunningGame {
public:
    bool IsFeatureEnabled(const char* name) override { return m_bGrant && std::string(name) == "Marolvent Only Property"; }
    void ReportProgrammingError(const CJString&) override { }
    void ReportDataProblem(const CJString&) override { }
    bool m_bGrant = false;
};

} // namespace

TEST(PropertyTest, LevelFourIsVisibleOnlyWhileTheGameGrantsIt)
{
    CJStringProperty property("Secret", 0, sizeof(CJString), 4, nullptr);
    EXPECT_EQ(property.GetVisibility(), 0);  // no game running
    CFeatureGame game;
    // Visibility is worked out when asked, not at construction: the property was built before
    // there was a game, yet its answer changes below.
    SetRunningGame(&game);
    EXPECT_EQ(property.GetVisibility(), 0);
    game.m_bGrant = true;
    EXPECT_EQ(property.GetVisibility(), 1);
    // The global pointer must let go of the game before this local object is destroyed.
    SetRunningGame(nullptr);
}

TEST(PropertyTest, CloneCopiesEveryAttribute)
{
    CJStringProperty property("Group/Title", 16, sizeof(CJString), 2, "x");
    property.SetHelpText("help");
    property.SetAlternateName("Caption");
    property.SetTextSave(false);
    std::unique_ptr<CProperty> copy(property.Clone());
    EXPECT_STREQ(copy->GetGroup(), "Group");
    EXPECT_STREQ(copy->GetName(), "Title");
    EXPECT_STREQ(copy->GetHelpText().GetCString(), "help");
    EXPECT_STREQ(copy->GetAlternateName().GetCString(), "Caption");
    EXPECT_EQ(copy->GetFieldOffset(), 16u);
    // The text flag alone was switched off, so the copy must still save in binary.
    EXPECT_FALSE(copy->IsTextSaved());
    EXPECT_TRUE(copy->IsBinarySaved());
}

TEST(PropertyTest, TextLineAndXml)
{
    CJStringProperty width("Text Bounds Width", 0, sizeof(CJString), 1, nullptr);
    CJString value("350");
    CMemoryObjectStream xml;
    width.WriteXml(&value, xml);
    EXPECT_EQ(xml.GetText(), "<Text_Bounds_Width>350</Text_Bounds_Width>\r\n");

    CJString tag;
    // Apostrophe, space, question mark and ampersand become one underscore apiece, so " & " turns
    // into three.
    EXPECT_STREQ(CProperty::MakeXmlTag("Who's here? Tom & Jo", tag).GetCString(), "Who_s_here__Tom___Jo");

    CJStringProperty lines("Pixels Between Lines", 0, sizeof(CJString), 1, nullptr);
    CMemoryObjectStream text;
    CJString two("2");
    CJString empty;
    lines.WriteTextName(&two, text);
    lines.WriteTextValue(&two, text);
    lines.WriteTextName(&empty, text);
    lines.WriteTextValue(&empty, text);
    EXPECT_EQ(text.GetText(), "Pixels Between Lines=2\r\nPixels Between Lines=\r\n");
}

TEST(PropertyTest, RawStorageIsZeroedAndMovedAsBytes)
{
    CJStringProperty property("Comment", 0, sizeof(CJString), 0, "hello");
    void* a = property.AllocateValue();
    // The allocated block holds no live string yet, so it is constructed before SetDefault assigns
    // to it.
    property.ConstructValue(a);
    property.SetDefault(a);
    void* b = property.AllocateValue();
    property.MoveValue(b, a);  // a is now raw storage again
    CJString out;
    EXPECT_STREQ(property.GetValueText(b, out).GetCString(), "hello");
    // After the move b alone holds a live string, so b alone is destroyed, while both blocks are
    // freed.
    property.DestroyValue(b);
    property.FreeValue(a);
    property.FreeValue(b);
}
