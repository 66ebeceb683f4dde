// One frame of a level being played: the world and the heads-up display
// (not on the frame right after the level started, before its clock has
// moved), the pointer of play, the Escape line, the first level's thrust
// hint, the mines hint and the big countdown of a time-out level's last
// three seconds. Texts "at a point" have the middle of their glyphs there.
#include <algorithm>
#include <cstdint>


#include "foundation/math/Color.h"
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
#include "ui/fonts/FontText.h"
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

// The rows the glyphs of a text cover, from the top of its line:
// [top, bottom). A text without ink covers its line.
struct InkRows {
    int32_t top = 0;
    int32_t bottom = 0;
};

InkRows FindInkRows(CFont& font, const CJString& text)
{
    InkRows rows { INT32_MAX, INT32_MIN };
    const FontTextView view = FontTextView::Of(text);
    for (uint32_t i = 0; i < view.m_Length; ++i) {
        const uint32_t code = view.At(i);
        CFrame* glyph = code >= CFont::kFirstGlyphCode ? font.GetGlyphFrame(code) : nullptr;
        if (!glyph)
            continue;
        const int32_t offset = glyph->GetOffsetY();
        for (int32_t y = 0; y < int32_t(glyph->GetHeight()); ++y) {
            for (int32_t x = 0; x < int32_t(glyph->GetWidth()); ++x) {
                CColor color;
                glyph->GetPixelColor(x, y, color);
                if (color.GetAlpha() == 0)
                    continue;
                rows.top = std::min(rows.top, y + offset);
                rows.bottom = std::max(rows.bottom, y + offset + 1);
                break;
            }
        }
    }
    if (rows.top > rows.bottom)
        return { 0, font.GetLineHeight() };
    return rows;
}

// A text "at a point" has the middle of what its glyphs cover there: the
// glyphs of a TrueType face stand below the top of their line by the
// face's leading and reach below it by their descenders, so the middle of
// the line itself would leave a line at the bottom edge cut off. middle2
// is twice the point's y, so a half-pixel middle is kept; an odd leftover
// row goes above the point.
void DrawCentredText(CFont& font, CFrameInterface* target, int32_t x, int32_t middle2, const CJString& text)
{
    const InkRows rows = FindInkRows(font, text);
    const int32_t inkTop = (middle2 - (rows.bottom - rows.top)) >> 1;
    font.DrawString(target, x, inkTop - rows.top, text, CFont::kCentered);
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
        DrawCentredText(*win, target, middle, 2 * int32_t(height) - pointSize, g_EscapeForMenu);
        const int32_t hintY2 = 2 * (int32_t(height / 2) + kHintPointSizesBelowCentre * pointSize);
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
                DrawCentredText(*win, target, middle, hintY2, g_ThrustHint);
                CBlitTrans::GetInstance().SetOpacity(1.0f);
            }
        }
        if (GetMinesUnusedTime() > kMinesHintSeconds)
            DrawCentredText(*win, target, middle, hintY2, g_MinesHint);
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
