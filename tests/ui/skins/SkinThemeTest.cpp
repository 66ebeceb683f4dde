/*
 * Loads themes from text object files and checks what reaches the windows that use them: font,
 * margin, spacing, colours and background. A test writes a theme file, opens the library over its
 * folder and then builds a CThemeSpecifier, which finds its theme through the toolkit state that
 * Open has pointed at the library. The library must therefore be open before a specifier is built;
 * a theme that cannot be loaded ends the process. The last test needs no files and reads the class
 * registration alone.
 */
#include <string>
#include <vector>

#include "objects/properties/Property.h"
#include "ui/skins/AlphaSkinBorder.h"
#include "ui/skins/AlphaSkins.h"
#include "ui/skins/AlphaTheme.h"
#include "ui/skins/ClassicTheme.h"
#include "SkinThemeFiles.h"
#include "SkinWindowSupport.h"

using namespace skins_test;

namespace {

class SkinThemeTest : public SkinToolkitTest {
protected:
    // Opens a library holding one file and returns the theme read from it. The pointer comes from
    // the library, so callers do not delete it. The result is null when the entry does not load or
    // is of another class, and the failed EXPECT does not stop the helper, so callers assert on
    // the pointer before using it.
    CJWindowAlphaTheme* LoadAlphaTheme(const std::string& optionLines)
    {
        m_Library.Write("Test", AlphaThemeFile(optionLines));
        CSkinThemeList& themes = m_Library.Open();
        EXPECT_EQ(themes.GetCount(), 1u);
        return dynamic_cast<CJWindowAlphaTheme*>(themes.GetAt(0));
    }

    ScopedThemeLibrary m_Library;
    // Line height 30: the window's own defaults would be 24.
    windows_test::FixedFont m_BigFont { 30, 6 };
};

TEST_F(SkinThemeTest, AlphaThemeSetsUpNewWindowsWhateverTheirFont)
{
    CJWindowAlphaTheme* theme = LoadAlphaTheme("Margin=8\r\nSelect Color=1,2,3\r\n");
    ASSERT_NE(theme, nullptr);
    // Replaces the fixture's 14-pixel font before the window is built, so a margin or spacing
    // derived from the font would show up as something other than 8.
    SetDefaultFont(windows_test::AsFont(m_BigFont));
    CThemeSpecifier specifier(0);
    ASSERT_EQ(specifier.GetTheme(), theme);
    CJWindow window(&specifier);
    EXPECT_EQ(window.GetTheme(), theme);
    EXPECT_EQ(window.GetFont(), windows_test::AsFont(m_BigFont)); // "General Font" 0: the default font
    EXPECT_EQ(window.GetMargin(), 8);
    // The file sets a margin but no spacing, so these two values do not come from its lines.
    EXPECT_EQ(window.GetHorizontalSpacing(), 8);
    EXPECT_EQ(window.GetVerticalSpacing(), 8);
    // Blue is the third number of "1,2,3". The line has no fourth number, and alpha comes out as
    // 255, fully opaque.
    EXPECT_EQ(window.GetColor(4).GetBlue(), 3);
    EXPECT_EQ(window.GetColor(4).GetAlpha(), 255);
    EXPECT_EQ(window.GetColor(2).GetBlue(), 255);

    // "Static Text Control" 0: the general font.
    TestStaticText text(&specifier, "Label");
    CJWindowAlphaStaticTextSkin skin(&text, theme);
    EXPECT_EQ(text.GetFont(), windows_test::AsFont(m_BigFont));
}

TEST_F(SkinThemeTest, OldSpacingPropertySetsBothAndTheMarginIsASignedByte)
{
    CJWindowAlphaTheme* theme = LoadAlphaTheme("Margin=200\r\nSpace Between Controls=12\r\n");
    ASSERT_NE(theme, nullptr);
    // The one old line fills both spacings. Its name is not among the registered properties listed
    // in the last test, yet loading still accepts it.
    EXPECT_EQ(theme->GetOptions()->m_HorizontalSpacing, 12);
    EXPECT_EQ(theme->GetOptions()->m_VerticalSpacing, 12);
    EXPECT_EQ(theme->GetOptions()->m_Margin, 200);
    CThemeSpecifier specifier(0);
    CJWindow window(&specifier);
    EXPECT_EQ(window.GetHorizontalSpacing(), 12);
    EXPECT_EQ(window.GetVerticalSpacing(), 12);
    // The options keep 200, but the window holds the margin in a signed byte. 200 is above 127, so
    // it wraps to 200 - 256 = -56.
    EXPECT_EQ(window.GetMargin(), 200 - 256);
}

TEST_F(SkinThemeTest, WindowBackgroundComesFromTheWindowBorderOrTheSharedTexture)
{
    std::unique_ptr<CStandAloneFrame> shared(SolidFrame(4, 4, CColor(1, 1, 1, 255)));
    ToolkitState& state = GetToolkitState();
    state.m_bSharedImagesLoaded = true;
    // The toolkit gets plain pointers to a frame that this test owns.
    state.m_pWindowTexture = state.m_pInactiveWindowTexture = shared.get();

    CJWindowAlphaTheme* theme = LoadAlphaTheme("");
    ASSERT_NE(theme, nullptr);
    ASSERT_NE(dynamic_cast<CAlphaSkinBorder*>(theme->GetOptions()->m_pWindowBorder.Get()), nullptr);
    CThemeSpecifier specifier(0);
    CJWindow window(&specifier);
    // The border exists but names no texture yet, so the theme answers null and the window falls
    // back to the shared texture.
    EXPECT_EQ(theme->GetWindowBackground(&window), nullptr);
    EXPECT_EQ(window.GetBackgroundTexture(), shared.get());

    theme->GetOptions()->m_pWindowBorder->m_BackgroundTexture = m_Images.m_Texture;
    // The same window now answers differently without being rebuilt, so the texture is looked up
    // at each call and the border's own wins over the shared one.
    EXPECT_EQ(window.GetBackgroundTexture(), GetFrameList().GetAt(uint32_t(m_Images.m_Texture)));
    // The shared frame is freed when this test body ends, before TearDown resets the toolkit, so
    // the pointers to it are cleared here.
    state.m_pWindowTexture = state.m_pInactiveWindowTexture = nullptr;
}

TEST_F(SkinThemeTest, WindowsWithoutAParentUseTheClassicTheme)
{
    windows_test::FixedFont other { 12, 5 };
    CJWindow root(nullptr);
    EXPECT_EQ(root.GetTheme(), GetClassicTheme());
    EXPECT_EQ(root.GetFont(), windows_test::AsFont(m_Font));
    // The root's font now differs from the default one, which shows that a child takes its font
    // from its parent.
    root.SetFont(windows_test::AsFont(other));
    CJWindow child(&root);
    EXPECT_EQ(child.GetFont(), windows_test::AsFont(other));
}

TEST_F(SkinThemeTest, AMissingThemeFileIsFatal)
{
    m_Library.Write("Gone", AlphaThemeFile(""));
    CSkinThemeList& themes = m_Library.Open();
    ASSERT_EQ(themes.GetCount(), 1u);
    // Removed after Open, so the library still counts one entry and only loading it can fail.
    // EXPECT_EXIT runs its statement in a child process, so the accesses in the first block leave
    // the library unchanged for the second.
    std::filesystem::remove(std::string(kThemeFolder) + "/Gone.JWindowSkin");
    // The library answers null to the first access and reports on the next.
    EXPECT_EXIT(
        {
            themes.GetAt(0);
            themes.GetAt(0);
        },
        testing::ExitedWithCode(255), "");
    // A window that asks for the theme reports it at once.
    EXPECT_EXIT({ CThemeSpecifier specifier(0); }, testing::ExitedWithCode(255), "");
}

TEST(SkinThemeClasses, AlphaSkinDataRegistersItsPropertiesInOrder)
{
    CClassInfo* info = CAlphaSkinData::SGetClassInfo();
    std::vector<std::string> names;
    // Starts after the inherited properties, so only those that the class registers itself are
    // compared.
    for (uint32_t i = info->GetFirstOwnPropertyIndex(); i < info->GetPropertyCount(); ++i) {
        const CProperty* property = info->GetPropertyAt(i);
        const std::string group = property->GetGroup();
        names.push_back(group.empty() ? property->GetName() : group + "/" + property->GetName());
    }
    // The whole list is compared, so a property that is added, renamed, regrouped or moved fails
    // the test.
    EXPECT_EQ(names, (std::vector<std::string> { "General Font", "Shortcut Key Highlight Color", "Background Color",
                         "Select Color", "Static Text Control", "Window/Window Heading Font",
                         "Window/Window Heading Offset", "Window/Window Contents Offset When Title Present",
                         "Window/Frame Window Icon Offset", "Window/Vertical Space Between Controls",
                         "Window/Horizontal Space Between Controls", "Window/Margin", "Window/Window Border",
                         "ListBox/ListBox Border", "Button/Button Border", "Button/Pressed Button Border",
                         "Button/Hover Button Border", "Button/Space Around Text",
                         "Button/Apply Button Text Offset When Pressed", "Button/Enter Hover Sound",
                         "Button/Exit Hover Sound" }));
    EXPECT_TRUE(CSkinTheme::SGetClassInfo()->IsAbstract());
    EXPECT_FALSE(CJWindowAlphaTheme::SGetClassInfo()->IsAbstract());
    EXPECT_FALSE(CJWindowClassicTheme::SGetClassInfo()->IsAbstract());
}

} // namespace
