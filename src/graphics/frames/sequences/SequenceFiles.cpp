#include "graphics/frames/sequences/SequenceFiles.h"

#include <utility>

#include "foundation/files/DataFileFault.h"
#include "foundation/files/FileQueries.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/system/StartupLog.h"
#include "foundation/text/String.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameBuild.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "graphics/frames/images/FrameImageIO.h"
#include "graphics/frames/sequences/Sequence.h"

namespace {

constexpr const char* kGamePaletteFile = "Cache/Palettes/GamePalette.pal";

} // namespace

CJString& GetSequenceFileName(CJString& out, const char* folder, const char* name)
{
    // Put together by appending rather than formatting: the name is asked
    // for several times in every load. Built apart from out, which folder or
    // name may point into.
    CJString path(GetCacheFolderName());
    AppendPathComponent(path, folder);
    path.AppendChar('/');
    path.AppendChars(name);
    path.AppendChars(".Sequence");
    out = std::move(path);
    return out;
}

// A library at the top of the data folder has an empty folder; its paths
// must stay relative.
CJString& GetSequenceSourceFolder(CJString& out, const char* folder, const char* name)
{
    CJString path;
    if (folder && *folder) {
        path.AssignChars(folder);
        path.AppendChar('/');
    }
    path.AppendChar('-');
    path.AppendChars(name);
    out = std::move(path);
    return out;
}

CJString& GetSequencePropertiesFileName(CJString& out, const char* folder, const char* name)
{
    GetSequenceSourceFolder(out, folder, name);
    out.AppendChars("/Properties.txt");
    return out;
}

const char* GetSequenceFileKind()
{
    if (GetFrameCompression())
        return "SEQUENCE";
    switch (GetFrameBitDepth()) {
    case 8:
        return "seq";
    case 16:
        return "seq16";
    case 24:
        return "seq24";
    case 32:
        return "seq32";
    default:
        return nullptr;
    }
}

bool IsSequenceSourceNewer(const char* folder, const char* name)
{
    CJString compiled;
    GetSequenceFileName(compiled, folder, name);
    // The properties first: one file asked for, where each image kind costs
    // a listing of the source folder, and an edit of the properties (the
    // usual reason for a rebuild) then needs no listing at all.
    CJString properties;
    if (IsNewerNoFlags(GetSequencePropertiesFileName(properties, folder, name).GetCString(), compiled.GetCString()))
        return true;
    CJString pattern;
    for (uint32_t i = 0; i < GetFrameImageIOCount(); ++i) {
        pattern.Format("%s/-%s/*%s", folder, name, GetFrameImageIOExtension(i));
        if (IsNewerNoFlags(pattern.GetCString(), compiled.GetCString()))
            return true;
    }
    return GetFrameBitDepth() == 8 && IsNewerNoFlags(kGamePaletteFile, compiled.GetCString());
}

CFrameFilter* GetDefaultSequenceFilterChain()
{
    // Never destroyed: filters come from the small-block pool, which may be
    // gone when static destructors run.
    static CFrameFilter* const s_head = new CFrameFilter(CFrameFilter::kHead);
    s_head->RemoveAll();
    for (const int32_t id : {CFrameFilter::kRemoveDeadAlpha, CFrameFilter::kCropColor0,
             CFrameFilter::kRemoveBlackBlending, CFrameFilter::kChangeBitDepth, CFrameFilter::kRunLength})
        s_head->AddFilterById(id);
    return s_head;
}

bool CSequence::LoadOrBuild(const char* folder, const char* name, CFrameFilter* chain)
{
    CJString compiled;
    GetSequenceFileName(compiled, folder, name);
    // A compiled file inside a mounted archive is always used: there is
    // nothing to rebuild it into, so a damaged one leaves the sequence empty
    // (and is the noted fault).
    if (ArchivesContainFile(compiled.GetCString(), 0))
        return LoadFromFile(folder, name);
    if (!IsSequenceSourceNewer(folder, name)) {
        CJString damage;
        const bool read = ReadCompiledFile(folder, name, damage);
        if (damage.IsEmpty() && read)
            return true;
        // The compiled file is derived from the images: a damaged one is
        // built again from them, and is the fault itself when there are none.
        if (damage.IsNotEmpty()) {
            if (!HasSequenceSourceImages(folder, name))
                return false;
            DiscardDamagedCache(compiled.GetCString(), 0, damage.GetCString());
        }
    }

    // Put together by appending, as the file names are: every build shows
    // it. A missing name is left to Format, which spells it out.
    CJString text;
    if (folder && name) {
        text.AssignChars("Building sequence \"");
        text.AppendChars(folder);
        text.AppendChar('/');
        text.AppendChars(name);
        text.AppendChars("\" from Images");
    } else {
        text.Format("Building sequence \"%s/%s\" from Images", folder, name);
    }
    CStartupLog::Get().WriteText(text.GetCString(), false, 0);
    if (BuildFromImages(folder, name, chain))
        return true;
    return LoadFromFile(folder, name);
}
