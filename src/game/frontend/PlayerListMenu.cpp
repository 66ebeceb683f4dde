/*
 * Shows the players of the profile statistics as a list from which one can be made current,
 * edited, deleted or added. Each player row carries the player's index as its value, and the
 * buttons act on the selected row. Choosing a player and saving a new one both end in Complete,
 * which closes the menu and runs the completion command. Editing and deleting keep the menu open:
 * they hand a command to another window, and that command calls FillList again.
 */
#include "game/frontend/PlayerListMenu.h"

#include "foundation/text/LocalizableString.h"
#include "game/frontend/PlayerEditDialog.h"
#include "game/frontend/ProfileStats.h"
#include "game/stats/Stats.h"
#include "ui/controls/list/ListBox.h"
#include "ui/dialogs/MessageBox.h"
#include "ui/windows/ToolkitState.h"

namespace {

// ArrangeRow's "the window's own spacing".
constexpr int32_t kOwnRowSpacing = -999;

const CLocalizableString g_Title("Change Player");
const CLocalizableString g_Level("Level");
const CLocalizableString g_Select("Select");
const CLocalizableString g_Edit("Edit");
const CLocalizableString g_Delete("Delete");
const CLocalizableString g_Cancel("Cancel");
const CLocalizableString g_EditPlayer("Edit Player");
const CLocalizableString g_AddFirstTitle("Add new player first.");
const CLocalizableString g_AddFirstText("You must add a new player before deleting this one.");
const CLocalizableString g_DeleteTitle("Delete Player");
const CLocalizableString g_DeleteText("Are you sure you want to permanently delete %s[PlayerName]?  "
                                      "%s[PlayerName] will have to restart from level 1.");

constexpr const char* kSkinFrameName = "MenuScreen_Button_ChangePlayer";
constexpr const char* kPlayerNameToken = "%s[PlayerName]";

// The confirmation's Delete: the player goes (found again by identity, in
// case the list changed), and the list shows the rest. Nothing is saved.
class CDeletePlayerCommand : public CCommand {
public:
    CDeletePlayerCommand(CPlayerListMenu* menu, CPlayerStats* player)
        : m_pMenu(menu)
        , m_pPlayer(player)
    {
    }
    // The stored player pointer is only compared, never dereferenced, so a player removed in the
    // meantime is simply not found.
    void Execute() override
    {
        CStats& stats = GetProfileStats();
        for (uint32_t i = 0; i < stats.GetPlayerCount(); ++i) {
            if (stats.GetPlayer(i) == m_pPlayer) {
                stats.RemovePlayer(i);
                break;
            }
        }
        // The menu may be gone by the time the confirmation is answered; the weak pointer is then
        // null and nothing is refreshed.
        if (CPlayerListMenu* menu = m_pMenu)
            menu->FillList();
    }

private:
    CWeakWindowPointer<CPlayerListMenu> m_pMenu;
    CPlayerStats* m_pPlayer;
};

// Fills the list again once an edited player was saved.
class CRefillCommand : public CCommand {
public:
    explicit CRefillCommand(CPlayerListMenu* menu)
        : m_pMenu(menu)
    {
    }
    void Execute() override
    {
        if (CPlayerListMenu* menu = m_pMenu)
            menu->FillList();
    }

private:
    CWeakWindowPointer<CPlayerListMenu> m_pMenu;
};

using MenuCommand = CObjectFunctionCommand<CPlayerListMenu>;

} // namespace

CPlayerListMenu::CPlayerListMenu(CJWindow* parent, CCommand* completion)
    : CMenuWindow(parent, g_Title.GetText())
    , m_pCompletion(completion)
{
    SetSkinFrameByName(kSkinFrameName);
    CJListBox* list
        = new CJListBox(this, static_cast<CVirtualTree*>(nullptr), nullptr, CJListBox::kWidthOfWidestItem, 0);
    m_pList = list;
    // As many rows as the box's height holds.
    list->m_bRowsFromHeight = true;
    list->SetSize(kListWidth, kListHeight);
    AddChild(list, kPlaceTopLeft);
    FillList();

    // A row refers to the member pointer instead of copying it, so the assignment in the loop
    // fills m_pSelect and the others, which ArrangeRow and the default and cancel settings then
    // read.
    struct Row {
        const CLocalizableString& m_Title;
        CWeakWindowPointer<CJButton>& m_Button;
        MenuCommand::Operation m_Operation;
    };
    const Row rows[] = {
        { g_Select, m_pSelect, &CPlayerListMenu::Select },
        { g_Edit, m_pEdit, &CPlayerListMenu::Edit },
        { g_Delete, m_pDelete, &CPlayerListMenu::Delete },
        { g_Cancel, m_pCancel, &CPlayerListMenu::Cancel },
    };
    for (const Row& row : rows) {
        CJButton* button = new CJButton(this, row.m_Title.GetText(), nullptr);
        button->SetCommand(new MenuCommand(this, row.m_Operation));
        // Comparing addresses picks out the first row, which works because row is a reference into
        // the array. Select goes below the list, the others each to the right of the one before.
        AddChild(button, &row == rows ? kPlaceBelowPrevious : kPlaceRightOfPrevious);
        row.m_Button = button;
    }
    ArrangeRow(m_pSelect, m_pCancel, 0, false, true, kOwnRowSpacing, true);
    SetDefaultButton(m_pSelect);
    SetCancelButton(m_pCancel);
    ActivateChild(m_pSelect);
}

CPlayerListMenu::~CPlayerListMenu()
{
    // The list box reads the rows, which go before the children do.
    CloseAllChildren();
}

// Row 0 stands for a new player and the rows after it follow the player order. With three players,
// row 0 has the value 3, which is no player's index, and rows 1 to 3 have the values 0 to 2.
void CPlayerListMenu::FillList()
{
    CStats& stats = GetProfileStats();
    m_Rows.RemoveAll();
    CJString text("(");
    text += CPlayerEditDialog::GetNewPlayerTitle();
    text += ")";
    m_Rows.AddWithValue(text, stats.GetPlayerCount());
    for (uint32_t i = 0; i < stats.GetPlayerCount(); ++i) {
        const CPlayerStats* player = stats.GetPlayer(i);
        CJString level;
        level.FormatIntGrouped(int32_t(player->GetMaxStartLevel()));
        text = player->GetName();
        text += " ( ";
        text += g_Level.GetText();
        text += " ";
        text += level;
        text += " - ";
        text += player->GetDifficultyName();
        text += " )";
        m_Rows.AddWithValue(text, i);
    }
    if (CJListBox* list = m_pList) {
        list->SetArrayContents(&m_Rows, nullptr);
        ChooseCurrentPlayer();
    }
}

void CPlayerListMenu::ChooseCurrentPlayer()
{
    CStats& stats = GetProfileStats();
    // The + 1 skips the new-player row: current index 2 is row 3. Without players, -1 selects
    // nothing.
    if (CJListBox* list = m_pList)
        list->SelectIndex(stats.GetPlayerCount() ? int32_t(stats.GetCurrentPlayerIndex()) + 1 : -1, true);
}

CPlayerStats* CPlayerListMenu::GetChosenPlayer() const
{
    CJListBox* list = m_pList;
    const int32_t row = list ? list->GetSelectedIndex() : -1;
    // Row 0 is no player and -1 is no selection; Edit and Delete take the null as nothing to do.
    if (row <= 0 || uint32_t(row) >= m_Rows.GetCount())
        return nullptr;
    return GetProfileStats().GetPlayer(m_Rows.GetValueAt(uint32_t(row)));
}

void CPlayerListMenu::Select()
{
    CJListBox* list = m_pList;
    const int32_t row = list ? list->GetSelectedIndex() : -1;
    if (row < 0)
        return;
    if (row == 0) {
        // The highlight returns to the current player first, so that closing the dialog unsaved
        // does not leave the list on the new-player row.
        ChooseCurrentPlayer();
        OpenNewPlayerDialog();
        return;
    }
    if (uint32_t(row) >= m_Rows.GetCount())
        return;
    GetProfileStats().SetCurrentPlayerIndex(m_Rows.GetValueAt(uint32_t(row)));
    Complete();
}

void CPlayerListMenu::Complete()
{
    // Taking the command out first keeps it alive should the menu be deleted, and a second call
    // would find nothing to run.
    std::unique_ptr<CCommand> completion = std::move(m_pCompletion);
    CToolkitDispatchScope scope(this);
    ProcessClose();
    if (completion)
        completion->Execute();
}

void CPlayerListMenu::Edit()
{
    CPlayerStats* player = GetChosenPlayer();
    if (!player)
        return;
    // The dialog changes the player in place, so the row's text goes stale until the refill
    // command rebuilds it.
    OpenModal(
        new CPlayerEditDialog(this, g_EditPlayer.GetText(), player, new CRefillCommand(this)), kPlaceCentred);
}

void CPlayerListMenu::Delete()
{
    CPlayerStats* player = GetChosenPlayer();
    if (!player)
        return;
    if (GetProfileStats().GetPlayerCount() < 2) {
        ShowMessageBox(g_AddFirstTitle.GetText().GetCString(), g_AddFirstText.GetText().GetCString());
        return;
    }
    CJString text = g_DeleteText.GetText();
    text.ReplaceAllChars(kPlayerNameToken, player->GetName());
    CJWindow* host = GetParent() ? GetParent() : this;
    auto* box = new CJMessageBox(this, g_DeleteTitle.GetText().GetCString(), text.GetCString(), host,
        g_Cancel.GetText().GetCString(), nullptr);
    // Nothing is deleted yet: the removal waits in the command until the box's Delete button is
    // used.
    box->AddButton(g_Delete.GetText().GetCString(), new CDeletePlayerCommand(this, player));
}

void CPlayerListMenu::Cancel()
{
    CToolkitDispatchScope scope(this);
    ProcessClose();
}

// The null player makes the dialog create one. Once it is saved, the command calls
// OnNewPlayerSaved, so this menu closes too and the completion runs as it does after Select.
void CPlayerListMenu::OpenNewPlayerDialog()
{
    OpenSubMenu(new CPlayerEditDialog(this, CPlayerEditDialog::GetNewPlayerTitle(), nullptr,
                    new MenuCommand(this, &CPlayerListMenu::OnNewPlayerSaved)),
        true);
}

void CPlayerListMenu::OnNewPlayerSaved()
{
    Complete();
}

void CPlayerListMenu::OnCommand(CJWindow* sender, uint32_t code)
{
    CJListBox* list = m_pList;
    if (sender && sender == list) {
        if (code == kCommandActivated) {
            Select();
            return;
        }
        // Merely moving the selection onto row 0 opens the dialog. ChooseCurrentPlayer then
        // selects -1 or a row from 1 up, so a change caused by it cannot pass this test again.
        if (code == kCommandChanged && list->GetSelectedIndex() == 0) {
            ChooseCurrentPlayer();
            OpenNewPlayerDialog();
            return;
        }
    }
    CMenuWindow::OnCommand(sender, code);
}
