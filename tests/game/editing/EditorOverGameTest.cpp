// F6 over the running game, every input a pushed SDL event: during play it
// opens the game editor window with its palette, F6 or Escape closes it; a
// push button takes Space while it is open; a release data set (the credits
// text inside a mounted archive) has no editor; a data folder without the
// editors' font ends with the fatal report when the editor opens; the
// palette's place outlives the game; an object editor left open when the
// editor window closes keeps working and saves.
#include <gtest/gtest.h>

#include <filesystem>

#include "editors/browsers/ListBrowserWindow.h"
#include "editors/gameeditor/EditorToolPalette.h"
#include "foundation/files/ArchiveManager.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/system/IniSettings.h"
#include "game/core/GeneralObjectList.h"
#include "game/editing/RunningEditorScene.h"
#include "ui/controls/Button.h"
#include "ui/controls/Spin.h"
#include "ui/controls/list/ComboBox.h"
#include "ui/controls/list/PopUpListBox.h"
#include "ui/fonts/FontList.h"
#include "ui/skins/ClassicTheme.h"

namespace game_test {
namespace {

class EditorOverGame : public RunningEditorScene {
protected:
    // A new game at level 1, a few passes into it.
    void Play()
    {
        StartTheGame();
        PlayNewGame(1);
        RunGameFrames(3);
    }
    CEditorToolPalette* Palette() const
    {
        CGameEditorWindow* window = GetGameEditorWindow();
        return window ? window->GetToolPalette() : nullptr;
    }
};

// One session, as each start of the game is costly: F6 and Escape, Space
// on a push button, an object editor that outlives the editor window (the
// golden shows it with the palette over play), the fatal report without
// the editors' font, and the palette moved, the game quit and started again.
TEST_F(EditorOverGame, F6DuringPlayOpensTheEditorAndItsPaletteKeepsItsPlace)
{
    Play();
    for (SDL_Scancode close : { SDL_SCANCODE_F6, SDL_SCANCODE_ESCAPE }) {
        SCOPED_TRACE(close);
        TapKey(SDL_SCANCODE_F6);
        CGameEditorWindow* window = GetGameEditorWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(IsGameEditorOpen());
        EXPECT_EQ(window->GetParent(), Game()->GetRootWindow());
        EXPECT_EQ(std::string(window->GetTitleText()), "Editor");
        const CRect& rect = window->GetRect();
        EXPECT_EQ(std::vector<int32_t>({ rect.left, rect.top, rect.right, rect.bottom }),
            std::vector<int32_t>({ 0, 0, 9999, 9999 }));
        EXPECT_EQ(window->GetFont(), GetFontByName("Arcade Main"));
        EXPECT_EQ(window->GetTheme(), static_cast<CSkinTheme*>(GetClassicTheme()));
        CEditorToolPalette* palette = window->GetToolPalette();
        ASSERT_NE(palette, nullptr);
        EXPECT_EQ(palette->GetRect().left, 550);
        EXPECT_EQ(palette->GetRect().top, 100);
        EXPECT_EQ(std::string(palette->GetListButton()->GetTitleText()), "List");
        EXPECT_EQ(palette->GetListButton()->GetShortcutChar(), uint32_t('l'));
        EXPECT_EQ(std::string(palette->GetBrowseButton()->GetTitleText()), "Browse");
        EXPECT_EQ(palette->GetBrowseButton()->GetShortcutChar(), uint32_t('b'));

        TapKey(close);
        EXPECT_EQ(GetGameEditorWindow(), nullptr);
        EXPECT_FALSE(IsGameEditorOpen());
        EXPECT_EQ(FindInGame<CEditorToolPalette>(), nullptr);
    }

    // While it is open the palette's focused push button takes Space.
    TapKey(SDL_SCANCODE_F6);
    ASSERT_NE(Palette(), nullptr);
    EXPECT_EQ(FindInGame<CListBrowserWindow>(), nullptr);
    TypeInGame(SDL_SCANCODE_SPACE, " ");
    CListBrowserWindow* browser = FindInGame<CListBrowserWindow>();
    ASSERT_NE(browser, nullptr);

    // An object editor from the list browser, over play.
    ChooseInGame(browser->GetChooser(), ListEntry("General Objects"));
    CGeneralObjectList& objects = GetGeneralObjectList();
    ASSERT_EQ(browser->GetList(), &objects);
    const char* const kName = "Loading Feedback Display Options";
    ClickRowInGame(browser->GetItemList(), browser->GetItemList()->FindRowById(uint32_t(objects.Find(kName, -1))));
    ClickInGame(browser->GetEditButton());
    CObjectEditor* editor = GetCurrentObjectEditor();
    ASSERT_NE(editor, nullptr);
    browser->ProcessClose();
    RunGameFrames(2);
    EXPECT_TRUE(golden::MatchesGolden(PresentedPicture(), "editors/editor_over_game"));

    // The object editor is in front: F6 goes past it to the game, which
    // closes the editor window and everything inside.
    TapKey(SDL_SCANCODE_F6);
    EXPECT_FALSE(IsGameEditorOpen());
    EXPECT_EQ(FindInGame<CEditorToolPalette>(), nullptr);
    ASSERT_EQ(GetCurrentObjectEditor(), editor);
    TypeIntoRow(editor, "X Positon", "123");
    CloseInGame(editor);
    EXPECT_EQ(GetCurrentObjectEditor(), nullptr);
    const std::string file = ReadDataFile("Resources/Objects/" + std::string(kName) + ".Object.txt");
    EXPECT_NE(file.find("X Positon=123"), std::string::npos) << file;

    // Over a data folder without the editors' font, opening the editor is
    // the fatal not-found report.
    EXPECT_EXIT(
        {
            std::filesystem::remove(m_OwnDataFolder + "/Resources/Fonts/Arcade Main.FONT.TXT");
            CFontList& fonts = GetFontList();
            fonts.RemoveEntry(uint32_t(fonts.Find("Arcade Main", -1)));
            TapKey(SDL_SCANCODE_F6);
        },
        testing::ExitedWithCode(255), "Arcade Main");

    // The palette moved by a drag on its grip strip, the game quit and
    // started again.
    TapKey(SDL_SCANCODE_F6);
    ASSERT_NE(Palette(), nullptr);
    DragInGame(553, 103, 303, 203);
    EXPECT_EQ(Palette()->GetRect().left, 300);
    EXPECT_EQ(Palette()->GetRect().top, 200);
    QuitTheGame();
    EXPECT_EQ(ReadIniInt(EditorSettingsFile().c_str(), "CEditorToolPalette", "Position X", -1), 300);
    EXPECT_EQ(ReadIniInt(EditorSettingsFile().c_str(), "CEditorToolPalette", "Position Y", -1), 200);
    Play();
    TapKey(SDL_SCANCODE_F6);
    ASSERT_NE(Palette(), nullptr);
    EXPECT_EQ(Palette()->GetRect().left, 300);
    EXPECT_EQ(Palette()->GetRect().top, 200);
}

// The archives are mounted before the game starts, as the program mounts
// them.
TEST_F(EditorOverGame, WithTheCreditsTextInAMountedArchiveF6OpensNothing)
{
    const std::string archive = m_OwnDataFolder + "/Release.zip";
    TempFolder::Write(archive, zipfixture::Build({ { "Credits.txt", "Credits" } }));
    ASSERT_TRUE(CArchiveManager::Get().Mount(archive.c_str(), 1, 0, "/", false, 0));
    SetArchivesMounted(true);
    Play();
    TapKey(SDL_SCANCODE_F6);
    const bool opened = GetGameEditorWindow() != nullptr;
    QuitTheGame();
    UnmountAllArchives();
    SetArchivesMounted(false);
    EXPECT_FALSE(opened);
}

} // namespace
} // namespace game_test
