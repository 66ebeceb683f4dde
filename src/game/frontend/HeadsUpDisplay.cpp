// The heads-up display over the playfield: the radar at the bottom left,
// the shield gauge at the top centre, the weapon panel at the bottom right,
// the pickup notice above the bottom edge, the score at the top right, the
// level's title and goal lines, the spare lives and the EZT or bad-guy
// counter at the top left, and "Game Over" when the last life is lost.
// Halves of sizes are taken of unsigned values, rounded down.
#include <algorithm>
#include <cmath>

#include "game/core/DrovaGame.h"
#include "game/frontend/HeadsUpDisplay.h"
#include "game/frontend/HudGauge.h"
#include "game/frontend/HudNotice.h"
#include "game/frontend/HudPictures.h"
#include "game/levels/LevelInfo.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/RadarFrame.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "ui/fonts/Font.h"

namespace {

constexpr int32_t kScoreMargin = 10;
constexpr int32_t kNoticeMargin = 10;
// The spare lives and the counter block start 8 pixels in, below the gauge.
constexpr int32_t kLeftMargin = 8;
constexpr int32_t kLivesBelowGauge = 2;
constexpr int32_t kLivesGap = 2;
constexpr int32_t kCounterBelowGauge = 25;
// The weapon panel: six gun slots 29 pixels apart from x 5 and two mine
// slots from x 180, their tops 5 pixels down; a slot's count is centred 27
// pixels below its top, 11 pixels in for a gun and 10 for a mine, and shows
// at most 999; a gun's icon sits a pixel in, a mine's at the slot's left.
constexpr int32_t kSlotTop = 5;
constexpr int32_t kSlotStep = 29;
constexpr int32_t kGunSlotsLeft = 5;
constexpr int32_t kMineSlotsLeft = 180;
constexpr int32_t kCountBelowSlot = 27;
constexpr int32_t kGunCountCentre = 11;
constexpr int32_t kMineCountCentre = 10;
constexpr uint32_t kMaxShownCount = 999;
constexpr int32_t kGunSlots = 6;
constexpr uint32_t kMineSlots = 2;
// The counter block: its picture 4, 2 into the frame (the EZT icon's
// centre at 11, 10) and its number centred 25 pixels in, 8 down.
constexpr int32_t kCounterNumberX = 25;
constexpr int32_t kCounterNumberY = 8;
constexpr int32_t kBadGuyPictureX = 4;
constexpr int32_t kBadGuyPictureY = 2;
constexpr int32_t kEztIconX = 11;
constexpr int32_t kEztIconY = 10;

int32_t Half(uint32_t size)
{
    return int32_t(size / 2);
}

void DrawPicture(CFrameInterface* target, CFrame* picture, int32_t x, int32_t y, CBlitType* type)
{
    if (picture)
        target->BlitAt(picture, x, y, type);
}

void DrawCount(CFont* font, CFrameInterface* target, int32_t x, int32_t y, uint32_t count)
{
    if (font)
        font->DrawNumber(target, x, y, count, CFont::kCentered);
}

} // namespace

void CDrovaGame::DrawHUD()
{
    CFrameInterface* target = m_pTargetFrame;
    if (IsAutopilot() || !target)
        return;
    const uint32_t width = target->GetWidth();
    const uint32_t height = target->GetHeight();
    CBlitType& trans = CBlitTrans::GetInstance();

    if (CRadarFrame* radar = GetRadar())
        radar->DrawTo(0, int32_t(height - radar->GetHeight()), target);
    CHudGauge& gauge = GetShieldGauge();
    if (m_pShip)
        gauge.SetValue(m_pShip->m_Health);
    gauge.Draw(target, Half(width - uint32_t(gauge.GetWidth())), 0);
    DrawWeaponPanel(0);
    CHudNotice& notice = GetPickupNotice();
    notice.Draw(target, Half(width), int32_t(height) - kNoticeMargin - Half(uint32_t(notice.GetHeight())));

    if (CFont* ocr = GetGameFont(GameFont::Ocr)) {
        const uint32_t pointSize = uint32_t(ocr->GetPointSizeInPixels());
        if (m_pPlayerShip) {
            CJString score;
            score.Format("%d", m_pPlayerShip->GetPoints());
            ocr->DrawString(target, int32_t(width) - kScoreMargin, Half(3 * pointSize), score, CFont::kRight);
        }
        // The level's title and goal lines, as the title's animation has
        // them; the font draws through the transparent mode, which fades them.
        const TitleLine& title = GetTitleLine(0);
        trans.SetOpacity(title.m_Opacity);
        CJString line;
        line.Format("%u  %s", GetLevelNumber(), GetLevelInfo().m_LevelName);
        ocr->DrawString(target, Half(width), int32_t(std::lround(title.m_Position)), line, CFont::kCentered);
        const TitleLine& goal = GetTitleLine(1);
        trans.SetOpacity(goal.m_Opacity);
        ocr->DrawString(
            target, Half(width), int32_t(std::lround(goal.m_Position)), GetGoalLineText(*this), CFont::kCentered);
        trans.SetOpacity(1.0f);
    }

    const int32_t gaugeHeight = gauge.GetHeight();
    if (m_pPlayerShip) {
        CFrame* life = GetHudPictures().GetFrame(HudFrame::ExtraLifeIcon);
        const int32_t step = (life ? int32_t(life->GetWidth()) : 0) + kLivesGap;
        for (uint32_t i = 1; i < m_pPlayerShip->GetLives(); ++i)
            DrawPicture(target, life, kLeftMargin + int32_t(i - 1) * step, gaugeHeight + kLivesBelowGauge, &trans);
    }
    if (GetLevelInfo().m_KillThemAll)
        DrawBadGuyCounter(kLeftMargin, gaugeHeight + kCounterBelowGauge);
    else
        DrawEZTCounter(kLeftMargin, gaugeHeight + kCounterBelowGauge);

    CFrame* gameOver = GetHudPictures().GetFrame(HudFrame::GameOver);
    const float gameOverTimer = GetGameOverTimer();
    if (gameOverTimer > 0.0f && gameOver) {
        trans.SetOpacity(GetGameOverOpacity(gameOverTimer));
        target->BlitAt(gameOver, Half(width) - Half(gameOver->GetWidth()), Half(height) - Half(gameOver->GetHeight()),
            &trans);
        trans.SetOpacity(1.0f);
    }
}

void CDrovaGame::DrawWeaponPanel(int32_t bottomOffset)
{
    CFrameInterface* target = m_pTargetFrame;
    CHudPictures& pictures = GetHudPictures();
    CFrame* panel = pictures.GetFrame(HudFrame::WeaponSelect);
    if (!target || !m_pPlayerShip || !panel)
        return;
    CBlitType* trans = &CBlitTrans::GetInstance();
    CBlitType* normal = &CBlitNormal::GetInstance();
    CFont* small = GetGameFont(GameFont::Small);
    const CPlayerShip& ship = *m_pPlayerShip;
    const int32_t left = int32_t(target->GetWidth()) - int32_t(panel->GetWidth());
    const int32_t top = int32_t(target->GetHeight()) - bottomOffset - int32_t(panel->GetHeight());
    const int32_t slotTop = top + kSlotTop;
    target->BlitAt(panel, left, top, trans);

    for (int32_t i = 0; i < kGunSlots; ++i) {
        const uint32_t count = ship.GetAmmunition(i + 1);
        if (count == 0)
            continue;
        const int32_t slotLeft = left + kGunSlotsLeft + kSlotStep * i;
        DrawCount(small, target, slotLeft + kGunCountCentre, slotTop + kCountBelowSlot, std::min(count, kMaxShownCount));
        DrawPicture(target, pictures.GetFrame(HudFrame(uint32_t(HudFrame::RedLaserIcon) + uint32_t(i))), slotLeft + 1,
            slotTop + 1, normal);
    }
    const int32_t gun = ship.GetGun();
    if (gun >= 1 && gun <= kGunSlots)
        DrawPicture(target, pictures.GetFrame(HudFrame::GunHighlight), left + kGunSlotsLeft + kSlotStep * (gun - 1),
            slotTop, trans);

    for (uint32_t j = 0; j < kMineSlots; ++j) {
        const uint32_t count = ship.GetMines(j);
        if (count == 0)
            continue;
        const int32_t slotLeft = left + kMineSlotsLeft + kSlotStep * int32_t(j);
        DrawCount(small, target, slotLeft + kMineCountCentre, slotTop + kCountBelowSlot, std::min(count, kMaxShownCount));
        DrawPicture(target, pictures.GetFrame(HudFrame(uint32_t(HudFrame::MineIcon) + j)), slotLeft, slotTop + 1, normal);
    }
    // The chosen mine stays chosen when it runs out; its highlight goes.
    const uint32_t mine = ship.GetMineType();
    if (ship.GetMines(mine) > 0)
        DrawPicture(target, pictures.GetFrame(HudFrame::MineHighlight),
            left + kMineSlotsLeft - 1 + kSlotStep * int32_t(mine), slotTop, trans);
}

void CDrovaGame::DrawEZTCounter(int32_t x, int32_t y)
{
    CFrameInterface* target = m_pTargetFrame;
    if (!target)
        return;
    DrawPicture(target, GetHudPictures().GetFrame(HudFrame::EztCounterFrame), x, y, &CBlitTrans::GetInstance());
    CGameSprite& icon = GetEztCounterIcon();
    icon.SetPosition(float(x + kEztIconX), float(y + kEztIconY));
    icon.Draw(target);
    uint32_t active = 0;
    for (CGameSprite* s = GetSpriteList(SpriteListId::Ezt).GetHead(); s; s = s->GetNextInList())
        active += s->IsActive() ? 1 : 0;
    DrawCount(GetGameFont(GameFont::Small), target, x + kCounterNumberX, y + kCounterNumberY, active);
}

void CDrovaGame::DrawBadGuyCounter(int32_t x, int32_t y)
{
    CFrameInterface* target = m_pTargetFrame;
    if (!target)
        return;
    CHudPictures& pictures = GetHudPictures();
    CBlitType* trans = &CBlitTrans::GetInstance();
    DrawPicture(target, pictures.GetFrame(HudFrame::EztCounterFrame), x, y, trans);
    DrawPicture(target, pictures.GetFrame(HudFrame::BadguyCounter), x + kBadGuyPictureX, y + kBadGuyPictureY, trans);
    DrawCount(GetGameFont(GameFont::Small), target, x + kCounterNumberX, y + kCounterNumberY, CountBadGuys());
}
