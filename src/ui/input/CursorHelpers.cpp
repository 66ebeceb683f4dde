#include "ui/input/CursorHelpers.h"

#include "foundation/system/Cursor.h"
#include "platform/input/SystemCursor.h"

namespace {

// Raises the count past any pile of earlier hides, so the arrow shows
// whoever hid it how often.
void ShowArrowWithCount()
{
    platform::SetSystemCursorShape(platform::CursorShape::Arrow);
    while (platform::ChangeCursorShowCount(true) < -1) {
    }
    platform::ChangeCursorShowCount(true);
}

void RemoveCursorShape()
{
    platform::SetSystemCursorShape(platform::CursorShape::None);
}

} // namespace

void SetCursorPosition(int32_t x, int32_t y)
{
    platform::WarpCursor(x, y);
}

void HideOSCursor()
{
    RemoveCursorShape();
    // Repeated hides stop at -1, so one show brings the cursor back.
    if (platform::ChangeCursorShowCount(false) < -1)
        platform::ChangeCursorShowCount(true);
}

bool ReleaseCursorClip()
{
    return platform::ReleaseCursorGrab();
}

void InstallToolkitCursorHooks()
{
    static const CursorHooks hooks = { &ShowArrowWithCount, &RemoveCursorShape };
    SetCursorHooks(&hooks);
}
