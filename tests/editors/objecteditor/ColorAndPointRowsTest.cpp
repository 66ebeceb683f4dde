// The colour and point rows: channel spins, the colour spot and the picker
// it opens (one per row, closed with the row, forgotten when closed first),
// the value text on the clipboard, and the point spins with their setter.
#include "editors/support/EditorScene.h"

#include <string>
#include <vector>

#include "editors/color/ColorPickerWindow.h"
#include "editors/color/HueGradientControl.h"
#include "editors/objecteditor/ColorPropertyEditor.h"
#include "editors/objecteditor/ColorSpot.h"
#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/PointPropertyEditor.h"
#include "editors/objecteditor/PropertyEditor.h"
#include "editors/support/CheckpointRecorder.h"
#include "foundation/system/ClipboardBlock.h"
#include "objects/support/EditorTestClasses.h"
#include "platform/Clipboard.h"
#include "ui/controls/Button.h"
#include "ui/controls/Spin.h"

namespace editors_test {
namespace {

// Opens one test object in an object editor and drives its colour and point rows with clicks,
// typed text and keys. The outcome shows in places that must agree: the object's own fields and
// edit lists, the titles of the row's spins, and the recorder's checkpoints. Pickers are windows
// of the screen and not of the editor, so they are counted there and must disappear when their row
// does. The object and the clipboard are reset before a test starts.
class ColorAndPointRowsTest : public EditorSceneTest {
protected:
    void SetUp() override
    {
        EditorSceneTest::SetUp();
        // The clipboard can outlive a test, so it is emptied before and after, or text copied by
        // one could be read by the next.
        platform::EmptyClipboard();
        m_Object.ResetToDefaults();
    }
    void TearDown() override
    {
        platform::EmptyClipboard();
        EditorSceneTest::TearDown();
    }

    CObjectEditor* Editor() { return GetCurrentObjectEditor(); }
    // Null when the row is missing or of another kind, as the cast passes a null row through.
    CColorPropertyEditor* ColorRow(const char* name) { return dynamic_cast<CColorPropertyEditor*>(Row(Editor(), name)); }
    // Walks the screen's children, the front window first. Closed pickers that are still linked in
    // are skipped, so a test need not wait for their removal.
    std::vector<CColorPickerWindow*> Pickers() const
    {
        std::vector<CColorPickerWindow*> pickers;
        for (CJWindow* w = Screen()->GetFirstChild(); w; w = w->GetNextSibling())
            if (auto* picker = dynamic_cast<CColorPickerWindow*>(w); picker && !picker->IsClosed())
                pickers.push_back(picker);
        return pickers;
    }
    // A press on the gradient at (x, y) of its own pixels.
    void PickAt(CColorPickerWindow* picker, int32_t x, int32_t y)
    {
        const CRect& field = picker->GetGradient()->GetScreenRect();
        Click(field.left + x, field.top + y);
    }
    static std::string Rgba(const CColor& c)
    {
        return std::to_string(c.GetRed()) + "," + std::to_string(c.GetGreen()) + "," + std::to_string(c.GetBlue())
            + "," + std::to_string(c.GetAlpha());
    }
    static std::string ClipboardText()
    {
        CJString text;
        return GetClipboardBlock().ReadText(text) ? text.GetCString() : "<none>";
    }

    CEditorTestRowsObject m_Object;
};

TEST_F(ColorAndPointRowsTest, AColourWithoutAlphaShowsThreeSpinsAndStoresAlpha255)
{
    // Alpha starts at 7, so the 255 read after the edit must have been stored by the row.
    m_Object.m_Shade.SetRGBA(1, 2, 3, 7);
    Open(&m_Object);
    CColorPropertyEditor* shade = ColorRow("Shade");
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(RowControls(Editor(), "Shade"),
        std::vector<std::string>({ "static:R:", "spin:1", "static:G:", "spin:2", "static:B:", "spin:3" }));
    EXPECT_EQ(shade->GetSpin(3), nullptr);
    EXPECT_EQ(RowControls(Editor(), "Tint"), std::vector<std::string>({ "static:R:", "spin:10", "static:G:",
                                                 "spin:20", "static:B:", "spin:30", "static:A:", "spin:40" }));
    EXPECT_EQ(shade->GetSpin(0)->GetMaximum(), 255.0f);

    ScopedCheckpointRecorder recorder(&m_Object);
    // The text goes into the row's first spin, red; green 2 and blue 3 stay.
    TypeIntoRow(Editor(), "Shade", "9");
    EXPECT_EQ(Rgba(m_Object.m_Shade), "9,2,3,255");
    EXPECT_EQ(recorder.m_History.m_LastName, "ColorPropertyCheckpointShade");
    EXPECT_EQ(m_Object.m_EditedProperties.back(), "Shade");
    // Every field of the colour is the stored one's.
    CColor expected;
    // The colour also carries a 16-bit pixel and flags. Comparing them with a colour made by
    // SetRGBA catches an edit that changed the channels alone.
    expected.SetRGBA(9, 2, 3, 255);
    EXPECT_EQ(m_Object.m_Shade.GetPixel16(), expected.GetPixel16());
    EXPECT_EQ(m_Object.m_Shade.GetFlags(), expected.GetFlags());
}

TEST_F(ColorAndPointRowsTest, ThePickersColourKeepsThePropertysAlphaAndIsStoredInTheRowsCheckpoint)
{
    Open(&m_Object);
    CColorPropertyEditor* tint = ColorRow("Tint");
    ClickWindow(tint->GetSpot());
    CColorPickerWindow* picker = tint->GetPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(Pickers(), std::vector<CColorPickerWindow*>({ picker }));
    EXPECT_EQ(Rgba(m_Object.m_Tint), "10,20,30,40") << "the picker opens without a change";

    ScopedCheckpointRecorder recorder(&m_Object);
    PickAt(picker, 0, 127); // hue 0, saturation 127 / 128, lightness 0.5
    // At saturation 127 / 128 and lightness 0.5 the largest channel is 0.5 + 0.496 = 0.996, times
    // 255 is 254; the smallest is 0.0039, times 255 is 0.996, cut to 0. The alpha of 40 is the
    // property's own.
    EXPECT_EQ(Rgba(m_Object.m_Tint), "254,0,0,40");
    EXPECT_EQ(recorder.m_History.m_LastName, "ColorPropertyCheckpointTint");
    ASSERT_EQ(recorder.m_History.m_Snapshots.size(), 1u);
    // The snapshot must be taken before the store, as it holds the old colour an undo would need;
    // the single entry shows that one press makes one checkpoint.
    EXPECT_EQ(Rgba(static_cast<CEditorTestRowsObject&>(*recorder.m_History.m_Snapshots[0]).m_Tint), "10,20,30,40");
    EXPECT_EQ(std::string(tint->GetSpin(0)->GetTitleText()), "254");
    EXPECT_EQ(std::string(tint->GetSpin(3)->GetTitleText()), "40");
    EXPECT_EQ(m_Object.m_EditedProperties.back(), "Tint");
}

TEST_F(ColorAndPointRowsTest, ASecondClickOnTheSpotBringsTheOnePickerToTheFront)
{
    CObjectEditor* editor = Open(&m_Object);
    CColorPropertyEditor* tint = ColorRow("Tint");
    ClickWindow(tint->GetSpot());
    CColorPickerWindow* picker = tint->GetPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(Screen()->GetFirstChild(), picker);
    Screen()->ActivateChild(editor);
    RunFrame();
    // Checked first, because the click below proves nothing if the picker is still in front.
    ASSERT_NE(Screen()->GetFirstChild(), picker);
    ClickWindow(tint->GetSpot());
    EXPECT_EQ(Screen()->GetFirstChild(), picker);
    EXPECT_EQ(tint->GetPicker(), picker);
    EXPECT_EQ(Pickers().size(), 1u);
}

TEST_F(ColorAndPointRowsTest, TheSpotOfARowThatMayNotBeEditedDoesNothing)
{
    // The name points to a file that does not exist and is given before the editor opens, which
    // leaves the editor not editable.
    NameFile(&m_Object, "Gone/Missing.EDITROWS");
    Open(&m_Object);
    ASSERT_FALSE(Editor()->IsEditable());
    CColorPropertyEditor* tint = ColorRow("Tint");
    EXPECT_FALSE(tint->GetSpot()->HasCommand());
    EXPECT_FALSE(tint->GetSpin(0)->IsEnabled());
    ClickWindow(tint->GetSpot());
    EXPECT_EQ(tint->GetPicker(), nullptr);
    EXPECT_TRUE(Pickers().empty());
}

TEST_F(ColorAndPointRowsTest, ClosingTheEditorClosesItsPickerAndAPickerClosedFirstLeavesTheRowWorking)
{
    Open(&m_Object);
    ClickWindow(ColorRow("Tint")->GetSpot());
    ASSERT_EQ(Pickers().size(), 1u);
    Editor()->ProcessClose();
    RunFrame();
    EXPECT_TRUE(Pickers().empty());

    Open(&m_Object);
    CColorPropertyEditor* tint = ColorRow("Tint");
    ClickWindow(tint->GetSpot());
    CColorPickerWindow* picker = tint->GetPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(picker->GetCloseButton(), nullptr);
    ClickWindow(picker->GetCloseButton());
    RunFrame();
    // The row has to drop its pointer when the picker is closed on its own; a kept one could
    // dangle and the next click would use it.
    EXPECT_EQ(tint->GetPicker(), nullptr);
    EXPECT_TRUE(Pickers().empty());
    // The row opens a new one, which still stores into the property.
    ClickWindow(tint->GetSpot());
    ASSERT_NE(tint->GetPicker(), nullptr);
    PickAt(tint->GetPicker(), 0, 0);
    // At (0, 0) the saturation is 0, so the three channels equal the lightness: 0.5 * 255 = 127.5,
    // cut to 127.
    EXPECT_EQ(Rgba(m_Object.m_Tint), "127,127,127,40");

    // A rebuild closes it too.
    Editor()->Rebuild();
    // Counted on the screen and not through tint, whose row may be gone after the rebuild.
    RunFrame();
    EXPECT_TRUE(Pickers().empty());
}

TEST_F(ColorAndPointRowsTest, CtrlCPutsTheValueTextOnTheClipboardAndCtrlVSetsAPastedColour)
{
    for (const char* name : { "Tint", "Shade" }) {
        SCOPED_TRACE(name);
        Open(&m_Object);
        // A click on the spot focuses the row; its picker is closed again.
        ClickWindow(ColorRow(name)->GetSpot());
        ASSERT_NE(ColorRow(name)->GetPicker(), nullptr);
        ClickWindow(ColorRow(name)->GetPicker()->GetCloseButton());
        RunFrame();
        // Keys go to the front window and its focused row, so both are checked before a shortcut
        // is pressed.
        ASSERT_EQ(Screen()->GetFirstChild(), Editor());
        ASSERT_EQ(Editor()->GetFocusedPropertyEditor(), ColorRow(name));
        PressKey(SDL_SCANCODE_C, ui_test::kModCtrl);
        RunFrame();
        EXPECT_EQ(ClipboardText(), std::string(name) == "Tint" ? "10,20,30,40" : "1,2,3");

        // Both rows get the same four numbers: Tint takes 100 as its alpha, Shade leaves it unused
        // and stores 255.
        CopyTextToClipboard(CJString("70,80,90,100"));
        PressKey(SDL_SCANCODE_V, ui_test::kModCtrl);
        RunFrame();
        const CColor& color = std::string(name) == "Tint" ? m_Object.m_Tint : m_Object.m_Shade;
        // A colour without alpha reads three numbers and is opaque.
        EXPECT_EQ(Rgba(color), std::string(name) == "Tint" ? "70,80,90,100" : "70,80,90,255");
        EXPECT_EQ(std::string(ColorRow(name)->GetSpin(2)->GetTitleText()), "90");
    }
}

TEST_F(ColorAndPointRowsTest, PointSpinsStoreBothCoordinatesThroughTheSetterInTheirCheckpoint)
{
    Open(&m_Object);
    ScopedCheckpointRecorder recorder(&m_Object);
    auto* position = dynamic_cast<CPointPropertyEditor*>(Row(Editor(), "Position"));
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(RowControls(Editor(), "Position"),
        std::vector<std::string>({ "static:X:", "spin:300", "static:Y:", "spin:300" }));
    TypeIntoRow(Editor(), "Position", "12");
    ClickWindow(position->GetYSpin()->GetUpButton());
    ASSERT_FALSE(m_Object.m_PositionsSet.empty());
    EXPECT_EQ(m_Object.m_PositionsSet.back().x, 12);
    // The click steps Y from 300 to 301, and the setter gets the X typed before along with it, so
    // a spin must pass on the whole point and not its own half.
    EXPECT_EQ(m_Object.m_PositionsSet.back().y, 301);
    EXPECT_EQ(m_Object.m_Position.y, 301);
    EXPECT_EQ(recorder.m_History.m_LastName, "PointPropertyCheckpointPosition");
    EXPECT_EQ(m_Object.m_EditedProperties.back(), "Position");

    auto* offset = dynamic_cast<CFPointPropertyEditor*>(Row(Editor(), "Offset"));
    ASSERT_NE(offset, nullptr);
    ClickWindow(offset->GetXSpin()->GetUpButton());
    EXPECT_EQ(m_Object.m_Offset.x, 1.5f);
    EXPECT_EQ(m_Object.m_Offset.y, 2.0f);
    EXPECT_EQ(recorder.m_History.m_LastName, "FPointPropertyCheckpointOffset");
    EXPECT_EQ(m_Object.m_EditedProperties.back(), "Offset");

    // The spins follow the value.
    m_Object.m_Offset = { -3.25f, 4.0f };
    // The field was written directly, past the row, so the row has to be told to read it again.
    offset->UpdateFromValue();
    EXPECT_FLOAT_EQ(offset->GetXSpin()->GetTitleAsFloat(), -3.25f);
}

} // namespace
} // namespace editors_test
