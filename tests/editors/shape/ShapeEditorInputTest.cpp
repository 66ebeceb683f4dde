// The shape editor driven as a developer drives it: pushed SDL presses,
// drags, keys and wheel clicks on a CPropertyShapeEditor in a frame over a
// test holder, with what the holder receives, the pointer's look during a
// drag, the undo steps of moves, and the context menu's entries.
#include "editors/shape/ShapeEditorScene.h"

#include <string>
#include <vector>

#include "editors/shape/Shape2DContainer.h"
#include "editors/support/CheckpointRecorder.h"
#include "ui/controls/menus/MenuItem.h"

namespace shape_test {
namespace {

using ui_test::kModCtrl;
using ui_test::kModShift;

// Sends input through the window and checks what comes out at the far end: the holder's text and
// hand-overs, the tool's selection and drag state, the pointer's look, and the context menu turned
// into strings. Edit gives the tool a fresh shape, sometimes several times within one test, so
// that later steps do not depend on earlier ones. Gestures are often stopped halfway, because
// pending drops and pointer looks can only be seen before the release. Tests of undo steps put a
// recorder beside the holder and count its snapshots.
class ShapeEditorInputTest : public ShapeEditorScene {
protected:
    // The open context menu's entries as shown ("title" or "title (off)"),
    // with separators as "-".
    std::vector<std::string> MenuEntries() const
    {
        // With no menu open the list stays empty, so a test that expects entries fails on the
        // comparison instead of following a null pointer.
        std::vector<std::string> entries;
        CJWindow* menu = Tool()->GetContextMenu();
        if (!menu)
            return entries;
        for (CJWindow* w = menu->GetFirstChild(); w; w = w->GetNextSibling()) {
            // Children of the menu that are not menu items are passed over, and only entries and
            // separators reach the list.
            auto* item = dynamic_cast<CJMenuItem*>(w);
            if (!item)
                continue;
            if (item->IsSeparator())
                entries.push_back("-");
            else
                entries.push_back(std::string(item->GetTitleText()) + (item->IsEnabled() ? "" : " (off)"));
        }
        return entries;
    }
};

TEST_F(ShapeEditorInputTest, ClicksMakeAnOutlineThatAClickOnItsFirstPointCloses)
{
    EXPECT_EQ(PointerLook(), nullptr);
    MoveToPoint(50, 50);
    RunFrame();
    EXPECT_EQ(PointerLook(), Named("New Polygon")) << "an empty shape invites a new outline";
    for (const CFPoint& p :
        { CFPoint { 50, 50 }, CFPoint { 150, 50 }, CFPoint { 150, 150 }, CFPoint { 50, 150 } })
        ClickAt(p.x, p.y);
    EXPECT_TRUE(Tool()->IsCreating());
    EXPECT_EQ(PointerLook(), Named("Add Point"));
    // Each click handed the shape over once. The flag is false for the lone first point and turns
    // true with the second, when there is a line to show.
    ASSERT_EQ(Holder().m_HandOvers.size(), 4u);
    EXPECT_FALSE(Holder().m_HandOvers[0].m_bFlag) << "one point is no outline yet";
    EXPECT_TRUE(Holder().m_HandOvers[1].m_bFlag);

    // The click lands 3.6 units from the first point, near enough to count as a hit. The closing
    // point takes the exact position (50, 50), not the place clicked.
    ClickAt(53, 52);
    EXPECT_FALSE(Tool()->IsCreating());
    EXPECT_EQ(Holder().Text(), "[ ] :M 50, 50 :L 150, 50 :L 150, 150 :L 50, 150 :L 50, 50");
    EXPECT_TRUE(Holder().Last().m_bFlag);
}

TEST_F(ShapeEditorInputTest, ARightClickEndsTheOutlineClosedOrWithShiftOpen)
{
    for (const bool shift : { false, true }) {
        Edit("[ ]");
        ClickAt(20, 20);
        ClickAt(120, 20);
        ClickAt(120, 90);
        if (shift)
            HoldModifiers(kModShift);
        // The right press lies far from the outline, and its position is not added as a point.
        // Without Shift the path gains a closing line to (20, 20); with Shift it stays as clicked.
        ClickAt(200, 200, SDL_BUTTON_RIGHT);
        // Let go in both rounds, so that a held Shift cannot reach later input.
        ReleaseModifiers(kModShift);
        RunFrame();
        EXPECT_FALSE(Tool()->IsCreating());
        EXPECT_EQ(Tool()->GetContextMenu(), nullptr) << "the press ended the outline instead";
        EXPECT_EQ(Holder().Text(),
            shift ? "[ ] :M 20, 20 :L 120, 20 :L 120, 90" : "[ ] :M 20, 20 :L 120, 20 :L 120, 90 :L 20, 20");
        EXPECT_TRUE(Holder().Last().m_bFlag);
    }
}

TEST_F(ShapeEditorInputTest, DraggingTheFirstPointOfAClosedOutlineMovesItsTwin)
{
    Edit("[ ] :M 50, 50 :L 150, 50 :L 150, 150 :L 50, 50");
    PressAndDrag({ { 50, 50 }, { 60, 55 }, { 70, 60 } });
    EXPECT_TRUE(Tool()->IsDragging());
    // Only the grabbed point is selected. Its twin, point 3, follows without being part of the
    // selection, and both finish at (70, 60).
    EXPECT_EQ(Tool()->GetSelection(), Points({ 0 }));
    Release();
    EXPECT_EQ(Holder().Text(), "[ ] :M 70, 60 :L 150, 50 :L 150, 150 :L 70, 60");
    // One gesture: its first move says so, the later ones do not.
    ASSERT_GE(Holder().m_HandOvers.size(), 2u);
    // The flag marks where a gesture starts: true on the first hand-over and false on the last,
    // although both belong to the same drag.
    EXPECT_TRUE(Holder().m_HandOvers.front().m_bFlag);
    EXPECT_FALSE(Holder().m_HandOvers.back().m_bFlag);
}

TEST_F(ShapeEditorInputTest, DropsCloseAnOpenPathOrMergeTwoPointsShowingWhatTheyWillDo)
{
    Edit("[ ] :M 50, 50 :L 150, 50 :L 150, 150 :L 100, 150");
    // The last point is held 2.8 units from the first. Because these are the two ends of an open
    // path, the drop closes it, and the result has (50, 50) rather than the pointer's (52, 52).
    PressAndDrag({ { 100, 150 }, { 80, 100 }, { 52, 52 } });
    EXPECT_TRUE(Tool()->IsDropPending());
    EXPECT_TRUE(Tool()->DropCloses());
    EXPECT_EQ(PointerLook(), Named("New Polygon"));
    Release();
    EXPECT_EQ(Holder().Text(), "[ ] :M 50, 50 :L 150, 50 :L 150, 150 :L 50, 50")
        << "the end took the start's place";
    EXPECT_TRUE(Holder().Last().m_bFlag);
    EXPECT_TRUE(Tool()->GetSelection().empty());

    Edit("[ ] :M 50, 50 :L 150, 50 :L 150, 150 :L 50, 150");
    // Here an inner point is held 2.2 units from its neighbour. That drop cannot close anything,
    // so it removes the dragged point and leaves the other where it was, taking the path from four
    // points to three.
    PressAndDrag({ { 150, 150 }, { 148, 80 }, { 149, 52 } });
    EXPECT_TRUE(Tool()->IsDropPending());
    EXPECT_FALSE(Tool()->DropCloses());
    EXPECT_EQ(PointerLook(), Named("Delete"));
    Release();
    EXPECT_EQ(Holder().Text(), "[ ] :M 50, 50 :L 150, 50 :L 50, 150")
        << "merged into the point it was dropped on";
    EXPECT_FALSE(Tool()->IsDragging());
}

TEST_F(ShapeEditorInputTest, AClickOnASegmentInsertsAPointAndDragsItWhileCtrlOnEmptySpaceDoesNothing)
{
    Edit("[ ] :M 50, 50 :L 250, 50 :L 250, 150");
    // Everything is selected first so that a click which wrongly cleared the selection would show.
    Tool()->SelectAll();
    HoldModifiers(kModCtrl);
    ClickAt(150, 100);
    ReleaseModifiers(kModCtrl);
    RunFrame();
    EXPECT_TRUE(Holder().m_HandOvers.empty());
    EXPECT_EQ(Tool()->GetSelection(), Points({ 0, 1, 2 })) << "the selection stays";

    // The press is 4 units below the line, and the new point starts on the line at (150, 50). The
    // drag then moves it by the pointer's travel of -24, giving y = 26 rather than the pointer's
    // 30.
    PressAndDrag({ { 150, 54 }, { 150, 30 } });
    Release();
    EXPECT_EQ(Holder().Text(), "[ ] :M 50, 50 :L 150, 26 :L 250, 50 :L 250, 150");
    EXPECT_EQ(Tool()->GetSelection(), Points({ 1 }));
}

TEST_F(ShapeEditorInputTest, ArrowKeysWithNothingSelectedMoveTheWholeShapeInOneUndoStep)
{
    Edit("[ ] :M 50, 50 :L 150, 50 :L 150, 150");
    // The recorder watches a container unrelated to the holder's shape. That is enough here, as
    // the test looks at how many snapshots are taken and under which name, not at their contents.
    CShape2DContainer watched;
    editors_test::ScopedCheckpointRecorder recorder(&watched);
    for (int i = 0; i < 10; ++i)
        PressKey(SDL_SCANCODE_RIGHT);
    // Shift makes one press worth ten units, so a single Down matches the ten Rights and each
    // coordinate grows by 10.
    PressKey(SDL_SCANCODE_DOWN, kModShift);
    EXPECT_EQ(Holder().Text(), "[ ] :M 60, 60 :L 160, 60 :L 160, 160");
    EXPECT_TRUE(Tool()->GetSelection().empty());
    // Eleven presses share one checkpoint name, which is why they leave a single snapshot.
    EXPECT_EQ(recorder.m_History.m_Snapshots.size(), 1u);
    EXPECT_EQ(std::string(recorder.m_History.m_LastName.GetCString()), "ShapeMovePointCheckpoint");

    // A new selection is a new undo step.
    PressKey(SDL_SCANCODE_TAB);
    EXPECT_EQ(Tool()->GetSelection(), Points({ 0 }));
    PressKey(SDL_SCANCODE_LEFT);
    EXPECT_EQ(recorder.m_History.m_Snapshots.size(), 2u);
    EXPECT_EQ(Holder().Text(), "[ ] :M 59, 60 :L 160, 60 :L 160, 160");
}

TEST_F(ShapeEditorInputTest, KeysWheelAndEscapeReachTheCoreThroughTheWindow)
{
    Edit("[ ] :M 100, 100 :L 300, 100 :L 300, 200 :L 100, 200 :L 100, 100");
    MoveToPoint(200, 150);
    TypeText("+");
    RunFrame();
    EXPECT_EQ(Holder().Text(), "[ ] :M 81, 91 :L 319, 91 :L 319, 209 :L 81, 209 :L 81, 91");
    // The turn starts from the rounded shape. The corner (81, 91) lies (-119, -59) from the
    // centre, and one degree takes it to about (-120.03, -56.92), which rounds to (80, 93).
    Wheel(1.0f);
    RunFrame();
    EXPECT_EQ(Holder().Text(), "[ ] :M 80, 93 :L 318, 89 :L 320, 207 :L 82, 211 :L 80, 93") << "a degree";

    // Escape ends a drag and keeps the moved point where it is.
    Edit("[ ] :M 50, 50 :L 150, 50");
    PressAndDrag({ { 150, 50 }, { 170, 60 } });
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Tool()->IsDragging());
    EXPECT_EQ(Holder().Text(), "[ ] :M 50, 50 :L 170, 60");
    // Escape ended the drag while the button was still down, so the button is let go here after
    // the checks.
    Release();
}

TEST_F(ShapeEditorInputTest, TheContextMenuOffersThePartsEntriesEnabledAsTheyCanRun)
{
    Edit("[ ] :M 100, 100 :L 300, 100 :L 300, 200 :L 100, 200 :L 100, 100");
    // Three units below the corner still hits point 1. Decrease is off because a straight line has
    // no lower order, and Break Shape is listed because the outline is closed.
    ClickAt(300, 103, SDL_BUTTON_RIGHT);
    EXPECT_EQ(Tool()->GetContextPoint(), 1);
    EXPECT_EQ(Tool()->GetHighlightedSegment(), 1) << "the line the point ends";
    EXPECT_EQ(MenuEntries(),
        std::vector<std::string>(
            { "Delete Point", "-", "> Increase Curve Order", "< Decrease Curve Order (off)", "-",
                "Select All Points", "Select Next Point  Tab", "-", "Flip Horizontally", "Flip Vertically",
                "+ Scale Up", "- Scale Down", "Rotate (can use 0-9)", "Smart Align", "-", "Break Shape" }));
    // Escape closes it: nothing is marked any more.
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(Tool()->GetContextMenu(), nullptr);
    EXPECT_EQ(Tool()->GetContextPoint(), -1);
    EXPECT_EQ(Tool()->GetHighlightedSegment(), -1);

    // Away from the points of an open path: the common entries only.
    Edit("[ ] :M 0, 0 :C 50, 6, 100, 0");
    MoveToPoint(60, 60);
    // Ctrl+R opens the menu at the pointer without a click. From (60, 60) no point or segment is
    // near enough, so the point, curve and break entries are all left out.
    PressKey(SDL_SCANCODE_R, kModCtrl);
    EXPECT_EQ(MenuEntries(),
        std::vector<std::string>({ "Select All Points", "Select Next Point  Tab", "-", "Flip Horizontally",
            "Flip Vertically", "+ Scale Up", "- Scale Down", "Rotate (can use 0-9)", "Smart Align" }));
    PressKey(SDL_SCANCODE_ESCAPE);

    // On the quadratic's control point: both ways are open.
    ClickAt(50, 6, SDL_BUTTON_RIGHT);
    std::vector<std::string> entries = MenuEntries();
    // Only the first four entries matter here. If the menu were missing, resize would fill up with
    // empty strings and the comparison would fail cleanly.
    entries.resize(4);
    EXPECT_EQ(entries,
        std::vector<std::string>(
            { "Delete Point", "-", "> Increase Curve Order", "< Decrease Curve Order" }));
}

TEST_F(ShapeEditorInputTest, WithoutAHolderPressesFindNothing)
{
    // With a holder, two clicks on an empty shape would begin an outline. Detached, they must
    // leave no points and no creating state.
    Tool()->SetEditedShape(nullptr);
    ClickAt(50, 50);
    ClickAt(150, 50);
    EXPECT_FALSE(Tool()->IsCreating());
    EXPECT_EQ(Tool()->GetShape().GetPointCount(), 0u);
    ClickAt(50, 50, SDL_BUTTON_RIGHT);
    EXPECT_EQ(Tool()->GetContextPoint(), -1);
}

} // namespace
} // namespace shape_test
