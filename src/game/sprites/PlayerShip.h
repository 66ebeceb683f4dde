// CPlayerShip: the player's craft. One long-lived sprite that the game owns
// and updates and draws apart from its sprite lists. It flies under its
// control behaviour (ShipControlAI.h), carries the player's lives, score and
// EZT, its shield energy (the health; 350 when full), its weapons and an
// attached mace, and draws its thrust flame, gun racks, muzzle flash, shield
// and two direction markers with sprites of its own.
//
// A hit on the shield shows where it came from; a hit with the shield at 0
// destroys the ship (never in Kids Mode), which comes back after the game's
// respawn pause, fading in and protected for its first 2 seconds.
//
// Weapons (PlayerShipWeapons.cpp): the ship always uses its strongest loaded
// gun and its electro mines first.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "game/sprites/EnemySprite.h"
#include "game/sprites/ShipSequences.h"

class CMaceChain;
class CPlayerControls;
class CSound;

class CPlayerShip : public CEnemySprite {
public:
    static constexpr float kFullShield = 350.0f;
    static constexpr float kRamDamage = 200.0f;
    static constexpr uint32_t kStartLives = 3;
    static constexpr uint32_t kMaxLives = 10;
    static constexpr uint32_t kEztPerExtraLife = 50;
    static constexpr float kRespawnSeconds = 2.0f;
    // Of the respawn protection, the time the ship takes to fade in.
    static constexpr float kFadeInSeconds = 0.4f;
    // Both the shield's hit flash and the wait before a break.
    static constexpr float kShieldFlashSeconds = 1.0f / 15.0f;
    // Muzzle-flash draws per shot.
    static constexpr int32_t kMuzzleFlashDraws = 4;
    // The markers show only while their target is farther than this.
    static constexpr float kMarkerDistance = 320.0f;
    // The EZT marker stands this far out along its heading.
    static constexpr float kEztMarkerOffset = 100.0f;
    static constexpr uint32_t kNormalMine = 0;
    static constexpr uint32_t kElectroMine = 1;
    static constexpr uint32_t kStartMines = 10;

    // The ship with the game's "Ship" sequence, its sounds, the controls of
    // player 0, a full shield, 3 lives and gun 0.
    explicit CPlayerShip(const CShipSequences& sequences);
    // Deletes the controls and a held mace; stops the thrust sound.
    ~CPlayerShip() override;

    // The flame and the inner shield, then the ship, faded in while
    // respawning.
    void Draw(CFrameInterface* target) override;
    // The best weapons, the clocks, and while alive the fades, the shield's
    // animation, the flight and the mace; then the markers.
    void Update(float seconds) override;
    // What the game draws over the upper sprite lists: racks, mace chain,
    // muzzle flash and outer shield.
    virtual void DrawAttachments(CFrameInterface* target);

    // --- life and death -------------------------------------------------------------------------
    // Score and delivered EZT 0, 3 lives, a new life.
    void NewGame(int32_t level);
    // Gun 0, a full shield, no ammunition, 10 normal mines, no EZT carried.
    // At creation, a new game and every death.
    void ResetForNewLife();
    // At a level start: with full, placed at a free spot with a held mace
    // laid out along it. The drawn mouse cursor is hidden.
    void Respawn(bool full);
    // Out of the entry gate: alive, protected and fading in for 2 seconds.
    void StartRespawnFade();
    // Still, out of play and protected; shields and flashes off.
    void ResetMotion();
    // Into the exit gate: no thrust, no markers.
    void EnterGate();
    void SetProtected() { m_bProtected = 1; }
    bool IsProtected() const { return m_bProtected != 0; }
    bool IsAlive() const { return m_bAlive != 0; }
    bool IsInGate() const { return m_bInGate != 0; }
    bool AreMarkersShown() const { return m_bMarkersShown != 0; }
    float GetRespawnTimer() const { return m_RespawnTimer; }
    float GetOpacity() const { return m_Opacity; }

    // --- score, lives and EZT -------------------------------------------------------------------
    void AddPoints(int32_t points) { m_Points += points; }
    int32_t GetPoints() const { return m_Points; }
    uint32_t GetLives() const { return m_Lives; }
    // Only while below 10 lives.
    void SetLives(uint32_t lives);
    uint32_t GetEztCarried() const { return m_EztCarried; }
    void AddEztCarried(uint32_t count) { m_EztCarried += count; }
    uint32_t GetEztDelivered() const { return m_EztDelivered; }
    uint32_t GetLivesEarned() const { return m_LivesEarned; }
    float GetLevelTime() const { return m_LevelTime; }
    void SetLevelTime(float seconds) { m_LevelTime = seconds; }
    // Up to n of the carried EZT. Crossing a multiple of 50 gives one extra
    // life however many it crosses, else the tally's tick sounds.
    void DeliverEZT(uint32_t n);

    // --- hits ---------------------------------------------------------------------------------
    // A blow from the sprite: on the shield while it holds, else the end.
    void TakeHit(CGameSprite* other);
    // Rammed: reflected off the contact (the ship's own hit point of the
    // last collision pass) unless already moving away from it, then the hit.
    void Bounce(CGameSprite* other);
    float GetShieldFlashTime() const { return m_ShieldFlashTime; }
    float GetShieldBreakTime() const { return m_ShieldBreakTime; }

    // --- weapons (PlayerShipWeapons.cpp) ------------------------------------------------------
    // One trigger of the gun: shots or missiles in the player-shot list.
    // Releases a held mace instead.
    void Fire(int32_t gun);
    void FireCurrentGun() { Fire(m_Gun); }
    // A mine of the kind into the mine list, when the ship has one.
    void DropMine(uint32_t kind);
    void DropCurrentMine() { DropMine(m_MineType); }
    void SwitchGun(int32_t gun, bool silent);
    bool SwitchGunIfLoaded(int32_t gun, bool silent);
    void SwitchMine(uint32_t kind, bool silent);
    // The highest loaded gun (else 0) and electro mines before normal ones;
    // nothing while the mace is held.
    void SelectBestWeapons();
    void AddAmmunition(int32_t gun, uint32_t count, bool silent);
    void AddMines(uint32_t kind, uint32_t count, bool silent);
    // The ship holds the chain (owning it); a mace held before goes back to
    // the playfield.
    void AttachMace(CMaceChain* chain);
    // The held chain goes back to the playfield on a new ball at the ship.
    void ReleaseMace();
    // The held chain is gone, without a ball (the credits run starts clean).
    void DeleteMace();
    CMaceChain* GetMace() const { return m_pMace; }
    int32_t GetGun() const { return m_Gun; }
    uint32_t GetMineType() const { return m_MineType; }
    uint32_t GetAmmunition(int32_t gun) const;
    uint32_t GetMines(uint32_t kind) const { return kind < 2 ? m_Mines[kind] : 0; }
    float GetRackBlend() const { return m_RackBlend; }
    CSequence* GetRack() const { return m_pRack; }
    CSequence* GetPreviousRack() const { return m_pPreviousRack; }
    int32_t GetMuzzleFlashDraws() const { return m_MuzzleFlashDraws; }
    // The fire sound at the ship.
    void PlayFireSound();

    // --- markers ------------------------------------------------------------------------------
    // The arrows toward the nearest EZT (or the open exit gate) and enemy,
    // when they are far; on level 1 a caption tells what the first one is.
    void DrawMarkers(CFrameInterface* target);

    // --- flight (for the control behaviour) ---------------------------------------------------
    CPlayerControls* GetControls() const { return m_pControls.get(); }
    void SetThrustLevel(float level) { m_ThrustLevel = level; }
    float GetThrustLevel() const { return m_ThrustLevel; }
    uint32_t GetThrustFrame() const { return m_ThrustFrame; }
    // "Thrust.wav" of the sound list; null when it has none.
    CSound* GetThrustSound() const { return m_pThrustSound; }

    // The embedded sprites, for the drawing's checks.
    CWorldSprite& GetEztMarker() { return m_EztMarker; }
    CWorldSprite& GetEnemyMarker() { return m_EnemyMarker; }
    CGameSprite& GetShieldOver() { return m_ShieldOver; }
    CGameSprite& GetShieldUnder() { return m_ShieldUnder; }
    const CShipSequences& GetSequences() const { return m_Sequences; }

private:
    void UpdateAlive(float seconds);
    void UpdateShield(float seconds);
    void UpdateMarkers(float seconds);
    void ShowShieldHit(float direction);
    void Die();
    void StopThrustSound();
    void DrawRack(CFrameInterface* target, CSequence* rack);
    // The ship's residual turn in radians.
    float GetResidualAngle() const;

    // Weapons.
    void FireShots(int32_t gun, const CFPoint& muzzle, const CFPoint& barrel);
    void FireMissiles(int32_t gun, const CFPoint& from);
    void RestartRackBlend(CSequence* rack);

    CShipSequences m_Sequences;
    std::unique_ptr<CPlayerControls> m_pControls;
    CMaceChain* m_pMace = nullptr;
    int32_t m_Points = 0;
    uint8_t m_bInGate = 0;
    uint8_t m_bProtected = 0;
    uint8_t m_bAlive = 0;
    float m_RespawnTimer = 0.0f;
    uint8_t m_bMarkersShown = 0;
    CWorldSprite m_EztMarker;
    CWorldSprite m_EnemyMarker;
    CGameSprite m_ThrustFlame;
    CGameSprite m_GunRack;
    CGameSprite m_MuzzleFlash;
    CGameSprite m_ShieldOver;
    CGameSprite m_ShieldUnder;
    uint32_t m_ThrustFrame = 0;
    uint32_t m_Lives = kStartLives;
    uint32_t m_EztCarried = 0;
    uint32_t m_LivesEarned = 0;
    float m_LevelTime = 0.0f;
    uint32_t m_EztDelivered = 0;
    CSound* m_pThrustSound = nullptr;
    std::array<uint32_t, 2> m_Mines {};
    uint32_t m_MineType = kNormalMine;
    std::array<uint32_t, 7> m_Ammunition {};
    int32_t m_Gun = 0;
    float m_RackBlend = 1.0f;
    CSequence* m_pRack = nullptr;
    CSequence* m_pPreviousRack = nullptr;
    int32_t m_MuzzleFlashDraws = 0;
    float m_ShieldFlashTime = 0.0f;
    float m_ShieldBreakTime = 0.0f;
    float m_ThrustLevel = 0.0f;
    float m_Opacity = 1.0f;
};
