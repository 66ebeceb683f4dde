// Message boxes for the player. A box is written to stderr as "title: text"
// first, so the words stay where the player started the game from and in
// logs; then it is shown on the desktop, over the main window once the
// window layer has named it, and the call returns when the player has
// dismissed it. Tests and CI get stderr alone (see
// dialogs/DesktopMessageBox.h).
#pragma once

namespace platform {

// Takes the message instead of stderr and the desktop (tests and the data
// check record reports with one). Returns false to pass it on after all.
using MessageBoxPresenter = bool (*)(const char* title, const char* text, void* context);

// Shows an OK message box; null title or text counts as "".
void ShowMessageBox(const char* title, const char* text);

// Installs the presenter; null returns to stderr and the desktop box.
void SetMessageBoxPresenter(MessageBoxPresenter presenter, void* context);

// The window boxes stand over and belong to (an SDL_Window); null for none.
void SetMessageBoxOwner(void* sdlWindow);

}  // namespace platform
