// The game editor's test scene over the editors' temporary data folder and
// the toolkit's root window, without the game: the browser windows' scene,
// 800 x 600, the editors' query of IsGameEditorOpen installed, and a font library of
// "Arcade Main" and "Small Gold". Those are empty CFont records that the
// scene's font services draw with fixed metrics of their own (line height
// 12, 7-pixel glyph blocks); every other font is the scene's.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "editors/browsers/BrowserWindowScene.h"
#include "editors/gameeditor/GameEditorWindow.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontList.h"
#include "ui/windows/ToolkitFont.h"

namespace editors_test {

inline std::set<CFont*>& LibraryFonts()
{
    static std::set<CFont*> s_Fonts;
    return s_Fonts;
}

inline CFont* SceneMetricsOf(CFont* font)
{
    static windows_test::FixedFont s_LibraryMetrics { 12, 7 };
    return LibraryFonts().count(font) ? windows_test::AsFont(s_LibraryMetrics) : font;
}

inline const ToolkitFontServices kEditorFontServices = {
    [](CFont* font) { return windows_test::kFixedFontServices.m_LineHeight(SceneMetricsOf(font)); },
    [](CFont* font) { return windows_test::kFixedFontServices.m_TextHeight(SceneMetricsOf(font)); },
    [](CFont* font, const CJString& text, int32_t count) {
        return windows_test::kFixedFontServices.m_StringWidth(SceneMetricsOf(font), text, count);
    },
    [](CFont* font, CFrameInterface* target, int32_t x, int32_t y, const CJString& text) {
        windows_test::kFixedFontServices.m_DrawString(SceneMetricsOf(font), target, x, y, text);
    },
};

class GameEditorSceneTest : public BrowserWindowTest {
protected:
    // The palette at (550, 100) and its browsers fit on the screen.
    GameEditorSceneTest()
    {
        m_SceneOptions.m_Width = 800;
        m_SceneOptions.m_Height = 600;
    }
    void SetUp() override
    {
        BrowserWindowTest::SetUp();
        for (const char* name : { "Arcade Main", "Small Gold" }) {
            auto* font = new CFont;
            GetFontList().AddEntry(font, name);
            LibraryFonts().insert(font);
        }
        SetToolkitFontServices(&kEditorFontServices);
        InstallGameEditorQuery();
    }
    void TearDown() override
    {
        BrowserWindowTest::TearDown();
        GetFontList().RemoveAll();
        LibraryFonts().clear();
    }

    static CFont* ArcadeMain()
    {
        return GetFontList().GetAt(uint32_t(GetFontList().Find("Arcade Main", -1)));
    }
    CGameEditorWindow* OpenEditor()
    {
        OpenGameEditorWindow();
        RunFrame();
        EXPECT_NE(GetGameEditorWindow(), nullptr);
        return GetGameEditorWindow();
    }
};

} // namespace editors_test
