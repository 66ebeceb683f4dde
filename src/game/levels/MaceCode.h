// The typed code that gives the player a mace: the game counts as cheated
// (nothing of it is recorded) and a new mace lies, chain and all, on the
// ship. The front end registers it with the typed-code registry.
#pragma once

void OnMaceCodeTyped();
