// CPlayerListMenu: "Change Player", the player list. Row 0 makes a new
// player; every other row is a player, "name ( Level N - Difficulty )".
// Select makes the chosen player current and closes the list (then runs the
// completion command), Edit opens the player dialog over the list, Delete
// asks first and refuses to delete the only player, Cancel closes the list.
// Choosing row 0 opens the new-player dialog at once and leaves the current
// player chosen in the list.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/lists/TypedDynamicList.h"
#include "objects/messages/Command.h"
#include "ui/dialogs/MenuWindow.h"
#include "ui/windows/WindowWeakPointer.h"

class CJListBox;
class CPlayerStats;

class CPlayerListMenu : public CMenuWindow {
public:
    static constexpr int32_t kListWidth = 400;
    static constexpr int32_t kListHeight = 300;

    // The menu owns completion (may be null).
    CPlayerListMenu(CJWindow* parent, CCommand* completion);
    ~CPlayerListMenu() override;

    // Lists the players again and chooses the current one.
    void FillList();
    // The buttons' operations.
    void Select();
    void Edit();
    void Delete();
    void Cancel();

    CJListBox* GetList() const { return m_pList; }
    CJButton* GetSelectButton() const { return m_pSelect; }
    CJButton* GetEditButton() const { return m_pEdit; }
    CJButton* GetDeleteButton() const { return m_pDelete; }
    CJButton* GetCancelButton() const { return m_pCancel; }

    // Code 0 from the list (a double click or Enter on a row) selects; code
    // 1 onto row 0 opens the new-player dialog.
    void OnCommand(CJWindow* sender, uint32_t code) override;

private:
    // The player of the chosen row; null for none and for row 0.
    CPlayerStats* GetChosenPlayer() const;
    void ChooseCurrentPlayer();
    void OpenNewPlayerDialog();
    // The new player was saved: the list closes as if a player was selected.
    void OnNewPlayerSaved();
    void Complete();

    CWeakWindowPointer<CJListBox> m_pList;
    // Row text -> player index; row 0's value is the player count.
    CTypedDynamicList<uint32_t> m_Rows;
    CWeakWindowPointer<CJButton> m_pSelect;
    CWeakWindowPointer<CJButton> m_pEdit;
    CWeakWindowPointer<CJButton> m_pDelete;
    CWeakWindowPointer<CJButton> m_pCancel;
    std::unique_ptr<CCommand> m_pCompletion;
};
