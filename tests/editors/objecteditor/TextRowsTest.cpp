// The text rows, driven by pushed SDL events: one line or several, Enter,
// the checkpoint around every change, F2's zoom editor, a localised text
// whose tokens differ from its English source, and a dynamic text value
// added through the "Edit" menu.
#include "editors/support/EditorScene.h"

#include <string>
#include <vector>

#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/PropertyEditor.h"
#include "editors/objecteditor/TextPropertyEditor.h"
#include "editors/support/CheckpointRecorder.h"
#include "objects/libraries/Localization.h"
#include "objects/libraries/LocalizationTable.h"
#include "objects/properties/NumericProperties.h"
#include "objects/properties/StringProperty.h"
#include "objects/reflection/DynamicProperties.h"
#include "platform/MessageBox.h"
#include "ui/controls/edit/Edit.h"
#include "ui/controls/edit/TextEditZoomWindow.h"
#include "ui/controls/menus/MenuBar.h"
#include "ui/controls/menus/MenuItem.h"

// A line, a four-line story, a localised title and a number after them;
// "Text Rows Note" is a text the object may be given.
class CTextRowsTestObject : public CObject {
    DECLARE_CLASS_INFO(CTextRowsTestObject)
public:
    // Only counts. The tests expect the count to stay 0, since a text row writes its value without
    // sending a notice.
    void OnPropertyEdited(const CPropertyEditNotice&) override { ++m_Notices; }

    CJString m_Name;
    CJString m_Story;
    // Index 0 holds the English source and index 1 its translation, which is filled in when the
    // source is set.
    CJString m_Title[2];
    int32_t m_After = 0;
    // Not a property.
    int m_Notices = 0;
};

DEFINE_CLASS_INFO(CTextRowsTestObject, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CTextRowsTestObject)
classInfo.AddProperty(new CJStringProperty("Name", PROPERTY_FIELD(m_Name), 1, ""));
// The last argument is the number of lines; 4 gives a multi-line field in which Enter breaks the
// line.
classInfo.AddProperty(new CJStringProperty("Story", PROPERTY_FIELD(m_Story), 1, "", nullptr, 4));
classInfo.AddProperty(new CJStringProperty(CJStringProperty::kLocalized, "Title", PROPERTY_FIELD(m_Title), 1, ""));
// A row of another kind, whose label gives the ordinary label height to compare the text rows
// with.
classInfo.AddProperty(new CIntProperty("After", PROPERTY_FIELD(m_After), 1, 0, nullptr, 0, 0));
END_CLASS_PROPERTIES()

namespace {

// Registered before main runs, so the property is known before a test opens an editor. Being
// offered puts it in the "Insert Property" menu. The offset is 0 because the value is kept outside
// the object's fields, and "a note" is the value it starts with.
CProperty* const g_note = RegisterDynamicPropertyAtStartup(new CJStringProperty("Text Rows Note", 0,
                                                               sizeof(CJString), 1, "a note"),
    *CTextRowsTestObject::SGetClassInfo(), kDynamicOffered, nullptr);

std::vector<std::string> g_reports;

// Takes the place of the message box while the localised text is tested, so that a complaint can
// be counted.
bool RecordReport(const char* title, const char* text, void*)
{
    g_reports.push_back(std::string(title) + "|" + text);
    return true;
}

} // namespace

namespace editors_test {
namespace {

class TextRowsTest : public EditorSceneTest {
protected:
    void SetUp() override
    {
        EditorSceneTest::SetUp();
        m_Object.ResetToDefaults();
        // Edit and Focus work through this pointer, so a test that causes a rebuild has to set it
        // again from GetCurrentObjectEditor.
        m_pEditor = Open(&m_Object);
    }

    // Null when the row is not a text row, so a test asserts on the result where the row may be
    // missing.
    CJEdit* Edit(const char* propertyName)
    {
        auto* row = dynamic_cast<CTextPropertyEditor<CJStringProperty>*>(Row(m_pEditor, propertyName));
        return row ? row->GetEdit() : nullptr;
    }
    // A click on the row's label puts the caret in its field.
    void Focus(const char* propertyName)
    {
        ClickWindow(Row(m_pEditor, propertyName)->GetLabel());
        ASSERT_TRUE(Edit(propertyName)->HasFocus()) << propertyName;
    }
    // Looks through the direct children only and compares the whole title, blanks included. A null
    // menu or an unknown title records a failure and returns null.
    static CJWindow* ItemTitled(const CJWindow* menu, const char* title)
    {
        for (CJWindow* item = menu ? menu->GetFirstChild() : nullptr; item; item = item->GetNextSibling())
            if (std::string(item->GetTitleText()) == title)
                return item;
        ADD_FAILURE() << "no menu item " << title;
        return nullptr;
    }

    CTextRowsTestObject m_Object;
    CObjectEditor* m_pEditor = nullptr;
};

TEST_F(TextRowsTest, AOneLineRowKeepsItsLabelAndAFourLineRowsLabelIsAsHighAsItsField)
{
    const CJWindow* nameLabel = Row(m_pEditor, "Name")->GetLabel();
    const CJWindow* afterLabel = Row(m_pEditor, "After")->GetLabel();
    EXPECT_EQ(nameLabel->GetHeight(), afterLabel->GetHeight()) << "a label's own height";
    EXPECT_FALSE(Edit("Name")->IsMultiLine());
    EXPECT_FALSE(Edit("Name")->AcceptsReturn());
    EXPECT_TRUE(Edit("Name")->IsZoomAllowed());

    const CJEdit* story = Edit("Story");
    ASSERT_TRUE(story->IsMultiLine());
    // A field made here with the same line count supplies the expected height, so the test needs
    // no pixel numbers that depend on the font.
    CJEdit fourLines(m_pEditor, CJString());
    fourLines.SetLineCount(4);
    EXPECT_EQ(story->GetHeight(), fourLines.GetHeight());
    EXPECT_GT(story->GetHeight(), 2 * Edit("Name")->GetHeight());
    const CJWindow* storyLabel = Row(m_pEditor, "Story")->GetLabel();
    EXPECT_EQ(storyLabel->GetHeight(), story->GetHeight());
    EXPECT_EQ(story->GetRect().top, storyLabel->GetRect().top);
    EXPECT_GE(Row(m_pEditor, "Title")->GetLabel()->GetRect().top, story->GetRect().bottom)
        << "the next row starts below the field";

    // Every field is at least as wide as the sample text.
    CJEdit sample(m_pEditor, CJString(CTextPropertyEditor<CJStringProperty>::kSampleText));
    EXPECT_EQ(Edit("Name")->GetWidth(), sample.GetWidth());
}

TEST_F(TextRowsTest, EnterBreaksALineOnlyInTheMultiLineField)
{
    Focus("Name");
    TypeText("ab");
    RunFrame();
    // The one-line field drops the Enter, so "ab" and "c" join to "abc". The same keys in the
    // story below give "ab", a line break and "c".
    PressKey(SDL_SCANCODE_RETURN);
    TypeText("c");
    RunFrame();
    EXPECT_EQ(m_Object.m_Name, "abc");

    Focus("Story");
    TypeText("ab");
    RunFrame();
    PressKey(SDL_SCANCODE_RETURN);
    TypeText("c");
    RunFrame();
    EXPECT_EQ(m_Object.m_Story, "ab\nc");
    // No notice and no rebuild: the same editor and rows.
    EXPECT_EQ(GetCurrentObjectEditor(), m_pEditor);
}

TEST_F(TextRowsTest, TypingAndTheZoomEditorApplyTheTextInsideTheRowsCheckpoint)
{
    ScopedCheckpointRecorder recorder(&m_Object);
    Focus("Name");
    TypeText("Bob");
    RunFrame();
    EXPECT_EQ(m_Object.m_Name, "Bob");
    // The checkpoint's name ends in the property's name, so changes to "Name" and to "Story" are
    // kept apart.
    EXPECT_EQ(recorder.m_History.m_LastName, "TextPropertyCheckpointName");
    // Three letters make one snapshot, and it holds the text from before the first letter. The
    // state after the run, "Bob", is kept separately as the current state.
    ASSERT_EQ(recorder.m_History.m_Snapshots.size(), 1u) << "one snapshot for a run of changes";
    EXPECT_EQ(static_cast<CTextRowsTestObject&>(*recorder.m_History.m_Snapshots[0]).m_Name, "");
    ASSERT_NE(recorder.m_History.m_pCurrentState, nullptr);
    EXPECT_EQ(static_cast<CTextRowsTestObject&>(*recorder.m_History.m_pCurrentState).m_Name, "Bob");

    // F2 opens the zoom editor over the field; DONE (Escape) writes back.
    Focus("Story");
    PressKey(SDL_SCANCODE_F2);
    // The zoom editor is a window of its own on the screen and not a child of the object editor,
    // so it is looked for as the screen's first child.
    auto* zoom = dynamic_cast<CTextEditZoomWindow*>(Screen()->GetFirstChild());
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->GetEditor()->AcceptsReturn());
    TypeText("once");
    RunFrame();
    PressKey(SDL_SCANCODE_RETURN);
    TypeText("upon");
    RunFrame();
    EXPECT_TRUE(m_Object.m_Story.IsEmpty()) << "nothing is written before DONE";
    PressKey(SDL_SCANCODE_ESCAPE);
    RunFrame();
    EXPECT_EQ(m_Object.m_Story, "once\nupon");
    EXPECT_EQ(std::string(Edit("Story")->GetTitleText()), "once\nupon");
    EXPECT_EQ(recorder.m_History.m_LastName, "TextPropertyCheckpointStory");
    // The whole zoom session adds one snapshot to the one made by typing the name, because the
    // text is written back in a single step.
    EXPECT_EQ(recorder.m_History.m_Snapshots.size(), 2u);
    EXPECT_EQ(GetCurrentObjectEditor(), m_pEditor) << "Escape closed the zoom editor only";
    EXPECT_EQ(m_Object.m_Notices, 0) << "a text row sends no change notice";
}

TEST_F(TextRowsTest, ALocalisedTextWhoseTokensDifferFromItsSourceIsAppliedWithoutAReport)
{
    g_reports.clear();
    platform::SetMessageBoxPresenter(RecordReport, nullptr);
    // The source has a %d and the translation has none, which is the difference that the token
    // check reports.
    CLocalizationTable::Get().AddPair(CJString("Level %d."), CJString("Stufe."), true);

    // The check would complain of the translation had the row left it on.
    CTextRowsTestObject control;
    // The same text is first set without a row and has to give exactly one report. Without this
    // proof that the check works, an empty list after typing would show nothing.
    CProperty* title = CTextRowsTestObject::SGetClassInfo()->FindProperty("Title");
    control.SetPropertyFromText(*title, CJString("Level %d."), nullptr);
    EXPECT_EQ(g_reports.size(), 1u);
    // The report from the control object must not count against the row.
    g_reports.clear();

    Focus("Title");
    TypeText("Level %d.");
    RunFrame();
    RunFrame();
    EXPECT_EQ(m_Object.m_Title[0], "Level %d.");
    EXPECT_EQ(m_Object.m_Title[1], "Stufe.") << "the translation was made";
    EXPECT_TRUE(g_reports.empty()) << (g_reports.empty() ? "" : g_reports[0]);
    // The check is a setting for the whole process, so a row that left it off would silence it for
    // every later text.
    EXPECT_TRUE(IsLocalizationTokenCheckEnabled()) << "switched back on";

    // The presenter and the added pair also outlive the test, so both are taken back here.
    platform::SetMessageBoxPresenter(nullptr, nullptr);
    CLocalizationTable::Get().Unload();
}

TEST_F(TextRowsTest, ATextValueInsertedThroughTheEditMenuHasItsRowAfterTheRebuild)
{
    // The menu must be opened by a click before its pop-up can be asked for, and the same goes for
    // the submenu below.
    ClickWindow(ItemTitled(m_pEditor->GetMenuBar(), "Edit"));
    auto* edit = static_cast<CJMenuItem*>(ItemTitled(m_pEditor->GetMenuBar(), "Edit"));
    auto* insert = static_cast<CJMenuItem*>(ItemTitled(edit->GetOpenPopUpMenu(), "Insert Property   "));
    ClickWindow(insert);
    ClickWindow(ItemTitled(insert->GetOpenPopUpMenu(), "Text Rows Note"));
    RunFrame();
    ASSERT_TRUE(m_Object.HasDynamicPropertyValue(*g_note));
    // Inserting the value rebuilt the editor, so the pointer from SetUp is replaced before Edit
    // and Focus use it again.
    m_pEditor = GetCurrentObjectEditor();
    ASSERT_NE(m_pEditor, nullptr);
    ASSERT_NE(Edit("Text Rows Note"), nullptr);
    EXPECT_EQ(std::string(Edit("Text Rows Note")->GetTitleText()), "a note");

    // The row edits the object's value of it.
    Focus("Text Rows Note");
    // The caret goes to the end first, so that "!" follows "a note".
    PressKey(SDL_SCANCODE_END);
    TypeText("!");
    RunFrame();
    EXPECT_EQ(static_cast<CJStringProperty*>(g_note)->GetDynamicString(m_Object), "a note!");
}

} // namespace
} // namespace editors_test
