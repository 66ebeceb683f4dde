// CDrovaGame: the shooter's game object, the one CGameBase of the process.
// It owns the playfield, the eleven sprite lists, the ship and the level
// records, and holds the running state that the game's other parts read and
// write.
//
// Its parts, by file: the set-up that loads the game's data behind the
// splash (DrovaGameSetUp.cpp), the update and draw (DrovaGameUpdate.cpp),
// the game step with its collision passes and the tally
// (levels/GameStep.cpp, levels/LevelTally.cpp), what hits do and what
// goodies give (levels/CollisionOutcomes.cpp, levels/GoodyGifts.cpp), a
// level's start and end (levels/LevelStart.cpp, levels/LevelBackdrop.cpp,
// levels/FreeSpot.cpp, levels/LevelEnd.cpp), the factories that populate a
// level (levels/: enemies, debris, goodies, maces, companion drones and the
// waves' spawning), what the gates ask of it (DrovaGameGates.cpp), what
// the game draws itself with the credits run (frontend/: the heads-up
// display, the level's overlays and the world, the tally), the front end
// with its menu screen and in-game menus (DrovaGameFrontEnd.cpp), the
// game's keys and typed codes (DrovaGameKeys.cpp), the screenshot
// (DrovaGameScreenshot.cpp) and the help window F1 opens
// (DrovaGameMenuCalls.cpp). Tests reach in through its test hooks
// (CGameTestHooks).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/GameBase.h"
#include "foundation/math/Point.h"
#include "foundation/math/Color.h"
#include "game/core/WorldSequences.h"
#include "game/sprites/SpriteList.h"

class CAudio;
class CCreditsRun;
class CEnemySprite;
class CFont;
class CFrameInterface;
class CGameSprite;
class CEntryGate;
class CFreeSpotIndex;
class CExitGate;
class CGameStats;
class CGoodySprite;
class CHudGauge;
class CHudNotice;
class CHudPictures;
class CJWindow;
class CLevelInfo;
class CSkinTheme;
class CStats;
class CVoiceOverQueue;
class CMaceChain;
class CMaceSprite;
class CPlayerShip;
class CRadarFrame;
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
    // The help window's pictures, one frame per page.
    HelpPanes,
};
constexpr uint32_t kGameSequenceCount = 14;

// The game's fonts, taken at set-up; null until filled.
enum class GameFont : uint32_t {
    Ocr = 0,
    Small,
    Win,
    Sell,
    ArialBlack24,
};
constexpr uint32_t kGameFontCount = 5;

// Where tests put their own code in the game's place.
struct CGameTestHooks {
    // For tests only: a hit on a sprite of the ship's list that is not the
    // player's ship (the game itself puts only the player's ship there).
    // Empty: such a hit does nothing.
    std::function<void(CGameSprite* ship, CGameSprite* from)> m_ShipHit;

    // The windows the game opens by itself: the config menu on Escape, the
    // help on F1, the pause menu on the Pause control or when the game loses
    // the focus. The game fills them with its own at construction; a test
    // may put others in their place.
    std::function<void()> m_OpenConfigMenu;
    std::function<void()> m_OpenHelpWindow;
    std::function<void()> m_OpenPauseMenu;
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
    // Levels 1 to 101; level 0 is the credits run.
    static constexpr uint32_t kLastLevel = 101;
    static constexpr float kTallySeconds = 5.0f;
    static constexpr float kTitleSeconds = 3.0f;
    // The shield's gift of a goody and of a finished level, and its cap.
    static constexpr float kShieldGift = 83.0f;
    static constexpr float kMaxShield = 500.0f;
    // How many tries a sprite gets to find a free spot.
    static constexpr uint32_t kFreeSpotTries = 1000;
    static constexpr uint32_t kBackdropSprites = 300;
    // The most EZT, start enemies, debris or goodies a level places.
    static constexpr uint32_t kMaxPlacedCount = 500;
    static constexpr uint32_t kMaxMaceLength = 200;

    // The engine start-up with the game's steps and start-up track, then the
    // game's own state; becomes the game pointer.
    explicit CDrovaGame(CSplashPlayer* splash);
    // The playfield, the ship and the level's rules go first, then the lists
    // from the last to the first, deleting their sprites, then the engine.
    ~CDrovaGame() override;

    // The set-up (DrovaGameSetUp.cpp): every library and every name the
    // game uses, behind the splash; "/exit" ends the process with 0 before
    // the menus.
    void Initialise(CSplashPlayer* splash) override;
    // The set-up's first step: the game's own libraries (audio events,
    // general objects, sequences, whose names must differ) registered, once
    // per process.
    static void RegisterLibraries();
    // The game update (UpdateGame), timed as "Drova_Update".
    void Update(float seconds) override;
    // The game, the F10 screenshot and the cursor into the target frame,
    // timed as "Drova_Draw"; presented when the target is the screen.
    bool Draw() override;
    void OnResize(const CRect& rect) override;
    void OnScreenModeChanged() override;
    // Losing the focus during play asks for the pause menu, once.
    bool OnActivate(bool active) override;
    // The Pause control and the lost focus: during play (not in menu mode,
    // no window open) a running tally ends, the sounds stop and the pause
    // menu opens.
    void PauseDuringPlay();
    // Draws again unless the menus run.
    virtual void Redraw();
    // The picture of the game into the target frame: the menus, the tally
    // or the playfield with the heads-up display, then the fade.
    void DrawGame();
    bool IsSetUpDone() const { return m_bSetUpDone != 0; }
    float GetLevelTime() override { return m_LevelClock; }
    float GetGameTime() override { return GetLevelTime(); }
    bool IsMenuAboutToOpen() override { return false; }
    // While a game menu window is registered as open (SetOpenMenu).
    bool IsMenuOpen() override { return m_pOpenMenu != nullptr; }
    void SetOpenMenu(CJWindow* menu) { m_pOpenMenu = menu; }
    void ClearOpenMenu() { m_pOpenMenu = nullptr; }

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
    // The game starts, stops, updates and draws it when it is a CExitGate
    // (tests may give a plain sprite to be searched for).
    void SetExitGate(CGameSprite* gate);
    CGameSprite* GetExitGate() const { return m_pExitGate.get(); }
    CExitGate* GetExitJumpGate() const { return m_pExitJumpGate; }
    void SetExitGateOpen(bool open) { m_bExitGateOpen = open ? 1 : 0; }
    bool IsExitGateOpen() const { return m_bExitGateOpen != 0; }
    // The entry gate, owned; null until one is made.
    void SetEntryGate(CEntryGate* gate);
    CEntryGate* GetEntryGate() const { return m_pEntryGate.get(); }
    // The heads-up display's pickup notice and shield gauge, owned.
    CHudNotice& GetPickupNotice() const { return *m_pPickupNotice; }
    CHudGauge& GetShieldGauge() const { return *m_pShieldGauge; }
    // The radar, owned; the blip callbacks plot into it. Null until one is
    // made.
    void SetRadar(CRadarFrame* radar);
    CRadarFrame* GetRadar() const { return m_pRadar.get(); }
    CSequence* GetGameSequence(GameSequence id) const { return m_GameSequences[uint32_t(id)]; }
    void SetGameSequence(GameSequence id, CSequence* sequence) { m_GameSequences[uint32_t(id)] = sequence; }
    CSequence* GetWorldSequence(WorldSequence id) const { return m_WorldSequences[uint32_t(id)]; }
    void SetWorldSequence(WorldSequence id, CSequence* sequence) { m_WorldSequences[uint32_t(id)] = sequence; }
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

    // The credits run's steering in place of the player's controls: the
    // thrust vector and the heading (frontend/CreditsAutopilot.cpp).
    void CreditsAutopilot(float seconds, CFPoint& thrust, float& heading);
    CGameTestHooks& TestHooks() { return m_TestHooks; }

    // --- what the gates ask of the level flow (DrovaGameGates.cpp) --------------------------------
    // The ship comes out of the entry gate: the player's ship starts its
    // respawn fade and is in play.
    void StartRespawnFade();
    // The entry gate has let the ship out: the level-1 thrust hint may show,
    // fading in from nothing.
    void ShowThrustHint();
    // The ship has flown into the exit gate during the credits run, or the
    // player cut the run short: back to the menu, unless the run is in its
    // first second (frontend/CreditsRunFlow.cpp).
    void EndCreditsRun();
    // The sprites of the enemy list that carry the bad-guy marker.
    uint32_t CountBadGuys();
    // CountBadGuys() > 0, stopping at the first.
    bool HasBadGuy();
    // Fewer bad guys than the current wave's "MAX BAD GUYS"; never without
    // a wave.
    bool HasRoomForBadGuy();

    // --- what hits do (the collision callbacks: sprite, other, argument; CollisionOutcomes.cpp) ---
    // Destroyed with all that follows: a drop (a goody, or a mace), the
    // points to the ship, the death sound, the explosions; then finished.
    static void DestroySprite(CGameSprite* sprite, CGameSprite* other, void* argument);
    // The sprite loses the other's damage and is destroyed at 0 or below.
    static void DamageSprite(CGameSprite* sprite, CGameSprite* other, void* argument);
    // Destroyed on any contact (mines).
    static void DestroySpriteAtOnce(CGameSprite* sprite, CGameSprite* other, void* argument);
    // As DamageSprite; a survivor plays its hurt sound, and a Harvester on
    // level 3 may bring its voice-over.
    static void DamageEnemy(CGameSprite* sprite, CGameSprite* other, void* argument);
    // The ship bounces off what rammed it and takes the hit.
    static void OnShipHitByEnemy(CGameSprite* ship, CGameSprite* enemy, void* argument);
    // The ship takes the hit of the shot.
    static void OnShipHitByShot(CGameSprite* ship, CGameSprite* shot, void* argument);
    // The gift of the goody's kind (GoodyGifts.cpp).
    static void OnGoodyPickedUp(CGameSprite* ship, CGameSprite* goody, void* argument);
    // The crystal is taken: notice, sound, one more EZT carried.
    static void OnEZTPickedUp(CGameSprite* ship, CGameSprite* ezt, void* argument);
    // Whether a mace ball lies on the playfield.
    bool IsMaceOnField();

    // --- the game's parts of the update --------------------------------------------------------
    // One fixed update of the game: the front end, the windows' keys, the
    // tally or a step (GameStep.cpp).
    void UpdateGame(float seconds);
    // One step of the level being played.
    void Step(float seconds);
    // One update of the level-end tally; with 0 seconds and the timer at 0
    // it ends the tally at once (LevelTally.cpp).
    void UpdateTally(float seconds);
    // The debris-cleared reward: 25 drones that look like the ship.
    void LaunchLookalikeFleet();

    // --- a level's start and end (LevelStart.cpp, LevelEnd.cpp) ----------------------------------
    // A new game from the level: the game's record starts, the ship is new.
    void StartNewGame(uint32_t level);
    // Empties the playfield and lays out the level; past the last level the
    // end-game credits open instead and nothing else changes.
    void StartLevel(uint32_t level);
    // 300 backdrop sprites of the level type's set (0 EZT, 1 kill them
    // all, 2 time-out) and its fill colour.
    void BuildLevelBackdrop(uint32_t levelType);
    // A random spot where the sprite overlaps nothing (a backdrop sprite no
    // other backdrop sprite); at most kFreeSpotTries tries, after which a
    // backdrop sprite answers false (leave it out) and any other one stays
    // at the last spot tried. True without a sprite or a playfield.
    bool PlaceAtFreeSpot(CGameSprite* sprite, bool backdrop);
    // Around the lay-out of a level, whose sprites are each placed before
    // they join their list and stay where they were put while it lasts: the
    // free-spot search keeps the sprites placed so far sorted by place
    // (FreeSpotIndex.h) instead of trying every spot against all of them.
    void BeginLayOut();
    void EndLayOut();
    // The player's profile reaches the level (not during the credits run or
    // after a typed code); saved.
    void RecordLevelReached(uint32_t level);
    // The ship has flown into the exit gate: the level's tally begins.
    void BeginTally();
    // Back to the front end, once; the game's record is kept when a game was
    // running.
    void ReturnToMenu();
    void LeaveMenuMode() { m_bMenuMode = 0; }
    bool IsMenuMode() const { return m_bMenuMode != 0; }
    // The end-game credits were closed: the game ends.
    void OnCompletedGameCreditsClosed();
    // The game's record: started by StartNewGame, counted by the level
    // flow, kept by ReturnToMenu (and after the last level's credits).
    const CGameStats& GetGameRecord() const { return *m_pGameRecord; }
    // The statistics the level flow writes: the process's ("Stats.dat")
    // unless a test gives others.
    CStats& GetStats() const;
    void SetStats(CStats* stats) { m_pStats = stats; }
    // The level list: the level files that read at set-up, by number; null
    // for a number whose file did not read (and outside 1..101).
    CLevelInfo* GetListedLevel(uint32_t level) const;
    // Reads every level file into the list.
    void ReadLevelList();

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
    uint32_t GetLevelNumber() const { return m_LevelNumber; }
    void SetLevelNumber(uint32_t level) { m_LevelNumber = level; }
    // Seconds after the last life went until the game returns to the menu.
    float GetGameOverTimer() const { return m_GameOverTimer; }
    void SetGameOverTimer(float seconds) { m_GameOverTimer = seconds; }
    // Two seconds without the ship after it was destroyed; a ship lost
    // counts into the game's record.
    void StartRespawnPause();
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
    CVoiceOverQueue& GetVoiceOverQueue() const { return *m_pVoiceOverQueue; }
    // The level's goal is met (the exit gate opened).
    bool IsGoalMet() const { return m_bGoalMet != 0; }
    bool WasMaceGiven() const { return m_bMaceGiven != 0; }
    void SetMaceGiven(bool value) { m_bMaceGiven = value ? 1 : 0; }
    bool WasLevel3VoiceOverPlayed() const { return m_bLevel3VoiceOverPlayed != 0; }
    bool IsDebrisCleared() const { return m_bDebrisCleared != 0; }
    // Seconds left of the level-end tally; 0 while none runs.
    float GetTallyTimer() const { return m_TallyTimer; }
    void SetTallyTimer(float seconds) { m_TallyTimer = seconds; }
    // Seconds of the level's title still to run (3 at a level start and at
    // the tally's).
    float GetTitleTimer() const { return m_TitleTimer; }
    void SetTitleTimer(float seconds) { m_TitleTimer = seconds; }
    // The two title lines: start position, speed and opacity of each.
    struct TitleLine {
        float m_Position = 0.0f;
        float m_Speed = 0.0f;
        float m_Opacity = 0.0f;
    };
    const TitleLine& GetTitleLine(uint32_t index) const { return m_TitleLines[index & 1]; }
    CGameSprite& GetEztCounterIcon() const { return *m_pEztCounterIcon; }
    // The darkness of the black over the game, 0..1; cleared every update.
    float GetFade() const { return m_Fade; }
    // "New Level Shield" is due when the level clock reaches 1 s.
    bool IsNewLevelShieldDue() const { return m_bNewLevelShield != 0; }
    // Set by a step that changed the level: the rest of it is skipped.
    bool HasStepEnded() const { return m_bStepEnded != 0; }
    void EndStep() { m_bStepEnded = 1; }
    bool WasThrustHintDismissed() const { return m_bThrustHintDismissed != 0; }
    void SetThrustHintDismissed(bool value) { m_bThrustHintDismissed = value ? 1 : 0; }
    // The thrust hint's opacity, 0..1.
    float GetHintOpacity() const { return m_HintOpacity; }
    void SetHintOpacity(float opacity) { m_HintOpacity = opacity; }
    // Seconds without input while the main menu is open.
    float GetIdleTimer() const { return m_IdleTimer; }
    void ResetIdleTimer() { m_IdleTimer = 0.0f; }
    // The playfield's fill colour (alpha 255); the target is filled at once.
    void SetFillColour(uint32_t red, uint32_t green, uint32_t blue);
    const CColor& GetFillColour() const { return m_FillColour; }

    // --- what the game draws itself (game/frontend/): the heads-up display, ---------------------
    // the level's overlays over the world drawn in its order, the tally, and the
    // credits run with its autopilot (CreditsAutopilot), camera and credits.
    // The pictures of those screens, each looked up by name once.
    CHudPictures& GetHudPictures() const { return *m_pHudPictures; }
    // Over the target frame; nothing while the autopilot flies.
    void DrawHUD();
    void DrawWeaponPanel(int32_t bottomOffset);
    void DrawEZTCounter(int32_t x, int32_t y);
    void DrawBadGuyCounter(int32_t x, int32_t y);
    // One frame of the level: the world and the HUD (not before the level
    // clock has moved), the pointer, the Escape line, the hints, the countdown.
    void DrawLevelOverlays();
    // Onto the playfield, from the backdrop up.
    void DrawWorld();
    void DrawTally();
    void DrawTallyEZTCounter(int32_t x, int32_t y);
    CCreditsRun& GetCreditsRun() const { return *m_pCreditsRun; }
    // From the menu: level 0 at Normal under the autopilot.
    void StartCreditsRun();
    void UpdateCreditsCamera();
    // A destroyed sprite's drop during the run shows part of the credit.
    void RecordCreditKill(CGameSprite* sprite);
    // The current credit, then the previous one, onto the playfield.
    void DrawCredits();

    // --- what the front end's windows call (DrovaGameMenuCalls.cpp) ----------------------------
    // F1 during play: every sound stops and the help window opens, modal,
    // over the root window.
    void OpenHelpWindow();

private:
    // The game's record goes to the statistics, once; completed when the
    // last level's credits closed.
    void KeepGameRecord(bool completed);
    // Set-up steps (DrovaGameSetUp.cpp).
    void LoadGameLibraries();
    void LookUpFontsAndCursors();
    // The world sequence at the index of the set-up's order, into the game
    // or into the factories' assets.
    void LookUpWorldSequence(uint32_t index, CSpawnAssets& assets);
    // The parts of a step, in their order (GameStep.cpp).
    void StepClocksAndTitle(float seconds);
    void StepTitle(float seconds);
    void StepShip(float seconds);
    // The list against the ship, a Death Worm with its whole body.
    void CollideEnemiesWithShip(SpriteListId id);
    // The chain's hits on enemy shots, enemies and debris use up its
    // charges; whether it broke.
    bool SwingMace(CMaceChain& chain);
    void StepMaces();
    void StepGoal(float seconds);

    std::unique_ptr<CVirtualFrame> m_pPlayfield;
    std::unique_ptr<CGameSprite> m_pShip;
    CPlayerShip* m_pPlayerShip = nullptr;
    std::unique_ptr<CGameSprite> m_pExitGate;
    CExitGate* m_pExitJumpGate = nullptr;
    std::unique_ptr<CEntryGate> m_pEntryGate;
    std::unique_ptr<CRadarFrame> m_pRadar;
    std::unique_ptr<CHudNotice> m_pPickupNotice;
    std::unique_ptr<CHudGauge> m_pShieldGauge;
    std::array<CSequence*, kGameSequenceCount> m_GameSequences {};
    std::array<CSequence*, kWorldSequenceCount> m_WorldSequences {};
    std::array<CFont*, kGameFontCount> m_GameFonts {};
    std::unique_ptr<CSpawnAssets> m_pSpawnAssets;
    CGameTestHooks m_TestHooks;
    // The heads-up EZT counter's animated icon.
    std::unique_ptr<CGameSprite> m_pEztCounterIcon;
    std::unique_ptr<CVoiceOverQueue> m_pVoiceOverQueue;
    std::array<std::unique_ptr<CLevelInfo>, kLastLevel> m_LevelList;
    std::unique_ptr<CGameStats> m_pGameRecord;
    CStats* m_pStats = nullptr;
    CJWindow* m_pOpenMenu = nullptr;
    CSkinTheme* m_pTheme = nullptr;
    uint8_t m_bSetUpDone = 0;
    CColor m_FillColour { 0, 0, 0, 255 };
    uint8_t m_bCheated = 0;
    uint8_t m_bMenuMode = 0;
    uint8_t m_bGoalMet = 0;
    uint8_t m_bMaceGiven = 0;
    uint8_t m_bLevel3VoiceOverPlayed = 0;
    uint8_t m_bDebrisCleared = 0;
    uint8_t m_bNewLevelShield = 0;
    uint8_t m_bStepEnded = 0;
    uint8_t m_bThrustHintDismissed = 0;
    // A game runs whose record is still to be kept.
    uint8_t m_bGameRecordOpen = 0;
    // The first level of a game whose free-spot search gave up is noted.
    uint8_t m_bFreeSpotGaveUp = 0;
    // Between BeginLayOut and EndLayOut; the indexes of the solid lists and
    // of the backdrop are made on first use.
    uint8_t m_bLayingOut = 0;
    std::unique_ptr<CFreeSpotIndex> m_pFreeSpotIndexes[2];
    float m_TallyTimer = 0.0f;
    float m_TitleTimer = 0.0f;
    std::array<TitleLine, 2> m_TitleLines {};
    float m_Fade = 0.0f;
    float m_HintOpacity = 0.0f;
    float m_IdleTimer = 0.0f;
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
    uint8_t m_bThrustHintShown = 0;
    uint8_t m_bResourceVoiceOverPlayed = 0;
    uint32_t m_LevelNumber = 1;
    float m_GameOverTimer = 0.0f;
    float m_RespawnPause = 0.0f;
    float m_MinesUnusedTime = 0.0f;
    // Set while the game is taken down: sprites dying then leave no effects.
    bool m_bTearingDown = false;

    // What the game draws itself (game/frontend/).
    std::unique_ptr<CHudPictures> m_pHudPictures;
    std::unique_ptr<CCreditsRun> m_pCreditsRun;

public:
    // --- the front end and the game's keys (DrovaGameFrontEnd.cpp, DrovaGameKeys.cpp, -------------
    // --- DrovaGameScreenshot.cpp) -----------------------------------------------------------------
    static constexpr float kMainMenuIdleSeconds = 30.0f;
    static constexpr const char* kScreenshotPattern = "Screen Shot %02d.TGA";
    // The typed codes.
    static constexpr const char* kBigCannonsCode = "Big Cannons";
    static constexpr const char* kKeepArmoursCode = "Keep Armours";
    static constexpr const char* kBoltCode = "Bolt";
    static constexpr const char* kRealTimeCode = "QRX";
    static constexpr const char* kPerformanceLineCode = "VTK";

    // The development features (the game editor, the typed codes) are on
    // unless a mounted archive holds "Credits.txt", as a packaged release's
    // does; asked once, whatever the feature's name.
    bool IsFeatureEnabled(const char* name) override;
    // F6 opens the game editor while the features are on. Never takes the
    // character.
    bool OnCharacterTyped(uint32_t character) override;
    // The five typed codes, into the process's registry (once per process).
    void RegisterTypedCodes();
    // F10 pressed since the last look, and seen up before: a screenshot.
    // True when one was taken.
    bool TakeScreenshotOnKey();
    // The game drawn once more into a frame of the screen's size and written
    // as the first free name of the pattern (one number) in the program
    // folder; the file's name then shows for 2 s. Nothing while a
    // screenshot is being drawn.
    void TakeScreenshot(const char* pattern);
    // Alpha 255 in every pixel of a 32-bit frame; other frames stay.
    static void MakeAlphaOpaque(CFrameInterface* frame);
    // Menu mode's update: a main menu on the root window whenever none is
    // open (the old one's state goes with it), and the open one closed once
    // it was left alone in front for 30 s.
    void UpdateFrontEnd();
    // The menu screen into the target frame: "MenuBackground", the lights,
    // the version line at the bottom right, the windows, the message.
    void DrawMenuScreen();
    // Escape, and the Pause control or the lost focus during play: the
    // config and pause menus, modal over the root window.
    void OpenConfigMenu();
    void OpenPauseMenu();
    // A mouse button held, or a key pressed (which is taken).
    bool IsAnyInputPending();
    void CopyFillColour(CColor& out) const { out = m_FillColour; }

private:
    uint8_t m_bFeaturesChecked = 0;
    uint8_t m_bFeaturesEnabled = 1;
    uint8_t m_bTakingScreenshot = 0;
    uint8_t m_bScreenshotKeyHeld = 0;
};

// The game pointer: the game object while one exists, else null.
CDrovaGame* GetDrovaGame();

// What StartGame builds (GameObject.cpp registers it with the framework):
// the game object with a splash player, which it shows during the set-up and
// lets go afterwards, set up.
CGameBase* CreateGameObject();
