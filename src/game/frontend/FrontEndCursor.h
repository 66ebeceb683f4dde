// The pointer over the game's menus: the looping "MouseCursor" arrow, shown.
// The in-game menus and the help window put it up when they open; play
// brings the steering cursor back.
#pragma once

void ShowMenuCursor();
