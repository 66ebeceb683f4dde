/*
 * Extends the new-file dialog with a class choice that ends up in the options' m_pCreateClass. The
 * constructor fills m_Classes from the class registry once, and the combo box then works directly
 * on that list. An item's index in the list is also its id in the chooser, which is how OnCommand
 * finds the class record again.
 */
#include "editors/browsers/NewFileDialogCObject.h"

#include "objects/libraries/NewFileOptions.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"
#include "ui/controls/Static.h"
#include "ui/controls/list/ComboBox.h"
#include "ui/windows/ToolkitFont.h"

namespace {

// Room for the drop button beside the widest name, in dialog units.
constexpr uint32_t kChooserButtonUnits = 16;

} // namespace

CNewFileDialogCObject::CNewFileDialogCObject(CJWindow* parent, CNewFileOptionsCObject* options)
    : CNewFileDialog(parent, options)
    , m_pObjectOptions(options)
{
    FillClassList();
    const uint32_t count = m_Classes.GetCount();
    // With no eligible class, m_pCreateClass is left as the caller set it.
    if (count == 0)
        return;
    options->m_pCreateClass = m_Classes.GetValueAt(0);
    // A duplicate keeps its template's class: nothing to choose.
    if (count < 2 || options->m_pTemplate)
        return;

    m_pClassLabel = new CJStatic(this, "Class:");
    AddChild(m_pClassLabel, kPlaceBelowRightAligned, GetLastLabel());
    SetLastLabel(m_pClassLabel);

    int32_t widest = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t width = GetFontStringWidth(GetFont(), CJString(m_Classes.GetItemName(i)));
        widest = width > widest ? width : widest;
    }
    // The unit is at least 1, so the division below is valid. The width is rounded up to whole
    // units: a widest name of 100 pixels with a unit of 8 gives 13, plus 16 for the button makes
    // 29.
    const int32_t unit = GetDialogUnit() > 0 ? GetDialogUnit() : 1;
    const uint32_t units = uint32_t((widest + unit - 1) / unit) + kChooserButtonUnits;
    auto* chooser = new CJComboBox(this, &m_Classes, units, nullptr);
    m_pClassChooser = chooser;
    AddChild(chooser, kPlaceRightOfPrevious);
    // Id 0 is the class already stored in m_pCreateClass above, so chooser and options agree from
    // the start.
    chooser->SelectItemById(0, false);
}

CNewFileDialogCObject::~CNewFileDialogCObject()
{
    // Members are destroyed after this body, so m_Classes still exists while the pop-up closes.
    if (CJComboBox* chooser = m_pClassChooser.Get())
        chooser->ClosePopUp();
}

void CNewFileDialogCObject::FillClassList()
{
    CClassInfo* offered = m_pObjectOptions->m_pOfferedClass;
    if (!offered)
        return;
    const CClassInfoList& registry = CClassInfoList::GetInstance();
    CJString name;
    for (uint32_t i = 0; i < registry.GetCount(); ++i) {
        CClassInfo* record = registry.GetAt(i);
        if (!record || record->IsAbstract() || !record->IsDerivedFrom(offered))
            continue;
        m_Classes.AddWithValue(record->GetShortName(name), record);
    }
}

void CNewFileDialogCObject::OnCommand(CJWindow* sender, uint32_t code)
{
    CJComboBox* chooser = m_pClassChooser.Get();
    // Without a class row the chooser is null, and a null sender would match it but for the first
    // test.
    if (sender && sender == chooser && code == kCommandChanged) {
        const CJComboBox::Handle id = chooser->GetSelectedId();
        if (id != CVirtualTree::kNoHandle && id < m_Classes.GetCount())
            m_pObjectOptions->m_pCreateClass = m_Classes.GetValueAt(id);
        return;
    }
    CNewFileDialog::OnCommand(sender, code);
}
