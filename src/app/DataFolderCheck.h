// What the engine start-up asks of the program folder right after it mounts
// the data: that the data folder is there. Without it every later step would
// fail on whatever item it happened to look up first, and the report would
// name that item rather than the folder that is missing and how to make it.
#pragma once

// Ends the program with the fatal report when the data folder (a path below
// the current, program, folder) is missing, is not a folder or is empty; the
// report names the folder and says how the data is built. Archives mounted
// at start-up may hold the data instead: then nothing is asked.
void RequireDataFolder(const char* dataFolder);
