// The shut-down. The order matters: nothing may still play from an archive
// when it is unmounted, and the sound device is closed once more after the
// lists are disposed, since disposing sounds may have reached the device.
#include "app/GameBase.h"

#include "app/GameBaseServices.h"
#include "ui/windows/ScreenWindow.h"

CGameBase::~CGameBase()
{
    CGameBaseServices& services = GetGameBaseServices();
    RunDeferredDeletions();
    services.CloseSoundDevice();
    services.UnmountAllArchives();
    delete m_pRootWindow;
    m_pRootWindow = nullptr;
    services.FreeAALineTables();
    services.DisposeAllFileLists();
    services.CloseSoundDevice();
    if (GetCurrentGame() == this)
        SetCurrentGame(nullptr);
    delete m_pSoundHandler;
    delete m_pCharacterHandler;
    delete m_pIdleHandler;
    // The queue's storage and the plug-in list entry go with the members and
    // the base.
}
