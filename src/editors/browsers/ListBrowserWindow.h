// CListBrowserWindow: the text browser of the registered lists, titled
// "List Browser". A chooser of the lists above the chosen list's items (as
// its folder tree when it has one), and a row of buttons: "Edit" opens the
// selected item in the object editor, "New" creates an item file through
// the new-file dialog in the selected folder (or the selected item's), and
// "Duplicate" does so with a copy of the selected item. The chosen list is
// kept in the settings ("Selected List" of section "List Browser").
//
//   auto* browser = new CListBrowserWindow(palette);
//   editorWindow->AddChild(browser, kPlaceNone);
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/windows/FrameWindow.h"
#include "ui/windows/WindowWeakPointer.h"

class CJButton;
class CJComboBox;
class CJListBox;
class CNewFileOptions;
class CObject;
class CVirtualArray;

class CListBrowserWindow : public CJFrameWindow {
public:
    static constexpr const char* kTitle = "List Browser";
    static constexpr uint32_t kVisibleRows = 15;
    // The chooser's width, and the item list's, in fifths of a line height.
    static constexpr uint32_t kChooserWidth = 60;
    // A resize applies a width above these and a height from this on.
    static constexpr int32_t kLeastListWidth = 10;
    static constexpr int32_t kLeastListHeight = 30;
    static constexpr int32_t kLeastChooserWidth = 30;

    explicit CListBrowserWindow(CJWindow* themeParent);
    // Closes an open new-file dialog: it points at the options.
    ~CListBrowserWindow() override;

    // The list chosen in the chooser, its items and the buttons' states.
    void ShowSelectedList();
    // The selected item's object in the object editor.
    void EditSelected();
    // The new-file dialog, creating a copy of duplicate when one is given.
    void CreateNew(CObject* duplicate);
    // The dialog's done command: the list makes the file, which is selected.
    void OnNewItemCreated();

    CJComboBox* GetChooser() const { return m_pChooser; }
    CJListBox* GetItemList() const { return m_pItemList; }
    CJButton* GetEditButton() const { return m_pEditButton; }
    CJButton* GetNewButton() const { return m_pNewButton; }
    CJButton* GetDuplicateButton() const { return m_pDuplicateButton; }
    CVirtualArray* GetList() const { return m_pList; }
    CNewFileOptions* GetNewFileOptions() const { return m_pNewFileOptions.get(); }
    CJWindow* GetNewFileDialog() const { return m_pNewFileDialog.Get(); }

    // Drops the options a finished dialog still held.
    void Update(float seconds) override;
    // Enter edits, Escape closes, after the standard handling.
    bool OnKeyDown(uint32_t key) override;
    void OnCommand(CJWindow* sender, uint32_t code) override;
    // The item list, the chooser and the button row follow the size.
    void SetRect(const CRect& rect) override;

private:
    // The selected item's object when the list holds objects, else null.
    CObject* GetSelectedObject() const;
    void CloseNewFileDialog();
    void ShowError(const CJString& text);

    CJComboBox* m_pChooser = nullptr;
    CJListBox* m_pItemList = nullptr;
    CJButton* m_pEditButton = nullptr;
    CJButton* m_pNewButton = nullptr;
    CJButton* m_pDuplicateButton = nullptr;
    int32_t m_ListBottomDistance = 0;
    // 0 until the construction is done.
    int32_t m_ButtonDistance = 0;
    std::unique_ptr<CNewFileOptions> m_pNewFileOptions;
    // The copy the options' template points at.
    std::unique_ptr<CObject> m_pTemplate;
    // Options (and their templates) replaced while their done command may
    // still run; freed at the next update.
    std::vector<std::unique_ptr<CNewFileOptions>> m_RetiredOptions;
    std::vector<std::unique_ptr<CObject>> m_RetiredTemplates;
    CVirtualArray* m_pList = nullptr;
    CWeakWindowPointer<CJWindow> m_pNewFileDialog;
    bool m_bInDoneCommand = false;
};
