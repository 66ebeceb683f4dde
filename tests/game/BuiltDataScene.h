// The game's scenes over the data folder the build makes: the harness of the
// whole game. The folder is copied once per test program into a temporary
// program folder (the game writes its caches into its data) and the
// engine's libraries are registered over the copy as the engine start-up
// registers them. Each scene is the toolkit's UI scene at 800 x 600 with its
// fake clock, SDL events pushed through the real pump and the toolkit's real
// fonts, the sound device on the null backend, both random generators
// seeded, and the engine start-up's services quiet, so that the game object
// built here runs only its own set-up for real; one main-loop pass a frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/QuietGameBaseServices.h"
#include "game/stats/Stats.h"
#include "platform/TempFolder.h"
#include "support/GoldenImage.h"
#include "ui/support/UiScene.h"

class CFont;
class CFrame;
class CSkinTheme;
class CDrovaGame;
class CSplashPlayer;

namespace game_test {

// The temporary program folder holding the copy ("<folder>/Data").
const std::string& BuiltDataProgramFolder();

// The quiet services, except that the screen is really presented: the
// screen does not clear its back buffer by itself, presenting does. What
// each present showed is kept. While a game sets itself up nothing is
// presented (the loading screen would present thousands of times by the
// running clock, and no test looks).
class PresentingServices : public QuietServices {
public:
    bool PresentScreen() override;
    golden::Picture m_Presented;
    bool m_bKeepPresented = true;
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
    // The same without keeping the presented pictures.
    void WhileTheGameSetsUp(const std::function<void()>& work);

    static constexpr uint32_t kGameSeed = 4049;
    static constexpr uint32_t kEffectSeed = 5167;

    // The game object as StartGame builds it: its engine start-up (quiet),
    // then its set-up over the data behind the splash player, which the
    // scene keeps to look at (TitlePlayer). Both keep the player's
    // statistics in the scene's own "Stats.dat" (m_Stats, one player), not
    // in the process's.
    CDrovaGame& StartTheGame();
    // Through StartGame's factory, as the launcher builds it; null when the
    // factory made no game object.
    CDrovaGame* BuildThroughTheFactory();
    CDrovaGame* Game() const { return m_pGame.get(); }
    // A new game from the level at the difficulty (Normal unless given), as
    // the menus start one: out of menu mode, the level started.
    void PlayNewGame(uint32_t level, uint32_t difficulty = 2);
    CSplashPlayer* TitlePlayer() const { return m_pTitle.get(); }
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

    // The per-scene libraries (sounds, audio events, frames, sequences,
    // general objects) read from the data folder again, as a new process
    // reads them.
    void ReadTheDataAgain();

    PresentingServices m_Services;
    TempFolder m_Settings;
    // A data folder of the test's own in place of the shared copy, for a
    // test that changes assets; set before SetUp.
    std::string m_OwnDataFolder;
    CStats m_Stats;
    // The scene's clock plus what the running clock gained.
    static uint32_t RunningTick();

    std::string m_SavedSettings;
    std::unique_ptr<CSplashPlayer> m_pTitle;
    std::unique_ptr<CDrovaGame> m_pGame;
};

} // namespace game_test
