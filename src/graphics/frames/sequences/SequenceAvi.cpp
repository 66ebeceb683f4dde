/*
 * Turns a sequence into equally sized, numbered bitmaps and passes them on as one film. SaveAsAVI
 * refreshes the bounds, derives the output names from the sequence's properties file, then
 * composes and saves the frames while collecting their disk paths in a job. The job is started
 * only after the last bitmap is written, so a failed write starts no film.
 */
#include "graphics/frames/sequences/SequenceAvi.h"

#include <string>
#include <utility>

#include "foundation/files/FileBuf.h"
#include "foundation/files/FileQueries.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/math/Color.h"
#include "foundation/system/FatalDataError.h"
#include "foundation/text/String.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/images/BitmapFileWriter.h"
#include "graphics/frames/sequences/Sequence.h"
#include "objects/reflection/ObjectHooks.h"
#include "platform/film/BitmapFile.h"
#include "platform/film/FilmMaker.h"

namespace {

constexpr const char* kAviTitle = "Save As AVI";

std::string DiskPathOf(const CJString& name)
{
    CJString path;
    GetFileDiskPath(path, name.GetCString(), 0);
    return path.GetCString();
}

} // namespace

uint32_t GetAviFramesPerSecond(float framesPerSecond)
{
    // Negated so that NaN also lands here; 1.9 gives 1, while 29.97 passes and ends as 29.
    if (!(framesPerSecond >= 2.0f))
        return 1;
    // From 2 to the 32nd on, the conversion to uint32_t would be undefined.
    if (framesPerSecond >= 4294967296.0f)
        return UINT32_MAX;
    return uint32_t(framesPerSecond);
}

void CSequence::SaveAsAVI()
{
    if (m_FrameCount == 0)
        return;
    for (uint32_t i = 0; i < m_FrameCount; ++i)
        GetFrame(i);
    RecalculateBounds();

    // The images go beside the film, under the source folder's own path.
    CJString propertiesFile;
    if (!GetObjectFileNameFromHooks(this, &propertiesFile)) {
        ShowMessageBox(kAviTitle, "This sequence has no source folder to name the film after.");
        return;
    }
    CJString sourceFolder = propertiesFile;
    CutToFolder(sourceFolder);
    // Drops the trailing separator: "Ships/-Hull/Properties.txt" ends as "Ships/-Hull", which
    // names the film "AVIs/Ships/-Hull.avi".
    if (sourceFolder.GetLength() > 0)
        sourceFolder.SetLength(int32_t(sourceFolder.GetLength()) - 1);
    CJString imageFolder("AVIs/");
    imageFolder += sourceFolder;
    // Widened to 64 bits so the subtraction cannot overflow. With only null frames the bounds keep
    // their start values and the width is negative, which ends the export below.
    const int64_t width = int64_t(m_Bounds.right) - m_Bounds.left;
    const int64_t height = int64_t(m_Bounds.bottom) - m_Bounds.top;
    if (sourceFolder.IsEmpty() || !IsSafeWriteName(imageFolder.GetCString()) || width <= 0 || height <= 0
        || width > platform::kMaximumBitmapSide || height > platform::kMaximumBitmapSide)
        return;

    platform::FilmJob job;
    job.m_FramesPerSecond = GetAviFramesPerSecond(m_FramesPerSecond);
    CJString filmName = imageFolder;
    filmName += ".avi";
    job.m_FilmPath = DiskPathOf(filmName);
    for (uint32_t i = 0; i < m_FrameCount; ++i) {
        CFrame image;
        image.Create(uint32_t(width), uint32_t(height), 24);
        image.FillWithColor(CColor(0, 0, 0, 255));
        // The picture takes the bounds' corner as its offset, so frames blitted at (0, 0) keep
        // their places around the shared hot spot.
        image.SetOffset(int16_t(m_Bounds.left), int16_t(m_Bounds.top));
        // A null frame leaves its picture black but keeps its number, so later frames hold their
        // time.
        if (CFrame* frame = GetFrame(i))
            image.BlitAt(frame, 0, 0, &CBlitNormal::GetInstance());
        CJString name;
        name.Format("%s/%04d.BMP", imageFolder.GetCString(), int(i));
        if (!SaveFrameAsBitmap(image, name.GetCString(), kFileCreateFolders)) {
            CJString text;
            text.Format("The frame image \"%s\" could not be written.", name.GetCString());
            ShowMessageBox(kAviTitle, text.GetCString());
            return;
        }
        job.m_ImagePaths.push_back(DiskPathOf(name));
    }
    // The film is made beside the images while the editor goes on.
    platform::StartFilm(std::move(job));
}
