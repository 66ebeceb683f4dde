// CDrovaGame: the shooter's game object, the one CGameBase of the process.
// It owns the playfield, the eleven sprite lists and the ship, and holds the
// running state that the game's other parts read and write.
//
// So far a skeleton that those parts hang on: its construction, the lists,
// the playfield over a target frame, the world bounds, the clocks, the
// effect spawner, what the enemies' behaviours ask of the game (the ship's
// protection, the exit gate, the effect sequences, what a hit does, the
// room for bad guys through a stand-in), what the ship asks of it (the
// respawn pause, the game-over timer, the credits autopilot, free spots
// through stand-ins, the hints' state), and the factories that populate a
// level (game/levels/: enemies, debris, goodies, maces, companion drones
// and the waves' spawning). The set-up (loading the
// game's data behind the splash), the game step and the drawing are still
// to come; until then the game is built without Initialise.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/GameBase.h"
#include "foundation/math/Point.h"
#include "game/sprites/SpriteList.h"

class CAudio;
class CEnemySprite;
class CFont;
class CFrameInterface;
class CGameSprite;
class CGoodySprite;
class CLevelInfo;
class CMaceChain;
class CMaceSprite;
class CPlayerShip;
class CSequence;
class CSplashPlayer;
class CVirtualFrame;
struct CSpawnAssets;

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

// The effect and shot sequences the game's sprites draw, looked up by name
// once: the set-up fills them from the sequence library, tests with their
// own. Null until filled.
enum class GameSequence : uint32_t {
    HugeMine = 0,
    LargeGore,
    SmallGore,
    LargeFire,
    WormShot,
    SmallFire,
    GoodiePickUpPuff,
    SeedShot,
    // The player's ship, a set of headings.
    Ship,
    // The rack over the ship while it holds the mace.
    MaceHook,
    DeathWormSegment,
    DeathWormTail,
    // The charge dots along a mace; the chains look it up by name on first
    // need when the set-up has not.
    MaceActiveDot,
};
constexpr uint32_t kGameSequenceCount = 13;

// The game's fonts, taken at set-up; null until filled.
enum class GameFont : uint32_t {
    Ocr = 0,
    Small,
    Win,
    Sell,
    ArialBlack24,
};
constexpr uint32_t kGameFontCount = 5;

// What the game object asks of its parts still to come (the level flow,
// the ship's own class). The skeleton answers through these; tests fill
// them in. Each one empty does nothing and answers null (or false).
struct CGameStandIns {
    // HasRoomForBadGuy: whether the bad guys number fewer than the current
    // wave's "MAX BAD GUYS".
    std::function<bool()> m_HasRoomForBadGuy;
    // The ship takes a hit from the sprite.
    std::function<void(CGameSprite* ship, CGameSprite* from)> m_ShipHit;
    // PlaceAtFreeSpot (sprite, backdrop): a random place where the sprite
    // overlaps nothing.
    std::function<void(CGameSprite*, bool)> m_PlaceAtFreeSpot;
    // CreditsAutopilot (seconds, thrust vector, heading): the credits run's
    // steering in place of the player's controls.
    std::function<void(float, CFPoint&, float&)> m_CreditsAutopilot;
};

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
    static constexpr float kRespawnPauseSeconds = 2.0f;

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
    // The ship as the player's ship; null when it is some other sprite.
    CPlayerShip* GetPlayerShip() const { return m_pPlayerShip; }
    // While set, the ship is out of play (away through a gate or waiting to
    // reappear): nothing hits it and enemies do not look for it. The
    // player's ship keeps the flag itself; other sprites keep it here.
    void SetShipProtected(bool value) { m_bShipProtected = value ? 1 : 0; }
    bool IsShipProtected() const;
    // The exit gate, owned, and whether it is open; null until one is made.
    void SetExitGate(CGameSprite* gate);
    CGameSprite* GetExitGate() const { return m_pExitGate.get(); }
    void SetExitGateOpen(bool open) { m_bExitGateOpen = open ? 1 : 0; }
    bool IsExitGateOpen() const { return m_bExitGateOpen != 0; }
    CSequence* GetGameSequence(GameSequence id) const { return m_GameSequences[uint32_t(id)]; }
    void SetGameSequence(GameSequence id, CSequence* sequence) { m_GameSequences[uint32_t(id)] = sequence; }
    CFont* GetGameFont(GameFont id) const { return m_GameFonts[uint32_t(id)]; }
    void SetGameFont(GameFont id, CFont* font) { m_GameFonts[uint32_t(id)] = font; }

    // An effect sprite playing sequence once at rate frames per tick at
    // (x, y) in the effect list, with sound played there; nothing for a
    // null sequence.
    void SpawnEffect(float x, float y, CSequence* sequence, float rate, CAudio* sound);
    void SpawnEffectAt(CGameSprite* sprite, CSequence* sequence, float rate, CAudio* sound);

    // --- the factories (game/levels/) ---------------------------------------------------------
    // The enemy factory: an enemy of the kind (0 Electro Drone .. 7 Defense
    // Drone) for the difficulty, made untouchable for a while when
    // materialise is set and put at a free spot when place is set, appended
    // to the enemy list. Null, with nothing made, when there is no room for
    // a bad guy or the kind is 8 or more.
    CEnemySprite* CreateEnemy(uint32_t kind, bool materialise, bool place);
    // Still, spinning debris of the kind (0 "Rock 1" .. 7 "Rock Junk 3") at
    // a free spot, appended to the debris list; null for a kind of 8 or more.
    CEnemySprite* CreateDebris(uint32_t kind);
    // A goody of the kind (0 extra life .. 10 shield) at a free spot,
    // appended to the goody list; null for 11 or more (the mace has a
    // factory of its own).
    CGoodySprite* CreateGoody(uint32_t kind);
    // A mace ball in the goody list. With a chain (one the ship let go of,
    // owned by the ball from then on) the ball cannot be picked up for 2 s;
    // without one it gets a new chain of the level's "MACE LENGTH". At the
    // source sprite, moving with it, when one is given; else at a free spot.
    CMaceSprite* CreateMace(CMaceChain* chain, CGameSprite* source);
    // The player's companion drone at the ship, firing the shot sequence,
    // appended to the player-shot list; it hunts debris instead of enemies
    // while the credits autopilot flies.
    CEnemySprite* CreateCompanionDrone(CSequence* shot);
    // One update's spawning by the level's waves: the next wave taken over
    // when due, and by chance an enemy of the current wave's kinds. Nothing
    // while the title timer runs (call it before the step counts the title
    // down) or on a kill-them-all level whose exit gate is open.
    void SpawnWaveEnemies(float seconds);
    // The sequences and sounds the factories give their sprites: looked up
    // by name on first need, unless set before.
    const CSpawnAssets& GetSpawnAssets();
    void SetSpawnAssets(const CSpawnAssets& assets);

    // Through the stand-ins (see CGameStandIns); without one the sprite
    // stays where it is, there is no room for a bad guy and the autopilot
    // neither steers nor thrusts.
    void PlaceAtFreeSpot(CGameSprite* sprite, bool backdrop);
    bool HasRoomForBadGuy();
    void CreditsAutopilot(float seconds, CFPoint& thrust, float& heading);
    CGameStandIns& StandIns() { return m_StandIns; }
    // The sprites of the enemy list that carry the bad-guy marker.
    uint32_t CountBadGuys();

    // --- what hits do (the collision callbacks: sprite, other, argument) --------------------------
    // The sprite loses the other's damage; above 0 it plays its hurt sound,
    // otherwise it is destroyed.
    static void DamageEnemy(CGameSprite* sprite, CGameSprite* other, void* argument);
    // The sprite is finished; its list deletes it.
    static void DestroySprite(CGameSprite* sprite, CGameSprite* other, void* argument);
    // The ship takes the hit of the shot.
    static void OnShipHitByShot(CGameSprite* ship, CGameSprite* shot, void* argument);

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
    void SetAlwaysThrust(bool value) { m_bAlwaysThrust = value ? 1 : 0; }
    // The "Show Mouse Cursor" setting: the desktop's pointer over the game
    // while the ship flies.
    bool IsShowMouseCursor() const { return m_bShowMouseCursor != 0; }
    void SetShowMouseCursor(bool value) { m_bShowMouseCursor = value ? 1 : 0; }
    // The credits run flies the ship.
    bool IsAutopilot() const { return m_bAutopilot != 0; }
    void SetAutopilot(bool value) { m_bAutopilot = value ? 1 : 0; }
    // A typed cheat code was used: nothing of this game is recorded.
    bool IsCheated() const { return m_bCheated != 0; }
    void SetCheated(bool value) { m_bCheated = value ? 1 : 0; }
    // Seconds of the level's title still to run (3 at a level start).
    float GetTitleTimer() const { return m_TitleTimer; }
    void SetTitleTimer(float seconds) { m_TitleTimer = seconds; }
    uint32_t GetLevelNumber() const { return m_LevelNumber; }
    void SetLevelNumber(uint32_t level) { m_LevelNumber = level; }
    // Seconds after the last life went until the game returns to the menu.
    float GetGameOverTimer() const { return m_GameOverTimer; }
    void SetGameOverTimer(float seconds) { m_GameOverTimer = seconds; }
    // Two seconds without the ship after it was destroyed.
    void StartRespawnPause() { m_RespawnPause = kRespawnPauseSeconds; }
    float GetRespawnPause() const { return m_RespawnPause; }
    void SetRespawnPause(float seconds) { m_RespawnPause = seconds; }
    // How long the ship has held mines without dropping one.
    float GetMinesUnusedTime() const { return m_MinesUnusedTime; }
    void SetMinesUnusedTime(float seconds) { m_MinesUnusedTime = seconds; }
    // The level-1 hints: the thrust hint has been shown, and the EZT
    // voice-over has been played in this game.
    bool WasThrustHintShown() const { return m_bThrustHintShown != 0; }
    void SetThrustHintShown(bool value) { m_bThrustHintShown = value ? 1 : 0; }
    bool WasResourceVoiceOverPlayed() const { return m_bResourceVoiceOverPlayed != 0; }
    void SetResourceVoiceOverPlayed(bool value) { m_bResourceVoiceOverPlayed = value ? 1 : 0; }
    // The rules of the level being played; empty (every weight 0) until a
    // level is read into it.
    CLevelInfo& GetLevelInfo() const { return *m_pLevelInfo; }

private:
    std::unique_ptr<CVirtualFrame> m_pPlayfield;
    std::unique_ptr<CGameSprite> m_pShip;
    CPlayerShip* m_pPlayerShip = nullptr;
    std::unique_ptr<CGameSprite> m_pExitGate;
    std::array<CSequence*, kGameSequenceCount> m_GameSequences {};
    std::array<CFont*, kGameFontCount> m_GameFonts {};
    std::unique_ptr<CSpawnAssets> m_pSpawnAssets;
    CGameStandIns m_StandIns;
    uint8_t m_bShipProtected = 0;
    uint8_t m_bExitGateOpen = 0;
    CFrameInterface* m_pTargetFrame = nullptr;
    std::unique_ptr<CLevelInfo> m_pLevelInfo;
    std::array<CSpriteList, kSpriteListCount> m_SpriteLists;
    uint32_t m_UpdateCount = 1;
    float m_LevelClock = 1.0f;
    uint32_t m_Difficulty = kNoDifficulty;
    uint8_t m_bAlwaysThrust = 0;
    uint8_t m_bShowMouseCursor = 1;
    uint8_t m_bAutopilot = 0;
    uint8_t m_bCheated = 0;
    float m_TitleTimer = 0.0f;
    uint8_t m_bThrustHintShown = 0;
    uint8_t m_bResourceVoiceOverPlayed = 0;
    uint32_t m_LevelNumber = 1;
    float m_GameOverTimer = 0.0f;
    float m_RespawnPause = 0.0f;
    float m_MinesUnusedTime = 0.0f;
    // Set while the game is taken down: sprites dying then leave no effects.
    bool m_bTearingDown = false;
};

// The game pointer: the game object while one exists, else null.
CDrovaGame* GetDrovaGame();
