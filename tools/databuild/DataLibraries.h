// The engine's libraries over a data folder, opened as the framework and the
// game open them: the frames, the overlay option files, the TrueType file
// list, the fonts, the sounds, the sequences, the skin themes and the audio
// events. The builder opens them between its phases; the check looks its
// names up in them.
#pragma once

// Makes root the data folder and (re)opens every library over it; each
// enumerates its files anew on first need, so files written since the last
// opening are seen. Nothing is loaded and nothing is written.
void OpenDataLibraries(const char* root);

class CFileList;

// The voice-over files ("VO/*.ogg"), which the game loads by path and keeps
// no list of: filled by OpenDataLibraries, in name order, for the check.
// The music play list (sound/SoundFileList.h) is filled there too, in name
// order rather than shuffled.
CFileList& GetVoiceOverFileList();
