// The cursor backend of headless runs: remembers what the engine asked of
// the pointer. A warp moves the pointer and, when a script is attached,
// queues the move message the desktop would send for it; a test can also
// place the pointer over the window without any message.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/input/SystemCursor.h"

namespace platform {

class ScriptedInputSource;

class RecordingCursorBackend final : public CursorBackend {
public:
    void ApplyVisibility(bool visible) override;
    void Warp(int32_t x, int32_t y) override;
    bool ReleaseGrab() override;
    PointerPlace QueryPosition(int32_t& x, int32_t& y) override;

    // Puts the pointer over the main window at (x, y), or elsewhere on the
    // desktop, without a move message, as a window opening under a resting
    // pointer finds it.
    void PlacePointerOverWindow(int32_t x, int32_t y);
    void PlacePointerElsewhere();
    void AttachScript(ScriptedInputSource* script) { m_pScript = script; }
    void Clear();

    bool IsVisible() const { return m_Visible; }
    int32_t GetX() const { return m_X; }
    int32_t GetY() const { return m_Y; }
    const std::vector<std::pair<int32_t, int32_t>>& GetWarps() const { return m_Warps; }
    uint32_t GetReleaseCount() const { return m_ReleaseCount; }

private:
    ScriptedInputSource* m_pScript = nullptr;
    bool m_Visible = true;
    // Warps land over the window; where the pointer starts is unknown.
    PointerPlace m_Place = PointerPlace::Unknown;
    int32_t m_X = 0;
    int32_t m_Y = 0;
    std::vector<std::pair<int32_t, int32_t>> m_Warps;
    uint32_t m_ReleaseCount = 0;
};

// The process's recording backend, the default one.
RecordingCursorBackend& GetRecordingCursorBackend();

} // namespace platform
