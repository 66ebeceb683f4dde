/*
 * Looks the game up on each call, so the answer follows its lifetime.
 */
#include "game/frontend/ProfileStats.h"

#include "game/core/DrovaGame.h"
#include "game/stats/Stats.h"

CStats& GetProfileStats()
{
    if (CDrovaGame* game = GetDrovaGame())
        return game->GetStats();
    return GetStats();
}
