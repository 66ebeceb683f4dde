// What the main window does with one input message: keys, characters and
// the mouse go to the keyboard and mouse records; activation clears the
// keyboard; the set-cursor message chooses between the system cursor and
// the drawn one.
#pragma once

#include "platform/input/InputMessage.h"

// The window's state as the messages leave it.
struct MainWindowInputState {
    // A window that has had no focus event counts as active: the dummy video
    // driver never sends one.
    bool m_Active = true;
    bool m_Minimised = false;
    bool m_QuitRequested = false;

    bool IsActiveNow() const { return m_Active && !m_Minimised; }
};

void DispatchInputMessage(const platform::InputMessage& message, MainWindowInputState& state);

// Puts the mouse record where the desktop says the pointer is: a window that
// opens, or gets the pointer or the focus back, under a pointer at rest
// hears of no move until the pointer moves. With the pointer elsewhere the
// desktop's arrow is the cursor, as when the pointer leaves the window.
void PlaceMouseAtPointer();
