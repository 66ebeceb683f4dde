// What the heads-up display shows beyond its pictures: the goal line under
// the level's title and the fade of "Game Over". The display itself is the
// game's (HeadsUpDisplay.cpp), over the game's gauge, notice and radar and
// its pictures (HudPictures.h).
#pragma once

#include "foundation/text/String.h"

class CDrovaGame;

// "Level Complete" once the goal is met (while the exit gate fades in,
// waits and takes the ship), else "Kill Them All" on a kill-them-all level,
// else on a time-out level "Time Remaining = " and the seconds left rounded,
// else "Get all the EZT". Localised.
CJString GetGoalLineText(const CDrovaGame& game);
// The localised "Time Remaining" of the goal line and the tally.
const CJString& GetTimeRemainingText();
// "Game Over" is opaque while at least a second is left, fades out over the
// next half second and is gone for the last half.
float GetGameOverOpacity(float timer);
