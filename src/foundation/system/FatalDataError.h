// Message boxes for the player, the report through which damaged or missing
// data ends the game, and the request to close the main window.
//
// The boxes go through the platform: "title: text" on stderr, and a dialog on
// the desktop (over the main window once there is one) that the player
// dismisses; tests and CI get stderr alone.
#pragma once

// Shows a modal error box for data the game cannot run without. The caller
// decides what happens next; normally it calls EndProcessAfterFatalError().
void ReportFatalDataError(const char* title, const char* text);

// Ends the process with exit status 255 after a fatal data error was shown.
[[noreturn]] void EndProcessAfterFatalError();

// Shows the arrow cursor, then an OK box with the text; returns when the
// player has dismissed it.
void ShowMessageBox(const char* title, const char* text);

// Asks the main window to close, as its close button would. Nothing happens
// while there is no main window.
void CloseMainWindow();

// The framework installs the window's close request here; null removes it.
using CloseMainWindowHook = void (*)();
void SetCloseMainWindowHook(CloseMainWindowHook hook);
