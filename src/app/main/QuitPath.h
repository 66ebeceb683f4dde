// The one orderly end of a running game: the window's close, SDL's quit
// (which SIGINT and SIGTERM become) and CloseMainWindow all come here. Stops
// the sounds, deletes the game, clears the current-game pointer and leaves
// through the process-exit hook with status 0. During the game's
// construction it leaves at once instead (see below).
#pragma once

void RunQuitPath();

// Deletes the running game (if any) and clears the current-game pointer. A
// game still inside its constructor is not deleted (the process is ending);
// only the pointer is cleared.
void DeleteRunningGame();

// StartGame brackets the game's construction with these: a quit taken while
// the constructor runs (its splash pumps) ends the process at once with
// status 0, without deleting the half-built game or saving anything.
void BeginGameConstruction();
void EndGameConstruction();
bool IsGameUnderConstruction();

// Called between the long steps of the start-up (each file it opens): a quit
// asked for meanwhile (SIGTERM, the window's close) ends the process at once
// with status 0. The game holds nothing of the player's yet, so nothing is
// saved. Looks at the desktop's events at most every few milliseconds.
void PollQuitDuringConstruction();
