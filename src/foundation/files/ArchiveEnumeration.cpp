// The archive side of the file enumeration: the mount trees and the entries
// of each archive.
#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/files/ArchiveManager.h"
#include "foundation/files/DosTime.h"
#include "foundation/files/EnumerateFiles.h"
#include "foundation/files/ZipArchive.h"
#include "platform/AsciiCrt.h"

namespace {

// Only the first prefixLength characters are compared, so a prefixLength of 0 matches any text and
// neither string has to end there.
bool StartsWithNoCase(const char* text, const char* prefix, size_t prefixLength)
{
    return platform::AsciiStrNICmp(text, prefix, prefixLength) == 0;
}

// The extension comes without its dot. For "a/b.txt" and "txt" the sizes are 7 and 3, so dot is 7
// - 3 - 1 = 3, where the '.' stands, and the rest is compared ignoring case.
bool EndsWithExtension(const std::string& name, const CJString& extension)
{
    const uint32_t length = extension.GetLength();
    // Room for the extension and its dot is needed, or the unsigned subtraction for dot would wrap
    // around.
    if (name.size() < size_t(length) + 1)
        return false;
    const size_t dot = name.size() - length - 1;
    return name[dot] == '.' && platform::AsciiStrICmp(name.c_str() + dot + 1, extension.GetCString()) == 0;
}

// First position in name order not below folder (ignoring case).
uint32_t LowerBound(const CZipArchive& archive, const char* folder)
{
    // The half-open range [low, high) holds the positions still in question. The search relies on
    // the name index being sorted by the same case-ignoring comparison, and gives the entry count
    // when every name is below folder.
    uint32_t low = 0, high = archive.GetEntryCount();
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2;
        if (platform::AsciiStrICmp(archive.GetEntryByName(middle)->m_FullName.c_str(), folder) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Relative points into the entry's own full name, just past the enumerated folder, so a '/' in it
// means the file lies in a subfolder. An entry filtered out here returns before the listed flag is
// set and keeps the flag it had.
void ListFile(CZipArchive& archive, CZipEntry& entry, const char* relative, CEnumerateFilesCallback& callback,
    const CEnumerateFilesOptions& options, const CJString& extension)
{
    const std::string& fullName = entry.m_FullName;
    if (fullName.empty() || fullName.back() == '/')
        return; // a folder record (or a record without a name), not a file
    // An empty extension lets every file through.
    if (extension.IsNotEmpty() && !EndsWithExtension(fullName, extension))
        return;
    const char* lastSlash = std::strrchr(relative, '/');
    if (lastSlash) {
        if (options.m_RecursionMode == CEnumerateFilesOptions::kRecurseNone)
            return;
        if (options.m_RecursionMode == CEnumerateFilesOptions::kRecurseSkipDashFolders) {
            // Below a '-' folder: skipped. The file's own name may start with '-'.
            for (const char* p = relative; p < lastSlash; ++p) {
                // A '-' counts only at the start of a component: "-old/x.txt" and "a/-old/x.txt"
                // are skipped, "a-b/x.txt" is not.
                if (*p == '-' && (p == relative || p[-1] == '/'))
                    return;
            }
        }
    }
    const char* reported = fullName.c_str();
    if (options.m_BareNames) {
        const char* slash = std::strrchr(reported, '/');
        reported = slash ? slash + 1 : reported;
    }
    // The receiver's answer to the offer is stored as the entry's listed flag, so the offer has to
    // be made even for a name that may be refused.
    archive.SetEntryListed(entry,
        OfferFile(callback, reported, entry.GetSize(),
            DosDateTimeToFileTimeUtc(entry.m_Fields.m_Date, entry.m_Fields.m_Time)));
}

// Folders are derived from the '/' characters in entry names, so one without a record of its own
// is found too. With folder "a/" (length 2), "a/b/c.txt" has its next '/' at 3, which gives
// component "b", offered as "b" or "a/b". The time passed on is that of the entry that revealed
// the folder.
void ListFolders(const CZipEntry& entry, size_t folderLength, CEnumerateFilesCallback& callback,
    const CEnumerateFilesOptions& options, std::string& lastOffered)
{
    const std::string& fullName = entry.m_FullName;
    const char* prefix = options.m_Prefix.GetCString();
    const size_t prefixLength = options.m_Prefix.GetLength();
    size_t start = folderLength;
    for (size_t slash = fullName.find('/', start); slash != std::string::npos;
         slash = fullName.find('/', start)) {
        const char* component = fullName.c_str() + start;
        const size_t length = slash - start;
        if (length >= prefixLength && StartsWithNoCase(component, prefix, prefixLength)) {
            std::string offered
                = options.m_BareNames ? std::string(component, length) : fullName.substr(0, slash);
            // Entries come in name order, so without recursion "x/1" and "x/2" follow each other
            // and offer "x" once.
            if (offered != lastOffered) {
                OfferFile(callback, offered.c_str(), 0,
                    DosDateTimeToFileTimeUtc(entry.m_Fields.m_Date, entry.m_Fields.m_Time));
                lastOffered = std::move(offered);
            }
        }
        if (options.m_RecursionMode == CEnumerateFilesOptions::kRecurseNone)
            break;
        // This test comes after the offer, so a '-' folder is itself reported and only what lies
        // below it is left out.
        if (options.m_RecursionMode == CEnumerateFilesOptions::kRecurseSkipDashFolders && length != 0
            && component[0] == '-')
            break;
        start = slash + 1;
    }
}

// Child nodes are handled before the node's own archive, so archives mounted deeper report first,
// matching the lookup, where the deepest one answers. The recursion mode limits which children are
// entered, but in folder mode the name of a child that is not entered can still be offered.
void EnumerateArchiveNode(
    CArchiveTreeNode& node, CEnumerateFilesCallback& callback, const CEnumerateFilesOptions& options)
{
    const uint32_t prefixLength = options.m_Prefix.GetLength();
    CJString path;
    for (uint32_t i = 0; i < node.GetChildCount(); ++i) {
        CArchiveTreeNode& child = *node.GetChild(i);
        const char* name = child.GetName().GetCString();
        if (options.m_RecursionMode == CEnumerateFilesOptions::kRecurseAll
            || (options.m_RecursionMode == CEnumerateFilesOptions::kRecurseSkipDashFolders && name[0] != '-'))
            EnumerateArchiveNode(child, callback, options);
        if (options.m_Folders && StartsWithNoCase(name, options.m_Prefix.GetCString(), prefixLength)
            && child.GetName().GetLength() >= prefixLength) {
            // A mount folder is a tree node without a record of its own here, so its size and time
            // are given as 0.
            if (options.m_BareNames)
                OfferFile(callback, name, 0, 0);
            else
                OfferFile(callback, child.GetPath(path).GetCString(), 0, 0);
        }
    }
    if (CZipArchive* archive = node.GetArchive())
        EnumerateArchiveEntries(*archive, callback, options);
}

} // namespace

void EnumerateArchiveEntries(
    CZipArchive& archive, CEnumerateFilesCallback& callback, const CEnumerateFilesOptions& options)
{
    // The directory may have been deferred at mount, so it has to be there before the entry count
    // and names are used below.
    archive.EnsureDirectory();
    const std::string& mountPoint = archive.GetMountPoint();
    const char* folder = options.m_Folder.GetCString();
    const size_t folderLength = options.m_Folder.GetLength();
    // Comparing only the shorter length accepts a folder above the mount point as well as one
    // below it. Mount point "data/maps/" passes for "data/" and for "data/maps/x/", while "sound/"
    // fails; an empty mount point always passes.
    const size_t common = std::min(mountPoint.size(), folderLength);
    if (!StartsWithNoCase(mountPoint.c_str(), folder, common))
        return;

    std::string lastOffered;
    // Each extension gets its own pass over the folder, so a count of 0 lists nothing, folders
    // included, although ListFolders ignores the extension itself.
    for (uint32_t e = 0; e < options.m_ExtensionCount && e < CEnumerateFilesOptions::kMaxExtensions; ++e) {
        lastOffered.clear();
        // Names sharing the folder prefix lie next to each other in name order, so the walk starts
        // at the first of them and can stop at the first that differs.
        for (uint32_t i = LowerBound(archive, folder); i < archive.GetEntryCount(); ++i) {
            CZipEntry& entry = *archive.GetEntryByName(i);
            if (!StartsWithNoCase(entry.m_FullName.c_str(), folder, folderLength))
                break;
            if (options.m_Folders)
                ListFolders(entry, folderLength, callback, options, lastOffered);
            else
                ListFile(archive, entry, entry.m_FullName.c_str() + folderLength, callback, options,
                    options.m_Extensions[e]);
        }
    }
}

void CArchiveManager::EnumerateFilesZip(
    CEnumerateFilesCallback& callback, const CEnumerateFilesOptions& options)
{
    const char* folder = options.m_Folder.GetCString();
    for (size_t i = m_Roots.size(); i-- > 0;) {
        // The walk starts at the deepest archive along the folder. When no node on the way holds
        // one, the folder's own node serves: for "data/" with an archive only at "data/maps/",
        // that is the "data" node, whose children lead to the archive. A root with neither is
        // passed over.
        CArchiveTreeNode* node = FindDeepestArchiveNode(folder, m_Roots[i].get());
        if (!node)
            node = FindNode(folder, m_Roots[i].get());
        if (node)
            EnumerateArchiveNode(*node, callback, options);
    }
}
