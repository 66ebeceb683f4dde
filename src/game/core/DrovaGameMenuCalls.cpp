// What the front end's windows call of the game that belongs to no other
// part of it: the help window that F1 opens during play.
#include "game/core/DrovaGame.h"

#include "game/frontend/HelpMenu.h"
#include "sound/SoundDevice.h"
#include "ui/windows/ScreenWindow.h"

void CDrovaGame::OpenHelpWindow()
{
    GetSoundDevice().StopAllSounds();
    if (CScreenWindow* root = GetRootWindow())
        AddWindow(new CHelpMenu(root), true);
}
