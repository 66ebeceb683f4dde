// The game object as the framework builds it at StartGame.
#include "app/SplashPlayer.h"
#include "app/main/GameObjectFactory.h"
#include "game/core/DrovaGame.h"

CGameBase* CreateGameObject()
{
    // The splash player lives only through the set-up: the splashes end
    // before the menus show.
    CSplashPlayer splash;
    auto* game = new CDrovaGame(&splash);
    game->Initialise(&splash);
    return game;
}

namespace {
// The framework sits below the game and cannot name this function: it is
// handed over as the process starts.
const bool g_registered = (RegisterGameObjectFactory(&CreateGameObject), true);
} // namespace
