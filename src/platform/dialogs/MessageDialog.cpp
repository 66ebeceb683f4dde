#include "platform/dialogs/MessageDialog.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "platform/dialogs/DialogFont.h"
#include "platform/dialogs/DialogLayout.h"
#include "platform/dialogs/DialogPainting.h"

namespace platform {

namespace {

constexpr int kTitlePixels = 17;
constexpr int kTextPixels = 14;
// Room left on the display for a window manager's frame and panels.
constexpr int kDisplayReserve = 80;

// A box before the game has opened its window starts SDL's video itself and
// leaves it running: the process usually ends right after (a start that
// cannot run), and a quit would unload the desktop bus library SDL loaded
// under allocations it still holds.
bool StartVideo()
{
    return SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// The pointer as the player needs it to reach the dialog, and as it was
// afterwards.
class PointerFreed {
public:
    explicit PointerFreed(SDL_Window* owner)
        : m_pOwner(owner)
        , m_WasGrabbed(owner && SDL_GetWindowGrab(owner))
        , m_WasRelative(SDL_GetRelativeMouseMode())
        , m_WasShown(SDL_ShowCursor(SDL_QUERY))
    {
        if (m_WasGrabbed)
            SDL_SetWindowGrab(owner, SDL_FALSE);
        SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_ShowCursor(SDL_ENABLE);
    }
    ~PointerFreed()
    {
        SDL_ShowCursor(m_WasShown);
        SDL_SetRelativeMouseMode(m_WasRelative);
        if (m_WasGrabbed)
            SDL_SetWindowGrab(m_pOwner, SDL_TRUE);
    }
    PointerFreed(const PointerFreed&) = delete;
    PointerFreed& operator=(const PointerFreed&) = delete;

private:
    SDL_Window* m_pOwner;
    bool m_WasGrabbed;
    SDL_bool m_WasRelative;
    int m_WasShown;
};

// Centred over the owner where it shows, else on its display, and kept on
// that display.
SDL_Point PlaceDialog(SDL_Window* owner, const SDL_Rect& display, int width, int height)
{
    SDL_Rect over = display;
    if (owner && (SDL_GetWindowFlags(owner) & SDL_WINDOW_SHOWN)) {
        SDL_GetWindowPosition(owner, &over.x, &over.y);
        SDL_GetWindowSize(owner, &over.w, &over.h);
    }
    const int x = over.x + (over.w - width) / 2;
    const int y = over.y + (over.h - height) / 2;
    return { std::clamp(x, display.x, std::max(display.x, display.x + display.w - width)),
        std::clamp(y, display.y, std::max(display.y, display.y + display.h - height)) };
}

void Present(SDL_Window* window, DialogPixels& pixels)
{
    SDL_Surface* target = SDL_GetWindowSurface(window);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(pixels.m_Pixels.data(), pixels.m_Width,
        pixels.m_Height, 32, pixels.m_Width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (target && picture) {
        SDL_BlitSurface(picture, nullptr, target, nullptr);
        SDL_UpdateWindowSurface(window);
    }
    SDL_FreeSurface(picture);
}

bool IsDismissKey(const SDL_KeyboardEvent& key)
{
    if (key.repeat)
        return false;
    switch (key.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
    case SDLK_ESCAPE:
        return true;
    default:
        return false;
    }
}

// Requests the game must still see once the dialog is gone.
bool IsKeptForLater(const SDL_Event& event)
{
    return event.type == SDL_QUIT
        || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

class DialogWindow {
public:
    DialogWindow(
        SDL_Window* window, const MessageDialogLayout& layout, DialogFont& titleFont, DialogFont& textFont)
        : m_pWindow(window)
        , m_Id(SDL_GetWindowID(window))
        , m_Layout(layout)
        , m_TitleFont(titleFont)
        , m_TextFont(textFont)
    {
    }

    // Until the player dismisses the dialog.
    void Run()
    {
        Paint();
        while (!m_Dismissed) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, 250))
                Handle(event);
        }
        for (SDL_Event& event : m_Kept)
            SDL_PushEvent(&event);
    }

private:
    void Paint()
    {
        DialogPixels pixels = PaintMessageDialog(m_Layout, m_TitleFont, m_TextFont, m_ButtonHeld);
        Present(m_pWindow, pixels);
    }

    void Handle(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_WINDOWEVENT:
            if (event.window.windowID != m_Id)
                break;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                m_Dismissed = true;
            else if (event.window.event == SDL_WINDOWEVENT_EXPOSED
                || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                Paint();
            return;
        case SDL_KEYDOWN:
            // Any window's key: while the dialog is up, a key is meant for it.
            if (IsDismissKey(event.key))
                m_Dismissed = true;
            return;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.windowID == m_Id && event.button.button == SDL_BUTTON_LEFT
                && m_Layout.m_Button.Contains(event.button.x, event.button.y)) {
                m_ButtonHeld = true;
                Paint();
            }
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && m_ButtonHeld) {
                m_ButtonHeld = false;
                m_Dismissed = event.button.windowID == m_Id
                    && m_Layout.m_Button.Contains(event.button.x, event.button.y);
                Paint();
            }
            return;
        case SDL_QUIT:
            // SIGINT and SIGTERM (SDL turns them into this) end the dialog as
            // they end the game; the game still sees the quit afterwards.
            m_Dismissed = true;
            break;
        default:
            break;
        }
        if (IsKeptForLater(event))
            m_Kept.push_back(event);
    }

    SDL_Window* m_pWindow;
    Uint32 m_Id;
    const MessageDialogLayout& m_Layout;
    DialogFont& m_TitleFont;
    DialogFont& m_TextFont;
    bool m_ButtonHeld = false;
    bool m_Dismissed = false;
    std::vector<SDL_Event> m_Kept;
};

} // namespace

bool IsHeadlessVideoDriver(const char* driver)
{
    return driver && (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0);
}

bool ShowMessageDialog(const char* title, const char* text, void* ownerWindow)
{
    // Without video there is nobody to see a dialog: a headless driver asked
    // for is never started here.
    const char* askedDriver = SDL_getenv("SDL_VIDEODRIVER");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && IsHeadlessVideoDriver(askedDriver))
        return false;
    const DialogFontFiles files = FindDialogFontFiles();
    DialogFont titleFont;
    DialogFont textFont;
    if (files.m_Regular.empty() || !titleFont.Open(files.m_Bold, kTitlePixels)
        || !textFont.Open(files.m_Regular, kTextPixels))
        return false;
    if (!StartVideo() || IsHeadlessVideoDriver(SDL_GetCurrentVideoDriver()))
        return false;

    SDL_Window* owner = static_cast<SDL_Window*>(ownerWindow);
    const int displayIndex = owner ? std::max(SDL_GetWindowDisplayIndex(owner), 0) : 0;
    SDL_Rect display { 0, 0, 800, 600 };
    SDL_GetDisplayUsableBounds(displayIndex, &display);
    const MessageDialogLayout layout = LayOutMessageDialog(title ? title : "", text ? text : "",
        TextStyleOf(titleFont), TextStyleOf(textFont), display.h - kDisplayReserve);
    const SDL_Point place = PlaceDialog(owner, display, layout.m_Width, layout.m_Height);
    SDL_Window* window = SDL_CreateWindow(title ? title : "", place.x, place.y, layout.m_Width,
        layout.m_Height, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP);
    if (!window)
        return false;
    if (owner)
        SDL_SetWindowModalFor(window, owner);
    {
        PointerFreed pointer(owner);
        SDL_ShowWindow(window);
        SDL_RaiseWindow(window);
        DialogWindow(window, layout, titleFont, textFont).Run();
    }
    SDL_DestroyWindow(window);
    return true;
}

} // namespace platform
