// CDrovaGame: the shooter's game object, the one CGameBase of the process.
// It owns the playfield, the eleven sprite lists and the ship, and holds the
// running state that the game's other parts read and write.
//
// So far a skeleton that those parts hang on: its construction, the lists,
// the playfield over a target frame, the world bounds, the clocks and the
// effect spawner. The set-up (loading the game's data behind the splash),
// the game step and the drawing are still to come; until then the game is
// built without Initialise.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "app/GameBase.h"
#include "game/sprites/SpriteList.h"

class CAudio;
class CFrameInterface;
class CGameSprite;
class CLevelInfo;
class CSequence;
class CSplashPlayer;
class CVirtualFrame;

// The sprite lists in their order.
enum class SpriteListId : uint32_t {
    Enemies = 0,
    Debris,
    // The still backdrop sprites.
    Backdrop,
    // Goodies and maces lying on the playfield.
    Goodies,
    // Explosions and other one-shot effects.
    Effects,
    // One-shot trail effects of enemies; kept across levels.
    Trails,
    // Enemy shots and the seed layer's seeds.
    EnemyShots,
    Ezt,
    // The ship's shots and missiles and the player's companion drones.
    PlayerShots,
    // Mine explosions hurt what they touch and are not hurt themselves.
    MineExplosions,
    Mines,
};
constexpr uint32_t kSpriteListCount = 11;

class CDrovaGame : public CGameBase {
public:
    static constexpr float kMinimumStep = 1.0f / 90.0f;
    static constexpr float kFixedStep = 1.0f / 30.0f;
    static constexpr float kMaximumStep = 1.0f / 6.0f;
    // The playfield's size in pixels.
    static constexpr uint16_t kWorldWidth = 3872;
    static constexpr uint16_t kWorldHeight = 3232;
    // Until the menus choose one.
    static constexpr uint32_t kNoDifficulty = 5;

    // The engine start-up with the game's steps and start-up track, then the
    // game's own state; becomes the game pointer.
    explicit CDrovaGame(CSplashPlayer* splash);
    // The playfield, the ship and the level's rules go first, then the lists
    // from the last to the first, deleting their sprites, then the engine.
    ~CDrovaGame() override;

    float GetLevelTime() override { return m_LevelClock; }
    float GetGameTime() override { return GetLevelTime(); }
    bool IsMenuAboutToOpen() override { return false; }
    // No game menu exists yet.
    bool IsMenuOpen() override { return false; }

    // --- the world ----------------------------------------------------------------------------
    CSpriteList& GetSpriteList(SpriteListId id) { return m_SpriteLists[uint32_t(id)]; }
    // The playfield (a 3872 x 3232 wrap-around frame) over target, which the
    // game draws into from now on; the world bounds become the playfield's
    // size. Null drops both.
    void SetUpPlayfield(CFrameInterface* target);
    CVirtualFrame* GetPlayfield() const { return m_pPlayfield.get(); }
    CFrameInterface* GetTargetFrame() const { return m_pTargetFrame; }
    // The ship, owned; the listener of every placed sound. Null until one is
    // made.
    void SetShip(CGameSprite* ship);
    CGameSprite* GetShip() const { return m_pShip.get(); }

    // An effect sprite playing sequence once at rate frames per tick at
    // (x, y) in the effect list, with sound played there; nothing for a
    // null sequence.
    void SpawnEffect(float x, float y, CSequence* sequence, float rate, CAudio* sound);
    void SpawnEffectAt(CGameSprite* sprite, CSequence* sequence, float rate, CAudio* sound);

    // --- the running state --------------------------------------------------------------------
    // 1 after construction; one more at the end of every game update.
    uint32_t GetUpdateCount() const { return m_UpdateCount; }
    void CountGameUpdate() { ++m_UpdateCount; }
    // Seconds since the level started.
    void SetLevelClock(float seconds) { m_LevelClock = seconds; }
    uint32_t GetDifficulty() const { return m_Difficulty; }
    void SetDifficulty(uint32_t difficulty) { m_Difficulty = difficulty; }
    // The "Always Thrust" setting of "Controls", read at construction.
    bool IsAlwaysThrust() const { return m_bAlwaysThrust != 0; }
    // The rules of the level being played; empty (every weight 0) until a
    // level is read into it.
    CLevelInfo& GetLevelInfo() const { return *m_pLevelInfo; }

private:
    std::unique_ptr<CVirtualFrame> m_pPlayfield;
    std::unique_ptr<CGameSprite> m_pShip;
    CFrameInterface* m_pTargetFrame = nullptr;
    std::unique_ptr<CLevelInfo> m_pLevelInfo;
    std::array<CSpriteList, kSpriteListCount> m_SpriteLists;
    uint32_t m_UpdateCount = 1;
    float m_LevelClock = 1.0f;
    uint32_t m_Difficulty = kNoDifficulty;
    uint8_t m_bAlwaysThrust = 0;
    // Set while the game is taken down: sprites dying then leave no effects.
    bool m_bTearingDown = false;
};

// The game pointer: the game object while one exists, else null.
CDrovaGame* GetDrovaGame();
