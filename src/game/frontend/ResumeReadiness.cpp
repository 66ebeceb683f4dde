/*
 * A one-way latch polled through Update: the first call that finds thrust up, or no controls to
 * ask, sets it, and later calls return at once.
 */
#include "game/frontend/ResumeReadiness.h"

#include "game/core/DrovaGame.h"
#include "game/sprites/PlayerControls.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/ShipControls.h"

void CResumeReadiness::Update()
{
    if (m_bReady)
        return;
    const CDrovaGame* game = GetDrovaGame();
    const CPlayerShip* ship = game ? game->GetPlayerShip() : nullptr;
    const CPlayerControls* controls = ship ? ship->GetControls() : nullptr;
    if (!controls || !controls->IsPressed(uint32_t(ShipControl::Thrust)))
        m_bReady = 1;
}
