// How StartGame gets its game object. The game layer sits above the
// framework, so it registers its factory (normally its CreateGameObject) from
// a static initialiser; tests install an override of their own.
#pragma once

class CGameBase;

using GameObjectFactory = CGameBase* (*)();

// The game's own factory; the last registration wins.
void RegisterGameObjectFactory(GameObjectFactory factory);

// Tests; null removes the override again.
void SetGameObjectFactoryOverride(GameObjectFactory factory);

// Builds the game through the override, else the registered factory. Null
// when neither exists (a build without a game).
CGameBase* BuildGameObject();
