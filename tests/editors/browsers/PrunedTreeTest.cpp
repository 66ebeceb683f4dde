// The pruned view of a folder tree: folders of items only and empty folders
// have no children in it, items never appear, a child past the count is 0,
// the other questions are the viewed tree's, and a change of the viewed
// tree shows at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "editors/browsers/PrunedTree.h"
#include "foundation/lists/DirectoryTree.h"
#include "foundation/lists/TypedDynamicList.h"
#include "foundation/text/String.h"

namespace {

// A tree given as a table: handle -> children, with a name per handle.
class TableTree : public CVirtualTree {
public:
    // The children keep the order in which they were added, which is the order the view has to
    // preserve. A handle without an entry counts as having no children.
    std::map<Handle, std::vector<Handle>> m_Children;
    std::map<Handle, Handle> m_Parents;
    std::map<Handle, std::string> m_Names;
    Handle m_Root = 100;

    // Links both ways, so that GetParent() and GetChild() agree. The parent needs no entry
    // beforehand, since operator[] creates its list on first use.
    void Add(Handle parent, Handle child, const char* name)
    {
        m_Children[parent].push_back(child);
        m_Parents[child] = parent;
        m_Names[child] = name;
    }
    Handle GetRoot() const override { return m_Root; }
    // The root is never added as a child, so it has no entry here and answers kNoHandle.
    Handle GetParent(Handle handle) const override
    {
        const auto found = m_Parents.find(handle);
        return found == m_Parents.end() ? kNoHandle : found->second;
    }
    CJString& GetName(CJString& out, Handle handle) const override
    {
        const auto found = m_Names.find(handle);
        out = found == m_Names.end() ? "" : found->second.c_str();
        return out;
    }
    // Differs from GetName() on purpose of the comparison: the suffix reveals which of the two a
    // view has asked for.
    CJString& GetDisplayName(CJString& out, Handle handle) const override
    {
        GetName(out, handle);
        out.AppendChars(" (shown)");
        return out;
    }
    uint32_t GetChildCount(Handle handle) const override
    {
        const auto found = m_Children.find(handle);
        return found == m_Children.end() ? 0 : uint32_t(found->second.size());
    }
    // An index past the end gives kNoHandle, as does a handle without children, so no lookup reads
    // beyond a list.
    Handle GetChild(Handle handle, uint32_t index) const override
    {
        const auto found = m_Children.find(handle);
        return found == m_Children.end() || index >= found->second.size() ? kNoHandle : found->second[index];
    }
    CVirtualArray* GetSourceArray() const override { return nullptr; }
    // The answer varies with the handle, so a view that returned a constant would be caught: 110
    // is enabled and 131 is not.
    bool IsItemEnabled(Handle handle) const override { return handle % 2 == 0; }
    bool QueryItemFlag(Handle handle) const override { return handle == 7; }
};

// Lists a node's children through the count and the index together, so a view whose two answers
// disagree gives a wrong list.
std::vector<CVirtualTree::Handle> Children(const CVirtualTree& tree, CVirtualTree::Handle node)
{
    std::vector<CVirtualTree::Handle> out;
    for (uint32_t i = 0; i < tree.GetChildCount(node); ++i)
        out.push_back(tree.GetChild(node, i));
    return out;
}

std::string Text(const CJString& text)
{
    return text.GetCString();
}

TEST(PrunedTreeTest, OnlyNodesWithChildrenRemainInTheViewedOrder)
{
    // root: item 1, folder 110 (items 2, 3), empty folder 120, folder 130
    // (folder 131 with item 4, item 5), item 6.
    TableTree tree;
    tree.Add(100, 1, "one");
    tree.Add(100, 110, "Items Only");
    tree.Add(110, 2, "two");
    tree.Add(110, 3, "three");
    tree.Add(100, 120, "Empty");
    // Creates an empty list without adding a child, so 120 is present in the table but still has a
    // count of 0.
    tree.m_Children[120];
    tree.Add(100, 130, "Nested");
    tree.Add(130, 131, "Inner");
    tree.Add(131, 4, "four");
    tree.Add(130, 5, "five");
    tree.Add(100, 6, "six");
    CPrunedTree view(&tree);

    // Of the root's children 1, 110, 120, 130 and 6, only 110 and 130 have children in the viewed
    // tree. 110 stays although all of its own children are items, because a node is kept or
    // dropped by its own child count.
    EXPECT_EQ(Children(view, 100), (std::vector<CVirtualTree::Handle> { 110, 130 }));
    EXPECT_EQ(view.GetChildCount(110), 0u) << "a folder of items only";
    EXPECT_EQ(view.GetChildCount(120), 0u) << "an empty folder";
    // Item 5 is dropped and 131 stays, since it holds item 4. Seen through the view, 131 is then a
    // leaf.
    EXPECT_EQ(Children(view, 130), (std::vector<CVirtualTree::Handle> { 131 }));
    EXPECT_EQ(view.GetChildCount(131), 0u);
    EXPECT_EQ(view.GetChildCount(1), 0u) << "an item";
    // An index equal to the count is the first one past the end, so this probes the boundary for
    // kept folders, leaves and items alike. The next check goes far beyond it.
    for (CVirtualTree::Handle node : { 100u, 110u, 120u, 130u, 1u })
        EXPECT_EQ(view.GetChild(node, view.GetChildCount(node)), 0u) << node;
    EXPECT_EQ(view.GetChild(100, 99), 0u);

    // The rest is the viewed tree's, except the display name, which is the name.
    EXPECT_EQ(view.GetRoot(), 100u);
    EXPECT_EQ(view.GetParent(131), 130u);
    EXPECT_EQ(view.GetParent(100), CVirtualTree::kNoHandle);
    CJString text;
    EXPECT_EQ(Text(view.GetName(text, 131)), "Inner");
    EXPECT_EQ(Text(view.GetDisplayName(text, 131)), "Inner");
    // The path joins the names below the root with a slash and leaves the root itself out.
    EXPECT_EQ(Text(view.GetPath(text, 131)), "Nested/Inner");
    EXPECT_EQ(view.IsItemEnabled(110), tree.IsItemEnabled(110));
    EXPECT_EQ(view.IsItemEnabled(131), tree.IsItemEnabled(131));
    EXPECT_TRUE(view.QueryItemFlag(7));
    EXPECT_EQ(view.GetSourceArray(), nullptr);
    EXPECT_EQ(view.ReservedQuery(), 0u);

    // Nothing is kept: a folder that gains a child shows at once.
    tree.Add(120, 9, "nine");
    // 120 appears between 110 and 130, its place in the viewed tree, and not at the end.
    EXPECT_EQ(Children(view, 100), (std::vector<CVirtualTree::Handle> { 110, 120, 130 }));
}

TEST(PrunedTreeTest, ALibrarysFolderTreeShowsItsFoldersOnly)
{
    CTypedDynamicList<uint32_t> names;
    // Only the names matter here, so every value is 0. The folders come from the slashes:
    // "Rocks/Big/Boulder" yields the folders "Rocks" and "Rocks/Big".
    for (const char* name : { "Loose", "Ships/Scout", "Ships/Fast/Dart", "Rocks/Big/Boulder", "Rocks/Pebble" })
        names.Add(name, 0);
    CDirectoryTree tree(&names);
    CPrunedTree view(&tree);
    EXPECT_EQ(view.GetSourceArray(), &names);

    std::vector<std::string> paths;
    // Walks the whole view with a stack of nodes still to visit. The last child pushed is visited
    // first, so the paths are sorted before they are compared.
    std::vector<CVirtualTree::Handle> pending { view.GetRoot() };
    while (!pending.empty()) {
        const CVirtualTree::Handle node = pending.back();
        pending.pop_back();
        // Handles below the item count belong to items. With five names, a handle from 0 to 4 in
        // the walk would mean that an item got through.
        EXPECT_GE(node, tree.GetItemCount()) << "an item in the view";
        CJString path;
        paths.push_back(Text(view.GetPath(path, node)));
        for (CVirtualTree::Handle child : Children(view, node))
            pending.push_back(child);
    }
    std::sort(paths.begin(), paths.end());
    // Four folders and the root. "Loose" lies directly in the root and so adds no folder.
    EXPECT_EQ(paths, (std::vector<std::string> { "", "Rocks", "Rocks/Big", "Ships", "Ships/Fast" }));
}

} // namespace
