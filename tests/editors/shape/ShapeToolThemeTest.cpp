// The shape editor tool over the game's editor window takes that window's
// theme and font, and keeps the window; without it the tool has the
// default look.
#include <gtest/gtest.h>

#include <memory>

#include "editors/gameeditor/GameEditorScene.h"
#include "editors/objecteditor/ObjectEditor.h"
#include "editors/shape/PropertyShapeEditor.h"
#include "editors/shape/Shape2DEditorFrame.h"
#include "editors/shape/Shape2DPropertyEditor.h"
#include "editors/shape/ShapeEditorScene.h"
#include "editors/shape/ShapeRowTestClasses.h"

namespace {

// Runs the same tool twice in one test, first without and then with the game editor window, so the
// first run is the measure for the second.
class ShapeToolThemeTest : public editors_test::GameEditorSceneTest {
protected:
    void SetUp() override
    {
        GameEditorSceneTest::SetUp();
        m_pCursors = std::make_unique<shape_test::ScopedShapeCursors>();
        m_Object.ResetToDefaults();
    }
    void TearDown() override
    {
        GameEditorSceneTest::TearDown();
        // Last, so that a shape tool still open during the base's tear-down finds its cursor
        // sequences.
        m_pCursors.reset();
    }
    // Opens the object's editor and the shape editor of its "Outline".
    CPropertyShapeEditor* OpenShapeTool()
    {
        CObjectEditor* editor = Open(&m_Object);
        auto* row = dynamic_cast<CShape2DPropertyEditor*>(Row(editor, "Outline"));
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value; the null
        // result lets the caller stop the test instead.
        EXPECT_NE(row, nullptr);
        if (!row)
            return nullptr;
        Screen()->ActivateChild(editor);
        RunFrame();
        ClickWindow(row->GetEditButton());
        CShape2DEditorFrame* frame = row->GetEditorFrame();
        EXPECT_NE(frame, nullptr);
        return frame ? frame->GetTool() : nullptr;
    }

    std::unique_ptr<shape_test::ScopedShapeCursors> m_pCursors;
    CShapeRowTestObject m_Object;
};

} // namespace

TEST_F(ShapeToolThemeTest, TheToolTakesTheGameEditorWindowsThemeAndFontWhenOneIsOpen)
{
    CPropertyShapeEditor* plain = OpenShapeTool();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetGameEditorWindow(), nullptr);
    EXPECT_NE(plain->GetFont(), ArcadeMain()) << "without the editor window, the default look";
    // The object editor takes the shape frame with it, so the second opening makes a new tool. The
    // pointer plain is not used after this.
    GetCurrentObjectEditor()->Close();
    RunFrame();

    CGameEditorWindow* window = OpenEditor();
    ASSERT_NE(window, nullptr);
    CPropertyShapeEditor* tool = OpenShapeTool();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetGameEditorWindow(), window);
    EXPECT_EQ(tool->GetTheme(), window->GetTheme());
    EXPECT_EQ(tool->GetFont(), window->GetFont());
    // Without this, the equal fonts above would prove nothing if the window itself had the default
    // font. The first tool's font was not this one.
    EXPECT_EQ(tool->GetFont(), ArcadeMain()) << "the font tells the two looks apart";
    GetCurrentObjectEditor()->Close();
    RunFrame();
}
