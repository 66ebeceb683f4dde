/*
 * Shows the mouse cursor, then looks the menu's sequence up by name and hands it to the mouse
 * state.
 */
#include "game/frontend/FrontEndCursor.h"

#include "graphics/frames/sequences/SequenceList.h"
#include "ui/input/MouseState.h"

namespace {

constexpr const char* kMenuCursorName = "MouseCursor";

} // namespace

void ShowMenuCursor()
{
    CMouseState* mouse = GetMouseState();
    mouse->ShowCursor();
    mouse->SetCursorSequence(GetSequenceByName(GetSequenceList(), kMenuCursorName), true, false, false);
}
