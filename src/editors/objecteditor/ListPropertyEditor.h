// CListPropertyEditor: the row of a list property, whose value is the index
// of an item of a list (a frame, a sequence, a font, a sound, an audio
// event). The row holds a combo box of the list's items (as its folder tree
// when it has one) and, as the list and the game allow:
//   "Edit"       the chosen item's object in the object editor;
//   the list's item action ("Play" for sounds) on the chosen item;
//   "Browse"     the picture browser on the list, modal, whose "Select"
//                sets the value (lists with pictures and a folder tree only,
//                and only without a list filter);
//   "New", "Duplicate"  a new item file through the new-file dialog, empty
//                or a copy of the chosen item, which becomes the value;
//   a second "New" for lists that make items themselves.
//
// Three options come from the property: rebuild the whole object editor
// after a change (for rows whose choice changes other rows), offer "Edit"
// and offer "New". A rebuild or a newly opened object editor deletes the
// row, so every operation makes it its very last action.
#pragma once

#include <cstdint>
#include <memory>

#include "editors/objecteditor/PropertyEditor.h"
#include "ui/windows/WindowWeakPointer.h"

class CImageBrowserFrameWindow;
class CJButton;
class CJComboBox;
class CListPropertyABC;
template <class Row> class CRowLinkCommand;
class CNewFileOptions;
class CObject;
class CVirtualArray;

class CListPropertyEditor : public CPropertyEditor {
public:
    // The combo box's width in fifths of a line height, unless the
    // property declares its own.
    static constexpr uint32_t kComboWidth = 75;

    CListPropertyEditor(CListPropertyABC* property, CProperty* categoryProperty, CObjectEditor* objectEditor,
        void* editedObject);
    // Closes the browser and the new-file dialog it opened.
    ~CListPropertyEditor() override;

    // The property's first option: rebuild the object editor on a change.
    void SetFirstOption(uint8_t rebuildOnChange) { m_RebuildOnChange = rebuildOnChange; }
    void SetOfferEdit(uint8_t offer) { m_OfferEdit = offer; }
    void SetOfferNew(uint8_t offer) { m_OfferNew = offer; }
    bool RebuildsOnChange() const { return m_RebuildOnChange != 0; }
    bool OffersEdit() const { return m_OfferEdit != 0; }
    bool OffersNew() const { return m_OfferNew != 0; }

    void CreateControls(bool enabled) override;
    bool OnCommand(CJWindow* sender, uint32_t code) override;
    // The combo box and "Browse".
    void SetEnabled(bool enabled) override;
    void UpdateFromValue() override;

    // The browser's "Select": its item becomes the value.
    void SelectFromBrowser();
    // The new-file dialog's done command: the list makes the file, which
    // becomes the value and opens in the object editor.
    void OnNewAssetCreated();

    // The list the value indexes for the edited object.
    CVirtualArray* GetList() const;
    uint32_t GetValue() const;
    CJComboBox* GetComboBox() const { return m_pComboBox; }
    CJButton* GetEditButton() const { return m_pEditButton; }
    CJButton* GetActionButton() const { return m_pActionButton; }
    CJButton* GetBrowseButton() const { return m_pBrowseButton; }
    CJButton* GetNewButton() const { return m_pNewButton; }
    CJButton* GetDuplicateButton() const { return m_pDuplicateButton; }
    CJButton* GetListNewButton() const { return m_pListNewButton; }
    CImageBrowserFrameWindow* GetBrowserWindow() const { return m_BrowserWindow.Get(); }
    CJWindow* GetNewFileDialog() const { return m_NewFileDialog.Get(); }

private:
    // The combo box's choice as the value: a checkpoint, the value, the
    // notice and the list's answer to the choice; true when it changed.
    bool StoreChoice(uint32_t index);
    void OpenBrowser();
    void OpenNewFileDialog(bool duplicate);
    void CreateItemOfTheList();
    // The browser closed: the row forgets it.
    void ForgetBrowser();
    // The browser's commands no longer reach the row.
    void DisarmBrowserLinks();
    void ShowError(const CJString& text);

    CListPropertyABC* m_pListProperty;
    CJComboBox* m_pComboBox = nullptr;
    CJButton* m_pEditButton = nullptr;
    CJButton* m_pActionButton = nullptr;
    CJButton* m_pListNewButton = nullptr;
    CJButton* m_pNewButton = nullptr;
    CJButton* m_pDuplicateButton = nullptr;
    CJButton* m_pBrowseButton = nullptr;
    CWeakWindowPointer<CImageBrowserFrameWindow> m_BrowserWindow;
    // Owned by the browser and its close notification while it is open.
    CRowLinkCommand<CListPropertyEditor>* m_pBrowserSelect = nullptr;
    CRowLinkCommand<CListPropertyEditor>* m_pBrowserClosed = nullptr;
    uint8_t m_RebuildOnChange = 0;
    uint8_t m_OfferEdit = 1;
    uint8_t m_OfferNew = 1;
    std::unique_ptr<CNewFileOptions> m_pNewFileOptions;
    // The copy a "Duplicate" gives the options as their template.
    std::unique_ptr<CObject> m_pTemplate;
    CWeakWindowPointer<CJWindow> m_NewFileDialog;
};
