// The editors' small frame windows answer Enter with their own action and
// Escape by closing, once the frame window (and through it the focused
// control) has had the key and left it.
#pragma once

#include <cstdint>

#include "ui/input/KeyboardState.h"
#include "ui/windows/FrameWindow.h"
#include "ui/windows/ToolkitState.h"

template <class Action> bool ActOnEnterCloseOnEscape(CJFrameWindow& window, uint32_t key, Action onEnter)
{
    // The window may be closed while its controls handle the key.
    CToolkitDispatchScope scope(&window);
    if (window.CJFrameWindow::OnKeyDown(key))
        return true;
    if (scope.IsWindowGone())
        return false;
    if (key == kTypedEnter) {
        onEnter();
        return true;
    }
    if (key == kTypedEscape) {
        window.ProcessClose();
        return true;
    }
    return false;
}
