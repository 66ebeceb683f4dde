// The game object running over the front-end scene: its own root window
// over the screen, the playfield drawn onto the screen, the player's ship
// with its controls, the typed codes registered, and the main loop's pass
// (RunFixedStepFrame) timed by the scene's clock. The current folder is a
// work folder of the test's own, standing in for the program folder.
//
// Input is pushed as SDL events and pumped by each pass: use the calls that
// only push (KeyDown, KeyUp, MoveTo, PressButton, ReleaseButton, TypeText)
// and RunGameFrame. The scene's own RunFrame, PressKey and Click would
// update the scene's screen window, which would take the keys first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/GameBaseServices.h"
#include "app/input/MessagePump.h"
#include "game/audio/AudioList.h"
#include "game/frontend/FrontEndScene.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/ShipSequences.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "platform/TempFolder.h"
#include "ui/windows/ScreenWindow.h"

namespace game_test {

class RunningGameScene : public FrontEndScene {
protected:
    // A pass of the main loop a thirtieth of a second long.
    static constexpr uint32_t kPassMilliseconds = 33;

    void SetUp() override
    {
        FrontEndScene::SetUp();
        m_PreviousFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_Program.Path());
        GetAudioList().Initialise("Audio", "Resources", 0);
        Game().SetUpWindows(&GetScreenFrame(), &GetFrameList(), &GetFrameList(), BigWhite(), nullptr);
        Game().SetUpPlayfield(&GetScreenFrame());
        Game().SetShip(new CPlayerShip(LookUpShipSequences()));
        Game().RegisterTypedCodes();
    }
    void TearDown() override
    {
        if (CScreenWindow* root = Game().GetRootWindow())
            root->CloseAllChildren();
        Game().SetShip(nullptr);
        Game().SetUpPlayfield(nullptr);
        GetAudioList().RemoveAll();
        std::filesystem::current_path(m_PreviousFolder);
        FrontEndScene::TearDown();
    }

    // One pass of the main loop: the pushed events pumped, the clock on by
    // the milliseconds, then the game's updates and its draw.
    void RunGameFrame(uint32_t milliseconds = kPassMilliseconds)
    {
        GetMessagePump().PumpWindowsMessages();
        AdvanceClock(milliseconds);
        // A test may have put services of its own in place.
        if (auto* services = dynamic_cast<QuietServices*>(&GetGameBaseServices()))
            services->m_Clock += milliseconds;
        Game().RunFixedStepFrame();
    }
    void RunGameFrames(uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            RunGameFrame();
    }
    // A key pressed for a pass, released in the next.
    void TapKey(SDL_Scancode key)
    {
        KeyDown(key);
        RunGameFrame();
        KeyUp(key);
        RunGameFrame();
    }
    // Move, press, a pass, release, a pass.
    void ClickInGame(int32_t x, int32_t y)
    {
        MoveTo(x, y);
        PressButton();
        RunGameFrame();
        ReleaseButton();
        RunGameFrame();
    }
    void ClickInGame(CJWindow* window)
    {
        ASSERT_NE(window, nullptr);
        const CRect& rect = window->GetScreenRect();
        ClickInGame((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }

    // A game under way: level 1 at Normal for a player of the statistics.
    void StartPlaying()
    {
        AddPlayer("Ann", kDifficultyNormal);
        Game().LeaveMenuMode();
        Game().SetDifficulty(kDifficultyNormal);
        Game().StartNewGame(1);
    }

    // The root window's front child of class T, else null.
    template <class T> T* FrontInGame() const
    {
        CJWindow* front = Game().GetRootWindow()->GetFirstChild();
        return front && !front->IsClosed() ? dynamic_cast<T*>(front) : nullptr;
    }

    // The work folder that stands in for the program folder.
    TempFolder m_Program;

private:
    std::filesystem::path m_PreviousFolder;
};

} // namespace game_test
