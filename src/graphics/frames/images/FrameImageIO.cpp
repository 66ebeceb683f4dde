/*
 * Loads frames from image files through readers that are registered as one prototype per kind, and
 * rewrites uncompressed source images in compressed form. FindSourceImage or PrepareImageIOForFile
 * creates a reader from the matching prototype and gives it a file name; Load then reads that
 * file, lets the reader's Decode fill the frame and runs the filters over it. Registration must
 * come before any lookup, and its order is the order in which kinds are searched. All readers
 * share one read buffer, so the bytes of a file are valid only until the next Load.
 */
#include "graphics/frames/images/FrameImageIO.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "foundation/files/DataFileFault.h"
#include "foundation/files/File.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/FileQueries.h"
#include "foundation/system/FatalDataError.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "platform/DiskNames.h"
#include "platform/TemporaryFile.h"

DEFINE_ABSTRACT_CLASS_INFO(CFrameImageIO, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CFrameImageIO)
END_CLASS_PROPERTIES()

namespace {

// An image file larger than this is refused rather than read into memory
// (a 65535 x 65535 32-bit image is 16 GB; no source image comes near this).
constexpr uint32_t kMaxImageFileSize = 512u * 1024u * 1024u;

// The list is built on the first call, so prototypes can be registered during static
// initialisation in whatever order the files are initialised.
std::vector<CFrameImageIO*>& Registry()
{
    static std::vector<CFrameImageIO*> s_Registry;
    return s_Registry;
}

// The buffer every Load reads its file into: replaced by one of exactly the
// needed size when a file does not fit, never shrunk.
class CReadBuffer {
public:
    ~CReadBuffer() { std::free(m_pData); }
    uint8_t* Reserve(uint32_t size)
    {
        // The old block is freed before the new one is requested, as its contents are not needed;
        // pointers from earlier calls become invalid. A failed allocation leaves a capacity of 0,
        // so the next call tries again.
        if (size > m_Capacity || !m_pData) {
            std::free(m_pData);
            m_pData = static_cast<uint8_t*>(std::malloc(size ? size : 1));
            m_Capacity = m_pData ? size : 0;
        }
        return m_pData;
    }
    uint32_t GetCapacity() const { return m_Capacity; }

private:
    uint8_t* m_pData = nullptr;
    uint32_t m_Capacity = 0;
};

CReadBuffer& ReadBuffer()
{
    static CReadBuffer s_Buffer;
    return s_Buffer;
}

// Folds only the letters a to z, independent of the locale. Strings of different length differ
// where the shorter one ends.
bool EqualsNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        char ca = *a, cb = *b;
        if (ca >= 'a' && ca <= 'z')
            ca = char(ca - 'a' + 'A');
        if (cb >= 'a' && cb <= 'z')
            cb = char(cb - 'a' + 'A');
        if (ca != cb)
            return false;
        if (!ca)
            return true;
    }
}

CJString CandidatePath(const char* folder, const char* name, const char* extension)
{
    CJString path;
    if (folder)
        path.JoinPathAndAppend(CJString(folder), CJString(name), CJString(extension));
    else {
        // Without a folder the name and extension are joined as they are, with nothing put between
        // them.
        path = name;
        path += extension;
    }
    return path;
}

const char* const kLoadErrorTitle = "Fatal Error loading a frame";

}  // namespace

CFrameImageIO::~CFrameImageIO() = default;

bool CFrameImageIO::Load(CFrame& frame, CFrameFilter* filters, uint32_t modeFlags)
{
    if (!filters)
        filters = GetDefaultFrameFilters();
    const char* fileName = m_FileName.GetCString();
    // Each return of false from Load goes through here, so the fault is noted with its reason
    // before the caller sees it.
    auto fail = [&](const char* reason) {
        NoteDataFileFault(fileName, modeFlags, reason);
        return false;
    };
    uint8_t* data = nullptr;
    uint32_t size = 0;
    {
        // The block ends the life of the file object before the rewrite below, which may rename a
        // new file over the same path.
        CFile file;
        if (!file.Open(fileName, modeFlags | kFileRead))
            return fail("the file is missing or cannot be read");
        // The size the open found: the descriptor need not be asked again.
        size = file.GetBuffer() ? file.GetBuffer()->GetSizeSeenAtOpen() : file.GetSize();
        if (size > kMaxImageFileSize)
            return fail("the file is larger than any image the game reads (512 MB)");
        // A read shorter than the size found at opening counts as a failure, so Decode does not
        // see stale bytes of an earlier file.
        if (!(data = ReadBuffer().Reserve(size)) || file.Read(data, size) != size)
            return fail("the file cannot be read");
        file.Close();
    }
    frame.RemovePalette();

    const uint32_t info = CheckHeader(data, size);
    // An info of 0 rules out the rewrite but not the decoding: Decode still gets the data and
    // reports the failure if there is one.
    if (info != 0 && IsUncompressedData(data, size, fileName)) {
        if (IsFileWritable(fileName, modeFlags)) {
            RewriteCompressed(data, size, info, modeFlags);
        } else {
            CJString path;
            GetReportedDataPath(path, fileName, modeFlags);
            CJString text;
            text.Format("'%s' is an uncompressed TGA and is write protected.", path.GetCString());
            text += "  The game automatically creates compressed TGAs when it finds uncompressed ones.";
            text += "  This TGA was checked into source safe without being run in the game.";
            text += "  You need to check it out and re-run the game.";
            ReportFatalDataError(kLoadErrorTitle, text.GetCString());
            EndProcessAfterFatalError();
        }
    }
    // The rewrite above runs Decode too and may leave a reason behind, so the text is cleared only
    // now.
    m_DecodeFailure.Empty();
    if (!Decode(frame, data, size, fileName, info))
        return fail(m_DecodeFailure.IsEmpty() ? "the image does not decode" : m_DecodeFailure.GetCString());
    filters->ApplyAll(frame);
    // Filters may leave the frame without pixels, which makes the load fail even though the image
    // decoded.
    if (!frame.GetPixels())
        return fail("no pixel is left after the frame's filters (the image has no visible pixel)");
    return true;
}

void CFrameImageIO::RewriteCompressed(const uint8_t* data, uint32_t size, uint32_t info, uint32_t modeFlags)
{
    // Written beside the original and renamed over it, so a failed save
    // never leaves the source damaged. Files in archives are not rewritten.
    CJString full;
    MakeFullPath(full, m_FileName, modeFlags | GetDefaultModeFlags(m_FileName.GetCString(), modeFlags));
    bool exists = false;
    const std::string path = platform::ResolveDiskPath(full.GetCString(), &exists);
    if (!exists)
        return;
    // The data is decoded a second time into a frame of its own, so the saved image has no filters
    // applied and the caller's frame is not touched.
    auto decoded = std::make_unique<CFrame>();
    if (!Decode(*decoded, data, size, m_FileName.GetCString(), info))
        return;
    // The name is made ours before the writer opens it, so the rewrite can
    // never overwrite another file.
    const platform::TemporaryFile temporary = platform::CreateTemporaryFileBeside(path);
    if (temporary.m_Descriptor < 0)
        return;
    // Only the reserved name is needed from here on: Save opens the file again by its path.
    close(temporary.m_Descriptor);
    platform::NoteDiskChange(temporary.m_Path);
    // The base folder bits of the caller go with m_FileName; the temporary path is already
    // resolved, so they are replaced.
    const uint32_t saveFlags = (modeFlags & ~kFileBaseFolderMask) | kFileBaseFolder | kFileNoAccessHook;
    const bool saved = Save(*decoded, temporary.m_Path.c_str(), saveFlags);
    // The rename is tried only after a successful save. If either step fails the temporary file is
    // removed and the original stays; Load carries on in both cases with the bytes it has already
    // read.
    if (!saved || std::rename(temporary.m_Path.c_str(), path.c_str()) != 0)
        std::remove(temporary.m_Path.c_str());
    platform::NoteDiskChange(temporary.m_Path);
    platform::NoteDiskChange(path);
}

// --- registry ------------------------------------------------------------------------------

void RegisterFrameImageIO(CFrameImageIO* prototype)
{
    // The registry keeps the bare pointer and does not delete it, so a prototype must live as long
    // as lookups are made.
    if (prototype)
        Registry().push_back(prototype);
}

uint32_t GetFrameImageIOCount()
{
    return uint32_t(Registry().size());
}

const char* GetFrameImageIOExtension(uint32_t i)
{
    return i < Registry().size() ? Registry()[i]->GetExtension() : nullptr;
}

CFrameImageIO* CreateFrameImageIOForExtension(const char* extension)
{
    if (!extension)
        return nullptr;
    for (CFrameImageIO* prototype : Registry()) {
        if (!EqualsNoCase(prototype->GetExtension(), extension))
            continue;
        // The class information of the prototype creates a fresh object, so every reader has its
        // own file name. An object of another type is deleted by the smart pointer; a proper
        // reader is released to the caller, who owns it.
        std::unique_ptr<CObject> object(prototype->GetClassInfo()->CreateObject());
        if (auto* reader = dynamic_cast<CFrameImageIO*>(object.get())) {
            object.release();
            return reader;
        }
        // The first prototype with a matching extension decides; later ones with the same
        // extension are not tried.
        return nullptr;
    }
    return nullptr;
}

CFrameImageIO* FindSourceImage(
    const char* folder, const char* name, uint32_t modeFlags, const CSourceImagePresence* presence)
{
    if (!name)
        return nullptr;
    const std::vector<CFrameImageIO*>& registry = Registry();
    auto exists = [&](size_t kind, CJString& path) {
        const char* extension = registry[kind]->GetExtension();
        // A presence record that rules the name out saves the query to the file system; without a
        // record each kind is looked up on disk.
        if (presence && !presence->MayExist(name, extension))
            return false;
        path = CandidatePath(folder, name, extension);
        return FileExists(path.GetCString(), modeFlags);
    };
    CJString found;
    CJString other;
    for (size_t i = 0; i < registry.size(); ++i) {
        if (!exists(i, found))
            continue;
        // The kinds before this one were just looked for and are missing.
        for (size_t j = i + 1; j < registry.size(); ++j) {
            // A second image of the same name ends the process, so a reader is returned only when
            // the choice is unambiguous.
            if (!exists(j, other))
                continue;
            CJString path;
            GetReportedDataPath(path, found.GetCString(), modeFlags);
            CJString text;
            text.Format("\"%s\" has more than one image file of the same name saved in the same directior.  "
                        "The game cannont tell which one you want.  Please delete or more one of them.",
                path.GetCString());
            ReportFatalDataError(kLoadErrorTitle, text.GetCString());
            EndProcessAfterFatalError();
        }
        CFrameImageIO* reader = CreateFrameImageIOForExtension(registry[i]->GetExtension());
        if (reader)
            reader->SetFileName(found);
        return reader;
    }
    return nullptr;
}

// Does not look for the file, so the name may belong to one that is yet to be written. The path
// takes the extension as the reader spells it, which may differ in case from the one passed in.
CFrameImageIO* PrepareImageIOForFile(const char* folder, const char* baseName, const char* extension)
{
    CFrameImageIO* reader = CreateFrameImageIOForExtension(extension);
    if (reader)
        reader->SetFileName(CandidatePath(folder, baseName ? baseName : "", reader->GetExtension()));
    return reader;
}

// Loading files of 100, 300 and 200 bytes in turn leaves 300 here, as the buffer is replaced only
// when a file does not fit.
uint32_t GetImageReadBufferCapacity()
{
    return ReadBuffer().GetCapacity();
}
