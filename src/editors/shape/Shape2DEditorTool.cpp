// The shape editor window: input, drawing, the pointer's look and the
// clipboard.
#include "editors/shape/Shape2DEditorTool.h"

#include <memory>

#include "editors/shape/Shape2DContainer.h"
#include "foundation/system/ClipboardBlock.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "graphics/shapes/Shape2DHolder.h"
#include "objects/libraries/ObjectClipboard.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"

namespace {

constexpr uint32_t kLeftButton = 0;
constexpr uint32_t kRightButton = 1;
constexpr uint32_t kLeftButtonBit = 1u << kLeftButton;
// Ctrl+R, as the keyboard types it.
constexpr uint32_t kContextMenuKey = kKeyCommandContextMenu;
// Two screen points this far apart measure the units per pixel.
constexpr int32_t kMeasureSpan = 10000;

} // namespace

CShape2DEditorTool::CShape2DEditorTool()
    : CEditorTool(kToolName)
{
}

CShape2DEditorTool::~CShape2DEditorTool()
{
    // The menu may already be gone, so it is reached through a weak pointer.
    if (CJWindow* menu = m_ContextMenu.Get())
        menu->Close();
}

void CShape2DEditorTool::OnShapeToolHook()
{
}

// --- mapping --------------------------------------------------------------------------------------

CFPoint CShape2DEditorTool::ToShape(const CPoint& screenPoint)
{
    CFPoint out;
    ScreenToShape(out, screenPoint);
    return out;
}

// Measures the scale from the mapping itself: if 10000 pixels cover 5000 shape units, a pixel is
// 0.5 units. The input handlers call this before they hit-test, so that the tolerances fit the
// current zoom.
void CShape2DEditorTool::UpdateUnitsPerPixel()
{
    const CFPoint origin = ToShape({ 0, 0 });
    const CFPoint far = ToShape({ kMeasureSpan, kMeasureSpan });
    SetUnitsPerPixel((far.x - origin.x) / float(kMeasureSpan));
}

CFPoint CShape2DEditorTool::PointerInShape()
{
    CMouseState* mouse = GetMouseState();
    // Without a mouse the last known pointer position is used.
    return mouse ? ToShape(mouse->GetPositionPoint()) : GetPointer();
}

// Without a keyboard both modifiers read as not held.
CShape2DEditor::Modifiers CShape2DEditorTool::ReadModifiers()
{
    Modifiers modifiers;
    if (const CKeyboardState* keys = GetKeyboardState()) {
        modifiers.m_bShift = keys->IsKeyDown(kKeyLeftShift) || keys->IsKeyDown(kKeyRightShift);
        modifiers.m_bCtrl = keys->IsKeyDown(kKeyLeftCtrl) || keys->IsKeyDown(kKeyRightCtrl);
    }
    return modifiers;
}

// --- window ---------------------------------------------------------------------------------------

void CShape2DEditorTool::Update(float)
{
    UpdateUnitsPerPixel();
    if (IsCloseRequested())
        ProcessClose();
}

void CShape2DEditorTool::Draw(CFrameInterface* frame)
{
    UpdateUnitsPerPixel();
    const CFPoint origin = ToShape({ 0, 0 });
    const CFPoint far = ToShape({ kMeasureSpan, kMeasureSpan });
    const float span = far.x - origin.x;
    // A mapping with no extent has no scale, and the division below would fail.
    if (span == 0.0f)
        return;
    // DrawShape adds the offset before it scales. With the origin at 20 and a span of 5000 the
    // scale is 2, so a point at x = 30 lands on pixel (30 - 20) * 2 = 20.
    DrawShape(frame, { -origin.x, -origin.y }, float(kMeasureSpan) / span);
}

bool CShape2DEditorTool::OnMouseDown(uint32_t button, const CPoint& point)
{
    UpdateUnitsPerPixel();
    const CFPoint at = ToShape(point);
    if (button == kLeftButton) {
        // PressLeft comes first, because only its outcome tells whether a drag began and the mouse
        // must be captured.
        if (!PressLeft(at, ReadModifiers()))
            return false;
        // A drag follows the pointer under capture, beyond the window too.
        if (IsDragging())
            CEditorTool::OnMouseDown(button, point);
        return true;
    }
    if (button == kRightButton) {
        // A right press that finishes an outline is used up by that; otherwise it opens the menu.
        if (!PressRight(at, ReadModifiers()))
            OpenContextMenu(point);
        return true;
    }
    return CEditorTool::OnMouseDown(button, point);
}

bool CShape2DEditorTool::OnMouseMove(const CPoint& point, const CPoint& delta, CSequence** cursor)
{
    // During a left drag this must not run: TrackPointer would move the stored pointer, and DragTo
    // would then find no distance left to move.
    if (!(GetCapturedButtons() & kLeftButtonBit)) {
        UpdateUnitsPerPixel();
        TrackPointer(ToShape(point));
    }
    return CEditorTool::OnMouseMove(point, delta, cursor);
}

bool CShape2DEditorTool::OnMouseDrag(const CPoint& point, const CPoint&, uint32_t buttons, CSequence** cursor)
{
    if (!(buttons & kLeftButtonBit) || !IsDragging())
        return false;
    UpdateUnitsPerPixel();
    const CFPoint at = ToShape(point);
    DragTo(at);
    // Chosen after DragTo, which has just updated the drop flags that the cursor shows.
    if (cursor)
        *cursor = CursorOf(ChooseCursor(at, ReadModifiers()));
    return true;
}

void CShape2DEditorTool::OnMouseCaptureReleased(const CPoint&, uint32_t buttons)
{
    // Letting go of the left button carries out a pending drop. If the drag has already ended,
    // ReleaseLeft does nothing.
    if (buttons & kLeftButtonBit)
        ReleaseLeft();
}

void CShape2DEditorTool::OnMouseCaptureCancelled(uint32_t)
{
    // A cancelled capture drops nothing, but the moves made so far stay.
    EndDrag();
}

bool CShape2DEditorTool::OnMouseWheel(int32_t delta, const CPoint& point)
{
    UpdateUnitsPerPixel();
    // The core gets the wheel's own position before it acts on the clicks.
    SetPointer(ToShape(point));
    if (Wheel(delta, ReadModifiers()))
        return true;
    return CEditorTool::OnMouseWheel(delta, point);
}

bool CShape2DEditorTool::OnKeyDown(uint32_t key)
{
    UpdateUnitsPerPixel();
    // Some keys act on what lies under the pointer, such as '.' and ',', so the position is
    // refreshed before the key is handled.
    SetPointer(PointerInShape());
    if (KeyDown(key, ReadModifiers())) {
        // KeyDown has ended the drag by now; what remains is to give up the capture that
        // OnMouseDown took for it.
        if (key == kTypedEscape && GetCapturedButtons())
            ReleaseMouseCapture(this);
        return true;
    }
    // Reached only if the core did not use the key. It counts as handled even when there is no
    // mouse to place the menu at.
    if (key == kContextMenuKey) {
        if (CMouseState* mouse = GetMouseState())
            OpenContextMenu(mouse->GetPositionPoint());
        return true;
    }
    return CEditorTool::OnKeyDown(key);
}

// --- the pointer's look ----------------------------------------------------------------------------

CSequence* CShape2DEditorTool::CursorOf(Cursor cursor)
{
    switch (cursor) {
    case Cursor::Pick:
        return GetCursorByIndex(kPickCursorIndex);
    case Cursor::AddPoint:
        return GetSequenceByName(GetSequenceList(), kAddPointCursor);
    case Cursor::NewPolygon:
        return GetSequenceByName(GetSequenceList(), kNewPolygonCursor);
    case Cursor::Delete:
        return GetSequenceByName(GetSequenceList(), kDeleteCursor);
    case Cursor::Arrow:
    default:
        return GetCursorByIndex(kArrowCursorIndex);
    }
}

CSequence* CShape2DEditorTool::GetCursor(const CPoint& point)
{
    // The toolkit gives the point in the window's content; the mapping
    // takes screen points.
    const CRect& screen = GetScreenRect();
    // With the window at 100, scrolled by 30, content x = 10 becomes screen x = 10 + 100 - 30 =
    // 80.
    const CPoint screenPoint { point.x + screen.left - GetScrollX(), point.y + screen.top - GetScrollY() };
    UpdateUnitsPerPixel();
    return CursorOf(ChooseCursor(ToShape(screenPoint), ReadModifiers()));
}

// --- the clipboard: the whole shape as a CShape2DContainer ---------------------------------------

bool CShape2DEditorTool::ClipboardCopy(uint32_t type)
{
    // The clipboard methods all work in two ways: kClipboardCarryOut does the work, and other
    // types only ask whether it could be done. An unfinished outline or a missing holder refuses
    // both.
    if (IsCreating() || !GetHolder())
        return false;
    if (type == kClipboardCarryOut) {
        CShape2DContainer container;
        container.m_Shape.CopyFrom(GetShape());
        CopyObjectToClipboard(GetObjectClipboardHelperHolder(), &container);
    }
    return true;
}

bool CShape2DEditorTool::ClipboardCut(uint32_t type)
{
    // The copy makes the checks and fills the clipboard before anything is cleared.
    if (!ClipboardCopy(type))
        return false;
    if (type == kClipboardCarryOut)
        ClearShape();
    return true;
}

bool CShape2DEditorTool::ClipboardPaste(uint32_t type)
{
    CShape2DHolder* holder = GetHolder();
    if (IsCreating() || !holder)
        return false;
    CClipboardBlock& block = GetObjectClipboardHelperHolder();
    // The class is tested before the type, so a mere query also gets a true answer about the
    // content.
    if (!CanPasteObjectOfClass(block, CShape2DContainer::SGetClassInfo()))
        return false;
    if (type != kClipboardCarryOut)
        return true;
    // Outside data: a damaged image gives no object, another class is refused.
    std::unique_ptr<CObject> pasted(PasteObjectFromClipboard(block, false));
    // The cast gives null both for no object and for one of another class, so a single test covers
    // the two.
    auto* container = dynamic_cast<CShape2DContainer*>(pasted.get());
    if (!container)
        return false;
    // The shape goes to the holder and not straight into the core. The holder sees that it is not
    // the tool's working copy and can have the tool load it.
    holder->SetShape(container->m_Shape, true);
    return true;
}

bool CShape2DEditorTool::ClipboardDelete(uint32_t type)
{
    if (IsCreating() || !GetHolder())
        return false;
    // A query must leave the shape as it is.
    if (type == kClipboardCarryOut)
        ClearShape();
    return true;
}
