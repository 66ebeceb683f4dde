// The game object's fixed update and its draw, the repaint and activation
// answers.
#include "app/GameBaseServices.h"
#include "foundation/system/PerformanceMonitor.h"
#include "game/core/DrovaGame.h"
#include "game/enemies/NamedAudio.h"
#include "game/frontend/OnScreenMessage.h"
#include "game/sprites/PlayerControls.h"
#include "game/sprites/PlayerShip.h"
#include "game/world/VirtualFrame.h"
#include "graphics/frames/FrameInterface.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "sound/SoundDevice.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"
#include "ui/windows/ScreenWindow.h"
#include "ui/windows/ToolkitState.h"

// The idle time gathered here is what UpdateFrontEnd compares with kMainMenuIdleSeconds to close
// the main menu. A held mouse button keeps it at zero; keys don't reset it here.
void CDrovaGame::Update(float seconds)
{
    static CPerformanceMonitor monitor("Drova_Update");
    CPerformanceMonitorScope timing(monitor);
    if (IsMenuOpen()) {
        m_IdleTimer += seconds;
        if (GetMouseState()->GetButtons() != 0)
            m_IdleTimer = 0.0f;
    }
    CountUpdateForRateMeters();
    GetMouseState()->AdvanceCursorAnimation(seconds);
    COnScreenMessage::Get().Update(seconds);
    UpdateGame(seconds);
    // Asked after UpdateGame, so a window opened or closed in that call already counts for the
    // polling below.
    const CScreenWindow* root = GetRootWindow();
    const bool windowOpen = root && root->HasChildren();
    // While the ship flies its control behaviour polls the controls.
    if (m_pPlayerShip && (!m_pPlayerShip->IsAlive() || windowOpen))
        m_pPlayerShip->GetControls()->Poll(false, false);
    CGameBase::Update(seconds);
}

// Can run nested: TakeScreenshotOnKey calls TakeScreenshot, which points m_pTargetFrame at its own
// frame and calls Draw again. In that inner call m_bTakingScreenshot makes TakeScreenshotOnKey
// return false, which ends the recursion.
bool CDrovaGame::Draw()
{
    static CPerformanceMonitor monitor("Drova_Draw");
    CPerformanceMonitorScope timing(monitor);
    CountDrawForRateMeter();
    // The performance line goes three text lines down.
    for (int i = 0; i < 3; ++i)
        ReserveDebugTextLine();
    DrawGame();
    // True means that a fresh key press was handled, so the click sounds even if no file could be
    // written.
    if (TakeScreenshotOnKey())
        PlayAudioEventAt(nullptr, "Button Switch.ogg");
    CMouseState* mouse = GetMouseState();
    if (m_pTargetFrame && !mouse->IsSystemCursorMode())
        mouse->DrawCursor(m_pTargetFrame);
    // A picture drawn into another frame, such as a screenshot's, ends here and doesn't reach the
    // base class's draw.
    if (m_pTargetFrame != &GetScreenFrame())
        return false;
    return CGameBase::Draw();
}

// Menu mode wins over a running tally, and a tally over the level.
void CDrovaGame::DrawGame()
{
    CFrameInterface* target = m_pTargetFrame;
    if (!target)
        return;
    target->FillWithColor(m_FillColour);
    if (m_bMenuMode) {
        DrawMenuScreen();
    } else if (m_TallyTimer > 0.0f) {
        DrawTally();
    } else {
        DrawLevelOverlays();
        const CScreenWindow* root = GetRootWindow();
        if (root && root->HasChildren())
            DrawRootWindow();
        COnScreenMessage::Access().Draw(target);
    }
    // Drawn last to darken windows and messages too; the cursor, which Draw adds later, stays
    // bright. A fade of 0.5 gives an opacity of 127, 1.0 gives 255.
    if (m_Fade > 0.0f) {
        CRect all { 0, 0, int32_t(target->GetWidth()), int32_t(target->GetHeight()) };
        target->FillRect(all, CColor(0, 0, 0, uint32_t(m_Fade * 255.0f)));
    }
}

// Ignored until Initialise has finished, since drawing relies on what it looks up and creates.
void CDrovaGame::OnResize(const CRect& rect)
{
    if (!m_bSetUpDone)
        return;
    Draw();
    // A repainted window shows the game even while the game is not active.
    if (!IsActive())
        GetGameBaseServices().PresentScreen();
    (void)rect;
}

void CDrovaGame::OnScreenModeChanged()
{
    CGameBase::OnScreenModeChanged();
    if (m_pPlayfield)
        m_pPlayfield->SetViewport(0, 0, GetScreenFrame().GetWidth(), GetScreenFrame().GetHeight());
}

bool CDrovaGame::OnActivate(bool active)
{
    if (!CGameBase::OnActivate(active))
        return false;
    CScreenWindow* root = GetRootWindow();
    if (!root)
        return true;
    if (active) {
        if (m_pTargetFrame)
            m_pTargetFrame->FillWithColor(m_FillColour);
        return true;
    }
    PauseDuringPlay();
    return true;
}

// An open window blocks this, so losing activation twice doesn't stack a second pause menu.
void CDrovaGame::PauseDuringPlay()
{
    CScreenWindow* root = GetRootWindow();
    if (!root || root->HasChildren() || m_bMenuMode)
        return;
    // A tally in progress ends at once.
    if (m_TallyTimer > 0.0f) {
        // Zeroed first, so UpdateTally runs with the timer already expired and no time added.
        m_TallyTimer = 0.0f;
        UpdateTally(0.0f);
    }
    GetSoundDevice().StopAllSounds();
    if (m_TestHooks.m_OpenPauseMenu)
        m_TestHooks.m_OpenPauseMenu();
}

void CDrovaGame::Redraw()
{
    if (m_pTargetFrame && !m_bMenuMode)
        Draw();
}
