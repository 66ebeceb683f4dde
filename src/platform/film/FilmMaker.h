// Making a film from frame images off the caller's thread, the way the
// editor's "Save As AVI" hands its images to an outside tool and does not
// wait for it. Each film is written on a thread of its own from bitmap files
// (BitmapFile.h) into an AVI file (AviFilmWriter.h), one frame in memory at
// a time; once the film is in place the images are removed. A film that
// cannot be made leaves the images and says so on standard error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct FilmJob {
    // Disk paths of the frame images in frame order; all of the first
    // one's size.
    std::vector<std::string> m_ImagePaths;
    uint32_t m_FramesPerSecond = 1;
    std::string m_FilmPath;
};

// Starts the film and returns at once.
void StartFilm(FilmJob job);

// Blocks until every started film is done. True when all of them since the
// last wait were written. Process exit waits the same way.
bool WaitForFilms();

// Writes the film now, on the calling thread; the images are removed only
// when it succeeded.
bool MakeFilm(const FilmJob& job);

} // namespace platform
