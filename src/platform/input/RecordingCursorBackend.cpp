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
    m_OverWindow = true;
    m_Warps.emplace_back(x, y);
    if (m_pScript)
        m_pScript->QueueMouseMove(x, y);
}

bool RecordingCursorBackend::ReleaseGrab()
{
    ++m_ReleaseCount;
    return true;
}

bool RecordingCursorBackend::QueryPosition(int32_t& x, int32_t& y)
{
    if (!m_OverWindow)
        return false;
    x = m_X;
    y = m_Y;
    return true;
}

void RecordingCursorBackend::PlacePointerOverWindow(int32_t x, int32_t y)
{
    m_X = x;
    m_Y = y;
    m_OverWindow = true;
}

void RecordingCursorBackend::Clear()
{
    m_Warps.clear();
    m_ReleaseCount = 0;
    m_X = 0;
    m_Y = 0;
    m_OverWindow = false;
}

RecordingCursorBackend& GetRecordingCursorBackend()
{
    static RecordingCursorBackend backend;
    return backend;
}

} // namespace platform
