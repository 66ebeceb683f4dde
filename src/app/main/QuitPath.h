// The one orderly end of a running game: the window's close, SDL's quit
// (which SIGINT and SIGTERM become) and CloseMainWindow all come here. Stops
// the sounds, deletes the game, clears the current-game pointer and leaves
// through the process-exit hook with status 0.
#pragma once

void RunQuitPath();

// Deletes the running game (if any) and clears the current-game pointer. A
// game still inside its constructor is not deleted (the process is ending);
// only the pointer is cleared.
void DeleteRunningGame();

// StartGame brackets the game's construction with these: a quit asked for
// while the constructor runs (its splash pumps) waits until the object is
// whole, then runs.
void BeginGameConstruction();
void EndGameConstruction();
bool IsGameUnderConstruction();
