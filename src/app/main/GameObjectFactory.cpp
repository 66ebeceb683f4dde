/*
 * Picks the factory that builds the game; both pointers are constant-initialised, so a
 * registration from another file's static initialiser survives start-up.
 */
#include "app/main/GameObjectFactory.h"

namespace {
GameObjectFactory g_registered = nullptr;
GameObjectFactory g_override = nullptr;
}  // namespace

void RegisterGameObjectFactory(GameObjectFactory factory)
{
    g_registered = factory;
}

void SetGameObjectFactoryOverride(GameObjectFactory factory)
{
    g_override = factory;
}

CGameBase* BuildGameObject()
{
    if (g_override)
        return g_override();
    return g_registered ? g_registered() : nullptr;
}
