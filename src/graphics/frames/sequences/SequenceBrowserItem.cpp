/*
 * Previews a sequence around one float position. Update and the two step methods move that
 * position, GetFrameIndex turns it into a frame number or -1, and Draw and OnMouseDown act on that
 * number. The frame count is asked of the sequence each time instead of being stored, because a
 * rebuild can change it under a live preview. The coordinate points likewise stay with the
 * sequence, where a click writes them and Draw reads them.
 */
#include "graphics/frames/sequences/SequenceBrowserItem.h"

#include <cmath>

#include "foundation/math/Color.h"
#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/FrameInterface.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "graphics/frames/sequences/SequenceOfCoordinates.h"

namespace {

// The cast gives null for an object that is not a sequence, which the item treats as nothing to
// show.
CSequence* LoadSequenceOfItem(CVirtualTree* tree, uint32_t index)
{
    return dynamic_cast<CSequence*>(CImageBrowserItemBridge::LoadItemObject(tree, index));
}

// White on black, so it shows on any picture.
void DrawMarker(CFrameInterface& target, int32_t x, int32_t y)
{
    const CColor black(0, 0, 0, 255);
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx)
            target.SetPixel(x + dx, y + dy, black);
    }
    target.SetPixel(x, y, CColor(255, 255, 255, 255));
}

} // namespace

CSequenceBrowserItem::CSequenceBrowserItem(CSequence* sequence)
    : CImageBrowserItemBridge(nullptr, 0)
    , m_pSequence(sequence)
{
}

CSequenceBrowserItem::CSequenceBrowserItem(CVirtualTree* tree, uint32_t index)
    : CImageBrowserItemBridge(tree, index)
    , m_pSequence(LoadSequenceOfItem(tree, index))
{
}

CSequenceBrowserItem::~CSequenceBrowserItem() = default;

// Zero for a null sequence, so a caller that has ruled out zero may use m_pSequence.
uint32_t CSequenceBrowserItem::GetFrameCount() const
{
    return m_pSequence ? m_pSequence->GetFrameCount() : 0;
}

int32_t CSequenceBrowserItem::GetFrameIndex() const
{
    // Also false for NaN; a position past the frames (the sequence was
    // rebuilt shorter) stands on none.
    if (!(m_Position >= 0.0f) || m_Position >= float(GetFrameCount()))
        return -1;
    return int32_t(m_Position);
}

void CSequenceBrowserItem::Update(float seconds)
{
    const uint32_t count = GetFrameCount();
    // Without frames there is nothing to wrap around.
    if (!m_bPlaying || count == 0)
        return;
    // At 10 frames a second, a step of 0.05 seconds adds half a frame.
    m_Position += m_pSequence->GetFramesPerSecond() * seconds;
    // NaN would fail the wrap test below and stay for good, and fmod of infinity is NaN, so either
    // one restarts at frame 0.
    if (!std::isfinite(m_Position)) {
        m_Position = 0.0f;
        return;
    }
    // The remainder is what subtracting the count until the position falls
    // below it leaves, without a loop that a huge step would never finish.
    if (m_Position >= float(count))
        m_Position = std::fmod(m_Position, float(count));
}

void CSequenceBrowserItem::PreviousFrame()
{
    const uint32_t count = GetFrameCount();
    if (count == 0)
        return;
    // The fraction is dropped first: with 8 frames, 2.5 steps to 1, while 0.5 gives -1 and wraps
    // to 7.
    m_Position = std::trunc(m_Position) - 1.0f;
    if (m_Position < 0.0f)
        m_Position = float(count - 1);
}

void CSequenceBrowserItem::NextFrame()
{
    const uint32_t count = GetFrameCount();
    if (count == 0)
        return;
    m_Position = std::trunc(m_Position) + 1.0f;
    if (m_Position >= float(count))
        m_Position = 0.0f;
}

void CSequenceBrowserItem::Draw(CFrameInterface* target, const CPoint& position)
{
    if (!target || !m_pSequence)
        return;
    const int32_t index = GetFrameIndex();
    if (index >= 0)
        m_pSequence->DrawFrame(target, index, position.x, position.y);
    if (m_bShowHotSpot)
        DrawMarker(*target, position.x, position.y);
    if (m_bShowCoordinates && index >= 0) {
        // The list can be shorter than the sequence, so a frame without a point gets no marker.
        const CSequenceOfCoordinates* coordinates = GetSequenceCoordinates(m_pSequence);
        if (coordinates && uint32_t(index) < coordinates->GetCount()) {
            const CPoint& offset = coordinates->GetAt(uint32_t(index));
            DrawMarker(*target, position.x + offset.x, position.y + offset.y);
        }
    }
}

bool CSequenceBrowserItem::OnMouseDown(uint32_t button, const CPoint& point)
{
    if (!m_bShowCoordinates || m_bPlaying || button != 0)
        return false;
    const int32_t index = GetFrameIndex();
    // A null sequence has a count of zero and so an index of -1, which makes this the guard for
    // the pointer used below.
    if (index < 0)
        return false;
    CSequenceOfCoordinates* coordinates = GetSequenceCoordinates(m_pSequence);
    if (!coordinates || !coordinates->GrowTo(GetFrameCount()))
        return false;
    // Stored as it comes, and Draw adds its drawing position to it, so point must be measured from
    // the hot spot.
    coordinates->SetAt(uint32_t(index), point);
    return true;
}

void CSequenceBrowserItem::GetRect(CRect& out)
{
    if (!m_pSequence) {
        out.Set(0, 0, 0, 0);
        return;
    }
    // Fetching a frame hands it the sequence's mipmap flag.
    m_pSequence->GetCurrentFrame();
    m_pSequence->GetBounds(out);
}

CSequenceBrowserItem* CreateSequenceBrowserItem(CSequence* sequence)
{
    return new CSequenceBrowserItem(sequence);
}

CImageBrowserItemBridge* MakeSequenceBrowserItem(CVirtualTree* tree, uint32_t index)
{
    return new CSequenceBrowserItem(tree, index);
}
