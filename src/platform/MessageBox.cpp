#include "platform/MessageBox.h"

#include <cstdio>

namespace platform {

namespace {

MessageBoxPresenter g_presenter = nullptr;
void* g_context = nullptr;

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
}

void SetMessageBoxPresenter(MessageBoxPresenter presenter, void* context)
{
    g_presenter = presenter;
    g_context = presenter ? context : nullptr;
}

}  // namespace platform
