/*
 * Turns a file name and mode flags into an open buffer, choosing between mounted archives, the
 * disk and a new archive member. Relative names are placed under a settable data folder unless a
 * base-folder flag is given, and that flag also keeps archives out of the search. The archive
 * layer, the access observer and the poll are plain globals installed from outside, and each is
 * tested for null before it is called. None of this state is locked here.
 */
#include "foundation/files/FileNames.h"

#include "foundation/files/DiskFileBuf.h"
#include "foundation/files/FileBuf.h"
#include "foundation/system/PerformanceMonitor.h"
#include "foundation/text/String.h"

#include <cstring>

namespace {

constexpr uint32_t kMaxPathLength = 1023;

char g_dataFolder[kMaxPathLength + 1] = ".";

IArchiveFileSource* g_pArchiveSource = nullptr;
AppendedMemberOpener g_appendedMemberOpener = nullptr;

FileAccessObserver g_fileAccessObserver = nullptr;
FileOpenPoll g_fileOpenPoll = nullptr;
bool g_fileAccessHookEnabled = false;
int g_fileAccessHookSuspensions = 0;

bool IsAbsoluteName(const char* name)
{
    // The test of name[0] keeps an empty name from being read past its terminator.
    return name[0] == '\\' || name[0] == '/' || (name[0] != 0 && name[1] == ':');
}

// Started and stopped in pairs around one step of the lookup.
class CMonitorScope {
public:
    explicit CMonitorScope(CPerformanceMonitor& monitor) : m_Monitor(monitor) { m_Monitor.Start(); }
    ~CMonitorScope() { m_Monitor.Stop(); }
    CMonitorScope(const CMonitorScope&) = delete;
    CMonitorScope& operator=(const CMonitorScope&) = delete;

private:
    CPerformanceMonitor& m_Monitor;
};

CFileBuf* OpenFromArchives(const char* name, uint32_t modeFlags, CPerformanceMonitor& monitor)
{
    CMonitorScope timed(monitor);
    return g_pArchiveSource->OpenFile(name, modeFlags);
}

CFileBuf* OpenFromDisk(const char* name, uint32_t modeFlags)
{
    static CPerformanceMonitor monitor("OpenFileTryFOpenFirst");
    CMonitorScope timed(monitor);
    return OpenDiskFileBuf(name, modeFlags);
}

CFileBuf* OpenAppendedMember(const char* name, uint32_t modeFlags)
{
    // The length check makes the copy below fit its array.
    if (!g_appendedMemberOpener || std::strlen(name) > kMaxPathLength)
        return nullptr;
    char archive[kMaxPathLength + 1];
    std::strcpy(archive, name);
    // The caller has already found a ';' in the name, so the result is not null. The first one
    // splits: "a.zip;b;c" gives archive "a.zip" and member "b;c".
    char* separator = std::strchr(archive, ';');
    *separator = 0;
    return g_appendedMemberOpener(archive, separator + 1, modeFlags);
}

CFileBuf* CloseOnClose(CFileBuf* buffer)
{
    if (buffer)
        buffer->SetCloseOnClose(true);
    return buffer;
}

}  // namespace

uint32_t GetDefaultModeFlags(const char* name, uint32_t modeFlags)
{
    if (!name || name[0] == 0 || name[1] == 0)
        return 0;
    if (IsAbsoluteName(name) || (name[0] == '.' && name[1] == '/')) {
        // The result holds only the flags derived from the name, not those passed in. "./a.txt"
        // with modeFlags 0 gives 0x80 | 0x20 = 0xA0; if a base-folder bit is already set it gives
        // just 0x80.
        uint32_t flags = kFileNoAccessHook;
        if ((modeFlags & kFileBaseFolderMask) == 0)
            flags |= kFileBaseFolder;
        return flags;
    }
    return 0;
}

void GetBaseFolder(CJString& out, uint32_t modeFlags)
{
    if (modeFlags & kFileBaseFolderMask)
        out.Empty();  // the three base folders are all the current folder
    else
        GetDataFolderWithSlash(out);
}

void GetDataFolderWithSlash(CJString& out)
{
    out = g_dataFolder;
    out.AppendChars("/");
}

void MakeFullPath(CJString& out, const CJString& name, uint32_t modeFlags)
{
    CJString given(name);  // name may be out
    const char* text = given.IsWide() ? "" : given.GetCString();
    if (given.IsWide() || IsAbsoluteName(text)) {
        out = given;
        return;
    }
    CJString base;
    GetBaseFolder(base, modeFlags);
    if (base.IsEmpty()) {
        out = given;
        return;
    }
    // Dropped only when a folder goes in front; with an empty base the name was returned above
    // exactly as given.
    given.StripPrefixNoCase("./");
    out.JoinPath(base, given);
}

bool MakeFullPathChars(char* out, const char* name, uint32_t modeFlags)
{
    // MakeFullPath in place, without strings: every disk open comes here.
    const char* text = name ? name : "";
    size_t folderLength = 0;
    const bool joined = !IsAbsoluteName(text) && (modeFlags & kFileBaseFolderMask) == 0;
    if (joined) {
        folderLength = std::strlen(g_dataFolder);
        if (text[0] == '.' && text[1] == '/')
            text += 2;
    }
    const size_t textLength = std::strlen(text);
    // The extra 1 is the slash: folder "data" and name "./a.txt" give 4 + 1 + 5 = 10 characters,
    // "data/a.txt". The out array must hold kMaxPathLength + 1 bytes, as the limit leaves out the
    // terminator.
    const size_t length = joined ? folderLength + 1 + textLength : textLength;
    if (length > kMaxPathLength) {
        // A path that is too long is refused whole, never cut, since a cut path could name another
        // file.
        out[0] = 0;
        return false;
    }
    char* end = out;
    if (joined) {
        std::memcpy(end, g_dataFolder, folderLength);
        end += folderLength;
        *end++ = '/';
    }
    // Unlike in MakeFullPath, name must not lie inside out: the folder is written first and memcpy
    // allows no overlap.
    std::memcpy(end, text, textLength);
    end[textLength] = 0;
    return true;
}

void SetDataFolder(const char* folder)
{
    std::strncpy(g_dataFolder, folder ? folder : ".", kMaxPathLength);
    // strncpy writes no terminator when the folder fills the whole count.
    g_dataFolder[kMaxPathLength] = 0;
}

const char* GetDataFolder()
{
    return g_dataFolder;
}

CFileBuf* OpenFileBuf(const char* name, uint32_t modeFlags)
{
    if (!name)
        return nullptr;
    static CPerformanceMonitor listedMonitor("OpenFromPreEnumeratedZipArchiveTree");
    static CPerformanceMonitor anyEntryMonitor("OpenFromZipArchiveTree");
    static CPerformanceMonitor notFoundMonitor("OpenNeverFound");
    // A base-folder flag disables both archive passes and the rewriting of archive entries.
    const bool archives = g_pArchiveSource && (modeFlags & kFileBaseFolderMask) == 0;

    if ((modeFlags & kFileRead) && g_fileOpenPoll)
        g_fileOpenPoll();
    // Called before the lookup, so the observer also hears of names that turn out not to exist.
    if ((modeFlags & kFileRead) && !(modeFlags & kFileNoAccessHook))
        CallFileAccessHook(name);

    // Write is tested first, so a request for both read and write follows this branch and never
    // reaches the read search.
    if (modeFlags & kFileWrite) {
        // A ';' name opened for creation ends here: if the member cannot be opened, no disk file
        // of that name is tried.
        if ((modeFlags & kFileCreate) && std::strchr(name, ';'))
            return CloseOnClose(OpenAppendedMember(name, modeFlags));
        if ((modeFlags & kFileCreate) && archives) {
            // Null from the archives is no failure yet; the disk is tried next unless the flags
            // forbid it.
            if (CFileBuf* entry = g_pArchiveSource->OpenFile(name, modeFlags))
                return CloseOnClose(entry);
        }
        if (modeFlags & kFileArchivesOnly)
            return nullptr;
        return OpenDiskFileBuf(name, modeFlags);
    }

    if (modeFlags & kFileRead) {
        if (archives) {
            // Entries that an enumeration has listed win over a disk file of the same name, while
            // unlisted ones are tried only after the disk has failed.
            if (CFileBuf* entry = OpenFromArchives(name, modeFlags | kFilePreEnumeratedOnly, listedMonitor))
                return CloseOnClose(entry);
        }
        if (!(modeFlags & kFileArchivesOnly)) {
            if (CFileBuf* disk = OpenFromDisk(name, modeFlags))
                return disk;
        }
        if (archives) {
            if (CFileBuf* entry = OpenFromArchives(name, modeFlags, anyEntryMonitor))
                return CloseOnClose(entry);
        }
        // The scope covers nothing but the return, so this monitor marks a miss and does not time
        // the search.
        CMonitorScope timed(notFoundMonitor);
        return nullptr;
    }
    return nullptr;
}

// --- archive hooks -----------------------------------------------------------------

void SetArchiveFileSource(IArchiveFileSource* source)
{
    // Only the pointer is kept and nothing here deletes it, so the source must stay alive until it
    // is replaced or set to null.
    g_pArchiveSource = source;
}

IArchiveFileSource* GetArchiveFileSource()
{
    return g_pArchiveSource;
}

void SetAppendedMemberOpener(AppendedMemberOpener opener)
{
    g_appendedMemberOpener = opener;
}

AppendedMemberOpener GetAppendedMemberOpener()
{
    return g_appendedMemberOpener;
}

// --- file-access observer ------------------------------------------------------------

void SetFileAccessObserver(FileAccessObserver observer)
{
    g_fileAccessObserver = observer;
}

void SetFileOpenPoll(FileOpenPoll poll)
{
    g_fileOpenPoll = poll;
}

void EnableFileAccessHook(bool enabled)
{
    g_fileAccessHookEnabled = enabled;
}

void SuspendFileAccessHook()
{
    // A counter rather than a flag, so suspensions can nest: after two of them, one resume still
    // leaves the hook silent.
    ++g_fileAccessHookSuspensions;
}

void ResumeFileAccessHook()
{
    // Each call must match an earlier suspend. The hook runs only at exactly 0, so a count of -1
    // silences it too.
    --g_fileAccessHookSuspensions;
}

void CallFileAccessHook(const char* name)
{
    // Names containing "Music/" anywhere, in exactly this case, are not reported.
    if (g_fileAccessHookEnabled && g_fileAccessHookSuspensions == 0 && g_fileAccessObserver && name
        && !std::strstr(name, "Music/"))
        g_fileAccessObserver(name);
}
