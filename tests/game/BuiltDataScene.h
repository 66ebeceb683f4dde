// The game's scenes over the data folder the build makes. The folder is
// copied once per test program into a temporary program folder (the game
// writes its caches into its data) and the engine's libraries are registered
// over the copy as the engine start-up registers them. Each scene is the
// toolkit's UI scene at 800 x 600 with the toolkit's real fonts, the sound
// device on the null backend, and the engine start-up's services quiet, so
// that a CStartupGame built here runs only its own set-up for real.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/QuietGameBaseServices.h"
#include "platform/TempFolder.h"
#include "support/GoldenImage.h"
#include "ui/support/UiScene.h"

class CFont;
class CFrame;
class CSkinTheme;
class CSplashPlayer;
class CStartupGame;

namespace game_test {

// The temporary program folder holding the copy ("<folder>/Data").
const std::string& BuiltDataProgramFolder();

// The quiet services, except that the screen is really presented: the
// screen does not clear its back buffer by itself, presenting does. What
// each present showed is kept.
class PresentingServices : public QuietServices {
public:
    bool PresentScreen() override;
    golden::Picture m_Presented;
};

class BuiltDataScene : public ui_test::UiSceneTest {
protected:
    BuiltDataScene();
    ~BuiltDataScene() override;
    void SetUp() override;
    void TearDown() override;

    // Runs work with a clock that moves on 10 ms at every reading: the
    // splash player fades and waits by the clock. The clock keeps what it
    // gained.
    static void WithRunningClock(const std::function<void()>& work);

    // The start-up game as StartGame builds it: its engine start-up (quiet),
    // then its set-up over the data, which shows the title picture.
    CStartupGame& StartTheGame();
    CStartupGame* Game() const { return m_pGame.get(); }
    // One pass of the main loop for the game: pump, clock, Update, Draw.
    void RunGameFrame(float seconds = 1.0f / 30.0f);
    // The screen's back buffer now.
    static golden::Picture ScreenPicture();
    // What the last present of the game showed.
    const golden::Picture& PresentedPicture() const { return m_Services.m_Presented; }
    // The screen as the splash player shows its picture (drawn over a
    // freshly presented, so cleared, back buffer).
    static golden::Picture SplashOnScreen(CSplashPlayer& player);

    // The library items the scenes draw with.
    static CFont* BigWhite();
    static CSkinTheme* DrovaTheme();
    static CFrame* LibraryFrame(const char* name);
    // Scene windows under the "Drova" theme with "Big White", as the game's
    // set-up gives its root window.
    void UseDrovaLookForScene();

    PresentingServices m_Services;
    TempFolder m_Settings;
    // The scene's clock plus what the running clock gained.
    static uint32_t RunningTick();

    std::string m_SavedSettings;
    std::unique_ptr<CStartupGame> m_pGame;
};

} // namespace game_test
