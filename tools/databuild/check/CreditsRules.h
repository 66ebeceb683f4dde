// What the game needs of its credits texts, read as the game reads them:
// the credits run's groups ("Credits/Credits.txt": the studio's logo, then
// the game's, then credits by role) and the end-game credits
// ("Credits.txt": lines, pictures of the frame library, headings). And the
// files the game writes for itself, which a data folder never ships. The
// builder holds the texts it writes to these rules and the check the texts
// it finds; each problem is one line that names the file.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

using CreditsProblemSink = std::function<void(const std::string& line)>;

// The credits run's text at fileName, a path in the opened data folder.
void ListCreditsRunProblems(const char* fileName, const CreditsProblemSink& list);

// The end-game credits at fileName; the pictures they show are looked up in
// the frame library.
void ListEndCreditsProblems(const char* fileName, const CreditsProblemSink& list);

// Files at the data folder's root that the game writes or reads for itself
// (statistics, settings, window layouts, added translations).
void ListShippedGameFiles(const std::filesystem::path& dataRoot, const CreditsProblemSink& list);
