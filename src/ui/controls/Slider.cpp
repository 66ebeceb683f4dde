/*
 * Draws and moves a slider over whole-number positions. Keys, the wheel and dragging all end in
 * SetValue, which clamps the position and tells the parent when it changed. No thumb position is
 * stored: GetThumbOffset derives it from the value whenever drawing, the cursor or the focus frame
 * needs it, and ValueAtScreenX maps the pointer back to a value. Draw paints the track, the thumb
 * and then the base window, under a guard that swaps the toolkit's shared bevel colours while the
 * slider is disabled or dimmed.
 */
#include "ui/controls/Slider.h"

#include <algorithm>

#include "foundation/math/Color.h"
#include "graphics/blit/BlitNormalWrap.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/FrameInterface.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"
#include "ui/windows/DimmedBlitTypes.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

namespace {

constexpr uint32_t kCursorOverThumb = 7;
constexpr uint32_t kCursorOverTrack = 2;
constexpr uint32_t kCursorDragging = 8;

// A slider that is disabled or dimmed fades what it draws: the two blit
// types glyphs and images use, and the four bevel blends at half alpha.
// Everything is put back as it was, however the drawing ends.
class DimmedLook {
public:
    // The bevel colours belong to the whole toolkit, so an instance must live no longer than one
    // slider's drawing; otherwise other windows would be drawn faded too.
    explicit DimmedLook(bool dimmed)
        : m_bDimmed(dimmed)
        , m_BlitTypes(dimmed)
    {
        if (!dimmed)
            return;
        ToolkitState& state = GetToolkitState();
        m_Saved[0] = state.m_BevelLight;
        m_Saved[1] = state.m_BevelLightStrong;
        m_Saved[2] = state.m_BevelDark;
        m_Saved[3] = state.m_BevelDarkStrong;
        state.m_BevelLight.InitRGBA(255, 255, 255, 12);
        state.m_BevelLightStrong.InitRGBA(255, 255, 255, 24);
        state.m_BevelDark.InitRGBA(0, 0, 0, 64);
        state.m_BevelDarkStrong.InitRGBA(0, 0, 0, 80);
    }
    ~DimmedLook()
    {
        // m_Saved is filled only when dimmed; restoring without this check would overwrite the
        // shared colours with ones that were never saved.
        if (!m_bDimmed)
            return;
        ToolkitState& state = GetToolkitState();
        state.m_BevelLight = m_Saved[0];
        state.m_BevelLightStrong = m_Saved[1];
        state.m_BevelDark = m_Saved[2];
        state.m_BevelDarkStrong = m_Saved[3];
    }
    // A copy would put the shared colours back a second time when it is destroyed.
    DimmedLook(const DimmedLook&) = delete;
    DimmedLook& operator=(const DimmedLook&) = delete;

private:
    bool m_bDimmed;
    DimmedBlitTypes m_BlitTypes;
    CColor m_Saved[4];
};

} // namespace

// A page step of 0 gives about a twentieth of the range: 101 positions give 111 / 20 = 5, while 5
// positions give 15 / 20 = 0, which is raised to 1 so that keys still move the thumb.
CJSlider::CJSlider(CJWindow* themeSpecifier, uint32_t count, uint32_t pageStep)
    : CJWindow(themeSpecifier, "~CJSlider")
    , m_Count(count)
    , m_PageStep(pageStep != 0 ? pageStep : std::max<uint32_t>((count + 10) / 20, 1))
{
    SetTabStop(true);
    SetAlwaysFramed(true);
    const int32_t bevels = GetDialogUnit() * 4;
    SetSize(GetFontStringWidth(GetFont(), GetTitle()) + bevels + 2, GetFontTextHeight(GetFont()) + bevels + 2);
}

uint32_t CJSlider::SetValue(uint32_t value, bool silent)
{
    const uint32_t previous = m_Value;
    // With no positions the last one is taken as 0, since count - 1 would wrap round to the
    // largest unsigned number.
    const uint32_t last = m_Count > 0 ? m_Count - 1 : 0;
    m_Value = std::min(value, last);
    // The comparison uses the clamped value, so pushing past an end stays quiet: with 10 positions
    // and value 9, a request for 50 stores 9 again and notifies nobody. The new value is stored
    // before the parent hears of it, so GetValue already answers it.
    if (m_Value != previous && !silent)
        NotifyParent(kCommandChanged);
    return previous;
}

void CJSlider::SetTrackImage(CFrameInterface* image)
{
    m_pTrackImage = image;
    FitToImages();
}

void CJSlider::SetThumbImage(CFrameInterface* image)
{
    m_pThumbImage = image;
    FitToImages();
}

void CJSlider::FitToImages()
{
    // The current size is the starting point, so without a track image a thumb image can only make
    // the slider taller, and taking the images away does not bring an earlier size back.
    int32_t width = GetWidth();
    int32_t height = GetHeight();
    if (m_pTrackImage) {
        width = m_pTrackImage->GetWidth();
        height = m_pTrackImage->GetHeight();
    }
    if (m_pThumbImage)
        height = std::max(height, int32_t(m_pThumbImage->GetHeight()));
    SetSize(width, height);
}

int32_t CJSlider::GetThumbWidth() const
{
    return GetFontTextHeight(GetFont()) + 1;
}

int32_t CJSlider::GetThumbOffset() const
{
    const int64_t travel = GetWidth() - GetThumbWidth();
    if (m_Count <= 1 || travel <= 0)
        return 0;
    const int64_t last = int64_t(m_Count) - 1;
    // Adding half the divisor rounds to the nearest pixel. With 100 pixels of travel and 4
    // positions, value 1 gives (100 + 1) / 3 = 33 and value 2 gives (200 + 1) / 3 = 67. The
    // product is formed in 64 bits so that a large count cannot overflow it.
    return int32_t((travel * int64_t(m_Value) + last / 2) / last);
}

CRect CJSlider::GetThumbRect() const
{
    const int32_t left = GetThumbOffset();
    return { left, 0, left + GetThumbWidth(), GetHeight() };
}

CRect CJSlider::GetTrackRect() const
{
    const int32_t band = 1 + 2 * GetDialogUnit();
    return { 0, band, GetWidth(), GetHeight() - band };
}

uint32_t CJSlider::ValueAtScreenX(int32_t x) const
{
    // A thumb without room to travel has no position to map the pointer to.
    const int64_t travel = GetWidth() - GetThumbWidth();
    if (m_Count <= 1 || travel <= 0)
        return m_Value;
    const int64_t last = int64_t(m_Count) - 1;
    // Half the thumb's width is taken off so that the thumb's centre, not its left edge, goes to
    // the pointer.
    const int64_t along = x - GetThumbWidth() / 2 - GetScreenRect().left;
    // The inverse of GetThumbOffset, also rounded to the nearest. With 100 pixels of travel and 4
    // positions, 40 pixels along gives (50 + 120) / 100 = 1 and 50 pixels gives (50 + 150) / 100 =
    // 2.
    const int64_t value = (travel / 2 + last * along) / travel;
    // Left of the track the result can be negative, so it is clamped while still signed; cast
    // first, it would become a huge position.
    return uint32_t(std::clamp<int64_t>(value, 0, last));
}

bool CJSlider::OnKeyDown(uint32_t key)
{
    // The base window has the first say; a key it uses never moves the thumb. The four keys below
    // count as used even when the value is already at its end.
    if (CJWindow::OnKeyDown(key))
        return true;
    const uint32_t last = m_Count > 0 ? m_Count - 1 : 0;
    switch (key) {
    case kKeyCommandHome:
        SetValue(0, false);
        return true;
    case kKeyCommandLeft:
        // Compared before subtracting because the value is unsigned: from 3 with a page step of 5
        // the answer must be 0, not a wrapped number.
        SetValue(m_Value > m_PageStep ? m_Value - m_PageStep : 0, false);
        return true;
    case kKeyCommandRight:
        SetValue(std::min(m_Value + m_PageStep, last), false);
        return true;
    case kKeyCommandEnd:
        SetValue(last, false);
        return true;
    default:
        return false;
    }
}

bool CJSlider::OnMouseWheel(int32_t delta, const CPoint&)
{
    // Takes the same path as the arrow keys, so the size of delta does not matter: one event asks
    // for one page step.
    return OnKeyDown(delta < 1 ? kKeyCommandLeft : kKeyCommandRight);
}

bool CJSlider::OnMouseDrag(const CPoint& point, const CPoint&, uint32_t buttons, CSequence** cursor)
{
    if (!(buttons & kMouseButtonLeft))
        return false;
    if (cursor)
        *cursor = GetCursorByIndex(kCursorDragging);
    // The place where the thumb was grabbed is not remembered, so its centre jumps to the pointer.
    // The point is in screen coordinates here, while GetCursor tests its point against the thumb
    // in the slider's own.
    SetValue(ValueAtScreenX(point.x), false);
    return true;
}

CSequence* CJSlider::GetCursor(const CPoint& point)
{
    return GetCursorByIndex(Contains(GetThumbRect(), point) ? kCursorOverThumb : kCursorOverTrack);
}

void CJSlider::DrawFocusFrame(CFrameInterface* frame, const CColor& color)
{
    if (m_pThumbImage)
        return;
    // Drawn in the parent's coordinates, around the thumb only.
    const CRect& rect = GetRect();
    // The frame stands one pixel outside the thumb on each side. With a text height of 12 the
    // thumb is 13 wide; at 20 it spans 20 to 33 and the frame 19 to 34. The width is worked out
    // again here, so it must change together with GetThumbWidth.
    const int32_t thumbLeft = rect.left + GetThumbOffset();
    frame->DrawRectangleFrame(
        CRect { thumbLeft - 1, rect.top - 1, thumbLeft + GetFontTextHeight(GetFont()) + 2, rect.bottom + 1 }, color);
}

void CJSlider::Draw(CFrameInterface* frame)
{
    // Must stay alive until the base window has drawn, so that its part is faded as well.
    const DimmedLook look(!IsEnabledInTree() || IsTracking());
    DrawTrack(frame);
    DrawThumb(frame);
    CJWindow::Draw(frame);
}

void CJSlider::DrawTrack(CFrameInterface* frame)
{
    const CRect track = GetTrackRect();
    if (m_pTrackImage) {
        CRect image;
        m_pTrackImage->GetRect(image);
        // Centres the image in the track's height. The image's own left and top are subtracted in
        // the blit because its rectangle need not start at 0.
        const int32_t top = track.top + (track.GetHeight() - image.GetHeight()) / 2;
        frame->BlitAt(m_pTrackImage, track.left - image.left, top - image.top, &CBlitTrans::GetInstance());
        return;
    }
    DrawBevelBox(GetFont(), frame, track, false, 15, true);
    // The groove: a dark row over a light one across the middle.
    const int32_t unit = GetDialogUnit();
    const CRect dark = { unit, GetHeight() / 2, GetWidth() - unit + 1, GetHeight() / 2 + 1 };
    const CRect light = { dark.left, dark.bottom, dark.right, dark.bottom + 1 };
    ToolkitState& state = GetToolkitState();
    // An 8-bit frame gets the groove from remap tables, not from the bevel colours that DimmedLook
    // swaps. A table without a block leaves its row undrawn.
    if (frame->GetBitDepth() == 8) {
        if (state.m_BevelRemap40.HasBlock())
            frame->RemapRect(dark, state.m_BevelRemap40);
        if (state.m_BevelRemap245.HasBlock())
            frame->RemapRect(light, state.m_BevelRemap245);
        return;
    }
    frame->FillRect(dark, state.m_BevelDarkStrong);
    frame->FillRect(light, state.m_BevelLightStrong);
}

void CJSlider::DrawThumb(CFrameInterface* frame)
{
    const CRect thumb = GetThumbRect();
    if (m_pThumbImage) {
        CRect image;
        m_pThumbImage->GetRect(image);
        const int32_t left = thumb.left + (thumb.GetWidth() - image.GetWidth()) / 2;
        const int32_t top = thumb.top + (thumb.GetHeight() - image.GetHeight()) / 2;
        // An image larger than the thumb may hang over the slider's edges.
        auto* proxy = static_cast<COffsetClippedProxyFrame*>(frame);
        const CRect& visible = GetLocalVisibleRect();
        // The clip becomes the union of the visible part and the image, so it is never narrower
        // than before. The cast above is unchecked: with a thumb image set, the frame passed to
        // Draw must be a COffsetClippedProxyFrame.
        proxy->SetClipRectangle(CRect { std::min(visible.left, left), std::min(visible.top, top),
            std::max(visible.right, left + image.GetWidth()), std::max(visible.bottom, top + image.GetHeight()) });
        frame->BlitAt(m_pThumbImage, left - image.left, top - image.top, &CBlitTrans::GetInstance());
        // Draw goes on to the base window with this same frame, so the usual clip must be back by
        // then.
        proxy->SetClipRectangle(visible);
        return;
    }
    if (!IsTransparent())
        if (CFrameInterface* texture = GetBackgroundTexture()) {
            // Source and destination are the same rectangle, so the texture's pattern stays fixed
            // to the slider while the thumb moves across it.
            CRect source = thumb;
            CRect dest = thumb;
            frame->Blit(texture, &source, &dest, &CBlitNormalWrapPow2::GetInstance());
        }
    DrawBevelBox(GetFont(), frame, thumb, true, 15, true);
}
