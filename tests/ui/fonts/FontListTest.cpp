// The font library over a private data folder: lazy enumeration, loading
// every font of either class, the refusal of another class, and the
// browser item's preview glyph.
#include <gtest/gtest.h>

#include <filesystem>

#include "FontListTestSupport.h"

#include "foundation/files/FileBuf.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "objects/libraries/NewFileOptions.h"
#include "ui/fonts/FontBitmap.h"
#include "ui/fonts/FontBrowserItem.h"
#include "ui/fonts/FontList.h"

namespace {

// A data folder holding Resources/!default.ttf, the default family.
class FontListTest : public testing::Test {
protected:
    // The work folder is a member, so it is constructed before this runs, and the relative paths
    // below depend on that order.
    void SetUp() override
    {
        m_SavedDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
        std::filesystem::create_directories("Resources/Fonts");
        fontlist_test::CopyDefaultFontHere();
    }
    void TearDown() override { SetFrameBitDepth(m_SavedDepth); }

    zipfixture::ScopedWorkFolder m_Work;
    uint32_t m_SavedDepth = 8;
};

TEST_F(FontListTest, LoadAllReadsFontsOfBothClassesAfterEnumeratingOnFirstNeed)
{
    // The class name and an empty block are enough for a loadable font.
    m_Work.Write("Resources/Fonts/Test.FONT.TXT", "CFont\r\n{\r\n}\r\n");
    {
        // The scope ends this object before the list loads, so the range and fixed width checked
        // later can only come from the saved file.
        CFontBitmap bitmap;
        bitmap.ResetToDefaults();
        bitmap.SetCodeRange('0', '9');
        bitmap.SetFixedWidth(true);
        ASSERT_TRUE(bitmap.SaveToFile("Resources/Fonts/Digits.FONT.TXT", kFileCreateFolders));
    }

    CFontList fonts;
    fonts.Initialise(nullptr, "Resources|Fonts", 0);
    // Initialise does not enumerate; GetCount does, and it leaves the items unloaded. IsEnumerated
    // has to be asked before the first count. The "!default.ttf" beside them is not one of the
    // two.
    EXPECT_FALSE(fonts.IsEnumerated());
    ASSERT_EQ(fonts.GetCount(), 2u);
    EXPECT_TRUE(fonts.IsEnumerated());
    EXPECT_FALSE(fonts.IsItemLoaded(0));

    fonts.LoadAll();
    // Fonts are looked up by name because their order in the list is not fixed by this test. Names
    // are relative to Resources and drop ".FONT.TXT".
    const int32_t test = fonts.Find("Fonts/Test", -1);
    const int32_t digits = fonts.Find("Fonts/Digits", -1);
    ASSERT_GE(test, 0);
    ASSERT_GE(digits, 0);
    for (int32_t index : { test, digits })
        EXPECT_TRUE(fonts.IsItemLoaded(uint32_t(index)));
    CFont* font = fonts.GetAt(uint32_t(test));
    ASSERT_NE(font, nullptr);
    // Comparing class info demands exactly CFont; a CFontBitmap would also fit the pointer type.
    EXPECT_EQ(font->GetClassInfo(), CFont::SGetClassInfo());
    auto* bitmap = dynamic_cast<CFontBitmap*>(fonts.GetAt(uint32_t(digits)));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetFirstCode(), uint32_t('0'));
    EXPECT_EQ(bitmap->GetLastCode(), uint32_t('9'));
    EXPECT_TRUE(bitmap->IsFixedWidth());

    // New font files are plain CFont objects.
    CNewFileOptions* options = fonts.GetNewFileOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->m_FileType, ".FONT.TXT");
    // The options object belongs to the caller.
    delete options;
}

TEST_F(FontListTest, AFontFileHoldingAnotherClassEndsWithTheDataErrorNamingIt)
{
    m_Work.Write("Resources/Fonts/Test.FONT.TXT", "CFont\r\n{\r\n}\r\n");
    m_Work.Write("Resources/Fonts/Wrong.FONT.TXT", "CStandAloneFrame\r\n{\r\n}\r\n");
    CFontList fonts;
    fonts.Initialise(nullptr, "Resources|Fonts", 0);
    // Loading ends the process, so the statement runs in a child process, where both the exit code
    // 255 and the message on the error stream must match.
    EXPECT_EXIT(fonts.LoadAll(), testing::ExitedWithCode(255),
        "File contains invalid class type of CStandAloneFrame");
}

TEST_F(FontListTest, TheBrowserItemShowsTheGlyphOfA)
{
    m_Work.Write("Resources/Fonts/Test.FONT.TXT", "CFont\r\n{\r\n}\r\n");
    CFontList fonts;
    fonts.Initialise(nullptr, "Resources|Fonts", 0);
    // The list's hook must be this very function; the item is then built directly, without going
    // through it.
    ASSERT_EQ(fonts.GetBrowserHook(), &MakeFontBrowserItem);
    CFontBrowserItem item(fonts.GetAt(0));
    CRect rect;
    item.GetRect(rect);
    CFrame* glyph = fonts.GetAt(0)->GetGlyphFrame('A');
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(rect.GetWidth(), glyph->GetWidth());
    EXPECT_GT(rect.GetHeight(), 0);

    CFrame target;
    target.Create(40, 40, 32);
    // The hot spot is placed away from the frame's corner so that pixels drawn left of it or above
    // it would land inside the target and be noticed.
    item.Draw(&target, CPoint { 10, 5 });
    uint32_t covered = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            CColor c;
            target.GetPixelColor(x, y, c);
            // Only pixels more than half covered count, which leaves out faint edges. More than
            // ten are required, so a blank glyph fails.
            covered += c.GetRed() > 128;
            // Nothing left of or above the hot spot: the glyph's row 0 is
            // its ascender line.
            if (x < 10 || y < 5) {
                ASSERT_EQ(c.GetRed(), 0u) << x << "," << y;
            }
        }
    EXPECT_GT(covered, 10u);

    // The "none" entry draws and measures nothing.
    CFontBrowserItem none(nullptr);
    // The rectangle still holds the size of 'A', so a width of 0 shows that GetRect writes it even
    // without a font.
    none.GetRect(rect);
    EXPECT_EQ(rect.GetWidth(), 0);
    none.Draw(&target, CPoint { 0, 0 });
}

} // namespace
