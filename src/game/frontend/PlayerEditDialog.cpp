/*
 * Edits one player's name and difficulty, touching only the controls until Save. The constructor
 * fills them from the given player or from a fresh one it owns; Save checks the name, copies both
 * values into the player and writes the statistics. A new player changes owner only there, so
 * Cancel leaves the statistics untouched. The on-save command is moved out of the dialog and runs
 * after the close has begun.
 */
#include "game/frontend/PlayerEditDialog.h"

#include "foundation/text/LocalizableString.h"
#include "game/frontend/ProfileStats.h"
#include "game/stats/Stats.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/Static.h"
#include "ui/controls/edit/Edit.h"
#include "ui/windows/ToolkitState.h"

namespace {

// ArrangeRow's "the window's own spacing".
constexpr int32_t kOwnRowSpacing = -999;

const CLocalizableString g_NewPlayer("New Player");
const CLocalizableString g_PlayerName("Player Name:");
const CLocalizableString g_Difficulty("&Difficulty:");
const CLocalizableString g_KidsModeTip(" Your ship will never blow up\n when you lose all your shields.");
const CLocalizableString g_Save("Save");
const CLocalizableString g_Cancel("Cancel");
const CLocalizableString g_IncompleteTitle("Incomplete Player");
const CLocalizableString g_IncompleteText("You must enter a name for the new player.");
const CLocalizableString g_NameUsedTitle("Name Already Used");
const CLocalizableString g_NameUsedText("You must enter a name that has not already been used.");

// The name lands in "Stats.dat": DEL and the C1 control codes are refused
// with the codes below 32 that no edit field takes.
const char* ForbiddenNameCharacters()
{
    // Built once and kept static, because the caller gets a bare pointer into the string.
    static const CJString s_Forbidden = [] {
        CJString forbidden;
        forbidden.AppendChar(char(0x7F));
        // Covers 0x80 to 0x9F, 32 codes; 0xA0 and above are not refused here.
        for (uint32_t c = 0x80; c < 0xA0; ++c)
            forbidden.AppendChar(char(c));
        return forbidden;
    }();
    return s_Forbidden.GetCString();
}

bool IsBlank(const CJString& name)
{
    // An empty name skips the loop and counts as blank. Only spaces are ignored, so one other
    // character is enough.
    for (uint32_t i = 0; i < name.GetLength(); ++i)
        if (name.GetAtChecked(i) != ' ')
            return false;
    return true;
}

} // namespace

const CJString& CPlayerEditDialog::GetNewPlayerTitle()
{
    return g_NewPlayer.GetText();
}

CPlayerEditDialog::CPlayerEditDialog(
    CJWindow* parent, const CJString& title, CPlayerStats* player, CCommand* onSave)
    : CMenuWindow(parent, title)
    , m_pOnSave(onSave)
    , m_pPlayer(player)
{
    if (!m_pPlayer) {
        m_pOwnedPlayer.reset(new CPlayerStats());
        m_pOwnedPlayer->ResetToDefaults();
        m_pOwnedPlayer->SetName(CJString());
        m_pPlayer = m_pOwnedPlayer.get();
    }

    m_pNameLabel = new CJStatic(this, g_PlayerName.GetText());
    AddChild(m_pNameLabel, kPlaceTopLeft);
    m_pName = new CJEdit(this, m_pPlayer->GetName());
    m_pName->SetMaximumLength(kMaxNameLength);
    m_pName->SetForbiddenCharacters(ForbiddenNameCharacters());
    m_pName->SetWidth(kNameFieldWidth);
    AddChild(m_pName, kPlaceRightOfCentredPrevious);

    m_pDifficultyLabel = new CJStatic(this, g_Difficulty.GetText());
    AddChild(m_pDifficultyLabel, kPlaceBelowRightAligned, m_pNameLabel);
    CJButton* leader = nullptr;
    // The first radio is created with a null leader and then leads the other three, which ties
    // them into one group; it alone gets the tip.
    for (uint32_t i = 0; i < 4; ++i) {
        CJButton* radio = new CJRadioButton(this, GetDifficultyName(kDifficulties[i]), leader);
        if (!leader) {
            leader = radio;
            radio->SetToolTipString(g_KidsModeTip.GetText(), 1);
        }
        AddChild(radio, kPlaceRightOfCentredPrevious, nullptr, kRadioGapUnits, kDefaultOffset);
        m_pDifficulty[i] = radio;
    }
    // The second radio is the fallback for a difficulty outside kDifficulties: a player with 1
    // keeps it, while one with 3 moves the check to the third.
    m_pDifficulty[1]->SetChecked(1);
    for (uint32_t i = 0; i < 4; ++i)
        if (kDifficulties[i] == m_pPlayer->GetLevelOfDifficulty())
            m_pDifficulty[i]->SetChecked(1);

    m_pSave = new CJButton(this, g_Save.GetText(), nullptr);
    // Placed against the difficulty label because the previous child is the last radio, at the
    // right end of its row.
    AddChild(m_pSave, kPlaceBelow, m_pDifficultyLabel, kDefaultOffset, kButtonGapUnits);
    m_pCancel = new CJButton(this, g_Cancel.GetText(), nullptr);
    AddChild(m_pCancel, kPlaceRightOfPrevious);
    ArrangeRow(m_pSave, m_pCancel, 0, false, true, kOwnRowSpacing, true);
    SetDefaultButton(m_pSave);
    SetCancelButton(m_pCancel);
    ActivateChild(m_pName);
}

CPlayerEditDialog::~CPlayerEditDialog() = default;

uint32_t CPlayerEditDialog::GetCheckedDifficulty() const
{
    uint32_t difficulty = kDifficultyNormal;
    for (uint32_t i = 0; i < 4; ++i)
        if (m_pDifficulty[i] && m_pDifficulty[i]->GetChecked())
            difficulty = kDifficulties[i];
    return difficulty;
}

void CPlayerEditDialog::OnCommand(CJWindow* sender, uint32_t code)
{
    if (code != kCommandActivated || !sender) {
        CMenuWindow::OnCommand(sender, code);
        return;
    }
    if (sender == m_pCancel) {
        CToolkitDispatchScope scope(this);
        ProcessClose();
        return;
    }
    if (sender == m_pSave) {
        Save();
        return;
    }
    CMenuWindow::OnCommand(sender, code);
}

void CPlayerEditDialog::Save()
{
    CJEdit* field = m_pName;
    if (!field)
        return;
    const CJString name = field->GetTitle();
    CStats& stats = GetProfileStats();
    // The player itself is passed along so that saving it under an unchanged name does not count
    // as taken.
    if (IsBlank(name) || stats.IsNameTaken(name, m_pPlayer)) {
        const bool blank = IsBlank(name);
        ActivateChild(field);
        ShowMessageBox((blank ? g_IncompleteTitle : g_NameUsedTitle).GetText().GetCString(),
            (blank ? g_IncompleteText : g_NameUsedText).GetText().GetCString());
        return;
    }
    m_pPlayer->SetLevelOfDifficulty(GetCheckedDifficulty());
    m_pPlayer->SetName(name);
    // The release empties m_pOwnedPlayer, so the dialog's destructor does not delete a player the
    // statistics now own. It comes before stats.Save so that the new player is among those saved.
    if (m_pOwnedPlayer)
        stats.AddPlayer(m_pOwnedPlayer.release());
    stats.Save();

    // The command may close the window that opened this one: this dialog
    // is only unlinked until the dispatch ends, and the command runs last.
    std::unique_ptr<CCommand> onSave = std::move(m_pOnSave);
    {
        // The command is a local by now, so it outlives the dialog, which may be deleted when the
        // scope ends; nothing after this block may touch a member.
        CToolkitDispatchScope scope(this);
        ProcessClose();
        if (onSave)
            onSave->Execute();
    }
}
