// Exporting a sequence as a film ("Save As AVI" in the sequence's editor).
// The sequence writes one image per frame, all of the sequence's full
// bounds on opaque black, under "AVIs/<source folder>/0000.<ext>"; turning
// them into a film is the job of an encoder the program may install. No
// shell and no batch file is involved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CSequenceAviJob {
    // Data-relative paths of the frame images, in frame order.
    std::vector<std::string> m_ImageFiles;
    // Whole frames per second, at least 1.
    uint32_t m_FramesPerSecond = 1;
    // Data-relative path of the film to write: "AVIs/<source folder>.avi".
    std::string m_FilmName;
};

// True when the film was written; the images are then removed.
using SequenceAviEncoder = bool (*)(const CSequenceAviJob& job);
// Null (the default) means there is no encoder: the images stay and the
// user is told that the AVI tool is not available.
void SetSequenceAviEncoder(SequenceAviEncoder encoder);

// The film's rate: the rate truncated, or 1 below 2 (and for rates that are
// not numbers).
uint32_t GetAviFramesPerSecond(float framesPerSecond);
