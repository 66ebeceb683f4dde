// The core's keys, the wheel and the pointer's look.
#include "editors/shape/Shape2DEditor.h"

#include <cmath>
#include <cstdint>

#include "ui/input/KeyboardState.h"

namespace {

constexpr uint32_t kTabKey = 9;
constexpr float kArrowStep = 1.0f;
constexpr float kShiftArrowStep = 10.0f;

// The fourth root of two and its reciprocal: four factors up multiply to 2, and one step down
// cancels one step up.
constexpr float kScaleUp = 1.1892071f;
constexpr float kScaleDown = 0.8408964f;
constexpr float kShiftScaleUp = 2.0f;
constexpr float kShiftScaleDown = 0.5f;
// The turns of the digit keys, "0" first: a quarter turn each way, then
// finer steps down to a degree.
constexpr float kDigitTurns[10] = { 1.5707964f, -1.5707964f, -0.7853982f, -0.2617994f, -0.08726646f,
    -0.017453292f, 0.017453292f, 0.08726646f, 0.2617994f, 0.7853982f };
constexpr float kLetterTurn = 5.0f;
// One wheel click turns a degree, or scales by a 64th of an octave.
constexpr float kWheelTurn = 0.017453292f;
constexpr float kWheelScaleSteps = 64.0f;
constexpr float kShiftWheelFactor = 10.0f;

} // namespace

// Returns whether the key was used. Arrows are tried first, then the editing keys, and whatever is
// left goes to KeyTransforms. Without a holder, or while an outline is being clicked out, no key
// is taken.
bool CShape2DEditor::KeyDown(uint32_t key, Modifiers modifiers)
{
    if (!m_pHolder || m_bCreating)
        return false;
    if (KeyMovesSelection(key, modifiers))
        return true;
    switch (key) {
    case kTabKey:
        SelectNextPoint(modifiers.m_bShift);
        return true;
    case kKeyCommandDelete:
        // With nothing selected the key is reported as unused, so the caller can pass it on.
        if (m_Selection.empty())
            return false;
        DeleteSelectedPoints();
        return true;
    case kTypedEscape:
        if (!m_bDragging)
            return false;
        // This only clears the drag flags: the points stay where the drag has brought them, and no
        // pending drop is carried out.
        EndDrag();
        return true;
    default:
        return KeyTransforms(key, modifiers);
    }
}

bool CShape2DEditor::KeyMovesSelection(uint32_t key, Modifiers modifiers)
{
    const float step = modifiers.m_bShift ? kShiftArrowStep : kArrowStep;
    CFPoint delta;
    switch (key) {
    case kKeyCommandUp:
        // Shape y grows downwards, so up is negative.
        delta.y = -step;
        break;
    case kKeyCommandDown:
        delta.y = step;
        break;
    case kKeyCommandLeft:
        delta.x = -step;
        break;
    case kKeyCommandRight:
        delta.x = step;
        break;
    default:
        return false;
    }
    MoveSelection(delta);
    return true;
}

bool CShape2DEditor::KeyTransforms(uint32_t character, Modifiers modifiers)
{
    const bool shift = modifiers.m_bShift;
    if (character >= '0' && character <= '9') {
        // The digit is the index: '7' picks entry 7, 0.08726646 radians, a turn of 5 degrees.
        RotateBy(kDigitTurns[character - '0']);
        return true;
    }
    switch (character) {
    case '+':
    case '=':
        ScaleBy(shift ? kShiftScaleUp : kScaleUp);
        return true;
    case '-':
        ScaleBy(shift ? kShiftScaleDown : kScaleDown);
        return true;
    case '.':
        // The result is passed on, so the key counts as unused when no curve was changed.
        return ChangeCurveOrderUnderPointer(true);
    case ',':
        return ChangeCurveOrderUnderPointer(false);
    case 'a':
    case 'A':
        if (shift)
            SelectNone();
        else
            SelectAll();
        return true;
    case 'd':
    case 'D':
        SelectNone();
        return true;
    case 'h':
    case 'H':
        FlipHorizontally();
        return true;
    case 'v':
    case 'V':
        FlipVertically();
        return true;
    case 'l':
    case 'L':
        SmartAlign();
        return true;
    case 'r':
    case 'R':
        RotateBy(shift ? -kLetterTurn : kLetterTurn);
        return true;
    default:
        return false;
    }
}

bool CShape2DEditor::Wheel(int32_t clicks, Modifiers modifiers)
{
    if (!m_pHolder || clicks == 0)
        return false;
    const float amount = float(clicks) * (modifiers.m_bShift ? kShiftWheelFactor : 1.0f);
    if (!modifiers.m_bCtrl) {
        // Three clicks with Shift make an amount of 30, which is a turn of 30 degrees.
        RotateBy(amount * kWheelTurn);
        return true;
    }
    // The exponent makes clicks add up evenly: 64 clicks double the size, one click gives about
    // 1.011, and one with Shift about 1.114. The sign is left out here and decides below between
    // the factor and its reciprocal, so a click back undoes a click forward.
    const float factor = std::pow(2.0f, std::fabs(amount) / kWheelScaleSteps);
    ScaleBy(clicks > 0 ? factor : 1.0f / factor);
    return true;
}

CShape2DEditor::Cursor CShape2DEditor::ChooseCursor(const CFPoint& at, Modifiers modifiers) const
{
    // The states are asked in order of precedence: creating, then dragging, and only then what
    // lies under the pointer.
    if (m_bCreating)
        return Cursor::AddPoint;
    if (m_bDragging) {
        if (!m_bDropPending)
            return Cursor::Pick;
        return m_bDropCloses ? Cursor::NewPolygon : Cursor::Delete;
    }
    if (FindPoint(at, kContextTolerance) >= 0)
        return Cursor::Pick;
    // Ctrl rules this out because PressLeft does not split a segment while Ctrl is held.
    if (!modifiers.m_bCtrl && FindSegment(at, kAddPointCursorTolerance) >= 0)
        return Cursor::AddPoint;
    // On an empty shape the next left press starts an outline, and the pointer says so.
    return m_Shape.GetPointCount() > 0 ? Cursor::Arrow : Cursor::NewPolygon;
}
