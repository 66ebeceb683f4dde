#include "graphics/frames/sequences/SequenceAvi.h"

#include <memory>

#include "foundation/files/FileBuf.h"
#include "foundation/files/FileQueries.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/math/Color.h"
#include "foundation/system/FatalDataError.h"
#include "foundation/text/String.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/images/FrameImageIO.h"
#include "graphics/frames/sequences/Sequence.h"
#include "objects/reflection/ObjectHooks.h"

namespace {

constexpr const char* kAviTitle = "Save As AVI";

SequenceAviEncoder g_encoder = nullptr;

// A writer for the frame image: BMP when a format provides it, else the
// first registered format (TGA), which every build has.
std::unique_ptr<CFrameImageIO> PrepareFrameImageWriter(const char* folder, const char* baseName)
{
    std::unique_ptr<CFrameImageIO> writer(PrepareImageIOForFile(folder, baseName, ".BMP"));
    if (!writer && GetFrameImageIOCount() > 0)
        writer.reset(PrepareImageIOForFile(folder, baseName, GetFrameImageIOExtension(0)));
    return writer;
}

} // namespace

void SetSequenceAviEncoder(SequenceAviEncoder encoder)
{
    g_encoder = encoder;
}

uint32_t GetAviFramesPerSecond(float framesPerSecond)
{
    if (!(framesPerSecond >= 2.0f))
        return 1;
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
    if (sourceFolder.GetLength() > 0)
        sourceFolder.SetLength(int32_t(sourceFolder.GetLength()) - 1);
    CJString imageFolder("AVIs/");
    imageFolder += sourceFolder;
    const int64_t width = int64_t(m_Bounds.right) - m_Bounds.left;
    const int64_t height = int64_t(m_Bounds.bottom) - m_Bounds.top;
    if (sourceFolder.IsEmpty() || !IsSafeWriteName(imageFolder.GetCString()) || width <= 0 || height <= 0
        || width > 0xFFFF || height > 0xFFFF)
        return;

    CSequenceAviJob job;
    job.m_FramesPerSecond = GetAviFramesPerSecond(m_FramesPerSecond);
    job.m_FilmName = std::string(imageFolder.GetCString()) + ".avi";
    for (uint32_t i = 0; i < m_FrameCount; ++i) {
        CFrame image;
        image.Create(uint32_t(width), uint32_t(height), 24);
        image.FillWithColor(CColor(0, 0, 0, 255));
        image.SetOffset(int16_t(m_Bounds.left), int16_t(m_Bounds.top));
        if (CFrame* frame = GetFrame(i))
            image.BlitAt(frame, 0, 0, &CBlitNormal::GetInstance());
        CJString baseName;
        baseName.Format("%04d", int(i));
        std::unique_ptr<CFrameImageIO> writer = PrepareFrameImageWriter(imageFolder.GetCString(), baseName.GetCString());
        if (!writer || !writer->SaveFrameToFile(image, kFileCreateFolders)) {
            CJString text;
            text.Format("The frame image \"%s/%s\" could not be written.", imageFolder.GetCString(),
                baseName.GetCString());
            ShowMessageBox(kAviTitle, text.GetCString());
            return;
        }
        job.m_ImageFiles.emplace_back(writer->GetFileName().GetCString());
    }

    if (!g_encoder) {
        CJString text;
        text.Format("The AVI tool is not available. The frame images were written to \"%s\".",
            imageFolder.GetCString());
        ShowMessageBox(kAviTitle, text.GetCString());
        return;
    }
    if (!g_encoder(job)) {
        ShowMessageBox(kAviTitle, "The AVI tool could not make the film; the frame images were kept.");
        return;
    }
    // Only the images this export wrote, each by its own name.
    for (const std::string& image : job.m_ImageFiles)
        DeleteFileByName(image.c_str(), 0);
}
