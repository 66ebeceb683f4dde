// The font file list: every "ttf" under Resources, on disk and in mounted
// archives, named relative to Resources so that "!default.ttf" is found.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/files/ArchiveManager.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/ZipFixture.h"
#include "ui/fonts/FontFileList.h"

namespace {

TEST(FontFileListTest, ListsFontsUnderResourcesRelativeToIt)
{
    zipfixture::ScopedWorkFolder work;
    work.Write("Resources/!default.ttf", "a");
    work.Write("Resources/Extra/Mono.TTF", "b");
    work.Write("Resources/Readme.txt", "not a font");
    work.Write("Fonts/Outside.ttf", "not under Resources");
    // The same name in an archive is listed once.
    work.Write("fonts.zip", zipfixture::Build({ { "Resources/Packed.ttf", "c" }, { "Resources/!DEFAULT.ttf", "d" } }));
    ASSERT_TRUE(CArchiveManager::Get().Mount("fonts.zip", 1, 0, "/", false, kFileBaseFolder));
    SetArchivesMounted(true);

    // A list fills itself on its first query.
    CFontFileList list;
    EXPECT_GE(list.Find("Packed.ttf", -1), 0);
    EXPECT_EQ(list.GetCount(), 3u);
    std::set<std::string> names;
    for (uint32_t i = 0; i < list.GetCount(); ++i)
        names.insert(list.GetItemName(i));
    EXPECT_EQ(names, (std::set<std::string> { "!default.ttf", "Extra/Mono.TTF", "Packed.ttf" }));

    const int32_t index = list.Find("!default.ttf", -1);
    ASSERT_GE(index, 0);
    CJString path;
    EXPECT_STREQ(list.GetFilePath(path, uint32_t(index)).GetCString(), "Resources/!default.ttf");
    EXPECT_TRUE(list.GetFilePath(path, list.GetCount()).IsEmpty());
}

TEST(FontFileListTest, TheProcessListIsFilledOnce)
{
    zipfixture::ScopedWorkFolder work;
    work.Write("Resources/!default.ttf", "a");
    LoadFontFileList();
    const uint32_t count = GetFontFileList().GetCount();
    EXPECT_GE(count, 1u);
    work.Write("Resources/Later.ttf", "b");
    LoadFontFileList();
    EXPECT_EQ(GetFontFileList().GetCount(), count);
}

} // namespace
