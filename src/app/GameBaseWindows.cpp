// The toolkit's root window: built over the screen by SetUpWindows, updated
// by the update tail, drawn by the game through DrawRootWindow.
#include "app/GameBase.h"

#include "foundation/system/PerformanceMonitor.h"
#include "objects/libraries/SkinThemeList.h"
#include "ui/windows/ScreenWindow.h"
#include "ui/windows/ToolkitState.h"

void CGameBase::SetUpWindows(
    CFrameInterface* screen, CFrameList* listFrames, CFrameList* skinFrames, CFont* font, CFont* debugFont)
{
    SetDefaultFont(font);
    SetToolkitFrameLists(listFrames, skinFrames);
    m_pDebugFont = debugFont ? debugFont : font;
    if (screen)
        m_pRootWindow = CreateRootWindow(screen, font);
}

namespace {
// Windows look their skins up in the process's theme library; it is
// registered once, whoever asks first.
void ConnectSkinThemes()
{
    GetToolkitState().m_pSkinThemes = &RegisterSkinThemeList();
}
}

CScreenWindow* CGameBase::CreateRootWindow(CFrameInterface* screen, CFont* font)
{
    ConnectSkinThemes();
    return new CScreenWindow(screen, font);
}

void CGameBase::AddWindow(CJWindow* window, bool modal)
{
    if (m_pRootWindow && window)
        m_pRootWindow->OpenOnTop(window, modal ? 6 : 0);
}

void CGameBase::DrawRootWindow()
{
    static CPerformanceMonitor s_Monitor("DrawJWindows");
    if (!m_pRootWindow)
        return;
    CPerformanceMonitorScope timed(s_Monitor);
    m_pRootWindow->DrawToScreen();
}
