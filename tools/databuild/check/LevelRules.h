// What the game needs of its level files beyond their reading: a wave to
// spawn from, weights for every count it places, ranges that run forwards,
// goals that can be met, voice-overs that are there, and the few levels
// with a part of their own (the credits run's level 00, the Harvesters of
// level 3, the debris of levels 21 and 42). The builder holds every file it
// writes to these rules and the check every file it finds; each problem is
// one line that names the file.
#pragma once

#include <functional>
#include <string>

class CLevelInfo;

// The level numbers the game plays in order, and the credits run's.
inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 101;
inline constexpr int kCreditsRunLevel = 0;
// The number of the reference level, which stands in for a level file that
// does not read.
inline constexpr int kReferenceLevel = -1;

using LevelProblemSink = std::function<void(const std::string& line)>;

// The level as the game's reader read it from fileName ("Levels/Level
// 07.ini"; number 7); the voice-overs it names are looked up in the
// voice-over files of the opened data folder.
void ListLevelRuleProblems(
    const std::string& fileName, int number, const CLevelInfo& level, const LevelProblemSink& list);

// What reading a level's text loses without a word: lines that are neither
// a key nor a section, keys the reader does not know (in a wave, or before
// one), numbers that read as 0 or wrap, texts the reader cuts to 63
// characters. text holds the file's bytes; a UTF-16 file is not looked at.
void ListLevelTextProblems(
    const std::string& fileName, const std::string& text, const LevelProblemSink& list);
