// The ship's weapons: firing the guns of the gun table, dropping mines,
// switching, picking the best loaded weapon, taking ammunition and mines
// in, and holding and letting go of the mace.
//
// The barrels: a trigger fires from where the ship will be a moment later,
// 25 pixels ahead of it, from a pair of barrels 21 pixels to either side.
#include <cmath>

#include "foundation/math/FastMath.h"
#include "game/audio/AudioList.h"
#include "game/core/DrovaGame.h"
#include "game/enemies/ChaseAI.h"
#include "game/enemies/MineAI.h"
#include "game/enemies/NamedAudio.h"
#include "game/enemies/TargetSelector.h"
#include "game/enemies/TrailAI.h"
#include "game/enemies/WanderAI.h"
#include "game/sprites/AnimationAI.h"
#include "game/sprites/AuraSprite.h"
#include "game/sprites/ChainLink.h"
#include "game/sprites/MaceChain.h"
#include "game/sprites/PlayerControls.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/ShipControls.h"
#include "game/sprites/ShipGuns.h"
#include "game/sprites/ThrustSprite.h"

namespace {

constexpr float kShotLifetime = 2.0f;
constexpr float kMuzzleAhead = 25.0f;
constexpr float kBarrelSpacing = 21.0f;
// The inner pair of the quad lasers, as a share of the barrel spacing.
constexpr float kQuadInner = 0.7f;
constexpr float kMissileHealth = 10.0f;
constexpr uint32_t kMissileRange = 500;
constexpr float kTrailPuffsPerSecond = 60.0f;
constexpr float kTrailPuffRate = 30.0f;

constexpr float kMineHealth = 40.0f;
constexpr float kMineDamage = 510.0f;
constexpr float kMineDrag = 0.96f;
constexpr float kElectroMineDamage = 210.0f;
constexpr float kElectroMineDrag = 0.97f;
constexpr float kElectroMineLifetime = 3.0f;
constexpr float kElectroMineRange = 245.0f;
constexpr float kElectroMineZapDamage = 20.0f;

// Corrects by one turn at most, so the angle must be less than a turn outside the range. For
// example -0.1 becomes about 6.18.
float KeptInTurn(float angle)
{
    if (angle < 0.0f)
        angle += kTwoPi;
    // Not an else: a tiny negative angle plus a full turn can round to exactly kTwoPi, and this
    // brings it back to 0.
    if (angle >= kTwoPi)
        angle -= kTwoPi;
    return angle;
}

CSpriteList* PlayerShotList()
{
    CDrovaGame* game = GetDrovaGame();
    return game ? &game->GetSpriteList(SpriteListId::PlayerShots) : nullptr;
}

CSequence* GameSequenceOrNull(GameSequence id)
{
    CDrovaGame* game = GetDrovaGame();
    return game ? game->GetGameSequence(id) : nullptr;
}

// Its own behaviour, lifetime and place in the player-shot list.
void Launch(CWorldSprite* shot, bool animated)
{
    // Only shots without heading frames loop their animation; for the others the frame shows the
    // direction, and a running animation would overwrite it.
    if (animated)
        shot->AddBehaviour(new CLoopAnimationAI(1.0f));
    shot->SetLifetime(kShotLifetime, PlayerShotList());
}

} // namespace

// --- firing --------------------------------------------------------------------------------------

void CPlayerShip::Fire(int32_t gun)
{
    // While the mace is held the trigger only lets it go; nothing is fired and no ammunition is
    // spent.
    if (m_pMace) {
        ReleaseMace();
        return;
    }
    // Gun 0 needs no ammunition, here or at the end where the unit is taken off, so there is
    // always something to fire.
    if (gun != 0 && GetAmmunition(gun) == 0)
        return;
    const float a = GetAngle();
    const CFPoint d { std::cos(a), std::sin(a) };
    CFPoint p;
    PredictPosition(kTick, p);
    // The barrels lie along the heading plus a quarter turn. For a ship at angle 0 the muzzle is
    // 25 ahead in x and the barrel offset is 21 in y, so a pair starts at (25, 21) and (25, -21)
    // from the predicted position. Missiles start from that position itself.
    float b = a + kHalfPi;
    if (a >= 3.0f * kHalfPi)
        b -= kTwoPi;
    const CFPoint barrel { kBarrelSpacing * std::cos(b), kBarrelSpacing * std::sin(b) };
    const CFPoint muzzle { p.x + kMuzzleAhead * d.x, p.y + kMuzzleAhead * d.y };
    if (GetShipShot(gun))
        FireShots(gun, muzzle, barrel);
    else if (GetShipMissile(gun))
        FireMissiles(gun, p);
    if (gun == 0)
        return;
    // One unit of ammunition a trigger, however many shots it sent.
    uint32_t& ammunition = m_Ammunition[uint32_t(gun)];
    --ammunition;
    // Only the selected gun running dry changes the selection; emptying another gun through a
    // direct call leaves it alone.
    if (ammunition == 0 && gun == m_Gun)
        SelectBestWeapons();
}

// Fire calls this only for a gun that has a shot entry, which is why the table pointers are used
// without a test.
void CPlayerShip::FireShots(int32_t gun, const CFPoint& muzzle, const CFPoint& barrel)
{
    const ShipShot& spec = *GetShipShot(gun);
    const float a = GetAngle();
    // The pair at muzzle +- spacing x barrel in the direction.
    auto firePair = [&](float direction, float spacing) {
        auto* shot = new CWorldSprite();
        shot->SetSequence(m_Sequences.Get(spec.m_Shot));
        shot->SetEndEffect(m_Sequences.Get(spec.m_Explode));
        shot->m_Health = 1.0f;
        shot->m_Damage = spec.m_Damage;
        // The ship's own velocity is added, so the shots keep their speed relative to a moving
        // ship.
        shot->m_Velocity = { m_Velocity.x + spec.m_Speed * std::cos(direction),
            m_Velocity.y + spec.m_Speed * std::sin(direction) };
        shot->SetDrag(1.0f);
        if (spec.m_bHeadingFrames)
            shot->SetAngle(direction);
        else
            shot->ClearFrameFollowsAngle();
        // The twin is made before either has a behaviour, a lifetime or a list.
        auto* twin = new CWorldSprite();
        twin->CopyStateFrom(*shot);
        // Both positions are set after the copy, so copied state cannot put the twin on its
        // partner's barrel.
        twin->SetPosition(muzzle.x + spacing * barrel.x, muzzle.y + spacing * barrel.y);
        shot->SetPosition(muzzle.x - spacing * barrel.x, muzzle.y - spacing * barrel.y);
        Launch(shot, !spec.m_bHeadingFrames);
        Launch(twin, !spec.m_bHeadingFrames);
    };
    // Pair sends two shots and Spread six, as three pairs turned by -1, 0 and +1 steps. Quad sends
    // four, with barrels at 21 and at 0.7 x 21 = 14.7 to each side. The spread turns only the
    // flight; its pairs all start from the same two barrels.
    switch (spec.m_Pattern) {
    case ShotPattern::Pair:
        firePair(a, 1.0f);
        break;
    case ShotPattern::Spread:
        for (int32_t i = 0; i < 3; ++i)
            firePair(KeptInTurn(a + float(i - 1) * kSpreadStep), 1.0f);
        break;
    case ShotPattern::Quad:
        firePair(a, 1.0f);
        firePair(a, kQuadInner);
        break;
    }
    m_MuzzleFlash.SetSequence(m_Sequences.Get(spec.m_Flash));
    // A count of draws, not a time: DrawAttachments takes one off each time it shows the flash.
    m_MuzzleFlashDraws = kMuzzleFlashDraws;
    const ShipGun& gunSpec = *GetShipGun(gun);
    if (gunSpec.m_FireAudio)
        PlayAudioEventAt(this, gunSpec.m_FireAudio);
    else
        PlayFireSound();
}

// Needs a gun with a missile entry, which Fire has checked. Each missile gets its own chase and
// thrust behaviours, while the end effect and death sound are looked up once and shared by the
// salvo.
void CPlayerShip::FireMissiles(int32_t gun, const CFPoint& from)
{
    const ShipMissile& spec = *GetShipMissile(gun);
    CDrovaGame* game = GetDrovaGame();
    // The salvo of the strongest gun goes for the rocks while the credits
    // autopilot flies.
    const uint32_t targets
        = gun == 6 && game && game->IsAutopilot() ? TargetSelector::kDebris : TargetSelector::kEnemies;
    CAudio* deathAudio = GetAudioList().GetAtByName(spec.m_DeathAudio);
    CSequence* endEffect
        = GameSequenceOrNull(spec.m_bLargeFire ? GameSequence::LargeFire : GameSequence::SmallFire);
    const float a = GetAngle();
    for (uint32_t i = 0; i < spec.m_Count; ++i) {
        // A single missile flies straight ahead. In a salvo missile i is turned by kSalvoStart
        // plus i steps, so the first sits at kSalvoStart and the rest fan out from there.
        const float heading = spec.m_Count > 1 ? KeptInTurn(a + float(i) * kSalvoStep + kSalvoStart) : a;
        auto* missile = new CThrustSprite(m_Sequences.Get(spec.m_Flame), 1);
        missile->SetSequence(m_Sequences.Get(spec.m_Missile));
        missile->SetEndEffect(endEffect);
        missile->m_pDeathAudio = deathAudio;
        missile->m_Health = kMissileHealth;
        missile->m_Damage = spec.m_Damage;
        missile->SetDrag(spec.m_Drag);
        // Starts with just the ship's velocity; the speed of its own comes from the thrust
        // behaviours added below.
        missile->m_Velocity = m_Velocity;
        missile->SetPositionFrom(from);
        missile->SetAngle(heading);
        missile->SetLifetime(kShotLifetime, PlayerShotList());
        missile->AddBehaviour(
            new CTrailAI(m_Sequences.Get(ShipSequence::MissileTrails), kTrailPuffsPerSecond, kTrailPuffRate));
        missile->AddBehaviour(new CChaseAI(spec.m_TurnRate, targets, spec.m_Thrust, kMissileRange));
        missile->AddBehaviour(new CThrustAI(spec.m_Thrust));
    }
    PlayAudioEventAt(this, GetShipGun(gun)->m_FireAudio);
}

// --- mines ---------------------------------------------------------------------------------------

void CPlayerShip::DropMine(uint32_t kind)
{
    if (GetMines(kind) == 0)
        return;
    CDrovaGame* game = GetDrovaGame();
    if (!game)
        return;
    game->SetMinesUnusedTime(0.0f);
    CSpriteList& mines = game->GetSpriteList(SpriteListId::Mines);
    CSequence* endEffect = game->GetGameSequence(GameSequence::SmallFire);
    // Any kind other than the normal mine takes the electro branch.
    if (kind == kNormalMine) {
        auto* mine = new CWorldSprite();
        CSequence* sequence = m_Sequences.Get(ShipSequence::Mine);
        mine->SetSequence(sequence);
        // The mine's frames are its fuse, not headings.
        mine->ClearFrameFollowsAngle();
        mine->SetEndEffect(endEffect);
        mine->SetPositionFrom(GetPositionValue());
        mine->m_Velocity = m_Velocity;
        mine->SetDrag(kMineDrag);
        mine->m_Health = kMineHealth;
        mine->m_Damage = kMineDamage;
        // This mine gets no lifetime and so is added to the list by hand; its end is left to
        // CMineAI, which is given the fuse sequence. The electro mine below is given the list
        // together with its lifetime.
        mines.Add(mine);
        mine->AddBehaviour(new CMineAI(sequence));
    } else {
        auto* mine = new CAuraSprite(m_Sequences.Get(ShipSequence::ElectroMineAura));
        mine->SetSequence(m_Sequences.Get(ShipSequence::ElectroMine));
        mine->ClearFrameFollowsAngle();
        mine->SetEndEffect(endEffect);
        mine->SetPositionFrom(GetPositionValue());
        mine->m_Velocity = m_Velocity;
        mine->SetDrag(kElectroMineDrag);
        mine->m_Health = kMineHealth;
        mine->m_Damage = kElectroMineDamage;
        mine->SetLifetime(kElectroMineLifetime, &mines);
        mine->AddBehaviour(new CLoopAnimationAI(1.0f));
        mine->AddBehaviour(
            new CElectroMineAI(mine, TargetSelector::kEnemies, kElectroMineRange, kElectroMineZapDamage));
    }
    --m_Mines[kind];
    // Looks at the selected kind, which need not be the one just dropped. SelectBestWeapons
    // settles guns as well as mines, so running out of mines can also change the gun.
    if (m_Mines[m_MineType] == 0)
        SelectBestWeapons();
}

// --- switching -----------------------------------------------------------------------------------

void CPlayerShip::RestartRackBlend(CSequence* rack)
{
    // The old rack is saved before it is overwritten, and DrawAttachments then fades it out as the
    // new one comes in. Either may be null and is then not drawn. A switch in the middle of a
    // blend drops the oldest rack at once.
    m_pPreviousRack = m_pRack;
    m_RackBlend = 0.0f;
    m_pRack = rack;
}

void CPlayerShip::SwitchGun(int32_t gun, bool silent)
{
    const ShipGun* spec = GetShipGun(gun);
    if (!spec)
        return;
    // Must come before the comparison with m_Gun, because letting go of the mace selects a gun
    // itself. That inner call finds m_pMace already null and so does not come back here a second
    // time.
    if (m_pMace)
        ReleaseMace();
    if (gun == m_Gun)
        return;
    m_Gun = gun;
    if (!silent)
        PlayAudioEventAt(this, "Switch Guns");
    RestartRackBlend(spec->m_Rack == kNoRack ? nullptr : m_Sequences.Get(ShipSequence(spec->m_Rack)));
    // The repeat timing belongs to the gun, so the fire control has to be set again at each
    // switch.
    m_pControls->SetRepeat(uint32_t(ShipControl::Fire), RepeatMode::Repeat, spec->m_HoldMs, spec->m_TapMs);
}

// The result says whether the gun has ammunition, not whether anything changed: it is also true
// when the gun was already selected.
bool CPlayerShip::SwitchGunIfLoaded(int32_t gun, bool silent)
{
    if (GetAmmunition(gun) == 0)
        return false;
    SwitchGun(gun, silent);
    return true;
}

// Does not look at the count, so a kind with no mines left can be selected.
void CPlayerShip::SwitchMine(uint32_t kind, bool silent)
{
    if (kind > kElectroMine || kind == m_MineType)
        return;
    m_MineType = kind;
    if (!silent)
        PlayAudioEventAt(this, "Switch Mine");
}

void CPlayerShip::SelectBestWeapons()
{
    // With a mace in hand the selection stays on it. ReleaseMace and DeleteMace therefore clear
    // m_pMace before they call this.
    if (m_pMace)
        return;
    // Guns are ranked by index. With only guns 1 and 3 loaded the search stops at 3, and with none
    // loaded it ends at gun 0, which needs no ammunition.
    int32_t best = kGunCount - 1;
    while (best > 0 && m_Ammunition[uint32_t(best)] == 0)
        --best;
    SwitchGun(best, true);
    // Electro mines are preferred. With neither kind left the selected kind stays as it was.
    if (m_Mines[kElectroMine] > 0)
        m_MineType = kElectroMine;
    else if (m_Mines[kNormalMine] > 0)
        m_MineType = kNormalMine;
}

void CPlayerShip::AddAmmunition(int32_t gun, uint32_t count, bool silent)
{
    if (gun <= 0 || gun >= kGunCount)
        return;
    uint32_t& ammunition = m_Ammunition[uint32_t(gun)];
    // Read before the count is added, since afterwards a first pick-up could not be told from a
    // refill. Only the autopilot switches by itself, and only up to a higher gun that was empty; a
    // player keeps the current gun.
    const bool hadNone = ammunition == 0;
    ammunition += count;
    CDrovaGame* game = GetDrovaGame();
    if (game && game->IsAutopilot() && gun > m_Gun && hadNone)
        SwitchGun(gun, silent);
}

void CPlayerShip::AddMines(uint32_t kind, uint32_t count, bool silent)
{
    if (kind > kElectroMine)
        return;
    const bool hadNone = m_Mines[kind] == 0;
    m_Mines[kind] += count;
    CDrovaGame* game = GetDrovaGame();
    const bool autopilotUpgrade = game && game->IsAutopilot() && kind > m_MineType && hadNone;
    // Moves off a kind that has run out, for the player too: with no normal mines selected,
    // picking up three electro mines selects those. If the new mines are of the selected kind, its
    // count is no longer zero and nothing changes.
    if (m_Mines[m_MineType] == 0 || autopilotUpgrade)
        SwitchMine(kind, silent);
}

// --- the mace ------------------------------------------------------------------------------------

void CPlayerShip::AttachMace(CMaceChain* chain)
{
    if (!chain || chain == m_pMace)
        return;
    // Lets go of a mace already held. This has to precede the assignments below, because it
    // selects a gun and restarts the rack blend on its own.
    ReleaseMace();
    m_pMace = chain;
    if (CChainLink* first = chain->GetFirstLink())
        first->SetOwner(this);
    RestartRackBlend(GameSequenceOrNull(GameSequence::MaceHook));
    // Set directly and not through SwitchGun, which would release the mace just attached.
    m_Gun = kMaceGun;
}

// Control of the chain passes from the ship to the ball that CreateMace makes. The pointer is
// cleared first, so nothing called from here still sees the ship holding the mace.
void CPlayerShip::ReleaseMace()
{
    if (!m_pMace)
        return;
    CMaceChain* chain = m_pMace;
    m_pMace = nullptr;
    CDrovaGame* game = GetDrovaGame();
    // The new ball owns the chain; without one nothing does.
    if (!game || !game->CreateMace(chain, this))
        delete chain;
    SelectBestWeapons();
}

// Destroys the chain outright, where ReleaseMace would leave a ball in the world.
void CPlayerShip::DeleteMace()
{
    if (!m_pMace)
        return;
    delete m_pMace;
    m_pMace = nullptr;
    SelectBestWeapons();
}
