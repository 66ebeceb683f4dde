// The whole game for the player bot: the game object as StartGame builds it
// over the copy of the built data (BuiltDataScene: fake clock, seeded
// generators, SDL events through the real pump), started in a fresh
// temporary program folder of the test's own that holds "Stats.dat" and
// anything else the game writes. The scene is the bot's hands: what the
// bot does is pushed as SDL events, and a pass is the main loop's: pump,
// the clock on by 33 ms, the game's fixed-step update and draw.
//
// Nothing is read back from the screen unless a test asks for the next
// pictures (KeepPictures): the draws still run, the presents are skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/BuiltDataScene.h"
#include "game/bot/BotHands.h"
#include "game/bot/PlayerBot.h"
#include "game/stats/Stats.h"
#include "platform/TempFolder.h"

namespace game_test {

class BotScene : public BuiltDataScene, public IBotHands {
protected:
    static constexpr uint32_t kPassMilliseconds = 33;
    static constexpr uint32_t kPassesPerSecond = 30;

    void SetUp() override;
    void TearDown() override;

    // A start of the game over the program folder: "Stats.dat" read from
    // there as the game reads it, the set-up behind the splashes, which a
    // player ends by tapping a key whenever the title is up. Ends any game
    // object before.
    CDrovaGame& StartOverTheProgramFolder();
    // When the title splash went up and when its wait ended, by the clock.
    uint32_t TitleShownAt() const { return m_TitleShownAt; }
    uint32_t TitleWaitEndedAt() const { return m_TitleWaitEndedAt; }

    CPlayerBot& Bot() { return *m_pBot; }
    // The statistics file as it is on disk now.
    std::unique_ptr<CStats> StatsOnDisk() const;
    std::string ProgramFile(const char* name) const { return m_Program.File(name); }

    // Read back what the game presents from the next pass on, or stop.
    void KeepPictures(bool keep) { m_Services.m_bKeepPresented = keep; }
    // The last presented picture into DROVA_TOUR_DIR as name.png, when that
    // is set.
    void SaveTourPicture(const char* name) const;
    // Passes that draw: one in this many (the rest only update).
    void DrawEvery(uint32_t passes);

    // IBotHands
    void PointerTo(int32_t x, int32_t y) override { MoveTo(x, y); }
    void ButtonDown(uint8_t button) override { PressButton(button); }
    void ButtonUp(uint8_t button) override { ReleaseButton(button); }
    void KeyDown(SDL_Scancode key) override { UiSceneTest::KeyDown(key); }
    void KeyUp(SDL_Scancode key) override { UiSceneTest::KeyUp(key); }
    void Text(const char* utf8) override { TypeText(utf8); }
    void Pass() override;

    uint32_t m_Passes = 0;

private:
    static uint32_t TickWatchingTheTitle();

    TempFolder m_Program;
    std::string m_PreviousFolder;
    std::unique_ptr<CStats> m_pProgramStats;
    std::unique_ptr<CPlayerBot> m_pBot;
    uint32_t m_TitleShownAt = 0;
    uint32_t m_TitleWaitEndedAt = 0;
    uint32_t m_TitleKeysTapped = 0;
};

} // namespace game_test
