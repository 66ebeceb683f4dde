#include "game/core/DrovaGame.h"

#include "app/TypedCodeRegistry.h"
#include "foundation/system/IniSettings.h"
#include "game/enemies/TargetCache.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/SpawnAssets.h"
#include "game/sprites/GameSprite.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/WorldBounds.h"
#include "game/world/VirtualFrame.h"
#include "ui/fonts/FontBitmap.h"

namespace {

CDrovaGame* g_pGame = nullptr;

} // namespace

CDrovaGame* GetDrovaGame()
{
    return g_pGame;
}

CDrovaGame::CDrovaGame(CSplashPlayer* splash)
    : CGameBase(kMinimumStep, kFixedStep, kMaximumStep, splash, "Mystery.wav", nullptr)
    , m_pLevelInfo(std::make_unique<CLevelInfo>())
{
    // Bitmap fonts are read from the data by class name.
    CFontBitmap::SGetClassInfo();
    const CIniSection& options = GetOptionsIniSection();
    m_bAlwaysThrust = ReadIniInt(options.m_Path, "Controls", "Always Thrust", 0) != 0 ? 1 : 0;
    g_pGame = this;
    // Whatever an earlier game left in the search's cache points at its sprites.
    ClearTargetCache();
    if (CTypedCodeRegistry* codes = GetTypedCodeRegistry())
        codes->Enable();
}

CDrovaGame::~CDrovaGame()
{
    m_bTearingDown = true;
    m_pPlayfield.reset();
    m_pPlayerShip = nullptr;
    m_pShip.reset();
    m_pExitGate.reset();
    m_pLevelInfo.reset();
    for (uint32_t i = kSpriteListCount; i-- > 0;)
        m_SpriteLists[i].DeleteAll();
    ClearTargetCache();
    ResetWorldBounds();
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
    m_pPlayfield = std::make_unique<CVirtualFrame>(kWorldWidth, kWorldHeight, target);
    GetWorldBounds() = CRect { 0, 0, kWorldWidth, kWorldHeight };
}

void CDrovaGame::SetShip(CGameSprite* ship)
{
    // The old ship may be the search's cached answer.
    ClearTargetCache();
    m_pPlayerShip = nullptr;
    m_pShip.reset(ship);
    m_pPlayerShip = dynamic_cast<CPlayerShip*>(ship);
}

bool CDrovaGame::IsShipProtected() const
{
    return m_pPlayerShip ? m_pPlayerShip->IsProtected() : m_bShipProtected != 0;
}

void CDrovaGame::SetExitGate(CGameSprite* gate)
{
    ClearTargetCache();
    m_pExitGate.reset(gate);
}
