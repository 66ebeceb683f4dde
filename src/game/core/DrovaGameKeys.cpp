// The game's own keys and words: the switch that keeps the development
// features (F6's game editor and the typed codes) on unless the data comes
// packaged with its credits, and the five typed codes.
#include "app/TypedCodeRegistry.h"
#include "foundation/files/FileQueries.h"
#include "foundation/text/String.h"
#include "game/core/DrovaGame.h"
#include "game/core/GameEditorHook.h"
#include "game/frontend/GameMessage.h"
#include "game/levels/MaceCode.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/ShipGuns.h"
#include "ui/input/KeyboardState.h"

namespace {

// A packaged release carries its credits inside an archive.
constexpr const char* kReleaseMarker = "Credits.txt";
constexpr float kCodeNameSeconds = 2.0f;
constexpr uint32_t kCodeAmmunition = 20;
constexpr float kCodeHealth = 500.0f;

// The game the code acts on: none while the features are off (codes of an
// earlier game stay registered in the process's registry).
CDrovaGame* GameForCode(const char* name)
{
    CDrovaGame* game = GetDrovaGame();
    if (!game || !game->IsFeatureEnabled("CheatCodes"))
        return nullptr;
    ShowGameMessage(CJString(name), kCodeNameSeconds);
    return game;
}

void OnBigCannonsTyped()
{
    CDrovaGame* game = GameForCode(CDrovaGame::kBigCannonsCode);
    if (!game)
        return;
    game->SetCheated(true);
    CPlayerShip* ship = game->GetPlayerShip();
    if (!ship)
        return;
    for (int32_t gun = 1; gun < kGunCount; ++gun)
        ship->AddAmmunition(gun, kCodeAmmunition, true);
    ship->AddMines(CPlayerShip::kNormalMine, kCodeAmmunition, true);
    ship->AddMines(CPlayerShip::kElectroMine, kCodeAmmunition, true);
}

void OnKeepArmoursTyped()
{
    CDrovaGame* game = GameForCode(CDrovaGame::kKeepArmoursCode);
    if (!game)
        return;
    game->SetCheated(true);
    if (CGameSprite* ship = game->GetShip())
        ship->m_Health = kCodeHealth;
}

void OnBoltTyped()
{
    if (GameForCode(CDrovaGame::kBoltCode))
        OnMaceCodeTyped();
}

void OnRealTimeCodeTyped()
{
    if (CDrovaGame* game = GameForCode(CDrovaGame::kRealTimeCode))
        game->SetRealTime(!game->IsRealTime());
}

void OnPerformanceLineCodeTyped()
{
    if (CDrovaGame* game = GameForCode(CDrovaGame::kPerformanceLineCode))
        game->SetDisplayFps(!game->IsDisplayFps());
}

} // namespace

bool CDrovaGame::IsFeatureEnabled(const char*)
{
    if (!m_bFeaturesChecked) {
        m_bFeaturesChecked = 1;
        if (ArchivesContainFile(kReleaseMarker, 0))
            m_bFeaturesEnabled = 0;
    }
    return m_bFeaturesEnabled != 0;
}

bool CDrovaGame::OnCharacterTyped(uint32_t character)
{
    if (character == kKeyCommandF6 && IsFeatureEnabled("Editor"))
        OpenGameEditor();
    return false;
}

void CDrovaGame::RegisterTypedCodes()
{
    // The registry is the process's and keeps its words: a later game
    // object finds them there.
    static bool s_bRegistered = false;
    CTypedCodeRegistry* codes = GetTypedCodeRegistry();
    if (s_bRegistered || !codes)
        return;
    s_bRegistered = true;
    codes->RegisterFunction(kBigCannonsCode, &OnBigCannonsTyped);
    codes->RegisterFunction(kKeepArmoursCode, &OnKeepArmoursTyped);
    codes->RegisterFunction(kBoltCode, &OnBoltTyped);
    codes->RegisterFunction(kRealTimeCode, &OnRealTimeCodeTyped);
    codes->RegisterFunction(kPerformanceLineCode, &OnPerformanceLineCodeTyped);
}
