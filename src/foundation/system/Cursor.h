// The mouse cursor as the engine's lower layers need it: made visible as the
// system arrow before a message box, and removed again afterwards. The
// windowing toolkit installs the real operations when it creates the main
// window; without a window there is no cursor and both do nothing.
#pragma once

// Sets the system arrow cursor and makes the cursor visible.
void ShowArrowCursor();
// Removes the cursor image (the game draws its own).
void ClearCursor();

struct CursorHooks {
    void (*m_pShowArrow)();
    void (*m_pClear)();
};

// Installs the toolkit's operations; either may be null. Null hooks return to
// doing nothing.
void SetCursorHooks(const CursorHooks* hooks);
