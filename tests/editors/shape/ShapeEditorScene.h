// The shape editor's scene: the editors' scene with the shape editor's
// cursor sequences in the library and a CPropertyShapeEditor filling a
// frame window over a test holder. Shape points are the tool's own pixels;
// At() gives the screen point of one, where the player would click it.
//
//   class MyTest : public shape_test::ShapeEditorScene {};
//   TEST_F(MyTest, Clicks)
//   {
//       Edit("[ ] :M 10, 10 :L 100, 10");
//       ClickAt(100, 10);
//       EXPECT_EQ(Tool()->GetSelection(), Points({ 1 }));
//   }
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "editors/shape/PropertyShapeEditor.h"
#include "editors/shape/ShapeTestHolder.h"
#include "editors/support/EditorScene.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "ui/input/MouseState.h"
#include "ui/windows/FrameWindow.h"

namespace shape_test {

// The shape editor's cursor sequences in an emptied sequence library, for
// the object's lifetime: the pointer's look is asked on every move.
class ScopedShapeCursors {
public:
    ScopedShapeCursors()
    {
        CSequenceList& sequences = GetSequenceList();
        sequences.RemoveAll();
        for (const char* name : { CShape2DEditorTool::kAddPointCursor, CShape2DEditorTool::kNewPolygonCursor,
                 CShape2DEditorTool::kDeleteCursor })
            sequences.AddEntry(new CSequence(), name);
    }
    ~ScopedShapeCursors() { GetSequenceList().RemoveAll(); }
    ScopedShapeCursors(const ScopedShapeCursors&) = delete;
    ScopedShapeCursors& operator=(const ScopedShapeCursors&) = delete;
};

class ShapeEditorScene : public editors_test::EditorSceneTest {
protected:
    static constexpr CRect kHostRect { 40, 30, 460, 350 };

    void SetUp() override
    {
        EditorSceneTest::SetUp();
        m_pCursors = std::make_unique<ScopedShapeCursors>();
        m_pHost = new CJFrameWindow(Screen(), "Shape Host");
        Place(m_pHost, kHostRect);
        m_pTool = new CPropertyShapeEditor();
        m_pHost->AddChild(m_pTool, kPlaceTopLeft, nullptr, 0, 0, kPlaceNoGrow);
        m_pTool->SetSize(m_pHost->GetClientWidth(), m_pHost->GetClientHeight());
        m_pHost->ActivateChild(m_pTool);
        m_pTool->SetEditedShape(m_pHolder.get());
    }
    void TearDown() override
    {
        EditorSceneTest::TearDown();
        m_pCursors.reset();
    }

    CPropertyShapeEditor* Tool() const { return m_pTool; }
    // The holder gets the shape and the tool takes it.
    void Edit(const char* text)
    {
        m_pHolder = std::make_unique<ShapeTestHolder>(text);
        m_pTool->SetEditedShape(m_pHolder.get());
        RunFrame();
    }
    ShapeTestHolder& Holder() { return *m_pHolder; }

    CPoint At(float x, float y) const
    {
        const CRect& screen = m_pTool->GetScreenRect();
        return { screen.left + int32_t(x), screen.top + int32_t(y) };
    }
    void MoveToPoint(float x, float y)
    {
        const CPoint p = At(x, y);
        MoveTo(p.x, p.y);
    }
    void ClickAt(float x, float y, uint8_t button = SDL_BUTTON_LEFT)
    {
        const CPoint p = At(x, y);
        Click(p.x, p.y, button);
    }
    // Press at one shape point, move through the others a frame each, and
    // keep the button down (Release ends it).
    void PressAndDrag(std::initializer_list<CFPoint> path)
    {
        const CFPoint* p = path.begin();
        MoveToPoint(p->x, p->y);
        RunFrame();
        PressButton();
        RunFrame();
        for (++p; p != path.end(); ++p) {
            MoveToPoint(p->x, p->y);
            RunFrame();
        }
    }
    void Release()
    {
        ReleaseButton();
        RunFrame();
    }
    static CSequence* Named(const char* name) { return GetSequenceByName(GetSequenceList(), name); }
    static CSequence* PointerLook() { return GetMouseState()->GetCursorSequence(); }
    static std::vector<uint32_t> Points(std::initializer_list<uint32_t> points) { return points; }

    std::unique_ptr<ScopedShapeCursors> m_pCursors;
    CJFrameWindow* m_pHost = nullptr;
    CPropertyShapeEditor* m_pTool = nullptr;
    std::unique_ptr<ShapeTestHolder> m_pHolder = std::make_unique<ShapeTestHolder>();
};

} // namespace shape_test
