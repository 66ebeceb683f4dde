// The player dialog and the player list over the built data, driven with
// pushed SDL events: blank and taken names refused with their message
// boxes, the 13-character field, the difficulty radios, saving a new player
// into "Stats.dat" and running the on-save command, Cancel; the list's rows,
// its new-player row, Select, Edit and Delete with its refusal and its
// confirmation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/frontend/FrontEndScene.h"
#include "game/frontend/PlayerEditDialog.h"
#include "game/frontend/PlayerListMenu.h"
#include "ui/controls/Button.h"
#include "ui/controls/Static.h"
#include "ui/controls/edit/Edit.h"
#include "ui/controls/list/ListBox.h"
#include "ui/dialogs/MessageBox.h"

namespace game_test {
namespace {

// Counts its runs.
class CountingCommand : public CCommand {
public:
    // The counter is held by reference and the caller keeps it, so the number of runs can still be
    // read once the window that was given the command has closed. The counter must outlive the
    // command.
    explicit CountingCommand(int& runs)
        : m_Runs(runs)
    {
    }
    void Execute() override { ++m_Runs; }

private:
    int& m_Runs;
};

// Looks through the window's direct children in sibling order and returns the first button whose
// title matches; buttons nested deeper are not found. A null window gives null, as does a title
// that no button has.
CJButton* ButtonTitled(CJWindow* window, const char* title)
{
    for (CJWindow* child = window ? window->GetFirstChild() : nullptr; child; child = child->GetNextSibling())
        if (auto* button = dynamic_cast<CJButton*>(child); button && button->GetTitle() == title)
            return button;
    return nullptr;
}

// The box's text with the lines its wrapping made joined again.
std::string TextOf(CJMessageBox* box)
{
    // A null box, or one without a text control, gives an empty string, so the comparison in the
    // test fails instead of the helper crashing.
    std::string text = box && box->GetText() ? box->GetText()->GetTitle().GetCString() : "";
    // Each newline becomes one space and nothing is collapsed: "for the\nnew player" reads "for
    // the new player". Double spaces in a message therefore have to be in the expected text too.
    for (char& c : text)
        if (c == '\n')
            c = ' ';
    // A newline at the end has just become a space, so the trailing spaces go last; before the
    // loop above they would be missed.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Opens dialogs and lists over the scene's statistics and drives them by keys and clicks. The
// commands handed to the windows count into the two members below, which is how a test tells
// whether a window ran its command. Googletest builds a new fixture for each test, so both counts
// start at 0.
class PlayerMenus : public FrontEndScene {
protected:
    // The null player is what makes this a dialog for a new player; the edit tests pass an
    // existing one instead. Every dialog opened here counts into the same m_Saves.
    CPlayerEditDialog* OpenNewPlayer()
    {
        return Open(new CPlayerEditDialog(
            Screen(), CPlayerEditDialog::GetNewPlayerTitle(), nullptr, new CountingCommand(m_Saves)));
    }
    // Empties the name field and types the name into it.
    void TypeName(CPlayerEditDialog* dialog, const char* name)
    {
        // Selecting everything first lets one Delete clear a name that is already there, as in the
        // edit dialog that starts with "Ann". The keys go through the screen and not straight to
        // the field, so the name field must have the focus.
        dialog->GetNameField()->SelectAll();
        PressKey(SDL_SCANCODE_DELETE);
        // Typed one character at a time, so that the field's length limit is met as it would be by
        // a player. An empty name types nothing and leaves the field cleared.
        for (const char* c = name; *c; ++c)
            TypeKey(*c);
    }
    // Closes the message box in front with Enter.
    void DismissBox()
    {
        PressKey(SDL_SCANCODE_RETURN);
        RunFrame();
    }
    // The list's rows as shown, top to bottom. Row 0 is the new-player row, so player i stands at
    // row i + 1 and the size is one more than the number of players.
    std::vector<std::string> Rows(CPlayerListMenu* menu)
    {
        std::vector<std::string> rows;
        CJString text;
        for (uint32_t i = 0; i < menu->GetList()->GetRowCount(); ++i)
            rows.push_back(menu->GetList()->GetItemText(text, int32_t(i)).GetCString());
        return rows;
    }

    int m_Saves = 0;
    int m_Completions = 0;
};

TEST_F(PlayerMenus, ABlankNameKeepsTheDialogOpenWithIncompletePlayer)
{
    // Nothing at all and nothing but spaces: both have to count as blank.
    for (const char* name : { "", "   " }) {
        SCOPED_TRACE(std::string("\"") + name + "\"");
        CPlayerEditDialog* dialog = OpenNewPlayer();
        TypeName(dialog, name);
        ClickOn(dialog->GetSaveButton());
        CJMessageBox* box = Front<CJMessageBox>("Incomplete Player");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(TextOf(box), "You must enter a name for the new player.");
        EXPECT_TRUE(box->IsModal());
        DismissBox();
        EXPECT_EQ(Front<CJMessageBox>(), nullptr);
        EXPECT_EQ(Front<CPlayerEditDialog>(), dialog) << "still open";
        // With the focus back in the field the player can type a name straight after the refusal.
        EXPECT_TRUE(dialog->GetNameField()->HasFocus());
        EXPECT_EQ(Stats().GetPlayerCount(), 0u);
        EXPECT_EQ(m_Saves, 0);
        // Closed before the next pass, which opens a dialog of its own and expects to find that
        // one in front.
        dialog->ProcessClose();
    }
}

TEST_F(PlayerMenus, ANameAnotherPlayerHasIsRefusedButEditingAPlayerMayKeepItsName)
{
    CPlayerStats* ann = AddPlayer("Ann", kDifficultyHard);
    AddPlayer("Bob", kDifficultyNormal);

    CPlayerEditDialog* dialog = OpenNewPlayer();
    // Differs from "Ann" in case alone, so the refusal shows that names are compared without
    // regard to case.
    TypeName(dialog, "ann");
    ClickOn(dialog->GetSaveButton());
    CJMessageBox* box = Front<CJMessageBox>("Name Already Used");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), "You must enter a name that has not already been used.");
    DismissBox();
    EXPECT_EQ(Front<CPlayerEditDialog>(), dialog);
    EXPECT_EQ(Stats().GetPlayerCount(), 2u);
    dialog->ProcessClose();

    // Ann's own name, and then Bob's in other letters.
    auto* edit
        = Open(new CPlayerEditDialog(Screen(), CJString("Edit Player"), ann, new CountingCommand(m_Saves)));
    EXPECT_EQ(edit->GetNameField()->GetTitle(), "Ann");
    TypeName(edit, "BOB");
    ClickOn(edit->GetSaveButton());
    ASSERT_NE(Front<CJMessageBox>("Name Already Used"), nullptr);
    DismissBox();
    // The same dialog goes on after the refusal. Its own player's name is no clash, though that
    // name is in the statistics.
    TypeName(edit, "Ann");
    ClickOn(edit->GetSaveButton());
    EXPECT_EQ(Front<CPlayerEditDialog>(), nullptr);
    // The two refused attempts shared this counter and left it at 0; the accepted save is the one
    // run.
    EXPECT_EQ(m_Saves, 1);
    EXPECT_EQ(Stats().GetPlayerCount(), 2u);
    EXPECT_EQ(ann->GetName(), "Ann");
}

TEST_F(PlayerMenus, TheNameFieldRefusesAFourteenthCharacter)
{
    CPlayerEditDialog* dialog = OpenNewPlayer();
    // Fourteen characters with the space: nine, one and four. The first thirteen stay, which cuts
    // the final "l".
    TypeName(dialog, "Commander Kael");
    EXPECT_EQ(dialog->GetNameField()->GetTitle(), "Commander Kae");
    // The refused character was the last key typed, so its error sound is the last in the list.
    EXPECT_EQ(TakeSounds().back(), "Player Error.wav");
}

TEST_F(PlayerMenus, SavingANewPlayerAddsItAsCurrentSavesTheFileAndRunsTheCommand)
{
    CPlayerEditDialog* dialog = OpenNewPlayer();
    EXPECT_EQ(dialog->GetTitle(), "New Player");
    EXPECT_TRUE(dialog->GetDifficultyButton(1)->GetChecked()) << "Normal first";
    EXPECT_EQ(dialog->GetDifficultyButton(0)->GetToolTip(),
        " Your ship will never blow up\n when you lose all your shields.");
    TypeName(dialog, "Ann");
    ClickOn(dialog->GetDifficultyButton(2));
    ASSERT_TRUE(dialog->GetDifficultyButton(2)->GetChecked());
    EXPECT_FALSE(dialog->GetDifficultyButton(1)->GetChecked()) << "one ring";
    // Enter saves just as a click on the Save button does.
    PressKey(SDL_SCANCODE_RETURN);
    RunFrame();

    EXPECT_EQ(Front<CPlayerEditDialog>(), nullptr);
    EXPECT_EQ(m_Saves, 1);
    ASSERT_EQ(Stats().GetPlayerCount(), 1u);
    const CPlayerStats* ann = Stats().GetCurrentPlayer();
    EXPECT_EQ(ann->GetName(), "Ann");
    EXPECT_EQ(ann->GetLevelOfDifficulty(), kDifficultyHard);
    EXPECT_EQ(ann->GetMaxStartLevel(), 1u);
    // Read back from disk into separate statistics, since the ones in memory would look right even
    // if nothing had been written.
    CStats saved;
    saved.Load(StatsFile().c_str());
    ASSERT_EQ(saved.GetPlayerCount(), 1u);
    EXPECT_EQ(saved.GetPlayer(0)->GetName(), "Ann");
    EXPECT_EQ(saved.GetPlayer(0)->GetLevelOfDifficulty(), kDifficultyHard);
}

TEST_F(PlayerMenus, CancelDropsTheNewPlayerAndRunsNothing)
{
    CPlayerEditDialog* dialog = OpenNewPlayer();
    TypeName(dialog, "Ann");
    PressKey(SDL_SCANCODE_ESCAPE);
    RunFrame();
    EXPECT_EQ(Front<CPlayerEditDialog>(), nullptr);
    EXPECT_EQ(Stats().GetPlayerCount(), 0u);
    EXPECT_EQ(m_Saves, 0);
    EXPECT_FALSE(std::filesystem::exists(StatsFile()));
}

TEST_F(PlayerMenus, TheDialogChecksThePlayersDifficulty)
{
    // The buttons stand for the difficulties 0, 2, 3 and 4 in that order. A value without a
    // button, 1 or 9 here, falls back to the button at index 1.
    const struct {
        uint32_t difficulty;
        uint32_t checked;
    } cases[] = { { 0, 0 }, { 2, 1 }, { 3, 2 }, { 4, 3 }, { 1, 1 }, { 9, 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difficulty);
        CPlayerStats player;
        player.SetLevelOfDifficulty(c.difficulty);
        // Not handed to Open, so the test deletes the dialog itself, and does so while the player
        // it points to is still alive.
        auto* dialog = new CPlayerEditDialog(Screen(), CJString("Edit Player"), &player, nullptr);
        // Compares every button and not just the expected one, so a second checked button fails
        // too.
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(dialog->GetDifficultyButton(i)->GetChecked() != 0, i == c.checked) << i;
        delete dialog;
    }
}

TEST_F(PlayerMenus, TheListShowsEveryPlayerWithLevelAndDifficultyAndChoosesTheCurrentOne)
{
    AddPlayer("Ann", kDifficultyHard, 12);
    AddPlayer("Bob", kDifficultyKids, 1234);
    // Bob went before Ann and is current.
    auto* menu = Open(new CPlayerListMenu(Screen(), new CountingCommand(m_Completions)));
    EXPECT_EQ(menu->GetTitle(), "Change Player");
    EXPECT_EQ(Rows(menu),
        (std::vector<std::string> {
            "(New Player)", "Bob ( Level 1,234 - Kids Mode )", "Ann ( Level 12 - Hard )" }));
    // Bob is player 0, shifted down one by the new-player row.
    EXPECT_EQ(menu->GetList()->GetSelectedIndex(), 1);
    EXPECT_EQ(menu->GetList()->GetWidth(), CPlayerListMenu::kListWidth);
    EXPECT_EQ(menu->GetList()->GetHeight(), CPlayerListMenu::kListHeight);
    EXPECT_EQ(menu->GetSelectButton()->GetWidth(), menu->GetCancelButton()->GetWidth());

    ClickRow(menu->GetList(), 2);
    EXPECT_EQ(menu->GetList()->GetSelectedIndex(), 2);
    EXPECT_EQ(Stats().GetCurrentPlayerIndex(), 0u) << "choosing a row is not selecting it";
    ClickOn(menu->GetSelectButton());
    EXPECT_EQ(Stats().GetCurrentPlayer()->GetName(), "Ann");
    EXPECT_EQ(Front<CPlayerListMenu>(), nullptr);
    EXPECT_EQ(m_Completions, 1);

    // A double click selects at once.
    menu = Open(new CPlayerListMenu(Screen(), nullptr));
    const CRect& list = menu->GetList()->GetScreenRect();
    // One and a half row heights below the text inset is the middle of row 1, Bob's: with rows 20
    // high, 30 falls halfway between 20 and 40. Ann is current at this point, so the change to Bob
    // comes from the double click.
    DoubleClick(
        list.left + 40, list.top + menu->GetList()->GetTextInset() + menu->GetList()->GetRowHeight() * 3 / 2);
    EXPECT_EQ(Stats().GetCurrentPlayer()->GetName(), "Bob");
    EXPECT_EQ(Front<CPlayerListMenu>(), nullptr);
}

TEST_F(PlayerMenus, TheNewPlayerRowOpensTheDialogAtOnceAndASavedPlayerEndsTheList)
{
    AddPlayer("Ann", kDifficultyHard, 12);
    auto* mainMenu = Open(new CMenuWindow(Screen(), "Main Menu"));
    auto* menu = new CPlayerListMenu(Screen(), new CountingCommand(m_Completions));
    mainMenu->OpenSubMenu(menu, true);
    RunFrame();
    ClickRow(menu->GetList(), 0);
    CPlayerEditDialog* dialog = Front<CPlayerEditDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTitle(), "New Player");
    EXPECT_EQ(menu->GetList()->GetSelectedIndex(), 1) << "the current player stays chosen";
    EXPECT_FALSE(menu->IsVisible());

    TypeName(dialog, "Cid");
    ClickOn(dialog->GetSaveButton());
    EXPECT_EQ(Front<CPlayerEditDialog>(), nullptr);
    EXPECT_EQ(Front<CPlayerListMenu>(), nullptr);
    EXPECT_EQ(Front<CMenuWindow>(), mainMenu);
    EXPECT_TRUE(mainMenu->IsVisible());
    // Saving in the dialog finishes the list as well, so the list's own command runs once without
    // Select being clicked.
    EXPECT_EQ(m_Completions, 1);
    EXPECT_EQ(Stats().GetCurrentPlayer()->GetName(), "Cid");

    // Cancelled, the dialog gives the list back.
    menu = new CPlayerListMenu(Screen(), nullptr);
    mainMenu->OpenSubMenu(menu, true);
    RunFrame();
    ClickRow(menu->GetList(), 0);
    ASSERT_NE(Front<CPlayerEditDialog>(), nullptr);
    PressKey(SDL_SCANCODE_ESCAPE);
    RunFrame();
    // The list is asked for as a plain menu window, so the main menu would be found here if the
    // list had closed along with the dialog.
    EXPECT_EQ(Front<CMenuWindow>(), menu);
    EXPECT_EQ(Stats().GetPlayerCount(), 2u);
}

TEST_F(PlayerMenus, EditOpensThePlayersDialogAndTheListShowsTheChange)
{
    AddPlayer("Ann", kDifficultyHard, 12);
    auto* menu = Open(new CPlayerListMenu(Screen(), nullptr));
    // No row is clicked first: the list opens with the current player chosen, and Edit acts on
    // that row.
    ClickOn(menu->GetEditButton());
    CPlayerEditDialog* dialog = Front<CPlayerEditDialog>("Edit Player");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsModal());
    TypeName(dialog, "Anna");
    ClickOn(dialog->GetDifficultyButton(3));
    ClickOn(dialog->GetSaveButton());
    EXPECT_EQ(Front<CPlayerListMenu>(), menu);
    // The open list shows the new name and difficulty without being opened again, and the level
    // reached is kept.
    EXPECT_EQ(Rows(menu)[1], "Anna ( Level 12 - Insane )");
    EXPECT_EQ(Stats().GetPlayerCount(), 1u);
}

TEST_F(PlayerMenus, DeletingTheOnlyPlayerIsRefused)
{
    AddPlayer("Ann", kDifficultyHard);
    auto* menu = Open(new CPlayerListMenu(Screen(), nullptr));
    ClickOn(menu->GetDeleteButton());
    CJMessageBox* box = Front<CJMessageBox>("Add new player first.");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), "You must add a new player before deleting this one.");
    DismissBox();
    EXPECT_EQ(Stats().GetPlayerCount(), 1u);
    // The new-player row and Ann's.
    EXPECT_EQ(Rows(menu).size(), 2u);
}

TEST_F(PlayerMenus, DeletionAsksFirstAndDeletingTheCurrentPlayerMakesTheFirstCurrent)
{
    AddPlayer("Ann", kDifficultyHard);
    AddPlayer("Bob", kDifficultyNormal);
    AddPlayer("Cid", kDifficultyInsane);
    // Bob, Cid, Ann; Cid is current.
    ASSERT_EQ(Stats().GetCurrentPlayer()->GetName(), "Cid");
    auto* menu = Open(new CPlayerListMenu(Screen(), nullptr));
    ClickOn(menu->GetDeleteButton());
    CJMessageBox* box = Front<CJMessageBox>("Delete Player");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box),
        "Are you sure you want to permanently delete Cid?  Cid will have to restart from level 1.");
    // Backing out leaves the list open with Cid still chosen, so Delete can be clicked again below
    // without choosing a row.
    ClickOn(ButtonTitled(box, "Cancel"));
    EXPECT_EQ(Stats().GetPlayerCount(), 3u);

    ClickOn(menu->GetDeleteButton());
    box = Front<CJMessageBox>("Delete Player");
    ASSERT_NE(box, nullptr);
    ClickOn(ButtonTitled(box, "Delete"));
    EXPECT_EQ(Front<CJMessageBox>(), nullptr);
    ASSERT_EQ(Stats().GetPlayerCount(), 2u);
    // With Cid gone from the front, Bob moves up to index 0 and becomes current.
    EXPECT_EQ(Stats().GetCurrentPlayer()->GetName(), "Bob");
    EXPECT_EQ(Rows(menu),
        (std::vector<std::string> { "(New Player)", "Bob ( Level 1 - Normal )", "Ann ( Level 1 - Hard )" }));
    EXPECT_EQ(menu->GetList()->GetSelectedIndex(), 1);
    EXPECT_FALSE(std::filesystem::exists(StatsFile())) << "deleting does not save";

    // Another player than the current one: the current one stays.
    ClickRow(menu->GetList(), 2);
    // Row 2 is Ann, player 1, while Bob at index 0 is current. Choosing her row does not make her
    // current, so deleting her leaves Bob in place.
    ClickOn(menu->GetDeleteButton());
    ClickOn(ButtonTitled(Front<CJMessageBox>("Delete Player"), "Delete"));
    ASSERT_EQ(Stats().GetPlayerCount(), 1u);
    EXPECT_EQ(Stats().GetCurrentPlayer()->GetName(), "Bob");
}

} // namespace
} // namespace game_test
