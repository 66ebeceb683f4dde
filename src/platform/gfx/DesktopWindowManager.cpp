#include "platform/gfx/DesktopWindowManager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <dlfcn.h>
#endif

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// Xlib as SDL loaded it: its functions are looked up in the library already
// in the process, so the game does not link X11 for this one question.
struct Xlib {
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XGetWindowProperty) getWindowProperty = nullptr;
    decltype(&XDefaultRootWindow) defaultRootWindow = nullptr;
    decltype(&XSetErrorHandler) setErrorHandler = nullptr;
    decltype(&XSync) sync = nullptr;
    decltype(&XFree) free = nullptr;

    bool Load()
    {
        void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (!library)
            return false;
        internAtom = reinterpret_cast<decltype(internAtom)>(dlsym(library, "XInternAtom"));
        getWindowProperty
            = reinterpret_cast<decltype(getWindowProperty)>(dlsym(library, "XGetWindowProperty"));
        defaultRootWindow
            = reinterpret_cast<decltype(defaultRootWindow)>(dlsym(library, "XDefaultRootWindow"));
        setErrorHandler = reinterpret_cast<decltype(setErrorHandler)>(dlsym(library, "XSetErrorHandler"));
        sync = reinterpret_cast<decltype(sync)>(dlsym(library, "XSync"));
        free = reinterpret_cast<decltype(free)>(dlsym(library, "XFree"));
        // The process holds the library through SDL; this reference goes.
        dlclose(library);
        return internAtom && getWindowProperty && defaultRootWindow && setErrorHandler && sync && free;
    }
};

int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// The window a property names, or 0 (None) when there is none; errors (a
// window that no longer exists) read as none.
Window ReadWindowProperty(const Xlib& x, Display* display, Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window found = 0;
    if (x.getWindowProperty(
            display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data)
            == Success
        && data) {
        if (type == XA_WINDOW && format == 32 && count == 1)
            found = *reinterpret_cast<Window*>(data);
        x.free(data);
    }
    return found;
}

// The window-manager check of the desktop's conventions: the root names a
// window that names itself, so a property left behind by a window manager
// that has gone does not count.
bool HasWindowManager(const Xlib& x, Display* display)
{
    const Atom check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == 0)
        return false;
    const Window named = ReadWindowProperty(x, display, x.defaultRootWindow(display), check);
    if (named == 0)
        return false;
    x.sync(display, False);
    const auto previous = x.setErrorHandler(&IgnoreXError);
    const Window self = ReadWindowProperty(x, display, named, check);
    x.sync(display, False);
    x.setErrorHandler(previous);
    return self == named;
}

} // namespace

#endif

bool IsWindowPlacedByDesktop(void* sdlWindow)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_Window* window = static_cast<SDL_Window*>(sdlWindow);
    if (!window)
        return true;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    Xlib x;
    if (!x.Load())
        return true;
    return HasWindowManager(x, info.info.x11.display);
#else
    (void)sdlWindow;
    return true;
#endif
}

} // namespace platform
