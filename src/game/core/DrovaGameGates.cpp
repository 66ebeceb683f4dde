// What the jump gates ask of the game: the ship's arrival and the first
// hint. (The tally the exit gate begins is the level flow's, LevelEnd.cpp;
// the end of the credits run is the run's, frontend/CreditsRunFlow.cpp.)
#include "game/core/DrovaGame.h"

#include "game/sprites/PlayerShip.h"

void CDrovaGame::StartRespawnFade()
{
    if (m_pPlayerShip)
        m_pPlayerShip->StartRespawnFade();
}

void CDrovaGame::ShowThrustHint()
{
    m_bThrustHintShown = 1;
    m_HintOpacity = 0.0f;
}
