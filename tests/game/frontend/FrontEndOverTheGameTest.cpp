// The front end of the whole game over the built data, as the player meets
// it: the game object built by its own set-up, every window opened by the
// game itself, and nothing but SDL events pushed under the dummy drivers and
// pumped by the game's passes. A first start with no player (four buttons,
// Start asking for a new player, the names it refuses, the 14th character,
// level 1 started at the chosen difficulty, five buttons afterwards), the
// player list's rows, its new-player row and its deletion rules; the help
// opened by F1 during play and by "Show Help" on the main menu.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "game/BuiltDataScene.h"
#include "game/core/DrovaGame.h"
#include "game/frontend/HelpMenu.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/PlayerEditDialog.h"
#include "game/frontend/PlayerListMenu.h"
#include "game/stats/Stats.h"
#include "ui/controls/Button.h"
#include "ui/controls/Static.h"
#include "ui/controls/edit/Edit.h"
#include "ui/controls/list/ListBox.h"
#include "ui/dialogs/MessageBox.h"
#include "ui/windows/ScreenWindow.h"

namespace game_test {
namespace {

class FrontEndOverTheGame : public BuiltDataScene {
protected:
    // The game as it starts. No test here looks at the presented pictures:
    // reading each back would cost more than the pass itself.
    void Start()
    {
        StartTheGame();
        m_Services.m_bKeepPresented = false;
    }
    // The game as it starts, with the main menu its first pass opens.
    CMainMenu* StartAtTheMainMenu()
    {
        Start();
        RunGameFrame();
        CMainMenu* menu = GetOpenMainMenu();
        EXPECT_NE(menu, nullptr);
        EXPECT_EQ(Front<CMainMenu>(), menu);
        return menu;
    }

    // The game's front window of class T (with the title when given), else
    // null: what the player sees on top.
    template <class T> T* Front(const char* title = nullptr) const
    {
        CJWindow* front = Game()->GetRootWindow()->GetFirstChild();
        T* found = front && !front->IsClosed() ? dynamic_cast<T*>(front) : nullptr;
        return found && (!title || front->GetTitle() == title) ? found : nullptr;
    }

    void RunGameFrames(uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            RunGameFrame();
    }

    // Input through the game's passes only: the scene's own frames would
    // hand it to the scene's screen window. A key's release goes with the
    // next pass.
    void TapKey(SDL_Scancode key)
    {
        KeyDown(key);
        RunGameFrame();
        KeyUp(key);
    }
    void ClickAt(int32_t x, int32_t y)
    {
        MoveTo(x, y);
        PressButton();
        RunGameFrame();
        ReleaseButton();
        RunGameFrame();
    }
    void ClickOn(CJWindow* window)
    {
        ASSERT_NE(window, nullptr);
        const CRect& rect = window->GetScreenRect();
        ClickAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    void ClickRow(CJListBox* list, int32_t row)
    {
        ASSERT_NE(list, nullptr);
        const CRect& rect = list->GetScreenRect();
        ClickAt(rect.left + 40,
            rect.top + list->GetTextInset() + row * list->GetRowHeight() + list->GetRowHeight() / 2
                - list->GetScrollPosition());
    }
    // Empties the name field, then types the name as the desktop sends
    // typed text, a few characters a pass: the keyboard keeps the last nine
    // characters of a pass.
    void TypeName(CPlayerEditDialog* dialog, const char* name)
    {
        dialog->GetNameField()->SelectAll();
        TapKey(SDL_SCANCODE_DELETE);
        const std::string text = name;
        for (size_t at = 0; at < text.size(); at += 8) {
            TypeText(text.substr(at, 8).c_str());
            RunGameFrame();
        }
    }
    // The box's text with the lines its wrapping made joined again.
    static std::string BoxText(CJMessageBox* box)
    {
        std::string text = box && box->GetText() ? box->GetText()->GetTitle().GetCString() : "";
        for (char& c : text)
            if (c == '\n')
                c = ' ';
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    }
    // The message box in front, with the title, closed by Enter; its text.
    std::string DismissBox(const char* title)
    {
        CJMessageBox* box = Front<CJMessageBox>(title);
        if (!box) {
            ADD_FAILURE() << "no \"" << title << "\" in front";
            return {};
        }
        const std::string text = BoxText(box);
        TapKey(SDL_SCANCODE_RETURN);
        EXPECT_EQ(Front<CJMessageBox>(), nullptr);
        return text;
    }
    static std::vector<std::string> ButtonTitles(CJWindow* window)
    {
        std::vector<std::string> titles;
        for (CJWindow* child = window ? window->GetFirstChild() : nullptr; child; child = child->GetNextSibling())
            if (dynamic_cast<CJButton*>(child))
                titles.push_back(child->GetTitle().GetCString());
        return titles;
    }
    static CJButton* ButtonTitled(CJWindow* window, const char* title)
    {
        for (CJWindow* child = window ? window->GetFirstChild() : nullptr; child; child = child->GetNextSibling())
            if (auto* button = dynamic_cast<CJButton*>(child); button && button->GetTitle() == title)
                return button;
        return nullptr;
    }
    static std::vector<std::string> Rows(CPlayerListMenu* menu)
    {
        std::vector<std::string> rows;
        CJString text;
        for (uint32_t i = 0; menu && i < menu->GetList()->GetRowCount(); ++i)
            rows.push_back(menu->GetList()->GetItemText(text, int32_t(i)).GetCString());
        return rows;
    }
    // Back in the menus after a game: the main menu of the next pass.
    CMainMenu* BackToTheMainMenu()
    {
        Game()->ReturnToMenu();
        RunGameFrame();
        return Front<CMainMenu>();
    }
    CPlayerListMenu* OpenPlayerList()
    {
        CMainMenu* menu = Front<CMainMenu>();
        EXPECT_NE(menu, nullptr);
        ClickOn(menu ? menu->GetChangePlayerButton() : nullptr);
        return Front<CPlayerListMenu>("Change Player");
    }
};

TEST_F(FrontEndOverTheGame, AFirstPlayerThroughTheMainMenuAndThePlayerList)
{
    // No player yet: the scene's own is taken away.
    m_Stats.RemovePlayer(0);
    ASSERT_EQ(m_Stats.GetPlayerCount(), 0u);
    CMainMenu* menu = StartAtTheMainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ButtonTitles(menu), (std::vector<std::string> { "Start Game", "Show Help", "Options", "Quit" }));
    ClickOn(menu->GetStartButton());
    CPlayerEditDialog* dialog = Front<CPlayerEditDialog>("New Player");
    ASSERT_NE(dialog, nullptr);

    for (const char* blank : { "", "   " }) {
        SCOPED_TRACE(std::string("\"") + blank + "\"");
        TypeName(dialog, blank);
        ClickOn(dialog->GetSaveButton());
        EXPECT_EQ(DismissBox("Incomplete Player"), "You must enter a name for the new player.");
        EXPECT_EQ(Front<CPlayerEditDialog>(), dialog) << "still open";
    }
    TypeName(dialog, "Commander Kael");
    EXPECT_STREQ(dialog->GetNameField()->GetTitle().GetCString(), "Commander Kae");
    TypeName(dialog, "Ann");
    ClickOn(dialog->GetDifficultyButton(2));
    ClickOn(dialog->GetSaveButton());
    // Saved, and the first level under way at Hard.
    EXPECT_EQ(Front<CPlayerEditDialog>(), nullptr);
    EXPECT_EQ(GetOpenMainMenu(), nullptr);
    EXPECT_FALSE(Game()->IsMenuMode());
    EXPECT_EQ(Game()->GetLevelNumber(), 1u);
    EXPECT_EQ(Game()->GetDifficulty(), kDifficultyHard);
    CStats saved;
    saved.Load(m_Settings.File(CStats::kFileName).c_str());
    ASSERT_EQ(saved.GetPlayerCount(), 1u);
    EXPECT_EQ(saved.GetPlayer(0)->GetName(), "Ann");
    EXPECT_EQ(saved.GetPlayer(0)->GetLevelOfDifficulty(), kDifficultyHard);

    menu = BackToTheMainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ButtonTitles(menu),
        (std::vector<std::string> { "Start Game", "Change Player", "Show Help", "Options", "Quit" }));

    // The only player cannot be deleted; keeping its own name is no clash.
    CPlayerListMenu* list = OpenPlayerList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Rows(list), (std::vector<std::string> { "(New Player)", "Ann ( Level 1 - Hard )" }));
    ClickOn(list->GetDeleteButton());
    EXPECT_EQ(DismissBox("Add new player first."), "You must add a new player before deleting this one.");
    EXPECT_EQ(m_Stats.GetPlayerCount(), 1u);
    ClickOn(list->GetEditButton());
    CPlayerEditDialog* edit = Front<CPlayerEditDialog>("Edit Player");
    ASSERT_NE(edit, nullptr);
    ClickOn(edit->GetSaveButton());
    EXPECT_EQ(Front<CPlayerListMenu>(), list) << "saved without a message";

    // Row 0 asks for a new player at once; "ann" is Ann's name.
    ClickRow(list->GetList(), 0);
    dialog = Front<CPlayerEditDialog>("New Player");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(list->GetList()->GetSelectedIndex(), 1) << "the current player stays chosen";
    TypeName(dialog, "ann");
    ClickOn(dialog->GetSaveButton());
    EXPECT_EQ(DismissBox("Name Already Used"), "You must enter a name that has not already been used.");
    ASSERT_EQ(Front<CPlayerEditDialog>(), dialog);
    TypeName(dialog, "Bob");
    ClickOn(dialog->GetSaveButton());
    ASSERT_NE(Front<CMainMenu>(), nullptr);

    // Bob went in before Ann and is current. Ann chosen again and deleted
    // from the list: the question names her, and the first player, Bob,
    // becomes current.
    list = OpenPlayerList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Rows(list),
        (std::vector<std::string> { "(New Player)", "Bob ( Level 1 - Normal )", "Ann ( Level 1 - Hard )" }));
    EXPECT_EQ(list->GetList()->GetSelectedIndex(), 1);
    ClickRow(list->GetList(), 2);
    ClickOn(list->GetSelectButton());
    ASSERT_EQ(m_Stats.GetCurrentPlayer()->GetName(), "Ann");
    list = OpenPlayerList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetList()->GetSelectedIndex(), 2);
    ClickOn(list->GetDeleteButton());
    CJMessageBox* confirm = Front<CJMessageBox>("Delete Player");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(BoxText(confirm),
        "Are you sure you want to permanently delete Ann?  Ann will have to restart from level 1.");
    ClickOn(ButtonTitled(confirm, "Delete"));
    EXPECT_EQ(Front<CPlayerListMenu>(), list);
    ASSERT_EQ(m_Stats.GetPlayerCount(), 1u);
    EXPECT_EQ(m_Stats.GetCurrentPlayer()->GetName(), "Bob");
    EXPECT_EQ(Rows(list), (std::vector<std::string> { "(New Player)", "Bob ( Level 1 - Normal )" }));
    EXPECT_EQ(list->GetList()->GetSelectedIndex(), 1);
}

TEST_F(FrontEndOverTheGame, F1DuringPlayAndShowHelpOnTheMainMenuOpenTheHelp)
{
    Start();
    PlayNewGame(1);
    RunGameFrames(3);
    ASSERT_EQ(GetOpenHelpMenu(), nullptr);
    TapKey(SDL_SCANCODE_F1);
    CHelpMenu* help = Front<CHelpMenu>("Help");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(GetOpenHelpMenu(), help);
    const float flown = Game()->GetLevelTime();
    EXPECT_GT(flown, 0.0f);
    RunGameFrames(3);
    EXPECT_EQ(Game()->GetLevelTime(), flown) << "play stands still behind it";
    ClickOn(help->GetDoneButton());
    EXPECT_EQ(GetOpenHelpMenu(), nullptr);
    RunGameFrames(3);
    EXPECT_GT(Game()->GetLevelTime(), flown) << "and goes on after it";

    CMainMenu* menu = BackToTheMainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetHelpButton()->GetTitle(), "Show Help");
    ClickOn(menu->GetHelpButton());
    help = Front<CHelpMenu>("Help");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(GetOpenHelpMenu(), help);
    ClickOn(help->GetDoneButton());
    EXPECT_EQ(Front<CMainMenu>(), menu);
}

} // namespace
} // namespace game_test
