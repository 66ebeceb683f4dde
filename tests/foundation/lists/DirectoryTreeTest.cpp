/*
 * Checks two ways of showing a flat, slash-separated name array as a tree: one that makes folders
 * from the paths, and one that shows the array as a single level. A small in-memory array feeds
 * both, and three helpers read names and paths through the common tree interface. Handles carry
 * the structure: an item's handle is its array index, while folders and the root use values above
 * the indices. The directory tree is built from the array at construction, so a changed array
 * needs another Build before it is asked again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/lists/DirectoryTree.h"
#include "foundation/lists/SimpleVirtualArray.h"
#include "foundation/lists/VirtualTreeToVirtualArrayBridge.h"
#include "foundation/text/String.h"

namespace {

// Names in memory; item 1 is disabled and display names are upper case.
class NameArray : public CSimpleVirtualArray {
public:
    explicit NameArray(std::vector<std::string> names)
        : m_Names(std::move(names))
    {
    }
    const char* GetItemName(uint32_t index) const override
    {
        // Past the end the answer is null, unlike the display name below, which falls back to
        // empty text.
        return index < m_Names.size() ? m_Names[index].c_str() : nullptr;
    }
    CJString& GetItemNameString(CJString& out, uint32_t index) const override
    {
        out = GetItemName(index);
        return out;
    }
    CJString& GetItemDisplayName(CJString& out, uint32_t index) const override
    {
        std::string upper = index < m_Names.size() ? m_Names[index] : "";
        // Only 'a' to 'z' move, by 32 in ASCII, so "Two/two" becomes "TWO/TWO" and the slash
        // stays.
        for (char& c : upper)
            c = (c >= 'a' && c <= 'z') ? char(c - 32) : c;
        out = upper.c_str();
        return out;
    }
    CJString& GetListName(CJString& out) const override
    {
        out = "Music";
        return out;
    }
    uint32_t GetCount() const override { return uint32_t(m_Names.size()); }
    bool IsItemEnabled(uint32_t index) const override { return index != 1; }

    std::vector<std::string> m_Names;
};

// Takes the base tree type, so one helper serves both tree classes. The text is copied into a
// std::string before the local buffer is destroyed.
std::string Name(const CVirtualTree& tree, CVirtualTree::Handle handle)
{
    CJString out;
    return tree.GetName(out, handle).GetCString();
}
std::string DisplayName(const CVirtualTree& tree, CVirtualTree::Handle handle)
{
    CJString out;
    return tree.GetDisplayName(out, handle).GetCString();
}
std::string Path(const CVirtualTree& tree, CVirtualTree::Handle handle)
{
    CJString out;
    return tree.GetPath(out, handle).GetCString();
}

TEST(DirectoryTree, ItemsComeBeforeFoldersAndFolderNamesIgnoreCase)
{
    NameArray array({ "x", "A/y", "a/z", "A/B/w" });
    CDirectoryTree tree(&array);

    const CVirtualTree::Handle root = tree.GetRoot();
    // Four names take handles 0 to 3, so a folder handle can never be mistaken for an item.
    EXPECT_GE(root, 4u); // folders sit above the items
    EXPECT_EQ(Name(tree, root), "Music");
    EXPECT_EQ(Path(tree, root), "");
    EXPECT_EQ(tree.GetParent(root), CVirtualTree::kNoHandle);
    ASSERT_EQ(tree.GetChildCount(root), 2u);
    EXPECT_EQ(tree.GetChild(root, 0), 0u);

    // "A/y" and "a/z" meet in one folder. Its three children are items 1 and 2, then folder B,
    // although B's name comes before y and z.
    const CVirtualTree::Handle a = tree.GetChild(root, 1);
    EXPECT_EQ(Name(tree, a), "A"); // the first spelling met
    EXPECT_EQ(tree.GetParent(a), root);
    ASSERT_EQ(tree.GetChildCount(a), 3u);
    EXPECT_EQ(tree.GetChild(a, 0), 1u);
    EXPECT_EQ(tree.GetChild(a, 1), 2u);

    const CVirtualTree::Handle b = tree.GetChild(a, 2);
    EXPECT_EQ(Name(tree, b), "B");
    EXPECT_EQ(Path(tree, b), "A/B");
    ASSERT_EQ(tree.GetChildCount(b), 1u);
    EXPECT_EQ(tree.GetChild(b, 0), 3u);
    // B holds one item, so index 1 is one past its last child.
    EXPECT_EQ(tree.GetChild(b, 1), CVirtualTree::kNoHandle);

    EXPECT_EQ(tree.GetParent(3), b);
    EXPECT_EQ(tree.GetParent(0), root);
    EXPECT_EQ(Name(tree, 3), "w");
    EXPECT_EQ(DisplayName(tree, 2), "Z");
    EXPECT_EQ(Path(tree, 3), "A/B/w");
    EXPECT_EQ(Path(tree, 2), "A/z"); // the folder keeps the first spelling
    EXPECT_EQ(Path(tree, 0), "x");
    EXPECT_EQ(tree.GetChildCount(3), 0u);
    // The root counts as a folder: root, A and B.
    EXPECT_EQ(tree.GetFolderCount(), 3u);

    EXPECT_TRUE(tree.IsItemEnabled(0));
    EXPECT_FALSE(tree.IsItemEnabled(1));
    EXPECT_TRUE(tree.IsItemEnabled(a));
    EXPECT_TRUE(tree.QueryItemFlag(1));
    EXPECT_EQ(tree.ReservedQuery(), 0u);
}

TEST(DirectoryTree, RebuildForgetsOldFoldersAndIgnoresEmptyComponents)
{
    NameArray array({ "Old/x" });
    CDirectoryTree tree(&array);
    // The names change under a living tree, and the same tree is then built again. Were "Old"
    // kept, the root would have three children instead of two.
    array.m_Names = { "/lead", "New//deep/y", "New/z/" };
    tree.Build(&array);

    const CVirtualTree::Handle root = tree.GetRoot();
    // With three items, the root takes the first handle after them.
    EXPECT_EQ(root, 3u);
    ASSERT_EQ(tree.GetChildCount(root), 2u); // "/lead" and the folder "New"
    EXPECT_EQ(tree.GetChild(root, 0), 0u);
    const CVirtualTree::Handle folder = tree.GetChild(root, 1);
    EXPECT_EQ(Name(tree, folder), "New");
    // The doubled slash makes no nameless folder between "New" and "deep".
    EXPECT_EQ(Path(tree, 1), "New/deep/y");
    // A name ending in '/' is an item with an empty name in its folder.
    EXPECT_EQ(Name(tree, 2), "");
    EXPECT_EQ(Name(tree, tree.GetParent(2)), "z");
    EXPECT_EQ(tree.GetParent(tree.GetParent(2)), folder);
    // Handles past the table answer as nothing.
    EXPECT_EQ(tree.GetChildCount(root + 100), 0u);
    EXPECT_EQ(tree.GetParent(root + 100), CVirtualTree::kNoHandle);
    EXPECT_EQ(Name(tree, root + 100), "");
}

TEST(VirtualTreeToVirtualArrayBridge, ShowsTheArrayAsOneLevel)
{
    NameArray array({ "one", "Two/two", "three" });
    CVirtualTreeToVirtualArrayBridge bridge(&array);

    const CVirtualTree::Handle root = bridge.GetRoot();
    // The bridge needs no folder table: its root is the largest 32-bit value, well clear of the
    // item indices.
    EXPECT_EQ(root, 0xFFFFFFFFu);
    EXPECT_EQ(Name(bridge, root), "Music");
    ASSERT_EQ(bridge.GetChildCount(root), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        const CVirtualTree::Handle child = bridge.GetChild(root, i);
        EXPECT_EQ(child, i);
        EXPECT_EQ(bridge.GetChildCount(child), 0u);
        EXPECT_EQ(bridge.GetParent(child), root);
    }
    // The slash is plain text here, so "Two/two" stays one item directly under the root.
    EXPECT_EQ(Name(bridge, 1), "Two/two");
    EXPECT_EQ(DisplayName(bridge, 1), "TWO/TWO");
    EXPECT_EQ(Path(bridge, 1), "Two/two");
    // Item 0 is a leaf, so asking it for a child gives no handle.
    EXPECT_EQ(bridge.GetChild(0, 0), CVirtualTree::kNoHandle);
    EXPECT_FALSE(bridge.IsItemEnabled(1));
    EXPECT_EQ(bridge.GetSourceArray(), &array);
}

} // namespace
