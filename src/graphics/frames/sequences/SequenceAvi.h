// Exporting a sequence as a film ("Save As AVI" in the sequence's editor).
// The sequence writes one bitmap per frame, all of the sequence's full
// bounds on opaque black, under "AVIs/<source folder>/0000.BMP", and hands
// them to the film maker of the platform (platform/film/FilmMaker.h), which
// writes "AVIs/<source folder>.avi" beside that folder on a thread of its
// own and then removes the bitmaps. No shell and no batch file is involved.
#pragma once

#include <cstdint>

// The film's rate: the rate truncated, or 1 below 2 (and for rates that are
// not numbers).
uint32_t GetAviFramesPerSecond(float framesPerSecond);
