// CPlayerEditDialog: the player dialog, "New Player" or "Edit Player": the
// player's name (at most 13 printable characters) and difficulty, Save and
// Cancel. Save refuses a blank name and a name another player has (letter
// case aside) with a message box and keeps the dialog open; otherwise the
// player takes the name and difficulty, a new player joins the statistics
// as the current player, "Stats.dat" is saved, the dialog closes and the
// on-save command runs.
#pragma once

#include <cstdint>
#include <memory>

#include "objects/messages/Command.h"
#include "ui/dialogs/MenuWindow.h"
#include "ui/windows/WindowWeakPointer.h"

class CJEdit;
class CJStatic;
class CPlayerStats;

class CPlayerEditDialog : public CMenuWindow {
public:
    static constexpr uint8_t kMaxNameLength = 13;
    static constexpr int32_t kNameFieldWidth = 200;
    // Units of the gaps between the radio buttons, and above Save.
    static constexpr int32_t kRadioGapUnits = 5;
    static constexpr int32_t kButtonGapUnits = 10;
    // The four difficulties in the order of their radio buttons.
    static constexpr uint32_t kDifficulties[4] = { 0, 2, 3, 4 };

    // Without a player the dialog makes a new one with an empty name and
    // owns it until Save hands it to the statistics. The dialog owns
    // onSave (may be null).
    CPlayerEditDialog(CJWindow* parent, const CJString& title, CPlayerStats* player, CCommand* onSave);
    // A new player that was never saved goes with the dialog.
    ~CPlayerEditDialog() override;

    // "New Player": the title of the dialog for a new profile.
    static const CJString& GetNewPlayerTitle();

    CJEdit* GetNameField() const { return m_pName; }
    CJButton* GetDifficultyButton(uint32_t index) const
    {
        return index < 4 ? m_pDifficulty[index].Get() : nullptr;
    }
    CJButton* GetSaveButton() const { return m_pSave; }
    CJButton* GetCancelButton() const { return m_pCancel; }
    CPlayerStats* GetPlayer() const { return m_pPlayer; }

    void OnCommand(CJWindow* sender, uint32_t code) override;

private:
    void Save();
    // The checked radio's difficulty; Normal when none is checked.
    uint32_t GetCheckedDifficulty() const;

    CWeakWindowPointer<CJStatic> m_pNameLabel;
    CWeakWindowPointer<CJEdit> m_pName;
    CWeakWindowPointer<CJStatic> m_pDifficultyLabel;
    CWeakWindowPointer<CJButton> m_pDifficulty[4];
    CWeakWindowPointer<CJButton> m_pSave;
    CWeakWindowPointer<CJButton> m_pCancel;
    std::unique_ptr<CCommand> m_pOnSave;
    CPlayerStats* m_pPlayer;
    // The player is new and still the dialog's.
    std::unique_ptr<CPlayerStats> m_pOwnedPlayer;
};
