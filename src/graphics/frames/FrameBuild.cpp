// Building a frame from its files. A frame named N in folder F has an
// optional property file "F/N.txt", a source image "F/-N" or "F/N" (TGA or
// PNG) and a cache "Cache/F/N.Frame". The cache is rebuilt when the image or
// the property file is newer; a cache in a mounted archive is always used,
// so a release data set can ship caches without sources.
#include "graphics/frames/FrameBuild.h"

#include <memory>
#include <utility>

#include "foundation/files/DataFileFault.h"
#include "foundation/files/FileQueries.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/system/StartupLog.h"
#include "foundation/text/String.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/filters/BitDepthFilter.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "graphics/frames/images/FrameImageIO.h"
#include "objects/files/ObjectFiles.h"
#include "objects/reflection/ClassInfo.h"
#include "platform/FileTimes.h"

namespace {

bool s_FrameCompression = true;
bool s_NoJpegFrames = false;
bool s_FrameCacheNoJpeg = false;
int32_t s_FrameCacheJpegQuality = 65;

// The depth change and run-length steps a chain asks for, which run after
// the cache so that the cache itself keeps full colour.
struct PostCacheSteps {
    bool dither = false;
    bool runLength = false;
};

PostCacheSteps FindPostCacheSteps(const CFrameFilter& chain)
{
    PostCacheSteps steps;
    const auto* depthFilter = dynamic_cast<const CFilterChangeBitDepth*>(chain.FindFilter(CFrameFilter::kChangeBitDepth));
    steps.dither = depthFilter && depthFilter->GetDither();
    steps.runLength = chain.HasFilter(CFrameFilter::kRunLength) || chain.HasFilter(CFrameFilter::kRunLengthAlphaLayer);
    return steps;
}

// Deletes the reader on every way out.
using ReaderPtr = std::unique_ptr<CFrameImageIO>;

// The write time of a data file on disk; 0 when it is missing or lies in a
// mounted archive.
uint64_t DiskWriteTime(const char* name, uint32_t modeFlags)
{
    if (ArchivesContainFile(name, modeFlags))
        return 0;
    CJString path;
    GetFileDiskPath(path, name, modeFlags);
    uint64_t time = 0;
    return platform::GetDiskWriteTime(path.GetCString(), &time) ? time : 0;
}

ReaderPtr FindFrameSource(const char* folder, const char* name, uint32_t modeFlags)
{
    CJString dashed;
    dashed.Format("-%s", name);
    ReaderPtr reader(FindSourceImage(folder, dashed.GetCString(), modeFlags));
    if (!reader)
        reader.reset(FindSourceImage(folder, name, modeFlags));
    return reader;
}

}  // namespace

bool GetFrameCompression() { return s_FrameCompression; }
void SetFrameCompression(bool on) { s_FrameCompression = on; }
bool GetNoJpegFrames() { return s_NoJpegFrames; }
void SetNoJpegFrames(bool on) { s_NoJpegFrames = on; }
bool GetFrameCacheNoJpeg() { return s_FrameCacheNoJpeg; }
void SetFrameCacheNoJpeg(bool on) { s_FrameCacheNoJpeg = on; }
int32_t GetFrameCacheJpegQuality() { return s_FrameCacheJpegQuality; }
void SetFrameCacheJpegQuality(int32_t quality) { s_FrameCacheJpegQuality = quality; }

const char* GetFrameFileKind()
{
    if (s_FrameCompression)
        return "FRAME";
    switch (GetFrameBitDepth()) {
    case 8:
        return "frm";
    case 16:
        return "frm16";
    case 24:
        return "frm24";
    case 32:
        return "frm32";
    default:
        return nullptr;
    }
}

const char* GetFrameImageFileMasks()
{
    return "TGA,RLA,PNG";
}

void MakeFrameCachePath(CJString& out, const char* folder, const char* name)
{
    out.Format("%s/%s/%s.Frame", GetCacheFolderName(), folder, name);
}

void ApplyPostCacheFilters(uint32_t depth, CFrame& frame, bool dither, bool runLength)
{
    CFrameFilter chain(CFrameFilter::kHead);
    auto* depthFilter = new CFilterChangeBitDepth(dither, depth);
    if (!chain.Insert(depthFilter))
        delete depthFilter;
    if (runLength)
        chain.AddFilterById(CFrameFilter::kRunLength);
    chain.ApplyAll(frame);
}

bool CFrame::LoadOrBuild(const char* folder, const char* name, CFrameFilter* filters, uint32_t, uint32_t modeFlags)
{
    const bool cacheStale = std::exchange(m_bCacheStale, false);
    RemovePalette();
    FreePixels();
    if (!folder || !name)
        return false;
    CJString cachePath;
    MakeFrameCachePath(cachePath, folder, name);
    // A cache in a mounted archive is all there is.
    if (ArchivesContainFile(cachePath.GetCString(), modeFlags))
        return LoadFromCache(cachePath.GetCString(), filters);

    ReaderPtr reader = FindFrameSource(folder, name, modeFlags);
    CJString propertyPath;
    propertyPath.Format("%s/%s.txt", folder, name);
    bool rebuild
        = reader && IsNewer(reader->GetFileName().GetCString(), modeFlags, cachePath.GetCString(), modeFlags);
    rebuild = rebuild || IsNewer(propertyPath.GetCString(), modeFlags, cachePath.GetCString(), modeFlags);
    rebuild = rebuild || cacheStale || (reader && reader->NeedsRebuild());
    if (!rebuild || !reader) {
        const bool loaded = LoadFromCache(cachePath.GetCString(), filters);
        if (loaded || !reader)
            return loaded;
        // Caches are derived: one that does not read is made again from the
        // source beside it rather than ending the game.
        CJString path;
        CJString reason;
        if (FileExists(cachePath.GetCString(), modeFlags) && GetDataFileFault(path, reason))
            DiscardDamagedCache(cachePath.GetCString(), modeFlags, reason.GetCString());
    }
    return BuildFromSource(*reader, folder, name, filters, modeFlags);
}

bool CFrame::LoadFromCache(const char* cachePath, CFrameFilter* filters)
{
    const bool loaded = LoadFrameCacheFile(cachePath);
    CFrameFilter* given = filters ? filters : GetDefaultFrameFilters();
    const PostCacheSteps steps = FindPostCacheSteps(*given);
    ApplyPostCacheFilters(given->GetBuildDepth(), *this, steps.dither, steps.runLength);
    return loaded;
}

bool CFrame::BuildFromSource(
    CFrameImageIO& reader, const char* folder, const char* name, CFrameFilter* filters, uint32_t modeFlags)
{
    FreePixels();
    CJString line;
    line.Format("Building Frame \"%s\" from Source File", name);
    CStartupLog::Get().WriteText(line.GetCString(), true, 0);

    CFrameFilter* given = filters ? filters : GetDefaultFrameFilters();
    CFrameFilter localChain(CFrameFilter::kHead);
    CFrameFilter* chain = given;
    PostCacheSteps steps;
    if (s_FrameCompression) {
        given->CopyInto(localChain);
        steps = FindPostCacheSteps(localChain);
        localChain.RemoveFilterById(CFrameFilter::kChangeBitDepth);
        localChain.RemoveFilterById(CFrameFilter::kRunLength);
        localChain.RemoveFilterById(CFrameFilter::kRunLengthAlphaLayer);
        chain = &localChain;
    }
    const bool loaded = reader.Load(*this, chain, modeFlags);
    if (loaded) {
        // The frame is reloaded from what was just written, so a first
        // start shows exactly what every later start will.
        SaveAndReloadFrameCache(folder, name, s_FrameCacheJpegQuality, s_FrameCacheNoJpeg);
        ApplyPostCacheFilters(chain->GetBuildDepth(), *this, steps.dither, steps.runLength);
    }
    return loaded;
}

CFrame* LoadFrameObject(const char* folder, const char* name, CFrameFilter* filters, uint32_t flag,
                        uint32_t modeFlags, const CClassInfo* classInfo)
{
    if (!folder || !name)
        return nullptr;
    CJString propertyPath;
    propertyPath.Format("%s/%s.txt", folder, name);

    std::unique_ptr<CObject> object;
    const bool fromFile = FileExists(propertyPath.GetCString(), modeFlags);
    if (fromFile)
        object.reset(LoadObjectFromFile(propertyPath.GetCString(), modeFlags));
    if (!object) {
        const CClassInfo* made = classInfo ? classInfo : CFrame::SGetClassInfo();
        object.reset(made->CreateObject());
        if (object)
            object->ResetToDefaults();
    }
    if (!object || !object->IsKindOf(CFrame::SGetClassInfo()))
        return nullptr;
    auto* frame = static_cast<CFrame*>(object.get());
    // A subclass's defaults appear as a file the artist can edit, dated as
    // the cache the build writes; a frame that has its file, or is a plain
    // frame, needs no cache times.
    const bool savesDefaults = !fromFile && frame->GetClassInfo() != CFrame::SGetClassInfo();
    CJString cachePath;
    if (savesDefaults)
        MakeFrameCachePath(cachePath, folder, name);
    const uint64_t cacheTimeBefore = savesDefaults ? DiskWriteTime(cachePath.GetCString(), modeFlags) : 0;
    const bool loaded = frame->LoadOrBuild(folder, name, filters, flag, modeFlags);
    if (savesDefaults && frame->SaveToFile(propertyPath.GetCString(), modeFlags)) {
        const uint64_t cacheTime = DiskWriteTime(cachePath.GetCString(), modeFlags);
        if (cacheTime != 0 && cacheTime != cacheTimeBefore) {
            CJString diskPath;
            GetFileDiskPath(diskPath, propertyPath.GetCString(), modeFlags);
            platform::SetDiskWriteTime(diskPath.GetCString(), cacheTime);
        }
    }
    if (!loaded)
        return nullptr;
    object.release();
    return frame;
}
