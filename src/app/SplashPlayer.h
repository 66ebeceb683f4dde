// CSplashPlayer: the still images shown while the engine and the game load
// (the company logo, then the game's own splash). Each one is centred on a
// cleared screen with an optional overlay layer drawn into it, fades in,
// stays for a minimum time that a key or a new click cuts short, and fades
// out when the next one comes or the game is ready. The main loop does not
// run during the start-up, so the player draws, presents and pumps itself.
// It lives on the stack of the game's construction.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/math/Rect.h"

class CBlitType;
class CFrame;
class CFrameInterface;
class CFrameOverlayOptions;
class CTextSubstitutionList;

class CSplashPlayer {
public:
    static constexpr float kDefaultDisplaySeconds = 3.0f;

    CSplashPlayer();
    ~CSplashPlayer();
    CSplashPlayer(const CSplashPlayer&) = delete;
    CSplashPlayer& operator=(const CSplashPlayer&) = delete;

    // Ends the current splash and fades frame in, with overlays (may be null)
    // drawn onto it using substitutions (may be null). A missing frame or one
    // without pixels is skipped silently. The frame is not owned; it is never
    // changed: a copy takes the overlay layer.
    void Show(CFrame* frame, CFrameOverlayOptions* overlays, CTextSubstitutionList* substitutions);
    // Waits out the minimum time of the current splash, then fades it out.
    void WaitAndFadeOut();

    float GetDisplayTime() const { return m_DisplayTime; }
    void SetDisplayTime(float seconds) { m_DisplayTime = seconds; }
    uint32_t GetShownAt() const { return m_ShownAt; }
    // The frame being shown (the player's own copy when it made one), or null.
    CFrame* GetShownFrame() const;
    const CRect& GetSourceRect() const { return m_SourceRect; }
    const CRect& GetDestinationRect() const { return m_DestinationRect; }

    // Clears target and draws the splash centred on it.
    void DrawSplash(CFrameInterface* target);

private:
    struct FrameHolder {
        CFrame* m_pFrame = nullptr;
        bool m_bOwned = false;
        ~FrameHolder();
    };

    // Until the display time has passed since the splash was shown, a key
    // was pressed or a new button went down; then restarts the count.
    void Wait();
    // Draws into and presents every back buffer, and counts one draw.
    void ShowSplashOnScreen();
    // Copies the held frame into an owned frame of the current depth.
    void ReplaceWithOwnedCopy();
    // Redraws while the screen fades, advancing the fade by the tick.
    void FadeWhile(bool fadingIn);

    uint32_t m_ShownAt = 0;
    float m_DisplayTime = kDefaultDisplaySeconds;
    CRect m_SourceRect{};
    CRect m_DestinationRect{};
    CBlitType* m_pBlitType = nullptr;
    std::unique_ptr<FrameHolder> m_pHolder;
};
