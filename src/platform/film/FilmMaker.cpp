/*
 * Makes films from lists of bitmap files, on the caller's thread through MakeFilm or on a thread
 * of their own through StartFilm. The background films share one FilmThreads object, which holds
 * their threads and a combined result. WaitForFilms joins them and hands that result back.
 */
#include "platform/film/FilmMaker.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "platform/ErrorLine.h"
#include "platform/film/AviFilmWriter.h"
#include "platform/film/BitmapFile.h"

namespace platform {

namespace {

class FilmThreads {
public:
    // A std::thread destroyed while still joinable ends the process, and the film threads use this
    // object's members.
    ~FilmThreads() { Wait(); }

    // Joining under m_Mutex cannot deadlock: a film thread takes only m_ResultMutex, and its done
    // flag is set as its last step.
    void Start(FilmJob job)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        JoinFinished();
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::thread thread([this, done, job = std::move(job)] {
            const bool made = MakeFilm(job);
            {
                std::lock_guard<std::mutex> resultLock(m_ResultMutex);
                m_AllMade = m_AllMade && made;
            }
            *done = true;
        });
        m_Films.push_back({ std::move(thread), std::move(done) });
    }

    bool Wait()
    {
        std::vector<Film> films;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // The list is taken out under the lock and joined without it, so Start is not held up
            // while long films finish.
            films.swap(m_Films);
        }
        for (Film& film : films)
            film.m_Thread.join();
        std::lock_guard<std::mutex> resultLock(m_ResultMutex);
        const bool allMade = m_AllMade;
        // Starts the next round afresh. Until then a failure stays recorded, even when
        // JoinFinished has already removed its thread.
        m_AllMade = true;
        return allMade;
    }

private:
    struct Film {
        std::thread m_Thread;
        std::shared_ptr<std::atomic<bool>> m_Done;
    };

    // A finished thread keeps its stack until it is joined.
    void JoinFinished()
    {
        for (auto it = m_Films.begin(); it != m_Films.end();) {
            if (*it->m_Done) {
                it->m_Thread.join();
                it = m_Films.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::mutex m_Mutex;
    std::vector<Film> m_Films;
    std::mutex m_ResultMutex;
    bool m_AllMade = true;
};

FilmThreads& Threads()
{
    // Created on first use and destroyed at normal exit, where the destructor waits for films
    // still being made.
    static FilmThreads threads;
    return threads;
}

bool Refuse(const FilmJob& job, const char* why)
{
    const std::string line = "The film \"" + job.m_FilmPath + "\" was not made: " + why;
    WriteErrorLine(line.c_str());
    return false;
}

} // namespace

bool MakeFilm(const FilmJob& job)
{
    if (job.m_ImagePaths.empty())
        return Refuse(job, "it has no frames.");
    AviFilmWriter film;
    Bitmap24 image;
    for (size_t i = 0; i < job.m_ImagePaths.size(); ++i) {
        // The previous image's size, saved before the read overwrites it. As each image must match
        // the one before, all match the first, which set the film's size.
        const uint32_t width = image.m_Width;
        const uint32_t height = image.m_Height;
        if (!ReadBitmap24(job.m_ImagePaths[i], image))
            return Refuse(job, ("its image \"" + job.m_ImagePaths[i] + "\" does not read.").c_str());
        if (i == 0) {
            if (!film.Open(job.m_FilmPath, image.m_Width, image.m_Height, job.m_FramesPerSecond))
                return Refuse(job, "its file cannot be written.");
        } else if (image.m_Width != width || image.m_Height != height) {
            return Refuse(job, ("its image \"" + job.m_ImagePaths[i] + "\" differs in size.").c_str());
        }
        if (!film.AddFrame(image.m_Rows.data()))
            return Refuse(job, "its file cannot be written.");
    }
    if (!film.Finish())
        return Refuse(job, "its file cannot be written.");
    // Images are deleted only once the film is in place; a refused film leaves them on disk.
    for (const std::string& path : job.m_ImagePaths)
        ::unlink(path.c_str());
    return true;
}

void StartFilm(FilmJob job)
{
    Threads().Start(std::move(job));
}

bool WaitForFilms()
{
    return Threads().Wait();
}

} // namespace platform
