// The object editor's construction: history, frame, menu, rows, controls,
// custom editors, pane heights, the restored view, the Back button, the
// classes' own controls and the title, in that order.
#include "editors/objecteditor/ObjectEditor.h"

#include "editors/objecteditor/CustomEditor.h"
#include "editors/objecteditor/ObjectEditorCategory.h"
#include "editors/objecteditor/ObjectEditorHistory.h"
#include "editors/objecteditor/ObjectEditorTitle.h"
#include "editors/objecteditor/PropertyEditor.h"
#include "editors/objecteditor/PropertyPane.h"
#include "objects/properties/Property.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/DynamicProperties.h"
#include "objects/reflection/ObjectHooks.h"
#include "ui/controls/Button.h"
#include "ui/controls/Static.h"
#include "ui/controls/TabControl.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/ToolkitFont.h"

namespace {

const char16_t kBackTitle[] = { u'&', u'\u25C4', u' ', u'B', u'a', u'c', u'k', 0 };
constexpr int32_t kBackButtonPosition = 2;

bool IsShiftHeld()
{
    CKeyboardState* keys = GetKeyboardState();
    return keys && (keys->IsKeyDown(kKeyLeftShift) || keys->IsKeyDown(kKeyRightShift));
}

// The result stays within the minimum even without a root window: a root 768 pixels high gives 768
// - 140 = 628, one of 200 gives 60 and is raised to 100, and no root gives 100.
int32_t GetMaximumPaneHeight()
{
    CJWindow* root = GetObjectEditorRoot();
    const int32_t height = root ? root->GetHeight() - CObjectEditor::kPaneHeightReserve : 0;
    return height < CObjectEditor::kMinimumPaneHeight ? CObjectEditor::kMinimumPaneHeight : height;
}

} // namespace

// object must not be null, since the base class initialiser already reads its class name.
// fileOwner may be null, and the object then stands as its own file owner.
CObjectEditor::CObjectEditor(CJWindow* themeParent, CObject* object, CObject* fileOwner, bool keepHistory)
    : CJFrameWindow(themeParent, object->GetClassInfo()->GetName())
{
    // The callbacks are set before the pointers, so the destruction of either object is reported
    // from the moment it is held.
    m_EditedObject.SetCallback(&OnObjectDestroyed, this);
    m_FileOwner.SetCallback(&OnObjectDestroyed, this);
    m_EditedObject = object;
    m_FileOwner = fileOwner ? fileOwner : object;

    // The history: a new start, or this object pushed (its own newest entry
    // gives back the view it was left with).
    CObjectEditorHistory& history = GetObjectEditorHistory();
    // With keepHistory, a newest entry that already names this object is reused instead of
    // appended. A rebuild therefore adds no second entry that Back would have to step through.
    bool restoreView = false;
    uint32_t page = 0;
    int32_t scrollY = 0;
    if (!keepHistory) {
        history.Clear();
        history.Append(object, GetFileOwner());
    } else if (ObjectEditorHistoryEntry* newest = history.GetNewest(); newest && newest->m_Object.Get() == object) {
        restoreView = true;
        page = newest->m_Page;
        scrollY = newest->m_ScrollY;
    } else {
        history.Append(object, GetFileOwner());
    }

    SetTransparent(false);
    LoadLayout(kLayoutSection, true);
    AddCloseButton();
    AddTransparencyButton();
    AddResizeGrip();
    s_pCurrent = this;
    // Settled before any row exists, because AddLabelRow and BuildControls read it to enable
    // labels and controls. Holding Shift while the window opens makes an object editable even when
    // its owner has no file.
    m_bEditable = IsShiftHeld() || ObjectFileExists(GetFileOwner());

    // The integer division comes first: a line height of 16 gives 2 * 3 = 6, and a height below 5
    // gives 0.
    m_RowSpacing = 2 * (GetFontLineHeight(GetFont()) / 5);
    SetMargin(m_RowSpacing);
    SetSpacing(m_RowSpacing, m_RowSpacing);

    BuildMenuBar();
    m_pTabControl = new CJTabControl(this);
    // FindOrAddCategory reads this flag and puts each new pane into its grow-once state. The flag
    // drops before the loop that ends that state, so panes first made by custom editors never
    // enter it.
    m_bBuildingRows = true;
    BuildRows(object);
    EqualizeLabels();
    BuildControls();
    m_bBuildingRows = false;
    for (const std::unique_ptr<CObjectEditorCatagory>& category : m_Categories)
        category->m_pPane->EndGrowingOnce();
    // Runs after the rows, because a custom editor is handed its category's last label, and before
    // FitPanes, so that its controls count towards the pane's height and a category it adds still
    // becomes a page.
    object->CreateCustomEditors(this);
    FitPanes(restoreView, page, scrollY);
    AddChild(m_pTabControl, m_pMenuBar ? kPlaceBelowPrevious : kPlaceTopLeft);
    // This object's own entry is already in the history, so a count of 1 means there is nothing to
    // go back to.
    if (history.GetCount() > 1)
        AddBackButton();

    Show(true, true);
    ActivateChild(m_pTabControl);
    object->AddEditorControls(this);
    CClassInfo* classInfo = object->GetClassInfo();
    // Only the class's own properties are asked here, not the dynamic ones. Those of visibility 0,
    // which got no row, are skipped again.
    for (uint32_t i = 0; i < classInfo->GetPropertyCount(); ++i) {
        CProperty* property = classInfo->GetPropertyAt(i);
        if (property->GetVisibility() != 0)
            property->AddCustomEditorControls(this, object);
    }
    SetTitleFromFile();
}

// Deleted without a close (its parent went): the steps run all the same.
CObjectEditor::~CObjectEditor()
{
    RunClosingSteps(false);
}

// --- rows ----------------------------------------------------------------------------------------

void CObjectEditor::BuildRows(CObject* object)
{
    // CreateEditor leads back into AddPropertyEditor, which files the row, so property order
    // decides both row order and category order. Visibility 0 gives no row; visibility 3 gives one
    // that BuildControls disables.
    CClassInfo* classInfo = object->GetClassInfo();
    for (uint32_t i = 0; i < classInfo->GetPropertyCount(); ++i) {
        CProperty* property = classInfo->GetPropertyAt(i);
        if (property->GetVisibility() != 0)
            property->CreateEditor(this, object, property, property->GetName());
    }
    // The object's dynamic values follow, each row editing its value block.
    if (const CDynamicPropertyValues* values = object->GetDynamicPropertyValues()) {
        for (uint32_t i = 0; i < values->GetCount(); ++i) {
            CProperty* property = values->GetPropertyAt(i);
            if (property->GetVisibility() != 0)
                property->CreateEditor(this, values->GetValueAt(i), property, property->GetName());
        }
    }
}

CJWindow* CObjectEditor::AddPropertyEditor(CPropertyEditor* editor, const char* label)
{
    m_PropertyEditors.emplace_back(editor);
    CObjectEditorCatagory* category = FindOrAddCategory(editor->GetCategoryProperty()->GetGroup());
    editor->KeepPaneWindow(category->m_pPane);
    // A null label makes no label row, while an empty one still makes a row with a blank label. A
    // property that continues the previous row gets its caption later, in BuildControls.
    if (label && !editor->GetProperty()->ContinuesPreviousRow())
        editor->SetLabel(AddLabelRow(editor, *category, label));
    return category->m_pPane;
}

CJStatic* CObjectEditor::AddLabelRow(CPropertyEditor* editor, CObjectEditorCatagory& category, const char* label)
{
    CJString text(label);
    text += ":";
    if (!*label)
        text = " ";
    auto* row = new CJStatic(this, text);
    row->SetAlignment(2);
    row->SetEnabled(m_bEditable);
    row->SetToolTip(editor->GetProperty()->GetHelpText(), 0, 0);
    // Measured once per font: every row asks for the same width.
    if (m_pWidestLabelFont != GetFont()) {
        m_pWidestLabelFont = GetFont();
        m_WidestLabelWidth = GetFontStringWidth(m_pWidestLabelFont, CJString(kWidestLabel));
    }
    // EqualizeLabels later gives the widest label's width to the whole column, so this cap also
    // bounds the column.
    if (row->GetWidth() > m_WidestLabelWidth)
        row->SetWidth(m_WidestLabelWidth);
    if (const int32_t height = editor->GetLabelHeight())
        row->SetHeight(height);
    CPropertyPane* pane = category.m_pPane;
    pane->AddChild(row, category.m_pLastLabel ? kPlaceBelowPrevious : kPlaceTopLeft);
    // The gap is shared by all categories and used once, by the next label row in whichever pane.
    // Two calls of AddPendingGap(4) before it move that row down by 8.
    if (m_PendingGap) {
        row->MoveTo(row->GetRect().left, row->GetRect().top + m_PendingGap);
        m_PendingGap = 0;
    }
    // EqualizeLabels and AddCustomEditor both depend on this range of first to last label.
    // Captions made in BuildControls are not part of it.
    category.m_pLastLabel = row;
    if (!category.m_pFirstLabel)
        category.m_pFirstLabel = row;
    return row;
}

CObjectEditorCatagory* CObjectEditor::FindOrAddCategory(const char* name)
{
    // Asked for every row: compared in place, a text made only for a new one.
    const char* wanted = name && *name ? name : "General";
    for (const std::unique_ptr<CObjectEditorCatagory>& category : m_Categories)
        if (category->m_Name.CompareNoCaseChars(wanted) == 0)
            return category.get();
    // Categories are only appended here, in order of first use. FitPanes adds its pages in the
    // same order and relies on a page number also being an index into m_Categories.
    m_Categories.push_back(std::make_unique<CObjectEditorCatagory>(this, CJString(wanted)));
    if (m_bBuildingRows)
        m_Categories.back()->m_pPane->BeginGrowingOnce();
    return m_Categories.back().get();
}

CJWindow* CObjectEditor::GetCategoryWindow(CPropertyEditor* editor)
{
    // Asking for a window can create the category when no row has named its group yet.
    return FindOrAddCategory(editor->GetCategoryProperty()->GetGroup())->m_pPane;
}

void CObjectEditor::AddCustomEditor(CCustomEditor* editor)
{
    m_CustomEditors.emplace_back(editor);
    // The last label passed on is null when the category holds no label rows, so a custom editor
    // must cope with having nothing to place itself under.
    CObjectEditorCatagory* category = FindOrAddCategory(editor->GetCategory().GetCString());
    editor->CreateControls(category->m_pPane, category->m_pLastLabel, GetEditedObject(), GetFileOwner());
}

// Each pane's labels take the widest one's width, their left edges kept.
void CObjectEditor::EqualizeLabels()
{
    for (const std::unique_ptr<CObjectEditorCatagory>& category : m_Categories) {
        // A pane whose rows were all made without labels has no first label, and there is nothing
        // to equalize.
        if (category->m_pFirstLabel)
            category->m_pFirstLabel->EqualizeWidths(category->m_pLastLabel, 0);
        // BuildControls assigns the keys again once the captions and controls have been added.
        category->m_pPane->AssignShortcutKeys();
    }
}

void CObjectEditor::BuildControls()
{
    for (const std::unique_ptr<CPropertyEditor>& editor : m_PropertyEditors) {
        CProperty* property = editor->GetProperty();
        // Visibility 3 keeps the row visible but disabled, even in an editable window.
        const bool enabled = m_bEditable && property->GetVisibility() != 3;
        CJWindow* pane = editor->GetPaneWindow();
        if (CJWindow* label = editor->GetLabel()) {
            pane->SendChildToBack(label);
            label->SetEnabled(enabled);
        } else if (property->ContinuesPreviousRow()) {
            // The caption goes to the right of whatever the pane received last, so editors must be
            // handled in the order they were added: the row being continued needs its controls
            // first. Unlike a row label, it gets no colon and no width cap.
            auto* caption = new CJStatic(this, property->GetNameString());
            caption->SetEnabled(enabled);
            pane->AddChild(caption, kPlaceRightOfPrevious);
            editor->SetLabel(caption);
        }
        editor->CreateControls(enabled);
    }
    for (const std::unique_ptr<CObjectEditorCatagory>& category : m_Categories)
        category->m_pPane->AssignShortcutKeys();
}

// Panes taller than the screen allows scroll; each becomes a page.
void CObjectEditor::FitPanes(bool restoreView, uint32_t page, int32_t scrollY)
{
    const int32_t maximum = GetMaximumPaneHeight();
    for (const std::unique_ptr<CObjectEditorCatagory>& category : m_Categories) {
        CPropertyPane* pane = category->m_pPane;
        // The content keeps the full size while the window is cut. With a maximum of 628, a pane
        // 300 wide and 900 high keeps 300 by 900 as its content and becomes 628 high, widened by
        // the scroll bar so that the bar covers no content.
        if (pane->GetHeight() > maximum) {
            const int32_t width = pane->GetWidth();
            pane->SetContentSize(width, pane->GetHeight());
            pane->SetSize(width + kScrollBarSize, maximum);
            pane->EnableScrolling(true);
            pane->UpdateScrollBars();
        }
        m_pTabControl->AddPage(pane);
    }
    // An object with no visible properties and no custom editors has no categories, so there is no
    // page to select.
    if (m_pTabControl->GetPageCount() == 0)
        return;
    // The remembered page may be gone, since a rebuild can change the set of rows: page 3 with
    // only 3 pages left falls back to page 0, and the old scroll offset is dropped with it.
    if (restoreView && page < m_pTabControl->GetPageCount()) {
        m_pTabControl->SelectPageSilently(page);
        m_Categories[page]->m_pPane->SetScrollY(scrollY);
    } else {
        m_pTabControl->SelectPageSilently(0);
    }
}

void CObjectEditor::AddBackButton()
{
    m_pBackButton = new CJButton(this, CJString(kBackTitle), nullptr);
    AddChild(m_pBackButton, kPlaceAtOffset, nullptr, 0, 0, kPlacePixelOffsets);
    m_pBackButton->SetShortcutChar(kKeyCommandLeft);
    m_pBackButton->MoveTo(kBackButtonPosition, kBackButtonPosition);
}

void CObjectEditor::SetTitleFromFile()
{
    // Without a file owner the name stays empty, and the title is still made with the class name.
    CJString fileName;
    if (CObject* owner = GetFileOwner())
        GetObjectFileNameFromHooks(owner, &fileName);
    SetTitle(MakeObjectEditorTitle(fileName.GetCString(), GetEditedObject()->GetClassInfo()->GetName()));
}
