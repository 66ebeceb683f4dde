// Plays one of the game's audio events, found by name, at a sprite (placed
// by its distance and direction from the ship). A name the audio list does
// not hold is the data's fatal "not found" report.
#pragma once

class CGameSprite;

void PlayAudioEventAt(CGameSprite* sprite, const char* name);
