#include "graphics/frames/FrameList.h"

#include "foundation/files/FileQueries.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/lists/FileListList.h"
#include "foundation/text/String.h"
#include "graphics/frames/FrameBrowserItem.h"
#include "graphics/frames/FrameBuild.h"
#include "graphics/frames/StandAloneFrame.h"
#include "objects/libraries/NewFileOptions.h"
#include "platform/FileTimes.h"

namespace {

// The item files of the library are the frames' property files.
constexpr const char* kPropertyFileType = ".txt";

CObjectFileKind FrameFileKind()
{
    const char* cacheKind = GetFrameFileKind();
    return { GetFrameImageFileMasks(), cacheKind ? cacheKind : "", false };
}

void MakePropertyFilePath(CJString& out, const char* folder, const char* name)
{
    out.Format("%s/%s%s", folder, name, kPropertyFileType);
}

void MakeCachePath(CJString& out, const char* folder, const char* name)
{
    out.Format("%s/%s/%s.Frame", GetCacheFolderName(), folder, name);
}

// The write time of a data file on disk; 0 when it is missing or lies in a
// mounted archive.
uint64_t DiskWriteTime(const CJString& name)
{
    if (ArchivesContainFile(name.GetCString(), 0))
        return 0;
    CJString path;
    GetFileDiskPath(path, name.GetCString(), 0);
    uint64_t time = 0;
    return platform::GetDiskWriteTime(path.GetCString(), &time) ? time : 0;
}

// The loader writes the property file of a frame that had none after it
// built the frame, so the file would look newer than the cache built with
// those very options and the next start would build the frame again. The
// new file takes the cache's time instead.
void DatePropertyFileAsCache(const CJString& propertyName, uint64_t cacheTime)
{
    const uint64_t propertyTime = DiskWriteTime(propertyName);
    if (propertyTime > cacheTime && cacheTime != 0) {
        CJString path;
        GetFileDiskPath(path, propertyName.GetCString(), 0);
        platform::SetDiskWriteTime(path.GetCString(), cacheTime);
    }
}

} // namespace

CFrameList::CFrameList(CClassInfo* itemClass)
    : CObjectArrayTemplate<CFrame>(FrameFileKind())
    , m_pItemClass(itemClass)
{
}

CFrameList::~CFrameList()
{
    CFileListList::ForgetInGlobal(this);
}

int32_t CFrameList::AddItem(const CJString& name)
{
    return AddItem(name.GetCString());
}

int32_t CFrameList::AddItem(const char* name)
{
    if (!name)
        return -1;
    CJString itemName(name);
    itemName.StripSuffixNoCase(kPropertyFileType);
    return AddNewItem(itemName.GetCString());
}

CNewFileOptions* CFrameList::GetNewFileOptions()
{
    CNewFileOptions* options = MakeNewFileOptions();
    if (options)
        options->m_FileType = kPropertyFileType;
    return options;
}

int32_t CFrameList::AddNewFile(CNewFileOptions* options)
{
    if (!options)
        return -1;
    // The shared code drops the source image type from the chosen name; the
    // user chose a property file name.
    const CJString chosen(options->m_FileName);
    options->m_FileName.StripSuffixNoCase(kPropertyFileType);
    const int32_t index = AddNewFileFromOptions(options);
    options->m_FileName = chosen;
    return index;
}

CObject* CFrameList::LoadObjectFile(const char* folder, const char* name, CObject**)
{
    if (!folder || !name)
        return nullptr;
    if (!m_bFiltersSet)
        SetFrameFilters(GetDefaultFrameFilters());
    // The build edits its chain; the library's stays as it is.
    CFrameFilter chain(CFrameFilter::kHead);
    m_Filters.CopyInto(chain);
    CJString propertyName;
    MakePropertyFilePath(propertyName, folder, name);
    CJString cacheName;
    MakeCachePath(cacheName, folder, name);
    const bool hadPropertyFile = FileExists(propertyName.GetCString(), 0);
    const uint64_t cacheTimeBefore = DiskWriteTime(cacheName);
    CFrame* frame = LoadFrameObject(folder, name, &chain, 1, 0, m_pItemClass);
    // Only a cache built just now was built with the options just written.
    const uint64_t cacheTime = DiskWriteTime(cacheName);
    if (frame && !hadPropertyFile && cacheTime != cacheTimeBefore)
        DatePropertyFileAsCache(propertyName, cacheTime);
    return frame;
}

BrowserItemFactory CFrameList::GetBrowserHook() const
{
    return &MakeFrameBrowserItem;
}

CJString& CFrameList::GetItemFilePath(uint32_t index, CJString& out)
{
    CObjectArrayTemplate<CFrame>::GetItemFilePath(index, out);
    if (out.IsEmpty())
        return out;
    CJString sourceType;
    out.StripSuffixNoCaseString(GetFirstFileType(sourceType));
    out.AppendChars(kPropertyFileType);
    return out;
}

void CFrameList::SetFrameFilters(const CFrameFilter* filters)
{
    if (filters)
        filters->CopyInto(m_Filters);
    m_bFiltersSet = true;
}

CFrameList& GetFrameList()
{
    static CFrameList list(CStandAloneFrame::SGetClassInfo());
    return list;
}

void InitialiseFrameList()
{
    GetFrameList().Initialise("Frames", "Resources", 0);
}

void LoadAllFrames()
{
    CFrameList& list = GetFrameList();
    list.SetFrameFilters(GetDefaultFrameFilters());
    list.LoadAll();
}
