// CObjectEditor: the window in which any reflected object is inspected and
// changed over the running game. It turns the object's class record into
// tab pages, one per property category ("Physics/Mass" lies on "Physics";
// no group means "General"), each a column of rows: a right-aligned label
// and the controls of the property's row editor. Classes add their own
// panels (custom editors) and buttons. An "Edit" menu offers the asset
// dependencies and the dynamic properties the object may still take; a
// history of the objects opened gives a Back button.
//
// One object editor is open at a time: OpenObjectEditor closes the open one
// first. Closing saves the file owner (the asset whose file holds the
// object) to its file, and puts the page and scroll offset into the history
// so that reopening the object shows them again. A change that alters the
// set of rows rebuilds the whole window (close and reopen).
//
// Closing runs its steps at once (the rows' closing notice and
// OnObjectEditorClosed, except in a rebuild; the save, the history, the row
// editors deleted); the window itself is unlinked at once
// and freed after the toolkit's outermost dispatch returns, so the control
// whose handler asked for the rebuild or the Back can unwind.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "editors/objecteditor/ClearedObjectPointer.h"
#include "foundation/text/String.h"
#include "ui/windows/FrameWindow.h"

class CCommand;
class CCustomEditor;
class CFont;
class CJButton;
class CJMenuBar;
class CJStatic;
class CJTabControl;
class CObject;
class CObjectEditorCatagory;
class CProperty;
class CPropertyEditor;

class CObjectEditor : public CJFrameWindow {
public:
    // The settings section of the window's layout.
    static constexpr const char* kLayoutSection = "Property Window";
    // Panes are cut to the root's height less this, never below the minimum.
    static constexpr int32_t kPaneHeightReserve = 140;
    static constexpr int32_t kMinimumPaneHeight = 100;
    // Labels are never wider than this text.
    static constexpr const char* kWidestLabel = "Max Name Length 1234567890:";

    // Builds the whole window. Open editors through OpenObjectEditor.
    CObjectEditor(CJWindow* themeParent, CObject* object, CObject* fileOwner, bool keepHistory);
    ~CObjectEditor() override;

    // --- building rows (called by the properties' CreateEditor) ----------------------
    // Takes ownership of editor, files it under its category property's
    // group and, with a label (and unless the property continues the
    // previous row), builds the row's label. Returns the category's pane.
    CJWindow* AddPropertyEditor(CPropertyEditor* editor, const char* label);
    // Takes ownership; the editor builds its controls in its category's pane.
    void AddCustomEditor(CCustomEditor* editor);
    // Null or empty: "General". Names compare without case.
    CObjectEditorCatagory* FindOrAddCategory(const char* name);
    CJWindow* GetCategoryWindow(CPropertyEditor* editor);
    // A button below the pages for a class's own action ("Play"); the
    // button owns the command.
    CJButton* AddEditorButton(const char* title, CCommand* command);
    // Pixels added above the next label row.
    void AddPendingGap(int32_t pixels) { m_PendingGap += pixels; }

    // --- navigation -------------------------------------------------------------------------
    // Closes and reopens the editor on the same object, keeping page and scroll.
    void Rebuild();
    // Reopens the object before this one in the history.
    void GoBack();

    // --- queries ------------------------------------------------------------------------------
    // Null once the object was destroyed.
    CObject* GetEditedObject() const { return m_EditedObject.Get(); }
    CObject* GetFileOwner() const { return m_FileOwner.Get(); }
    bool IsEditable() const { return m_bEditable; }
    // The n-th (from 0) row editor of that property of that structure.
    CPropertyEditor* FindPropertyEditor(const void* editedObject, const CProperty* property, uint32_t n) const;
    // Shows the editor's page and focuses its row's first control.
    void ShowPropertyEditor(CPropertyEditor* editor);
    // The editor of the row holding the focus, or null.
    CPropertyEditor* GetFocusedPropertyEditor() const;
    uint32_t GetPropertyEditorCount() const { return uint32_t(m_PropertyEditors.size()); }
    CPropertyEditor* GetPropertyEditorAt(uint32_t index) const { return m_PropertyEditors[index].get(); }
    uint32_t GetCategoryCount() const { return uint32_t(m_Categories.size()); }
    CObjectEditorCatagory* GetCategoryAt(uint32_t index) const { return m_Categories[index].get(); }
    CJMenuBar* GetMenuBar() const { return m_pMenuBar; }
    CJTabControl* GetTabControl() const { return m_pTabControl; }
    CJButton* GetBackButton() const { return m_pBackButton; }
    const std::vector<CJButton*>& GetEditorButtons() const { return m_EditorButtons; }
    // Margin and both spacings: 2 x (line height / 5).
    int32_t GetRowSpacing() const { return m_RowSpacing; }

    // --- the "Edit" menu -----------------------------------------------------------------------
    bool CanBrowseAssetDependencies();
    void BrowseAssetDependencies();
    // Gives the object a value of the registry's index-th dynamic property
    // and rebuilds.
    void InsertDynamicProperty(uint32_t index);

    // --- window ----------------------------------------------------------------------------------
    void Update(float seconds) override;
    void SetRect(const CRect& rect) override;
    bool OnMouseDown(uint32_t button, const CPoint& point) override;
    bool OnKeyDown(uint32_t key) override;
    bool ClipboardCut(uint32_t type) override;
    bool ClipboardCopy(uint32_t type) override;
    bool ClipboardPaste(uint32_t type) override;
    bool ClipboardDelete(uint32_t type) override;
    void OnCommand(CJWindow* sender, uint32_t code) override;
    // Runs the closing steps, then closes the window.
    void Close() override;
    // The Back button, then the custom editors, then the row editors; the
    // frame window's handling when none takes it.
    virtual void OnCommandFromChild(CJWindow* sender, uint32_t code);

private:
    void BuildMenuBar();
    void BuildRows(CObject* object);
    void EqualizeLabels();
    void BuildControls();
    void FitPanes(bool restoreView, uint32_t page, int32_t scrollY);
    void AddBackButton();
    void SetTitleFromFile();
    CJStatic* AddLabelRow(CPropertyEditor* editor, CObjectEditorCatagory& category, const char* label);
    // The closing steps, run once. A window deleted without a close (with
    // its parent) reports a failed save only in the debug output.
    void RunClosingSteps(bool closedAsWindow);
    // The focused row's editor answers what the focused control did not.
    bool OfferClipboardToFocusedRow(bool (CPropertyEditor::*operation)(bool), uint32_t type);
    CJWindow* GetFocusedControl() const;
    bool OfferClipboardToFocus(bool (CJWindow::*control)(uint32_t), bool (CPropertyEditor::*row)(bool), uint32_t type);
    void PlaceEditorButtons();
    static void OnObjectDestroyed(void* editor);

    // The open object editor.
    static CObjectEditor* s_pCurrent;
    friend CObjectEditor* GetCurrentObjectEditor();

    CJMenuBar* m_pMenuBar = nullptr;
    int32_t m_PendingGap = 0;
    CClearedObjectPointer m_EditedObject;
    CClearedObjectPointer m_FileOwner;
    bool m_bEditable = false;
    std::vector<std::unique_ptr<CPropertyEditor>> m_PropertyEditors;
    std::vector<std::unique_ptr<CCustomEditor>> m_CustomEditors;
    // Compared only: the row editor that held the focus at the last update.
    CPropertyEditor* m_pLastFocusedEditor = nullptr;
    std::vector<std::unique_ptr<CObjectEditorCatagory>> m_Categories;
    // While the constructor builds the rows: the panes made meanwhile grow
    // once, when the rows stand (see CPropertyPane::BeginGrowingOnce).
    bool m_bBuildingRows = false;
    CJButton* m_pBackButton = nullptr;
    CJTabControl* m_pTabControl = nullptr;
    std::vector<CJButton*> m_EditorButtons;
    int32_t m_RowSpacing = 0;
    // The width of kWidestLabel in the font last measured.
    CFont* m_pWidestLabelFont = nullptr;
    int32_t m_WidestLabelWidth = 0;
    bool m_bClosingStepsRun = false;
    // The edited object or the file owner was destroyed: nothing may touch
    // them, and the window closes without saving at its next update.
    bool m_bObjectGone = false;
};

// Closes the open object editor, then opens one on object (its file owner
// holds the file; null: the object itself) in front of the main screen
// window. Returns the new editor; null without an object or a screen.
CObjectEditor* OpenObjectEditor(CObject* object, CObject* fileOwner);
// The open object editor, or null.
CObjectEditor* GetCurrentObjectEditor();
// The root window editors open in and size their panes by: the toolkit's
// main screen window; null without one.
CJWindow* GetObjectEditorRoot();
// True while a rebuild reopens the editor.
bool IsRebuildingObjectEditor();
CPropertyEditor* FindPropertyEditorInCurrentObjectEditor(
    const void* editedObject, const CProperty* property, uint32_t n);
// Empties the history when an entry refers to object (the object is about
// to be deleted); null does nothing. Installed as the object model's hook.
void ForgetObjectInPropertyPanesOfEditors(CObject* object);
