/*
 * Carries out cursor requests on one SDL window and reports where the pointer rests. Positions
 * cross this class in back-buffer pixels: a warp is mapped to window pixels before SDL sees it,
 * and a query is mapped the other way. The geometry is read afresh for each call, so a resize
 * needs no notice here. The window is borrowed and not destroyed here, while the arrow cursor is
 * owned.
 */
#include "platform/input/SdlCursorBackend.h"

#include "platform/input/PointerMapping.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_video.h>

#include <cstring>

namespace platform {

namespace {

class SdlCursorBackend final : public CursorBackend {
public:
    explicit SdlCursorBackend(SDL_Window* window)
        : m_pWindow(window)
    {
    }
    ~SdlCursorBackend() override
    {
        // Only the backend in service withdraws itself; if another has already replaced it, that
        // one stays.
        if (&GetCursorBackend() == this)
            SetCursorBackend(nullptr);
        if (m_pArrow)
            SDL_FreeCursor(m_pArrow);
    }

    void ApplyVisibility(bool visible) override
    {
        if (visible) {
            // The arrow is made on the first show and reused. If SDL cannot make it, the current
            // cursor shape stays and visibility is still applied.
            if (!m_pArrow)
                m_pArrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
            if (m_pArrow)
                SDL_SetCursor(m_pArrow);
        }
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }

    void Warp(int32_t x, int32_t y) override
    {
        // SDL takes a null window to mean the one with mouse focus, so without this test the warp
        // could land in another window.
        if (!m_pWindow)
            return;
        MapFrameToWindow(GetWindowPointerGeometry(m_pWindow), x, y);
        SDL_WarpMouseInWindow(m_pWindow, x, y);
    }

    PointerPlace QueryPosition(int32_t& x, int32_t& y) override
    {
        if (!m_pWindow || (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_SHOWN) == 0 || !HasRealPointer())
            return PointerPlace::Unknown;
        // The desktop's own answer: SDL's last position of the pointer stays
        // where it was until the pointer moves, and a window that opens
        // under a resting pointer hears of no move.
        int globalX = 0;
        int globalY = 0;
        SDL_GetGlobalMouseState(&globalX, &globalY);
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        SDL_GetWindowPosition(m_pWindow, &left, &top);
        SDL_GetWindowSize(m_pWindow, &width, &height);
        // Global position less the window's corner: a pointer at 350 over a window starting at 100
        // is at 250. The far edges are exclusive, so in a window 800 wide 799 is inside and 800 is
        // elsewhere.
        const int32_t inX = globalX - left;
        const int32_t inY = globalY - top;
        if (inX < 0 || inY < 0 || inX >= width || inY >= height)
            return PointerPlace::Elsewhere;
        x = inX;
        y = inY;
        // A pointer on the letterbox bars still counts as over the window, so the mapped position
        // can be negative or past the back buffer's size.
        MapWindowToFrame(GetWindowPointerGeometry(m_pWindow), x, y);
        return PointerPlace::OverWindow;
    }

    bool ReleaseGrab() override
    {
        if (!m_pWindow)
            return true;
        SDL_SetWindowGrab(m_pWindow, SDL_FALSE);
        SDL_SetWindowMouseRect(m_pWindow, nullptr);
        return true;
    }

private:
    // SDL's headless drivers have a pointer only in name.
    static bool HasRealPointer()
    {
        const char* driver = SDL_GetCurrentVideoDriver();
        return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
    }

    SDL_Window* m_pWindow;
    SDL_Cursor* m_pArrow = nullptr;
};

} // namespace

std::unique_ptr<CursorBackend> CreateSdlCursorBackend(void* sdlWindow)
{
    return std::make_unique<SdlCursorBackend>(static_cast<SDL_Window*>(sdlWindow));
}

} // namespace platform
