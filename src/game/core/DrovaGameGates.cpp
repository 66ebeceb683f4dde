// What the jump gates ask of the game: the ship's arrival, the first hint,
// and the ends of a level and of the credits run. The tally and the credits
// run answer through the stand-ins until the parts that own them arrive.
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

void CDrovaGame::BeginTally()
{
    if (m_StandIns.m_BeginTally)
        m_StandIns.m_BeginTally();
}

void CDrovaGame::EndCreditsRun()
{
    if (m_StandIns.m_EndCreditsRun)
        m_StandIns.m_EndCreditsRun();
}
