// The engine's libraries over a data folder, opened as the framework and the
// game open them: the frames, the overlay option files, the TrueType file
// list, the fonts, the sounds, the sequences and the skin themes, and the
// game's general objects, audio events, music and voice-overs, and the
// files the game opens by path (the levels, the credits texts). The builder
// opens them between its phases; the check looks its names up in them.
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

class CVirtualArray;

// The level files ("Levels/*.ini", not those of its subfolders: the game
// opens "Levels/Level 07.ini" by path), filled by OpenDataLibraries in name
// order, for the check and the builder's own reading of its levels.
CFileList& GetLevelFileList();

// The credits texts the game opens by path: the texts at the data folder's
// root ("Credits.txt") and in "Credits/" ("Credits/Credits.txt"), named
// from the data folder. A lookup takes the whole path, without the
// file-name fallback of the libraries: "Credits.txt" never finds
// "Credits/Credits.txt".
CVirtualArray& GetCreditsTextList();
