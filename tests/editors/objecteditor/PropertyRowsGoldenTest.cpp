// The golden picture of the rows of the further kinds in one editor: two
// texts (one of two lines), an array of points with its count and add rows,
// an object with a comment behind its open button, a colour with alpha and
// one without, an integer and a float point.
#include "editors/support/EditorScene.h"

#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/PropertyEditor.h"
#include "editors/support/ClassicWindowLook.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/DynamicProperties.h"
#include "objects/support/EditorTestClasses.h"

namespace editors_test {
namespace {

class PropertyRowsGolden : public EditorSceneTest {
protected:
    void SetUp() override
    {
        EditorSceneTest::SetUp();
        m_pLook = std::make_unique<ScopedClassicWindowLook>();
    }
    void TearDown() override
    {
        EditorSceneTest::TearDown();
        m_pLook.reset();
    }

    std::unique_ptr<ScopedClassicWindowLook> m_pLook;
};

TEST_F(PropertyRowsGolden, EveryFurtherKindOfRowInOneEditor)
{
    CEditorTestRowsObject object;
    object.ResetToDefaults();
    object.m_Name = "Scout";
    object.m_Notes = "Fast and light,\nbut fragile";
    auto* wayPoints
        = static_cast<CPropertyArrayProperty*>(CEditorTestRowsObject::SGetClassInfo()->FindProperty("Way Points"));
    wayPoints->SetCount(&object, 2);
    object.m_WayPoints[0] = { 120, 40 };
    object.m_WayPoints[1] = { -16, 250 };
    auto* ellipse = new CEllipseTestShape();
    ellipse->ResetToDefaults();
    ellipse->m_Radius = 12;
    CProperty* comment = ellipse->GetDynamicPropertyRegistry().FindByName("Comment");
    comment->SetValueFromText(ellipse->GetOrCreateDynamicPropertyValue(*comment), CJString("Wide"), nullptr);
    object.m_pShape.Reset(ellipse);
    object.m_Tint.SetRGBA(200, 60, 30, 180);
    object.m_Offset = { 1.25f, -0.5f };

    CObjectEditor* editor = Open(&object);
    editor->MoveTo(4, 4);
    // The second way point's row takes the focus by a click on its label.
    ClickWindow(editor->FindPropertyEditor(wayPoints->GetElement(&object, 1), &wayPoints->GetElementProperty(), 0)
                    ->GetLabel());
    MoveTo(635, 475);
    RunFrames(2);
    SavePicture("property_rows");
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "editors/property_rows"));
}

} // namespace
} // namespace editors_test
