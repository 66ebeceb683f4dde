/*
 * Keeps one process-wide opener pointer; opening calls it, or does nothing while it is null.
 */
#include "game/core/GameEditorHook.h"

namespace {

GameEditorOpener g_Opener = nullptr;

} // namespace

GameEditorOpener SetGameEditorOpener(GameEditorOpener opener)
{
    const GameEditorOpener previous = g_Opener;
    g_Opener = opener;
    return previous;
}

void OpenGameEditor()
{
    if (g_Opener)
        g_Opener();
}
