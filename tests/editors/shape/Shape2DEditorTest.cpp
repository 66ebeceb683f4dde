// The shape editor's core without a window: the keys and the wheel as one
// table of exact results on fixed shapes, the point search's tolerance and
// twins, Tab's reach, deleting, breaking a closed outline open, and a core
// without a holder.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "editors/shape/Shape2DEditor.h"
#include "editors/shape/ShapeTestHolder.h"
#include "ui/input/KeyboardState.h"

namespace shape_test {
namespace {

using Modifiers = CShape2DEditor::Modifiers;
// Drives CShape2DEditor directly with points, keys and wheel clicks, and compares the resulting
// outline as text. EditorOn ties an editor to a test holder that logs each shape handed over, so a
// test can check both the editor's own shape and what the holder received. The transforms run from
// one parameter table, while searching, selecting, deleting and breaking have tests of their own.
// A press made to select a point is followed by EndDrag before the next key.
constexpr Modifiers kNone {};
constexpr Modifiers kShift { true, false };
constexpr Modifiers kCtrl { false, true };
constexpr Modifiers kCtrlShift { true, true };

// Five points make this rectangle: the last repeats the first, which is what makes the outline
// closed. The triangle and the corner end elsewhere and count as open.
constexpr const char* kRectangle = "[ ] :M 100, 100 :L 300, 100 :L 300, 200 :L 100, 200 :L 100, 100";
constexpr const char* kTriangle = "[ ] :M 0, 0 :L 30, 10 :L 10, 40";
constexpr const char* kCorner = "[ ] :M 0, 0 :L 100, 0 :L 100, 100";

struct EditorOn {
    explicit EditorOn(const char* text)
        : m_Holder(text)
    {
        // Attached in the constructor's body, when both members exist. The editor is declared
        // first, so the holder is not yet built while the editor is being constructed.
        m_Editor.SetEditedShape(&m_Holder);
    }
    CShape2DEditor m_Editor;
    ShapeTestHolder m_Holder;
};

struct TransformCase {
    const char* m_Name;
    const char* m_Shape;
    // A key (character or key command), or 0 for the wheel.
    uint32_t m_Key;
    int32_t m_WheelClicks;
    Modifiers m_Modifiers;
    CFPoint m_Pointer;
    // Null means that the input must be refused and the holder must receive nothing.
    const char* m_Expected;
};

// Scaling and turning work round the centre of the shape's bounds and round to whole units. The
// rectangle's centre is (200, 150), so plus moves its left edge to 200 - 100 x 1.1892 = 81.08,
// written 81, and its top to 150 - 50 x 1.1892 = 90.54, written 91. Raising a quadratic to a cubic
// keeps fractions: the control point (50, 6) between (0, 0) and (100, 0) gives (33.3333, 4) and
// (66.6667, 4), two thirds of the way from each end to it.
const TransformCase kTransforms[] = {
    { "plus scales by 1.1892071 round the centre", kRectangle, '+', 0, kNone, {},
        "[ ] :M 81, 91 :L 319, 91 :L 319, 209 :L 81, 209 :L 81, 91" },
    { "equals scales as plus", kRectangle, '=', 0, kNone, {},
        "[ ] :M 81, 91 :L 319, 91 :L 319, 209 :L 81, 209 :L 81, 91" },
    // Centre (3.5, 1.5): 0.5, 6.5, -1.5 and 4.5 all go to the even unit.
    { "shift plus doubles, ties to even", "[ ] :M 2, 0 :L 5, 3", '+', 0, kShift, {}, "[ ] :M 0, -2 :L 6, 4" },
    { "minus scales by 0.8408964", kRectangle, '-', 0, kNone, {},
        "[ ] :M 116, 108 :L 284, 108 :L 284, 192 :L 116, 192 :L 116, 108" },
    { "shift minus halves", kRectangle, '-', 0, kShift, {},
        "[ ] :M 150, 125 :L 250, 125 :L 250, 175 :L 150, 175 :L 150, 125" },
    { "0 turns a quarter by 1.5707964", kRectangle, '0', 0, kNone, {},
        "[ ] :M 150, 250 :L 150, 50 :L 250, 50 :L 250, 250 :L 150, 250" },
    { "5 turns by -0.017453292", kRectangle, '5', 0, kNone, {},
        "[ ] :M 101, 98 :L 301, 102 :L 299, 202 :L 99, 198 :L 101, 98" },
    { "a wheel click turns by 0.017453292", kRectangle, 0, 1, kNone, {},
        "[ ] :M 99, 102 :L 299, 98 :L 301, 198 :L 101, 202 :L 99, 102" },
    { "a wheel click with ctrl scales by 2 to the 1/64", kRectangle, 0, 1, kCtrl, {},
        "[ ] :M 99, 99 :L 301, 99 :L 301, 201 :L 99, 201 :L 99, 99" },
    { "back with ctrl scales by the reciprocal", kRectangle, 0, -1, kCtrl, {},
        "[ ] :M 101, 101 :L 299, 101 :L 299, 199 :L 101, 199 :L 101, 101" },
    // 2 to the 10/64 is 1.1143: 200 - 100 x 1.1143 = 88.57.
    { "shift makes a ctrl click ten", kRectangle, 0, 1, kCtrlShift, {},
        "[ ] :M 89, 94 :L 311, 94 :L 311, 206 :L 89, 206 :L 89, 94" },
    { "h flips across the centre", kTriangle, 'h', 0, kNone, {}, "[ ] :M 30, 0 :L 0, 10 :L 20, 40" },
    { "v flips across the centre", kTriangle, 'V', 0, kNone, {}, "[ ] :M 0, 40 :L 30, 30 :L 10, 0" },
    // x: 100 and 116 meet at 108, 17 stays apart from 0; y: 0 and 16 at 8.
    { "l aligns within 16 units, 16 included", "[ ] :M 0, 0 :L 100, 16 :L 116, 100 :L 17, 117", 'l', 0, kNone,
        {}, "[ ] :M 0, 8 :L 108, 8 :L 108, 100 :L 17, 117" },
    { "a dot bends the line under the pointer toward it", kCorner, '.', 0, kNone, { 50, 6 },
        "[ ] :M 0, 0 :C 50, 6, 100, 0 :L 100, 100" },
    { "a dot makes a quadratic cubic", "[ ] :M 0, 0 :C 50, 6, 100, 0 :L 100, 100", '.', 0, kNone, { 50, 4 },
        "[ ] :M 0, 0 :Q 33.3333, 4, 66.6667, 4, 100, 0 :L 100, 100" },
    { "a comma lowers the curve back", "[ ] :M 0, 0 :C 50, 6, 100, 0 :L 100, 100", ',', 0, kNone, { 50, 4 },
        "[ ] :M 0, 0 :L 100, 0 :L 100, 100" },
    { "a dot away from every segment does nothing", kCorner, '.', 0, kNone, { 50, 11 }, nullptr },
};

class ShapeKeyTable : public testing::TestWithParam<TransformCase> { };

TEST_P(ShapeKeyTable, GivesExactCoordinatesAndHandsTheShapeOver)
{
    const TransformCase& c = GetParam();
    EditorOn on(c.m_Shape);
    // The pointer has to be set before the key, because the dot and the comma act on the segment
    // under it. The other rows leave it at the origin.
    on.m_Editor.SetPointer(c.m_Pointer);
    const bool taken = c.m_Key ? on.m_Editor.KeyDown(c.m_Key, c.m_Modifiers)
                               : on.m_Editor.Wheel(c.m_WheelClicks, c.m_Modifiers);
    if (!c.m_Expected) {
        EXPECT_FALSE(taken);
        EXPECT_TRUE(on.m_Holder.m_HandOvers.empty());
        return;
    }
    EXPECT_TRUE(taken);
    // The editor's shape and the handed-over text are compared separately, so a change that stayed
    // inside the editor would fail on the second check.
    EXPECT_EQ(TextOf(on.m_Editor.GetShape()), c.m_Expected);
    EXPECT_EQ(on.m_Holder.Last().m_Text, c.m_Expected);
    EXPECT_TRUE(on.m_Holder.Last().m_bFlag);
}

INSTANTIATE_TEST_SUITE_P(Keys, ShapeKeyTable, testing::ValuesIn(kTransforms),
    [](const testing::TestParamInfo<TransformCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here and needs each name to be
        // unique. "shift minus halves" becomes "shift_minus_halves", so two rows must not differ
        // in punctuation alone. The cast keeps isalnum within the range it is defined for.
        std::string name;
        for (const char* p = info.param.m_Name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(ShapeEditorCore, APointIsFoundStrictlyInsideItsToleranceAndTheFirstOfEqualOnesWins)
{
    EditorOn on("[ ] :M 0, 0 :L 10, 0 :L 20, 0");
    CShape2DEditor& editor = on.m_Editor;
    EXPECT_EQ(editor.FindPoint({ 5, 0 }, 8.0f), 0) << "0 and 1 lie 5 away: the first wins";
    EXPECT_EQ(editor.FindPoint({ 28, 0 }, 8.0f), -1) << "8 away is not inside 8";
    EXPECT_EQ(editor.FindPoint({ 27.9f, 0 }, 8.0f), 2);
    // At two units per pixel, 8 pixels reach 16 units, and x = 35 lies 15 from the point at 20.
    editor.SetUnitsPerPixel(2.0f);
    EXPECT_EQ(editor.FindPoint({ 35, 0 }, 8.0f), 2) << "tolerances are pixels times units per pixel";
    EXPECT_EQ(editor.FindPoint({ 5, 0 }, 8.0f, 0), 1) << "the excluded point is skipped";
}

TEST(ShapeEditorCore, OnAClosedOutlineExcludingAnEndExcludesItsTwin)
{
    EditorOn on("[ ] :M 0, 0 :L 100, 0 :L 100, 100 :L 0, 0");
    // Points 0 and 3 share the same place, 2.8 units from the pointer and well within reach.
    // Leaving out either one must hide both, or a dragged end would find its own twin as a drop
    // target.
    EXPECT_EQ(on.m_Editor.FindPoint({ 2, 2 }, 8.0f, 3), -1);
    EXPECT_EQ(on.m_Editor.FindPoint({ 2, 2 }, 8.0f, 0), -1);
    EditorOn open("[ ] :M 0, 0 :L 100, 0 :L 100, 100 :L 0, 30");
    EXPECT_EQ(open.m_Editor.FindPoint({ 2, 2 }, 8.0f, 3), 0);
}

TEST(ShapeEditorCore, TabReachesEveryPointOfAnOpenPathAndWrapsBeforeAClosedOutlinesRepeat)
{
    const auto tabs = [](const char* text, int presses, Modifiers modifiers) {
        // A new editor for each call means that every run starts with nothing selected. Reading
        // front() relies on each Tab press leaving a point selected.
        EditorOn on(text);
        std::vector<uint32_t> reached;
        for (int i = 0; i < presses; ++i) {
            on.m_Editor.KeyDown('\t', modifiers);
            reached.push_back(on.m_Editor.GetSelection().front());
        }
        return reached;
    };
    EXPECT_EQ(tabs(kCorner, 4, kNone), std::vector<uint32_t>({ 0, 1, 2, 0 }));
    EXPECT_EQ(tabs(kRectangle, 5, kNone), std::vector<uint32_t>({ 0, 1, 2, 3, 0 }));
    // With nothing selected, Shift+Tab also starts at point 0. The next step back lands on 3, not
    // 4, since point 4 is the repeat of point 0.
    EXPECT_EQ(tabs(kRectangle, 3, kShift), std::vector<uint32_t>({ 0, 3, 2 }));
}

TEST(ShapeEditorCore, DeleteRemovesTheSelectedPointsAndTheHolderReceivesTheShape)
{
    EditorOn on("[ ] :M 0, 0 :L 100, 0 :L 100, 100 :L 0, 100");
    // Two Tabs select point 1, and the press with Ctrl adds point 2 instead of replacing it.
    // EndDrag finishes the gesture that the press began.
    on.m_Editor.KeyDown('\t', kNone);
    on.m_Editor.KeyDown('\t', kNone);
    on.m_Editor.PressLeft({ 100, 100 }, kCtrl);
    on.m_Editor.EndDrag();
    ASSERT_EQ(on.m_Editor.GetSelection(), std::vector<uint32_t>({ 1, 2 }));
    EXPECT_TRUE(on.m_Editor.KeyDown(kKeyCommandDelete, kNone));
    EXPECT_EQ(on.m_Holder.Last().m_Text, "[ ] :M 0, 0 :L 0, 100");
    EXPECT_TRUE(on.m_Holder.Last().m_bFlag);
    EXPECT_TRUE(on.m_Editor.GetSelection().empty());
    EXPECT_FALSE(on.m_Editor.KeyDown(kKeyCommandDelete, kNone)) << "nothing selected: not taken";
}

TEST(ShapeEditorCore, BreakShapeOpensAClosedOutlineOfMoreThanTwoVerbsAtTheNearestSegment)
{
    EditorOn on(kRectangle);
    CShape2DEditor& editor = on.m_Editor;
    ASSERT_TRUE(editor.CanBreakShape());
    // In these three cases the answer is the segment that starts at the nearer corner. At x = 250
    // that corner is point 1, where segment 2 starts; at (95, 105) it is the shared first and last
    // point, where segment 1 starts. Halfway, at x = 200, the earlier segment is chosen.
    EXPECT_EQ(editor.FindBreakSegment({ 200, 95 }), 1) << "the middle of the top edge";
    EXPECT_EQ(editor.FindBreakSegment({ 250, 95 }), 2) << "beyond its middle: the next one";
    EXPECT_EQ(editor.FindBreakSegment({ 95, 105 }), 1) << "past the last one's middle: the first again";
    // The doubled corner at (100, 100) becomes two separate ends, each shifted by 4 and 2 units in
    // opposite directions: the start to (104, 98) and the end to (96, 102).
    editor.BreakShape(1);
    EXPECT_EQ(on.m_Holder.Last().m_Text, "[ ] :M 104, 98 :L 300, 100 :L 300, 200 :L 100, 200 :L 96, 102");
    EXPECT_FALSE(editor.CanBreakShape()) << "now open";

    EXPECT_FALSE(EditorOn("[ ] :M 5, 5 :L 5, 5").m_Editor.CanBreakShape()) << "closed, but two verbs";
    EXPECT_FALSE(EditorOn(kCorner).m_Editor.CanBreakShape()) << "open";
}

TEST(ShapeEditorCore, WithoutAHolderNothingIsFoundOrTaken)
{
    CShape2DEditor editor;
    // The huge tolerance rules out distance as the reason for finding nothing.
    EXPECT_EQ(editor.FindPoint({ 0, 0 }, 1e6f), -1);
    EXPECT_EQ(editor.FindSegment({ 0, 0 }, 1e6f), -1);
    EXPECT_FALSE(editor.PressLeft({ 0, 0 }, kNone));
    EXPECT_FALSE(editor.PressRight({ 0, 0 }, kNone));
    EXPECT_FALSE(editor.KeyDown('+', kNone));
    EXPECT_FALSE(editor.Wheel(1, kNone));
    editor.BeginContext({ 0, 0 });
    EXPECT_EQ(editor.GetContextPoint(), -1);
    EXPECT_FALSE(editor.IsCreating());

    // A holder taken away takes its shape with it.
    ShapeTestHolder holder(kRectangle);
    editor.SetEditedShape(&holder);
    // The point is found while the holder is attached, which shows that the same search fails
    // below because of the detaching.
    EXPECT_EQ(editor.FindPoint({ 100, 100 }, 8.0f), 0);
    editor.SetEditedShape(nullptr);
    EXPECT_EQ(editor.GetShape().GetPointCount(), 0u);
    EXPECT_EQ(editor.FindPoint({ 100, 100 }, 8.0f), -1);
}

} // namespace
} // namespace shape_test
