/*
 * Supplies the clipboard's text mirror with a pair of callbacks, one writing UTF-8 text to SDL and
 * one reading it back. Neither uses the context argument, which is registered as null.
 */
#include "platform/input/SdlClipboardMirror.h"

#include "platform/Clipboard.h"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_stdinc.h>

#include <string>

namespace platform {

namespace {

void SetDesktopText(const char* utf8, void*)
{
    SDL_SetClipboardText(utf8);
}

bool GetDesktopText(std::string& utf8, void*)
{
    utf8.clear();
    if (!SDL_HasClipboardText())
        return false;
    char* text = SDL_GetClipboardText();
    if (!text)
        return false;
    utf8 = text;
    // SDL allocated this copy, so it goes back through SDL_free once the string holds the text.
    SDL_free(text);
    return !utf8.empty();
}

} // namespace

void InstallSdlClipboardMirror()
{
    const ClipboardTextMirror mirror = { SetDesktopText, GetDesktopText, nullptr };
    SetClipboardTextMirror(&mirror);
}

void RemoveSdlClipboardMirror()
{
    SetClipboardTextMirror(nullptr);
}

} // namespace platform
