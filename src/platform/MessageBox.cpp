/*
 * Offers a message to the installed presenter first, then falls back to stderr and the desktop
 * box, with the presenter and owner window kept between calls.
 */
#include "platform/MessageBox.h"

#include <cstdio>

#include "platform/dialogs/DesktopMessageBox.h"

namespace platform {

namespace {

MessageBoxPresenter g_presenter = nullptr;
void* g_context = nullptr;
void* g_owner = nullptr;

}  // namespace

void ShowMessageBox(const char* title, const char* text)
{
    if (!title)
        title = "";
    if (!text)
        text = "";
    if (g_presenter && g_presenter(title, text, g_context))
        return;
    std::fprintf(stderr, "%s: %s\n", title, text);
    std::fflush(stderr);
    ShowDesktopMessageBox(title, text, g_owner);
}

void SetMessageBoxPresenter(MessageBoxPresenter presenter, void* context)
{
    g_presenter = presenter;
    // Removing the presenter drops its context too, so no pointer to the caller's data lingers.
    g_context = presenter ? context : nullptr;
}

void SetMessageBoxOwner(void* sdlWindow)
{
    g_owner = sdlWindow;
}

}  // namespace platform
