/*
 * Keeps mounted zip archives in trees of folder nodes and answers file lookups from them. Mounting
 * turns the mount point into a path of nodes and hangs the opened archive on the last one. Lookups
 * go the other way: a walk along the name's folders notes the deepest node with an archive, and
 * that archive alone is asked within its root. The queries differ in whether a miss moves on to an
 * older root or ends the search. A separate process-wide flag decides whether the manager is
 * installed as the source for file lookups.
 */
#include "foundation/files/ArchiveManager.h"
#include "foundation/files/PathFunctions.h"

#include <cstring>

#include "foundation/files/ZipArchive.h"
#include "foundation/files/ZipFileBuf.h"
#include "platform/AsciiCrt.h"

namespace {

// Mount and UnmountAll leave this flag alone; SetArchivesMounted changes it together with the
// installed file source, so the two stay in step.
bool g_archivesMounted = false;

// Length of the name's folder part: up to and including its last '/' or '\'.
// Walks the components of path from root. visit sees every node reached,
// the root first; the walk ends at a component without a child (returns
// false) or at the end of the path (returns true).
template <typename Visit>
bool WalkPath(const char* path, uint32_t length, CArchiveTreeNode* root, Visit visit)
{
    CArchiveTreeNode* node = root;
    visit(node);
    if (!path || length == 0 || path[0] == '/')
        return true;
    uint32_t start = 0;
    while (start < length) {
        uint32_t end = start;
        while (end < length && path[end] != '/')
            ++end;
        // An empty component finds no child, so a doubled slash as in "a//b" ends the walk at "a"
        // with false.
        node = node->FindChild(path + start, end - start);
        if (!node)
            return false;
        visit(node);
        // With "a/b/" and length 4, "b" ends at 3 and 3 + 1 reaches the length, so the trailing
        // '/' does not start another, empty component.
        if (end >= length || end + 1 >= length)
            return true; // the path ends here, or with this component's '/'
        start = end + 1;
    }
    return true;
}

} // namespace

// --- CArchiveTreeNode ------------------------------------------------------------

CArchiveTreeNode::CArchiveTreeNode(CArchiveTreeNode* parent, const char* name, uint32_t length)
    : m_pParent(parent)
    , m_Name(name ? name : "", name ? length : 0)
{
}

// Popping by hand fixes the order, which a vector's own destructor leaves to the library.
CArchiveTreeNode::~CArchiveTreeNode()
{
    while (!m_Children.empty())
        m_Children.pop_back();
    m_pArchive.reset();
}

// Text need not end at length, since callers pass a piece of a longer path. Comparing the lengths
// first keeps "map" from matching a child named "maps".
CArchiveTreeNode* CArchiveTreeNode::FindChild(const char* text, uint32_t length) const
{
    if (length == 0)
        return nullptr;
    for (const auto& child : m_Children) {
        if (child->m_Name.GetLength() == length
            && platform::AsciiStrNICmp(child->m_Name.GetCString(), text, length) == 0)
            return child.get();
    }
    return nullptr;
}

// No check for an existing child of that name is made: Mount calls FindChild first, and a second
// one would stay hidden behind the first. The returned pointer survives later insertions, because
// the vector holds owning pointers and not the nodes themselves.
CArchiveTreeNode* CArchiveTreeNode::CreateChild(const char* text, uint32_t length)
{
    m_Children.push_back(std::make_unique<CArchiveTreeNode>(this, text, length));
    return m_Children.back().get();
}

// The node owns its archive: one already held is destroyed here, and null just empties the node.
void CArchiveTreeNode::SetArchive(std::unique_ptr<CZipArchive> archive)
{
    m_pArchive = std::move(archive);
}

// Recurses up to the root, which clears out, then adds names on the way back. A root with child
// "data" and grandchild "maps" gives "data/maps", with no leading '/' because out is still empty
// at the first name.
CJString& CArchiveTreeNode::GetPath(CJString& out) const
{
    if (!m_pParent) {
        out.Empty();
        return out;
    }
    m_pParent->GetPath(out);
    if (out.IsNotEmpty())
        out.AppendChar('/');
    out.AppendString(m_Name);
    return out;
}

// --- CArchiveManager ---------------------------------------------------------------

CArchiveManager& CArchiveManager::Get()
{
    // Built on the first call and destroyed at program exit, when the destructor takes it out of
    // the file lookup.
    static CArchiveManager manager;
    return manager;
}

CArchiveManager::~CArchiveManager()
{
    // Other managers can be constructed too, so only the installed one removes itself. This comes
    // before the archives go, so the lookup is not left pointing at a dying object.
    if (GetArchiveFileSource() == this)
        SetArchiveFileSource(nullptr);
    UnmountAll();
}

bool CArchiveManager::Mount(const char* archivePath, uint32_t newRoot, uint32_t writable,
    const char* mountPoint, bool deferDirectory, uint32_t modeFlags)
{
    std::unique_ptr<CArchiveTreeNode> made;
    CArchiveTreeNode* root = nullptr;
    // Without any root yet, one is made even when newRoot is 0. It stays outside m_Roots until the
    // archive opens, so a failure drops it with its nodes.
    if (newRoot || m_Roots.empty()) {
        made = std::make_unique<CArchiveTreeNode>(nullptr, "", 0);
        root = made.get();
    } else {
        root = m_Roots.back().get();
    }

    CArchiveTreeNode* node = root;
    const char* text = mountPoint ? mountPoint : "";
    // Each '/' closes one component: "data/maps/" reaches "data", then "maps", creating what is
    // missing, and "/" alone stays at the root. Text after the last '/' is ignored, so the mount
    // point has to end with one.
    for (const char* slash = std::strchr(text, '/'); slash; slash = std::strchr(text, '/')) {
        const uint32_t length = uint32_t(slash - text);
        if (length != 0) {
            CArchiveTreeNode* child = node->FindChild(text, length);
            node = child ? child : node->CreateChild(text, length);
        }
        text = slash + 1;
    }

    const bool opened = OpenArchiveAtNode(node, archivePath, writable, mountPoint, deferDirectory, modeFlags);
    if (opened && made)
        m_Roots.push_back(std::move(made));
    return opened;
}

bool CArchiveManager::OpenArchiveAtNode(CArchiveTreeNode* node, const char* archivePath, uint32_t writable,
    const char* mountPoint, bool deferDirectory, uint32_t modeFlags)
{
    auto archive = std::make_unique<CZipArchive>();
    if (!archive->Open(archivePath, writable, mountPoint ? mountPoint : "", deferDirectory, modeFlags)) {
        // A failed open leaves the node without any archive, even one mounted there earlier.
        node->SetArchive(nullptr);
        return false;
    }
    node->SetArchive(std::move(archive));
    return true;
}

// Node and archive pointers obtained earlier are dead after this.
void CArchiveManager::UnmountAll()
{
    while (!m_Roots.empty())
        m_Roots.pop_back();
}

CArchiveTreeNode* CArchiveManager::FindNode(const char* path, CArchiveTreeNode* root)
{
    if (!root)
        return nullptr;
    CArchiveTreeNode* last = nullptr;
    const bool whole = WalkPath(
        path, path ? uint32_t(std::strlen(path)) : 0, root, [&](CArchiveTreeNode* node) { last = node; });
    // A walk that broke off has stopped at some parent folder, which is not the node asked for.
    return whole ? last : nullptr;
}

CArchiveTreeNode* CArchiveManager::FindDeepestArchiveNode(const char* path, CArchiveTreeNode* root)
{
    if (!root)
        return nullptr;
    CArchiveTreeNode* deepest = nullptr;
    // The walk's result is ignored on purpose, as folders inside an archive need no nodes. With an
    // archive at "data/", the path "data/x/y" breaks off at "x" and still answers with "data".
    WalkPath(path, path ? uint32_t(std::strlen(path)) : 0, root, [&](CArchiveTreeNode* node) {
        if (node->GetArchive())
            deepest = node;
    });
    return deepest;
}

CZipArchive* CArchiveManager::GetArchiveForName(const char* name, CArchiveTreeNode* root)
{
    if (!root || !name)
        return nullptr;
    const uint32_t folderLength = GetFolderPartLength(name);
    CArchiveTreeNode* deepest = nullptr;
    // Only the folder part is walked, so a file named like a mount folder does not lead into that
    // folder's archive.
    WalkPath(name, folderLength, root, [&](CArchiveTreeNode* node) {
        if (node->GetArchive())
            deepest = node;
    });
    return deepest ? deepest->GetArchive() : nullptr;
}

// A root whose archive cannot open the name passes the question to the next older root. Inside one
// root there is no such step: archives mounted higher up along the path are not tried.
CFileBuf* CArchiveManager::OpenFile(const char* name, uint32_t modeFlags)
{
    if (!name)
        return nullptr;
    for (size_t i = m_Roots.size(); i-- > 0;) {
        if (CZipArchive* archive = GetArchiveForName(name, m_Roots[i].get())) {
            if (CFileBuf* buffer = archive->OpenEntry(name, modeFlags))
                return buffer;
        }
    }
    return nullptr;
}

bool CArchiveManager::ContainsFile(const char* name, uint32_t modeFlags)
{
    if (!name)
        return false;
    for (size_t i = m_Roots.size(); i-- > 0;) {
        CZipArchive* archive = GetArchiveForName(name, m_Roots[i].get());
        if (archive && archive->ContainsFile(name, modeFlags))
            return true;
    }
    return false;
}

// Unlike OpenFile, this does not go on to older roots once an archive is found.
bool CArchiveManager::IsWritable(const char* name, bool* out)
{
    if (!name)
        return false;
    for (size_t i = m_Roots.size(); i-- > 0;) {
        if (CZipArchive* archive = GetArchiveForName(name, m_Roots[i].get()))
            return archive->IsWritable(name, out);
    }
    return false;
}

bool CArchiveManager::IsNewer(const char* name, const char* referenceName)
{
    if (!name)
        return false;
    for (size_t i = m_Roots.size(); i-- > 0;) {
        CZipArchive* archive = GetArchiveForName(name, m_Roots[i].get());
        // Archives mounted at the top, with an empty mount point, are passed over and the search
        // goes on to older roots.
        if (archive && !archive->GetMountPoint().empty())
            return archive->IsNewer(name, referenceName);
    }
    return false;
}

const char* CArchiveManager::FindArchiveFile(const char* name)
{
    if (!name || m_Roots.empty())
        return nullptr;
    CZipArchive* archive = GetArchiveForName(name, m_Roots.back().get());
    if (archive && archive->ContainsFile(name, 0))
        return archive->GetArchivePath().c_str();
    return nullptr;
}

// --- the mounted flag ------------------------------------------------------------------

bool AreArchivesMounted()
{
    return g_archivesMounted;
}

// Clearing the flag only detaches the manager from the lookup; the archives stay mounted until
// UnmountAll.
void SetArchivesMounted(bool mounted)
{
    g_archivesMounted = mounted;
    SetArchiveFileSource(mounted ? &CArchiveManager::Get() : nullptr);
}

void UnmountAllArchives()
{
    // With the flag clear nothing is unmounted, even if Mount has been called.
    if (!g_archivesMounted)
        return;
    CArchiveManager::Get().UnmountAll();
    SetArchivesMounted(false);
}
