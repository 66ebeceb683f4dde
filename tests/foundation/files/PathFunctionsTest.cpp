/*
 * Checks the functions that join, split and change path text, mostly by running one table of paths
 * through both the char buffer and the CJString forms, which must agree. Both slash kinds count as
 * separators, and a path is cut behind its last one. The char forms work in place, so the caller's
 * buffer must have room for the result. A last test covers which names may be used for writing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/files/PathFunctions.h"
#include "foundation/text/String.h"

namespace {

// A slash is added only when the path is neither empty nor already ends in a separator, so
// "Data\\" keeps its backslash. JoinPath replaces what the target held, here "old".
TEST(PathFunctions, AppendAndJoin)
{
    const struct {
        const char* path;
        const char* name;
        const char* expected;
    } cases[] = {
        { "Data", "x.ini", "Data/x.ini" },
        { "Data\\", "x.ini", "Data\\x.ini" },
        { "Data/", "x.ini", "Data/x.ini" },
        { "", "x.ini", "x.ini" },
    };
    for (const auto& c : cases) {
        char buffer[64];
        std::strcpy(buffer, c.path);
        AppendPathComponent(buffer, c.name);
        EXPECT_STREQ(buffer, c.expected) << c.path;

        char joined[64] = "old";
        JoinPath(joined, c.path, c.name);
        EXPECT_STREQ(joined, c.expected) << c.path;

        CJString string(c.path);
        AppendPathComponent(string, c.name);
        EXPECT_STREQ(string.GetCString(), c.expected) << c.path;
    }
    // A null on either side makes the append do nothing.
    char untouched[8] = "Data";
    AppendPathComponent(untouched, nullptr);
    AppendPathComponent(nullptr, "x");
    EXPECT_STREQ(untouched, "Data");
}

// The folder part keeps its last separator: "a\\b/c.txt" gives a length of 4. The extension is
// looked for in the file name only, so the dot in "dir.x/file" does not count, and a path without
// one yields an empty string, not null.
TEST(PathFunctions, FileNameFolderAndExtensionParts)
{
    const struct {
        const char* path;
        const char* fileName;
        const char* folder;
        const char* extension;
    } cases[] = {
        { "a\\b/c.txt", "c.txt", "a\\b/", ".txt" },
        { "a/b\\c.txt", "c.txt", "a/b\\", ".txt" },
        { "c.txt", "c.txt", "", ".txt" },
        { "dir.x/file", "file", "dir.x/", "" },
        { "a.b.c", "a.b.c", "", ".c" },
        { "Frames/", "", "Frames/", "" },
        { "", "", "", "" },
        { "/", "", "/", "" },
        { "\\x", "x", "\\", "" },
        { "a/b/c/d", "d", "a/b/c/", "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFolderPartLength(c.path), std::strlen(c.folder)) << c.path;
        EXPECT_EQ(GetFolderPartLength(CJString(c.path)), std::strlen(c.folder)) << c.path;
        EXPECT_STREQ(GetFileNamePart(c.path), c.fileName) << c.path;
        EXPECT_STREQ(FindFileExtension(c.path), c.extension) << c.path;
        char buffer[64];
        std::strcpy(buffer, c.path);
        CutToFolder(buffer);
        EXPECT_STREQ(buffer, c.folder) << c.path;
        CJString string(c.path);
        CutToFolder(string);
        EXPECT_STREQ(string.GetCString(), c.folder) << c.path;
    }
    // Null gets fixed text here but null from FindFileExtension, so callers cannot test both
    // results the same way.
    EXPECT_STREQ(GetFileNamePart(nullptr), "In Path Name Null!");
    EXPECT_EQ(FindFileExtension(static_cast<char*>(nullptr)), nullptr);
    CutToFolder(static_cast<char*>(nullptr));
}

TEST(PathFunctions, ReplaceExtension)
{
    const struct {
        const char* path;
        const char* extension;
        const char* expected;
    } cases[] = {
        { "x.tga", ".png", "x.png" },
        { "x", ".png", "x.png" },
        { "dir.x/file", ".png", "dir.x/file.png" },
        { "a.b.c", "", "a.b" },
    };
    // Without an extension the new one is appended, and "" just removes the last: "a.b.c" becomes
    // "a.b".
    for (const auto& c : cases) {
        char buffer[64];
        std::strcpy(buffer, c.path);
        ReplaceFileExtension(buffer, c.extension);
        EXPECT_STREQ(buffer, c.expected) << c.path;
        CJString string(c.path);
        ReplaceFileExtension(string, c.extension);
        EXPECT_STREQ(string.GetCString(), c.expected) << c.path;
    }
    ReplaceFileExtension(static_cast<char*>(nullptr), ".png"); // a no-op, not a write into fixed text
    EXPECT_STREQ(GetFileNamePart(nullptr), "In Path Name Null!");
}

TEST(PathFunctions, NamesFromDataMayOnlyWriteBelowTheirFolder)
{
    // Two dots are refused only as a whole path component, so "a..b/c" and "..x" pass.
    for (const char* name : { "Frames/ship.frm", "a..b/c", "..x", "Cache/-Frames/x.frm", "x" })
        EXPECT_TRUE(IsSafeWriteName(name)) << name;
    // The list type is spelled out because string literals and nullptr together give no common
    // type to deduce.
    for (const char* name : std::initializer_list<const char*> {
             "/etc/passwd", "\\x", "C:x", "..", "../x", "a/../../x", "a\\..\\x", "a/..", "", nullptr })
        EXPECT_FALSE(IsSafeWriteName(name)) << (name ? name : "null");
    EXPECT_STREQ(GetCacheFolderName(), "Cache");
}

} // namespace
