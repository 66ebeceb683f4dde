// The number spin and check box rows, driven by pushed SDL events: what each
// control stores, the order of a row's controls, exact integers beyond a
// float's reach, the refusing setter's rebuild, and a read-only editor.
#include "editors/support/EditorScene.h"

#include <functional>

#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/UndoCheckpoints.h"
#include "editors/objecteditor/NumberSpinPropertyEditor.h"
#include "editors/objecteditor/PropertyEditor.h"
#include "objects/support/EditorTestClasses.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Spin.h"

namespace editors_test {
namespace {

// The table's actions are lambdas that reach the fixture through a reference to this class.
// Protected members cannot be used that way from the derived test class, so the helpers and Radio
// are public.
class NumberAndFlagRowsTest : public EditorSceneTest {
public:
    // For the table's actions.
    using EditorSceneTest::ClickWindow;
    using EditorSceneTest::RowCheckBox;
    using EditorSceneTest::RowSpin;
    using EditorSceneTest::TypeIntoRow;

protected:
    void SetUp() override
    {
        EditorSceneTest::SetUp();
        m_Object.ResetToDefaults();
    }

public:
    // Finds a radio of a number row by its exact title; an empty title means the plain radio of a
    // row without units. Only uint and float rows are searched. For other rows, or an unknown
    // title, it records a failure and returns null.
    CJCheckBox* Radio(CObjectEditor* editor, const char* propertyName, const char* title)
    {
        CPropertyEditor* row = Row(editor, propertyName);
        std::vector<CJCheckBox*> radios;
        // The row editor is a template, so the uint and float rows are different types and each
        // needs its own cast.
        if (auto* uintRow = dynamic_cast<CNumberSpinPropertyEditor<CUintProperty>*>(row)) {
            radios = uintRow->GetNamedRadios();
            // The plain radio goes in front and may be null, which the loop below allows for.
            radios.insert(radios.begin(), uintRow->GetPlainRadio());
        } else if (auto* floatRow = dynamic_cast<CNumberSpinPropertyEditor<CFloatProperty>*>(row)) {
            radios = floatRow->GetNamedRadios();
            radios.insert(radios.begin(), floatRow->GetPlainRadio());
        }
        for (CJCheckBox* radio : radios)
            if (radio && std::string(radio->GetTitleText()) == title)
                return radio;
        ADD_FAILURE() << "no radio " << title << " in " << propertyName;
        return nullptr;
    }

protected:
    CEditorTestObject m_Object;
};

TEST_F(NumberAndFlagRowsTest, EachControlStoresWhatItShowsAndTheObjectHearsOfIt)
{
    struct Case {
        const char* what;
        const char* property;
        std::function<void(NumberAndFlagRowsTest&, CObjectEditor*)> act;
        std::function<bool(const CEditorTestObject&)> stored;
        const char* spinAfter; // the spin's text afterwards; null: not checked
    };
    using T = NumberAndFlagRowsTest;
    // The numbers are picked to expose lossy paths. Near 4000000001 floats lie 256 apart, so
    // passing through one would give 4000000000; at 2^40 the spacing is 131072, so the added 1
    // would vanish. "2." must store 2.0 yet keep its dot while being typed. Spinning starts from
    // the defaults: Speed goes from 1 to 1.5, Count from 3 to 4. A named radio blanks the spin.
    const Case cases[] = {
        { "typed int", "Count", [](T& t, CObjectEditor* e) { t.TypeIntoRow(e, "Count", "7"); },
            [](const CEditorTestObject& o) { return o.m_Count == 7; }, "7" },
        { "step 0 spins by 0.5", "Speed", [](T& t, CObjectEditor* e) { t.ClickWindow(t.RowSpin(e, "Speed")->GetUpButton()); },
            [](const CEditorTestObject& o) { return o.m_Speed == 1.5f; }, "1.5" },
        { "int spun up", "Count", [](T& t, CObjectEditor* e) { t.ClickWindow(t.RowSpin(e, "Count")->GetUpButton()); },
            [](const CEditorTestObject& o) { return o.m_Count == 4; }, "4" },
        { "float being typed", "Speed", [](T& t, CObjectEditor* e) { t.TypeIntoRow(e, "Speed", "2."); },
            [](const CEditorTestObject& o) { return o.m_Speed == 2.0f; }, "2." },
        { "uint past a float's reach", "Big", [](T& t, CObjectEditor* e) { t.TypeIntoRow(e, "Big", "4000000001"); },
            [](const CEditorTestObject& o) { return o.m_Big == 4000000001u; }, "4000000001" },
        { "64-bit 2^40 + 1", "Serial",
            [](T& t, CObjectEditor* e) { t.TypeIntoRow(e, "Serial", "1099511627777"); },
            [](const CEditorTestObject& o) { return o.m_Serial == (int64_t(1) << 40) + 1; }, "1099511627777" },
        { "negative long", "Layer", [](T& t, CObjectEditor* e) { t.TypeIntoRow(e, "Layer", "-3"); },
            [](const CEditorTestObject& o) { return o.m_Layer == -3; }, "-3" },
        { "named radio", "Limit", [](T& t, CObjectEditor* e) { t.ClickWindow(t.Radio(e, "Limit", "Auto")); },
            [](const CEditorTestObject& o) { return o.m_Limit == 1; }, "" },
        { "named float radio", "Width", [](T& t, CObjectEditor* e) { t.ClickWindow(t.Radio(e, "Width", "Auto")); },
            [](const CEditorTestObject& o) { return o.m_Width == -1.0f; }, "" },
        { "bool", "Visible", [](T& t, CObjectEditor* e) { t.ClickWindow(t.RowCheckBox(e, "Visible")); },
            [](const CEditorTestObject& o) { return !o.m_bVisible; }, nullptr },
        { "bit sets its mask only", "Shadow", [](T& t, CObjectEditor* e) { t.ClickWindow(t.RowCheckBox(e, "Shadow")); },
            [](const CEditorTestObject& o) { return o.m_Flags == (0xF0F0u | CEditorTestObject::kGlowBit | 1u); },
            nullptr },
        { "bit clears its mask only", "Glow", [](T& t, CObjectEditor* e) { t.ClickWindow(t.RowCheckBox(e, "Glow")); },
            [](const CEditorTestObject& o) { return o.m_Flags == 0xF0F0u; }, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the defaults, so their order does not matter.
        m_Object.ResetToDefaults();
        // The 0xF0F0 bits belong to neither check box; they would be lost if a row wrote the whole
        // word instead of its mask. Glow starts set, so its click clears it, while Shadow's click
        // sets bit 1.
        m_Object.m_Flags = 0xF0F0u | CEditorTestObject::kGlowBit;
        // Cleared before the action so that the last name recorded belongs to the control under
        // test.
        m_Object.m_EditedProperties.clear();
        CObjectEditor* editor = Open(&m_Object);
        c.act(*this, editor);
        RunFrame();
        EXPECT_TRUE(c.stored(m_Object));
        // Fatal, because back() on an empty vector is undefined.
        ASSERT_FALSE(m_Object.m_EditedProperties.empty());
        EXPECT_EQ(m_Object.m_EditedProperties.back(), c.property);
        if (c.spinAfter) {
            // Asks for the current editor rather than the one opened above, which a rebuild would
            // have replaced.
            EXPECT_EQ(std::string(RowSpin(GetCurrentObjectEditor(), c.property)->GetTitleText()), c.spinAfter);
        }
    }
}

TEST_F(NumberAndFlagRowsTest, PlainRadioOfANamedDefaultLeavesTheMinimumAndTellsTheObject)
{
    m_Object.m_Limit = 1; // "Auto"
    CObjectEditor* editor = Open(&m_Object);
    EXPECT_EQ(Radio(editor, "Limit", "Auto")->GetChecked(), 1);
    EXPECT_EQ(std::string(RowSpin(editor, "Limit")->GetTitleText()), "");
    // Limit has no units, so its plain radio has an empty title.
    ClickWindow(Radio(editor, "Limit", ""));
    // Falling back to the default would only select another named radio, so the row takes the
    // smallest plain number, 2.
    EXPECT_EQ(m_Object.m_Limit, 2u) << "the default (Unlimited) is named: the minimum";
    EXPECT_EQ(std::string(RowSpin(editor, "Limit")->GetTitleText()), "2");
    EXPECT_EQ(m_Object.m_EditedProperties, std::vector<std::string>({ "Limit" }));
    EXPECT_EQ(Radio(editor, "Limit", "")->GetChecked(), 1);

    // A default that is no named value comes back as it is.
    m_Object.m_Width = -1.0f;
    // The member was changed directly, so the editor is opened again to build its rows from -1,
    // which is "Auto".
    editor = Open(&m_Object);
    ClickWindow(Radio(editor, "Width", "Pixels"));
    // Width's default of 10 is a plain number, so it can be restored as it stands.
    EXPECT_EQ(m_Object.m_Width, 10.0f);
}

TEST_F(NumberAndFlagRowsTest, RowsShowExactIntegersAndTheirControlsInOrder)
{
    // 3000000000 is above 2147483647, so it would show as negative if it went through a signed
    // 32-bit integer.
    m_Object.m_Big = 3000000000u;
    // This is -1099511627777; a float would round it to -1099511627776.
    m_Object.m_Serial = -(int64_t(1) << 40) - 1;
    CObjectEditor* editor = Open(&m_Object);
    EXPECT_EQ(std::string(RowSpin(editor, "Big")->GetTitleText()), "3000000000");
    EXPECT_EQ(std::string(RowSpin(editor, "Serial")->GetTitleText()), "-1099511627777");
    // No units: plain radio, spin, named radios; units: named radios, the
    // plain radio titled with them, spin. No units text of its own either way.
    EXPECT_EQ(RowControls(editor, "Limit"), std::vector<std::string>({ "radio:", "spin:", "radio:Unlimited", "radio:Auto" }));
    EXPECT_EQ(RowControls(editor, "Width"), std::vector<std::string>({ "radio:Auto", "radio:Pixels", "spin:10" }));
    EXPECT_EQ(RowControls(editor, "Count"), std::vector<std::string>({ "spin:3" }));
    // Speed is the property with step 0, for which the spin uses 0.5.
    EXPECT_EQ(RowSpin(editor, "Speed")->GetStep(), 0.5f);
    EXPECT_EQ(RowSpin(editor, "Width")->GetStep(), 1.0f);
    EXPECT_EQ(RowSpin(editor, "Count")->GetMinimum(), 0.0f);
    EXPECT_EQ(RowSpin(editor, "Count")->GetMaximum(), 10.0f);
}

TEST_F(NumberAndFlagRowsTest, ARefusingSetterRebuildsTheEditorWhichShowsTheRefusedState)
{
    CObjectEditor* editor = Open(&m_Object);
    // Copied before the click, because the click replaces the editor it is read from.
    const CRect place = editor->GetRect();
    ClickWindow(RowCheckBox(editor, "Stubborn"));
    EXPECT_FALSE(m_Object.m_bStubborn);
    CObjectEditor* rebuilt = GetCurrentObjectEditor();
    ASSERT_NE(rebuilt, nullptr);
    // From here on the old pointer is only compared, not followed: the rebuild has replaced its
    // editor.
    EXPECT_NE(rebuilt, editor);
    // In place, on the row that was changed.
    EXPECT_EQ(windows_test::RectText(rebuilt->GetRect()), windows_test::RectText(place));
    ASSERT_NE(rebuilt->GetFocusedPropertyEditor(), nullptr);
    EXPECT_STREQ(rebuilt->GetFocusedPropertyEditor()->GetProperty()->GetName(), "Stubborn");
    // The box was clicked but shows unchecked, since the new row reads the value the setter kept.
    EXPECT_EQ(RowCheckBox(rebuilt, "Stubborn")->GetChecked(), 0);
    // The object is told of the edit once, even though the value was refused.
    EXPECT_EQ(m_Object.m_EditedProperties, std::vector<std::string>({ "Stubborn" }));
    EXPECT_EQ(m_Object.m_ClosedCount, 0u) << "a rebuild is no close";
    RunFrames(2);
}

TEST_F(NumberAndFlagRowsTest, InAReadOnlyEditorClicksAndTypingChangeNothing)
{
    // The object is named after a file that does not exist, which makes the editor read-only.
    NameFile(&m_Object, "Gone/Missing.EDITEST");
    CObjectEditor* editor = Open(&m_Object);
    // Fatal, since in an editable editor the actions below would change the object.
    ASSERT_FALSE(editor->IsEditable());
    TypeIntoRow(editor, "Count", "9");
    ClickWindow(RowSpin(editor, "Speed")->GetUpButton());
    ClickWindow(RowCheckBox(editor, "Visible"));
    ClickWindow(RowCheckBox(editor, "Shadow"));
    ClickWindow(Radio(editor, "Limit", "Auto"));
    RunFrame();
    // A fresh object with the defaults stands for the state before the clicks, so one comparison
    // covers all the rows tried.
    CEditorTestObject defaults;
    defaults.ResetToDefaults();
    EXPECT_TRUE(m_Object.IsEqual(defaults));
    EXPECT_TRUE(m_Object.m_EditedProperties.empty());
}

// The provider lambdas below capture nothing, so they reach the test's history and object through
// these globals.
CUndoHistory* g_pRowsHistory = nullptr;
CObject* g_pRowsObject = nullptr;

TEST_F(NumberAndFlagRowsTest, SpinEditsTakeOneSnapshotPerPropertyRunAndCheckBoxesNone)
{
    CUndoHistory history;
    g_pRowsHistory = &history;
    g_pRowsObject = &m_Object;
    // The previous providers are kept and put back at the end, because history is local to this
    // test.
    const UndoHistoryProvider previousHistory = SetUndoHistoryProvider([] { return g_pRowsHistory; });
    const CheckpointObjectProvider previousObject = SetCheckpointObjectProvider([] { return g_pRowsObject; });

    CObjectEditor* editor = Open(&m_Object);
    TypeIntoRow(editor, "Big", "1234567890"); // ten changes of one property
    EXPECT_EQ(m_Object.m_Big, 1234567890u);
    // Ten digits change the value ten times, but edits under an unchanged checkpoint name share
    // one snapshot, the state before the first digit.
    ASSERT_EQ(history.m_Snapshots.size(), 1u);
    EXPECT_EQ(static_cast<CEditorTestObject&>(*history.m_Snapshots[0]).m_Big, 0u) << "taken before the first";
    // While the snapshot stays at 0, the current state follows the edits to the last digit.
    ASSERT_NE(history.m_pCurrentState, nullptr);
    EXPECT_EQ(static_cast<CEditorTestObject&>(*history.m_pCurrentState).m_Big, 1234567890u);
    EXPECT_EQ(history.m_LastName, "NumberSpinControlCheckpointBig");

    ClickWindow(RowCheckBox(editor, "Visible"));
    EXPECT_EQ(history.m_Snapshots.size(), 1u) << "check boxes take no checkpoint";
    TypeIntoRow(editor, "Layer", "4");
    // A different property gives a different name, which starts a new run and adds the second
    // snapshot.
    EXPECT_EQ(history.m_Snapshots.size(), 2u);
    // With the name cleared, the next edit of Layer no longer matches the last one and takes a
    // third snapshot.
    ClearCheckpointName();
    TypeIntoRow(editor, "Layer", "2");
    EXPECT_EQ(history.m_Snapshots.size(), 3u);
    // A radio click in a number row goes through the same checkpoint as typing, unlike a check box
    // row.
    ClickWindow(Radio(editor, "Limit", "Auto"));
    EXPECT_EQ(history.m_Snapshots.size(), 4u);
    EXPECT_EQ(history.m_LastName, "NumberSpinControlCheckpointLimit");

    SetUndoHistoryProvider(previousHistory);
    SetCheckpointObjectProvider(previousObject);
    g_pRowsHistory = nullptr;
    g_pRowsObject = nullptr;
}

} // namespace
} // namespace editors_test
