/*
 * Shows a value between a minimum and a maximum as a thumb on a track, and turns presses, drags
 * and wheel turns back into values. Input goes through SetValue, which clamps, moves the thumb,
 * tells the parent and scrolls the bound window. UpdateFromWindow runs the other way and takes
 * range, value and steps from a window. Hit testing and drawing both read the rectangles stored by
 * Layout, so Layout has to follow a change of size.
 */
#include "ui/controls/ScrollBar.h"

#include <algorithm>

#include "graphics/blit/BlitNormalWrap.h"
#include "graphics/frames/FrameInterface.h"
#include "ui/input/MouseState.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

namespace {

constexpr uint32_t kLeftButton = 0;
constexpr float kWheelLines = 12.0f;
constexpr float kWindowLineStep = 10.0f;

// Made once: the arrows' one-character titles, left/up first.
const CJString& ArrowGlyph(bool vertical, bool second)
{
    static const char16_t kTexts[4][2] = { { u'\u25C4', 0 }, { u'\u25BA', 0 }, { u'\u25B2', 0 }, { u'\u25BC', 0 } };
    static const CJString kGlyphs[4] = { CJString(kTexts[0]), CJString(kTexts[1]), CJString(kTexts[2]),
        CJString(kTexts[3]) };
    // The horizontal pair comes first: vertical and second give 2 + 1 = 3, the down arrow.
    return kGlyphs[(vertical ? 2 : 0) + (second ? 1 : 0)];
}

// A value kept within minimum..maximum; a range given the wrong way round,
// or a value that is no number, gives the minimum.
float ClampToRange(float value, float minimum, float maximum)
{
    if (value > maximum)
        value = maximum;
    // Tested last, so the minimum wins in a reversed range: 5 in 10..0 first becomes 0, then 10.
    // The negated comparison also catches NaN, which a plain "less than" would let through.
    if (!(value >= minimum))
        value = minimum;
    return value;
}

} // namespace

CJScrollBar::CJScrollBar(CJWindow* themeSpecifier, int32_t orientation)
    : CJWindow(themeSpecifier, "~CJScrollBar")
    , m_Orientation(orientation == kVertical ? kVertical : kHorizontal)
{
    constexpr int32_t kLength = 415;
    if (IsVertical())
        SetSize(kScrollBarSize, kLength);
    else
        SetSize(kLength, kScrollBarSize);
}

// --- geometry ------------------------------------------------------------------------------------

void CJScrollBar::Layout()
{
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    // The arrows are squares of this side at both ends, and the track is what lies between them: a
    // vertical bar 16 wide and 200 high has its track from 16 to 184.
    const int32_t thickness = IsVertical() ? width : height;
    if (IsVertical())
        m_TrackRect = { 0, thickness, width, height - thickness };
    else
        m_TrackRect = { thickness, 0, width - thickness, height };
    m_FirstArrowRect = { 0, 0, thickness, thickness };
    m_SecondArrowRect = { width - thickness, height - thickness, width, height };
    UpdateThumb();
}

void CJScrollBar::UpdateThumb()
{
    const float range = m_Maximum - m_Minimum;
    m_ThumbRect = m_TrackRect;
    const int32_t length = IsVertical() ? m_TrackRect.GetHeight() : m_TrackRect.GetWidth();
    // A range of 0 leaves nothing to scroll: the thumb fills the track and
    // stays at its start.
    int32_t thumb = length;
    m_PixelsPerUnit = 0.0f;
    if (range > 0.0f) {
        // The thumb gets the share length / (range + length) of the track. With a length of 100
        // and a range of 300 that is 25 pixels, if the minimum allows it, which leaves 75 pixels
        // of travel, or 0.25 per unit.
        thumb = std::max(int32_t(float(length) * float(length) / (range + float(length))), kMinimumThumbLength);
        // On a track shorter than the minimum thumb the travel would be negative; the scale is
        // held at 0 and the thumb stays at the start.
        m_PixelsPerUnit = std::max(float(length - thumb) / range, 0.0f);
    }
    const int32_t start = int32_t((m_Value - m_Minimum) * m_PixelsPerUnit);
    if (IsVertical()) {
        m_ThumbRect.top = m_TrackRect.top + start;
        m_ThumbRect.bottom = m_ThumbRect.top + thumb;
    } else {
        m_ThumbRect.left = m_TrackRect.left + start;
        m_ThumbRect.right = m_ThumbRect.left + thumb;
    }
}

int32_t CJScrollBar::HitPart(const CPoint& point) const
{
    // The first match wins, so on a bar too short for all its parts the arrows take precedence
    // over the thumb.
    if (Contains(m_FirstArrowRect, point))
        return kPartFirstArrow;
    if (Contains(m_SecondArrowRect, point))
        return kPartSecondArrow;
    if (Contains(m_ThumbRect, point))
        return kPartThumb;
    if (!Contains(m_TrackRect, point))
        return kPartNone;
    // The thumb was ruled out above, so a point not before its start must lie past its end.
    const bool after = IsVertical() ? point.y >= m_ThumbRect.top : point.x >= m_ThumbRect.left;
    return after ? kPartTrackAfter : kPartTrackBefore;
}

void CJScrollBar::SetRect(const CRect& rect)
{
    CJWindow* parent = GetParent();
    // A bar that scrolls its own parent ignores the given rectangle and takes its place from the
    // parent's client area. One placed by the window tree obeys the rectangle like any other.
    if (parent && parent == GetBoundWindow() && !IsPlacedByWindowTree()) {
        KeepOnParentsClientEdge();
        return;
    }
    CJWindow::SetRect(rect);
    Layout();
}

bool CJScrollBar::IsPlacedByWindowTree() const
{
    const JWindowScrollData* scroll = GetParent() ? GetParent()->GetScrollData() : nullptr;
    return scroll && (scroll->m_pVerticalBar == this || scroll->m_pHorizontalBar == this);
}

void CJScrollBar::KeepOnParentsClientEdge()
{
    CJWindow* parent = GetParent();
    // Adding the scroll offset makes the bar follow the scroll position: with a client top of 0
    // and a scroll of 50 it starts at y = 50.
    const CPoint scroll = parent->GetScrollOffsetOrZero();
    const int32_t left = parent->GetClientLeft() + scroll.x;
    const int32_t top = parent->GetClientTop() + scroll.y;
    const int32_t right = left + parent->GetClientWidth();
    const int32_t bottom = top + parent->GetClientHeight();
    // The base is called directly, because this class's own SetRect would lead straight back here
    // without end. Layout therefore has to be called by hand below.
    if (IsVertical())
        CJWindow::SetRect(CRect { right - GetWidth(), top, right, bottom });
    else
        CJWindow::SetRect(CRect { left, bottom - GetHeight(), right, bottom });
    Layout();
    UpdateFromWindow(parent);
}

bool CJScrollBar::ExcludeFromRect(CRect& rect, const CPoint& origin) const
{
    const CRect& screen = GetScreenRect();
    // The bar moved into the coordinates of rect, whose zero point lies at origin on the screen.
    const CRect bar = { screen.left - origin.x, screen.top - origin.y, screen.right - origin.x,
        screen.bottom - origin.y };
    CRect overlap;
    if (!overlap.Intersect(bar, rect))
        return false;
    const CRect before = rect;
    // A horizontal bar trims only when it lies exactly on the top or bottom edge, while a vertical
    // one need only cover the left or right edge. For a rect from 0 to 100 and a vertical bar from
    // 84 to 100, right becomes 84. The min and max calls stop at an empty rectangle instead of
    // turning it inside out.
    if (!IsVertical()) {
        if (bar.top == rect.top)
            rect.top = std::min(bar.bottom, rect.bottom);
        else if (bar.bottom == rect.bottom)
            rect.bottom = std::max(bar.top, rect.top);
    } else if (bar.left <= rect.left && rect.left < bar.right) {
        rect.left = std::min(bar.right, rect.right);
    } else if (rect.right <= bar.right) {
        rect.right = std::max(bar.left, rect.left);
    }
    // An overlap alone does not mean a change: a bar in the middle of the rectangle trims nothing
    // and gives false.
    return rect.left != before.left || rect.top != before.top || rect.right != before.right ||
        rect.bottom != before.bottom;
}

// --- value -------------------------------------------------------------------------------------

void CJScrollBar::SetRange(float minimum, float maximum)
{
    m_Minimum = minimum;
    m_Maximum = maximum;
    // This can move the value without the parent or the bound window hearing of it: when the
    // maximum drops from 300 to 200, a value of 250 silently becomes 200.
    m_Value = ClampToRange(m_Value, m_Minimum, m_Maximum);
    UpdateThumb();
}

void CJScrollBar::SetValue(float value, bool silent)
{
    if (value == m_Value)
        return;
    m_Value = ClampToRange(value, m_Minimum, m_Maximum);
    UpdateThumb();
    if (silent)
        return;
    // The parent is told before the bound window scrolls, so its handler finds the new value but
    // not yet the new scroll position. The casts below drop the fraction: 12.7 scrolls to 12.
    NotifyParent(kCommandChanged);
    if (CJWindow* bound = GetBoundWindow()) {
        if (IsVertical())
            bound->SetScrollY(int32_t(m_Value));
        else
            bound->SetScrollX(int32_t(m_Value));
    }
}

void CJScrollBar::UpdateFromWindow(CJWindow* window)
{
    const JWindowScrollData* scroll = window->GetScrollData();
    const int32_t contentWidth = scroll ? scroll->m_ContentWidth : 0;
    const int32_t contentHeight = scroll ? scroll->m_ContentHeight : 0;
    if (IsVertical()) {
        const int32_t height = window->GetHeight();
        // Content that has shrunk under the scroll position pulls the window back to its last
        // page: with content 500, height 200 and scroll 350, the end at 550 is too far and the
        // scroll becomes 300.
        if (contentHeight != 0 && contentHeight < window->GetScrollY() + height)
            window->SetScrollY(contentHeight - height);
        if (contentHeight <= height) {
            SetRange(0.0f, 0.0f);
            SetValue(0.0f, false);
            return;
        }
        SetRange(0.0f, float(contentHeight - height));
        // Silent, since the value comes from this window: otherwise the parent would be notified
        // and the bound window scrolled again.
        SetValue(float(window->GetScrollY()), true);
        m_LineStep = kWindowLineStep;
        m_PageStep = float(height);
        return;
    }
    const int32_t width = window->GetWidth();
    // Content narrower than the window makes the maximum negative. The clamp then gives the value
    // 0, and UpdateThumb treats the range like an empty one, with a thumb as long as the track.
    SetRange(0.0f, float(contentWidth - width));
    SetValue(float(window->GetScrollX()), true);
    m_LineStep = kWindowLineStep;
    m_PageStep = float(width);
}

// --- input -------------------------------------------------------------------------------------

bool CJScrollBar::OnMouseDown(uint32_t button, const CPoint& point)
{
    if (button != kLeftButton)
        return true;
    CPoint local;
    ScreenToContentPoint(point, local);
    const int32_t part = HitPart(local);
    switch (part) {
    case kPartThumb:
        m_PressedPart = part;
        // The base captures the pointer for the drag (OnMouseDrag).
        CJWindow::OnMouseDown(button, point);
        return true;
    case kPartFirstArrow:
        m_PressedPart = part;
        SetValue(m_Value - m_LineStep, false);
        break;
    case kPartSecondArrow:
        m_PressedPart = part;
        SetValue(m_Value + m_LineStep, false);
        break;
    case kPartTrackBefore:
        m_PressedPart = part;
        SetValue(m_Value - m_PageStep, false);
        break;
    case kPartTrackAfter:
        m_PressedPart = part;
        SetValue(m_Value + m_PageStep, false);
        break;
    default:
        return true;
    }
    // Reached only from the arrows and the track; a press on the thumb or on no part has already
    // returned and starts no repeat.
    StartAutoRepeat(0, 0);
    return true;
}

bool CJScrollBar::OnMouseUp(uint32_t button, const CPoint& point)
{
    bool handled = CJWindow::OnMouseUp(button, point);
    // Letting go of a held part counts as handled whatever the base answered.
    if (button == kLeftButton && m_PressedPart != kPartNone) {
        m_PressedPart = kPartNone;
        handled = true;
    }
    return handled;
}

bool CJScrollBar::OnMouseDrag(const CPoint&, const CPoint& delta, uint32_t buttons, CSequence** cursor)
{
    if (m_PressedPart != kPartThumb || !(buttons & kMouseButtonLeft))
        return false;
    if (cursor)
        *cursor = GetCursorByIndex(IsVertical() ? 10 : 8);
    // Pixels become units through the thumb's own scale: at 0.25 pixels per unit, a move of 5
    // pixels adds 20 to the value.
    const int32_t along = IsVertical() ? delta.y : delta.x;
    // Without pixels per unit (range 0) the thumb cannot move.
    if (along != 0 && m_PixelsPerUnit > 0.0f)
        SetValue(m_Value + float(along) / m_PixelsPerUnit, false);
    return true;
}

void CJScrollBar::OnMouseCaptureReleased(const CPoint&, uint32_t)
{
    m_PressedPart = kPartNone;
}

void CJScrollBar::OnMouseCaptureCancelled(uint32_t)
{
    // Only the hold on the part ends; the value stays where the drag has brought it.
    m_PressedPart = kPartNone;
}

bool CJScrollBar::OnMouseWheel(int32_t delta, const CPoint&)
{
    // A positive delta lowers the value: with a line step of 10, a delta of 1 takes off 120.
    SetValue(m_Value - m_LineStep * float(delta) * kWheelLines, false);
    return true;
}

CSequence* CJScrollBar::GetCursor(const CPoint& point)
{
    // Vertical, horizontal.
    static constexpr uint32_t kEntries[][2] = {
        { 0, 0 },   // none: unused
        { 9, 7 },   // thumb
        { 15, 19 }, // first arrow
        { 17, 21 }, // second arrow
        { 16, 20 }, // track before the thumb
        { 18, 22 }, // track after the thumb
    };
    const int32_t part = HitPart(point);
    if (part == kPartNone)
        return CJWindow::GetCursor(point);
    // The part is the row number, so the table has to keep the order of the part constants.
    return GetCursorByIndex(kEntries[part][IsVertical() ? 0 : 1]);
}

// --- drawing -----------------------------------------------------------------------------------

void CJScrollBar::DrawBox(CFrameInterface* frame, const CRect& rect, const CJString& glyph, bool raised)
{
    if (!IsTransparent())
        if (CFrameInterface* texture = GetBackgroundTexture()) {
            // A bar bound elsewhere lines its texture up with its parent's.
            const bool boundToParent = GetBoundWindow() == GetParent();
            const int32_t dx = boundToParent ? 0 : GetRect().left;
            const int32_t dy = boundToParent ? 0 : GetRect().top;
            CRect source = { rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy };
            CRect dest = rect;
            frame->Blit(texture, &source, &dest, &CBlitNormalWrapPow2::GetInstance());
        }
    DrawBevelBox(GetFont(), frame, rect, raised, 15, false);
    if (glyph.IsEmpty())
        return;
    // A pressed box pushes its glyph one pixel in.
    const int32_t shift = raised ? 0 : 1;
    const int32_t x = (rect.left + rect.right) / 2 - GetFontStringWidth(GetFont(), glyph) / 2 + shift;
    DrawFontString(GetFont(), frame, x, rect.top + 2 + shift, glyph);
}

void CJScrollBar::DrawTrack(CFrameInterface* frame, const CRect& rect)
{
    DrawBox(frame, rect, CJString(), false);
    ToolkitState& state = GetToolkitState();
    // Frames of 8 bits go through a remap table instead of a colour fill; while the table has no
    // block, the track keeps the look DrawBox gave it.
    if (frame->GetBitDepth() == 8) {
        if (state.m_BevelRemap80.HasBlock())
            frame->RemapRect(rect, state.m_BevelRemap80);
    } else {
        frame->FillRect(rect, state.m_BevelDark);
    }
    // Drawn a second time because the fill or remap above also went over the bevel from DrawBox.
    DrawBevelBox(GetFont(), frame, rect, false, 15, false);
}

void CJScrollBar::DrawFirstArrow(CFrameInterface* frame, const CRect& rect, const CJString& glyph, bool raised)
{
    DrawBox(frame, rect, glyph, raised);
}

void CJScrollBar::DrawSecondArrow(CFrameInterface* frame, const CRect& rect, const CJString& glyph, bool raised)
{
    DrawBox(frame, rect, glyph, raised);
}

void CJScrollBar::DrawThumb(CFrameInterface* frame, const CRect& rect)
{
    DrawBox(frame, rect, CJString(), true);
}

void CJScrollBar::Draw(CFrameInterface* frame)
{
    // The track goes first, as the thumb lies on top of it and would otherwise be painted over.
    DrawTrack(frame, m_TrackRect);
    DrawFirstArrow(frame, m_FirstArrowRect, ArrowGlyph(IsVertical(), false), m_PressedPart != kPartFirstArrow);
    DrawSecondArrow(frame, m_SecondArrowRect, ArrowGlyph(IsVertical(), true), m_PressedPart != kPartSecondArrow);
    DrawThumb(frame, m_ThumbRect);
    CJWindow::Draw(frame);
}
