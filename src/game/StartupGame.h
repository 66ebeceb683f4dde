// CStartupGame: the least game, which runs until the game's own object
// takes its place. It starts the engine with the game's step lengths and a
// splash player, and its set-up takes, of the game's own, the steps the
// engine's data serves: the sequence, font, frame and skin-theme libraries,
// the mouse cursor, the title picture ("Splash"), the "/exit" switch and the
// toolkit's windows under the "Drova" theme. From then on it keeps the title
// picture on the screen as the splash player showed it, with the toolkit's
// windows and the drawn cursor over it; Escape closes the main window, which
// ends the program through the quit path (the game's menu will go there).
#pragma once

#include <memory>

#include "app/GameBase.h"

class CSkinTheme;
class CSplashPlayer;

class CStartupGame : public CGameBase {
public:
    // The game's steps: at least 1/90 s of real time before an update,
    // updates of 1/30 s, at most 1/6 s of real time in one pass.
    static constexpr float kMinimumStep = 1.0f / 90.0f;
    static constexpr float kFixedStep = 1.0f / 30.0f;
    static constexpr float kMaximumStep = 1.0f / 6.0f;

    // title shows the company logo during the engine start-up and the title
    // picture during the set-up, and then keeps it; may be null (the screen
    // is then cleared to black).
    explicit CStartupGame(std::unique_ptr<CSplashPlayer> title);
    ~CStartupGame() override;

    // The set-up (StartupGameSetUp.cpp). A missing name is the libraries'
    // fatal report; "/exit" ends the process with 0 before the windows.
    void Initialise(CSplashPlayer* splash) override;
    void Update(float seconds) override;
    bool Draw() override;
    float GetLevelTime() override { return float(GetTotalGameTime()); }
    float GetGameTime() override { return float(GetTotalGameTime()); }
    bool IsMenuOpen() override { return false; }

    // The libraries part of the set-up: sequences (duplicate names are
    // fatal), fonts, frames with the default filters, skin themes. Safe to
    // run again.
    static void LoadLibraries();

    // The player that showed the title picture and draws it from then on.
    CSplashPlayer* GetTitlePlayer() const { return m_pTitle.get(); }
    // The "Drova" theme once the set-up is done; null before.
    CSkinTheme* GetWindowTheme() const { return m_pTheme; }
    bool IsSetUpDone() const { return m_bSetUpDone; }

private:
    // Set-up steps, in their order.
    static void RegisterSequences();
    static void UseMouseCursor();
    static void ShowTitle(CSplashPlayer* splash);
    void SetUpThemedWindows();

    std::unique_ptr<CSplashPlayer> m_pTitle;
    CSkinTheme* m_pTheme = nullptr;
    bool m_bSetUpDone = false;
};

// Builds the game object: its constructor is the engine start-up, then its
// set-up runs. StartGame reaches it through the framework's factory
// registration.
CGameBase* CreateGameObject();
