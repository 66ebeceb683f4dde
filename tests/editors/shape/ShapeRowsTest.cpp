// The shape rows of the object editor: the preview's size and placement,
// the "Edit" button and its one frame, the frame's life beside the object
// editor (closed before the save, kept through a rebuild, closed with its
// object), and the shape clipboard between two shape editors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/PObjectPropertyEditor.h"
#include "editors/shape/PropertyShapeEditor.h"
#include "editors/shape/Shape2DContainer.h"
#include "editors/shape/Shape2DEditorFrame.h"
#include "editors/shape/Shape2DPropertyEditor.h"
#include "editors/shape/ShapeEditorScene.h"
#include "editors/shape/ShapePropertyEditorPreview.h"
#include "editors/shape/ShapeRowTestClasses.h"
#include "editors/shape/ShapeTestHolder.h"
#include "editors/support/EditorDataFolder.h"
#include "foundation/lists/DynamicList.h"
#include "foundation/system/ClipboardBlock.h"
#include "graphics/frames/Frame.h"
#include "graphics/shapes/Shape2DProperty.h"
#include "objects/libraries/ObjectClipboard.h"
#include "objects/reflection/ClassInfo.h"
#include "platform/Clipboard.h"
#include "ui/controls/Button.h"
#include "ui/controls/list/ComboBox.h"
#include "ui/controls/list/PopUpListBox.h"

namespace shape_test {
namespace {

using ui_test::kModCtrl;

// Edits m_Object through a real object editor. The helpers look up the editor, its rows and the
// frames anew on each call, because a rebuild of the editor replaces it together with its rows.
class ShapeRowsTest : public editors_test::EditorDataFolderTest {
protected:
    void SetUp() override
    {
        EditorDataFolderTest::SetUp();
        m_pCursors = std::make_unique<ScopedShapeCursors>();
        // The clipboard outlives a single test, so it is emptied before and after each one.
        platform::EmptyClipboard();
        // The members start as bare shapes without points; the reset gives them the property
        // defaults whose coordinates the tests spell out.
        m_Object.ResetToDefaults();
    }
    void TearDown() override
    {
        EditorDataFolderTest::TearDown();
        platform::EmptyClipboard();
        // The cursor sequences go after the base's tear-down, as a shape tool may still be open
        // until then.
        m_pCursors.reset();
    }

    CObjectEditor* Editor() { return GetCurrentObjectEditor(); }
    CShape2DPropertyEditor* ShapeRow(const char* name)
    {
        // Null when the row is of another kind. The pointer is good only until the editor is
        // rebuilt, so ask again by name after that.
        return dynamic_cast<CShape2DPropertyEditor*>(Row(Editor(), name));
    }
    std::vector<CShape2DEditorFrame*> Frames() const
    {
        std::vector<CShape2DEditorFrame*> frames;
        // The walk starts at the front window, so the first entry is the frame nearest the front.
        // A closed window can still be among the screen's children and does not count.
        for (CJWindow* w = Screen()->GetFirstChild(); w; w = w->GetNextSibling())
            if (auto* frame = dynamic_cast<CShape2DEditorFrame*>(w); frame && !frame->IsClosed())
                frames.push_back(frame);
        return frames;
    }
    void PressEdit(const char* rowName)
    {
        CShape2DPropertyEditor* row = ShapeRow(rowName);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(row, nullptr);
        // The object editor in front, so that the button can be reached.
        Screen()->ActivateChild(Editor());
        RunFrame();
        ClickWindow(row->GetEditButton());
    }
    // Clicks into a frame's drawing area, where nothing is drawn: the tool
    // takes the keys from then on.
    void Focus(CShape2DEditorFrame* frame)
    {
        const CRect& area = frame->GetTool()->GetScreenRect();
        // Well away from the shape: the outline reaches no further than (110, 70), while the frame
        // is 600 x 400 and this point lies 20 pixels inside the tool's far corner.
        Click(area.right - 20, area.bottom - 20);
    }
    // Chooses the class of the part whose display name contains text.
    void ChoosePart(const char* text)
    {
        auto* row = dynamic_cast<CPObjectPropertyEditor<CPObjectProperty>*>(Row(Editor(), "Part"));
        ASSERT_NE(row, nullptr);
        const CDynamicList* items = row->GetDisplayList();
        uint32_t index = 0;
        // The match is on the end of the display name, so "Dot Part" fits whatever stands before
        // it. Without a match the index stops at the count, which the assertion below catches.
        while (index < items->GetCount() && !std::string(items->GetItemName(index)).ends_with(text))
            ++index;
        ASSERT_LT(index, items->GetCount()) << text;
        CJComboBox* chooser = row->GetChooser();
        chooser->OpenPopUp();
        chooser->GetPopUp()->SelectItemById(index, false);
        // The choice can rebuild the object editor, so row, items and chooser are not touched
        // after this.
        chooser->ClosePopUpAsChoice();
        RunFrame();
    }

    std::unique_ptr<ScopedShapeCursors> m_pCursors;
    CShapeRowTestObject m_Object;
};

TEST_F(ShapeRowsTest, ThePreviewIsAsWideAsTheShapesProportionsUpTo200AndCentresItsOutline)
{
    EXPECT_EQ(CShapePropertyEditorPreview::WidthFor(ShapeOf("[ ] :M 0, 0 :L 100, 0 :L 100, 0.001")), 200)
        << "a nearly flat shape would ask for 2.2 million pixels";
    EXPECT_EQ(CShapePropertyEditorPreview::WidthFor(ShapeOf("[ ]")), 0);

    Open(&m_Object);
    CShapePropertyEditorPreview* box = ShapeRow("Outline")->GetPreview();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetWidth(), 44) << "100 x 50: 22 x 100 / 50";
    EXPECT_EQ(box->GetHeight(), 22);
    // The box spans (10, 20) to (110, 70): scale 0.44, centre (60, 45) on (22, 11).
    const CShapePropertyEditorPreview::Placement placed
        = CShapePropertyEditorPreview::PlaceShape(box->GetShape(), 44);
    EXPECT_TRUE(placed.m_bDrawn);
    EXPECT_FLOAT_EQ(placed.m_Scale, 0.44f);
    // The offset is 22 - 26.4 = -4.4, so the left side at x = 10 lands on 4.4 - 4.4 = 0 and the
    // right side at 110 on 48.4 - 4.4 = 44.
    EXPECT_FLOAT_EQ(placed.m_X, 22.0f - 60.0f * 0.44f);
    // The offset is 11 - 19.8 = -8.8, which puts the top at y = 20 on 0 and the bottom at 70 on
    // 22: the box fills the preview exactly.
    EXPECT_FLOAT_EQ(placed.m_Y, 11.0f - 45.0f * 0.44f);
    CFrame drawn;
    drawn.Create(44, 22, 32);
    // On a black ground any red in a pixel comes from the drawn outline.
    drawn.FillWithColor(CColor(0, 0, 0, 255));
    box->Draw(&drawn);
    CColor corner, middle;
    drawn.GetPixelColor(0, 11, corner);
    drawn.GetPixelColor(22, 11, middle);
    EXPECT_GT(corner.GetRed(), 100) << "the box's left side lies on the first column";
    EXPECT_EQ(middle.GetRed(), 0) << "nothing inside the outline";

    CShapePropertyEditorPreview* flat = ShapeRow("Flat")->GetPreview();
    EXPECT_EQ(flat->GetWidth(), 0) << "no height, no width";
    // With a height of 0 the proportion 22 x 100 / 0 has no answer, so the line gets neither a
    // width nor a placement.
    EXPECT_FALSE(CShapePropertyEditorPreview::PlaceShape(flat->GetShape(), 0).m_bDrawn);
}

TEST_F(ShapeRowsTest, EditOpensOneFrameBringsItToTheFrontAndOpensANewOneAfterItClosed)
{
    Open(&m_Object);
    PressEdit("Outline");
    ASSERT_EQ(Frames().size(), 1u);
    CShape2DEditorFrame* frame = Frames().front();
    EXPECT_EQ(std::string(frame->GetTitleText()), "Object Editor Shape Editor");
    // Made 600 x 400 at (20, 20), then opened centred on the screen.
    EXPECT_EQ(frame->GetWidth(), 600);
    EXPECT_EQ(frame->GetHeight(), 400);
    EXPECT_EQ(frame->GetRect().left, (640 - 600) / 2);
    // Only the top tells the centring from the first position: the left is 20 in both cases, but
    // the top moves from 20 to 40.
    EXPECT_EQ(frame->GetRect().top, (480 - 400) / 2);
    EXPECT_EQ(ShapeRow("Outline")->GetEditorFrame(), frame);
    EXPECT_EQ(TextOf(frame->GetTool()->GetShape()), TextOf(m_Object.m_Outline));
    // No click comes before this key. Tab selects point 0 only if opening the frame has already
    // given the tool the keyboard.
    PressKey(SDL_SCANCODE_TAB);
    EXPECT_EQ(frame->GetTool()->GetSelection(), std::vector<uint32_t>({ 0 })) << "the keys reach the tool at once";

    PressEdit("Outline");
    ASSERT_EQ(Frames(), std::vector<CShape2DEditorFrame*>({ frame })) << "still one";
    EXPECT_EQ(Screen()->GetFirstChild(), frame) << "in front again";

    frame->Close();
    RunFrame();
    EXPECT_EQ(ShapeRow("Outline")->GetEditorFrame(), nullptr);
    PressEdit("Outline");
    EXPECT_EQ(Frames().size(), 1u);
    // Compared with null and not with the old frame: that window may be freed by now, and a new
    // one can lie at the same address.
    EXPECT_NE(ShapeRow("Outline")->GetEditorFrame(), nullptr);
}

TEST_F(ShapeRowsTest, ClosingTheObjectEditorClosesTheFrameBeforeTheSaveWhichHoldsItsLastChange)
{
    // An object editor edits only objects whose file is there.
    m_pWork->Write("Box.txt", "CShapeRowTestObject\r\n{\r\n}\r\n");
    NameFile(&m_Object, Path("Box.txt").c_str());
    Open(&m_Object);
    PressEdit("Outline");
    ASSERT_EQ(Frames().size(), 1u);
    // Each press moves every point by one: after three, x = 10 has become 13 and 110 has become
    // 113, while y stays.
    for (int i = 0; i < 3; ++i)
        PressKey(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(TextOf(m_Object.m_Outline), "[ ] :M 13, 20 :L 113, 20 :L 113, 70 :L 13, 70 :L 13, 20")
        << "every change reaches the object at once";

    // No real count comes to 99, so the check for 0 below also fails if the callback never runs.
    size_t framesAtClose = 99;
    // The callback refers to a local of this test, so the editor has to close before the test body
    // ends.
    m_Object.m_OnEditorClosed = [&] { framesAtClose = Frames().size(); };
    Editor()->Close();
    EXPECT_EQ(framesAtClose, 0u) << "closed before the object hears of it, and so before the save";
    EXPECT_TRUE(Frames().empty());
    // The file is read straight after Close(), with no frame run in between: the save is part of
    // closing.
    EXPECT_NE(ReadWorkFile("Box.txt").find("Outline=[ ] :M 13, 20 :L 113, 20 :L 113, 70 :L 13, 70 :L 13, 20"),
        std::string::npos)
        << ReadWorkFile("Box.txt");
}

TEST_F(ShapeRowsTest, ARebuildKeepsTheFrameForTheRebuiltRowAndAReplacedObjectClosesItsFrame)
{
    Open(&m_Object);
    PressEdit("Outline");
    ASSERT_EQ(Frames().size(), 1u);
    CShape2DEditorFrame* outline = Frames().front();
    PressEdit("Path");
    ASSERT_EQ(Frames().size(), 2u);
    // When the outline's frame is the front window, the path's frame is the last of the two,
    // otherwise the first. The check below stops the test if this picked the outline's frame after
    // all.
    CShape2DEditorFrame* path = Screen()->GetFirstChild() == outline ? Frames().back() : Frames().front();
    ASSERT_NE(path, outline);
    // A frame is told by its object and property together, here the part and its "Path", not the
    // outer object.
    ASSERT_TRUE(
        path->IsEditing(m_Object.m_pPart.Get(), CShapeRowPathPart::SGetClassInfo()->FindProperty("Path")));

    // Another class for the part: the editor is rebuilt, the path part is gone.
    CObjectEditor* before = Editor();
    ChoosePart("Dot Part");
    // The old editor may be gone, so its address is only compared and never followed.
    ASSERT_NE(Editor(), before);
    ASSERT_TRUE(m_Object.m_pPart->IsKindOf(CShapeRowDotPart::SGetClassInfo()));
    // The part that held "Path" has been replaced, so its frame must not go on editing it. The
    // variable path is not used from here on.
    EXPECT_EQ(Frames(), std::vector<CShape2DEditorFrame*>({ outline })) << "the path's frame closed";
    EXPECT_EQ(ShapeRow("Outline")->GetEditorFrame(), outline) << "the rebuilt row took its frame over";
    // A rebuilt row that had lost its frame would open a second one here.
    PressEdit("Outline");
    EXPECT_EQ(Frames().size(), 1u);

    Focus(outline);
    PressKey(SDL_SCANCODE_DOWN);
    // The kept frame still edits the same object: y = 20 has become 21 and 70 has become 71.
    EXPECT_EQ(TextOf(m_Object.m_Outline), "[ ] :M 10, 21 :L 110, 21 :L 110, 71 :L 10, 71 :L 10, 21");
}

// Two shape editor frames over two containers, as two rows would open them.
class ShapeClipboardTest : public ShapeEditorScene {
protected:
    void SetUp() override
    {
        ShapeEditorScene::SetUp();
        platform::EmptyClipboard();
        // This window holds m_pTool, so At(), ClickAt() and the other helpers that go through
        // m_pTool are not for the tests of this class.
        m_pHost->Close();
        // The shapes are filled in before the frames open on them. They differ in every point, so
        // the text alone tells whose shape a container holds.
        m_First.m_Shape.CopyFrom(ShapeOf("[ ] :M 10, 10 :L 90, 10 :L 50, 70"));
        m_Second.m_Shape.CopyFrom(ShapeOf("[ ] :M 200, 200 :L 220, 220"));
        m_pFirst = OpenFrame(m_First, 0);
        // At 300 wide, the frames cover columns 0 to 300 and 320 to 620. Neither hides the other,
        // so a click can reach both.
        m_pSecond = OpenFrame(m_Second, 320);
    }
    void TearDown() override
    {
        ShapeEditorScene::TearDown();
        platform::EmptyClipboard();
    }
    CShape2DEditorFrame* OpenFrame(CShape2DContainer& container, int32_t left)
    {
        auto* property
            = static_cast<CShape2DProperty*>(CShape2DContainer::SGetClassInfo()->FindProperty("Shape"));
        auto* frame = new CShape2DEditorFrame(nullptr, property, &container, &container);
        frame->SetPositionAndSize(left, 10, 300, 400);
        Screen()->AddChildOnTop(frame, kPlaceNone);
        return frame;
    }
    void ClickInto(CShape2DEditorFrame* frame)
    {
        const CRect& area = frame->GetTool()->GetScreenRect();
        Click(area.right - 20, area.bottom - 20);
    }

    // The frames edit these containers in place. As members they outlast TearDown(), and so the
    // windows it takes down.
    CShape2DContainer m_First;
    CShape2DContainer m_Second;
    CShape2DEditorFrame* m_pFirst = nullptr;
    CShape2DEditorFrame* m_pSecond = nullptr;
};

TEST_F(ShapeClipboardTest, CopyInOneEditorAndPasteInAnotherGivesTheSecondTheShapeToEditOn)
{
    ClickInto(m_pFirst);
    PressKey(SDL_SCANCODE_C, kModCtrl);
    ClickInto(m_pSecond);
    PressKey(SDL_SCANCODE_V, kModCtrl);
    // The paste replaces the whole shape; nothing of the old line from (200, 200) is left.
    EXPECT_EQ(TextOf(m_Second.m_Shape), "[ ] :M 10, 10 :L 90, 10 :L 50, 70");
    PressKey(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(TextOf(m_Second.m_Shape), "[ ] :M 11, 10 :L 91, 10 :L 51, 70")
        << "the next edit starts from the paste";
    // The move in the second editor leaves the first shape alone: the paste handed over a copy.
    EXPECT_EQ(TextOf(m_First.m_Shape), "[ ] :M 10, 10 :L 90, 10 :L 50, 70");

    // Cut empties the shape it copies.
    PressKey(SDL_SCANCODE_X, kModCtrl);
    EXPECT_EQ(TextOf(m_Second.m_Shape), "[ ]");
    ClickInto(m_pFirst);
    PressKey(SDL_SCANCODE_V, kModCtrl);
    // The coordinates 11, 91 and 51 show that the cut went to the clipboard; the earlier copy had
    // 10, 90 and 50.
    EXPECT_EQ(TextOf(m_First.m_Shape), "[ ] :M 11, 10 :L 91, 10 :L 51, 70");
}

TEST_F(ShapeClipboardTest, OtherObjectsAndDamagedImagesAreRefusedAndTheProgramGoesOn)
{
    ClickInto(m_pSecond);
    // A proper reflected object, so its image can be read; it is only of a class that is no shape
    // container.
    CShapeRowDotPart notAShape;
    CopyObjectToClipboard(GetObjectClipboardHelperHolder(), &notAShape);
    // The query only asks whether a paste is possible. The key after it tries the paste itself,
    // which must leave the shape as it was.
    EXPECT_FALSE(m_pSecond->GetTool()->ClipboardPaste(kClipboardQuery));
    PressKey(SDL_SCANCODE_V, kModCtrl);
    EXPECT_EQ(TextOf(m_Second.m_Shape), "[ ] :M 200, 200 :L 220, 220");

    // The first image has a brace where a property or the end should come, the second breaks off
    // after ":L" without its numbers, and the third is no object text. The third needs its length
    // given, because a zero byte inside it would otherwise end the string early.
    for (const std::string& image :
        { std::string("CShape2DContainer\r\n{\r\n\tShape=[ ] :M 1, 2\r\n{\r\n}\r\n}\r\n"),
            std::string("CShape2DContainer\r\n{\r\n\tShape=[ ] :M 1, 2 :L"),
            std::string("\xff\xfe\x00{", 4) }) {
        // The images go in under the objects' own format, so it is their content that has to be
        // refused.
        PutClipboardData(kObjectClipboardFormat, image.data(), uint32_t(image.size()));
        PressKey(SDL_SCANCODE_V, kModCtrl);
        // The first two images hold a readable ":M 1, 2" before the damage, so a shape taken over
        // halfway would show here.
        EXPECT_EQ(TextOf(m_Second.m_Shape), "[ ] :M 200, 200 :L 220, 220") << image;
    }
    PressKey(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(TextOf(m_Second.m_Shape), "[ ] :M 201, 200 :L 221, 220")
        << "still editing, still its own shape";
}

} // namespace
} // namespace shape_test
