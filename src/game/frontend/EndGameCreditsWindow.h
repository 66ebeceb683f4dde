// CEndGameCreditsWindow: what the player sees after the last level, the
// picture "CompletedGame" filling the screen with the credits scrolling up
// over it. It ignores clicks and keys for its first five seconds, so that a
// player still firing does not dismiss it at once; after that any button
// release or key closes it and calls its close callback.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"
#include "ui/dialogs/MenuWindow.h"

class CJCreditsControl;

class CEndGameCreditsWindow : public CMenuWindow {
public:
    using CloseCallback = void (*)();
    static constexpr float kIgnoreInputSeconds = 5.0f;
    // The credits' height over a picture.
    static constexpr int32_t kCreditsHeightOverPicture = 400;
    // A 640-pixel screen shows the middle of the 800-pixel picture.
    static constexpr int32_t kNarrowScreenWidth = 640;
    static constexpr int32_t kNarrowScreenLeft = 80;
    static constexpr int32_t kNarrowScreenTop = 60;

    // The window as large as the screen frame, with a credits control (not
    // framed) on the file. When the frame library has the picture, the
    // credits are 400 pixels high and centred on the screen; without it
    // the control keeps its own size at the top left.
    CEndGameCreditsWindow(CJWindow* parent, const char* fileName, const char* pictureName, CloseCallback onClose);

    // The picture (when the library has it) centred upright on the screen,
    // then the window with the credits.
    void Draw(CFrameInterface* frame) override;
    void Update(float seconds) override;
    // The menu window's handling for the first five seconds; after that the
    // window closes and the callback runs.
    bool OnMouseUp(uint32_t button, const CPoint& point) override;
    bool OnKeyDown(uint32_t key) override;

    float GetSecondsShown() const { return m_SecondsShown; }
    CJCreditsControl* GetCreditsControl() const { return m_pControl; }

private:
    void CloseAndNotify();

    CJCreditsControl* m_pControl;
    CJString m_PictureName;
    float m_SecondsShown = 0.0f;
    CloseCallback m_OnClose;
};

// Opens the end-game credits over the root window as the game does after
// the last level: "Credits.txt" over "CompletedGame", modal and centred;
// closing it ends the game as a finished one and returns to the menu.
void OpenEndGameCredits();
