// Posts the game's one on-screen message: the text in a box centred across
// the screen a quarter of the way down, for the seconds. A screenshot shows
// its file name this way, a typed code its name.
#pragma once

class CJString;

void ShowGameMessage(const CJString& text, float seconds);
