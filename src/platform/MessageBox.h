// Message boxes for the player. The window layer installs a presenter once a
// window exists; until then (and in headless runs) the message goes to stderr
// as "title: text" and the call returns at once.
#pragma once

namespace platform {

// Shows the message and returns when the player has dismissed it. Returns
// false when it could not be shown, so the caller falls back to stderr.
using MessageBoxPresenter = bool (*)(const char* title, const char* text, void* context);

// Shows an OK message box; null title or text counts as "".
void ShowMessageBox(const char* title, const char* text);

// Installs the presenter; null returns to the stderr fallback.
void SetMessageBoxPresenter(MessageBoxPresenter presenter, void* context);

}  // namespace platform
