// Where the running program lives, and making that the current folder so
// that the game's relative data paths resolve next to it.
#pragma once

#include <cstdint>

// The running executable's path into buffer (at most size - 1 characters and
// a terminator). False, with an empty buffer, when it cannot be read or does
// not fit.
bool GetModuleFilePath(char* buffer, uint32_t size);

// The executable's folder with its trailing separator (see KeepFolderPart).
bool GetModuleFolder(char* buffer, uint32_t size);

// Cuts the path after its last '\', or when it has none after its last '/';
// a path with neither is kept whole. "C:\Games\x.exe" gives "C:\Games\".
void KeepFolderPart(char* path);

// Makes the executable's folder the current folder.
bool SetCurrentFolderToModuleFolder();
