// The settings file a development build starts with: written beside the data
// folder from data/settings-seed.txt, only when no settings file is there
// yet, so a player's own settings are never touched. The engine's defaults
// stay what they are; the seed only answers what a development build wants
// different (a window rather than the full screen).
#pragma once

#include <string>

// The file's path: "Drova.CFG" in the folder that holds dataFolder.
std::string GetSettingsSeedPath(const std::string& dataFolder);

// Writes the seed unless the file exists; true when it wrote it.
bool WriteSettingsSeed(const std::string& dataFolder);
