#include "platform/input/SdlCursorBackend.h"

#include "platform/input/PointerMapping.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_video.h>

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
        if (&GetCursorBackend() == this)
            SetCursorBackend(nullptr);
        if (m_pArrow)
            SDL_FreeCursor(m_pArrow);
    }

    void ApplyVisibility(bool visible) override
    {
        if (visible) {
            if (!m_pArrow)
                m_pArrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
            if (m_pArrow)
                SDL_SetCursor(m_pArrow);
        }
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }

    void Warp(int32_t x, int32_t y) override
    {
        if (!m_pWindow)
            return;
        MapFrameToWindow(GetWindowPointerGeometry(m_pWindow), x, y);
        SDL_WarpMouseInWindow(m_pWindow, x, y);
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
    SDL_Window* m_pWindow;
    SDL_Cursor* m_pArrow = nullptr;
};

} // namespace

std::unique_ptr<CursorBackend> CreateSdlCursorBackend(void* sdlWindow)
{
    return std::make_unique<SdlCursorBackend>(static_cast<SDL_Window*>(sdlWindow));
}

} // namespace platform
