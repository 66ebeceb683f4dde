/*
 * Checks how CJString composes paths and how they are split again. The two directions treat
 * separators differently: joining writes and recognises only a forward slash, while splitting cuts
 * at the last slash of either kind. Several tests start with old text in the output, so that
 * anything left over from before the call would show.
 */
#include "foundation/text/String.h"

#include <gtest/gtest.h>

#include "StringTestSupport.h"

namespace {

TEST(StringPath, AppendAddsOneSlashBetweenComponents)
{
    struct Case {
        const char* start;
        const char* component;
        const char* expected;
    };
    // A null component acts like an empty one. Either still adds the slash after a non-empty
    // start, but an empty start never gets a leading slash, which would turn a relative path into
    // an absolute one.
    const Case cases[] = {
        {"", "a", "a"},
        {"a", "b", "a/b"},
        {"a/", "b", "a/b"},
        {"a\\", "b", "a\\/b"},  // only '/' counts as already separated
        {"a", "", "a/"},
        {"a", nullptr, "a/"},
        {"", nullptr, ""},
    };
    for (const Case& c : cases) {
        CJString chars(c.start);
        chars.AppendPathChars(c.component);
        EXPECT_TRUE(IsNarrowText(chars, c.expected)) << c.start << " + " << (c.component ? c.component : "null");
        CJString string(c.start);
        string.AppendPath(CJString(c.component));
        EXPECT_TRUE(IsNarrowText(string, c.expected)) << c.start << " + " << (c.component ? c.component : "null");
    }
    CJString counted("dir");
    // The count limits the component only, so 4 takes "file" and the slash comes on top.
    counted.AppendPathCharsN("file.txt", 4);
    EXPECT_TRUE(IsNarrowText(counted, "dir/file"));
}

TEST(StringPath, JoinBuildsAFreshPath)
{
    CJString path("old");
    path.JoinPath("Data", "Art");
    EXPECT_TRUE(IsNarrowText(path, "Data/Art"));
    // The destination is also the first part, so its text must be read before it is overwritten.
    path.JoinPath(path, "x");
    EXPECT_TRUE(IsNarrowText(path, "Data/Art/x"));
    path.JoinPath("", "y");
    EXPECT_TRUE(IsNarrowText(path, "y"));
    // The slash already at the end of the folder is not doubled, and the suffix is joined without
    // a separator.
    path.JoinPathAndAppend("Cache/", "pic", ".frm");
    EXPECT_TRUE(IsNarrowText(path, "Cache/pic.frm"));
}

TEST(StringPath, SplitAtTheLastSlashOfEitherKind)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    // The separator at the cut belongs to neither part. As a result "/x" and "x" both give an
    // empty folder, and joining the parts again does not restore the leading slash.
    const Case cases[] = {
        {"Art/Ships/x.tga", "Art/Ships", "x.tga"},
        {"Art\\Ships/x.tga", "Art\\Ships", "x.tga"},
        {"Art/Ships\\x.tga", "Art/Ships", "x.tga"},
        {"x.tga", "", "x.tga"},
        {"/x", "", "x"},
        {"dir/", "dir", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        CJString folder("stale");
        CJString name("stale");
        SplitPathChars(c.path, &folder, &name);
        EXPECT_TRUE(IsNarrowText(folder, c.folder)) << c.path;
        EXPECT_TRUE(IsNarrowText(name, c.name)) << c.path;
    }
    CJString name;
    // A null path counts as empty, and the folder output may be null when only the name is wanted.
    SplitPathChars(nullptr, nullptr, &name);
    EXPECT_TRUE(name.IsEmpty());

    // The path may be one of the outputs.
    CJString path("a/b/c");
    CJString folder;
    SplitPath(path, &folder, &path);
    EXPECT_TRUE(IsNarrowText(folder, "a/b"));
    EXPECT_TRUE(IsNarrowText(path, "c"));
}

TEST(StringPath, DerivedFilePathForCacheFiles)
{
    struct Case {
        const char* source;
        const char* suffix;
        const char* expected;
    };
    // The source is cut at its last slash, the name gets a leading dash and becomes a folder, and
    // "frm" is the file inside it. An empty source folder adds no second slash, and a null suffix
    // adds nothing.
    const Case cases[] = {
        {"Art/x.tga", nullptr, "Cache/Art/-x.tga/frm"},
        {"x.tga", nullptr, "Cache/-x.tga/frm"},
        {"Art\\Sub/x.tga", ".bin", "Cache/Art\\Sub/-x.tga/frm.bin"},
    };
    for (const Case& c : cases) {
        CJString path;
        path.SetDerivedFilePath("Cache", c.source, "frm", c.suffix);
        EXPECT_TRUE(IsNarrowText(path, c.expected)) << c.source;
    }
}

}  // namespace
