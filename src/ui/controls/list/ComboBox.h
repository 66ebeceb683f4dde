// CJComboBox: a closed one-row list with a drop button at its right.
// Pressing the button (or F4, Up or Down) opens a CJPopUpListBox below it
// that lists the same items; choosing an item there closes the pop-up and
// selects the item in the closed list.
//
// The parent hears kCommandChanged when the selection changes (also at each
// step through the open pop-up), and kCommandActivated when an item is
// chosen in the pop-up, when the list is double-clicked, and on Enter when
// m_bEnterNotifies is set.
#pragma once

#include <cstdint>

#include "foundation/lists/VirtualTree.h"
#include "foundation/text/String.h"
#include "ui/windows/JWindow.h"

class CJButton;
class CJListBox;
class CJPopUpListBox;
class CListFilter;
class CVirtualArray;

class CJComboBox : public CJWindow {
public:
    using Handle = CVirtualTree::Handle;

    // width is in fifths of the line height and covers list and button.
    // The source and the filter are not owned.
    CJComboBox(CJWindow* themeSpecifier, CVirtualTree* source, uint32_t width, CListFilter* filter);
    // The array is listed as one level (through the list's bridge).
    CJComboBox(CJWindow* themeSpecifier, CVirtualArray* source, uint32_t width, CListFilter* filter);
    ~CJComboBox() override;

    // Both passed to the closed list.
    virtual Handle GetSelectedId() const;
    virtual CJString& GetSelectedText(CJString& out) const;
    // A CJButton titled U+25BC, neither a tab stop nor framed.
    virtual CJButton* CreateDropButton();

    // The closed list's selection.
    void SelectItemById(Handle id, bool quiet);
    // The list's source tree (for the array form, the list's bridge).
    CVirtualTree* GetSource() const;
    // The list reads its source again; the selected id is kept when it is
    // below the new row count.
    void ReloadContents();
    // Nothing while a pop-up is open.
    void OpenPopUp();

    // The pop-up's three ways out; each deletes the pop-up (deferred while a
    // dispatch runs) and clears the pop-up field.
    // Choose: the combo box is activated and its parent hears kCommandActivated.
    void ClosePopUpAsChoice();
    // Cancel: the list selects the id it had at the opening (not quietly)
    // and the combo box is activated.
    void ClosePopUpAsCancel();
    // Deactivation: nothing else.
    void ClosePopUp();

    CJListBox* GetList() const { return m_pList; }
    // Null while closed.
    CJPopUpListBox* GetPopUp() const { return m_pPopUp; }
    CJButton* GetDropButton() const { return m_pDropButton; }
    Handle GetRememberedId() const { return m_RememberedId; }
    bool IsMenuMode() const { return m_bMenuMode; }
    uint32_t GetWidthInPixels() const { return m_Width; }

    // --- CJWindow ------------------------------------------------------------------------------------
    bool OnMouseDown(uint32_t button, const CPoint& point) override;
    bool OnMouseUp(uint32_t button, const CPoint& point) override;
    bool OnKeyDown(uint32_t key) override;
    void OnCommand(CJWindow* sender, uint32_t code) override;
    // Whatever child is asked for, the list takes the focus.
    void ActivateChild(CJWindow* child) override;
    void SetTitle(const CJString& title) override;
    const char* GetTitleText() const override;
    const CJString& GetTitle() const override;
    void SetRect(const CRect& rect) override;

    // Enter on the closed combo box notifies the parent with
    // kCommandActivated (the property editors set it).
    bool m_bEnterNotifies = false;

protected:
    // A press on the row opens the pop-up (pop-up menus).
    bool m_bMenuMode = false;

private:
    // Construction before the list is made: the fields and the drop button.
    void MakeDropButton(uint32_t width);
    // Construction after the list was made: children placed, list activated.
    void AddListAndButton();
    // The list's width in fifths of the line height, beside the button.
    uint32_t GetListWidthInUnits() const;
    // Unlinks the pop-up and closes it.
    void DropPopUp();

    CJListBox* m_pList = nullptr;
    CJPopUpListBox* m_pPopUp = nullptr;
    CJButton* m_pDropButton = nullptr;
    uint32_t m_Width = 0;
    Handle m_RememberedId = CVirtualTree::kNoHandle;

    friend class CJPopUpListBox;
};
