/*
 * Stands in for a real pointer by keeping its place, visibility and warp history in plain members.
 * A warp updates that state first and then feeds a move to the attached script, which is not owned
 * and must outlive its attachment.
 */
#include "platform/input/RecordingCursorBackend.h"

#include "platform/input/ScriptedInputSource.h"

namespace platform {

void RecordingCursorBackend::ApplyVisibility(bool visible)
{
    m_Visible = visible;
}

void RecordingCursorBackend::Warp(int32_t x, int32_t y)
{
    m_X = x;
    m_Y = y;
    m_Place = PointerPlace::OverWindow;
    m_Warps.emplace_back(x, y);
    if (m_pScript)
        m_pScript->QueueMouseMove(x, y);
}

bool RecordingCursorBackend::ReleaseGrab()
{
    ++m_ReleaseCount;
    return true;
}

PointerPlace RecordingCursorBackend::QueryPosition(int32_t& x, int32_t& y)
{
    // The caller's x and y stay untouched unless the pointer is over the window.
    if (m_Place == PointerPlace::OverWindow) {
        x = m_X;
        y = m_Y;
    }
    return m_Place;
}

void RecordingCursorBackend::PlacePointerOverWindow(int32_t x, int32_t y)
{
    m_X = x;
    m_Y = y;
    m_Place = PointerPlace::OverWindow;
}

void RecordingCursorBackend::PlacePointerElsewhere()
{
    m_Place = PointerPlace::Elsewhere;
}

// Visibility and the attached script survive a clear.
void RecordingCursorBackend::Clear()
{
    m_Warps.clear();
    m_ReleaseCount = 0;
    m_X = 0;
    m_Y = 0;
    m_Place = PointerPlace::Unknown;
}

RecordingCursorBackend& GetRecordingCursorBackend()
{
    static RecordingCursorBackend backend;
    return backend;
}

} // namespace platform
