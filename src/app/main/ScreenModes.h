// Full-screen and windowed modes of the main window, each with at most one
// fallback to the other mode. When neither mode can be set the game is
// deleted and the process ends with status 0 after a fatal report.
#pragma once

// Full screen; when it fails, windowed (once).
void SetFullScreenMode();
// Windowed; when it fails and noFallback is 0, full screen (once).
void SetWindowedMode(int noFallback);

// The work of FitMainWindowToScreenSize (the Foundation's call reaches it
// through the framework services): sizes the window's client area to the
// back buffer of the display settings, centres it on the display it opens on
// and only then shows it, bordered and not resizable when windowed. A
// full-screen window already shown is the device's business.
void FitMainWindowToBackBuffer();

// Alt+Enter: the other mode, then the game's OnScreenModeChanged.
void ToggleScreenMode();

// The report and the end when no mode can be set; returns only when a test
// replaced the process-exit hook.
void EndWithNoValidScreenMode();

// Forgets earlier failures of both modes (tests).
void ResetScreenModeFailures();
