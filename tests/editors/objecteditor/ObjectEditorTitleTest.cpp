// The object editor's title from the asset's file name.
#include <gtest/gtest.h>

#include "editors/objecteditor/ObjectEditorTitle.h"

namespace {

TEST(ObjectEditorTitle, NamesTheAssetByItsFileOrItsSequenceFolder)
{
    struct Case {
        const char* file;
        const char* className;
        const char* title;
    };
    const Case cases[] = {
        { "tmp/-Foo/Properties.txt", "CEditorTestObject", "Foo : CEditorTestObject" },
        { "Sequences/Ships/-Scout/Properties.txt", "CSequence", "Scout : CSequence" },
        { "Art\\-Scout\\PROPERTIES.TXT", "CSequence", "Scout : CSequence" },
        { "Skins/Drova.JWindowSkin", "CJWindowAlphaTheme", "Drova : CJWindowAlphaTheme" },
        { "Frames/Ship.v2.Frame", "CStandAloneFrame", "Ship.v2 : CStandAloneFrame" },
        { "Resources/Boom.Audio.txt", "CAudioSound", "Boom.Audio : CAudioSound" },
        // Short, extension-only, extension-less and unknown names stay whole.
        { "a.b", "C", "a : C" },
        { "x/.txt", "C", ".txt : C" },
        { "Levels/README", "C", "README : C" },
        { "Properties.txt", "C", "Properties : C" },
        { "", "CEditorTestObject", " : CEditorTestObject" },
        { nullptr, "C", " : C" },
        // A folder with a dot does not shorten the name.
        { "My.Folder/Name", "C", "Name : C" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeObjectEditorTitle(c.file, c.className), c.title) << (c.file ? c.file : "(null)");
}

} // namespace
