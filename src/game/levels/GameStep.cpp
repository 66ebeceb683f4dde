// The game step: every fixed update of a level runs the clocks and the
// title, the waves, the lists, the gates, the ship, the collision passes in
// their fixed order, the maces, the goal and the view. A sprite destroyed by
// one pass is finished and no longer collides in the passes after it.
#include "app/GameBaseServices.h"
#include "foundation/math/Random.h"
#include "game/audio/Audio.h"
#include "game/audio/AudioList.h"
#include "game/audio/VoiceOverQueue.h"
#include "game/core/DrovaGame.h"
#include "game/enemies/TargetCache.h"
#include "game/enemies/ZapList.h"
#include "game/frontend/HudNotice.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/MaceSprite.h"
#include "game/sprites/ChainLink.h"
#include "game/sprites/CollisionBounds.h"
#include "game/sprites/DeathWormSprite.h"
#include "game/sprites/EntryGate.h"
#include "game/sprites/ExitGate.h"
#include "game/sprites/GoodySprite.h"
#include "game/sprites/MaceChain.h"
#include "game/sprites/PlayerControls.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/ShipControls.h"
#include "game/sprites/WorldBounds.h"
#include "game/stats/GameStats.h"
#include "game/world/VirtualFrame.h"
#include "sound/SoundDevice.h"
#include "ui/fonts/Font.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/ScreenWindow.h"

namespace {

// A stream of the title lines fades in over a third of a second.
constexpr float kTitleFadeSeconds = 1.0f / 3.0f;
// Seconds from the start of the title until its second line begins to fade in.
constexpr float kSecondLineDelay = 1.5f;
// The lookalike fleet's reward levels.
constexpr uint32_t kFleetLevelA = 21;
constexpr uint32_t kFleetLevelB = 42;
constexpr uint32_t kFleetSize = 25;
constexpr float kFleetHealth = 350.0f;

using Callback = CSpriteList::HitCallback;

// The order the lists update in; the backdrop is never updated.
constexpr SpriteListId kUpdateOrder[] = { SpriteListId::Ezt, SpriteListId::EnemyShots, SpriteListId::Enemies,
    SpriteListId::Debris, SpriteListId::Goodies, SpriteListId::Effects, SpriteListId::Trails,
    SpriteListId::PlayerShots, SpriteListId::MineExplosions, SpriteListId::Mines };

// One collision pass between two lists. m_A is the callback for the sprites of m_First and m_B the
// one for those of m_Other; null leaves that side unharmed.
struct ListPass {
    SpriteListId m_First;
    SpriteListId m_Other;
    Callback m_A;
    Callback m_B;
};

// The player's shots and drones against what they meet.
const ListPass kPlayerShotPasses[] = {
    { SpriteListId::PlayerShots, SpriteListId::EnemyShots, &CDrovaGame::DamageSprite, &CDrovaGame::DamageSprite },
    { SpriteListId::Enemies, SpriteListId::PlayerShots, &CDrovaGame::DamageEnemy, &CDrovaGame::DamageSprite },
    { SpriteListId::PlayerShots, SpriteListId::Debris, &CDrovaGame::DamageSprite, &CDrovaGame::DamageEnemy },
    { SpriteListId::PlayerShots, SpriteListId::Mines, &CDrovaGame::DamageSprite, &CDrovaGame::DestroySpriteAtOnce },
};

// Mines, mine explosions and enemy shots against the rest. Mine explosions
// hurt what they touch and take nothing.
const ListPass kFurtherPasses[] = {
    { SpriteListId::Enemies, SpriteListId::Mines, &CDrovaGame::DamageEnemy, &CDrovaGame::DestroySpriteAtOnce },
    { SpriteListId::Mines, SpriteListId::Debris, &CDrovaGame::DestroySpriteAtOnce, &CDrovaGame::DamageEnemy },
    { SpriteListId::MineExplosions, SpriteListId::EnemyShots, nullptr, &CDrovaGame::DamageSprite },
    { SpriteListId::Enemies, SpriteListId::MineExplosions, &CDrovaGame::DamageEnemy, nullptr },
    { SpriteListId::MineExplosions, SpriteListId::Debris, nullptr, &CDrovaGame::DamageEnemy },
    { SpriteListId::MineExplosions, SpriteListId::Mines, nullptr, &CDrovaGame::DestroySpriteAtOnce },
    { SpriteListId::EnemyShots, SpriteListId::Debris, &CDrovaGame::DamageSprite, &CDrovaGame::DamageEnemy },
};

// A mace lying on the playfield and not yet destroyed.
CMaceSprite* LiveMace(CGameSprite* sprite)
{
    // The cast gives null for the other goodies, and a finished mace is turned away so that it
    // neither swings nor blows up again.
    auto* mace = dynamic_cast<CMaceSprite*>(sprite);
    return mace && !mace->IsFinished() ? mace : nullptr;
}

} // namespace

// Runs one fixed update: the front end if the menu is up, then either the tally or a game step. An
// update whose step ended early, or that ends the credits run, returns before it is counted.
void CDrovaGame::UpdateGame(float seconds)
{
    // Cleared on every update, so the title and the goal must set the fade again for as long as
    // they want it.
    m_Fade = 0.0f;
    m_bStepEnded = 0;
    // Answers of the target search refer to sprites of the last update.
    ClearTargetCache();
    m_pVoiceOverQueue->Update();
    CKeyboardState* keys = GetKeyboardState();
    const CScreenWindow* root = GetRootWindow();
    bool play = true;
    // If the front end leaves menu mode here, play starts within this same update.
    if (m_bMenuMode) {
        UpdateFrontEnd();
        play = !m_bMenuMode;
    }
    // An open child window holds the level still, though the update is still counted.
    if (play && root && root->HasChildren())
        play = false;
    if (play) {
        if (!m_bAutopilot) {
            // Escape does nothing while the tally is running.
            if (keys->WasKeyPressedWithModifiers(kKeyEscape) && !(m_TallyTimer > 0.0f)) {
                GetSoundDevice().StopAllSounds();
                if (m_TestHooks.m_OpenConfigMenu)
                    m_TestHooks.m_OpenConfigMenu();
            }
            if (keys->WasKeyPressedWithModifiers(kKeyF1)) {
                GetSoundDevice().StopAllSounds();
                if (m_TestHooks.m_OpenHelpWindow)
                    m_TestHooks.m_OpenHelpWindow();
            }
            // The press the controls' last poll found, on whichever pass
            // polled them (the ship's control behaviour or the game update).
            if (m_pPlayerShip && m_pPlayerShip->GetControls()->IsPressed(uint32_t(ShipControl::Pause)))
                PauseDuringPlay();
        }
        // The tally takes the place of the step, so the level stands still beneath it.
        if (m_TallyTimer > 0.0f) {
            UpdateTally(seconds);
        } else {
            Step(seconds);
            if (m_bStepEnded)
                return;
        }
        if (m_bAutopilot && IsAnyInputPending()) {
            EndCreditsRun();
            return;
        }
        // Play only gets here with menu mode off at its start, so the mode was entered during this
        // update and the level's sounds must stop.
        if (m_bMenuMode)
            GetSoundDevice().StopAllSounds();
    }
    ++m_UpdateCount;
}

// Moves everything first and collides afterwards. The order decides who still takes part: what one
// pass destroys is out of the later ones.
void CDrovaGame::Step(float seconds)
{
    // The lists by their index into the block, without a checked lookup for
    // each of the step's forty or so passes over them.
    CSpriteList* const lists = m_SpriteLists.data();
    auto list = [lists](SpriteListId id) -> CSpriteList& { return lists[uint32_t(id)]; };
    StepClocksAndTitle(seconds);
    ClearZapList();
    for (SpriteListId id : kUpdateOrder)
        list(id).UpdateAll(seconds);
    if (m_pExitJumpGate)
        m_pExitJumpGate->Update(seconds);
    // Asked once the lists and the exit gate have run; if the step was ended, the ship, the
    // collisions and the goal are left out.
    if (m_bStepEnded)
        return;
    if (m_pEntryGate)
        m_pEntryGate->Update(seconds);
    m_pEztCounterIcon->Update(seconds);
    // The ship collides before the shot passes, so an enemy touching it still does its damage even
    // if a shot would destroy that enemy in this same step.
    StepShip(seconds);
    for (const ListPass& pass : kPlayerShotPasses)
        list(pass.m_First)
            .CollideWithList(pass.m_A, nullptr, &list(pass.m_Other), pass.m_B, nullptr);
    // The maces swing after the player's shots, so an enemy already shot down in this step costs
    // them no charge.
    StepMaces();
    for (const ListPass& pass : kFurtherPasses)
        list(pass.m_First)
            .CollideWithList(pass.m_A, nullptr, &list(pass.m_Other), pass.m_B, nullptr);
    m_pPickupNotice->Update(seconds);
    // The flag lets this happen once, when the debris list is first found empty, which may be the
    // first step if there was no debris at all.
    if (!m_bDebrisCleared && !list(SpriteListId::Debris).GetHead()) {
        m_bDebrisCleared = 1;
        if (m_LevelNumber == kFleetLevelA || m_LevelNumber == kFleetLevelB)
            LaunchLookalikeFleet();
    }
    // Checked after all collisions, so the last kill or pickup counts in the step in which it
    // happens.
    StepGoal(seconds);
    if (m_bStepEnded)
        return;
    if (m_bAutopilot) {
        UpdateCreditsCamera();
        return;
    }
    if (m_pPlayfield && m_pShip)
        m_pPlayfield->CenterOn(m_pShip->GetPositionValue().x, m_pShip->GetPositionValue().y);
}

void CDrovaGame::StepClocksAndTitle(float seconds)
{
    m_LevelClock += seconds;
    if (m_bGameRecordOpen)
        m_pGameRecord->m_SecondsPlayed += seconds;
    // The sound waits until the level clock reaches one second. The flag is cleared even when no
    // such sound is found, so the lookup is not repeated.
    if (m_bNewLevelShield && m_LevelClock >= 1.0f) {
        if (CAudio* shield = GetAudioList().GetAtByName("New Level Shield"))
            shield->PlayWithDefaults();
        m_bNewLevelShield = 0;
    }
    // Read before the title is stepped, so the first wave call comes in the update after the title
    // ends. On a kill-them-all level the waves stop once the exit gate is open, while other levels
    // keep spawning.
    const bool titleRunning = m_TitleTimer > 0.0f;
    if (titleRunning)
        StepTitle(seconds);
    else if (!(m_pLevelInfo->m_KillThemAll && m_bExitGateOpen))
        SpawnWaveEnemies(seconds);
}

void CDrovaGame::StepTitle(float seconds)
{
    const CFont* ocr = GetGameFont(GameFont::Ocr);
    // Without the font the size is 0 and both lines come to rest at position 0.
    const float points = ocr ? ocr->GetPointSize() : 0.0f;
    // Taken from the timer before it is lowered, so the first update of a full timer sees 0 and
    // starts wholly black.
    const float elapsed = kTitleSeconds - m_TitleTimer;
    TitleLine& first = m_TitleLines[0];
    TitleLine& second = m_TitleLines[1];
    // Moves a line down to its end position and holds it there. The speed is added, so it has to
    // be negative for the line to arrive; a line already at or below its end stays put.
    auto slide = [seconds](TitleLine& line, float end) {
        if (line.m_Position > end) {
            const float position = line.m_Position + line.m_Speed * seconds;
            line.m_Position = position > end ? position : end;
        }
    };
    if (elapsed < kSecondLineDelay) {
        if (elapsed < kTitleFadeSeconds) {
            // Three times the seconds reaches 1 after a third of a second: at 0.2 s the line is at
            // 0.6 and the black at 0.4.
            first.m_Opacity = elapsed * 3.0f;
            // The level fades in from black under the first line.
            m_Fade = 1.0f - first.m_Opacity;
        } else {
            first.m_Opacity = 1.0f;
            slide(first, points);
        }
    } else {
        // The second line repeats the same fade and slide on its own clock, and rests one line
        // size further on.
        const float t = elapsed - kSecondLineDelay;
        if (t < kTitleFadeSeconds) {
            second.m_Opacity = t * 3.0f;
        } else {
            second.m_Opacity = 1.0f;
            slide(second, 2.0f * points);
        }
    }
    m_TitleTimer = m_TitleTimer - seconds > 0.0f ? m_TitleTimer - seconds : 0.0f;
    // Any input cuts the title short. Either way both lines jump to their resting places, at 12
    // and 24 for a 12 point font, and the zero timer lets the waves and the entry gate go ahead.
    if (m_TitleTimer == 0.0f || IsAnyInputPending()) {
        first = { points, first.m_Speed, 1.0f };
        second = { 2.0f * points, second.m_Speed, 1.0f };
        m_TitleTimer = 0.0f;
    }
}

// A chain of early returns: the respawn pause, then the game-over countdown, then the wait for the
// entry gate. Only a ship past all three is updated and collided.
void CDrovaGame::StepShip(float seconds)
{
    // The pause holds back the whole of this method, the game-over countdown included.
    if (m_RespawnPause > 0.0f) {
        m_RespawnPause = m_RespawnPause - seconds > 0.0f ? m_RespawnPause - seconds : 0.0f;
        return;
    }
    CGameSprite* ship = m_pShip.get();
    if (!ship)
        return;
    // Without a player ship object there are no lives to run out, so the ship counts as having
    // some.
    const bool hasLives = !m_pPlayerShip || m_pPlayerShip->GetLives() > 0;
    if (!hasLives) {
        // A timer already at zero is passed over, so ReturnToMenu is called only in the step that
        // brings it to zero.
        if (m_GameOverTimer != 0.0f) {
            m_GameOverTimer = m_GameOverTimer - seconds > 0.0f ? m_GameOverTimer - seconds : 0.0f;
            if (m_GameOverTimer == 0.0f)
                ReturnToMenu();
        }
        return;
    }
    const bool entryGateActive = m_pEntryGate && m_pEntryGate->IsGateActive();
    if (m_pPlayerShip && !entryGateActive && !m_pPlayerShip->IsAlive()) {
        // A dead ship with lives left waits for the title to end before the gate is started. While
        // the gate is active the outer test fails, so the ship is updated again below.
        if (m_TitleTimer == 0.0f && m_pEntryGate)
            m_pEntryGate->Start(1);
        return;
    }
    ship->Update(seconds);
    // Protection keeps enemies, debris and enemy shots off the ship, but it can still pick things
    // up.
    if (!IsShipProtected()) {
        CollideEnemiesWithShip(SpriteListId::Enemies);
        CollideEnemiesWithShip(SpriteListId::Debris);
        GetSpriteList(SpriteListId::EnemyShots)
            .CollideWithSprite(&DamageSprite, nullptr, ship, &OnShipHitByShot, nullptr, false);
    }
    GetSpriteList(SpriteListId::Ezt).CollideWithSprite(&DestroySprite, nullptr, ship, &OnEZTPickedUp, nullptr, false);
    GetSpriteList(SpriteListId::Goodies)
        .CollideWithSprite(&DestroySprite, nullptr, ship, &OnGoodyPickedUp, nullptr, false);
}

// Does by hand what a list pass would do, to leave out distant sprites cheaply and to count a
// worm's body as part of the worm.
void CDrovaGame::CollideEnemiesWithShip(SpriteListId id)
{
    CGameSprite* ship = m_pShip.get();
    // The ship's bounds, taken again after each hit; a pair whose bounds do
    // not meet cannot collide.
    CRect bounds;
    const auto takeBounds = [&] { return ship && ship->IsTouchable() && ship->GetCollisionBoundsAskedAbout(bounds); };
    bool bounded = takeBounds();
    const CRect& world = GetWorldBounds();
    CFrameUnionCache unions;
    for (CGameSprite* s = GetSpriteList(id).GetHead(); s; s = s->GetNextInList()) {
        if (!s->IsActive())
            continue;
        CRect reach;
        CRect own;
        // The tests run from coarse to fine: the box fetched for the sprite's whole sequence, then
        // the sprite's own box, and only then CollidesWith.
        const bool near = bounded && s->IsTouchable() && unions.Get(s->GetSequence(), reach)
            && CollisionBoundsMeet(reach, s->GetRoundedPosition(), bounds, ship->GetRoundedPosition(), world)
            && s->GetCollisionBoundsAsked(own)
            && CollisionBoundsMeet(own, s->GetRoundedPosition(), bounds, ship->GetRoundedPosition(), world);
        bool hit = near && s->CollidesWith(&GetListHitPoint(), ship, &GetSpriteHitPoint());
        // A worm touches with its whole body: the link that touches gives
        // the blow's direction.
        auto* worm = dynamic_cast<CDeathWormSprite*>(s);
        // The body is tried even when the boxes above did not meet, since its links may lie well
        // away from the head.
        if (!hit && worm && worm->CollidesWithBody(ship)) {
            worm->GetBody().CollideWithSprite(nullptr, nullptr, ship, nullptr, nullptr, true);
            hit = true;
        }
        if (!hit)
            continue;
        DamageEnemy(s, ship, nullptr);
        OnShipHitByEnemy(ship, s, nullptr);
        // A hit may change the ship's box or make it untouchable. Once this is false, only a
        // worm's body can still hit in the rest of the loop.
        bounded = takeBounds();
    }
}

// Collides a chain with enemy shots, enemies and debris, and answers whether its charges are used
// up.
bool CDrovaGame::SwingMace(CMaceChain& chain)
{
    CSpriteList& enemies = GetSpriteList(SpriteListId::Enemies);
    CSpriteList& shots = GetSpriteList(SpriteListId::EnemyShots);
    const uint32_t before = enemies.GetLiveCount() + shots.GetLiveCount();
    chain.CollideWithList(nullptr, nullptr, &shots, &DamageSprite, nullptr);
    chain.CollideWithList(nullptr, nullptr, &enemies, &DamageEnemy, nullptr);
    chain.CollideWithList(nullptr, nullptr, &GetSpriteList(SpriteListId::Debris), &DamageEnemy, nullptr);
    const uint32_t after = enemies.GetLiveCount() + shots.GetLiveCount();
    // The drop in live enemies and shots is the price: 12 before and 9 after costs three charges.
    // Debris is hit as well but is not in the count, so it costs nothing.
    chain.m_Charges -= int32_t(before - after);
    return chain.m_Charges <= 0;
}

// Swings the ship's mace and every mace on the playfield first, and only then sets off the blasts,
// so that all of them get their swing in the step in which one breaks.
void CDrovaGame::StepMaces()
{
    bool broke = false;
    if (m_pPlayerShip && m_pPlayerShip->GetMace() && SwingMace(*m_pPlayerShip->GetMace())) {
        m_pPlayerShip->ReleaseMace();
        broke = true;
    }
    // The loop does not stop at the first broken mace, as the others still have to collide in this
    // step.
    for (CGameSprite* s = GetSpriteList(SpriteListId::Goodies).GetHead(); s; s = s->GetNextInList()) {
        CMaceSprite* mace = LiveMace(s);
        if (mace && mace->GetChain() && SwingMace(*mace->GetChain()))
            broke = true;
    }
    if (!broke)
        return;
    // One broken mace sets off every mace lying on the playfield.
    CAudio* blast = GetAudioList().GetAtByName("Big Missile Explode");
    // Null without a player ship; the other links' effects are then asked for with no sequence.
    CSequence* linkBlast
        = m_pPlayerShip ? m_pPlayerShip->GetSequences().Get(ShipSequence::DefaultShotExplode) : nullptr;
    CSequence* endBlast = GetGameSequence(GameSequence::SmallFire);
    for (CGameSprite* s = GetSpriteList(SpriteListId::Goodies).GetHead(); s; s = s->GetNextInList()) {
        CMaceSprite* mace = LiveMace(s);
        if (!mace)
            continue;
        mace->m_pDeathAudio = blast;
        if (CMaceChain* chain = mace->GetChain()) {
            // The tail link gets the fire effect and the others the shot explosion. They are
            // spawned while the links still stand in place, before the mace is destroyed below.
            for (CGameSprite* link = chain->GetHead(); link; link = link->GetNextInList())
                SpawnEffectAt(link, link == chain->GetTail() ? endBlast : linkBlast, 1.0f, nullptr);
        }
        DestroySprite(s, nullptr, nullptr);
    }
}

// Checks the one goal that applies, in a fixed order: killing everything, then the clock, then
// collecting every EZT. A met goal or an open gate ends the checks for good.
void CDrovaGame::StepGoal(float seconds)
{
    if (m_bGoalMet || m_bExitGateOpen)
        return;
    CLevelInfo& info = *m_pLevelInfo;
    bool met = false;
    if (info.m_KillThemAll) {
        met = !HasBadGuy();
    } else if (info.m_TimeLeft > 0.0f) {
        // Blacks out the last half second: 0.25 s left gives a fade of 0.5.
        if (info.m_TimeLeft < 0.5f)
            m_Fade = 1.0f - 2.0f * info.m_TimeLeft;
        // The clock stands still while the ship is out of play.
        if (!IsShipProtected())
            info.m_TimeLeft -= seconds;
        // Running out of time leads straight to the tally, without setting the goal flag or
        // starting the exit gate here.
        if (!(info.m_TimeLeft > 0.0f)) {
            m_TallyTimer = 0.0f;
            UpdateTally(0.0f);
        }
        return;
    } else if (!m_bAutopilot) {
        // Met when the EZT list is empty. On autopilot this goal is not checked, so the credits
        // run cannot complete a level this way.
        met = !GetSpriteList(SpriteListId::Ezt).GetHead();
    }
    if (!met)
        return;
    // Set before the rest, so the voice-over, the record and the gate start happen once.
    m_bGoalMet = 1;
    m_pVoiceOverQueue->Play(info.m_LastEztVoiceOver);
    // The level after this one is recorded, held at kLastLevel.
    RecordLevelReached(m_LevelNumber + 1 < kLastLevel ? m_LevelNumber + 1 : kLastLevel);
    // The gate keeps the open flag from now on.
    if (m_pExitJumpGate)
        m_pExitJumpGate->Start(1);
}

// Turns companion drones into copies of the ship by giving them its sequence and other sounds,
// then scatters them over the world.
void CDrovaGame::LaunchLookalikeFleet()
{
    CSequence* shot = m_pPlayerShip ? m_pPlayerShip->GetSequences().Get(ShipSequence::SpreadGunShot) : nullptr;
    CAudio* fire = GetAudioList().GetAtByName("Fire Spread Gun");
    CAudio* death = GetAudioList().GetAtByName("Player Killed");
    const uint32_t width = m_pPlayfield ? uint32_t(m_pPlayfield->GetWidth()) : kWorldWidth;
    const uint32_t height = m_pPlayfield ? uint32_t(m_pPlayfield->GetHeight()) : kWorldHeight;
    for (uint32_t i = 0; i < kFleetSize; ++i) {
        CEnemySprite* drone = CreateCompanionDrone(shot);
        // A drone that could not be made is skipped, so the fleet may be smaller than kFleetSize.
        if (!drone)
            continue;
        drone->m_pFireAudio = fire;
        drone->m_pDeathAudio = death;
        drone->SetSequence(GetGameSequence(GameSequence::Ship));
        drone->SetEndEffect(GetGameSequence(GameSequence::LargeGore));
        const float x = float(GameRandom.GetInt(width));
        const float y = float(GameRandom.GetInt(height));
        // Any random spot will do: no overlap is tested, unlike in PlaceAtFreeSpot.
        drone->SetPosition(x, y);
        // Replaces whatever health the drone was created with; no difficulty scaling is applied
        // here.
        drone->m_Health = kFleetHealth;
    }
}
