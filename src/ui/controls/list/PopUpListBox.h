// CJPopUpListBox: the open list of a CJComboBox. It is a modal child of the
// combo box's root window (normally the screen), placed below the combo box
// or above it near the screen's bottom, and takes the keys while open.
//
// Its notifications go to its owner instead of its window parent, so every
// selection change inside it reaches the closed list at once. It never
// deletes itself: it asks its owner to close it (choose, cancel or losing
// the focus), and touches nothing of itself after that.
#pragma once

#include <cstdint>

#include "ui/controls/list/ListBox.h"

class CJComboBox;

class CJPopUpListBox : public CJListBox {
public:
    // At most this many rows are shown.
    static constexpr uint32_t kMaxRows = 20;
    // A list with folders is sized as if this many more rows were listed, so
    // that opening a folder does not leave a tiny box.
    static constexpr uint32_t kFolderRowAllowance = 30;

    // Sized, added to the owner's root window, placed and activated.
    CJPopUpListBox(CJWindow* themeSpecifier, CJComboBox* owner, CVirtualTree* source, CListFilter* filter);
    ~CJPopUpListBox() override;

    CJComboBox* GetOwner() const { return m_pOwner; }

    // --- CJListBox ---------------------------------------------------------------------------------
    // Fits the width to the grown rows and keeps the pop-up inside its parent.
    void ExpandRow(int32_t row) override;

    // --- CJWindow ------------------------------------------------------------------------------------
    void Draw(CFrameInterface* frame) override;
    bool OnMouseDown(uint32_t button, const CPoint& point) override;
    bool OnMouseUp(uint32_t button, const CPoint& point) override;
    bool OnKeyDown(uint32_t key) override;
    void SetActive(bool active) override;
    void NotifyParent(uint32_t code) override;

private:
    void PlaceBelowOrAbove(CJWindow* root);

    CJComboBox* m_pOwner = nullptr;
    // Set while a row is expanded: the focus may move meanwhile without
    // closing the pop-up.
    bool m_bExpanding = false;

    friend class CJComboBox;
};
