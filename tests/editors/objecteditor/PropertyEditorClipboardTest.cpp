// The row editors' text clipboard: the base operations on a property's
// value text, and the object editor handing the window's clipboard commands
// to the focused row with the flag turned round ("do it" becomes "only ask"
// when false).
#include "editors/support/EditorScene.h"

#include <string>
#include <vector>

#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/ObjectEditorHooks.h"
#include "editors/objecteditor/PropertyEditor.h"
#include "foundation/system/ClipboardBlock.h"
#include "objects/properties/PropertyEditorHooks.h"
#include "objects/properties/StringProperty.h"
#include "objects/support/EditorTestClasses.h"
#include "platform/Clipboard.h"
#include "ui/controls/Button.h"

// One text property for the base operations.
class CClipboardTestObject : public CObject {
    DECLARE_CLASS_INFO(CClipboardTestObject)
public:
    CJString m_Text;
};

DEFINE_CLASS_INFO(CClipboardTestObject, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CClipboardTestObject)
classInfo.AddProperty(new CJStringProperty("Text", PROPERTY_FIELD(m_Text), 1, ""));
END_CLASS_PROPERTIES()

namespace editors_test {
namespace {

// A row whose only control is a button; it takes the text clipboard when
// told to, and records what the object editor hands it.
class CClipboardRow : public CPropertyEditor {
public:
    using CPropertyEditor::CPropertyEditor;
    void CreateControls(bool) override
    {
        auto* button = new CJButton(GetPaneWindow(), "Row", nullptr);
        GetPaneWindow()->AddChild(button, kPlaceRightOfPrevious);
    }
    bool OnCommand(CJWindow*, uint32_t) override { return false; }
    void SetEnabled(bool) override { }
    void UpdateFromValue() override { ++m_Updates; }
    bool HandlesClipboard() override { return m_bHandles; }
    bool ClipboardCopy(bool queryOnly) override
    {
        s_Calls.push_back(std::string("copy ") + GetProperty()->GetName() + (queryOnly ? " ask" : " do"));
        return CPropertyEditor::ClipboardCopy(queryOnly);
    }
    bool ClipboardPaste(bool queryOnly) override
    {
        s_Calls.push_back(std::string("paste ") + GetProperty()->GetName() + (queryOnly ? " ask" : " do"));
        return CPropertyEditor::ClipboardPaste(queryOnly);
    }

    bool m_bHandles = true;
    int m_Updates = 0;
    static std::vector<std::string> s_Calls;
};

std::vector<std::string> CClipboardRow::s_Calls;

std::string ClipboardText()
{
    CJString text;
    return GetClipboardBlock().ReadText(text) ? text.GetCString() : "<none>";
}

class PropertyEditorClipboardTest : public EditorSceneTest {
protected:
    void SetUp() override
    {
        EditorSceneTest::SetUp();
        platform::EmptyClipboard();
        CClipboardRow::s_Calls.clear();
    }
    void TearDown() override
    {
        platform::EmptyClipboard();
        EditorSceneTest::TearDown();
        InstallObjectEditorHooks();
    }
};

TEST_F(PropertyEditorClipboardTest, TheBaseOperationsWorkOnTheValueTextOnlyWhenTheRowHandlesIt)
{
    CClipboardTestObject object;
    CProperty* text = CClipboardTestObject::SGetClassInfo()->FindProperty("Text");
    ASSERT_NE(text, nullptr);
    CClipboardRow row(text, nullptr, nullptr, &object);

    // An empty value: nothing to copy, cut or delete; the clipboard keeps its text.
    CopyTextToClipboard(CJString("before"));
    for (bool queryOnly : { true, false }) {
        EXPECT_FALSE(row.ClipboardCopy(queryOnly));
        EXPECT_FALSE(row.ClipboardCut(queryOnly));
        EXPECT_FALSE(row.ClipboardDelete(queryOnly));
    }
    EXPECT_EQ(ClipboardText(), "before");

    // Asking changes nothing; doing pastes and shows the value.
    EXPECT_TRUE(row.ClipboardPaste(true));
    EXPECT_TRUE(object.m_Text.IsEmpty());
    EXPECT_TRUE(row.ClipboardPaste(false));
    EXPECT_EQ(object.m_Text, "before");
    EXPECT_EQ(row.m_Updates, 1);

    // A cut copies before it deletes.
    object.m_Text = "moved";
    EXPECT_TRUE(row.ClipboardCut(true));
    EXPECT_EQ(ClipboardText(), "before");
    EXPECT_EQ(object.m_Text, "moved");
    EXPECT_TRUE(row.ClipboardCut(false));
    EXPECT_EQ(ClipboardText(), "moved");
    EXPECT_TRUE(object.m_Text.IsEmpty());

    // A row that does not handle the clipboard answers false to all four.
    row.m_bHandles = false;
    object.m_Text = "kept";
    EXPECT_FALSE(row.ClipboardCopy(false));
    EXPECT_FALSE(row.ClipboardPaste(false));
    EXPECT_FALSE(row.ClipboardCut(false));
    EXPECT_FALSE(row.ClipboardDelete(false));
    EXPECT_EQ(object.m_Text, "kept");
    EXPECT_EQ(ClipboardText(), "moved");
}

TEST_F(PropertyEditorClipboardTest, TheEditorHandsTheWindowsCommandsToTheFocusedRowWithTheFlagTurned)
{
    SetPropertyEditorMaker(PropertyEditorKind::Int,
        [](CProperty& property, CObjectEditor* editor, void* edited, CProperty* top, const char* label) {
            editor->AddPropertyEditor(new CClipboardRow(&property, top, editor, edited), label);
        });
    CEditorTestObject object;
    object.ResetToDefaults();
    CObjectEditor* editor = Open(&object);
    ClickWindow(Row(editor, "Locked")->GetLabel());
    ASSERT_EQ(editor->GetFocusedPropertyEditor(), Row(editor, "Locked"));

    EXPECT_TRUE(editor->ClipboardCopy(kClipboardQuery));
    EXPECT_EQ(ClipboardText(), "<none>");
    EXPECT_TRUE(editor->ClipboardCopy(kClipboardCarryOut));
    EXPECT_EQ(ClipboardText(), "4");
    EXPECT_TRUE(editor->ClipboardPaste(kClipboardQuery));
    EXPECT_EQ(CClipboardRow::s_Calls,
        std::vector<std::string>({ "copy Locked ask", "copy Locked do", "paste Locked ask" }));
}

} // namespace
} // namespace editors_test
