// The level-complete tally: the "Tally Win" panel centred on the screen and
// over it, each line centred on the screen's middle in "Ocr", the level, the
// extraction bonus, the EZT still being offloaded, the total harvested with
// the extra lives earned in the level, the time bonus left and the score.
// Lines step by the font's point size plus 8; halves of sizes are taken of
// unsigned values, rounded down.
#include "game/frontend/TallyLayout.h"

#include <cmath>

#include "game/core/DrovaGame.h"
#include "game/frontend/HeadsUpDisplay.h"
#include "game/frontend/HudPictures.h"
#include "game/levels/LevelInfo.h"
#include "game/sprites/GameSprite.h"
#include "game/sprites/PlayerShip.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "ui/fonts/Font.h"

namespace {

// The first line is eight point sizes below the panel's top.
constexpr uint32_t kTopInPointSizes = 8;
constexpr int32_t kLineGap = 8;
// The counter block's left edge, from the middle.
constexpr int32_t kCounterLeftOfMiddle = 20;
constexpr int32_t kLivesGap = 2;
// Offsets from the block's top left. The number is centred on its x, so it sits 25 - 20 = 5 pixels
// right of the screen's middle.
constexpr int32_t kCounterNumberX = 25;
constexpr int32_t kCounterNumberY = 8;
constexpr int32_t kCounterIconX = 11;
constexpr int32_t kCounterIconY = 10;

} // namespace

// Halves round away from zero, so 0.5 seconds left still shows "0:01". A bonus of 90 at level time
// 24.6 leaves 65.4, rounded to 65 and shown as "1:05".
CJString GetTallyTimeText(uint32_t bonusSeconds, float levelTime)
{
    const int32_t left = int32_t(std::lround(float(bonusSeconds) - levelTime));
    CJString text;
    // Overtime is caught here because a negative remainder would print its sign in the seconds.
    if (left <= 0)
        text = "0:00";
    else
        text.Format("%d:%02d", left / 60, left % 60);
    return text;
}

// Measures only and draws nothing. y runs down the screen as lines are added, so changing one step
// moves everything below it. With the panel's top at 100 and a point size of 16, a line is 24: the
// level stands at 228, the bonus text at 348 and 372, the counter at 444.
CTallyLayout ComputeTallyLayout(CDrovaGame& game, uint32_t width, uint32_t height)
{
    CTallyLayout layout;
    CFont* ocr = game.GetGameFont(GameFont::Ocr);
    CFrame* panel = game.GetHudPictures().GetFrame(HudFrame::TallyWin);
    CFrame* life = game.GetHudPictures().GetFrame(HudFrame::ExtraLifeIcon);
    const CPlayerShip* ship = game.GetPlayerShip();
    // Without the font the point size is 0 and lines still step by the gap of 8.
    const uint32_t pointSize = ocr ? uint32_t(ocr->GetPointSizeInPixels()) : 0;
    const int32_t line = int32_t(pointSize) + kLineGap;
    const int32_t middle = int32_t(width / 2);
    const uint32_t panelTop = panel ? (height - panel->GetHeight()) / 2 : 0;
    if (panel)
        layout.m_PanelAt = CPoint { int32_t((width - panel->GetWidth()) / 2), int32_t(panelTop) };
    // Each line keeps its own copy of the text, so the one string below can be formatted again and
    // again.
    auto add = [&](int32_t y, const CJString& text) { layout.m_Lines.push_back({ text, CPoint { middle, y } }); };
    CJString text;

    int32_t y = int32_t(panelTop + kTopInPointSizes * pointSize);
    add(y, text.Format("Level %d Complete", int32_t(game.GetLevelNumber())));
    y += 5 * line;
    add(y, CJString("Extraction Bonus Every"));
    y += line;
    add(y, CJString("50 EZT Recovered"));
    y += 2 * line;
    add(y, CJString("Offloading EZT"));
    y += line;
    layout.m_CounterAt = CPoint { middle - kCounterLeftOfMiddle, y };
    layout.m_EztCarried = ship ? ship->GetEztCarried() : 0;
    y += 2 * line;
    add(y, CJString("Total EZT harvested"));
    y += (3 * line) / 2;
    add(y, text.Format("%u", ship ? ship->GetEztDelivered() : 0u));
    // The harvested total is centred, so only half of it lies right of the middle. If "999" is 30
    // wide, it ends 15 past the middle and the icons start at 30.
    const int32_t livesLeft = middle + (ocr ? ocr->GetTextWidth("999") : 0);
    const uint32_t lifeWidth = life ? life->GetWidth() : 0;
    const uint32_t lifeHeight = life ? life->GetHeight() : 0;
    const uint32_t earned = ship ? ship->GetLivesEarned() : 0;
    // Each half is taken before the signed subtraction, so an icon taller than the text moves up:
    // point size 16 and height 20 give y - 2.
    for (uint32_t i = 0; i < earned; ++i)
        layout.m_Lives.push_back(CPoint { livesLeft + int32_t(i * (lifeWidth + kLivesGap)),
            y + int32_t(pointSize / 2) - int32_t(lifeHeight / 2) });
    y += 4 * line;
    add(y, GetTimeRemainingText());
    y += line;
    // Without a ship no time has passed and the full bonus shows.
    add(y, GetTallyTimeText(game.GetLevelInfo().m_BonusSeconds, ship ? ship->GetLevelTime() : 0.0f));
    add(y + line, CJString("Score"));
    add(y + 2 * line, text.Format("%d", ship ? ship->GetPoints() : 0));
    return layout;
}

// The layout is computed afresh on each draw, so the numbers follow the ship as it offloads. The
// panel goes first because the rest lies over it; a missing picture or font only leaves out its
// own part.
void CDrovaGame::DrawTally()
{
    CFrameInterface* target = GetTargetFrame();
    if (!target)
        return;
    const CTallyLayout layout = ComputeTallyLayout(*this, target->GetWidth(), target->GetHeight());
    CHudPictures& pictures = GetHudPictures();
    if (CFrame* panel = pictures.GetFrame(HudFrame::TallyWin))
        target->BlitAt(panel, layout.m_PanelAt.x, layout.m_PanelAt.y, &CBlitNormal::GetInstance());
    if (CFont* ocr = GetGameFont(GameFont::Ocr))
        for (const CTallyLine& line : layout.m_Lines)
            ocr->DrawString(target, line.m_At.x, line.m_At.y, line.m_Text, CFont::kCentered);
    DrawTallyEZTCounter(layout.m_CounterAt.x, layout.m_CounterAt.y);
    if (CFrame* life = pictures.GetFrame(HudFrame::ExtraLifeIcon))
        for (const CPoint& at : layout.m_Lives)
            target->BlitAt(life, at.x, at.y, &CBlitTrans::GetInstance());
}

void CDrovaGame::DrawTallyEZTCounter(int32_t x, int32_t y)
{
    CFrameInterface* target = GetTargetFrame();
    if (!target)
        return;
    if (CFrame* frame = GetHudPictures().GetFrame(HudFrame::EztCounterFrame))
        target->BlitAt(frame, x, y, &CBlitTrans::GetInstance());
    // The icon is the game's own sprite, taken by reference, so it must be placed before it is
    // drawn and keeps that position afterwards.
    CGameSprite& icon = GetEztCounterIcon();
    icon.SetPosition(float(x + kCounterIconX), float(y + kCounterIconY));
    icon.Draw(target);
    if (CFont* small = GetGameFont(GameFont::Small))
        small->DrawNumber(target, x + kCounterNumberX, y + kCounterNumberY,
            GetPlayerShip() ? GetPlayerShip()->GetEztCarried() : 0, CFont::kCentered);
}
