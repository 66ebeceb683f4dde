#include "graphics/frames/sequences/SequenceList.h"

#include <unordered_map>

#include "foundation/files/DataFileFault.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/FileQueries.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/lists/FileListList.h"
#include "foundation/text/String.h"
#include "graphics/frames/sequences/SequenceBrowserItem.h"
#include "graphics/frames/sequences/SequenceFiles.h"
#include "graphics/frames/sequences/SequenceOfCoordinates.h"
#include "objects/libraries/NewFileOptions.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/reflection/DynamicProperties.h"

namespace {

// Items are folders, so the library has no file type of its own; names
// typed as files end in this one.
constexpr const char* kDefaultFileType = ".";
constexpr const char* kPropertiesFileName = "Properties.txt";

CObjectFileKind SequenceFileKind()
{
    const char* cacheKind = GetSequenceFileKind();
    return { "", cacheKind ? cacheKind : "", true };
}

// "Ships/Scout" below "Sequences" -> folder "Sequences/Ships", name "Scout".
void SplitItemPath(const CJString& path, CJString& folder, CJString& name)
{
    const uint32_t split = GetFolderPartLength(path);
    folder.AssignLeftOf(path, split ? split - 1 : 0);
    path.Mid(name, split);
}

} // namespace

CSequenceList::CSequenceList()
    : CObjectArrayTemplate<CSequence>(SequenceFileKind())
{
}

CSequenceList::~CSequenceList()
{
    CFileListList::ForgetInGlobal(this);
}

int32_t CSequenceList::AddItem(const CJString& name)
{
    return AddItem(name.GetCString());
}

int32_t CSequenceList::AddItem(const char* name)
{
    if (!name)
        return -1;
    CJString itemName(name);
    itemName.StripSuffixNoCase(kDefaultFileType);
    const int32_t index = AddNewItem(itemName.GetCString());
    WriteMissingItemFile(index);
    return index;
}

int32_t CSequenceList::AddNewFile(CNewFileOptions* options)
{
    if (!options)
        return -1;
    const CJString chosen(options->m_FileName);
    options->m_FileName.StripSuffixNoCase(kDefaultFileType);
    const int32_t index = AddNewFileFromOptions(options);
    options->m_FileName = chosen;
    return index;
}

bool CSequenceList::WriteNewItemFile(uint32_t index)
{
    CJString path;
    GetItemFilePath(index, path);
    CSequence* sequence = GetAt(index);
    return sequence && IsSafeWriteName(path.GetCString()) && sequence->SaveToFile(path.GetCString(), kFileCreateFolders);
}

void CSequenceList::WriteMissingItemFile(int32_t index)
{
    // The template saves a new item into its folder, which a new sequence
    // does not have yet: without the folder the item would be gone at the
    // next start.
    if (index < 0)
        return;
    CJString path;
    GetItemFilePath(uint32_t(index), path);
    CSequence* sequence = GetAt(uint32_t(index));
    if (sequence && !FileExists(path.GetCString(), 0) && IsSafeWriteName(path.GetCString()))
        sequence->SaveToFile(path.GetCString(), kFileCreateFolders);
}

CObject* CSequenceList::LoadObjectFile(const char* folder, const char* name, CObject** outObject)
{
    if (!folder || !name)
        return nullptr;
    // The template's read of "<folder>/-<name>/Properties.txt" refuses a
    // class that is not a sequence, with the reason in the last error text.
    // The setters the read calls must not rebuild a sequence that is not
    // loaded yet.
    CJString sourceFolder;
    GetSequenceSourceFolder(sourceFolder, folder, name);
    SequenceRebuildSuppressed() = true;
    CObject* object = CObjectArrayTemplate<CSequence>::LoadObjectFile(
        sourceFolder.GetCString(), kPropertiesFileName, outObject);
    SequenceRebuildSuppressed() = false;
    // No file gives no reason: the sequence starts from its defaults and
    // the build writes the file.
    if (!object && GetLastErrorText().IsNotEmpty())
        return nullptr;
    auto* sequence = static_cast<CSequence*>(object);
    if (!sequence) {
        sequence = new CSequence;
        sequence->ResetToDefaults();
    }
    // Stored before the build, so the library already names the sequence's
    // file while it is built.
    if (outObject)
        *outObject = sequence;

    if (!m_bFiltersFilled) {
        GetDefaultSequenceFilterChain()->CopyInto(m_Filters);
        m_bFiltersFilled = true;
    }
    // The build edits its chain; the library's stays as it is.
    CFrameFilter chain(CFrameFilter::kHead);
    m_Filters.CopyInto(chain);
    ClearDataFileFault();
    CJString faultFile;
    CJString faultReason;
    // A compiled file that does not read and has no images to be built
    // from is the item's own damage, reported like any data file.
    if (!sequence->LoadOrBuild(folder, name, &chain) && GetDataFileFault(faultFile, faultReason)) {
        if (outObject)
            *outObject = nullptr;
        delete sequence;
        return nullptr;
    }
    return sequence;
}

BrowserItemFactory CSequenceList::GetBrowserHook() const
{
    return &MakeSequenceBrowserItem;
}

CJString& CSequenceList::GetItemFilePath(uint32_t index, CJString& out)
{
    CObjectArrayTemplate<CSequence>::GetItemFilePath(index, out);
    if (out.IsEmpty())
        return out;
    CJString folder;
    CJString name;
    SplitItemPath(out, folder, name);
    return GetSequencePropertiesFileName(out, folder.GetCString(), name.GetCString());
}

CSequenceList& GetSequenceList()
{
    static CSequenceList list;
    return list;
}

void InitialiseSequenceList()
{
    GetSequenceList().Initialise("Sequences", "Resources", 0);
}

CSequence* GetSequenceByName(CObjectArrayBaseTemplate<CSequence>& library, const char* name)
{
    // Every game object looks up the same pictures by the same names: the
    // place a name was found last is tried first, which a lookup checks and
    // which costs one comparison when it is wrong. Names are told apart by
    // their text's address; a few hundred are kept.
    thread_local std::unordered_map<const char*, int32_t> hints;
    if (hints.size() > 256)
        hints.clear();
    int32_t& hint = hints.try_emplace(name, -1).first->second;
    hint = library.FindOrFail(name, hint);
    return library.GetAt(uint32_t(hint));
}

CSequenceOfCoordinates* GetSequenceCoordinates(CObject* object)
{
    CPObjectProperty& property = GetSequenceCoordinatesProperty();
    if (!object || !object->GetDynamicPropertyRegistry().Contains(&property))
        return nullptr;
    CObject* held = property.GetDynamicPointer(*object);
    if (held)
        return held->IsKindOf(CSequenceOfCoordinates::SGetClassInfo()) ? static_cast<CSequenceOfCoordinates*>(held)
                                                                         : nullptr;
    auto* coordinates = new CSequenceOfCoordinates;
    coordinates->ResetToDefaults();
    property.SetDynamicPointer(*object, coordinates);
    return coordinates;
}
