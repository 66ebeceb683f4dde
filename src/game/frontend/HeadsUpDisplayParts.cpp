// The heads-up display's texts and fades: the goal line and "Game Over".
#include <cmath>

#include "foundation/text/LocalizableString.h"
#include "game/core/DrovaGame.h"
#include "game/frontend/HeadsUpDisplay.h"
#include "game/levels/LevelInfo.h"

namespace {

CLocalizableString g_LevelComplete("Level Complete");
CLocalizableString g_KillThemAll("Kill Them All");
CLocalizableString g_GetAllTheEzt("Get all the EZT");
CLocalizableString g_TimeRemaining("Time Remaining");

} // namespace

const CJString& GetTimeRemainingText()
{
    return g_TimeRemaining.GetText();
}

CJString GetGoalLineText(const CDrovaGame& game)
{
    const CLevelInfo& level = game.GetLevelInfo();
    // The goal stays met while the gate fades in, pulls the ship in and
    // fades out, though the gate counts as open only while it waits.
    if (game.IsGoalMet() || game.IsExitGateOpen())
        return g_LevelComplete.GetText();
    if (level.m_KillThemAll)
        return g_KillThemAll.GetText();
    if (level.m_TimeLeft > 0.0f) {
        CJString line = g_TimeRemaining.GetText();
        line.AppendFormat(" = %d", int32_t(std::lround(level.m_TimeLeft)));
        return line;
    }
    return g_GetAllTheEzt.GetText();
}

float GetGameOverOpacity(float timer)
{
    if (timer >= 1.0f)
        return 1.0f;
    if (timer >= 0.5f)
        return 2.0f * (timer - 0.5f);
    return 0.0f;
}
