/*
 * Connects the generic object library to frames, whose items are named by ".txt" property files
 * while the entries come from source images. Names lose or gain that suffix on their way to and
 * from the shared array code. Loading goes through LoadObjectFile, which fills the filter chain if
 * nobody has and gives the frame build its own copy.
 */
#include "graphics/frames/FrameList.h"

#include "foundation/lists/FileListList.h"
#include "foundation/text/String.h"
#include "graphics/frames/FrameBrowserItem.h"
#include "graphics/frames/FrameBuild.h"
#include "graphics/frames/StandAloneFrame.h"
#include "objects/libraries/NewFileOptions.h"

namespace {

// The item files of the library are the frames' property files.
constexpr const char* kPropertyFileType = ".txt";

CObjectFileKind FrameFileKind()
{
    // A null kind becomes an empty string, so the file kind never carries a null pointer.
    const char* cacheKind = GetFrameFileKind();
    return { GetFrameImageFileMasks(), cacheKind ? cacheKind : "", false };
}

} // namespace

CFrameList::CFrameList(CClassInfo* itemClass)
    : CObjectArrayTemplate<CFrame>(FrameFileKind())
    , m_pItemClass(itemClass)
{
}

CFrameList::~CFrameList()
{
    // The global registry must drop this library before the object is gone, or it would keep a
    // dangling pointer.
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
    // "Tree.txt" becomes "Tree" for the shared code; the chosen name is put back afterwards, so
    // the caller's options read as before.
    options->m_FileName.StripSuffixNoCase(kPropertyFileType);
    const int32_t index = AddNewFileFromOptions(options);
    options->m_FileName = chosen;
    return index;
}

CObject* CFrameList::LoadObjectFile(const char* folder, const char* name, CObject**)
{
    if (!folder || !name)
        return nullptr;
    // Setting the filters late lets start-up code choose its own chain first; the flag keeps later
    // loads from adding the defaults.
    if (!m_bFiltersSet)
        SetFrameFilters(GetDefaultFrameFilters());
    // The build edits its chain; the library's stays as it is.
    CFrameFilter chain(CFrameFilter::kHead);
    m_Filters.CopyInto(chain);
    return LoadFrameObject(folder, name, &chain, 1, 0, m_pItemClass);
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
    // The base class names the source image, so its suffix is exchanged for the property file's.
    // An empty path has already returned, otherwise it would become a bare ".txt".
    out.StripSuffixNoCaseString(GetFirstFileType(sourceType));
    out.AppendChars(kPropertyFileType);
    return out;
}

void CFrameList::SetFrameFilters(const CFrameFilter* filters)
{
    if (filters)
        filters->CopyInto(m_Filters);
    // Set even for null filters, which is how a caller keeps the chain as it is and the defaults
    // out.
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
    // The filters must be in place before LoadAll, since each frame is built with the chain as it
    // stands then.
    list.SetFrameFilters(GetDefaultFrameFilters());
    list.LoadAll();
}
