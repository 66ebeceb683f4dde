/*
 * Collects the names of files or folders that match the options into a callback, first from disk
 * and then from the mounted archives. EnumerateFiles turns the folder into a full path and works
 * out how much of it to leave off the reported names. EnumerateFilesNormal lists one folder,
 * offers its entries through OfferFile, which refuses names the callback already contains, and
 * calls itself for each subfolder it may enter.
 */
#include "foundation/files/EnumerateFiles.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/files/ArchiveManager.h"
#include "foundation/files/EnumerateFilesReceivers.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/system/PerformanceMonitor.h"
#include "platform/AsciiCrt.h"
#include "platform/WildcardListing.h"

namespace {

// Lets callers write "png" or ".png". Null becomes the empty extension, which the disk patterns
// treat as any extension.
const char* SkipDot(const char* extension)
{
    if (!extension)
        return "";
    return extension[0] == '.' ? extension + 1 : extension;
}

void AppendPathPart(CJString& path, const char* part)
{
    // An empty path gets no separator, since a leading '/' would turn a relative pattern into one
    // at the root.
    const uint32_t length = path.GetLength();
    if (length != 0 && path.GetAt(length - 1) != '/' && path.GetAt(length - 1) != '\\')
        path.AppendChar('/');
    path.AppendChars(part);
}

bool IsSearchingOnlyZips(const CEnumerateFilesOptions& options)
{
    return !options.m_Folders && options.m_ExtensionCount == 1
        && platform::AsciiStrICmp(options.m_Extensions[0].GetCString(), "ZIP") == 0;
}

} // namespace

void CEnumerateFilesOptions::AddExtension(const char* extension)
{
    // Extensions beyond the limit are dropped silently.
    if (m_ExtensionCount >= kMaxExtensions)
        return;
    m_Extensions[m_ExtensionCount++] = SkipDot(extension);
}

void CEnumerateFilesOptions::SetFolderAndExtension(const char* folder, const char* extension)
{
    m_Folders = 0;
    m_Folder = folder;
    m_Prefix.Empty();
    m_ExtensionCount = 0;
    AddExtension(extension);
}

void CEnumerateFilesOptions::SetFolderForSubfolders(const char* folder, bool dashOnly)
{
    m_Folders = 1;
    m_Folder = folder;
    // The dash becomes the start of the name pattern, so only folders whose names begin with '-'
    // are listed.
    m_Prefix = dashOnly ? "-" : "";
    m_ExtensionCount = 0;
    AddExtension("");
}

bool OfferFile(CEnumerateFilesCallback& callback, const char* name, uint32_t size, uint64_t writeTime)
{
    if (!name || callback.Contains(name))
        return false;
    FileInfo info;
    info.m_Size = size;
    info.m_WriteTime = writeTime;
    callback.Add(name, &info);
    return true;
}

uint32_t EnumerateFiles(
    CEnumerateFilesCallback& callback, const CEnumerateFilesOptions& options, uint32_t modeFlags)
{
    static CPerformanceMonitor monitor("EnumerateFiles");
    static CPerformanceMonitor diskMonitor("EnumerateFilesNormal");
    static CPerformanceMonitor zipMonitor("EnumerateFilesZip");
    CPerformanceMonitorScope timed(monitor);

    // The disk search gets a copy with the expanded folder; the archives are later given the
    // caller's options unchanged.
    CEnumerateFilesOptions disk(options);
    MakeFullPath(disk.m_Folder, options.m_Folder, modeFlags);
    // Number of leading characters left off reported names. With the base folder "/game/" and the
    // folder "/game/Data/" it is 6, and names begin with "Data/". It stays 0 when the mode flags
    // select a base folder themselves.
    uint32_t prefixLength = 0;
    if ((modeFlags & kFileBaseFolderMask) == 0) {
        CJString base;
        GetBaseFolder(base, modeFlags);
        // An absolute folder is not under the base folder; its names are
        // reported whole.
        if (disk.m_Folder.CompareNoCaseNChars(base.GetCString(), base.GetLength()) == 0)
            prefixLength = base.GetLength();
    }
    {
        CPerformanceMonitorScope timedDisk(diskMonitor);
        EnumerateFilesNormal(callback, disk, false, nullptr, prefixLength);
    }
    if (AreArchivesMounted()) {
        CPerformanceMonitorScope timedZip(zipMonitor);
        CArchiveManager::Get().EnumerateFilesZip(callback, options);
    }
    return callback.GetCount();
}

void EnumerateFilesNormal(CEnumerateFilesCallback& callback, const CEnumerateFilesOptions& options,
    bool stripExtensions, const char* requiredExtension, uint32_t prefixLength)
{
    const CJString& folder = options.m_Folder;
    CJString reportFolder;
    reportFolder.AssignLeftOf(folder, GetFolderPartLength(folder));
    // A folder no longer than the prefix leaves nothing to report, so its entries appear by name
    // alone.
    const char* reportTail
        = reportFolder.GetLength() > prefixLength ? reportFolder.GetCString() + prefixLength : "";

    // Every pattern looks into the same folder: it is read once for all of
    // them, the subfolders to recurse into included.
    const bool recurse = options.m_RecursionMode != CEnumerateFilesOptions::kRecurseNone;
    // One pattern per extension in order, then the one for subfolders if recursing. The loops
    // below rely on this: listed[e] belongs to extension e and listed.back() holds the subfolders.
    std::vector<std::string> patterns;
    CJString pattern;
    const uint32_t extensionCount = std::min(options.m_ExtensionCount, CEnumerateFilesOptions::kMaxExtensions);
    for (uint32_t e = 0; e < extensionCount; ++e) {
        const CJString& extension = options.m_Extensions[e];
        // For example folder "Data", prefix "-" and an empty extension give "Data/-*.*".
        pattern = folder;
        AppendPathPart(pattern, options.m_Prefix.GetCString());
        pattern.AppendChars("*.");
        pattern.AppendChars(extension.IsEmpty() ? "*" : extension.GetCString());
        patterns.emplace_back(pattern.GetCString());
    }
    if (recurse) {
        // Built without m_Prefix, so the prefix filters what is reported but not which subfolders
        // are entered.
        pattern = reportFolder;
        pattern.AppendChars("*.");
        patterns.emplace_back(pattern.GetCString());
    }
    std::vector<std::vector<platform::ListedEntry>> listed;
    platform::ListMatchingEntriesOfEach(patterns, listed);

    CJString reported;
    for (uint32_t e = 0; e < extensionCount; ++e) {
        for (const platform::ListedEntry& entry : listed[e]) {
            if (entry.isFolder != (options.m_Folders != 0) || entry.name[0] == '.')
                continue;
            if (options.m_Folders && requiredExtension) {
                // A folder is reported only if a nested search finds a file with the required
                // extension in it. The copy keeps the recursion mode, so with recursion on, a file
                // deeper down counts too. Clearing m_Folders keeps the nested call out of this
                // branch.
                CEnumerateFilesOptions inner(options);
                inner.m_Folders = 0;
                inner.m_Folder = reportFolder;
                inner.m_Folder.AppendChars(entry.name.c_str());
                inner.m_Folder.AppendChar('/');
                inner.m_ExtensionCount = 0;
                inner.AddExtension(requiredExtension);
                CRoughFileCounter counter;
                EnumerateFilesNormal(counter, inner, false, nullptr, prefixLength);
                if (counter.GetCount() == 0)
                    continue;
            }
            std::string name = entry.name;
            if (stripExtensions) {
                // Only the last extension goes: "a.tar.gz" becomes "a.tar".
                const size_t dot = name.rfind('.');
                if (dot != std::string::npos)
                    name.resize(dot);
            }
            // Bare names carry no folder, so files of the same name in different subfolders
            // collide and OfferFile keeps the first one.
            if (options.m_BareNames) {
                reported = name.c_str();
            } else {
                reported = reportTail;
                reported.AppendChars(name.c_str());
            }
            OfferFile(callback, reported.GetCString(), entry.size, entry.writeTime);
        }
    }

    if (!recurse)
        return;

    const std::vector<platform::ListedEntry>& entries = listed.back();
    const bool skipCache = IsSearchingOnlyZips(options);
    // One copy serves all subfolders, as only its folder changes from turn to turn.
    CEnumerateFilesOptions inner(options);
    for (const platform::ListedEntry& entry : entries) {
        // Leaving out names that start with a dot also leaves out "." and "..", which would make
        // the recursion endless.
        if (!entry.isFolder || entry.name[0] == '.')
            continue;
        if (options.m_RecursionMode == CEnumerateFilesOptions::kRecurseSkipDashFolders
            && entry.name[0] == '-')
            continue;
        // A search for zip files alone does not enter folders named "cache", at whatever depth
        // they lie.
        if (skipCache && platform::AsciiStrICmp(entry.name.c_str(), "cache") == 0)
            continue;
        inner.m_Folder = reportFolder;
        inner.m_Folder.AppendChars(entry.name.c_str());
        inner.m_Folder.AppendChar('/');
        // The prefix length is passed on unchanged because the subfolder's path begins with the
        // same base folder.
        EnumerateFilesNormal(callback, inner, stripExtensions, requiredExtension, prefixLength);
    }
}

uint32_t EnumerateFilesToStaticArray(const CEnumerateFilesOptions& options, char* names, uint8_t* infos,
    uint32_t slotSize, uint32_t maxCount, uint32_t modeFlags)
{
    // Without a name array or with empty slots the answer is 0 before anything is listed.
    if (!names || slotSize == 0)
        return 0;
    CEnumerateFilesToStaticArray receiver(names, infos, slotSize, maxCount);
    return EnumerateFiles(receiver, options, modeFlags);
}
