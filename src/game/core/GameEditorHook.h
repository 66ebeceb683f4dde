// F6 opens the game's editor window. The editors sit above the game, so
// they install the opener when they start; until then F6 opens nothing.
#pragma once

using GameEditorOpener = void (*)();
// Returns the opener it replaces; null removes it.
GameEditorOpener SetGameEditorOpener(GameEditorOpener opener);
void OpenGameEditor();
