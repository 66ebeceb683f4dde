// CArchiveManager: every mounted zip archive, in a forest of folder trees,
// one tree per mount root. A name is looked up in the roots from the newest
// to the oldest, so a later mount overrides the same names of an earlier
// one; inside a root the archive mounted deepest along the name's folder
// answers. While archives are mounted the manager is the archive side of
// the file lookup (IArchiveFileSource).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/files/FileBuf.h"
#include "foundation/text/String.h"

class CZipArchive;
class CEnumerateFilesCallback;
class CEnumerateFilesOptions;

class CArchiveTreeNode {
public:
    CArchiveTreeNode(CArchiveTreeNode* parent, const char* name, uint32_t length);
    // Children go last first, then the archive.
    ~CArchiveTreeNode();
    CArchiveTreeNode(const CArchiveTreeNode&) = delete;
    CArchiveTreeNode& operator=(const CArchiveTreeNode&) = delete;

    // The first child, in insertion order, whose name is exactly these
    // length characters (ignoring case); null for length 0.
    CArchiveTreeNode* FindChild(const char* text, uint32_t length) const;
    CArchiveTreeNode* CreateChild(const char* text, uint32_t length);

    CArchiveTreeNode* GetParent() const { return m_pParent; }
    const CJString& GetName() const { return m_Name; }
    uint32_t GetChildCount() const { return uint32_t(m_Children.size()); }
    CArchiveTreeNode* GetChild(uint32_t index) const { return m_Children[index].get(); }
    CZipArchive* GetArchive() const { return m_pArchive.get(); }
    void SetArchive(std::unique_ptr<CZipArchive> archive);
    // The names from the root down, joined with '/'.
    CJString& GetPath(CJString& out) const;

private:
    CArchiveTreeNode* m_pParent;
    CJString m_Name;
    std::vector<std::unique_ptr<CArchiveTreeNode>> m_Children;
    std::unique_ptr<CZipArchive> m_pArchive;
};

class CArchiveManager : public IArchiveFileSource {
public:
    static CArchiveManager& Get();

    CArchiveManager() = default;
    ~CArchiveManager() override;
    CArchiveManager(const CArchiveManager&) = delete;
    CArchiveManager& operator=(const CArchiveManager&) = delete;

    // Opens the archive at the mount point (empty, "/" or ending with '/')
    // of a new root (newRoot = 1) or of the newest one. A new root is kept
    // only when the open succeeds. The result is the archive's open.
    bool Mount(const char* archivePath, uint32_t newRoot, uint32_t writable, const char* mountPoint,
        bool deferDirectory, uint32_t modeFlags);
    // Removes the roots from the newest to the oldest.
    void UnmountAll();

    // IArchiveFileSource: the first buffer an archive gives, newest root first.
    CFileBuf* OpenFile(const char* name, uint32_t modeFlags) override;
    bool ContainsFile(const char* name, uint32_t modeFlags);
    // The first root with an archive for the name decides, even when that
    // archive lacks the name (then false, out untouched).
    bool IsWritable(const char* name, bool* out);
    // The first root whose archive for the name has a mount point decides.
    bool IsNewer(const char* name, const char* referenceName);
    // Only the newest root is asked: the path of its archive for the name
    // when that holds the name, else null.
    const char* FindArchiveFile(const char* name);
    // The archive side of the file enumeration.
    void EnumerateFilesZip(CEnumerateFilesCallback& callback, const CEnumerateFilesOptions& options);

    // --- tree walks ----------------------------------------------------------
    // Components are split at '/' only. Null, "" and paths starting with '/'
    // give the root.
    static CArchiveTreeNode* FindNode(const char* path, CArchiveTreeNode* root);
    // The deepest node along the path that holds an archive; null when none.
    static CArchiveTreeNode* FindDeepestArchiveNode(const char* path, CArchiveTreeNode* root);
    // The archive the root gives for the name's folder part.
    static CZipArchive* GetArchiveForName(const char* name, CArchiveTreeNode* root);

    uint32_t GetRootCount() const { return uint32_t(m_Roots.size()); }
    CArchiveTreeNode* GetRoot(uint32_t index) const { return m_Roots[index].get(); }

private:
    static bool OpenArchiveAtNode(CArchiveTreeNode* node, const char* archivePath, uint32_t writable,
        const char* mountPoint, bool deferDirectory, uint32_t modeFlags);

    std::vector<std::unique_ptr<CArchiveTreeNode>> m_Roots;
};

// One archive's part of the enumeration: its entries under options.m_Folder,
// found by a binary search of the name index and walked while they stay in
// the folder. Each file entry's listed flag becomes whether the receiver took
// it, so a name already reported from disk stays unlisted.
void EnumerateArchiveEntries(
    CZipArchive& archive, CEnumerateFilesCallback& callback, const CEnumerateFilesOptions& options);

// The process-wide "archives are mounted" flag. Setting it installs the
// manager as the archive side of the file lookup; clearing it removes it.
bool AreArchivesMounted();
void SetArchivesMounted(bool mounted);
// When archives are mounted: unmounts everything and clears the flag.
void UnmountAllArchives();
