/*
 * Builds and tears down the game object and replaces the main objects it owns, such as the
 * playfield, ship, gates and radar. The constructor publishes the object through a global pointer
 * and the destructor withdraws it. The ship and the exit gate are each held twice, by an owning
 * pointer and by a typed alias that must never outlive it. The target cache also points at
 * sprites, so it is cleared when either is replaced.
 */
#include "game/core/DrovaGame.h"

#include "app/TypedCodeRegistry.h"
#include "foundation/system/IniSettings.h"
#include "game/audio/VoiceOverQueue.h"
#include "game/enemies/TargetCache.h"
#include "game/frontend/MenuLights.h"
#include "game/levels/FreeSpotIndex.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/SpawnAssets.h"
#include "game/frontend/CreditsRun.h"
#include "game/frontend/HudGauge.h"
#include "game/frontend/HudNotice.h"
#include "game/frontend/HudPictures.h"
#include "game/sprites/EntryGate.h"
#include "game/sprites/ExitGate.h"
#include "game/sprites/GameSprite.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/RadarFrame.h"
#include "game/sprites/WorldBounds.h"
#include "game/stats/GameStats.h"
#include "game/world/VirtualFrame.h"
#include "sound/MusicPlayer.h"
#include "ui/fonts/FontBitmap.h"
#include "ui/windows/ToolkitState.h"

namespace {

CDrovaGame* g_pGame = nullptr;

} // namespace

CDrovaGame* GetDrovaGame()
{
    return g_pGame;
}

CDrovaGame::CDrovaGame(CSplashPlayer* splash)
    : CGameBase(kMinimumStep, kFixedStep, kMaximumStep, splash, "Mystery.wav", nullptr)
    , m_pPickupNotice(std::make_unique<CHudNotice>())
    , m_pShieldGauge(std::make_unique<CHudGauge>())
    , m_pEztCounterIcon(std::make_unique<CGameSprite>())
    , m_pVoiceOverQueue(std::make_unique<CVoiceOverQueue>())
    , m_pGameRecord(std::make_unique<CGameStats>())
    , m_pLevelInfo(std::make_unique<CLevelInfo>())
    , m_pHudPictures(std::make_unique<CHudPictures>())
    , m_pCreditsRun(std::make_unique<CCreditsRun>())
{
    // Bitmap fonts are read from the data by class name.
    CFontBitmap::SGetClassInfo();
    const CIniSection& options = GetOptionsIniSection();
    m_bAlwaysThrust = ReadIniInt(options.m_Path, "Controls", "Always Thrust", 0) != 0 ? 1 : 0;
    // Set only now, so the member constructors above still see the earlier game or null.
    g_pGame = this;
    // Whatever an earlier game left in the search's cache points at its sprites.
    ClearTargetCache();
    if (CTypedCodeRegistry* codes = GetTypedCodeRegistry())
        codes->Enable();
    // The hooks capture a plain this and must not be called once the game is gone.
    m_TestHooks.m_OpenConfigMenu = [this] { OpenConfigMenu(); };
    m_TestHooks.m_OpenHelpWindow = [this] { OpenHelpWindow(); };
    m_TestHooks.m_OpenPauseMenu = [this] { OpenPauseMenu(); };
}

CDrovaGame::~CDrovaGame()
{
    // Raised before the first release, so the flag already holds while the members below are
    // destroyed.
    m_bTearingDown = true;
    if (CMusicPlayer* music = GetMusicPlayer())
        music->GetStream().Stop();
    m_pVoiceOverQueue.reset();
    // The exit gate gives the playfield its own target back first.
    m_pExitJumpGate = nullptr;
    m_pExitGate.reset();
    m_pEntryGate.reset();
    m_pPlayfield.reset();
    m_pPlayerShip = nullptr;
    m_pShip.reset();
    m_pLevelInfo.reset();
    m_pShieldGauge.reset();
    m_pRadar.reset();
    m_pPickupNotice.reset();
    // The test comes before the decrement, so the unsigned index runs from the last list down to 0
    // without wrapping in the body.
    for (uint32_t i = kSpriteListCount; i-- > 0;)
        m_SpriteLists[i].DeleteAll();
    for (uint32_t i = kLastLevel; i-- > 0;)
        m_LevelList[i].reset();
    m_pEztCounterIcon.reset();
    // The lights' sequence goes with the libraries.
    ResetMenuLights();
    ClearTargetCache();
    ResetWorldBounds();
    // The theme goes with the libraries the game base disposes of.
    if (m_pTheme && GetDefaultSkinTheme() == m_pTheme)
        SetDefaultSkinTheme(nullptr);
    // A game built later may already have put itself here; its pointer must stay.
    if (g_pGame == this)
        g_pGame = nullptr;
}

void CDrovaGame::SetUpPlayfield(CFrameInterface* target)
{
    m_pTargetFrame = target;
    if (!target) {
        m_pPlayfield.reset();
        return;
    }
    // The new frame is built before the assignment deletes the old one, so both exist for a
    // moment.
    m_pPlayfield = std::make_unique<CVirtualFrame>(kWorldWidth, kWorldHeight, target);
    GetWorldBounds() = CRect { 0, 0, kWorldWidth, kWorldHeight };
}

void CDrovaGame::SetRadar(CRadarFrame* radar)
{
    // Takes ownership and deletes the radar held before; null just removes it. Do not pass the
    // radar already held.
    m_pRadar.reset(radar);
}

void CDrovaGame::SetShip(CGameSprite* ship)
{
    // The old ship may be the search's cached answer.
    ClearTargetCache();
    // Cleared before the old ship is deleted, so nothing its destructor runs can reach it through
    // the alias.
    m_pPlayerShip = nullptr;
    m_pShip.reset(ship);
    // Null when the ship is absent or of another sprite class; IsShipProtected then answers from
    // the plain flag.
    m_pPlayerShip = dynamic_cast<CPlayerShip*>(ship);
}

bool CDrovaGame::IsShipProtected() const
{
    return m_pPlayerShip ? m_pPlayerShip->IsProtected() : m_bShipProtected != 0;
}

void CDrovaGame::SetExitGate(CGameSprite* gate)
{
    // Same order as in SetShip: cache, alias, owner, then the new alias.
    ClearTargetCache();
    m_pExitJumpGate = nullptr;
    m_pExitGate.reset(gate);
    m_pExitJumpGate = dynamic_cast<CExitGate*>(gate);
}

void CDrovaGame::SetEntryGate(CEntryGate* gate)
{
    m_pEntryGate.reset(gate);
}
