// One frame of a level being played: the world and the heads-up display
// (not on the frame right after the level started, before its clock has
// moved), the pointer of play, the Escape line, the first level's thrust
// hint, the mines hint and the big countdown of a time-out level's last
// three seconds. Texts "at a point" have the middle of their line there.
#include <algorithm>

#include "foundation/text/LocalizableString.h"
#include "game/core/DrovaGame.h"
#include "game/frontend/CountdownDigit.h"
#include "game/frontend/HudPictures.h"
#include "game/levels/LevelInfo.h"
#include "game/sprites/PlayerControls.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/ShipControls.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/Frame.h"
#include "ui/fonts/Font.h"
#include "ui/input/MouseState.h"
#include "ui/windows/ScreenWindow.h"

namespace {

CLocalizableString g_EscapeForMenu("Press Esc Key for Menu");
CLocalizableString g_ThrustHint("Press Space Bar To Thrust");
CLocalizableString g_MinesHint("Press Right Mouse Button To Use Mines");

// The thrust hint fades in and out by a fifteenth per frame drawn.
constexpr float kHintFadeStep = 1.0f / 15.0f;
// Carrying mines this long without dropping one brings the mines hint.
constexpr float kMinesHintSeconds = 600.0f;
// The hints stand ten "Win" point sizes below the screen's centre.
constexpr int32_t kHintPointSizesBelowCentre = 10;

void DrawCentredText(CFont& font, CFrameInterface* target, int32_t x, int32_t y, const CJString& text)
{
    font.DrawString(target, x, y - font.GetLineHeight() / 2, text, CFont::kCentered);
}

} // namespace

void CDrovaGame::DrawLevelOverlays()
{
    CFrameInterface* target = GetTargetFrame();
    if (!target)
        return;
    const uint32_t width = target->GetWidth();
    const uint32_t height = target->GetHeight();
    if (GetLevelTime() > kMinimumStep) {
        DrawWorld();
        DrawHUD();
    }
    const CScreenWindow* root = GetRootWindow();
    if (!IsMenuMode() && !(root && root->HasChildren()))
        GetMouseState()->SetCursorSequence(GetHudPictures().GetSequence(HudSequence::DirCursor), true, false, false);

    if (CFont* win = GetGameFont(GameFont::Win)) {
        const int32_t pointSize = win->GetPointSizeInPixels();
        const int32_t middle = int32_t(width / 2);
        DrawCentredText(*win, target, middle, int32_t(height) - pointSize / 2, g_EscapeForMenu);
        const int32_t hintY = int32_t(height / 2) + kHintPointSizesBelowCentre * pointSize;
        if (GetLevelNumber() == 1 && !IsAlwaysThrust()) {
            if (!WasThrustHintDismissed()) {
                const CPlayerControls* controls = GetPlayerShip() ? GetPlayerShip()->GetControls() : nullptr;
                if (controls && controls->IsPressed(uint32_t(ShipControl::Thrust)))
                    SetThrustHintDismissed(true);
                else
                    SetHintOpacity(std::min(GetHintOpacity() + kHintFadeStep, 1.0f));
            } else {
                SetHintOpacity(std::max(GetHintOpacity() - kHintFadeStep, 0.0f));
            }
            if (GetHintOpacity() > 0.0f && WasThrustHintShown()) {
                CBlitTrans::GetInstance().SetOpacity(GetHintOpacity());
                DrawCentredText(*win, target, middle, hintY, g_ThrustHint);
                CBlitTrans::GetInstance().SetOpacity(1.0f);
            }
        }
        if (GetMinesUnusedTime() > kMinesHintSeconds)
            DrawCentredText(*win, target, middle, hintY, g_MinesHint);
    }

    const float timeLeft = GetLevelInfo().m_TimeLeft;
    const uint32_t digit = FindCountdownDigit(timeLeft);
    CFrame* frame
        = digit ? GetHudPictures().GetFrame(HudFrame(uint32_t(HudFrame::BonusCountDown1) + digit - 1)) : nullptr;
    if (!frame)
        return;
    const CCountdownDigitLook look = ComputeCountdownDigitLook(timeLeft - float(digit));
    const CColor tint(255, 255, 255, uint32_t(look.m_Opacity * 255.0f));
    CBlitXParams blit(
        frame, float(width) * 0.5f, float(height) * 0.5f, 0.0f, look.m_ScaleX, look.m_ScaleY, tint, 0, 0.0f, 0.0f, true);
    target->Render(&blit);
}
