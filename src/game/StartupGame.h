// CStartupGame: the least game, which runs until the game's own object
// takes its place. It starts the engine with the game's step lengths and a
// splash player, has no start-up track, and only keeps the screen and the
// toolkit going: its update is the framework's tail, its draw clears the
// screen and draws the windows.
#pragma once

#include "app/GameBase.h"

class CSplashPlayer;

class CStartupGame : public CGameBase {
public:
    // The game's steps: at least 1/90 s of real time before an update,
    // updates of 1/30 s, at most 1/6 s of real time in one pass.
    static constexpr float kMinimumStep = 1.0f / 90.0f;
    static constexpr float kFixedStep = 1.0f / 30.0f;
    static constexpr float kMaximumStep = 1.0f / 6.0f;

    // splash shows the company logo during the engine start-up; may be null.
    explicit CStartupGame(CSplashPlayer* splash);
    ~CStartupGame() override;

    void Update(float seconds) override;
    bool Draw() override;
    float GetLevelTime() override { return float(GetTotalGameTime()); }
    float GetGameTime() override { return float(GetTotalGameTime()); }
    bool IsMenuOpen() override { return false; }
};

// Builds the game object: its constructor is the engine start-up, with a
// splash player that lives only as long as this call. StartGame reaches it
// through the framework's factory registration.
CGameBase* CreateGameObject();
